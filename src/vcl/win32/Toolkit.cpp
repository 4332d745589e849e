// Bringing up the window classes for a run on Windows, and where the program runs from.
#include "Classes.h"
#include "Session.h"
#include "Text.h"
#include "WidgetSet.h"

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
    // Windows' teardown does not hang: the run ends as usual, with its code.
    int Finish(int exitCode) override { return exitCode; }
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
    // The windows are laid out in pixels; the system must not stretch them into a blur on a
    // dense screen.
    SetProcessDPIAware();
    if (!win32::RegisterWindowClasses()) {
        const std::string line = title + ": cannot register the window classes\n";
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::exit(1);
    }
    return std::make_unique<Win32Toolkit>();
}

} // namespace vcl
