// The board window: the grid of primes with its step buttons, products, targets and lamps.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "PuzzleState.h"
#include "StdCtrls.h"

class TForm1 : public vcl::TForm {
public:
    explicit TForm1(vcl::TComponent* Owner);
    std::string_view ClassName() const override { return "TForm1"; }

    // The player's cells, column digit first, then row.
    vcl::TEdit* E11;
    vcl::TEdit* E21;
    vcl::TEdit* E31;
    vcl::TEdit* E12;
    vcl::TEdit* E22;
    vcl::TEdit* E32;
    vcl::TEdit* E13;
    vcl::TEdit* E23;
    vcl::TEdit* E33;
    // Products of the rows (P) and columns (S), and their targets.
    vcl::TEdit* P1;
    vcl::TEdit* P2;
    vcl::TEdit* P3;
    vcl::TEdit* PDoel1;
    vcl::TEdit* PDoel2;
    vcl::TEdit* PDoel3;
    vcl::TEdit* S1;
    vcl::TEdit* S2;
    vcl::TEdit* S3;
    vcl::TEdit* SDoel1;
    vcl::TEdit* SDoel2;
    vcl::TEdit* SDoel3;
    // Up (Hoog) and down (Laag) buttons above and below each cell.
    vcl::TButton* Hoog11;
    vcl::TButton* Laag11;
    vcl::TButton* Hoog21;
    vcl::TButton* Laag21;
    vcl::TButton* Hoog31;
    vcl::TButton* Laag31;
    vcl::TButton* Hoog12;
    vcl::TButton* Laag12;
    vcl::TButton* Hoog22;
    vcl::TButton* Laag22;
    vcl::TButton* Hoog32;
    vcl::TButton* Laag32;
    vcl::TButton* Hoog13;
    vcl::TButton* Laag13;
    vcl::TButton* Hoog23;
    vcl::TButton* Laag23;
    vcl::TButton* Hoog33;
    vcl::TButton* Laag33;
    vcl::TButton* SluiKn;
    vcl::TButton* Button1;
    vcl::TButton* npuzzle;
    // The lamp pictures, held out of sight, and the two lamps that show them.
    vcl::TImage* GroenDonker;
    vcl::TImage* GroenLicht;
    vcl::TImage* RoodDonker;
    vcl::TImage* RoodLicht;
    vcl::TImage* GroenLampje;
    vcl::TImage* RoodLampje;

    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void Hoog11Click(vcl::TObject* Sender);
    void Laag11Click(vcl::TObject* Sender);
    void Hoog21Click(vcl::TObject* Sender);
    void Laag21Click(vcl::TObject* Sender);
    void Hoog31Click(vcl::TObject* Sender);
    void Laag31Click(vcl::TObject* Sender);
    void Hoog12Click(vcl::TObject* Sender);
    void Laag12Click(vcl::TObject* Sender);
    void Hoog22Click(vcl::TObject* Sender);
    void Laag22Click(vcl::TObject* Sender);
    void Hoog32Click(vcl::TObject* Sender);
    void Laag32Click(vcl::TObject* Sender);
    void Hoog13Click(vcl::TObject* Sender);
    void Laag13Click(vcl::TObject* Sender);
    void Hoog23Click(vcl::TObject* Sender);
    void Laag23Click(vcl::TObject* Sender);
    void Hoog33Click(vcl::TObject* Sender);
    void Laag33Click(vcl::TObject* Sender);
    void npuzzleClick(vcl::TObject* Sender);
    void SluiKnClick(vcl::TObject* Sender);
    void Button1Click(vcl::TObject* Sender);

    // Evaluates the grid and shows its products and the lamps.
    void Check();

private:
    // One step of a cell, shown in its field, then checked.
    void Step(vcl::TEdit* field, int column, int row, void (PuzzleState::*step)(int, int));
};

extern TForm1* Form1;

// The one puzzle of the game, owned by the board window.
extern PuzzleState Puzzle;
