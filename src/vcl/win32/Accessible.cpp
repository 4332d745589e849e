// Answering WM_GETOBJECT for the library's windows, and announcing changes to screen readers.
#include "Accessible.h"

#include "AccessibleFacts.h"
#include "AccessibleObject.h"
#include "GraphicControl.h"

#include <vector>

namespace vcl::win32 {

namespace {

// The window procedure put in front of every window of the library, the system's controls among
// them: WM_GETOBJECT for the client area is answered here, everything else goes on to the
// window's class, which no one else replaces.
LRESULT CALLBACK Answering(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETOBJECT && static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT) &&
        FactsOf(window)) {
        // COM for this thread once a screen reader first asks: a player without one never pays
        // for it. The object goes to the screen reader's program through COM's marshalling.
        static const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        (void)com;
        auto* object = new AccessibleObject(window);
        const LRESULT result =
            LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
        object->Release();
        return result;
    }
    const auto procedure = reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC));
    return CallWindowProcW(procedure, window, message, wParam, lParam);
}

} // namespace

void AnswerForAccessibility(HWND window) {
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Answering));
}

void Announce(DWORD event, HWND window) {
    NotifyWinEvent(event, window, OBJID_CLIENT, CHILDID_SELF);
}

void Announce(DWORD event, const GraphicControl& control) {
    const std::vector<Child> children = ChildrenOf(control.Parent());
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i].graphic == &control) {
            NotifyWinEvent(event, control.Parent(), OBJID_CLIENT, static_cast<LONG>(i) + 1);
        }
    }
}

void AnnounceDescription(HWND window) {
    Announce(EVENT_OBJECT_DESCRIPTIONCHANGE, window);
    Announce(EVENT_OBJECT_HELPCHANGE, window);
}

void AnnounceDescription(const GraphicControl& control) {
    Announce(EVENT_OBJECT_DESCRIPTIONCHANGE, control);
    Announce(EVENT_OBJECT_HELPCHANGE, control);
}

} // namespace vcl::win32
