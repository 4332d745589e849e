// The game under valgrind's memcheck, from start through play to its end: no read or write out
// of bounds or of freed memory, no decision on an uninitialised value.
#include "ChildProgram.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

using apptest::ChildProgram;

// valgrind's exit code when it found an error; the programs themselves never end with it.
constexpr int kErrorFound = 99;

QStringList Memcheck(const QString& program, const QStringList& arguments) {
    return QStringList{"--tool=memcheck",
                       QString("--error-exitcode=%1").arg(kErrorFound),
                       "--track-origins=yes",
                       "--num-callers=40",
                       "--leak-check=no",
                       "--gen-suppressions=all",
                       program} +
           arguments;
}

// Slow under valgrind, so the waits are long; they bound a hang, not a speed.
constexpr int kPatience = 120000;

TEST(Memcheck, AFullRunPlayedToTheEnd) {
    ChildProgram game;
    ASSERT_TRUE(game.Start(VALGRIND, Memcheck(GAME_DRIVER, {"play"})));
    ASSERT_TRUE(game.WaitForEnd(kPatience)) << game.Said();

    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 0) << game.Said();
    EXPECT_TRUE(game.Lines().contains("played")) << game.Said();
    EXPECT_EQ(game.LinesAfter("destroyed: "), QStringList({"OpstartDlg", "AboutDlg", "Form1"}))
        << game.Said();
    EXPECT_TRUE(game.Err().contains("ERROR SUMMARY: 0 errors")) << game.Said();
}

// The reader giving up half-way through the last window, and the two before it destroyed.
TEST(Memcheck, AStartUpThatFailsOnABrokenDescription) {
    ChildProgram game;
    ASSERT_TRUE(game.Start(VALGRIND, Memcheck(GAME_DRIVER, {"board", "Unit3.dfm", "cut"})));
    ASSERT_TRUE(game.WaitForEnd(kPatience)) << game.Said();

    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 1) << game.Said();
    EXPECT_EQ(game.LinesAfter("box: ").size(), 1) << game.Said();
    EXPECT_EQ(game.LinesAfter("destroyed: "), QStringList({"AboutDlg", "Form1"})) << game.Said();
    EXPECT_TRUE(game.Err().contains("ERROR SUMMARY: 0 errors")) << game.Said();
}

TEST(Memcheck, TheGameEndedByTheSessionWhileItsAnimationRuns) {
    ChildProgram game;
    ASSERT_TRUE(game.Start(VALGRIND, Memcheck(GAME, {})));
    // The offscreen platform says this as the first window is shown and raised.
    ASSERT_TRUE(game.WaitForError("does not support raise()", kPatience)) << game.Said();
    // Some ticks of the animation. The game itself reports none of them, so the one thing to
    // wait on is time: under memcheck, a second is a handful of the 40 ms ticks.
    QThread::msleep(1000);

    game.Signal(SIGTERM);

    ASSERT_TRUE(game.WaitForEnd(kPatience)) << game.Said();
    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 0) << game.Said();
    EXPECT_TRUE(game.Err().contains("ERROR SUMMARY: 0 errors")) << game.Said();
}

} // namespace
