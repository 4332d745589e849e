// The program as the desktop knows it: its name, its icon, and the platform's rules for text.
#include "Pictures.h"
#include "WidgetSet.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace vcl {

void ws::SetApplicationTitle(const std::string& title) {
    // The window class docks and switchers name the program by; no display name, which Qt
    // would append to every window's caption.
    QCoreApplication::setApplicationName(QString::fromStdString(title));
    // The program ends its run itself and destroys its windows in order; Qt must not end it
    // on its own when it sees no window left open.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

void ws::SetDesktopEntry(const std::string& id) {
    // Wayland compositors know a window's program by this id (the toplevel's app id) and find
    // its name and icon in the entry of that name.
    QGuiApplication::setDesktopFileName(QString::fromStdString(id));
}

void ws::SetApplicationIcon(const TPicture& icon) {
    QGuiApplication::setWindowIcon(icon.Empty() ? QIcon()
                                                : QIcon(QPixmap::fromImage(qt::ImageOf(icon))));
}

// Linux launchers pass no show request: the board opens as it is.
TWindowState ws::LaunchShowRequest() {
    return TWindowState::wsNormal;
}

std::string_view ws::PathSeparators() {
    return "/";
}

std::string ws::LowerCase(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))
        .toLower()
        .toStdString();
}

} // namespace vcl
