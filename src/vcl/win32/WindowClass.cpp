// Registering the window classes of the windows the library draws itself.
#include "WindowClass.h"

namespace vcl::win32 {

bool RegisterWindowClasses() {
    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = PeerWindowProc;
    form.hInstance = GetModuleHandleW(nullptr);
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.lpszClassName = kFormClass;
    return RegisterClassExW(&form) != 0;
}

} // namespace vcl::win32
