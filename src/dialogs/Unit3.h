// The start-up dialog: the game's name and a ball swinging to and fro inside its frame.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TOpstartDlg : public vcl::TForm {
public:
    explicit TOpstartDlg(vcl::TComponent* Owner);
    std::string_view ClassName() const override { return "TOpstartDlg"; }

    vcl::TBevel* Bevel1;
    vcl::TImage* venster; // where the animation plays
    vcl::TLabel* Zwel;
    vcl::TLabel* Label1;
    vcl::TLabel* Label2;
    vcl::TBevel* Bevel2;
    vcl::TButton* OKBtn;
    vcl::TTimer* Timer1;
    // The frames of the animation, held out of sight.
    vcl::TImage* p01;
    vcl::TImage* p02;
    vcl::TImage* p03;
    vcl::TImage* p04;
    vcl::TImage* p05;
    vcl::TImage* p06;
    vcl::TImage* p07;
    vcl::TImage* p08;
    vcl::TImage* p09;
    vcl::TImage* p10;
    vcl::TImage* p11;
    vcl::TImage* p12;
    vcl::TImage* p13;
    vcl::TImage* p14;
    vcl::TImage* p15;
    vcl::TImage* p16;
    vcl::TImage* p17;
    vcl::TImage* p18;
    vcl::TImage* p19;
    vcl::TImage* p20;
    vcl::TImage* p21;

    void FormCreate(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);

    // Shows the current frame and turns at either end.
    void Filmpje();
};

extern TOpstartDlg* OpstartDlg;

// The animation: the frame last shown (1 to 21) and the direction of the next step.
extern int FrameNumber;
extern bool Forward;
