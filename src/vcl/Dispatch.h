// The one door through which the toolkit calls the game: no error ever reaches Qt.
#pragma once

#include "Classes.h"

namespace vcl {

// Runs an event handler, if one is attached; an error it raises goes to the application's
// exception handler and the run goes on.
void CallEvent(const TNotifyEvent& handler, TObject* sender);

} // namespace vcl
