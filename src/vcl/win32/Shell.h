// The application's own window: the program's one entry on the task bar and in the window
// switcher, with its title and icon, and the owner of every form.
#pragma once

#include <string>
#include <windows.h>

namespace vcl::win32 {

// The application window, made the first time it is asked for. It is never seen: it stands for
// the program on the task bar while any form is shown, and passes what the player does to the
// entry (restore, minimise, close, activate) on to the forms.
HWND ApplicationWindow();
void SetApplicationTitle(const std::wstring& title);
const std::wstring& ApplicationTitle();
// The entry's icon; the caller keeps it alive.
void SetApplicationWindowIcon(HICON icon);

// A form was shown, hidden or destroyed: the entry is there while any form is shown.
void FormsChanged();
// A form became the active window: activating the entry comes back to it.
void FormActivated(HWND form);

// Minimises the application: its entry shows minimised and every shown form is hidden until
// the player restores it. `activate`: the system may give the activation to another program.
void MinimiseApplication(bool activate);
// Restores a minimised application: its forms come back, and the one last active is active.
void RestoreApplication();
bool ApplicationMinimised();
// Puts a form among those that come back when the application is restored, without showing it.
void ShowOnRestore(HWND form);
// Whether the form is hidden only because the application is minimised.
bool HiddenWhileMinimised(HWND form);
// The program no longer shows the form, minimised or not.
void ForgetForm(HWND form);

// Ends the application window, once every form is gone.
void DestroyApplicationWindow();

} // namespace vcl::win32
