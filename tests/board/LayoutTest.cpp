// The board as it is laid out: every control's place, size, look and role.
#include "BoardFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

using guitest::W;

// What one case of the layout test needs. The control is fetched by a function and not held as a
// pointer, because the table of cases is built before any test has created Form1.
struct Placement {
    const char* name;
    vcl::TControl* (*control)();
    QRect geometry;
};

class BoardLayout : public BoardTest, public testing::WithParamInterface<Placement> {};

TEST_P(BoardLayout, ControlSitsWhereTheBoardPutsIt) {
    const Placement& p = GetParam();
    const vcl::TControl* control = p.control();
    ASSERT_NE(control, nullptr);
    // The name comes from the same token as the member in AT, so the control must carry the name
    // of the member that points to it.
    EXPECT_EQ(control->Name(), p.name);
    // Qt gives a child's geometry relative to its parent, so this compares place and size in the
    // coordinates of the board.
    EXPECT_EQ(W(control)->geometry(), p.geometry) << p.name;
}

// Turns one member name into both the text to compare and the function that finds the control. The
// lambda captures nothing, so it converts to the plain function pointer in Placement, and Form1 is
// read only when the case runs.
#define AT(name, l, t, w, h)                                                                       \
    Placement {                                                                                    \
#name, []() -> vcl::TControl* { return Form1->name; }, QRect(l, t, w, h)                   \
    }

// The rows of cells lie 70 pixels apart, but a few controls stand one pixel off their neighbours,
// such as E13 at 32, Laag21 at 115, Hoog33 at 195 and SDoel3 at 294. These are the expected places
// and must not be evened out. The four picture holders start at x = 528, beyond the board's width
// of 484. The names also label the cases, so each may appear only once.
INSTANTIATE_TEST_SUITE_P(
    Board, BoardLayout,
    testing::Values(
        AT(E11, 33, 44, 37, 34), AT(E21, 116, 44, 37, 34), AT(E31, 196, 44, 37, 34),
        AT(E12, 33, 114, 37, 34), AT(E22, 116, 114, 37, 34), AT(E32, 196, 114, 37, 34),
        AT(E13, 32, 184, 37, 34), AT(E23, 116, 184, 37, 34), AT(E33, 196, 184, 37, 34),
        AT(P1, 267, 44, 70, 34), AT(P2, 267, 114, 70, 34), AT(P3, 267, 184, 70, 34),
        AT(PDoel1, 348, 44, 70, 34), AT(PDoel2, 348, 114, 70, 34), AT(PDoel3, 348, 184, 70, 34),
        AT(S1, 18, 254, 70, 34), AT(S2, 101, 254, 70, 34), AT(S3, 182, 254, 70, 34),
        AT(SDoel1, 18, 293, 70, 34), AT(SDoel2, 101, 293, 70, 34), AT(SDoel3, 182, 294, 70, 34),
        AT(Hoog11, 33, 32, 37, 10), AT(Laag11, 33, 80, 37, 10), AT(Hoog21, 116, 32, 37, 10),
        AT(Laag21, 115, 80, 37, 10), AT(Hoog31, 196, 32, 37, 10), AT(Laag31, 196, 80, 37, 10),
        AT(Hoog12, 33, 102, 37, 10), AT(Laag12, 33, 150, 37, 10), AT(Hoog22, 116, 102, 37, 10),
        AT(Laag22, 116, 150, 37, 10), AT(Hoog32, 196, 102, 37, 10), AT(Laag32, 196, 150, 37, 10),
        AT(Hoog13, 32, 172, 37, 10), AT(Laag13, 32, 220, 37, 10), AT(Hoog23, 116, 172, 37, 10),
        AT(Laag23, 116, 220, 37, 10), AT(Hoog33, 195, 172, 37, 10), AT(Laag33, 196, 220, 37, 10),
        AT(SluiKn, 384, 413, 89, 25), AT(Button1, 280, 413, 89, 25), AT(npuzzle, 320, 269, 153, 43),
        AT(GroenDonker, 528, 64, 18, 18), AT(GroenLicht, 552, 64, 18, 18),
        AT(RoodDonker, 528, 96, 18, 18), AT(RoodLicht, 552, 96, 18, 18),
        AT(GroenLampje, 281, 293, 18, 18), AT(RoodLampje, 281, 270, 18, 18)),
    [](const auto& info) { return std::string(info.param.name); });

#undef AT

TEST_F(BoardTest, NumberFieldsAreBoldReadOnlyDigitsOnBlack) {
    // A sample of each kind of field: green for the cells, cyan for the products and white for the
    // targets.
    const std::vector<std::pair<vcl::TEdit*, QColor>> fields{
        {Form1->E11, Qt::green}, {Form1->E33, Qt::green},    {Form1->P1, Qt::cyan},
        {Form1->S3, Qt::cyan},   {Form1->PDoel2, Qt::white}, {Form1->SDoel3, Qt::white}};
    for (const auto& [field, digits] : fields) {
        // The cast is unchecked and holds only as long as a TEdit is backed by a QLineEdit.
        auto* edit = static_cast<QLineEdit*>(W(field));
        EXPECT_TRUE(edit->isReadOnly()) << field->Name();
        // In Qt's palette, Base is the background of an entry field and Text the colour of what is
        // written in it.
        EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(Qt::black)) << field->Name();
        EXPECT_EQ(edit->palette().color(QPalette::Text), digits) << field->Name();
        EXPECT_TRUE(edit->font().bold());
        EXPECT_EQ(edit->font().pixelSize(), 27);
        EXPECT_EQ(field->Font().Name, "Courier New");
        EXPECT_EQ(edit->focusPolicy(), Qt::StrongFocus) << "every number field is a tab stop";
    }
}

TEST_F(BoardTest, ButtonsCarryTheirCaptionsAndStepButtonsNone) {
    EXPECT_EQ(Form1->SluiKn->Caption(), "Close");
    EXPECT_EQ(Form1->Button1->Caption(), "About");
    EXPECT_EQ(Form1->npuzzle->Caption(), "New puzzle");
    for (vcl::TButton* b : {Form1->SluiKn, Form1->Button1, Form1->npuzzle}) {
        EXPECT_EQ(b->Font().Name, "Verdana");
        // By the VCL's convention, a negative height gives the size of the characters themselves,
        // without the leading above them.
        EXPECT_EQ(b->Font().Height, -13);
        // With neither role set on these buttons, Enter acts through the focus alone and Escape
        // presses nothing, as the key tests of the board expect.
        EXPECT_FALSE(b->Default());
        EXPECT_FALSE(b->Cancel());
    }
    for (vcl::TButton* b : {Form1->Hoog11, Form1->Laag23, Form1->Hoog33}) {
        // Read from the Qt button itself, so this covers what is drawn and not just the caption
        // property.
        EXPECT_EQ(static_cast<QPushButton*>(W(b))->text(), "");
        EXPECT_EQ(b->Font().Name, "MS Sans Serif") << "step buttons keep the window's font";
    }
}

TEST_F(BoardTest, PictureHoldersAreHiddenAndTheLampsShowTheirStartPictures) {
    for (vcl::TImage* holder :
         {Form1->GroenDonker, Form1->GroenLicht, Form1->RoodDonker, Form1->RoodLicht}) {
        // The holders are never seen but must keep their pictures, since GreenLit and RedLit tell
        // a lamp's state by comparing it with them.
        EXPECT_FALSE(holder->Visible());
        // The same 18 by 18 pixels as the lamps that show these pictures.
        EXPECT_EQ(holder->Picture().Width(), 18);
        EXPECT_EQ(holder->Picture().Height(), 18);
    }
    EXPECT_TRUE(Form1->GroenLampje->Visible());
    EXPECT_TRUE(Form1->RoodLampje->Visible());
    // The game has not been started here, so the green lamp is part of the layout and not the
    // result of a check.
    EXPECT_TRUE(GreenLit());
}

TEST_F(BoardTest, WindowIsCentredFixedAndCarriesTheIcon) {
    Start();
    QWidget* board = W(Form1);
    // The full screen, including any part that a task bar covers.
    const QRect screen = board->screen()->geometry();
    // The frame counts, not just the area inside it: a frame 484 wide on a screen of 1920 starts
    // at (1920 - 484) / 2 = 718. On a screen smaller than the frame the result would be negative,
    // and the limit of 0 keeps the top left corner in view.
    EXPECT_EQ(board->frameGeometry().left(),
              std::max(0, (screen.width() - board->frameGeometry().width()) / 2));
    EXPECT_EQ(board->frameGeometry().top(),
              std::max(0, (screen.height() - board->frameGeometry().height()) / 2));
    // Equal minimum and maximum sizes are what keep the player from resizing the window.
    EXPECT_EQ(board->minimumSize(), QSize(484, 456));
    EXPECT_EQ(board->maximumSize(), QSize(484, 456));
    EXPECT_FALSE(board->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(board->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(board->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(board->windowIcon().isNull());
    EXPECT_EQ(vcl::Application->MainForm(), Form1);
}

} // namespace
