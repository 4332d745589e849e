// The one door through which a widget set calls the game: no error ever reaches the toolkit.
#include "Dispatch.h"

#include "Forms.h"
#include "SysUtils.h"

namespace vcl {

void CallEvent(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) {
        return;
    }
    // A copy: the handler may replace the very event it was called through.
    const TNotifyEvent call = handler;
    try {
        call(sender);
    } catch (const std::exception& error) {
        if (Application != nullptr) {
            Application->HandleException(sender, error);
        }
    } catch (...) {
        if (Application != nullptr) {
            Application->HandleException(sender, Exception("An unknown error occurred"));
        }
    }
}

} // namespace vcl
