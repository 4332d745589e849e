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

// Tells screen readers that something of a window, or of one of its simple children (a control
// without a window of its own, by its child id), changed: EVENT_OBJECT_NAMECHANGE,
// EVENT_OBJECT_DESCRIPTIONCHANGE, EVENT_OBJECT_VALUECHANGE, ...
void Announce(DWORD event, HWND window, LONG child = CHILDID_SELF);

} // namespace vcl::win32
