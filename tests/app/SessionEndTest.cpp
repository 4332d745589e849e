// The end of the session (hang-up, termination, Ctrl+C) ends the run as closing the board does:
// the loops stop, the windows are destroyed the last created first, and the exit code is 0.
#include "ChildProgram.h"

#include <gtest/gtest.h>

namespace {

using apptest::ChildProgram;

struct SessionEndCase {
    const char* name;
    int signal;
    const char* place; // where the player is when the session ends
};

void PrintTo(const SessionEndCase& c, std::ostream* out) {
    *out << c.name;
}

class SessionEnd : public testing::TestWithParam<SessionEndCase> {};

TEST_P(SessionEnd, StopsTheRunAndDestroysTheWindowsLastCreatedFirst) {
    const SessionEndCase& c = GetParam();
    ChildProgram game;
    ASSERT_TRUE(game.Start(GAME_DRIVER, {c.place}));
    ASSERT_TRUE(game.WaitForLine("ready")) << game.Said();

    game.Signal(c.signal);

    ASSERT_TRUE(game.WaitForEnd(10000)) << "the run went on" << game.Said();
    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 0) << game.Said();
    EXPECT_EQ(game.LinesAfter("destroyed: "), QStringList({"OpstartDlg", "AboutDlg", "Form1"}))
        << game.Said();
    // Nothing to report: no error box came up.
    EXPECT_TRUE(game.LinesAfter("box: ").isEmpty()) << game.Said();
}

// Every signal at the board, and while each of the two dialogs holds a modal loop of its own.
const SessionEndCase kCases[] = {
    {"HangUpAtTheBoard", SIGHUP, "board"},
    {"TerminationAtTheBoard", SIGTERM, "board"},
    {"InterruptAtTheBoard", SIGINT, "board"},
    {"HangUpInTheStartupDialog", SIGHUP, "startup"},
    {"TerminationInTheStartupDialog", SIGTERM, "startup"},
    {"InterruptInTheStartupDialog", SIGINT, "startup"},
    {"HangUpInTheAboutDialog", SIGHUP, "about"},
    {"TerminationInTheAboutDialog", SIGTERM, "about"},
    {"InterruptInTheAboutDialog", SIGINT, "about"},
};

INSTANTIATE_TEST_SUITE_P(Signals, SessionEnd, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A log-off sends the hang-up right after the termination; the second asks for nothing more.
TEST(SessionEndTwice, TerminationThenHangUpEndsTheRunOnce) {
    ChildProgram game;
    ASSERT_TRUE(game.Start(GAME_DRIVER, {"startup"}));
    ASSERT_TRUE(game.WaitForLine("ready")) << game.Said();

    game.Signal(SIGTERM);
    game.Signal(SIGHUP);

    ASSERT_TRUE(game.WaitForEnd(10000)) << game.Said();
    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 0) << game.Said();
    EXPECT_EQ(game.LinesAfter("destroyed: "), QStringList({"OpstartDlg", "AboutDlg", "Form1"}))
        << game.Said();
}

// Started under nohup, a hang-up is ignored as nohup asks; the run goes on.
TEST(SessionEndIgnored, AHangUpIgnoredFromTheStartStaysIgnored) {
    ChildProgram game;
    ASSERT_TRUE(game.Start(NOHUP, {GAME_DRIVER, "board"}));
    ASSERT_TRUE(game.WaitForLine("ready")) << game.Said();

    game.Signal(SIGHUP);
    EXPECT_FALSE(game.WaitForEnd(1000)) << "a hang-up ended the run under nohup" << game.Said();

    game.Signal(SIGTERM);
    ASSERT_TRUE(game.WaitForEnd(10000)) << game.Said();
    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 0) << game.Said();
}

} // namespace
