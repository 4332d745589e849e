// The table from windows to the peers they stand for, and what all control windows share.
#include "Peer.h"

#include "Accessible.h"
#include "Colors.h"
#include "FormPeer.h"
#include "WindowClass.h"

#include <unordered_map>

namespace vcl::win32 {

namespace {
std::unordered_map<HWND, Window*>& Windows() {
    static std::unordered_map<HWND, Window*> windows;
    return windows;
}

// Shown within its window: it and every parent up to the window have the visible style, whether
// or not the window itself is shown yet.
bool ShownWithinWindow(HWND handle) {
    for (HWND at = handle; at != nullptr; at = GetParent(at)) {
        const LONG_PTR style = GetWindowLongPtrW(at, GWL_STYLE);
        if ((style & WS_CHILD) == 0) {
            return true;
        }
        if ((style & WS_VISIBLE) == 0) {
            return false;
        }
    }
    return true;
}
} // namespace

Window::~Window() {
    if (handle_ != nullptr) {
        Windows().erase(handle_);
        DestroyWindow(handle_);
    }
}

Window* Window::Of(HWND handle) {
    const auto found = Windows().find(handle);
    return found != Windows().end() ? found->second : nullptr;
}

HBRUSH Window::PrepareColors(HDC dc) {
    if (!background_) {
        return nullptr;
    }
    SetBkColor(dc, ToColorRef(*background_));
    SetTextColor(dc, ToColorRef(text_.value_or(clWindowText)));
    return BrushOf(*background_);
}

LRESULT Window::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(handle_, message, wParam, lParam);
}

bool Window::FromChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
    case WM_COMMAND:
        if (Window* child = Of(reinterpret_cast<HWND>(lParam)); child != nullptr) {
            child->Notified(HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        if (Window* child = Of(reinterpret_cast<HWND>(lParam)); child != nullptr) {
            if (HBRUSH brush = child->PrepareColors(reinterpret_cast<HDC>(wParam))) {
                result = reinterpret_cast<LRESULT>(brush);
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

LRESULT CALLBACK PeerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (Window* peer = Window::Of(window); peer != nullptr) {
        return peer->Receive(message, wParam, lParam);
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool Window::CanTakeFocus() const {
    return Focusable() && IsWindowEnabled(handle_) && ShownWithinWindow(handle_);
}

void Window::Create(const wchar_t* windowClass, DWORD style, DWORD exStyle,
                    ws::ControlPeer* parent) {
    auto* parentWindow = dynamic_cast<Window*>(parent);
    HWND parentHandle = parentWindow != nullptr ? parentWindow->Handle() : nullptr;
    // A control is shown with its window unless it is hidden itself; one without a parent is a
    // window of its own, out of sight until placed.
    style |= parentHandle != nullptr ? WS_CHILD | WS_CLIPSIBLINGS | WS_VISIBLE : WS_POPUP;
    Adopt(CreateWindowExW(exStyle, windowClass, L"", style, 0, 0, 0, 0, parentHandle, nullptr,
                          GetModuleHandleW(nullptr), nullptr));
    // A control without a font of its own shows its window's, which the window has before its
    // controls are made. Windows hands no font down to child windows: without this they would
    // draw, and labels measure, in the system's font.
    if (parentHandle != nullptr && handle_ != nullptr) {
        if (const LRESULT font = SendMessageW(parentHandle, WM_GETFONT, 0, 0); font != 0) {
            SendMessageW(handle_, WM_SETFONT, static_cast<WPARAM>(font), FALSE);
        }
    }
}

HFONT Window::CurrentFont() const {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(handle_, WM_GETFONT, 0, 0));
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

void Window::Adopt(HWND handle) {
    handle_ = handle;
    if (handle_ != nullptr) {
        Windows()[handle_] = this;
        AnswerForAccessibility(handle_);
    }
}

void FocusControl(Window& control, bool byKeyboard) {
    FormPeer* form = FormPeer::Of(GetAncestor(control.Handle(), GA_ROOT));
    // Windows would activate an inactive window to give one of its controls the focus; the
    // window keeps it for when the player comes back instead.
    if (form != nullptr && GetActiveWindow() != form->Handle()) {
        form->KeepFocus(control.Handle());
    } else {
        SetFocus(control.Handle());
    }
    if (byKeyboard) {
        control.EnteredByKeyboard();
    }
}

} // namespace vcl::win32
