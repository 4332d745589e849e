// Centring a window on its screen, frame and all, also when a window manager frames it late.
#pragma once

class QWidget;

namespace vcl::qt {

// Centres a top-level window on its screen by the frame known now. A window manager frames the
// window after it is shown and tells the frame's measure only then, so the window is centred
// again each time that measure changes, until the player first clicks or types in it, it is
// hidden, or the window manager has had ample time. A window shown minimised, maximised or
// full screen is left where the window manager puts it.
void CentreOnScreen(QWidget* window);

} // namespace vcl::qt
