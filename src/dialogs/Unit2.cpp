// The About dialog is all description: it has no handlers of its own.
#include "Unit2.h"

#include "FormReader.h"

TAboutDlg* AboutDlg = nullptr;

namespace {

using F = TAboutDlg;

const vcl::TFormBindings<TAboutDlg> Bindings{
    "Unit2.dfm",
    {
        {"Bevel1", &F::Bevel1},
        {"Label1", &F::Label1},
        {"Image1", &F::Image1},
        {"Label4", &F::Label4},
        {"Bevel2", &F::Bevel2},
        {"OKBtn", &F::OKBtn},
    },
    {},
};

} // namespace

TAboutDlg::TAboutDlg(vcl::TComponent* Owner) : TForm(Owner) {
    vcl::ReadForm(*this, Bindings);
}
