// The names, roles, states, values and descriptions of the library's forms and controls, as the
// game gave them, for screen readers.
#include "AccessibleFacts.h"

#include "AccessibleGraphics.h"
#include "ButtonPeer.h"
#include "EditPeer.h"
#include "FormPeer.h"
#include "Forms.h"
#include "Text.h"

#include <algorithm>
#include <oleacc.h>

namespace vcl::win32 {

namespace {

// A form whose TForm is still there: a form being destroyed keeps its window a little longer.
const FormPeer* LiveForm(HWND window) {
    const FormPeer* form = FormPeer::Of(window);
    const auto& all = FormPeer::All();
    return form != nullptr && std::find(all.begin(), all.end(), form) != all.end() ? form : nullptr;
}

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A button's caption as it reads: "&&" shows one "&", a single "&" only underlines the next letter.
std::wstring CaptionRead(std::wstring_view caption) {
    std::wstring read;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) {
            ++i;
        }
        read += caption[i];
    }
    return read;
}

// Placed wholly outside its window's client area, where the player cannot see it.
bool OutsideItsWindow(HWND control) {
    HWND parent = GetParent(control);
    if (parent == nullptr || (GetWindowLongPtrW(control, GWL_STYLE) & WS_CHILD) == 0) {
        return false;
    }
    RECT place{};
    RECT client{};
    RECT common{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&place), 2);
    GetClientRect(parent, &client);
    return !IntersectRect(&common, &place, &client);
}

LONG StateOf(HWND window, const ws::ControlPeer& peer) {
    LONG state = 0;
    if (!IsWindowVisible(window)) {
        state |= STATE_SYSTEM_INVISIBLE;
    } else if (OutsideItsWindow(window)) {
        state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    }
    if (!IsWindowEnabled(window)) {
        state |= STATE_SYSTEM_UNAVAILABLE;
    }
    if (peer.CanFocus()) {
        state |= STATE_SYSTEM_FOCUSABLE;
    }
    if (GetFocus() == window) {
        state |= STATE_SYSTEM_FOCUSED;
    }
    return state;
}

} // namespace

std::optional<Facts> FactsOf(HWND window) {
    Window* peer = Window::Of(window);
    const auto* control = dynamic_cast<const ws::ControlPeer*>(peer);
    if (control == nullptr || !IsWindow(window)) {
        return std::nullopt;
    }
    Facts facts;
    facts.name = Wide(control->AccessibleName());
    facts.description = Wide(control->AccessibleDescription());
    facts.state = StateOf(window, *control);
    if (FormPeer::Of(window) != nullptr) {
        const FormPeer* form = LiveForm(window);
        if (form == nullptr) {
            return std::nullopt;
        }
        // Told also of a dialog not yet shown, before it takes its dialog frame.
        facts.role = form->Form().IsDialogWindow() ? ROLE_SYSTEM_DIALOG : ROLE_SYSTEM_CLIENT;
        if (facts.name.empty()) {
            facts.name = TextOf(window);
        }
        facts.description = Wide(form->Form().SpokenDescription());
    } else if (dynamic_cast<const ButtonPeer*>(peer) != nullptr) {
        facts.role = ROLE_SYSTEM_PUSHBUTTON;
        if (facts.name.empty()) {
            facts.name = CaptionRead(TextOf(window));
        }
        facts.defaultAction = L"Press";
        const auto style = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE));
        if ((style & BS_TYPEMASK) == BS_DEFPUSHBUTTON) {
            facts.state |= STATE_SYSTEM_DEFAULT;
        }
        if ((SendMessageW(window, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0) {
            facts.state |= STATE_SYSTEM_PRESSED;
        }
    } else if (dynamic_cast<const EditPeer*>(peer) != nullptr) {
        facts.role = ROLE_SYSTEM_TEXT;
        facts.value = TextOf(window);
        if ((GetWindowLongPtrW(window, GWL_STYLE) & ES_READONLY) != 0) {
            facts.state |= STATE_SYSTEM_READONLY;
        }
    } else {
        return std::nullopt;
    }
    return facts;
}

std::vector<Child> ChildrenOf(HWND form) {
    std::vector<Child> children;
    if (LiveForm(form) == nullptr) {
        return children;
    }
    // Child windows lie in the order they were made, each new one below the others.
    for (HWND child = GetWindow(form, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        children.push_back({child, nullptr});
    }
    for (const GraphicControl* control : SimpleChildrenOf(form)) {
        children.push_back({nullptr, control});
    }
    return children;
}

bool Press(HWND window) {
    if (dynamic_cast<const ButtonPeer*>(Window::Of(window)) == nullptr ||
        !IsWindowVisible(window) || !IsWindowEnabled(window) ||
        !IsWindowEnabled(GetAncestor(window, GA_ROOT))) {
        return false;
    }
    // BM_CLICK is a click as the mouse makes it: the button takes the focus and tells its window,
    // which hands the click to the game as any other.
    return PostMessageW(window, BM_CLICK, 0, 0) != FALSE;
}

} // namespace vcl::win32
