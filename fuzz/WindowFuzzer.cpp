// Fuzzes the whole reader: any text is built into a window, with its controls, pictures and
// timers, or ends as a read error naming a line of the text; a window that fails leaves nothing
// behind.
#include "FormReader.h"
#include "Forms.h"
#include "FuzzChecks.h"
#include "QuietToolkit.h"
#include "SysUtils.h"
#include "TestHooks.h"

#include <QApplication>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kFileName = "Fuzz.dfm";

// A window of whichever of the game's classes the description names, so that the game's own
// descriptions read as far as they can.
class TFuzzForm : public vcl::TForm {
public:
    TFuzzForm(vcl::TComponent* Owner, std::string className)
        : TForm(Owner), className_(std::move(className)) {}
    std::string_view ClassName() const override { return className_; }

private:
    std::string className_;
};

// Takes a component of any name, so that the controls of every window are built, and knows
// the handlers by the game's way of naming them.
class TAnyComponents : public vcl::TBinder {
public:
    bool BindField(std::string_view name, vcl::TComponent*) override {
        names_.emplace_back(name);
        return true;
    }
    bool HasField(std::string_view) const override { return true; }
    std::vector<std::string_view> FieldNames() const override {
        return {names_.begin(), names_.end()};
    }
    vcl::TNotifyEvent FindHandler(std::string_view name) override {
        for (const std::string_view ending : {"Click", "Create", "Activate", "Timer"}) {
            if (name.ends_with(ending)) {
                return [](vcl::TObject*) {};
            }
        }
        return {};
    }

private:
    std::vector<std::string> names_;
};

std::string FormClassFor(std::string_view text) {
    for (const std::string_view known : {"TForm1", "TAboutDlg", "TOpstartDlg"}) {
        if (text.find(std::string(known) + "\n") != std::string_view::npos ||
            text.find(std::string(known) + "\r") != std::string_view::npos) {
            return std::string(known);
        }
    }
    return "TForm1";
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vcl::testing::ApplyClassicLook(fuzzcheck::StartToolkit<QApplication>());
    new vcl::TApplication("/usr/games/tessolvane");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        TAnyComponents binder;
        const auto form = std::make_unique<TFuzzForm>(vcl::Application, FormClassFor(text));
        vcl::ReadFormText(*form, text, kFileName, binder);
    } catch (const vcl::EReadError& error) {
        fuzzcheck::NamesWhatIsWrong(error, kFileName, text);
    }
    if (vcl::Application->ComponentCount() != 0) {
        fuzzcheck::Broken("no window is left behind",
                          std::to_string(vcl::Application->ComponentCount()));
    }
    // What the game's event loop does between one event and the next: posted events, the
    // toolkit's own timers that clean its caches, and deferred deletions.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
