// Opening the display and losing it: one clear line and exit code 1, never a core dump.
#pragma once

#include <string>

namespace vcl::qt {

// While it lives, the toolkit's word that it cannot open the display, or that the display went
// away, ends the program at once with one line on stderr naming the display, and exit code 1.
// Left to itself the toolkit aborts when there is no display (a core dump), and on losing the
// display it exits from inside the event loop, tearing down the program's statics under the
// windows still alive. Everything else the toolkit says passes on unchanged.
class DisplayWatch {
public:
    // `title` starts the line, as it starts every message of the program.
    explicit DisplayWatch(std::string title);
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

    // Brackets the start of the toolkit. In between, what is written to stderr is held back:
    // the toolkit and the libraries below it say several things when the display cannot be
    // opened, where one line is enough. Once the display is open, it is written out as it was.
    void Opening();
    void Opened();
};

} // namespace vcl::qt
