// The board played through its buttons and keys: steps, products, new puzzles and the lamps.
#include "BoardFixture.h"
#include "TestHooks.h"

#include <QClipboard>
#include <QTimer>
#include <array>
#include <vector>

namespace {

using guitest::Click;
using guitest::W;

// One square of the grid with its text field and its two step buttons, held as pointers to members
// of TForm1. The table can therefore be built before Form1 exists, and a test looks the control up
// on the live form with Form1->*cell.field.
struct Cell {
    int column;
    int row;
    vcl::TEdit* TForm1::*field;
    vcl::TButton* TForm1::*up;
    vcl::TButton* TForm1::*down;
};

// The squares run row by row, so column c of row r sits at index (r - 1) * 3 + (c - 1). Column 2
// of row 3 is 2 * 3 + 1 = 7, which a test below relies on. The digits in the control names give
// the column first, then the row.
const std::array<Cell, 9> kCells{{
    {1, 1, &TForm1::E11, &TForm1::Hoog11, &TForm1::Laag11},
    {2, 1, &TForm1::E21, &TForm1::Hoog21, &TForm1::Laag21},
    {3, 1, &TForm1::E31, &TForm1::Hoog31, &TForm1::Laag31},
    {1, 2, &TForm1::E12, &TForm1::Hoog12, &TForm1::Laag12},
    {2, 2, &TForm1::E22, &TForm1::Hoog22, &TForm1::Laag22},
    {3, 2, &TForm1::E32, &TForm1::Hoog32, &TForm1::Laag32},
    {1, 3, &TForm1::E13, &TForm1::Hoog13, &TForm1::Laag13},
    {2, 3, &TForm1::E23, &TForm1::Hoog23, &TForm1::Laag23},
    {3, 3, &TForm1::E33, &TForm1::Hoog33, &TForm1::Laag33},
}};

// Rows count from 1 to 3, hence the r - 1; nothing checks the range. The array is built anew on
// each call, so it holds the fields of the present Form1.
vcl::TEdit* RowProductField(int r) {
    return std::array{Form1->P1, Form1->P2, Form1->P3}[r - 1];
}
vcl::TEdit* ColumnProductField(int c) {
    return std::array{Form1->S1, Form1->S2, Form1->S3}[c - 1];
}
// The three row targets come before the three column targets. The expected values in the new
// puzzle test are listed in this same order and compared by index.
std::array<vcl::TEdit*, 6> TargetFields() {
    return {Form1->PDoel1, Form1->PDoel2, Form1->PDoel3,
            Form1->SDoel1, Form1->SDoel2, Form1->SDoel3};
}

// Every cell shows 2, so every row and column product 8.
void ExpectEveryCellOnTwo() {
    for (const Cell& cell : kCells) {
        EXPECT_EQ((Form1->*cell.field)->Text(), "2") << cell.column << "," << cell.row;
    }
    // Three cells on 2 multiply to 2 * 2 * 2 = 8 along each row and each column.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(RowProductField(k)->Text(), "8") << "row " << k;
        EXPECT_EQ(ColumnProductField(k)->Text(), "8") << "column " << k;
    }
}

// Sets a cell to a prime by clicking its buttons, as a player would.
void SetCell(const Cell& cell, int prime) {
    const std::array<int, 8> ladder{2, 3, 5, 7, 11, 13, 17, 19};
    // From the top prime, 19, seven steps down reach 2, and a down click on 2 leaves the cell
    // there. Eight clicks thus bring a cell to the bottom wherever it stood, so the climb below
    // starts from a known place.
    for (int i = 0; i < 8; ++i) {
        Click(Form1->*cell.down);
    }
    // Clicks up once for each prime below the wanted one: 7 is at index 3, so three clicks. The
    // prime must be on the ladder, as nothing else stops the loop before the end of the array.
    for (int i = 0; ladder[static_cast<size_t>(i)] != prime; ++i) {
        Click(Form1->*cell.up);
    }
}

TEST_F(BoardTest, FirstViewComesFromTheLayoutAlone) {
    Start();
    ExpectEveryCellOnTwo();
    for (vcl::TEdit* target : TargetFields()) {
        EXPECT_EQ(Text(target), "");
    }
    // No puzzle and nothing evaluated, yet the green lamp shows lit until the first check.
    EXPECT_TRUE(GreenLit());
    // The row fields read 8 while the puzzle state still holds 0, which shows that the 8 is text
    // from the layout and not a computed product.
    EXPECT_EQ(Puzzle.RowProduct[1], 0);
    EXPECT_EQ(Form1->Caption(), "Tessolvane");
    EXPECT_EQ(W(Form1)->size(), QSize(484, 456));
}

TEST_F(BoardTest, UpClicksClimbTheLadderAndUpdateRowAndColumn) {
    Start();
    const Cell& cell = kCells[7]; // column 2, row 3
    const std::array<int, 8> ladder{2, 3, 5, 7, 11, 13, 17, 19};
    // Seven clicks climb from 2 to 19. The eighth finds the cell at the top and must leave it
    // there, which is why the index is capped at 7.
    for (int step = 1; step <= 8; ++step) {
        Click(Form1->*cell.up);
        const int prime = ladder[static_cast<size_t>(std::min(step, 7))];
        EXPECT_EQ(Text(Form1->*cell.field), std::to_string(prime)) << "click " << step;
        // The other two cells of the row and of the column stay on 2, so both products are 2 * 2 *
        // prime: 12 after the first click, 76 at the top.
        EXPECT_EQ(Text(RowProductField(3)), std::to_string(4 * prime));
        EXPECT_EQ(Text(ColumnProductField(2)), std::to_string(4 * prime));
        // Row 1 and column 1 do not contain the clicked cell, so their products must stay as they
        // were.
        EXPECT_EQ(Text(RowProductField(1)), "8");
        EXPECT_EQ(Text(ColumnProductField(1)), "8");
    }
    EXPECT_TRUE(RedLit());
}

TEST_F(BoardTest, EveryStepButtonMovesItsOwnCell) {
    Start();
    for (const Cell& cell : kCells) {
        Click(Form1->*cell.up);
        EXPECT_EQ(Text(Form1->*cell.field), "3") << cell.column << "," << cell.row;
        // CellIndex counts the ladder from 1: index 1 is the prime 2 and index 2 the prime 3.
        EXPECT_EQ(Puzzle.CellIndex[cell.column][cell.row], 2);
        Click(Form1->*cell.down);
        EXPECT_EQ(Text(Form1->*cell.field), "2") << cell.column << "," << cell.row;
    }
    // With each cell stepped up and back down, all nine must be on the first rung again. A step
    // that landed on another cell and stayed there shows up here.
    for (const Cell& cell : kCells) {
        EXPECT_EQ(Puzzle.CellIndex[cell.column][cell.row], 1);
    }
}

TEST_F(BoardTest, DownClickOnTwoBeforeAnyPuzzleStillChecks) {
    Start();
    ASSERT_TRUE(GreenLit());
    // The cell is on the lowest prime already, so its text cannot change. The lamps turning from
    // green to red are the only sign that the click still ran the check.
    Click(Form1->Laag11);
    EXPECT_EQ(Text(Form1->E11), "2");
    EXPECT_TRUE(RedLit()) << "no puzzle yet, so the grid cannot be solved";
    EXPECT_EQ(Text(Form1->PDoel1), "");
}

TEST_F(BoardTest, NewPuzzleShowsTheTargetsAndResetsTheCells) {
    // The puzzle is drawn from the milliseconds this clock gives, so a fixed value makes it
    // repeatable. 45,296,789 ms after midnight is 12:34:56.789.
    PuzzleClock = [] { return 45'296'789; };
    Start();
    // Two cells are moved off 2 first; otherwise the check that the new puzzle resets them would
    // pass even if nothing were reset.
    Click(Form1->Hoog31);
    Click(Form1->Hoog22);
    Click(Form1->npuzzle);

    // A separate state given the same milliseconds must arrive at the same targets. The test
    // therefore holds no fixed numbers and checks what the board does with the puzzle, not how the
    // puzzle is drawn.
    PuzzleState expected;
    expected.NewPuzzle(45'296'789);
    const std::array<int, 6> targets{expected.RowTarget[1],    expected.RowTarget[2],
                                     expected.RowTarget[3],    expected.ColumnTarget[1],
                                     expected.ColumnTarget[2], expected.ColumnTarget[3]};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(Text(TargetFields()[k]), std::to_string(targets[k])) << "target " << k;
    }
    ExpectEveryCellOnTwo();
    EXPECT_TRUE(RedLit());
}

// The first time of day whose hidden grid holds two equal primes on one diagonal of a
// rectangle and two other equal primes on the other: swapping them keeps every product.
struct Swap {
    int ms;
    PuzzleState state;
    int c1, r1, c2, r2;
};

// Tries one millisecond after another from 0 and returns at the first match. The loop has no upper
// bound, so it relies on such a puzzle turning up. Keeping c1 < c2 and r1 < r2 visits each of the
// nine rectangles of a grid once.
Swap FindSwappablePuzzle() {
    for (int ms = 0;; ++ms) {
        PuzzleState s;
        s.NewPuzzle(ms);
        for (int c1 = 1; c1 <= 3; ++c1) {
            for (int c2 = c1 + 1; c2 <= 3; ++c2) {
                for (int r1 = 1; r1 <= 3; ++r1) {
                    for (int r2 = r1 + 1; r2 <= 3; ++r2) {
                        const int a = s.Solution[c1][r1];
                        const int b = s.Solution[c1][r2];
                        // With a = 3 and b = 5, column c1 holds 3 over 5 and column c2 holds 5
                        // over 3. Exchanging the two values within each column leaves the column
                        // products alone and turns 3 * 5 into 5 * 3 in both rows. If a equalled b,
                        // the exchange would give back the same grid.
                        if (a != b && s.Solution[c2][r2] == a && s.Solution[c2][r1] == b) {
                            return {ms, s, c1, r1, c2, r2};
                        }
                    }
                }
            }
        }
    }
}

TEST_F(BoardTest, AGridOtherThanTheHiddenOneLightsGreen) {
    // Static, so that the clock's lambda can read it without a capture and it is still there after
    // the test body ends.
    static const Swap swap = FindSwappablePuzzle();
    PuzzleClock = [] { return swap.ms; };
    Start();
    Click(Form1->npuzzle);

    // Four by four, so the puzzle's indexes from 1 to 3 can be used as they are; row 0 and column
    // 0 stay unused.
    std::vector<std::vector<int>> played(4, std::vector<int>(4));
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 3; ++r) {
            played[c][r] = swap.state.Solution[c][r];
        }
    }
    // Both columns have to be exchanged. With only one of them done, the products of rows r1 and
    // r2 would no longer match their targets.
    std::swap(played[swap.c1][swap.r1], played[swap.c1][swap.r2]);
    std::swap(played[swap.c2][swap.r1], played[swap.c2][swap.r2]);
    for (const Cell& cell : kCells) {
        SetCell(cell, played[cell.column][cell.row]);
    }
    // Makes sure that the grid on the board really differs from the hidden one. Without this, the
    // green lamp could also come from a plain comparison with the hidden grid.
    ASSERT_NE(Puzzle.CellPrime(swap.c1, swap.r1), swap.state.Solution[swap.c1][swap.r1]);
    EXPECT_TRUE(GreenLit());

    // One more step breaks it again.
    Click(Form1->Hoog11);
    Click(Form1->Hoog11);
    EXPECT_TRUE(RedLit());
}

TEST_F(BoardTest, CloseButtonEndsTheRun) {
    Start();
    // Checked beforehand, so that the end of the run can only be put down to the click.
    ASSERT_FALSE(vcl::Application->Terminated());
    Click(Form1->SluiKn);
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST_F(BoardTest, CloseBoxEndsTheRunAsCloseDoes) {
    Start();
    W(Form1)->close();
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST_F(BoardTest, FocusStartsOnCloseAndEnterPressesIt) {
    Start();
    EXPECT_EQ(guitest::Focus(), W(Form1->SluiKn));
    guitest::Key(W(Form1->SluiKn), Qt::Key_Escape);
    EXPECT_FALSE(vcl::Application->Terminated()) << "the board has no cancel button";
    // Return works here because the Close button has the focus, not because it is a default
    // button.
    guitest::Key(W(Form1->SluiKn), Qt::Key_Return);
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST_F(BoardTest, ClickingALampOrTheBoardBetweenControlsLeavesTheFocusWhereItIs) {
    Start();
    ASSERT_EQ(guitest::Focus(), W(Form1->SluiKn));
    // A picture and the window's own background take no focus, as on the classic desktop.
    gametest::ClickAsPlayer(Form1->RoodLampje);
    // The layout places no control left of x = 18 or above y = 32, so (2, 2) is bare background.
    // The click goes to the window handle, which leaves it to Qt to find the widget under that
    // point.
    QTest::mouseClick(W(Form1)->windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(guitest::Focus(), W(Form1->SluiKn));
    guitest::Key(guitest::Focus(), Qt::Key_Return);
    EXPECT_TRUE(vcl::Application->Terminated());
}

TEST_F(BoardTest, SpacePressesTheFocusedStepButton) {
    Start();
    W(Form1->Hoog12)->setFocus(Qt::TabFocusReason);
    // Space and the keypad's Enter each press the button once, taking the cell from 2 to 3 and
    // then to 5.
    guitest::Key(W(Form1->Hoog12), Qt::Key_Space);
    EXPECT_EQ(Text(Form1->E12), "3");
    guitest::Key(W(Form1->Hoog12), Qt::Key_Enter);
    EXPECT_EQ(Text(Form1->E12), "5");
}

TEST_F(BoardTest, TabVisitsEveryControlInTheBoardsOrder) {
    Start();
    // The whole tab ring: the 20 buttons from Close to the last step button, then the 21 number
    // fields, then the new puzzle button. The order does not follow the places on the board, so a
    // control that is added or recreated has to be fitted in here by hand.
    const std::vector<vcl::TWinControl*> order{
        Form1->SluiKn, Form1->Button1, Form1->Hoog11, Form1->Hoog21, Form1->Hoog13, Form1->Hoog32,
        Form1->Hoog22, Form1->Hoog12,  Form1->Hoog31, Form1->Hoog33, Form1->Hoog23, Form1->Laag22,
        Form1->Laag12, Form1->Laag31,  Form1->Laag21, Form1->Laag11, Form1->Laag33, Form1->Laag23,
        Form1->Laag13, Form1->Laag32,  Form1->E11,    Form1->S2,     Form1->S1,     Form1->E33,
        Form1->E23,    Form1->E13,     Form1->E32,    Form1->E22,    Form1->E12,    Form1->E31,
        Form1->E21,    Form1->P1,      Form1->P2,     Form1->P3,     Form1->S3,     Form1->SDoel1,
        Form1->SDoel2, Form1->SDoel3,  Form1->PDoel3, Form1->PDoel2, Form1->PDoel1, Form1->npuzzle};
    ASSERT_EQ(guitest::Focus(), W(order.front()));
    // Counts up to and including the size, so that the last Tab wraps: after 42 tabs the index is
    // 42 % 42 = 0 and the focus is back on Close.
    for (size_t i = 1; i <= order.size(); ++i) {
        guitest::Key(guitest::Focus(), Qt::Key_Tab);
        EXPECT_EQ(guitest::Focus(), W(order[i % order.size()])) << "after " << i << " tabs";
        if (auto* edit = dynamic_cast<vcl::TEdit*>(order[i % order.size()])) {
            EXPECT_EQ(edit->SelText(), edit->Text()) << "Tab selects the whole text";
        }
    }
    guitest::Key(guitest::Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(guitest::Focus(), W(order.back()));
}

TEST_F(BoardTest, ArrowKeysMoveAmongButtonsInTabOrder) {
    Start();
    // Each move starts from where the one before left the focus. Right and Down go forward, Left
    // and Up go back, and the last Up wraps from the first control to the last.
    const std::vector<std::pair<Qt::Key, vcl::TWinControl*>> moves{
        {Qt::Key_Right, Form1->Button1}, {Qt::Key_Down, Form1->Hoog11},
        {Qt::Key_Left, Form1->Button1},  {Qt::Key_Up, Form1->SluiKn},
        {Qt::Key_Up, Form1->npuzzle},
    };
    for (const auto& [key, expected] : moves) {
        guitest::Key(guitest::Focus(), key);
        EXPECT_EQ(guitest::Focus(), W(expected));
    }
}

TEST_F(BoardTest, NumberFieldsRefuseEveryChangeButCopy) {
    Start();
    QWidget* field = W(Form1->P2);
    field->setFocus(Qt::TabFocusReason);
    // Gives Ctrl+V and Shift+Insert something to paste; with an empty clipboard those two keys
    // would prove nothing.
    QApplication::clipboard()->setText("1234");
    for (const auto& [key, mods] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
             {Qt::Key_7, Qt::NoModifier},
             {Qt::Key_Backspace, Qt::NoModifier},
             {Qt::Key_Delete, Qt::NoModifier},
             {Qt::Key_V, Qt::ControlModifier},
             {Qt::Key_X, Qt::ControlModifier},
             {Qt::Key_Insert, Qt::ShiftModifier},
         }) {
        // Selected anew for each key, so that a key that did get through would replace or remove
        // the whole 8 and be noticed.
        Form1->P2->SelectAll();
        guitest::Key(field, key, mods);
        EXPECT_EQ(Text(Form1->P2), "8") << "key " << key;
    }
    Form1->P2->SelectAll();
    guitest::Key(field, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "8");
}

} // namespace

namespace {

TEST_F(BoardTest, StartedMaximisedTheBoardKeepsThatState) {
    vcl::Application->ShowRequest = vcl::TWindowState::wsMaximized;
    ExpectStartupDialog();
    // Queued before Run, which does not return until the program ends. The click on Close waits
    // for another turn of the event loop, so the dialog's own OK click has been dealt with by
    // then.
    guitest::WhenShown(OpstartDlg, [] {
        Click(OpstartDlg->OKBtn);
        QTimer::singleShot(0, [] { Click(Form1->SluiKn); });
    });
    vcl::Application->Run();
    EXPECT_EQ(Form1->WindowState(), vcl::TWindowState::wsMaximized);
    EXPECT_TRUE(vcl::Application->Terminated());
}

} // namespace
