// Watching the toolkit's messages for a display that cannot be opened or that went away.
#include "DisplayWatch.h"

#include <QGuiApplication>
#include <QString>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vcl::qt {

namespace {

struct Watch {
    std::string title;
    QtMessageHandler previous = nullptr;
    bool opening = false;
    // While opening: stderr as it was, and the file that holds what is written meanwhile.
    int savedStderr = -1;
    int held = -1;
    // The platform the toolkit tried last, as it named it.
    QString platform;
    // Once open: the display the program is shown on, for the line if it goes away.
    std::string display;
};

Watch* watch = nullptr;

void WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written <= 0) {
            return;
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void RestoreStderr() {
    if (watch->savedStderr >= 0) {
        dup2(watch->savedStderr, STDERR_FILENO);
        close(watch->savedStderr);
        watch->savedStderr = -1;
    }
}

// Ends the program here, with the line. No destructor runs: the toolkit is half made or its
// connection is dead, and there is nothing the program keeps that would be lost.
[[noreturn]] void EndWith(const std::string& what) {
    // More than one thread of the toolkit may find the connection broken; the first one ends
    // the program and the others wait for that, so the line comes once.
    static std::atomic_flag ending;
    if (ending.test_and_set()) {
        for (;;) {
            pause();
        }
    }
    RestoreStderr();
    std::fflush(stdout);
    const std::string line = watch->title + ": " + what + "\n";
    WriteAll(STDERR_FILENO, line.data(), line.size());
    _exit(1);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

// The display a platform of the toolkit connects to, in the words of its users.
std::string DisplayOf(const QString& platform) {
    if (platform.startsWith(QLatin1String("xcb"))) {
        const std::string display = Environment("DISPLAY");
        return display.empty() ? std::string() : "'" + display + "'";
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        const std::string display = Environment("WAYLAND_DISPLAY");
        return "'" + (display.empty() ? std::string("wayland-0") : display) + "'";
    }
    return {};
}

// The platform a message of the toolkit names: `Could not load the Qt platform plugin "xcb"`.
QString PlatformIn(const QString& message) {
    static const QLatin1String kPlugin("platform plugin \"");
    const qsizetype open = message.indexOf(kPlugin);
    if (open < 0) {
        return {};
    }
    const qsizetype start = open + kPlugin.size();
    const qsizetype close = message.indexOf(QLatin1Char('"'), start);
    return close < 0 ? QString() : message.mid(start, close - start);
}

std::string CannotOpen(const QString& platform) {
    if (platform.startsWith(QLatin1String("xcb")) && Environment("DISPLAY").empty()) {
        return "cannot open a display: DISPLAY is not set";
    }
    const std::string display = DisplayOf(platform);
    if (!display.empty()) {
        return "cannot open the display " + display;
    }
    if (!platform.isEmpty()) {
        return "cannot open a display through the platform '" + platform.toStdString() + "'";
    }
    return "cannot open a display";
}

// The toolkit's X and Wayland connections say this just before they exit.
bool DisplayLost(const QString& message) {
    return message.contains(QLatin1String("connection broke"));
}

void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (watch->opening) {
        if (const QString platform = PlatformIn(message); !platform.isEmpty()) {
            watch->platform = platform;
        }
        if (type == QtFatalMsg) {
            EndWith(CannotOpen(watch->platform));
        }
    }
    if (!watch->opening && DisplayLost(message)) {
        EndWith(watch->display.empty() ? "lost the connection to the display"
                                       : "lost the connection to the display " + watch->display);
    }
    watch->previous(type, context, message);
}

// Puts stderr back and writes out what it held.
void ReleaseStderr() {
    watch->opening = false;
    std::fflush(stderr);
    RestoreStderr();
    if (watch->held < 0) {
        return;
    }
    char buffer[4096];
    ssize_t got = 0;
    lseek(watch->held, 0, SEEK_SET);
    while ((got = read(watch->held, buffer, sizeof buffer)) > 0) {
        WriteAll(STDERR_FILENO, buffer, static_cast<size_t>(got));
    }
    close(watch->held);
    watch->held = -1;
}

} // namespace

DisplayWatch::DisplayWatch(std::string title) {
    watch = new Watch;
    watch->title = std::move(title);
    watch->previous = qInstallMessageHandler(Handler);
}

DisplayWatch::~DisplayWatch() {
    ReleaseStderr();
    qInstallMessageHandler(watch->previous);
    delete watch;
    watch = nullptr;
}

void DisplayWatch::Opening() {
    watch->opening = true;
    std::fflush(stderr);
    watch->held = memfd_create("held-stderr", MFD_CLOEXEC);
    if (watch->held < 0) {
        return;
    }
    watch->savedStderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (watch->savedStderr < 0 || dup2(watch->held, STDERR_FILENO) < 0) {
        // Nothing is held back then: the line still comes, after what the toolkit said.
        if (watch->savedStderr >= 0) {
            close(watch->savedStderr);
        }
        close(watch->held);
        watch->held = -1;
        watch->savedStderr = -1;
    }
}

void DisplayWatch::Opened() {
    watch->display = DisplayOf(QGuiApplication::platformName());
    ReleaseStderr();
}

} // namespace vcl::qt
