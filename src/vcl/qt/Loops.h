// The event loops running one inside another: the application's own, modal windows', boxes'.
#pragma once

class QEventLoop;

namespace vcl::Loops {

// Runs the loop until it is quit, by its owner or by QuitAll.
void Run(QEventLoop& loop);

// Ends every running loop, the innermost first. Unlike the toolkit's own exit, it leaves no
// mark behind that would end loops started later at once.
void QuitAll();

} // namespace vcl::Loops
