// The application's title from a Windows path: either slash separates folders, the name ends at
// its first full stop, and the rest of the first character is lower-cased by Windows' own rules,
// letters beyond ASCII included.
#include "Forms.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

class Title : public testing::TestWithParam<TitleCase> {};

TEST_P(Title, ComesFromTheExecutablesName) {
    EXPECT_EQ(vcl::TitleFromPath(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, Title,
    testing::Values(TitleCase{"C:\\Games\\PUZZLE.EXE", "Puzzle"},
                    TitleCase{"C:\\Program Files\\Tessolvane\\tessolvane.game.exe", "tessolvane"},
                    TitleCase{"C:/Games/Spel/TESSOLVANE.EXE", "Tessolvane"},
                    TitleCase{"D:\\Games/mixed\\PRIMES.exe", "Primes"},
                    TitleCase{"C:\\v1.2\\Game", "Game"},
                    TitleCase{"\\\\server\\share\\ÉCLAIR.EXE", "Éclair"},
                    TitleCase{"C:\\Spiele\\ÄRGER.EXE", "Ärger"},
                    TitleCase{"C:\\Игры\\ГОЛОВОЛОМКА.EXE", "Головоломка"},
                    TitleCase{"C:\\x\\ΠΑΖΛ.EXE", "Παζλ"}, TitleCase{"C:\\Games\\.hidden", ""},
                    TitleCase{"PUZZLE.EXE", "Puzzle"}));

TEST(ApplicationTitle, IsTheExecutablesNameAsWindowsGivesIt) {
    const vcl::TApplication application("C:\\GAMES\\TESSOLVANE.EXE");
    EXPECT_EQ(application.Title(), "Tessolvane");
}

} // namespace
