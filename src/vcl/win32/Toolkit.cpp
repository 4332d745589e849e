// Bringing up the window classes for a run on Windows, and where the program runs from.
#include "Session.h"
#include "Shell.h"
#include "Text.h"
#include "WidgetSet.h"
#include "WindowClass.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vcl {

namespace {

class Win32Toolkit : public ws::Toolkit {
public:
    void WatchSessionEnd(std::function<void()> end) override {
        win32::WatchSessionEnd(std::move(end));
    }
    // Windows' teardown does not hang: the run ends as usual, with its code. The application
    // window goes after the forms it owns, which the system would otherwise destroy with it.
    int Finish(int exitCode) override {
        win32::DestroyApplicationWindow();
        return exitCode;
    }
};

} // namespace

std::string ws::ExecutablePath(const char* given) {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return given != nullptr ? given : "";
        }
        // A path that fills the buffer may have been cut; a longer buffer tells.
        if (length < path.size()) {
            path.resize(length);
            return win32::Utf8(path);
        }
        path.resize(path.size() * 2);
    }
}

std::unique_ptr<ws::Toolkit> ws::StartToolkit(const char*, const std::string& title) {
    // The windows scale their layout themselves, once, when they are made (Scaling.h); the system
    // must not stretch them again into a blur on a dense screen. Called here, before any window
    // or device context exists, it does what a manifest's dpiAware setting would, and keeps the
    // matter inside the widget set. Aware of the system's density, not of each monitor's: the
    // windows scale when they are made and not again, so the system scales them on a monitor of
    // another density.
    SetProcessDPIAware();
    if (!win32::RegisterWindowClasses()) {
        const std::string line = title + ": cannot register the window classes\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::exit(1);
    }
    return std::make_unique<Win32Toolkit>();
}

} // namespace vcl
