// Either dialog, closed in every way the player can: it comes up modal over the board, goes, and
// leaves the board focused and taking clicks, with the start-up dialog never coming back.
#include "GameTest.h"

#include <QWindow>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <utility>

namespace {

using gametest::CloseWay;
using guitest::W;

struct Dialog {
    const char* name;
    bool startup; // else the About dialog, opened from the started game
    vcl::TForm* (*form)();
    vcl::TButton* (*ok)();
    // The board's button that has the focus once the dialog is gone: the start-up dialog leaves
    // it where the board starts it, the About dialog on the button that opened it.
    vcl::TButton* TForm1::*focusAfter;
};

void PrintTo(const Dialog& dialog, std::ostream* out) {
    *out << dialog.name;
}

const Dialog kDialogs[] = {
    {"Startup", true, []() -> vcl::TForm* { return OpstartDlg; }, [] { return OpstartDlg->OKBtn; },
     &TForm1::SluiKn},
    {"About", false, []() -> vcl::TForm* { return AboutDlg; }, [] { return AboutDlg->OKBtn; },
     &TForm1::Button1},
};

class DialogClosing : public gametest::GameTest,
                      public testing::WithParamInterface<std::tuple<Dialog, CloseWay>> {
protected:
    void Open(const Dialog& dialog, std::function<void()> whileUp) {
        if (dialog.startup) {
            ShowBoard(std::move(whileUp));
        } else {
            StartGame();
            OpenAbout(std::move(whileUp));
        }
    }
};

TEST_P(DialogClosing, ComesUpOverTheBoardAndHandsItBackReadyForPlay) {
    const auto& [dialog, way] = GetParam();
    vcl::TForm* form = dialog.form();
    Open(dialog, [&dialog, &way, form] {
        EXPECT_TRUE(W(Form1)->isVisible());
        EXPECT_TRUE(form->Modal());
        EXPECT_EQ(QApplication::activeModalWidget(), W(form));
        EXPECT_EQ(W(form)->windowHandle()->transientParent(), W(Form1)->windowHandle());
        EXPECT_TRUE(gametest::CentredOnScreen(form));
        EXPECT_TRUE(gametest::FocusComesTo(dialog.ok()));
        way.close(form, dialog.ok());
    });

    EXPECT_EQ(form->ModalResult(), way.modalResult);
    EXPECT_FALSE(W(form)->isVisible());
    EXPECT_EQ(vcl::Application->FocusedForm(), Form1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    vcl::TButton* focusAfter = Form1->*dialog.focusAfter;
    EXPECT_TRUE(QTest::qWaitFor([focusAfter] {
        return QApplication::activeWindow() == W(Form1) && guitest::Focus() == W(focusAfter);
    })) << "the board's "
        << focusAfter->Name() << " button does not have the focus";
    EXPECT_FALSE(vcl::Application->Terminated());
    EXPECT_EQ(StartupShowings(), 1) << "the start-up dialog came back";

    const std::string before = Form1->E11->Text();
    gametest::ClickAsPlayer(Form1->Hoog11);
    EXPECT_NE(Form1->E11->Text(), before) << "the board takes no clicks";
}

INSTANTIATE_TEST_SUITE_P(EveryWay, DialogClosing,
                         testing::Combine(testing::ValuesIn(kDialogs),
                                          testing::ValuesIn(gametest::CloseWays())),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name;
                         });

} // namespace
