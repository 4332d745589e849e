// The frame around a program's start code: the toolkit before it, the report and teardown after.
#pragma once

#include <functional>

namespace vcl {

// Brings up the toolkit and the application object, runs the start code and destroys the
// windows, the last created first. Returns the exit code: 0 after a normal run, 1 when the
// start code failed, after an error box naming the failure. The command line is not handed
// to the toolkit: it changes nothing.
int RunProgram(int argc, char* argv[], const std::function<void()>& startCode);

} // namespace vcl
