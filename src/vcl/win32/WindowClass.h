// The window class this widget set registers for windows of its own making: the forms.
#pragma once

#include <windows.h>

namespace vcl::win32 {

inline constexpr const wchar_t* kFormClass = L"VclForm";

// Registers it; false when the system refuses.
bool RegisterWindowClasses();

// The window procedure of every window the library draws itself, handing each message to the
// peer of the window.
LRESULT CALLBACK PeerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

} // namespace vcl::win32
