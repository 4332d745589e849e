// An EDIT control whose text the library reads and sets in UTF-8.
#include "EditPeer.h"

#include "Fonts.h"
#include "FormPeer.h"
#include "Scaling.h"
#include "StdCtrls.h"
#include "Text.h"

namespace vcl::win32 {

EditPeer::EditPeer(TEdit& edit, ws::ControlPeer* parent) : Peer(edit) {
    Create(L"EDIT", ES_LEFT | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, parent);
    font_ = CurrentFont();
}

std::string EditPeer::Text() const {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    return Utf8(text);
}

void EditPeer::SetText(const std::string& text) {
    SetWindowTextW(handle_, Wide(text).c_str());
    // Not every system's EDIT says so itself (Wine's does not), and a screen reader hears the new
    // value only from this.
    Announce(EVENT_OBJECT_VALUECHANGE, handle_);
}

bool EditPeer::ReadOnly() const {
    return (GetWindowLongPtrW(handle_, GWL_STYLE) & ES_READONLY) != 0;
}

void EditPeer::SetReadOnly(bool readOnly) {
    SendMessageW(handle_, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

std::string EditPeer::SelectedText() const {
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(handle_)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(handle_, text.data(), static_cast<int>(text.size()))));
    if (start >= end || end > text.size()) {
        return {};
    }
    return Utf8(std::wstring_view(text).substr(start, end - start));
}

void EditPeer::SelectAll() {
    SendMessageW(handle_, EM_SETSEL, 0, -1);
}

int EditPeer::LineHeight() const {
    return ScreenScale().ToDesign(LineHeightOf(font_));
}

void EditPeer::FontChanged(HFONT font) {
    font_ = font;
    // The classic box keeps no air between its frame and its text, and descriptions size their
    // boxes for that.
    SendMessageW(handle_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void EditPeer::Notified(int code) {
    if (code == EN_SETFOCUS) {
        if (FormPeer* form = FormPeer::Of(GetAncestor(handle_, GA_ROOT))) {
            form->KeepFocus(handle_);
            form->RefreshDefaultFrames();
        }
    }
}

} // namespace vcl::win32
