object OpstartDlg: TOpstartDlg
  Left = 367
  Top = 259
  BorderStyle = bsDialog
  Caption = 'press OK'
  ClientHeight = 217
  ClientWidth = 178
  Color = clMenu
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OldCreateOrder = True
  Position = poScreenCenter
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Bevel1: TBevel
    Left = 8
    Top = 8
    Width = 161
    Height = 161
    Shape = bsFrame
  end
  object venster: TImage
    Left = 53
    Top = 56
    Width = 64
    Height = 64
    AccessibleName = 'Animation: a cyan ball swinging left and right in a green frame'
  end
  object Zwel: TLabel
    Left = 33
    Top = 21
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
  object Label1: TLabel
    Left = 40
    Top = 130
    Width = 93
    Height = 13
    Caption = 'Tessolvane team'
  end
  object Label2: TLabel
    Left = 56
    Top = 144
    Width = 58
    Height = 13
    Caption = 'januari 2006'
  end
  object Bevel2: TBevel
    Left = 52
    Top = 55
    Width = 65
    Height = 65
  end
  object OKBtn: TButton
    Left = 7
    Top = 180
    Width = 162
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
    TabOrder = 0
  end
  object Timer1: TTimer
    OnTimer = Timer1Timer
  end
  object p01: TImage
    Left = 277
    Top = 80
    Width = 64
    Height = 64
    Picture.File = 'frames/frame01.bmp'
  end
  object p02: TImage
    Left = 349
    Top = 80
    Width = 64
    Height = 64
    Picture.File = 'frames/frame02.bmp'
  end
  object p03: TImage
    Left = 277
    Top = 152
    Width = 64
    Height = 64
    Picture.File = 'frames/frame03.bmp'
  end
  object p04: TImage
    Left = 349
    Top = 152
    Width = 64
    Height = 64
    Picture.File = 'frames/frame04.bmp'
  end
  object p05: TImage
    Left = 277
    Top = 224
    Width = 64
    Height = 64
    Picture.File = 'frames/frame05.bmp'
  end
  object p06: TImage
    Left = 349
    Top = 224
    Width = 64
    Height = 64
    Picture.File = 'frames/frame06.bmp'
  end
  object p07: TImage
    Left = 277
    Top = 296
    Width = 64
    Height = 64
    Picture.File = 'frames/frame07.bmp'
  end
  object p08: TImage
    Left = 349
    Top = 296
    Width = 64
    Height = 64
    Picture.File = 'frames/frame08.bmp'
  end
  object p09: TImage
    Left = 13
    Top = 248
    Width = 64
    Height = 64
    Picture.File = 'frames/frame09.bmp'
  end
  object p10: TImage
    Left = 85
    Top = 248
    Width = 64
    Height = 64
    Picture.File = 'frames/frame10.bmp'
  end
  object p11: TImage
    Left = 157
    Top = 256
    Width = 64
    Height = 64
    Picture.File = 'frames/frame11.bmp'
  end
  object p12: TImage
    Left = 13
    Top = 320
    Width = 64
    Height = 64
    Picture.File = 'frames/frame12.bmp'
  end
  object p13: TImage
    Left = 85
    Top = 320
    Width = 64
    Height = 64
    Picture.File = 'frames/frame13.bmp'
  end
  object p14: TImage
    Left = 157
    Top = 328
    Width = 64
    Height = 64
    Picture.File = 'frames/frame14.bmp'
  end
  object p15: TImage
    Left = 21
    Top = 392
    Width = 64
    Height = 64
    Picture.File = 'frames/frame15.bmp'
  end
  object p16: TImage
    Left = 93
    Top = 392
    Width = 64
    Height = 64
    Picture.File = 'frames/frame16.bmp'
  end
  object p17: TImage
    Left = 165
    Top = 400
    Width = 64
    Height = 64
    Picture.File = 'frames/frame17.bmp'
  end
  object p18: TImage
    Left = 21
    Top = 464
    Width = 64
    Height = 64
    Picture.File = 'frames/frame18.bmp'
  end
  object p19: TImage
    Left = 93
    Top = 464
    Width = 64
    Height = 64
    Picture.File = 'frames/frame19.bmp'
  end
  object p20: TImage
    Left = 173
    Top = 464
    Width = 64
    Height = 64
    Picture.File = 'frames/frame20.bmp'
  end
  object p21: TImage
    Left = 245
    Top = 464
    Width = 64
    Height = 64
    Picture.File = 'frames/frame21.bmp'
  end
end
