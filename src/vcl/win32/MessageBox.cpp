// The error box: the system's own, over its window, the whole program waiting for the player.
#include "Loops.h"
#include "Modal.h"
#include "Shell.h"
#include "Text.h"
#include "WidgetSet.h"
#include "Window.h"

namespace vcl {

void ws::ShowMessageBox(const std::string& caption, const std::string& text, FormPeer* owner) {
    auto* ownerWindow = dynamic_cast<win32::Window*>(owner);
    HWND ownerHandle = ownerWindow != nullptr ? ownerWindow->Handle() : nullptr;
    // The whole program waits for the player, not only the box's owner.
    const win32::OthersDisabled others(ownerHandle);
    const win32::BoxShowing showing;
    const std::wstring title = caption.empty() ? win32::ApplicationTitle() : win32::Wide(caption);
    MessageBoxW(ownerHandle, win32::Wide(text).c_str(), title.c_str(),
                MB_OK | MB_ICONERROR | (ownerHandle != nullptr ? MB_APPLMODAL : MB_TASKMODAL));
}

} // namespace vcl
