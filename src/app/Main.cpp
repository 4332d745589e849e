// The game's executable: the start code, with the game's icon and desktop entry, inside the frame
// that brings up the toolkit and ends it.
#include "Program.h"
#include "Project1.h"

int main(int argc, char* argv[]) {
    return vcl::RunProgram(
        argc, argv, {.Icon = "MAINICON", .DesktopEntry = TESSOLVANE_DESKTOP_ENTRY}, RunStartCode);
}
