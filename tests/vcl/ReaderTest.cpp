// Building windows from descriptions: what binds, and how every kind of fault is reported.
#include "CaseName.h"
#include "GuiTest.h"
#include "ProbeForm.h"
#include "TestHooks.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// Builds windows from variants of kProbeDescription and checks either the controls that come out
// or the vcl::EReadError that is thrown. The variants are made by editing the shared text, in With
// and in the EditBoxes test, so its wording, indentation and line order matter to the expectations
// here. Each test runs with a TApplication of its own, made before it and deleted after it; the
// windows are given that application as their owner, and the tests do not delete them. The
// parameterised suites derive from this fixture to get the same application.
class ReaderTest : public testing::Test {
protected:
    void SetUp() override { new vcl::TApplication("/usr/games/tessolvane"); }
    void TearDown() override { delete vcl::Application; }
};

TEST_F(ReaderTest, BuildsEveryControlThenRunsOnCreateLast) {
    auto* probe = new TProbeForm(vcl::Application, kProbeDescription);
    ASSERT_NE(probe->OkButton, nullptr);
    EXPECT_EQ(probe->Name(), "Probe");
    EXPECT_EQ(probe->OkButton->Name(), "OkButton");
    EXPECT_EQ(probe->OkButton->Caption(), "OK");
    EXPECT_TRUE(probe->OkButton->Default());
    EXPECT_EQ(probe->OkButton->ModalResult(), vcl::mrOk);
    EXPECT_TRUE(probe->CancelButton->Cancel());
    EXPECT_EQ(probe->Field->Font().Color, vcl::clLime);
    EXPECT_EQ(probe->Field->Font().Style, vcl::fsBold);
    EXPECT_EQ(probe->ClientWidth(), 200);
    EXPECT_EQ(probe->ClientHeight(), 120);
    // FormCreate puts this entry together from the button's caption and the field's text, so it
    // proves that both were set before OnCreate ran. It is the sole entry because the window has
    // not been shown, and so not activated.
    EXPECT_EQ(probe->Events, std::vector<std::string>{"create:OK:19"});
    guitest::Click(probe->OkButton);
    EXPECT_EQ(probe->Events.back(), "ok");
}

// The probe's description with one line replaced.
std::string With(const std::string& line, const std::string& replacement) {
    // Only the first match is replaced, so a line that occurs more than once needs enough text
    // around it to pick the right one: "Left = 10\n  Top = 20" is the window's own position, not a
    // control's. A text that is not found is recorded as a failure, and replace then throws
    // std::out_of_range.
    std::string text = kProbeDescription;
    const size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    return text.replace(at, line.size(), replacement);
}

struct Fault {
    const char* what;
    std::string text;
    int line;           // 0: the fault is in no one line
    std::string reason; // how what was wrong is told, or the beginning of it
};

// Uses WithParamInterface rather than TestWithParam, because ReaderTest already brings in
// testing::Test and a second copy of it would make the fixture ambiguous.
class ReaderFaults : public ReaderTest, public testing::WithParamInterface<Fault> {};

TEST_P(ReaderFaults, AreReportedWithFileAndLine) {
    try {
        // The constructor throws out of `new`, so the language destroys the base and members and
        // frees the memory; no pointer is left to delete. The component count below checks that
        // the application has let go of the window too.
        new TProbeForm(vcl::Application, GetParam().text);
        FAIL() << "no error for " << GetParam().what;
    } catch (const vcl::EReadError& error) {
        EXPECT_EQ(error.File(), "Probe.dfm");
        EXPECT_EQ(error.Line(), GetParam().line) << error.what();
        // The syntax case expects an empty beginning, which matches any reason, so the check after
        // this one is what makes sure that a reason was given.
        EXPECT_TRUE(error.Reason().starts_with(GetParam().reason)) << error.what();
        EXPECT_FALSE(error.Reason().empty());
    }
    EXPECT_EQ(vcl::Application->ComponentCount(), 0) << "a window that failed is not kept";
}

INSTANTIATE_TEST_SUITE_P(
    Descriptions, ReaderFaults,
    testing::Values(
        Fault{"unknown class", With("Field: TEdit", "Field: TMemo"), 34,
              "unknown class 'TMemo' of 'Field'"},
        Fault{"unknown property", With("    Caption = 'OK'", "    Caption = 'OK'\n    Colour = 3"),
              19, "unknown property Colour of TButton"},
        Fault{"unknown handler", With("OnClick = OkClick", "OnClick = OkClik"), 22,
              "the window has no handler named 'OkClik' for OnClick"},
        Fault{"string for a number", With("Left = 10\n  Top = 20", "Left = '10'\n  Top = 20"), 2,
              "Left needs a number, not a string"},
        Fault{"unknown colour", With("Color = clBlack", "Color = clPlum"), 40,
              "'clPlum' is not a colour"},
        Fault{"unknown enumeration value", With("bsDialog", "bsWavy"), 4,
              "'bsWavy' is not a value of BorderStyle"},
        Fault{"unknown font style", With("[fsBold]", "[fsHeavy]"), 44,
              "'fsHeavy' is not a font style"},
        Fault{"component the window lacks", With("Field: TEdit", "Spare: TEdit"), 34,
              "the window has no component named 'Spare'"},
        Fault{"component of another class", With("Field: TEdit", "Field: TButton"), 34,
              "'Field' is declared in the window as another class than TButton"},
        Fault{"component missing",
              With("  object Ticker: TTimer\n    Interval = 20\n    OnTimer = Tick\n  end\n", ""),
              0, "the window's component 'Ticker' is missing from the description"},
        Fault{"description of another window", With("Probe: TProbeForm", "Probe: TOther"), 1,
              "describes a window of class TOther, not TProbeForm"},
        Fault{"a window made visible by its description",
              With("  Caption = 'Probe'", "  Caption = 'Probe'\n  Visible = True"), 6,
              "a window is shown by the program"},
        Fault{"syntax", With("  Top = 20", "  Top 20"), 3, ""},
        Fault{"negative interval", With("Interval = 20", "Interval = -5"), 51,
              "Interval must not be negative"},
        // Numbers outside what the window system and the font renderer take; the lowest int
        // used to overflow when negated into a pixel size.
        Fault{"font height without a positive counterpart",
              With("Font.Height = -27", "Font.Height = -2147483648"), 42,
              "Font.Height must be from -1000 to 1000, not -2147483648"},
        Fault{"font size too large to turn into pixels",
              With("Font.Height = -27", "Font.Size = 2147483647"), 42,
              "Font.Size must be from -750 to 750, not 2147483647"},
        Fault{"position beyond the window system's", With("Left = 100", "Left = 2147483647"), 25,
              "Left must be from -32768 to 32767, not 2147483647"},
        Fault{"negative width", With("Width = 37", "Width = -1"), 37,
              "Width must be from 0 to 32767, not -1"},
        Fault{"window wider than the window system's",
              With("ClientWidth = 200", "ClientWidth = 40000"), 7,
              "ClientWidth must be from 0 to 32767, not 40000"}),
    [](const auto& info) { return guitest::CaseName(info.param.what); });

// An edit box holds its text and colours back while its description is read, so that the text
// is laid out once, in the box's own font: whichever of them the description gives, the box
// shows them all when the window is built, and a box made later shows its defaults.
struct EditDescription {
    const char* what;
    std::vector<std::string> dropped; // lines of the probe's edit box left out
    QColor background;
    QColor text;
    // Font.Height = -27 is expected as 27 pixels; 11 is the size of a box without font lines of
    // its own.
    int fontPixels;
};

class EditBoxes : public ReaderTest, public testing::WithParamInterface<EditDescription> {};

void ExpectShows(const vcl::TEdit& edit, const QColor& background, const QColor& text,
                 int fontPixels, const QString& shown) {
    // Asks the Qt widget and not the TEdit, so a value that was held back and never handed on
    // shows up as a failure.
    const auto* box = static_cast<const QLineEdit*>(vcl::testing::WidgetOf(edit));
    EXPECT_EQ(box->text(), shown);
    EXPECT_EQ(box->font().pixelSize(), fontPixels);
    const QPalette& pal = box->palette();
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::Base), background);
    EXPECT_EQ(pal.color(QPalette::Active, QPalette::Text), text);
    // Only the layer's own colours hide the selection of a box without the focus.
    EXPECT_EQ(pal.color(QPalette::Inactive, QPalette::Highlight), background);
}

TEST_P(EditBoxes, ShowWhatTheirDescriptionGives) {
    std::string text = kProbeDescription;
    for (const std::string& line : GetParam().dropped) {
        const size_t at = text.find("    " + line + "\n");
        ASSERT_NE(at, std::string::npos) << line;
        // The 5 is the four spaces of indentation and the line break: dropping "Font.Color =
        // clLime", 19 characters, erases 24. Erasing the whole line leaves no blank one behind.
        text.erase(at, line.size() + 5);
    }
    auto* probe = new TProbeForm(vcl::Application, text);
    EXPECT_EQ(probe->Events, std::vector<std::string>{"create:OK:19"});
    ExpectShows(*probe->Field, GetParam().background, GetParam().text, GetParam().fontPixels,
                QStringLiteral("19"));

    // Made after the reading is over, with no description of its own, so its text must reach the
    // widget at once and nothing of the first box's font or colours may carry over.
    auto* later = new vcl::TEdit(probe);
    later->SetText("7");
    ExpectShows(*later, Qt::white, Qt::black, 11, QStringLiteral("7"));
}

// ParentFont = False goes with the font's own lines, so that nothing in the description gives the
// box a font of its own.
const std::vector<std::string> kFontLines{"Font.Color = clLime", "Font.Height = -27",
                                          "Font.Name = 'Courier New'", "Font.Style = [fsBold]",
                                          "ParentFont = False"};

INSTANTIATE_TEST_SUITE_P(
    Descriptions, EditBoxes,
    testing::Values(EditDescription{"colour and font", {}, Qt::black, QColor(0, 255, 0), 27},
                    EditDescription{"colour alone", kFontLines, Qt::black, Qt::black, 11},
                    EditDescription{
                        "font alone", {"Color = clBlack"}, Qt::white, QColor(0, 255, 0), 27},
                    EditDescription{"neither",
                                    [] {
                                        // The order of the lines is free, as each is looked up
                                        // afresh in the text the earlier ones left.
                                        auto lines = kFontLines;
                                        lines.push_back("Color = clBlack");
                                        return lines;
                                    }(),
                                    Qt::white, Qt::black, 11}),
    [](const auto& info) { return guitest::CaseName(info.param.what); });

TEST_F(ReaderTest, AMissingDescriptionNamesItself) {
    class TLost : public vcl::TForm {
    public:
        explicit TLost(vcl::TComponent* owner) : TForm(owner) {
            static const vcl::TFormBindings<TLost> bindings{"Lost.dfm", {}, {}};
            vcl::ReadForm(*this, bindings);
        }
        std::string_view ClassName() const override { return "TLost"; }
    };
    TLost* lost = nullptr;
    try {
        vcl::Application->CreateForm(lost);
        FAIL() << "no error";
    } catch (const vcl::EReadError& error) {
        EXPECT_NE(std::string(error.what()).find("the window description 'Lost.dfm' is missing"),
                  std::string::npos)
            << error.what();
    }
    // The constructor threw inside CreateForm, so neither the caller's variable nor the main
    // window may have been set to the lost window.
    EXPECT_EQ(lost, nullptr);
    EXPECT_EQ(vcl::Application->MainForm(), nullptr);
}

} // namespace
