// What Windows' screen readers hear of the library's windows, through Active Accessibility: each
// form and control answers WM_GETOBJECT with an account of its own (AccessibleObject.h), and the
// changes a screen reader cannot see for itself are announced with NotifyWinEvent.
#pragma once

#include <windows.h>

namespace vcl::win32 {

// Has a window of the library, a form or a control (the system's BUTTON and EDIT among them),
// answer WM_GETOBJECT for its client area with the library's account of it instead of the
// system's, which knows neither the names the descriptions give nor a dialog from a window.
void AnswerForAccessibility(HWND window);

class GraphicControl;

// Tells screen readers that something of a window's client area changed:
// EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_VALUECHANGE, ...
void Announce(DWORD event, HWND window);
// The same of a control without a window of its own, a simple child of the form it lies on.
void Announce(DWORD event, const GraphicControl& control);
// A new description, which is the help text as well (AccessibleObject.cpp).
void AnnounceDescription(HWND window);
void AnnounceDescription(const GraphicControl& control);

} // namespace vcl::win32
