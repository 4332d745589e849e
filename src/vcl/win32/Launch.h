// The show request the launching shell passed with the process (a shortcut's "Run: minimised").
#pragma once

#include "Forms.h"

#include <windows.h>

namespace vcl::win32 {

// The window state asked for by a process's start-up information: maximised, minimised without
// activation, or else normal.
TWindowState ShowRequestFrom(const STARTUPINFOA& startup);

} // namespace vcl::win32
