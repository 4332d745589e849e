// A started game, as the start code builds it, with the start-up dialog already dismissed.
#pragma once

#include "GuiTest.h"
#include "SystemClock.h"
#include "TestHooks.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <gtest/gtest.h>
#include <string>

class BoardTest : public testing::Test {
protected:
    void SetUp() override {
        new vcl::TApplication("/usr/games/tessolvane");
        vcl::Application->CreateForm(Form1);
        vcl::Application->CreateForm(AboutDlg);
        vcl::Application->CreateForm(OpstartDlg);
    }

    void TearDown() override {
        PuzzleClock = &UtcMillisecondsOfDay;
        delete vcl::Application;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(w->isVisible()) << "a window was left open";
        }
    }

    // Shows the board and dismisses the start-up dialog it greets the player with.
    void Start() {
        guitest::WhenShown(OpstartDlg, [] { guitest::Click(OpstartDlg->OKBtn); });
        Form1->Show();
        ASSERT_TRUE(guitest::WaitUntil([] {
            return vcl::Application->FocusedForm() == Form1 &&
                   !guitest::W(OpstartDlg)->isVisible() && FrameNumber != 0 &&
                   QApplication::activeWindow() == guitest::W(Form1);
        }));
    }

    static std::string Text(const vcl::TEdit* field) { return field->Text(); }

    static bool Shows(const vcl::TImage* lamp, const vcl::TImage* holder) {
        return vcl::testing::ImageOf(lamp->Picture()) == vcl::testing::ImageOf(holder->Picture());
    }
    static bool GreenLit() {
        return Shows(Form1->GroenLampje, Form1->GroenLicht) &&
               Shows(Form1->RoodLampje, Form1->RoodDonker);
    }
    static bool RedLit() {
        return Shows(Form1->GroenLampje, Form1->GroenDonker) &&
               Shows(Form1->RoodLampje, Form1->RoodLicht);
    }
};
