object AboutDlg: TAboutDlg
  Left = 245
  Top = 108
  BorderStyle = bsDialog
  Caption = 'About'
  ClientHeight = 251
  ClientWidth = 217
  Color = clMenu
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon.File = 'abouticon.ico'
  OldCreateOrder = True
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  object Bevel1: TBevel
    Left = 8
    Top = 8
    Width = 201
    Height = 193
    Shape = bsFrame
  end
  object Label1: TLabel
    Left = 50
    Top = 40
    Width = 109
    Height = 24
    Caption = 'Tessolvane'
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -19
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = False
  end
  object Image1: TImage
    Left = 71
    Top = 75
    Width = 64
    Height = 64
    AccessibleName = 'A cyan ball in a green frame'
    Picture.File = 'about.bmp'
  end
  object Label4: TLabel
    Left = 40
    Top = 176
    Width = 141
    Height = 13
    Caption = 'tessolvane@example.org'
  end
  object Bevel2: TBevel
    Left = 70
    Top = 74
    Width = 65
    Height = 65
  end
  object OKBtn: TButton
    Left = 8
    Top = 212
    Width = 201
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
  end
end
