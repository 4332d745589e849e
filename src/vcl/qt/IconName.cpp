// The name a desktop labels a window by while it is iconified, written for X11 window managers.
#include "IconName.h"

#include <QGuiApplication>
#include <QWidget>

// Xlib last: its macros clash with names in Qt's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vcl::qt {

void PublishIconName(QWidget* window) {
    const auto* x11 = qGuiApp != nullptr
                          ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                          : nullptr;
    if (x11 == nullptr || x11->display() == nullptr ||
        !window->testAttribute(Qt::WA_WState_Created) || window->windowIconText().isEmpty()) {
        return;
    }
    Display* display = x11->display();
    QByteArray text = window->windowIconText().toUtf8();
    char* list[] = {text.data()};
    XTextProperty property{};
    // Latin-1 text goes as STRING, anything else as compound text: what every window manager reads.
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) != Success) {
        return;
    }
    XSetWMIconName(display, static_cast<::Window>(window->winId()), &property);
    XFree(property.value);
    XFlush(display);
}

} // namespace vcl::qt
