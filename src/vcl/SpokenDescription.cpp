// What a screen reader is told of a window as it opens: its own description, or a dialog's
// labels read in order.
#include "Forms.h"
#include "StdCtrls.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

namespace {

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// Some of the label lies within the client area: the holders of texts a window keeps out of
// sight lie wholly outside it.
bool WithinClientArea(const TControl& control, const TForm& form) {
    return control.Width() > 0 && control.Height() > 0 && control.Left() < form.ClientWidth() &&
           control.Top() < form.ClientHeight() && control.Left() + control.Width() > 0 &&
           control.Top() + control.Height() > 0;
}

} // namespace

std::string TForm::SpokenDescription() const {
    if (std::string own = AccessibleDescription(); !own.empty() || !IsDialogWindow()) {
        return own;
    }
    struct Shown {
        int top;
        int left;
        std::string_view text;
    };
    std::vector<Shown> shown;
    for (int i = 0; i < ComponentCount(); ++i) {
        const auto* label = dynamic_cast<const TLabel*>(Components(i));
        if (label == nullptr || label->Parent() != this || !label->Visible() ||
            !WithinClientArea(*label, *this)) {
            continue;
        }
        if (const std::string_view text = Trimmed(label->Caption()); !text.empty()) {
            shown.push_back({label->Top(), label->Left(), text});
        }
    }
    // Top to bottom, then left to right; labels level with each other in the order made.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) {
        return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    std::string texts;
    for (const Shown& s : shown) {
        if (!texts.empty()) {
            texts += ". ";
        }
        texts += s.text;
    }
    return texts;
}

} // namespace vcl
