// What a screen reader learns inside the game: names, roles and descriptions as the toolkit
// holds them (tests/a11y reads them from outside, as a screen reader does).
#include "BoardFixture.h"

#include <QAccessible>
#include <array>
#include <utility>
#include <vector>

namespace {

using guitest::Click;
using guitest::W;

// The toolkit owns the interface it returns, so callers must not delete it. A null result is
// recorded as a failure but does not stop the test, so null can still reach the caller.
QAccessibleInterface* Accessible(const vcl::TControl* control) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(W(control));
    EXPECT_NE(accessible, nullptr);
    return accessible;
}

// A control without an interface gives an empty text here. Accessible has already recorded the
// failure by then, so the remaining checks can go on.
std::string Said(const vcl::TControl* control, QAccessible::Text what) {
    QAccessibleInterface* accessible = Accessible(control);
    return accessible != nullptr ? accessible->text(what).toStdString() : "";
}

TEST_F(BoardTest, EveryFieldButtonAndLampHasItsName) {
    Start();
    // Cells and step buttons are numbered column first, then row: E12 is column 1 row 2, and
    // Hoog31 is column 3 row 1.
    const std::vector<std::pair<const vcl::TControl*, std::string>> names{
        {Form1->E11, "Cell, column 1 row 1"},
        {Form1->E12, "Cell, column 1 row 2"},
        {Form1->E13, "Cell, column 1 row 3"},
        {Form1->E21, "Cell, column 2 row 1"},
        {Form1->E22, "Cell, column 2 row 2"},
        {Form1->E23, "Cell, column 2 row 3"},
        {Form1->E31, "Cell, column 3 row 1"},
        {Form1->E32, "Cell, column 3 row 2"},
        {Form1->E33, "Cell, column 3 row 3"},
        {Form1->Hoog11, "Up, column 1 row 1"},
        {Form1->Hoog21, "Up, column 2 row 1"},
        {Form1->Hoog31, "Up, column 3 row 1"},
        {Form1->Hoog12, "Up, column 1 row 2"},
        {Form1->Hoog22, "Up, column 2 row 2"},
        {Form1->Hoog32, "Up, column 3 row 2"},
        {Form1->Hoog13, "Up, column 1 row 3"},
        {Form1->Hoog23, "Up, column 2 row 3"},
        {Form1->Hoog33, "Up, column 3 row 3"},
        {Form1->Laag11, "Down, column 1 row 1"},
        {Form1->Laag21, "Down, column 2 row 1"},
        {Form1->Laag31, "Down, column 3 row 1"},
        {Form1->Laag12, "Down, column 1 row 2"},
        {Form1->Laag22, "Down, column 2 row 2"},
        {Form1->Laag32, "Down, column 3 row 2"},
        {Form1->Laag13, "Down, column 1 row 3"},
        {Form1->Laag23, "Down, column 2 row 3"},
        {Form1->Laag33, "Down, column 3 row 3"},
        {Form1->P1, "Row 1 product"},
        {Form1->P2, "Row 2 product"},
        {Form1->P3, "Row 3 product"},
        {Form1->S1, "Column 1 product"},
        {Form1->S2, "Column 2 product"},
        {Form1->S3, "Column 3 product"},
        {Form1->PDoel1, "Target of row 1"},
        {Form1->PDoel2, "Target of row 2"},
        {Form1->PDoel3, "Target of row 3"},
        {Form1->SDoel1, "Target of column 1"},
        {Form1->SDoel2, "Target of column 2"},
        {Form1->SDoel3, "Target of column 3"},
        {Form1->GroenLampje, "Green lamp"},
        {Form1->RoodLampje, "Red lamp"},
    };
    for (const auto& [control, name] : names) {
        EXPECT_EQ(Said(control, QAccessible::Name), name) << control->Name();
    }
    // The numbers themselves are the fields' values, not part of their names.
    EXPECT_EQ(Said(Form1->E11, QAccessible::Value), "2");
    EXPECT_EQ(Accessible(Form1->GroenLampje)->role(), QAccessible::Graphic);
    EXPECT_EQ(Accessible(Form1->RoodLampje)->role(), QAccessible::Graphic);
}

// Lit or dark, as each lamp shows; the step buttons carry their cell's value.
TEST_F(BoardTest, LampsAndStepButtonsSayWhatIsShown) {
    using Lamps = std::pair<std::string, std::string>;
    // Asks both lamps afresh at each call, green first, so every comparison below sees the state
    // of that moment.
    const auto lamps = [] {
        return Lamps{Said(Form1->GroenLampje, QAccessible::Description),
                     Said(Form1->RoodLampje, QAccessible::Description)};
    };
    // A fixed clock makes the puzzle repeatable: the same number is given to the hidden puzzle
    // below, which must come out with the same grid.
    PuzzleClock = [] { return 12'345'678; };
    Start();
    // The first view shows green lit before there is any grid to solve: it says so and no more.
    EXPECT_TRUE(GreenLit());
    EXPECT_EQ(lamps(), Lamps("Lit", "Dark"));

    Click(Form1->npuzzle);
    EXPECT_TRUE(RedLit());
    EXPECT_EQ(lamps(), Lamps("Dark", "Lit"));
    EXPECT_EQ(Said(Form1->Laag33, QAccessible::Description), "Cell holds 2");

    // Every cell starts on 2 after a new puzzle; climbing to the hidden grid solves it.
    PuzzleState hidden;
    // A puzzle apart from the board's own, used only to learn the answer.
    hidden.NewPuzzle(12'345'678);
    // Indexed as Solution is, column then row, both from 1; up[2][3] is Hoog23. Index 0 is filler
    // that the loops never touch.
    const std::array<std::array<vcl::TButton * TForm1::*, 4>, 4> up{{
        {},
        {nullptr, &TForm1::Hoog11, &TForm1::Hoog12, &TForm1::Hoog13},
        {nullptr, &TForm1::Hoog21, &TForm1::Hoog22, &TForm1::Hoog23},
        {nullptr, &TForm1::Hoog31, &TForm1::Hoog32, &TForm1::Hoog33},
    }};
    // The values a cell climbs through, one rung for each click. Each solution value has to be
    // among them, or the search below would run past the end.
    const std::array<int, 8> ladder{2, 3, 5, 7, 11, 13, 17, 19};
    // Kept beyond the loops, because the button clicked last is the one expected to announce the
    // solved grid.
    vcl::TButton* last = nullptr;
    std::string lastValue;
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            // A target of 7 takes three clicks, after which the button says 3, 5 and then 7; a
            // target of 2 takes none. The largest target, 19, stops at rung 7, so rung + 1 stays
            // inside the ladder.
            for (size_t rung = 0; ladder[rung] != hidden.Solution[c][r]; ++rung) {
                last = Form1->*up[c][r];
                lastValue = "Cell holds " + std::to_string(ladder[rung + 1]);
                Click(last);
                const std::string said = Said(last, QAccessible::Description);
                // The loop does not know which click will be the last, so either wording passes
                // here; the strict check follows the loops.
                EXPECT_TRUE(said == lastValue || said == lastValue + "; the grid is solved")
                    << last->Name() << " says " << said;
            }
        }
    }
    // If every target were 2, nothing would have been clicked and last would still be null, so the
    // test stops before using it.
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(GreenLit());
    EXPECT_EQ(lamps(), Lamps("Lit", "Dark"));
    EXPECT_EQ(Said(last, QAccessible::Description), lastValue + "; the grid is solved");

    // One step away, nothing claims a solved grid any more.
    Click(Form1->Laag11);
    EXPECT_EQ(lamps(), Lamps("Dark", "Lit"));
    // Hoog33 was the last button clicked if its cell's target is above 2, so this also checks that
    // a button drops its claim when another one is pressed.
    for (const vcl::TControl* button : {Form1->Laag11, Form1->Hoog33, Form1->Laag22}) {
        EXPECT_EQ(Said(button, QAccessible::Description).find("solved"), std::string::npos)
            << button->Name();
    }
}

// The board is a frame and the dialogs are dialogs that tell their texts when they open.
TEST_F(BoardTest, WindowsHaveTheirRolesAndTheDialogsTheirTexts) {
    struct Window {
        const vcl::TForm* form;
        QAccessible::Role role;
        std::string description;
    };
    // The form pointers are copied before Start runs, so the windows must exist by then and Start
    // must keep the same ones.
    const std::vector<Window> windows{
        {Form1, QAccessible::Window, ""},
        {OpstartDlg, QAccessible::Dialog, "Tessolvane. Tessolvane team. januari 2006"},
        {AboutDlg, QAccessible::Dialog, "Tessolvane. tessolvane@example.org"},
    };
    Start();
    for (const Window& window : windows) {
        EXPECT_EQ(Accessible(window.form)->role(), window.role) << window.form->Name();
        EXPECT_EQ(Said(window.form, QAccessible::Description), window.description)
            << window.form->Name();
    }
    // Searching backwards from position 0 can match only at the very beginning, so this tests a
    // prefix and leaves the rest of the name open.
    EXPECT_EQ(Said(OpstartDlg->venster, QAccessible::Name).rfind("Animation", 0), 0u);
    EXPECT_FALSE(Said(AboutDlg->Image1, QAccessible::Name).empty());
}

} // namespace
