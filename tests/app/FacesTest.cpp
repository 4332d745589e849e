// The faces the game draws in, when the machine lacks some of them: one line for each missing
// face, and a game that still starts and plays.
#include "ChildProgram.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <unistd.h>

namespace {

using apptest::ChildProgram;

struct Machine {
    const char* name;
    // Font folders hidden from the game, as if their packages had been removed by hand.
    QStringList hidden;
    // What the game says on stderr about its faces, line by line, in this order.
    QStringList said;
};

void PrintTo(const Machine& machine, std::ostream* out) {
    *out << machine.name;
}

const Machine kMachines[] = {
    {"EveryFaceThere", {}, {}},
    {"WithoutLiberationMono",
     {"/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation"},
     {"gamedriver: the face Liberation Mono (Debian package fonts-liberation2) is missing; "
      "'Courier New' drawn in "}},
    {"WithoutDejaVuSans",
     {"/usr/share/fonts/truetype/dejavu"},
     {"gamedriver: the face DejaVu Sans (Debian package fonts-dejavu-core) is missing; "
      "'MS Sans Serif' and 'Verdana' drawn in "}},
    {"WithoutAnyFont",
     {"/usr/share/fonts"},
     {"gamedriver: the face DejaVu Sans (Debian package fonts-dejavu-core) is missing; no other "
      "face was found for 'MS Sans Serif' and 'Verdana'",
      "gamedriver: the face Liberation Mono (Debian package fonts-liberation2) is missing; no "
      "other face was found for 'Courier New'",
      "gamedriver: none of the faces the windows are drawn in was found; the system's fonts are "
      "used"}},
};

// The lines of stderr that speak of faces.
QStringList FaceLines(const QString& err) {
    QStringList lines;
    for (const QString& line : err.split('\n', Qt::SkipEmptyParts)) {
        if (line.contains("face")) {
            lines.append(line);
        }
    }
    return lines;
}

class MissingFaces : public testing::TestWithParam<Machine> {};

TEST_P(MissingFaces, SaysWhatIsMissingOnceAndPlays) {
    const Machine& machine = GetParam();
    // A mount namespace of the game's own hides the folders; that needs root, or user
    // namespaces to stand in for it.
    QStringList unshare = {"--mount", "--propagation", "private"};
    if (geteuid() != 0) {
        unshare.prepend("--map-root-user");
    }
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    QString script;
    for (const QString& folder : machine.hidden) {
        script += QString("[ ! -d '%1' ] || mount --bind '%2' '%1' || exit 97; ")
                      .arg(folder, empty.path());
    }
    script += QString("exec '%1' play").arg(GAME_DRIVER);
    ChildProgram game;
    ASSERT_TRUE(game.Start("unshare", unshare + QStringList{"--", "sh", "-c", script}));
    ASSERT_TRUE(game.WaitForEnd(60000)) << "the game did not end" << game.Said();
    if (game.ExitCode() == 97 || game.Err().contains("unshare:")) {
        GTEST_SKIP() << "no mount namespace here: " << game.Err().toStdString();
    }
    EXPECT_EQ(game.ExitCode(), 0) << game.Said();
    EXPECT_TRUE(game.Lines().contains("played")) << game.Said();
    const QStringList lines = FaceLines(game.Err());
    ASSERT_EQ(lines.size(), machine.said.size()) << game.Said();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        EXPECT_TRUE(lines[i].startsWith(machine.said[i]))
            << lines[i].toStdString() << "\ndoes not begin\n"
            << machine.said[i].toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Machines, MissingFaces, testing::ValuesIn(kMachines),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
