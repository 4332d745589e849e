// The frame around a program's start code: the toolkit before it, the report and teardown after.
#pragma once

#include <functional>
#include <string>

namespace vcl {

// What a program brings to the frame beside its start code.
struct TProgramResources {
    // The name of the application's icon among the program's resources; none when empty.
    std::string Icon;
    // The id of the program's desktop entry (its file name without ".desktop"), by which a
    // desktop matches the program's windows to the entry's name and icon; none when empty.
    std::string DesktopEntry;
};

// Brings up the toolkit and the application object, runs the start code and destroys the
// windows, the last created first. Returns the exit code: 0 after a normal run, 1 when the
// start code failed, after an error box naming the failure. The command line is not handed
// to the toolkit: it changes nothing. The application's icon is in place before the start code
// runs; an icon that cannot be read fails the start as a window that cannot be built does.
int RunProgram(int argc, char* argv[], const TProgramResources& resources,
               const std::function<void()>& startCode);
// A program with no resources of its own, such as a test driver.
int RunProgram(int argc, char* argv[], const std::function<void()>& startCode);

} // namespace vcl
