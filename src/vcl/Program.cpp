// Starting and ending a program: the toolkit before its start code, the report and teardown after.
#include "Program.h"

#include "Forms.h"
#include "WidgetSet.h"

#include <exception>
#include <memory>

namespace vcl {

int RunProgram(int argc, char* argv[], const TProgramResources& resources,
               const std::function<void()>& startCode) {
    const char* given = argc > 0 ? argv[0] : nullptr;
    const std::string executable = ws::ExecutablePath(given);
    // Started without a name of its own, the program goes by its executable's path.
    static std::string programName;
    programName = given != nullptr ? given : executable;
    ws::SetDesktopEntry(resources.DesktopEntry);
    const std::unique_ptr<ws::Toolkit> toolkit =
        ws::StartToolkit(programName.c_str(), TitleFromPath(executable));
    TApplication application(executable);
    // The end of the session ends the run as closing the main window does.
    toolkit->WatchSessionEnd([] {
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
        return toolkit->Finish(1);
    }
    application.DestroyForms();
    return toolkit->Finish(0);
}

int RunProgram(int argc, char* argv[], const std::function<void()>& startCode) {
    return RunProgram(argc, argv, {}, startCode);
}

} // namespace vcl
