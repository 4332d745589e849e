object Form1: TForm1
  Left = 218
  Top = 105
  BorderStyle = bsDialog
  Caption = 'Tessolvane'
  ClientHeight = 456
  ClientWidth = 484
  Color = clMenu
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  Icon.File = 'mainicon.ico'
  OldCreateOrder = True
  Position = poScreenCenter
  OnActivate = FormActivate
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object E11: TEdit
    Left = 33
    Top = 44
    Width = 37
    Height = 34
    AccessibleName = 'Cell, column 1 row 1'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 20
    Text = '2'
  end
  object E21: TEdit
    Left = 116
    Top = 44
    Width = 37
    Height = 34
    AccessibleName = 'Cell, column 2 row 1'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 30
    Text = '2'
  end
  object E31: TEdit
    Left = 196
    Top = 44
    Width = 37
    Height = 34
    AccessibleName = 'Cell, column 3 row 1'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 29
    Text = '2'
  end
  object E12: TEdit
    Left = 33
    Top = 114
    Width = 37
    Height = 34
    AccessibleName = 'Cell, column 1 row 2'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 28
    Text = '2'
  end
  object E22: TEdit
    Left = 116
    Top = 114
    Width = 37
    Height = 34
    AccessibleName = 'Cell, column 2 row 2'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 27
    Text = '2'
  end
  object E32: TEdit
    Left = 196
    Top = 114
    Width = 37
    Height = 34
    AccessibleName = 'Cell, column 3 row 2'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 26
    Text = '2'
  end
  object E13: TEdit
    Left = 32
    Top = 184
    Width = 37
    Height = 34
    AccessibleName = 'Cell, column 1 row 3'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 25
    Text = '2'
  end
  object E23: TEdit
    Left = 116
    Top = 184
    Width = 37
    Height = 34
    AccessibleName = 'Cell, column 2 row 3'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 24
    Text = '2'
  end
  object E33: TEdit
    Left = 196
    Top = 184
    Width = 37
    Height = 34
    AccessibleName = 'Cell, column 3 row 3'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clLime
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 23
    Text = '2'
  end
  object P1: TEdit
    Left = 267
    Top = 44
    Width = 70
    Height = 34
    AccessibleName = 'Row 1 product'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clAqua
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 31
    Text = '8'
  end
  object P2: TEdit
    Left = 267
    Top = 114
    Width = 70
    Height = 34
    AccessibleName = 'Row 2 product'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clAqua
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 32
    Text = '8'
  end
  object P3: TEdit
    Left = 267
    Top = 184
    Width = 70
    Height = 34
    AccessibleName = 'Row 3 product'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clAqua
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 33
    Text = '8'
  end
  object PDoel1: TEdit
    Left = 348
    Top = 44
    Width = 70
    Height = 34
    AccessibleName = 'Target of row 1'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 40
    Text = ''
  end
  object PDoel2: TEdit
    Left = 348
    Top = 114
    Width = 70
    Height = 34
    AccessibleName = 'Target of row 2'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 39
    Text = ''
  end
  object PDoel3: TEdit
    Left = 348
    Top = 184
    Width = 70
    Height = 34
    AccessibleName = 'Target of row 3'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 38
    Text = ''
  end
  object S1: TEdit
    Left = 18
    Top = 254
    Width = 70
    Height = 34
    AccessibleName = 'Column 1 product'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clAqua
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 22
    Text = '8'
  end
  object S2: TEdit
    Left = 101
    Top = 254
    Width = 70
    Height = 34
    AccessibleName = 'Column 2 product'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clAqua
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 21
    Text = '8'
  end
  object S3: TEdit
    Left = 182
    Top = 254
    Width = 70
    Height = 34
    AccessibleName = 'Column 3 product'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clAqua
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 34
    Text = '8'
  end
  object SDoel1: TEdit
    Left = 18
    Top = 293
    Width = 70
    Height = 34
    AccessibleName = 'Target of column 1'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 35
    Text = ''
  end
  object SDoel2: TEdit
    Left = 101
    Top = 293
    Width = 70
    Height = 34
    AccessibleName = 'Target of column 2'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 36
    Text = ''
  end
  object SDoel3: TEdit
    Left = 182
    Top = 294
    Width = 70
    Height = 34
    AccessibleName = 'Target of column 3'
    AutoSize = False
    Color = clBlack
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWhite
    Font.Height = -27
    Font.Name = 'Courier New'
    Font.Style = [fsBold]
    ParentFont = False
    ReadOnly = True
    TabOrder = 37
    Text = ''
  end
  object Hoog11: TButton
    Left = 33
    Top = 32
    Width = 37
    Height = 10
    AccessibleName = 'Up, column 1 row 1'
    TabOrder = 2
    OnClick = Hoog11Click
  end
  object Laag11: TButton
    Left = 33
    Top = 80
    Width = 37
    Height = 10
    AccessibleName = 'Down, column 1 row 1'
    TabOrder = 15
    OnClick = Laag11Click
  end
  object Hoog21: TButton
    Left = 116
    Top = 32
    Width = 37
    Height = 10
    AccessibleName = 'Up, column 2 row 1'
    TabOrder = 3
    OnClick = Hoog21Click
  end
  object Laag21: TButton
    Left = 115
    Top = 80
    Width = 37
    Height = 10
    AccessibleName = 'Down, column 2 row 1'
    TabOrder = 14
    OnClick = Laag21Click
  end
  object Hoog31: TButton
    Left = 196
    Top = 32
    Width = 37
    Height = 10
    AccessibleName = 'Up, column 3 row 1'
    TabOrder = 8
    OnClick = Hoog31Click
  end
  object Laag31: TButton
    Left = 196
    Top = 80
    Width = 37
    Height = 10
    AccessibleName = 'Down, column 3 row 1'
    TabOrder = 13
    OnClick = Laag31Click
  end
  object Hoog12: TButton
    Left = 33
    Top = 102
    Width = 37
    Height = 10
    AccessibleName = 'Up, column 1 row 2'
    TabOrder = 7
    OnClick = Hoog12Click
  end
  object Laag12: TButton
    Left = 33
    Top = 150
    Width = 37
    Height = 10
    AccessibleName = 'Down, column 1 row 2'
    TabOrder = 12
    OnClick = Laag12Click
  end
  object Hoog22: TButton
    Left = 116
    Top = 102
    Width = 37
    Height = 10
    AccessibleName = 'Up, column 2 row 2'
    TabOrder = 6
    OnClick = Hoog22Click
  end
  object Laag22: TButton
    Left = 116
    Top = 150
    Width = 37
    Height = 10
    AccessibleName = 'Down, column 2 row 2'
    TabOrder = 11
    OnClick = Laag22Click
  end
  object Hoog32: TButton
    Left = 196
    Top = 102
    Width = 37
    Height = 10
    AccessibleName = 'Up, column 3 row 2'
    TabOrder = 5
    OnClick = Hoog32Click
  end
  object Laag32: TButton
    Left = 196
    Top = 150
    Width = 37
    Height = 10
    AccessibleName = 'Down, column 3 row 2'
    TabOrder = 19
    OnClick = Laag32Click
  end
  object Hoog13: TButton
    Left = 32
    Top = 172
    Width = 37
    Height = 10
    AccessibleName = 'Up, column 1 row 3'
    TabOrder = 4
    OnClick = Hoog13Click
  end
  object Laag13: TButton
    Left = 32
    Top = 220
    Width = 37
    Height = 10
    AccessibleName = 'Down, column 1 row 3'
    TabOrder = 18
    OnClick = Laag13Click
  end
  object Hoog23: TButton
    Left = 116
    Top = 172
    Width = 37
    Height = 10
    AccessibleName = 'Up, column 2 row 3'
    TabOrder = 10
    OnClick = Hoog23Click
  end
  object Laag23: TButton
    Left = 116
    Top = 220
    Width = 37
    Height = 10
    AccessibleName = 'Down, column 2 row 3'
    TabOrder = 17
    OnClick = Laag23Click
  end
  object Hoog33: TButton
    Left = 195
    Top = 172
    Width = 37
    Height = 10
    AccessibleName = 'Up, column 3 row 3'
    TabOrder = 9
    OnClick = Hoog33Click
  end
  object Laag33: TButton
    Left = 196
    Top = 220
    Width = 37
    Height = 10
    AccessibleName = 'Down, column 3 row 3'
    TabOrder = 16
    OnClick = Laag33Click
  end
  object SluiKn: TButton
    Left = 384
    Top = 413
    Width = 89
    Height = 25
    Caption = 'Close'
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'Verdana'
    Font.Style = []
    ParentFont = False
    TabOrder = 0
    OnClick = SluiKnClick
  end
  object Button1: TButton
    Left = 280
    Top = 413
    Width = 89
    Height = 25
    Caption = 'About'
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'Verdana'
    Font.Style = []
    ParentFont = False
    TabOrder = 1
    OnClick = Button1Click
  end
  object npuzzle: TButton
    Left = 320
    Top = 269
    Width = 153
    Height = 43
    Caption = 'New puzzle'
    Font.Charset = ANSI_CHARSET
    Font.Color = clWindowText
    Font.Height = -13
    Font.Name = 'Verdana'
    Font.Style = []
    ParentFont = False
    TabOrder = 41
    OnClick = npuzzleClick
  end
  object GroenDonker: TImage
    Left = 528
    Top = 64
    Width = 18
    Height = 18
    Picture.File = 'lamps/groendonker.bmp'
    Visible = False
  end
  object GroenLicht: TImage
    Left = 552
    Top = 64
    Width = 18
    Height = 18
    Picture.File = 'lamps/groenlicht.bmp'
    Visible = False
  end
  object RoodDonker: TImage
    Left = 528
    Top = 96
    Width = 18
    Height = 18
    Picture.File = 'lamps/rooddonker.bmp'
    Visible = False
  end
  object RoodLicht: TImage
    Left = 552
    Top = 96
    Width = 18
    Height = 18
    Picture.File = 'lamps/roodlicht.bmp'
    Visible = False
  end
  object GroenLampje: TImage
    Left = 281
    Top = 293
    Width = 18
    Height = 18
    AccessibleName = 'Green lamp'
    AccessibleDescription = 'Lit'
    Picture.File = 'lamps/groenlicht.bmp'
  end
  object RoodLampje: TImage
    Left = 281
    Top = 270
    Width = 18
    Height = 18
    AccessibleName = 'Red lamp'
    AccessibleDescription = 'Dark'
    Picture.File = 'lamps/rooddonker.bmp'
  end
end
