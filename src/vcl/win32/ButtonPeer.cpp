// A BUTTON control that reports its clicks and focus to the library.
#include "ButtonPeer.h"

#include "FormPeer.h"
#include "StdCtrls.h"
#include "Text.h"

namespace vcl::win32 {

namespace {
// The window the button is on, if it is one of the library's.
FormPeer* FormOf(HWND button) {
    return FormPeer::Of(GetAncestor(button, GA_ROOT));
}
} // namespace

ButtonPeer::ButtonPeer(TButton& button, ws::ControlPeer* parent) : Peer(button), button_(button) {
    // BS_NOTIFY: the button tells its window when it gains or loses the focus, so the window can
    // move the default frame.
    Create(L"BUTTON", BS_PUSHBUTTON | BS_NOTIFY | WS_TABSTOP, 0, parent);
}

void ButtonPeer::DrawAsDefault(bool asDefault) {
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(handle_, GWL_STYLE));
    const DWORD type = asDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    if ((style & BS_TYPEMASK) != type) {
        SendMessageW(handle_, BM_SETSTYLE, (style & ~BS_TYPEMASK & 0xffff) | type, TRUE);
    }
}

void ButtonPeer::SetText(const std::string& text) {
    SetWindowTextW(handle_, Wide(text).c_str());
}

void ButtonPeer::DefaultChanged() {
    if (FormPeer* form = FormOf(handle_)) {
        form->RefreshDefaultFrames();
    }
}

void ButtonPeer::Notified(int code) {
    switch (code) {
    case BN_CLICKED:
    // With BS_NOTIFY the second press of a quick double click comes only as this: it is a click
    // of its own, or two quick steps on the board would make one.
    case BN_DOUBLECLICKED:
        button_.Click();
        break;
    case BN_SETFOCUS:
    case BN_KILLFOCUS:
        if (FormPeer* form = FormOf(handle_)) {
            if (code == BN_SETFOCUS) {
                form->KeepFocus(handle_);
            }
            form->RefreshDefaultFrames();
        }
        break;
    default:
        break;
    }
}

} // namespace vcl::win32
