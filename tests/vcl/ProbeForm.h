// A small window built from a description given as text, to try the library's rules on.
#pragma once

#include "ExtCtrls.h"
#include "FormReader.h"
#include "Forms.h"
#include "StdCtrls.h"

#include <functional>
#include <string>
#include <vector>

class TProbeForm : public vcl::TForm {
public:
    TProbeForm(vcl::TComponent* Owner, std::string_view text) : TForm(Owner) {
        using F = TProbeForm;
        static const vcl::TFormBindings<TProbeForm> bindings{
            "Probe.dfm",
            {{"OkButton", &F::OkButton},
             {"CancelButton", &F::CancelButton},
             {"Field", &F::Field},
             {"Ticker", &F::Ticker}},
            {{"FormCreate", &F::FormCreate},
             {"FormActivate", &F::FormActivate},
             {"OkClick", &F::OkClick},
             {"CancelClick", &F::CancelClick},
             {"Tick", &F::Tick}},
        };
        vcl::TBindingsBinder<TProbeForm> binder(*this, bindings);
        vcl::ReadFormText(*this, text, bindings.Description, binder);
    }
    std::string_view ClassName() const override { return "TProbeForm"; }

    vcl::TButton* OkButton = nullptr;
    vcl::TButton* CancelButton = nullptr;
    vcl::TEdit* Field = nullptr;
    vcl::TTimer* Ticker = nullptr;

    std::vector<std::string> Events;
    // What a click on OK does besides being recorded; a test may make it fail.
    std::function<void()> OnOk;

    void FormCreate(vcl::TObject*) {
        // Runs last: every control already exists with its properties.
        Events.push_back("create:" + OkButton->Caption() + ":" + Field->Text());
    }
    void FormActivate(vcl::TObject*) { Events.push_back("activate"); }
    void OkClick(vcl::TObject*) {
        Events.push_back("ok");
        if (OnOk) {
            OnOk();
        }
    }
    void CancelClick(vcl::TObject*) { Events.push_back("cancel"); }
    void Tick(vcl::TObject*) { Events.push_back("tick"); }
};

// A description every test starts from; the error cases change one line of it.
inline const std::string kProbeDescription = R"(object Probe: TProbeForm
  Left = 10
  Top = 20
  BorderStyle = bsDialog
  Caption = 'Probe'
  ClientHeight = 120
  ClientWidth = 200
  Color = clMenu
  OldCreateOrder = True
  Position = poScreenCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  object OkButton: TButton
    Left = 10
    Top = 80
    Width = 80
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 1
    OnClick = OkClick
  end
  object CancelButton: TButton
    Left = 100
    Top = 80
    Width = 80
    Height = 25
    Caption = 'Cancel'
    Cancel = True
    TabOrder = 2
    OnClick = CancelClick
  end
  object Field: TEdit
    Left = 10
    Top = 10
    Width = 37
    Height = 34
    AutoSize = False
    Color = clBlack
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 0
    Text = '19'
  end
  object Ticker: TTimer
    Interval = 20
    OnTimer = Tick
  end
end
)";
