// The event loops running one inside another: the application's own, modal windows', boxes'.
#pragma once

class QEventLoop;

namespace vcl::Loops {

// Runs the loop until it is quit, by its owner or because the run ends (ws::QuitAllLoops).
void Run(QEventLoop& loop);

} // namespace vcl::Loops
