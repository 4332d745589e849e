// Keys taken from the message loop before dispatch: no control of the system, which would
// only beep at them, has to be subclassed for them.
#include "Keys.h"

#include "FormPeer.h"
#include "Forms.h"

#include <optional>

namespace vcl::win32 {

namespace {

bool Down(int key) {
    return GetKeyState(key) < 0;
}

std::optional<TKey> KeyOf(WPARAM virtualKey) {
    switch (virtualKey) {
    case VK_RETURN:
        return TKey::Enter;
    case VK_ESCAPE:
        return TKey::Escape;
    case VK_LEFT:
        return TKey::Left;
    case VK_RIGHT:
        return TKey::Right;
    case VK_UP:
        return TKey::Up;
    case VK_DOWN:
        return TKey::Down;
    case VK_TAB:
        return TKey::Tab;
    default:
        return std::nullopt;
    }
}

} // namespace

bool HandleKey(const MSG& message) {
    if (message.message != WM_KEYDOWN) {
        return false;
    }
    FormPeer* form = FormPeer::Of(GetAncestor(message.hwnd, GA_ROOT));
    const std::optional<TKey> key = KeyOf(message.wParam);
    if (form == nullptr || !key) {
        return false;
    }
    // The key goes to the control with the focus, or to the window itself when none has it.
    Window* window = message.hwnd != form->Handle() ? Window::Of(message.hwnd) : nullptr;
    auto* focused = window != nullptr ? dynamic_cast<TWinControl*>(&window->Control()) : nullptr;
    const TShiftState shift{Down(VK_SHIFT), Down(VK_CONTROL), Down(VK_MENU),
                            Down(VK_LWIN) || Down(VK_RWIN)};
    // Bit 30: the key was down already, and this press is a repeat.
    const bool repeat = (message.lParam & (1L << 30)) != 0;
    return form->Form().KeyPressed(focused, *key, shift, repeat);
}

} // namespace vcl::win32
