// Starting and ending a program on the toolkit.
#include "Program.h"

#include "DisplayWatch.h"
#include "Forms.h"
#include "RunEnd.h"
#include "SessionEnd.h"
#include "qt/Faces.h"
#include "qt/Look.h"

#include <QApplication>
#include <iostream>
#include <unistd.h>

namespace vcl {

namespace {

std::string ExecutablePath(const char* fallback) {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        return std::string(buffer, static_cast<size_t>(length));
    }
    return fallback != nullptr ? fallback : "";
}

} // namespace

int RunProgram(int argc, char* argv[], const TProgramResources& resources,
               const std::function<void()>& startCode) {
    const char* given = argc > 0 ? argv[0] : nullptr;
    const std::string executable = ExecutablePath(given);
    // Qt keeps a reference to these for the life of the application. Started without a name of
    // its own, the program goes by its executable's path.
    static std::string programName;
    static char* qtArgv[2] = {};
    static int qtArgc = 1;
    programName = given != nullptr ? given : executable;
    qtArgv[0] = programName.data();
    // Both are there before the toolkit starts: a signal or a missing display can come at once.
    SessionEnd sessionEnd;
    const std::string title = TitleFromPath(executable);
    DisplayWatch display(title);
    SettleFaces([&title](const std::string& what) { std::cerr << title << ": " << what << '\n'; });
    display.Opening();
    QApplication toolkit(qtArgc, qtArgv);
    display.Opened();
    ApplyClassicLook(toolkit);
    TApplication application(executable);
    // The end of the session ends the run as closing the main window does.
    sessionEnd.Watch([] {
        if (Application != nullptr) {
            Application->Terminate();
        }
    });
    try {
        if (!resources.Icon.empty()) {
            TPicture icon;
            icon.LoadFromResourceName(resources.Icon);
            application.SetIcon(icon);
        }
        startCode();
    } catch (const std::exception& error) {
        application.ShowMessageBox(error.what());
        application.DestroyForms();
        return FinishRun(1);
    }
    application.DestroyForms();
    return FinishRun(0);
}

int RunProgram(int argc, char* argv[], const std::function<void()>& startCode) {
    return RunProgram(argc, argv, {}, startCode);
}

} // namespace vcl
