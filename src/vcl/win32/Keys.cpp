// Keys taken from the message loop before dispatch: no control of the system, which would
// only beep at them, has to be subclassed for them.
#include "Keys.h"

#include "ButtonPeer.h"
#include "FormPeer.h"
#include "Forms.h"
#include "StdCtrls.h"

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
    if (form == nullptr) {
        return false;
    }
    const bool control = Down(VK_CONTROL);
    const bool alt = Down(VK_MENU);
    const bool shift = Down(VK_SHIFT);
    const bool meta = Down(VK_LWIN) || Down(VK_RWIN);

    if (message.wParam == VK_TAB && !control && !alt && !meta) {
        form->Tab(message.hwnd, !shift);
        return true;
    }
    const std::optional<TKey> key = KeyOf(message.wParam);
    if (!key || control || alt || meta) {
        return false;
    }
    // Enter and the arrows belong to a button first; Escape goes on to the window.
    if (auto* button = dynamic_cast<ButtonPeer*>(Window::Of(message.hwnd));
        button != nullptr && key != TKey::Escape) {
        // Enter held down presses the button once; its repeats go nowhere, not on to the
        // window, which would press its default button.
        const bool repeat = (message.lParam & (1L << 30)) != 0;
        if (key == TKey::Enter && repeat) {
            return true;
        }
        if (button->Button().KeyDown(*key)) {
            return true;
        }
    }
    // Enter and Escape typed bare belong to the window's buttons.
    if ((key == TKey::Enter || key == TKey::Escape) && !shift) {
        return form->Form().DialogKey(*key);
    }
    return false;
}

} // namespace vcl::win32
