// The start-up dialog's animation: one frame further on every tick, back and forth.
#include "Unit3.h"

#include "FormReader.h"

#include <cstdint>

TOpstartDlg* OpstartDlg = nullptr;
int FrameNumber = 0;
bool Forward = false;

namespace {

using F = TOpstartDlg;

const vcl::TFormBindings<TOpstartDlg> Bindings{
    "Unit3.dfm",
    {
        {"Bevel1", &F::Bevel1}, {"venster", &F::venster}, {"Zwel", &F::Zwel},
        {"Label1", &F::Label1}, {"Label2", &F::Label2},   {"Bevel2", &F::Bevel2},
        {"OKBtn", &F::OKBtn},   {"Timer1", &F::Timer1},   {"p01", &F::p01},
        {"p02", &F::p02},       {"p03", &F::p03},         {"p04", &F::p04},
        {"p05", &F::p05},       {"p06", &F::p06},         {"p07", &F::p07},
        {"p08", &F::p08},       {"p09", &F::p09},         {"p10", &F::p10},
        {"p11", &F::p11},       {"p12", &F::p12},         {"p13", &F::p13},
        {"p14", &F::p14},       {"p15", &F::p15},         {"p16", &F::p16},
        {"p17", &F::p17},       {"p18", &F::p18},         {"p19", &F::p19},
        {"p20", &F::p20},       {"p21", &F::p21},
    },
    {
        {"FormCreate", &F::FormCreate},
        {"Timer1Timer", &F::Timer1Timer},
    },
};

// Steps the animation state over ticks nobody saw, without showing a frame. From any state the
// swing reaches it is back where it was after 40 ticks, so a day hidden costs at most 39 steps.
void SkipTicks(std::uint64_t ticks) {
    const bool onTheSwing = FrameNumber >= 1 && FrameNumber <= 21 &&
                            !(FrameNumber == 21 && Forward) && !(FrameNumber == 1 && !Forward);
    if (onTheSwing) {
        ticks %= 40;
    }
    for (; ticks > 0; --ticks) {
        FrameNumber += Forward ? 1 : -1;
        if (FrameNumber == 21) {
            Forward = false;
        }
        if (FrameNumber == 1) {
            Forward = true;
        }
    }
}

} // namespace

TOpstartDlg::TOpstartDlg(vcl::TComponent* Owner) : TForm(Owner) {
    vcl::ReadForm(*this, Bindings);
    // Hidden, the timer sleeps; before the dialog is shown again the ticks it missed are made
    // up, the many at once here, and the frame they reach is shown.
    Timer1->SetOnCatchUp([this](vcl::TObject*, std::uint64_t ticks) {
        SkipTicks(ticks);
        Filmpje();
    });
}

void TOpstartDlg::FormCreate(vcl::TObject*) {
    Forward = true;
    FrameNumber = 1;
}

void TOpstartDlg::Timer1Timer(vcl::TObject*) {
    // Only the first tick changes the interval; later ones leave the running timer alone.
    Timer1->SetInterval(40);
    if (Forward) {
        ++FrameNumber;
    } else {
        --FrameNumber;
    }
    Filmpje();
}

void TOpstartDlg::Filmpje() {
    vcl::TImage* frame = nullptr;
    switch (FrameNumber) {
    case 1:
        frame = p01;
        break;
    case 2:
        frame = p02;
        break;
    case 3:
        frame = p03;
        break;
    case 4:
        frame = p04;
        break;
    case 5:
        frame = p05;
        break;
    case 6:
        frame = p06;
        break;
    case 7:
        frame = p07;
        break;
    case 8:
        frame = p08;
        break;
    case 9:
        frame = p09;
        break;
    case 10:
        frame = p10;
        break;
    case 11:
        frame = p11;
        break;
    case 12:
        frame = p12;
        break;
    case 13:
        frame = p13;
        break;
    case 14:
        frame = p14;
        break;
    case 15:
        frame = p15;
        break;
    case 16:
        frame = p16;
        break;
    case 17:
        frame = p17;
        break;
    case 18:
        frame = p18;
        break;
    case 19:
        frame = p19;
        break;
    case 20:
        frame = p20;
        break;
    case 21:
        frame = p21;
        break;
    }
    if (frame != nullptr) {
        venster->SetPicture(frame->Picture());
    }
    // The turn comes after the frame is shown, so each end frame shows for one tick.
    if (FrameNumber == 21) {
        Forward = false;
    }
    if (FrameNumber == 1) {
        Forward = true;
    }
}
