// The last step of a run, after its windows are destroyed: where the toolkit's own teardown
// cannot be trusted to end, the process ends here instead.
#pragma once

namespace vcl::qt {

// Returns the exit code for the usual teardown to follow, or, on a platform whose teardown can
// hang, ends the process with it at once, everything written flushed first.
int FinishRun(int exitCode);

} // namespace vcl::qt
