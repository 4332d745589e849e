// A description of any of the three windows that is missing or cannot be read ends start-up:
// one box naming the failure, exit code 1, no window ever shown, the windows made before it
// destroyed the last made first.
#include "ChildProgram.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using apptest::ChildProgram;

struct DescriptionFault {
    const char* name;
    const char* description;
    const char* fault;      // how the game driver breaks it
    QStringList says;       // what the message says, in this order
    QStringList madeBefore; // the windows the start code made before the broken one
};

void PrintTo(const DescriptionFault& c, std::ostream* out) {
    *out << c.name;
}

class StartupFault : public testing::TestWithParam<DescriptionFault> {};

TEST_P(StartupFault, EndsStartUpNamingTheFailure) {
    const DescriptionFault& c = GetParam();
    ChildProgram game;
    ASSERT_TRUE(game.Start(GAME_DRIVER, {"board", c.description, c.fault}));
    ASSERT_TRUE(game.WaitForEnd(30000)) << "start-up hung" << game.Said();

    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 1) << game.Said();
    // The player sees the failure once, in a box captioned with the title; stderr has it too.
    const QStringList boxes = game.LinesAfter("box: ");
    ASSERT_EQ(boxes.size(), 1) << game.Said();
    const QString message = boxes.front();
    EXPECT_TRUE(message.startsWith("gamedriver: ")) << message.toStdString();
    qsizetype from = 0;
    for (const QString& part : c.says) {
        from = message.indexOf(part, from);
        EXPECT_GE(from, 0) << "'" << part.toStdString() << "' not in " << message.toStdString();
    }
    EXPECT_TRUE(game.Err().contains(message)) << game.Said();
    EXPECT_TRUE(game.LinesAfter("shown: ").isEmpty()) << game.Said();
    // The player never got in.
    EXPECT_FALSE(game.Lines().contains("ready")) << game.Said();
    // The windows made before the failure were there while the box was up, and are gone now,
    // the last made first.
    const QString alive = c.madeBefore.isEmpty() ? "none" : c.madeBefore.join(' ');
    EXPECT_EQ(game.LinesAfter("alive: "), QStringList{alive}) << game.Said();
    QStringList lastFirst = c.madeBefore;
    std::reverse(lastFirst.begin(), lastFirst.end());
    EXPECT_EQ(game.LinesAfter("destroyed: "), lastFirst) << game.Said();
}

const QStringList kNone;
const QStringList kBoard{"Form1"};
const QStringList kBoardAndAbout{"Form1", "AboutDlg"};

// What each fault makes the reader say: the file, where, and what is wrong.
const QStringList kMissing1{"the window description 'Unit1.dfm' is missing", "No such file"};
const QStringList kMissing2{"the window description 'Unit2.dfm' is missing", "No such file"};
const QStringList kMissing3{"the window description 'Unit3.dfm' is missing", "No such file"};
const QStringList kCut1{"Unit1.dfm, line ", "missing 'end' for object"};
const QStringList kCut2{"Unit2.dfm, line ", "missing 'end' for object"};
const QStringList kCut3{"Unit3.dfm, line ", "missing 'end' for object"};
const QStringList kPicture1{"Unit1.dfm, line 1: ", "control character"};
const QStringList kPicture2{"Unit2.dfm, line 1: ", "control character"};
const QStringList kPicture3{"Unit3.dfm, line 1: ", "control character"};
const QStringList kUnreadable1{"the window description 'Unit1.dfm' cannot be read",
                               "Input/output error"};
const QStringList kUnreadable2{"the window description 'Unit2.dfm' cannot be read",
                               "Input/output error"};
const QStringList kUnreadable3{"the window description 'Unit3.dfm' cannot be read",
                               "Input/output error"};

const DescriptionFault kFaults[] = {
    {"BoardMissing", "Unit1.dfm", "missing", kMissing1, kNone},
    {"BoardCutShort", "Unit1.dfm", "cut", kCut1, kNone},
    {"BoardAPicture", "Unit1.dfm", "picture", kPicture1, kNone},
    {"BoardUnreadable", "Unit1.dfm", "unreadable", kUnreadable1, kNone},
    {"AboutMissing", "Unit2.dfm", "missing", kMissing2, kBoard},
    {"AboutCutShort", "Unit2.dfm", "cut", kCut2, kBoard},
    {"AboutAPicture", "Unit2.dfm", "picture", kPicture2, kBoard},
    {"AboutUnreadable", "Unit2.dfm", "unreadable", kUnreadable2, kBoard},
    {"StartupMissing", "Unit3.dfm", "missing", kMissing3, kBoardAndAbout},
    {"StartupCutShort", "Unit3.dfm", "cut", kCut3, kBoardAndAbout},
    {"StartupAPicture", "Unit3.dfm", "picture", kPicture3, kBoardAndAbout},
    {"StartupUnreadable", "Unit3.dfm", "unreadable", kUnreadable3, kBoardAndAbout},
};

INSTANTIATE_TEST_SUITE_P(EachWindow, StartupFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
