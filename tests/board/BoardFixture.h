// A started game, as the start code builds it, with the start-up dialog already dismissed, and
// what the board's tests read off it.
#pragma once

#include "GameTest.h"
#include "SystemClock.h"
#include "TestHooks.h"

#include <string>

class BoardTest : public gametest::GameTest {
protected:
    // Shows the board and dismisses the start-up dialog it greets the player with.
    void Start() { StartGame(); }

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
