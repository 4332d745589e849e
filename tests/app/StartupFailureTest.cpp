// Start-up that fails to build a window: one box naming the failure, no window, exit code 1,
// whatever the command line says.
#include "ChildProgram.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

using apptest::ChildProgram;

struct CommandLine {
    const char* name;
    QStringList arguments;
};

void PrintTo(const CommandLine& line, std::ostream* out) {
    *out << line.name;
}

const CommandLine kCommandLines[] = {
    {"Empty", {}},
    // Qt would take these for itself if it were handed the command line.
    {"ToolkitOptions", {"-platform", "nonexistent", "-style", "fusion"}},
};

class StartupFailure : public testing::TestWithParam<CommandLine> {};

TEST_P(StartupFailure, ShowsTheFailureAndEndsWithExitCodeOne) {
    ChildProgram program;
    ASSERT_TRUE(program.Start(BROKEN_START_PROGRAM, GetParam().arguments));
    ASSERT_TRUE(program.WaitForEnd(30000)) << "start-up hung" << program.Said();
    EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit) << program.Said();
    EXPECT_EQ(program.ExitCode(), 1) << program.Said();
    EXPECT_TRUE(
        program.Out().contains("box: brokenstart: the window description 'Broken.dfm' is missing"))
        << program.Said();
    // The board was built before the failure; it is destroyed with the rest, never shown.
    EXPECT_TRUE(program.Out().contains("windows alive: 1")) << program.Said();
    EXPECT_FALSE(program.Out().contains("window shown")) << program.Said();
    EXPECT_TRUE(
        program.Err().contains("brokenstart: the window description 'Broken.dfm' is missing"))
        << program.Said();
}

INSTANTIATE_TEST_SUITE_P(CommandLines, StartupFailure, testing::ValuesIn(kCommandLines),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
