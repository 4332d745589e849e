// The one door through which a widget set calls the game: no error ever reaches the toolkit.
#pragma once

#include "Classes.h"

namespace vcl {

// Runs an event handler, if one is attached; an error it raises goes to the application's
// exception handler and the run goes on.
void CallEvent(const TNotifyEvent& handler, TObject* sender);

} // namespace vcl
