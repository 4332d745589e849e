// The application window: the task-bar entry the forms share, minimising and restoring them
// together, and the entry's activation, close and the end of the session passed on to the forms.
#include "Shell.h"

#include "FormPeer.h"
#include "Session.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vcl::win32 {

namespace {

constexpr const wchar_t* kApplicationClass = L"VclApplication";
// The application window has no size, and lies in the middle of the screen, where the board,
// which it owns and which always lies above it, covers it. Windows lists it on the task bar and in
// the window switcher as it lists every shown window without an owner. Wine's X11 driver maps it
// as a 1×1 X window there, which a window manager frames behind the board, and which X task bars
// list under the title; far off the screen instead, it would not be mapped at all, and the forms,
// whose X windows are transient for it, would not get the keyboard back from a window manager
// when a dialog closes. WS_EX_TOOLWINDOW would take the entry off the task bar and out of the
// switcher.
// Posted to the application window: activate the form the player was last in. Posted, not done
// at once, so that a form whose first activation opens a dialog does so from the message loop,
// not from inside the system's restoring or activating the application window.
constexpr UINT kActivateLastForm = WM_APP + 1;

struct ShellState {
    HWND window = nullptr;
    std::wstring title;
    HICON icon = nullptr;
    bool minimised = false;
    // The forms hidden because the application is minimised, in the order they were made.
    std::vector<HWND> toRestore;
    HWND lastActive = nullptr;
};

ShellState& State() {
    static ShellState state;
    return state;
}

bool Contains(const std::vector<HWND>& windows, HWND window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

FormPeer* MainFormPeer() {
    for (FormPeer* form : FormPeer::All()) {
        if (form->IsMainForm()) {
            return form;
        }
    }
    return nullptr;
}

bool AnyFormShown() {
    const auto& forms = FormPeer::All();
    return std::any_of(forms.begin(), forms.end(),
                       [](FormPeer* form) { return IsWindowVisible(form->Handle()) != FALSE; });
}

void HideForms() {
    ShellState& state = State();
    for (FormPeer* form : FormPeer::All()) {
        if (IsWindowVisible(form->Handle()) && !Contains(state.toRestore, form->Handle())) {
            state.toRestore.push_back(form->Handle());
        }
    }
    for (HWND form : state.toRestore) {
        ShowWindow(form, SW_HIDE);
    }
}

void ShowForms() {
    ShellState& state = State();
    const std::vector<HWND> forms = std::exchange(state.toRestore, {});
    // In the order they were made: a dialog comes up above the board it belongs to.
    for (HWND form : forms) {
        if (FormPeer::Of(form) != nullptr) {
            ShowWindow(form, SW_SHOWNA);
        }
    }
    PostMessageW(state.window, kActivateLastForm, 0, 0);
}

void ActivateLastForm() {
    const ShellState& state = State();
    if (state.minimised) {
        return;
    }
    const auto canTake = [](HWND form) {
        return form != nullptr && FormPeer::Of(form) != nullptr && IsWindowVisible(form) &&
               IsWindowEnabled(form);
    };
    HWND target = canTake(state.lastActive) ? state.lastActive : nullptr;
    // The form last active may be covered by a modal one since, which takes its place.
    const auto& forms = FormPeer::All();
    for (auto it = forms.rbegin(); target == nullptr && it != forms.rend(); ++it) {
        if (canTake((*it)->Handle())) {
            target = (*it)->Handle();
        }
    }
    if (target != nullptr) {
        SetForegroundWindow(target);
        SetActiveWindow(target);
    }
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    ShellState& state = State();
    switch (message) {
    case WM_SIZE:
        // However the entry was minimised or restored: by the task bar, the window switcher,
        // the system menu, or the X window manager under Wine.
        if (wParam == SIZE_MINIMIZED && !state.minimised) {
            state.minimised = true;
            HideForms();
        } else if (wParam != SIZE_MINIMIZED && state.minimised) {
            state.minimised = false;
            ShowForms();
        }
        return 0;
    case WM_ACTIVATE:
        // The player chose the entry: the form they were in takes over.
        if (LOWORD(wParam) != WA_INACTIVE && !IsIconic(window)) {
            PostMessageW(window, kActivateLastForm, 0, 0);
        }
        return 0;
    case kActivateLastForm:
        ActivateLastForm();
        return 0;
    case WM_CLOSE:
        // Close on the entry closes the main window, which ends the run like any close.
        if (FormPeer* main = MainFormPeer(); main != nullptr) {
            SendMessageW(main->Handle(), WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam != FALSE) {
            SessionEnds();
        }
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void ApplyIcon(HWND window, HICON icon) {
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

} // namespace

HWND ApplicationWindow() {
    ShellState& state = State();
    if (state.window != nullptr) {
        return state.window;
    }
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = ApplicationProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = kApplicationClass;
    RegisterClassExW(&windowClass);
    // A caption, a system menu and a minimise box: the entry's menu offers Minimise, Restore and
    // Close, as a window's does.
    state.window =
        CreateWindowExW(0, kApplicationClass, state.title.c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                        GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0,
                        nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (state.icon != nullptr) {
        ApplyIcon(state.window, state.icon);
    }
    return state.window;
}

void SetApplicationTitle(const std::wstring& title) {
    State().title = title;
    SetWindowTextW(ApplicationWindow(), title.c_str());
}

const std::wstring& ApplicationTitle() {
    return State().title;
}

void SetApplicationWindowIcon(HICON icon) {
    State().icon = icon;
    ApplyIcon(ApplicationWindow(), icon);
}

void FormsChanged() {
    const ShellState& state = State();
    if (state.window == nullptr) {
        return;
    }
    const bool present = AnyFormShown() || (state.minimised && !state.toRestore.empty());
    if (present && !IsWindowVisible(state.window)) {
        ShowWindow(state.window, SW_SHOWNA);
    } else if (!present && IsWindowVisible(state.window)) {
        // Nothing left to restore: the entry goes, and a form shown later comes up at once.
        if (IsIconic(state.window)) {
            ShowWindow(state.window, SW_SHOWNOACTIVATE);
        }
        ShowWindow(state.window, SW_HIDE);
    }
}

void FormActivated(HWND form) {
    State().lastActive = form;
}

void MinimiseApplication(bool activate) {
    ShellState& state = State();
    if (state.minimised) {
        return;
    }
    ShowWindow(ApplicationWindow(), activate ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
    // The system reports the new size on its own; this is for one that does not.
    if (!state.minimised) {
        state.minimised = true;
        HideForms();
    }
}

void RestoreApplication() {
    ShellState& state = State();
    if (!state.minimised) {
        return;
    }
    ShowWindow(ApplicationWindow(), SW_RESTORE);
    if (state.minimised) {
        state.minimised = false;
        ShowForms();
    }
}

bool ApplicationMinimised() {
    return State().minimised;
}

void ShowOnRestore(HWND form) {
    ShellState& state = State();
    if (!Contains(state.toRestore, form)) {
        state.toRestore.push_back(form);
    }
}

bool HiddenWhileMinimised(HWND form) {
    const ShellState& state = State();
    return state.minimised && Contains(state.toRestore, form);
}

void ForgetForm(HWND form) {
    ShellState& state = State();
    std::erase(state.toRestore, form);
    if (state.lastActive == form) {
        state.lastActive = nullptr;
    }
}

void DestroyApplicationWindow() {
    ShellState& state = State();
    if (state.window != nullptr) {
        DestroyWindow(state.window);
        state.window = nullptr;
        state.minimised = false;
        state.toRestore.clear();
        state.lastActive = nullptr;
    }
}

} // namespace vcl::win32
