// A description of any of the three windows that is missing or cannot be read ends start-up:
// one box naming the failure, exit code 1, no window ever shown, the windows made before it
// destroyed the last made first.
#include "ChildProgram.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using apptest::ChildProgram;

// A window of the start code: its description and the windows the start code made before it.
struct Window {
    const char* name;
    const char* description;
    QStringList madeBefore;
};

// A way the game driver breaks a description, and what the reader then says, in this order;
// "%1" stands for the description's file.
struct Fault {
    const char* name;
    const char* how;
    QStringList says;
};

void PrintTo(const Window& window, std::ostream* out) {
    *out << window.name;
}
void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

const Window kWindows[] = {
    {"Board", "Unit1.dfm", {}},
    {"About", "Unit2.dfm", {"Form1"}},
    {"Startup", "Unit3.dfm", {"Form1", "AboutDlg"}},
};

const Fault kFaults[] = {
    {"Missing", "missing", {"the window description '%1' is missing", "No such file"}},
    {"CutShort", "cut", {"%1, line ", "missing 'end' for object"}},
    {"APicture", "picture", {"%1, line 1: ", "control character"}},
    {"Unreadable",
     "unreadable",
     {"the window description '%1' cannot be read", "Input/output error"}},
};

class StartupFault : public testing::TestWithParam<std::tuple<Window, Fault>> {};

TEST_P(StartupFault, EndsStartUpNamingTheFailure) {
    const auto& [window, fault] = GetParam();
    ChildProgram game;
    ASSERT_TRUE(game.Start(GAME_DRIVER, {"board", window.description, fault.how}));
    ASSERT_TRUE(game.WaitForEnd(30000)) << "start-up hung" << game.Said();

    EXPECT_EQ(game.ExitStatus(), QProcess::NormalExit) << game.Said();
    EXPECT_EQ(game.ExitCode(), 1) << game.Said();
    // The player sees the failure once, in a box captioned with the title; stderr has it too.
    const QStringList boxes = game.LinesAfter("box: ");
    ASSERT_EQ(boxes.size(), 1) << game.Said();
    const QString message = boxes.front();
    EXPECT_TRUE(message.startsWith("gamedriver: ")) << message.toStdString();
    qsizetype from = 0;
    for (const QString& said : fault.says) {
        const QString part = said.contains("%1") ? said.arg(window.description) : said;
        from = message.indexOf(part, from);
        EXPECT_GE(from, 0) << "'" << part.toStdString() << "' not in " << message.toStdString();
    }
    EXPECT_TRUE(game.Err().contains(message)) << game.Said();
    EXPECT_TRUE(game.LinesAfter("shown: ").isEmpty()) << game.Said();
    // The player never got in.
    EXPECT_FALSE(game.Lines().contains("ready")) << game.Said();
    // The windows made before the failure were there while the box was up, and are gone now,
    // the last made first.
    const QString alive = window.madeBefore.isEmpty() ? "none" : window.madeBefore.join(' ');
    EXPECT_EQ(game.LinesAfter("alive: "), QStringList{alive}) << game.Said();
    QStringList lastFirst = window.madeBefore;
    std::reverse(lastFirst.begin(), lastFirst.end());
    EXPECT_EQ(game.LinesAfter("destroyed: "), lastFirst) << game.Said();
}

INSTANTIATE_TEST_SUITE_P(EachWindow, StartupFault,
                         testing::Combine(testing::ValuesIn(kWindows), testing::ValuesIn(kFaults)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

} // namespace
