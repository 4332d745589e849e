// The About dialog: the game's name, a still of the ball in its frame, and a contact line.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TAboutDlg : public vcl::TForm {
public:
    explicit TAboutDlg(vcl::TComponent* Owner);
    std::string_view ClassName() const override { return "TAboutDlg"; }

    vcl::TBevel* Bevel1;
    vcl::TLabel* Label1;
    vcl::TImage* Image1;
    vcl::TLabel* Label4;
    vcl::TBevel* Bevel2;
    vcl::TButton* OKBtn;
};

extern TAboutDlg* AboutDlg;
