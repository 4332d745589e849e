// A window on Win32: its frame and placement, and the window system's word handed to its form.
#include "FormPeer.h"

#include "ButtonPeer.h"
#include "Colors.h"
#include "Forms.h"
#include "GraphicControl.h"
#include "Icons.h"
#include "Scaling.h"
#include "Shell.h"
#include "StdCtrls.h"
#include "Text.h"
#include "WindowClass.h"

#include <algorithm>

namespace vcl::win32 {

namespace {

std::vector<FormPeer*>& Forms() {
    static std::vector<FormPeer*> forms;
    return forms;
}

int ShowCommandFor(TWindowState state) {
    switch (state) {
    case TWindowState::wsMinimized:
        return SW_SHOWMINIMIZED;
    case TWindowState::wsMaximized:
        return SW_SHOWMAXIMIZED;
    case TWindowState::wsNormal:
        break;
    }
    return SW_SHOWNORMAL;
}

// The whole window's size for a client area of that size in that frame.
SIZE FrameSize(HWND window, int width, int height) {
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    return {r.right - r.left, r.bottom - r.top};
}

} // namespace

FormPeer::FormPeer(TForm& form) : Peer(form), form_(form) {
    // Controls are windows of their own; the window paints only between them. Owned by the
    // application window, the form has no task-bar entry of its own: the application's stands
    // for all of them.
    Adopt(CreateWindowExW(0, kFormClass, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                          CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, ApplicationWindow(), nullptr,
                          GetModuleHandleW(nullptr), nullptr));
    Forms().push_back(this);
}

FormPeer::~FormPeer() {
    // The form is gone already, its timers and controls with it: what the window hears from now
    // on, the hiding below first, the system handles alone.
    ending_ = true;
    modal_.reset();
    std::erase(Forms(), this);
    ForgetForm(handle_);
    // Before the window goes: the last form destroyed takes the entry off the task bar.
    ShowWindow(handle_, SW_HIDE);
    FormsChanged();
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
}

FormPeer* FormPeer::Of(HWND handle) {
    return dynamic_cast<FormPeer*>(Window::Of(handle));
}

const std::vector<FormPeer*>& FormPeer::All() {
    return Forms();
}

ws::Rect FormPeer::Bounds() const {
    // The form's width and height are its client area's; its place is the frame's. The library
    // counts in the design's pixels, the screen in its own.
    if (IsIconic(handle_)) {
        return normal_;
    }
    RECT frame{};
    RECT client{};
    GetWindowRect(handle_, &frame);
    GetClientRect(handle_, &client);
    const Scale& scale = ScreenScale();
    return {scale.ToDesign(static_cast<int>(frame.left)),
            scale.ToDesign(static_cast<int>(frame.top)),
            scale.ToDesign(static_cast<int>(client.right)),
            scale.ToDesign(static_cast<int>(client.bottom))};
}

void FormPeer::SetBounds(const ws::Rect& bounds) {
    normal_ = bounds;
    const Scale& scale = ScreenScale();
    const SIZE size = FrameSize(handle_, scale.ToScreen(std::max(0, bounds.width)),
                                scale.ToScreen(std::max(0, bounds.height)));
    SetWindowPos(handle_, nullptr, scale.ToScreen(bounds.left), scale.ToScreen(bounds.top), size.cx,
                 size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool FormPeer::CanFocus() const {
    return IsWindowVisible(handle_) && IsWindowEnabled(handle_);
}

bool FormPeer::Focused() const {
    return GetActiveWindow() == handle_;
}

void FormPeer::SetFocus(bool) {
    Activate();
}

void FormPeer::SetCaption(const std::string& caption) {
    SetWindowTextW(handle_, Wide(caption).c_str());
}

void FormPeer::ApplyStyle(DWORD style, DWORD exStyle) {
    const RECT before = [this] {
        RECT r{};
        GetClientRect(handle_, &r);
        return r;
    }();
    const LONG_PTR kept = GetWindowLongPtrW(handle_, GWL_STYLE) &
                          (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE | WS_MAXIMIZE);
    SetWindowLongPtrW(handle_, GWL_STYLE, static_cast<LONG_PTR>(style) | kept | WS_CLIPCHILDREN);
    SetWindowLongPtrW(handle_, GWL_EXSTYLE, static_cast<LONG_PTR>(exStyle));
    // The client area keeps its size in the new frame.
    const SIZE size = FrameSize(handle_, before.right, before.bottom);
    SetWindowPos(handle_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void FormPeer::SetFrame(Frame frame, bool fixedSize) {
    DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    DWORD exStyle = 0;
    switch (frame) {
    case Frame::Normal:
        style = fixedSize ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX
                          : WS_OVERLAPPEDWINDOW;
        break;
    case Frame::FixedMain:
    case Frame::Dialog:
        // The classic dialog frame: a caption and a close box with the system menu behind it,
        // and no icon in the title bar, as long as the window is sent none.
        exStyle = WS_EX_DLGMODALFRAME;
        break;
    case Frame::None:
        style = WS_POPUP;
        break;
    }
    ApplyStyle(style, exStyle);
}

void FormPeer::SetIcon(const TPicture& icon) {
    // The form keeps its own icon, but no title bar shows one: the application's entry on the
    // task bar and in the window switcher carries the program's icon for every form.
    if (icon_ != nullptr) {
        DestroyIcon(icon_);
    }
    icon_ = IconFrom(icon);
}

void FormPeer::CentreOnScreen() {
    RECT client{};
    GetClientRect(handle_, &client);
    const SIZE size = FrameSize(handle_, client.right, client.bottom);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(handle_, MONITOR_DEFAULTTOPRIMARY), &monitor);
    // Centred on the work area, clear of the task bar.
    const RECT& work = monitor.rcWork;
    const int left = work.left + (work.right - work.left - size.cx) / 2;
    const int top = work.top + (work.bottom - work.top - size.cy) / 2;
    normal_.left = ScreenScale().ToDesign(left);
    normal_.top = ScreenScale().ToDesign(top);
    SetWindowPos(handle_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormPeer::Show(TWindowState state, ws::FormPeer* owner) {
    if (auto* ownerWindow = dynamic_cast<Window*>(owner); ownerWindow != nullptr) {
        // An owned window stays above its owner and has no task-bar entry of its own.
        SetWindowLongPtrW(handle_, GWLP_HWNDPARENT,
                          reinterpret_cast<LONG_PTR>(ownerWindow->Handle()));
    }
    // The main window minimised is the application minimised: its entry, not the window.
    if (state == TWindowState::wsMinimized && IsMainForm()) {
        ShowOnRestore(handle_);
        MinimiseApplication(false);
    } else if (ApplicationMinimised()) {
        // It comes up with the others when the player restores the application.
        ShowOnRestore(handle_);
    } else {
        ShowWindow(handle_, ShowCommandFor(state));
        UpdateWindow(handle_);
    }
    FormsChanged();
}

void FormPeer::SetState(TWindowState state) {
    if (state == TWindowState::wsMinimized && IsMainForm()) {
        MinimiseApplication(true);
        return;
    }
    if (state != TWindowState::wsMinimized) {
        RestoreApplication();
    }
    ShowWindow(handle_, ShowCommandFor(state));
}

void FormPeer::Hide() {
    ForgetForm(handle_);
    ShowWindow(handle_, SW_HIDE);
    FormsChanged();
}

bool FormPeer::IsShown() const {
    // A form hidden with the minimised application is still shown, as a minimised one is.
    return IsWindowVisible(handle_) != FALSE || HiddenWhileMinimised(handle_);
}

bool FormPeer::IsMainForm() const {
    return Application != nullptr && Application->MainForm() == &form_;
}

bool FormPeer::IsOnScreen() const {
    return IsWindowVisible(handle_) && !IsIconic(handle_);
}

void FormPeer::Raise() {
    if (!IsWindowVisible(handle_)) {
        return;
    }
    SetWindowPos(handle_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void FormPeer::Activate() {
    // A form waiting for the application to be restored is activated then, not now.
    if (!IsWindowVisible(handle_)) {
        return;
    }
    SetForegroundWindow(handle_);
    SetActiveWindow(handle_);
}

void FormPeer::SetModal(bool modal) {
    if (modal && modal_ == nullptr) {
        modal_ = std::make_unique<OthersDisabled>(handle_);
    } else if (!modal) {
        modal_.reset();
    }
}

void FormPeer::SetTabOrder(const std::vector<ws::ControlPeer*>& order) {
    tabOrder_.clear();
    for (ws::ControlPeer* peer : order) {
        if (auto* window = dynamic_cast<Window*>(peer); window != nullptr) {
            tabOrder_.push_back(window->Handle());
        }
    }
    if (!tabOrder_.empty()) {
        lastFocus_ = tabOrder_.front();
        if (GetActiveWindow() == handle_) {
            RestoreFocus();
        }
    }
}

TWinControl* FormPeer::FocusedControl() const {
    HWND focus = GetFocus();
    if (focus == nullptr || !IsChild(handle_, focus)) {
        focus = lastFocus_;
    }
    Window* window = Window::Of(focus);
    return window != nullptr ? dynamic_cast<TWinControl*>(&window->Control()) : nullptr;
}

void FormPeer::RefreshDefaultFrames() {
    for (HWND child = GetWindow(handle_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (auto* button = dynamic_cast<ButtonPeer*>(Window::Of(child)); button != nullptr) {
            button->DrawAsDefault(button->Button().DrawsAsDefault());
        }
    }
}

void FormPeer::RestoreFocus() {
    Window* control = Window::Of(lastFocus_);
    if (control == nullptr || !IsChild(handle_, lastFocus_) || !control->CanTakeFocus()) {
        control = nullptr;
        for (HWND candidate : tabOrder_) {
            if (Window* window = Window::Of(candidate);
                window != nullptr && window->CanTakeFocus()) {
                control = window;
                break;
            }
        }
    }
    ::SetFocus(control != nullptr ? control->Handle() : handle_);
    RefreshDefaultFrames();
}

void FormPeer::Paint(HDC dc, const RECT& area) const {
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    if (width <= 0 || height <= 0) {
        return;
    }
    // The background and the labels, pictures and bevels on it, bottom first, drawn off the
    // screen and then copied there whole; the controls that are windows lie above them all.
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    if (memory == nullptr || bitmap == nullptr) {
        // Short of GDI memory: straight onto the screen, flicker and all.
        FillRect(dc, &area, BrushOf(background_.value_or(clBtnFace)));
        GraphicControl::PaintAll(handle_, dc, area);
    } else {
        const HGDIOBJ before = SelectObject(memory, bitmap);
        SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
        FillRect(memory, &area, BrushOf(background_.value_or(clBtnFace)));
        GraphicControl::PaintAll(handle_, memory, area);
        BitBlt(dc, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
        SelectObject(memory, before);
    }
    if (bitmap != nullptr) {
        DeleteObject(bitmap);
    }
    if (memory != nullptr) {
        DeleteDC(memory);
    }
}

void FormPeer::TellActivated() {
    // Posted, not told at once: a form's activation may open a modal window (the board's first
    // opens the greeting), whose loop must not run inside the system's activating. Under Wine the
    // activation can come from inside its handling of the X server's events, which it does not
    // take up again until that returns: the dialog would never get the keyboard.
    PostMessageW(handle_, kTellActivated, 0, 0);
}

void FormPeer::OnScreen(bool onScreen) {
    if (onScreen != onScreen_) {
        onScreen_ = onScreen;
        form_.ShownOnScreen(onScreen);
    }
}

HBRUSH FormPeer::PrepareColors(HDC dc) {
    SetBkColor(dc, ToColorRef(background_.value_or(clBtnFace)));
    return BrushOf(background_.value_or(clBtnFace));
}

LRESULT FormPeer::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    if (ending_) {
        return DefWindowProcW(handle_, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (FromChild(message, wParam, lParam, result)) {
        return result;
    }
    // The system keeps no font for a window of the program's own class; the form keeps its own,
    // for its controls to take.
    if (message == WM_SETFONT) {
        font_ = reinterpret_cast<HFONT>(wParam);
        return 0;
    }
    if (message == WM_GETFONT) {
        return reinterpret_cast<LRESULT>(font_);
    }
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); focus != nullptr && IsChild(handle_, focus)) {
                lastFocus_ = focus;
            }
            return 0;
        }
        FormActivated(handle_);
        // A minimised window is not the focused form, whatever the system says; it becomes it
        // when it is restored while active.
        if (HIWORD(wParam) == 0 && !IsIconic(handle_)) {
            RestoreFocus();
            TellActivated();
        }
        return 0;
    case kTellActivated:
        // Still the active window, on the screen: the form hears of it now.
        if (GetActiveWindow() == handle_ && !IsIconic(handle_)) {
            form_.Activated();
        }
        return 0;
    case WM_SHOWWINDOW:
        // Before the window is painted, so that its timers have made up their ticks first. Only
        // for the window itself being shown or hidden: the system also tells an owned window that
        // its owner is minimised or restored (lParam), which leaves a window like this as it is.
        if (lParam == 0) {
            OnScreen(wParam != FALSE && !IsIconic(handle_));
        }
        break;
    case WM_SYSCOMMAND:
        // Minimising a form (its box, its system menu, the X window manager under Wine)
        // minimises the application, entry and all.
        if ((wParam & 0xfff0) == SC_MINIMIZE) {
            MinimiseApplication(true);
            return 0;
        }
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED) {
            wasMinimised_ = true;
            OnScreen(false);
        } else if (wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) {
            const bool restored = wasMinimised_;
            wasMinimised_ = false;
            if (IsWindowVisible(handle_)) {
                OnScreen(true);
            }
            if (restored && GetActiveWindow() == handle_) {
                RestoreFocus();
                TellActivated();
            }
        }
        break;
    case WM_CLOSE:
        // The form decides what closing means: it hides, or ends the run.
        form_.Close();
        return 0;
    case WM_ERASEBKGND:
        // Painted with the graphic controls, in one go: an animation never shows the background
        // between its frames.
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(handle_, &paint);
        Paint(dc, paint.rcPaint);
        EndPaint(handle_, &paint);
        return 0;
    }
    case WM_PRINTCLIENT: {
        // Into another's device (a picture of the window taken by a tool of the system's): the
        // same as on the screen.
        RECT r{};
        GetClientRect(handle_, &r);
        Paint(reinterpret_cast<HDC>(wParam), r);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(handle_, message, wParam, lParam);
}

} // namespace vcl::win32

std::unique_ptr<vcl::ws::FormPeer> vcl::ws::MakeFormPeer(TForm& form) {
    return std::make_unique<win32::FormPeer>(form);
}
