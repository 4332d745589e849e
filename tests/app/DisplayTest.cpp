// No display to be had, or the display (an X server or a Wayland compositor) gone in the middle of
// a run: one line naming it, exit code 1, and never an abort with its core dump, nor a hang.
#include "ChildProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {

using apptest::ChildProgram;

// A display number no X server serves: neither its socket nor its lock is there.
QString FreeDisplay() {
    for (int n = 300; n < 1000; ++n) {
        if (!QFileInfo::exists(QString("/tmp/.X11-unix/X%1").arg(n)) &&
            !QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n))) {
            return QString(":%1").arg(n);
        }
    }
    return {};
}

// The environment of a session without any display.
QProcessEnvironment NoDisplayEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        env.remove(name);
    }
    return env;
}

struct NoDisplayCase {
    const char* name;
    // Set on top of a session without a display; "%1" stands for a display no server serves.
    std::vector<std::pair<const char*, const char*>> environment;
    const char* line;
};

void PrintTo(const NoDisplayCase& c, std::ostream* out) {
    *out << c.name;
}

class NoDisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(NoDisplay, SaysSoInOneLineAndEndsWithExitCodeOne) {
    const NoDisplayCase& c = GetParam();
    const QString display = FreeDisplay();
    ASSERT_FALSE(display.isEmpty());
    QTemporaryDir runtimeDir;
    QProcessEnvironment env = NoDisplayEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtimeDir.path());
    for (const auto& [name, value] : c.environment) {
        env.insert(name, QString(value).replace("%1", display));
    }
    ChildProgram game(env);
    ASSERT_TRUE(game.Start(GAME, {}));
    ASSERT_TRUE(game.WaitForEnd(30000)) << "the game hung without a display" << game.Said();

    // Ended by itself, not by the abort the toolkit would have called.
    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 1) << game.Said();
    EXPECT_EQ(game.Err(), QString("tessolvane: ") + QString(c.line).replace("%1", display) + "\n")
        << game.Said();
    EXPECT_TRUE(game.Out().isEmpty()) << game.Said();
}

const NoDisplayCase kNoDisplayCases[] = {
    {"NoServerAtTheDisplay", {{"DISPLAY", "%1"}}, "cannot open the display '%1'"},
    {"XcbAskedForByName",
     {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", "%1"}},
     "cannot open the display '%1'"},
    {"NoDisplaySet", {}, "cannot open a display: DISPLAY is not set"},
    {"NoWaylandCompositor",
     {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", "tessolvane-nowhere"}},
     "cannot open the display 'tessolvane-nowhere'"},
    {"WaylandThenX",
     {{"QT_QPA_PLATFORM", "wayland;xcb"},
      {"WAYLAND_DISPLAY", "tessolvane-nowhere"},
      {"DISPLAY", "%1"}},
     "cannot open the display '%1'"},
    {"UnknownPlatform",
     {{"QT_QPA_PLATFORM", "nonesuch"}},
     "cannot open a display through the platform 'nonesuch'"},
};

INSTANTIATE_TEST_SUITE_P(Sessions, NoDisplay, testing::ValuesIn(kNoDisplayCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A display server of the test's own, which the test can take away in the middle of a run.
class DisplayServer {
public:
    virtual ~DisplayServer() {
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
    virtual bool Start() = 0;
    // The environment of a session on this display.
    virtual QProcessEnvironment Session() const = 0;
    // The display as the game names it.
    const QString& Display() const { return display_; }

    // Ends the server as a crash or a log-off would, and waits until it is gone.
    bool Stop() {
        server_.terminate();
        return server_.waitForFinished(10000);
    }

protected:
    QProcess server_;
    QString display_;
};

// Xvfb, on a display number it chooses itself, started as every test starts one: it never
// starts over when its last client goes, which would cut off a client connecting just then.
class XServer : public DisplayServer {
public:
    bool Start() override {
        server_.start(XVFB, {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                             "800x600x24"});
        QElapsedTimer clock;
        clock.start();
        while (!server_.canReadLine() && clock.elapsed() < 20000 &&
               server_.state() != QProcess::NotRunning) {
            server_.waitForReadyRead(100);
        }
        const QString number = QString::fromUtf8(server_.readLine()).trimmed();
        if (number.isEmpty()) {
            return false;
        }
        display_ = ":" + number;
        return true;
    }

    QProcessEnvironment Session() const override {
        QProcessEnvironment env = NoDisplayEnvironment();
        env.insert("DISPLAY", display_);
        return env;
    }
};

// Weston without a screen, with its socket in a runtime folder of its own.
class WaylandServer : public DisplayServer {
public:
    bool Start() override {
        display_ = "tessolvane-test";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
        server_.setProcessEnvironment(env);
        server_.start(WESTON,
                      {"--backend=headless-backend.so", "--socket=" + display_, "--idle-time=0"});
        const QString socket = runtimeDir_.filePath(display_);
        // Ends early when the compositor gives up; the socket then never comes.
        (void)QTest::qWaitFor(
            [this, &socket] {
                return QFileInfo::exists(socket) || server_.state() == QProcess::NotRunning;
            },
            20000);
        return QFileInfo::exists(socket);
    }

    QProcessEnvironment Session() const override {
        QProcessEnvironment env = NoDisplayEnvironment();
        env.insert("QT_QPA_PLATFORM", "wayland");
        env.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
        env.insert("WAYLAND_DISPLAY", display_);
        return env;
    }

private:
    QTemporaryDir runtimeDir_;
};

// True once a window of the class is shown on the display, or false when the time is up.
bool WindowShown(const QString& display, const QString& windowClass) {
    QProcess search;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    search.setProcessEnvironment(env);
    // With --sync the search itself waits until such a window is there.
    search.start(XDOTOOL, {"search", "--sync", "--onlyvisible", "--class", windowClass});
    const bool found = search.waitForFinished(30000) &&
                       search.exitStatus() == QProcess::NormalExit && search.exitCode() == 0;
    if (search.state() != QProcess::NotRunning) {
        search.kill();
        search.waitForFinished(5000);
    }
    return found;
}

struct DisplayLostCase {
    const char* name;
    bool wayland;
    const char* program;
    const char* title;
    QStringList arguments;
};

void PrintTo(const DisplayLostCase& c, std::ostream* out) {
    *out << c.name;
}

class DisplayLost : public testing::TestWithParam<DisplayLostCase> {};

TEST_P(DisplayLost, EndsWithinASecondSayingSoInOneLine) {
    const DisplayLostCase& c = GetParam();
    const std::unique_ptr<DisplayServer> server =
        c.wayland ? std::unique_ptr<DisplayServer>(new WaylandServer)
                  : std::unique_ptr<DisplayServer>(new XServer);
    ASSERT_TRUE(server->Start());
    ChildProgram game(server->Session());
    ASSERT_TRUE(game.Start(c.program, c.arguments));
    if (c.arguments.isEmpty()) {
        ASSERT_TRUE(WindowShown(server->Display(), c.title)) << game.Said();
    } else {
        ASSERT_TRUE(game.WaitForLine("ready")) << game.Said();
    }

    ASSERT_TRUE(server->Stop());

    ASSERT_TRUE(game.WaitForEnd(1000))
        << "still running a second after the display went away" << game.Said();
    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 1) << game.Said();
    const QString line =
        QString(c.title) + ": lost the connection to the display '" + server->Display() + "'\n";
    EXPECT_TRUE(game.Err().endsWith(line)) << game.Said();
    // That line alone speaks of it.
    EXPECT_EQ(game.Err().count("connection"), 1) << game.Said();
}

const DisplayLostCase kDisplayLostCases[] = {
    {"TheGameWithTheStartupDialogUp", false, GAME, "tessolvane", {}},
    {"AtTheBoard", false, GAME_DRIVER, "gamedriver", {"board"}},
    {"InTheAboutDialog", false, GAME_DRIVER, "gamedriver", {"about"}},
    // A compositor without a screen or a seat activates no window, so the start-up dialog,
    // which the board's first activation brings up, does not come.
    {"WaylandWithTheBoardShown", true, GAME_DRIVER, "gamedriver", {"shown"}},
};

INSTANTIATE_TEST_SUITE_P(ServerGone, DisplayLost, testing::ValuesIn(kDisplayLostCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
