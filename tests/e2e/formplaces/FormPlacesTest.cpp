// The places formplaces gives the real-window scripts: nesting, case, strings that read like
// places, every way a control can be missing, and the game's own three windows.
#include "FormPlaces.h"

#include "SysUtils.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ios>
#include <iterator>
#include <optional>
#include <ostream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <vector>

// Runs the place reader two ways and holds both to the same expectations: in process through Run
// with string streams, and as the built program started with posix_spawn, which is handed this
// environ. Both ways end in an Outcome, so one set of checks serves either. The tests are mostly
// tables of cases: a case writes its description into a scratch folder of its own, runs the reader
// on it and compares exit status, stdout and stderr. The last two tables read the game's
// descriptions from its source folder instead, first line by line, then for whether the controls
// fit in their window.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using formplaces::Place;

// A window with the traps a reader of places can fall into: panels within panels, keywords and
// property names in any case, a panel that gives no place, a timer that has none, and strings,
// some continued on the next line, that read like places or like the end of an object.
const char* const fixture = R"(object Form9: TForm9
  Left = 500
  Top = 300
  Caption = 'Left = 7'
  ClientHeight = 100
  ClientWidth = 200
  object Panel1: TPanel
    Left = 10
    Top = 20
    Width = 150
    Height = 70
    object Inner: TButton
      Left = 5
      Top = 6
      Width = 40
      Height = 25
      Caption = 'Top = 99' +
        'end'
    end
    object Group: TGroupBox
      Left = 30
      Top = 40
      Width = 100
      Height = 28
      object Deepest: TLabel
        Left = 1
        Top = 2
        Width = 3
        Height = 4
      end
    end
  end
  OBJECT Lower: TButton
    left = 1
    TOP = 2
    Width = 3
    Height = 4
    Hint = 'first' +
      'Width = 9'
  END
  object Box: TPanel
    Top = 50
    object InBox: TButton
      Left = 4
      Top = 5
      Width = 6
      Height = 7
    end
  end
  object Sizeless: TTimer
    Interval = 40
  end
end
)";

// Places add up through the parents: Inner is 10+5=15 and 20+6=26, Deepest is 10+30+1=41 and
// 20+40+2=62. Box gives no Left, so it prints '-' yet counts as 0 for InBox, which lands at 0+4=4
// and 50+5=55. The window's own 500 and 300 are added to nothing. No object here has a TabOrder,
// hence the '-' at the end of the lines. A change to the fixture has to be worked through here by
// hand.
const char* const fixtureListing = "Form9\tTForm9\t500\t300\t200\t100\t-\n"
                                   "Panel1\tTPanel\t10\t20\t150\t70\t-\n"
                                   "Inner\tTButton\t15\t26\t40\t25\t-\n"
                                   "Group\tTGroupBox\t40\t60\t100\t28\t-\n"
                                   "Deepest\tTLabel\t41\t62\t3\t4\t-\n"
                                   "Lower\tTButton\t1\t2\t3\t4\t-\n"
                                   "Box\tTPanel\t-\t50\t-\t-\t-\n"
                                   "InBox\tTButton\t4\t55\t6\t7\t-\n"
                                   "Sizeless\tTTimer\t-\t-\t-\t-\t-\n";

// Written out again because the tool's own text is local to its source file. Changing the wording
// there must be matched here.
const char* const usageLine = "usage: formplaces FILE [NAME]\n";

// A folder of its own for the files a test writes, gone with it.
class Scratch {
public:
    Scratch() {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string, and
        // afterwards it holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "formplaces.XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            // Throwing here means the destructor never runs, so there is no attempt to remove a
            // folder that was not made.
            throw std::runtime_error("cannot make a scratch folder: " +
                                     std::string(std::strerror(errno)));
        }
        path_ = pattern;
    }
    ~Scratch() {
        // The error_code form of remove_all reports a failure instead of throwing it, which a
        // destructor must not let out. A folder that cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, and the first one to go would take the
    // files from under the other.
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    fs::path Write(const std::string& name, const std::string& text) const {
        const fs::path file = path_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement. The
        // text is on disk before the path is handed to a reader.
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// What one run left behind. RunTool gives status -1 when the tool could not be started or did not
// exit normally, a value no case expects.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Calls Run directly, with the arguments alone: Run does not expect the program's name in front of
// them.
Outcome RunReading(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = formplaces::Run(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Reads the bytes unchanged, line ends included. A file that cannot be opened comes back as an
// empty string.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The built tool, run as the scripts run it, its output caught in files of the scratch folder.
Outcome RunTool(const std::vector<std::string>& arguments, const Scratch& scratch) {
    // Files rather than pipes, so the tool cannot stall on a full pipe while the test is waiting
    // for it to exit. The names differ from the Fixture.dfm that the Tool cases write into the
    // same folder.
    const std::string out = (scratch.Path() / "tool.out").string();
    const std::string err = (scratch.Path() / "tool.err").string();
    std::vector<std::string> words{FORMPLACES_TOOL};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of words, so words must not grow or change from here
    // until the tool has been started.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    // posix_spawn finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Applied in the child only: its descriptors 1 and 2 become these files, while the test's own
    // stdout and stderr stay as they are.
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path and does not search PATH. It returns the error number
    // rather than setting errno, which is why the message below is made from spawned.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << FORMPLACES_TOOL << ": " << std::strerror(spawned);
        return {-1, {}, {}};
    }
    int status = 0;
    // Waiting first makes sure the output files are complete before they are read. WEXITSTATUS
    // means something only after a normal exit, so a tool ended by a signal is reported here
    // instead.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        ADD_FAILURE() << FORMPLACES_TOOL << " did not exit by itself";
        return {-1, {}, {}};
    }
    return {WEXITSTATUS(status), Contents(out), Contents(err)};
}

// A refusal is exit status 1, nothing on stdout, and one line on stderr that names the file and
// holds every one of the pieces given.
void ExpectRefusal(const Outcome& outcome, const std::string& file,
                   const std::vector<std::string>& pieces) {
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    // Run puts "formplaces: " before the exception's message, and that message has to open with
    // the path exactly as it was given on the command line.
    EXPECT_TRUE(outcome.err.starts_with("formplaces: " + file)) << outcome.err;
    EXPECT_TRUE(outcome.err.ends_with('\n')) << outcome.err;
    // The first line break must also be the last character, which makes it one line. On empty
    // output both sides wrap to npos and agree, so it is the check before this one that catches a
    // missing message.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
    for (const std::string& piece : pieces) {
        EXPECT_NE(outcome.err.find(piece), std::string::npos)
            << "'" << piece << "' is not in: " << outcome.err;
    }
}

// GoogleTest takes only letters, digits and underscores in a case's name, so "what is not given"
// becomes what_is_not_given. Names must also be unique within a suite: two descriptions that
// differ only in punctuation would collide.
std::string CaseName(std::string what) {
    for (char& c : what) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return what;
}

// What stands at the case's path when the reader is run.
enum class Made { file, nothing, folder };

// One row of the table, filled by position, so the order of the fields matters. Whether said is
// empty decides which way the case is judged: empty means success with exactly out on stdout,
// anything else means a refusal. A refusal row therefore needs at least one piece in said.
struct ReadingCase {
    std::string what;
    std::string fileName;
    std::string text;               // the file's contents, when it is made a file
    std::vector<std::string> names; // what follows the file on the command line
    std::string out;                // what is printed when the file gives the places asked for
    std::vector<std::string> said;  // for a refusal, what its message holds beside the file
    // Last and with a default, so that rows which need an ordinary file can leave it out.
    Made made = Made::file;
};

const char* const nameTwice = R"(object Form9: TForm9
  object Twice: TButton
    Left = 1
  end
  object Twice: TLabel
    Left = 2
  end
end
)";

// The refusal quotes the later name as it is written there, 'twice' and not 'Twice'.
const char* const nameTwiceInCase = R"(object Form9: TForm9
  object Twice: TButton
    Left = 1
  end
  object twice: TLabel
    Left = 2
  end
end
)";

// Line numbers in the refusals are counted from the text beside them, so adding a line to a
// description moves them. An object's faulty place refuses the whole description even when another
// is asked for, because the places are all worked out before the name is looked up: asking for
// Inner still reports the Top of Panel1. "No such file or directory" and "Is a directory" are the
// system's own words, passed on through strerror.
const std::vector<ReadingCase> readingCases = {
    {"every object, the window first", "Fixture.dfm", fixture, {}, fixtureListing, {}},
    {"a control in a panel counts from the window's client area",
     "Fixture.dfm",
     fixture,
     {"Inner"},
     "Inner\tTButton\t15\t26\t40\t25\t-\n",
     {}},
    {"a control two panels deep counts both",
     "Fixture.dfm",
     fixture,
     {"Deepest"},
     "Deepest\tTLabel\t41\t62\t3\t4\t-\n",
     {}},
    {"the panel itself",
     "Fixture.dfm",
     fixture,
     {"Panel1"},
     "Panel1\tTPanel\t10\t20\t150\t70\t-\n",
     {}},
    {"a name asked in another case gives the name as written",
     "Fixture.dfm",
     fixture,
     {"INNER"},
     "Inner\tTButton\t15\t26\t40\t25\t-\n",
     {}},
    {"keywords and property names in any case, and a string that reads like a size",
     "Fixture.dfm",
     fixture,
     {"lower"},
     "Lower\tTButton\t1\t2\t3\t4\t-\n",
     {}},
    {"the window: its client area and its own place, not its caption's",
     "Fixture.dfm",
     fixture,
     {"form9"},
     "Form9\tTForm9\t500\t300\t200\t100\t-\n",
     {}},
    {"a panel that gives no place stands at 0",
     "Fixture.dfm",
     fixture,
     {"InBox"},
     "InBox\tTButton\t4\t55\t6\t7\t-\n",
     {}},
    {"what is not given", "Fixture.dfm", fixture, {"Box"}, "Box\tTPanel\t-\t50\t-\t-\t-\n", {}},
    {"a control without a place",
     "Fixture.dfm",
     fixture,
     {"Sizeless"},
     "Sizeless\tTTimer\t-\t-\t-\t-\t-\n",
     {}},
    {"a control not described",
     "Fixture.dfm",
     fixture,
     {"Missing"},
     {},
     {"describes no object 'Missing'"}},
    {"a name given twice",
     "Twice.dfm",
     nameTwice,
     {"Twice"},
     {},
     {"line 5", "duplicate object name 'Twice'"}},
    {"two names that differ only in case",
     "TwiceInCase.dfm",
     nameTwiceInCase,
     {"twice"},
     {},
     {"line 5", "duplicate object name 'twice'"}},
    {"two names that differ only in case, every object asked for",
     "TwiceInCase.dfm",
     nameTwiceInCase,
     {},
     {},
     {"line 5", "duplicate object name 'twice'"}},
    {"no description",
     "None.dfm",
     {},
     {"Inner"},
     {},
     {"cannot be read", "No such file or directory"},
     Made::nothing},
    {"a folder, not a description",
     "Folder.dfm",
     {},
     {},
     {},
     {"cannot be read", "Is a directory"},
     Made::folder},
    {"no window in it", "Empty.dfm", "\n  \n", {}, {}, {"the description is empty"}},
    {"a description the parser refuses",
     "Broken.dfm",
     "object Form9: TForm9\n  Left = 500\n  object Inner: TButton\n    Left =\n  end\nend\n",
     {"Form9"},
     {},
     {"line 4", "missing value after 'Left ='"}},
    {"an object never ended",
     "Unended.dfm",
     "object Form9: TForm9\n  object Inner: TButton\n    Left = 1\n  end\n",
     {"Inner"},
     {},
     {"missing 'end' for object 'Form9' opened at line 1"}},
    {"a place that is not a number",
     "Words.dfm",
     "object Form9: TForm9\n  object Inner: TButton\n    Left = 'ten'\n  end\nend\n",
     {"Inner"},
     {},
     {"line 3", "Left of 'Inner' needs a number, not a string"}},
    {"a panel's place that is not a number, when a control in it is asked for",
     "PanelWords.dfm",
     "object Form9: TForm9\n  object Panel1: TPanel\n    Top = [akTop]\n"
     "    object Inner: TButton\n      Top = 1\n    end\n  end\nend\n",
     {"Inner"},
     {},
     {"line 3", "Top of 'Panel1' needs a number, not a set"}},
    {"a client area that is not a number",
     "WindowWords.dfm",
     "object Form9: TForm9\n  ClientWidth = clMenu\nend\n",
     {},
     {},
     {"line 2", "ClientWidth of 'Form9' needs a number, not the word 'clMenu'"}},
};

// GoogleTest finds this by the type's namespace and prints the case's description in a failure, in
// place of a dump of the struct.
void PrintTo(const ReadingCase& c, std::ostream* os) {
    *os << c.what;
}

class Reading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(Reading, GivesThePlacesOrRefusesNamingTheFile) {
    const ReadingCase& c = GetParam();
    const Scratch scratch;
    const fs::path file = scratch.Path() / c.fileName;
    // Made::nothing matches neither branch, so the path stays free and the reader meets a file
    // that does not exist.
    if (c.made == Made::file) {
        scratch.Write(c.fileName, c.text);
    } else if (c.made == Made::folder) {
        // The folder takes the very name the file would have had. Opening it for reading succeeds,
        // and the refusal comes from the first read.
        fs::create_directory(file);
    }
    // The file goes first because Run takes its first operand as the path and a second as the
    // name.
    std::vector<std::string> arguments{file.string()};
    arguments.insert(arguments.end(), c.names.begin(), c.names.end());

    const Outcome outcome = RunReading(arguments);

    if (c.said.empty()) {
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, "");
    } else {
        ExpectRefusal(outcome, file.string(), c.said);
    }
}

INSTANTIATE_TEST_SUITE_P(Descriptions, Reading, ::testing::ValuesIn(readingCases),
                         [](const auto& info) { return CaseName(info.param.what); });

// said must appear somewhere in the message. Where it is the usage line itself, it asks no more
// than the check on the end of the output.
struct UsageCase {
    std::string what;
    std::vector<std::string> arguments;
    std::string said;
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.what;
}

class Usage : public ::testing::TestWithParam<UsageCase> {};

// The file names in these cases need not exist: Run returns 2 before it opens anything, whether
// for an unknown option or for the number of operands.
TEST_P(Usage, IsExitStatus2AndTheUsageLine) {
    const UsageCase& c = GetParam();
    const Outcome outcome = RunReading(c.arguments);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_TRUE(outcome.err.ends_with(usageLine)) << outcome.err;
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, Usage,
    ::testing::ValuesIn(std::vector<UsageCase>{
        {"nothing", {}, usageLine},
        {"a file name that is empty", {""}, usageLine},
        {"more than a file and a name", {"Unit1.dfm", "SluiKn", "Hoog11"}, usageLine},
        {"an option it does not know", {"--all", "Unit1.dfm"}, "unknown option --all"},
    }),
    [](const auto& info) { return CaseName(info.param.what); });

TEST(Help, SaysWhatIsPrintedOnStdout) {
    // Help that was asked for goes to stdout with status 0; the same usage line after a wrong
    // command line goes to stderr with status 2.
    const Outcome outcome = RunReading({"--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_TRUE(outcome.out.starts_with(usageLine)) << outcome.out;
    EXPECT_NE(outcome.out.find("NAME<TAB>CLASS<TAB>LEFT<TAB>TOP<TAB>WIDTH<TAB>HEIGHT"),
              std::string::npos)
        << outcome.out;
    EXPECT_EQ(outcome.err, "");
}

// A script must not take places cut short by a full disk or a closed pipe for the whole list.
TEST(Writing, PlacesThatCannotBeWrittenAreAFailure) {
    const Scratch scratch;
    const std::string file = scratch.Write("Fixture.dfm", fixture).string();
    std::ostringstream out;
    // A stream already marked bad drops what is written to it and stays bad through the flush,
    // which is where Run notices. The file itself is readable, so the failure can only come from
    // the writing.
    out.setstate(std::ios::badbit);
    std::ostringstream err;
    EXPECT_EQ(formplaces::Run({file}, out, err), 1);
    EXPECT_NE(err.str().find("cannot write the places of " + file), std::string::npos) << err.str();
}

// The parser refuses a name given twice before any place is looked for; a tree from elsewhere
// holding one twice still gives no place to click.
TEST(Finding, ANameHeldTwiceInAnyCaseIsNoPlace) {
    // The last number of an entry is the line that opened the object. The 2 and the 5 here are the
    // ones the message below quotes.
    const std::vector<Place> places{{"Form9", "TForm9", 1, 2, 3, 4, std::nullopt, 1},
                                    {"Twice", "TButton", 5, 6, 7, 8, std::nullopt, 2},
                                    {"tWICE", "TLabel", 9, 10, 11, 12, std::nullopt, 5}};
    try {
        // The result is dropped on purpose: reaching the next line at all is the failure.
        formplaces::FindPlace(places, "twice", "Twice.dfm");
        ADD_FAILURE() << "a name held twice gave a place";
    } catch (const vcl::EReadError& e) {
        EXPECT_EQ(e.Message(), "Twice.dfm, line 5: 'tWICE' is described again (first at line 2)");
    }
    // The same list still answers for a name held once. Place compares by all its fields, so this
    // also shows that the entry comes back unaltered.
    EXPECT_EQ(formplaces::FindPlace(places, "FORM9", "Twice.dfm"), places.front());
}

// One run of the built program. An empty errHas means stderr must stay empty; otherwise it is a
// piece the message has to hold.
struct ToolCase {
    std::string what;
    std::vector<std::string> names; // what follows the fixture's path; nothing at all when empty
    // False leaves the path off the command line, which is how the case without a file comes to
    // the usage error.
    bool withFile;
    int status;
    std::string out;
    std::string errHas;
};

void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.what;
}

class Tool : public ::testing::TestWithParam<ToolCase> {};

TEST_P(Tool, RunsAsTheScriptsRunIt) {
    const ToolCase& c = GetParam();
    const Scratch scratch;
    const std::string file = scratch.Write("Fixture.dfm", fixture).string();
    std::vector<std::string> arguments;
    if (c.withFile) {
        arguments.push_back(file);
    }
    arguments.insert(arguments.end(), c.names.begin(), c.names.end());

    // The tool's output files land in the same scratch folder as the fixture, and both go when the
    // test ends.
    const Outcome outcome = RunTool(arguments, scratch);

    EXPECT_EQ(outcome.status, c.status) << outcome.err;
    EXPECT_EQ(outcome.out, c.out);
    if (c.errHas.empty()) {
        EXPECT_EQ(outcome.err, "");
    } else if (c.status == 1) {
        // Status 1 is a refusal that names the file, so the whole form of the message is checked.
        // A usage error names no file, and there only the piece is looked for.
        ExpectRefusal(outcome, file, {c.errHas});
    } else {
        EXPECT_NE(outcome.err.find(c.errHas), std::string::npos) << outcome.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Process, Tool,
    ::testing::ValuesIn(std::vector<ToolCase>{
        {"every object", {}, true, 0, fixtureListing, {}},
        {"one control", {"inner"}, true, 0, "Inner\tTButton\t15\t26\t40\t25\t-\n", {}},
        {"a control not described", {"Missing"}, true, 1, {}, "describes no object 'Missing'"},
        {"no file", {}, false, 2, {}, usageLine},
    }),
    [](const auto& info) { return CaseName(info.param.what); });

// The game's own windows, so that a change to the parser or the tool that misreads them shows
// here rather than as a click in the wrong place.
struct GameCase {
    // A path below the game's source folder, which the build supplies as GAME_SOURCE_DIR.
    std::string description;
    // May differ in case from the description: hoog11 is asked for and Hoog11 is printed.
    std::string name;
    // Without its line break, which the test adds.
    std::string line;
};

void PrintTo(const GameCase& c, std::ostream* os) {
    *os << c.description << ' ' << c.name;
}

class GameWindows : public ::testing::TestWithParam<GameCase> {};

TEST_P(GameWindows, AreReadAsWritten) {
    const GameCase& c = GetParam();
    // Holds only the tool's output here, since the description is read where it stands in the
    // source tree.
    const Scratch scratch;
    const Outcome outcome =
        RunTool({std::string(GAME_SOURCE_DIR) + "/" + c.description, c.name}, scratch);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, c.line + "\n");
    EXPECT_EQ(outcome.err, "");
}

// These are the numbers in the game's descriptions, so moving a control there means changing its
// row here. The last column is the tab order, '-' for objects that give none. Several rows share a
// description, so a case's name is made of both parts, as in board_Unit1_dfm_Form1.
INSTANTIATE_TEST_SUITE_P(
    Known, GameWindows,
    ::testing::ValuesIn(std::vector<GameCase>{
        {"board/Unit1.dfm", "Form1", "Form1\tTForm1\t218\t105\t484\t456\t-"},
        {"board/Unit1.dfm", "SluiKn", "SluiKn\tTButton\t384\t413\t89\t25\t0"},
        {"board/Unit1.dfm", "hoog11", "Hoog11\tTButton\t33\t32\t37\t10\t2"},
        {"board/Unit1.dfm", "Laag33", "Laag33\tTButton\t196\t220\t37\t10\t16"},
        {"dialogs/Unit2.dfm", "AboutDlg", "AboutDlg\tTAboutDlg\t245\t108\t217\t251\t-"},
        {"dialogs/Unit2.dfm", "OKBtn", "OKBtn\tTButton\t8\t212\t201\t25\t0"},
        {"dialogs/Unit3.dfm", "OpstartDlg", "OpstartDlg\tTOpstartDlg\t367\t259\t178\t217\t-"},
        {"dialogs/Unit3.dfm", "venster", "venster\tTImage\t53\t56\t64\t64\t-"},
        {"dialogs/Unit3.dfm", "Timer1", "Timer1\tTTimer\t-\t-\t-\t-\t-"},
    }),
    [](const auto& info) { return CaseName(info.param.description + "_" + info.param.name); });

// Five single names and 2 x 3 x 3 = 18 built ones, 23 in all, from Hoog11 to Laag33.
std::vector<std::string> BoardControls() {
    std::vector<std::string> names{"SluiKn", "Button1", "npuzzle", "GroenLampje", "RoodLampje"};
    for (const char* kind : {"Hoog", "Laag"}) {
        for (int column = 1; column <= 3; ++column) {
            for (int row = 1; row <= 3; ++row) {
                // The column's digit comes before the row's, so column 1, row 2 gives Hoog12.
                names.push_back(kind + std::to_string(column) + std::to_string(row));
            }
        }
    }
    return names;
}

// The controls to look for in one description. A name that is missing there makes FindPlace throw,
// which fails the test.
struct ShownCase {
    std::string description;
    std::vector<std::string> names;
};

void PrintTo(const ShownCase& c, std::ostream* os) {
    *os << c.description;
}

class ShownControls : public ::testing::TestWithParam<ShownCase> {};

// What the scripts click and look at lies inside its window's client area.
TEST_P(ShownControls, LieInsideTheirWindow) {
    const ShownCase& c = GetParam();
    const std::string file = std::string(GAME_SOURCE_DIR) + "/" + c.description;
    const std::vector<Place> places = formplaces::ReadPlaces(file);
    // PlacesOf puts the window first, and its width and height are those of the client area, the
    // same area the controls' places are counted in.
    const Place& window = places.front();
    // ASSERT and not EXPECT: the comparisons below dereference these values, which is undefined
    // for an empty optional.
    ASSERT_TRUE(window.width && window.height) << file << " gives its window no client area";
    for (const std::string& name : c.names) {
        const Place& control = formplaces::FindPlace(places, name, file);
        // A control that leaves out any of the four ends the test here, before the empty value
        // could be used.
        ASSERT_TRUE(control.left && control.top && control.width && control.height)
            << file << " gives " << name << " no place: " << formplaces::PlaceLine(control);
        EXPECT_GE(*control.left, 0) << name;
        EXPECT_GE(*control.top, 0) << name;
        // The far edge may touch the window's but not pass it. For SluiKn that is 384+89=473
        // within 484, and 413+25=438 within 456 for the height.
        EXPECT_LE(*control.left + *control.width, *window.width) << name;
        EXPECT_LE(*control.top + *control.height, *window.height) << name;
    }
}

// Cases are named by their description alone, so a description can have only one row; further
// controls go into that row's list.
INSTANTIATE_TEST_SUITE_P(Game, ShownControls,
                         ::testing::ValuesIn(std::vector<ShownCase>{
                             {"board/Unit1.dfm", BoardControls()},
                             {"dialogs/Unit2.dfm", {"OKBtn", "Image1"}},
                             {"dialogs/Unit3.dfm", {"OKBtn", "venster"}},
                         }),
                         [](const auto& info) { return CaseName(info.param.description); });

} // namespace
