// The board window's handlers: steps, new puzzles, the check and the lamps.
#include "Unit1.h"

#include "FormReader.h"
#include "Unit2.h"
#include "Unit3.h"

#include <string>

// Connects the board's buttons to the puzzle model and shows the model's numbers in the fields. A
// step button's handler goes through Step, which changes one cell of Puzzle and rewrites its
// field; a new puzzle rewrites the targets and all nine cells. Both end in Check, which evaluates
// the grid and then refreshes the products, the lamps and the step buttons' descriptions. The
// fields are output only: the handlers here take every number from Puzzle and read none back from
// the screen.
TForm1* Form1 = nullptr;
PuzzleState Puzzle;

namespace {

using F = TForm1;

// Pairs the names used in Unit1.dfm with members of TForm1: component fields in the first list,
// event handlers in the second. A component or handler that is renamed has to change here and in
// the form text together.
const vcl::TFormBindings<TForm1> Bindings{
    "Unit1.dfm",
    {
        {"E11", &F::E11},
        {"E21", &F::E21},
        {"E31", &F::E31},
        {"E12", &F::E12},
        {"E22", &F::E22},
        {"E32", &F::E32},
        {"E13", &F::E13},
        {"E23", &F::E23},
        {"E33", &F::E33},
        {"P1", &F::P1},
        {"P2", &F::P2},
        {"P3", &F::P3},
        {"PDoel1", &F::PDoel1},
        {"PDoel2", &F::PDoel2},
        {"PDoel3", &F::PDoel3},
        {"S1", &F::S1},
        {"S2", &F::S2},
        {"S3", &F::S3},
        {"SDoel1", &F::SDoel1},
        {"SDoel2", &F::SDoel2},
        {"SDoel3", &F::SDoel3},
        {"Hoog11", &F::Hoog11},
        {"Laag11", &F::Laag11},
        {"Hoog21", &F::Hoog21},
        {"Laag21", &F::Laag21},
        {"Hoog31", &F::Hoog31},
        {"Laag31", &F::Laag31},
        {"Hoog12", &F::Hoog12},
        {"Laag12", &F::Laag12},
        {"Hoog22", &F::Hoog22},
        {"Laag22", &F::Laag22},
        {"Hoog32", &F::Hoog32},
        {"Laag32", &F::Laag32},
        {"Hoog13", &F::Hoog13},
        {"Laag13", &F::Laag13},
        {"Hoog23", &F::Hoog23},
        {"Laag23", &F::Laag23},
        {"Hoog33", &F::Hoog33},
        {"Laag33", &F::Laag33},
        {"SluiKn", &F::SluiKn},
        {"Button1", &F::Button1},
        {"npuzzle", &F::npuzzle},
        {"GroenDonker", &F::GroenDonker},
        {"GroenLicht", &F::GroenLicht},
        {"RoodDonker", &F::RoodDonker},
        {"RoodLicht", &F::RoodLicht},
        {"GroenLampje", &F::GroenLampje},
        {"RoodLampje", &F::RoodLampje},
    },
    {
        {"FormCreate", &F::FormCreate},     {"FormActivate", &F::FormActivate},
        {"Hoog11Click", &F::Hoog11Click},   {"Laag11Click", &F::Laag11Click},
        {"Hoog21Click", &F::Hoog21Click},   {"Laag21Click", &F::Laag21Click},
        {"Hoog31Click", &F::Hoog31Click},   {"Laag31Click", &F::Laag31Click},
        {"Hoog12Click", &F::Hoog12Click},   {"Laag12Click", &F::Laag12Click},
        {"Hoog22Click", &F::Hoog22Click},   {"Laag22Click", &F::Laag22Click},
        {"Hoog32Click", &F::Hoog32Click},   {"Laag32Click", &F::Laag32Click},
        {"Hoog13Click", &F::Hoog13Click},   {"Laag13Click", &F::Laag13Click},
        {"Hoog23Click", &F::Hoog23Click},   {"Laag23Click", &F::Laag23Click},
        {"Hoog33Click", &F::Hoog33Click},   {"Laag33Click", &F::Laag33Click},
        {"npuzzleClick", &F::npuzzleClick}, {"SluiKnClick", &F::SluiKnClick},
        {"Button1Click", &F::Button1Click},
    },
};

// The two step buttons of each cell, with the cell's column and row.
struct CellButtons {
    vcl::TButton* TForm1::*up;
    vcl::TButton* TForm1::*down;
    int column;
    int row;
};

// The digits in the names are column, then row, so Hoog21 goes with 2, 1. A wrong pair here would
// make a button describe another cell.
const CellButtons Cells[] = {
    {&F::Hoog11, &F::Laag11, 1, 1}, {&F::Hoog21, &F::Laag21, 2, 1}, {&F::Hoog31, &F::Laag31, 3, 1},
    {&F::Hoog12, &F::Laag12, 1, 2}, {&F::Hoog22, &F::Laag22, 2, 2}, {&F::Hoog32, &F::Laag32, 3, 2},
    {&F::Hoog13, &F::Laag13, 1, 3}, {&F::Hoog23, &F::Laag23, 2, 3}, {&F::Hoog33, &F::Laag33, 3, 3},
};

// A step button keeps the focus after a click, and a screen reader cannot read the cell from
// there: each step button carries its cell's value, and whether the grid is solved, where the
// screen reader's where-am-I command reads it. Only what changed is told anew.
void DescribeStepButtons(TForm1& form) {
    // All nine cells are described again after each check, since a single step can change whether
    // the grid is solved, and that is said on every button. Solved must be current, so Check calls
    // this after Evaluate. A cell on rung 3 gives "Cell holds 5", or "Cell holds 5; the grid is
    // solved".
    for (const CellButtons& cell : Cells) {
        std::string said = "Cell holds " + std::to_string(Puzzle.CellPrime(cell.column, cell.row));
        if (Puzzle.Solved) {
            said += "; the grid is solved";
        }
        (form.*cell.up)->SetAccessibleDescription(said);
        (form.*cell.down)->SetAccessibleDescription(said);
    }
}

} // namespace

TForm1::TForm1(vcl::TComponent* Owner) : TForm(Owner) {
    // The component pointers have no initial values of their own; they can be used only once the
    // form has been read.
    vcl::ReadForm(*this, Bindings);
}

void TForm1::FormCreate(vcl::TObject*) {
    // A fresh state has all targets at 0. Each product is at least 2 * 2 * 2 = 8, so stepping
    // cells before the first puzzle is drawn cannot solve the grid.
    Puzzle = PuzzleState();
}

void TForm1::FormActivate(vcl::TObject*) {
    // RunStartCode creates this dialog after the board, so the pointer is still null while the
    // board itself is being built.
    OpstartDlg->ShowModal();
}

void TForm1::Button1Click(vcl::TObject*) {
    AboutDlg->ShowModal();
}

void TForm1::SluiKnClick(vcl::TObject*) {
    Close();
}

// The member pointer picks StepUp or StepDown, so both directions share one path. With every cell
// at 2, a step up in column 2, row 1 shows 3 there, and Check then forms 2 * 3 * 2 = 12 for both
// row 1 and column 2.
void TForm1::Step(vcl::TEdit* field, int column, int row, void (PuzzleState::*step)(int, int)) {
    (Puzzle.*step)(column, row);
    // The value is read back from the model because a step at either end of the ladder leaves the
    // cell as it was: a step up from 19 shows 19 again.
    field->SetText(std::to_string(Puzzle.CellPrime(column, row)));
    Check();
}

// In this and the other step handlers, the field and the column and row must name the same cell,
// because Step takes them separately and does not compare them.
void TForm1::Hoog11Click(vcl::TObject*) {
    Step(E11, 1, 1, &PuzzleState::StepUp);
}
void TForm1::Laag11Click(vcl::TObject*) {
    Step(E11, 1, 1, &PuzzleState::StepDown);
}
void TForm1::Hoog21Click(vcl::TObject*) {
    Step(E21, 2, 1, &PuzzleState::StepUp);
}
void TForm1::Laag21Click(vcl::TObject*) {
    Step(E21, 2, 1, &PuzzleState::StepDown);
}
void TForm1::Hoog31Click(vcl::TObject*) {
    Step(E31, 3, 1, &PuzzleState::StepUp);
}
void TForm1::Laag31Click(vcl::TObject*) {
    Step(E31, 3, 1, &PuzzleState::StepDown);
}
void TForm1::Hoog12Click(vcl::TObject*) {
    Step(E12, 1, 2, &PuzzleState::StepUp);
}
void TForm1::Laag12Click(vcl::TObject*) {
    Step(E12, 1, 2, &PuzzleState::StepDown);
}
void TForm1::Hoog22Click(vcl::TObject*) {
    Step(E22, 2, 2, &PuzzleState::StepUp);
}
void TForm1::Laag22Click(vcl::TObject*) {
    Step(E22, 2, 2, &PuzzleState::StepDown);
}
void TForm1::Hoog32Click(vcl::TObject*) {
    Step(E32, 3, 2, &PuzzleState::StepUp);
}
void TForm1::Laag32Click(vcl::TObject*) {
    Step(E32, 3, 2, &PuzzleState::StepDown);
}
void TForm1::Hoog13Click(vcl::TObject*) {
    Step(E13, 1, 3, &PuzzleState::StepUp);
}
void TForm1::Laag13Click(vcl::TObject*) {
    Step(E13, 1, 3, &PuzzleState::StepDown);
}
void TForm1::Hoog23Click(vcl::TObject*) {
    Step(E23, 2, 3, &PuzzleState::StepUp);
}
void TForm1::Laag23Click(vcl::TObject*) {
    Step(E23, 2, 3, &PuzzleState::StepDown);
}
void TForm1::Hoog33Click(vcl::TObject*) {
    Step(E33, 3, 3, &PuzzleState::StepUp);
}
void TForm1::Laag33Click(vcl::TObject*) {
    Step(E33, 3, 3, &PuzzleState::StepDown);
}

void TForm1::npuzzleClick(vcl::TObject*) {
    Puzzle.NewPuzzle();
    // Targets are products of three primes from 2 to 19, so they run from 8 to 6859.
    PDoel1->SetText(std::to_string(Puzzle.RowTarget[1]));
    PDoel2->SetText(std::to_string(Puzzle.RowTarget[2]));
    PDoel3->SetText(std::to_string(Puzzle.RowTarget[3]));
    SDoel1->SetText(std::to_string(Puzzle.ColumnTarget[1]));
    SDoel2->SetText(std::to_string(Puzzle.ColumnTarget[2]));
    SDoel3->SetText(std::to_string(Puzzle.ColumnTarget[3]));
    // Every cell is back on the lowest rung.
    for (vcl::TEdit* cell : {E11, E21, E31, E12, E22, E32, E13, E23, E33}) {
        // The text is written out rather than taken from Puzzle, so it has to match the first
        // entry of PrimeTable.
        cell->SetText("2");
    }
    // NewPuzzle does not evaluate, so until this call the products and Solved still belong to the
    // previous grid.
    Check();
}

void TForm1::Check() {
    // Must come first: everything shown below is read from what it leaves in Puzzle.
    Puzzle.Evaluate();
    P1->SetText(std::to_string(Puzzle.RowProduct[1]));
    P2->SetText(std::to_string(Puzzle.RowProduct[2]));
    P3->SetText(std::to_string(Puzzle.RowProduct[3]));
    S1->SetText(std::to_string(Puzzle.ColumnProduct[1]));
    S2->SetText(std::to_string(Puzzle.ColumnProduct[2]));
    S3->SetText(std::to_string(Puzzle.ColumnProduct[3]));
    // The lamps are first set to the unsolved look, so they also turn back when a step leaves a
    // solved grid.
    GroenLampje->SetPicture(GroenDonker->Picture());
    RoodLampje->SetPicture(RoodLicht->Picture());
    // Only the six products are compared, so a grid other than the hidden one can count as solved.
    // If two rows hold 2, 3 and 3, 2 in the same two columns, swapping them to 3, 2 and 2, 3 keeps
    // every product.
    if (Puzzle.Solved) {
        GroenLampje->SetPicture(GroenLicht->Picture());
        RoodLampje->SetPicture(RoodDonker->Picture());
    }
    // A screen reader hears what the lamps show, and is told only when that changes.
    GroenLampje->SetAccessibleDescription(Puzzle.Solved ? "Lit" : "Dark");
    RoodLampje->SetAccessibleDescription(Puzzle.Solved ? "Dark" : "Lit");
    DescribeStepButtons(*this);
}
