// Disabling the program's other windows for a modal one, and enabling them again after.
#include "Modal.h"

#include "FormPeer.h"

namespace vcl::win32 {

OthersDisabled::OthersDisabled(HWND except) {
    for (FormPeer* form : FormPeer::All()) {
        HWND window = form->Handle();
        if (window != except && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabled_.push_back(window);
        }
    }
}

OthersDisabled::~OthersDisabled() {
    for (HWND window : disabled_) {
        // A window destroyed meanwhile is not the program's any more.
        if (FormPeer::Of(window) != nullptr) {
            EnableWindow(window, TRUE);
        }
    }
}

} // namespace vcl::win32
