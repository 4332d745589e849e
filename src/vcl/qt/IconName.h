// The name a desktop labels a window by while it is iconified.
#pragma once

class QWidget;

namespace vcl::qt {

// Puts the window's icon text where X11 desktops read it. Qt writes _NET_WM_ICON_NAME itself
// but not the older WM_ICON_NAME, which window managers without the newer hints read. Does
// nothing on other platforms, before the window exists, or while it has no icon text.
void PublishIconName(QWidget* window);

} // namespace vcl::qt
