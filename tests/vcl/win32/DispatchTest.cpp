// Clicks reach the game through the layer's one door, and an error raised in a handler goes to
// the application, not to the system, while the run goes on.
#include "LayerTest.h"
#include "SysUtils.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using win32test::EveryTick;
using win32test::HandleOf;
using win32test::LoopUntil;
using win32test::TextOf;

// Drives the probe form's buttons and judges the outcome by the names the form records in Events.
class Dispatch : public win32test::LayerTest {
protected:
    // Sent, not posted: the call returns only after the button has handled the click, handler
    // included, so a test can check the result on its next line.
    void Click(vcl::TButton* button) { SendMessageW(HandleOf(*button), BM_CLICK, 0, 0); }
    long Count(const char* event) const {
        return std::count(form->Events.begin(), form->Events.end(), event);
    }
};

TEST_F(Dispatch, AClickOnAButtonRunsItsOnClick) {
    ShowAndActivate(*form);
    Click(form->CancelButton);
    Click(form->OkButton);
    EXPECT_EQ(Count("cancel"), 1);
    EXPECT_EQ(form->Events.back(), "ok");
}

TEST_F(Dispatch, AnErrorInAHandlerGoesToOnExceptionAndTheRunGoesOn) {
    ShowAndActivate(*form);
    // Filled by reference from the handler below, which hangs on an application that TearDown
    // deletes after each test.
    std::vector<std::string> reported;
    vcl::Application->OnException = [&](vcl::TObject* sender, const std::exception& error) {
        EXPECT_EQ(sender, form->OkButton);
        reported.push_back(error.what());
    };
    form->OnOk = [] { throw std::runtime_error("the handler failed"); };
    Click(form->OkButton);
    // The second click shows that the first error did not leave the button or the dispatch stuck.
    Click(form->OkButton);
    EXPECT_EQ(reported, (std::vector<std::string>{"the handler failed", "the handler failed"}));

    form->OnOk = nullptr;
    Click(form->OkButton);
    // The two clicks whose handler threw are counted too: the form records the event whether or
    // not OnOk then fails.
    EXPECT_EQ(Count("ok"), 3);
    const long ticks = Count("tick");
    // Counted from the ticks so far, and two more are asked for, so that a single tick already
    // waiting is not enough.
    EXPECT_TRUE(LoopUntil([&] { return Count("tick") >= ticks + 2; }, "the timer ticks on"));
}

// The system's message box, its caption and the texts in it.
struct Box {
    std::string caption;
    std::vector<std::string> texts;
    bool ownerEnabled = true;
};

TEST_F(Dispatch, AnErrorWithoutOnExceptionIsShownInABoxCaptionedWithTheTitle) {
    ShowAndActivate(*form);
    form->OnOk = [] { throw vcl::Exception("the handler failed"); };
    std::vector<Box> boxes;
    const HWND owner = HandleOf(*form);
    // Set up before the click, because the click does not return while the box is open. The step
    // is called by a timer from the box's own loop and is the one that closes it.
    EveryTick(
        [&] {
            // Carries the result out through the LPARAM, as a callback passed to the system cannot
            // capture.
            struct Search {
                HWND box = nullptr;
            } search;
            EnumThreadWindows(
                GetCurrentThreadId(),
                [](HWND window, LPARAM found) {
                    wchar_t name[16] = {};
                    GetClassNameW(window, name, 16);
                    // #32770 is the system's window class for dialog boxes, message boxes among
                    // them.
                    if (IsWindowVisible(window) && std::wstring(name) == L"#32770") {
                        reinterpret_cast<Search*>(found)->box = window;
                    }
                    return TRUE;
                },
                reinterpret_cast<LPARAM>(&search));
            // The box is not up yet; false asks for another call at the next tick.
            if (search.box == nullptr) {
                return false;
            }
            // The owner's state has to be read now, while the box is still open.
            Box box{TextOf(search.box), {}, IsWindowEnabled(owner) != FALSE};
            for (HWND child = GetWindow(search.box, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT)) {
                box.texts.push_back(TextOf(child));
            }
            boxes.push_back(box);
            // Posted, so that this step finishes before the box acts on its OK and closes.
            PostMessageW(search.box, WM_COMMAND, IDOK, 0);
            return true;
        },
        "an error box comes up");
    Click(form->OkButton);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "tessolvane");
    EXPECT_NE(std::find(boxes[0].texts.begin(), boxes[0].texts.end(), "the handler failed"),
              boxes[0].texts.end());
    EXPECT_FALSE(boxes[0].ownerEnabled) << "the window took input while the box was up";

    // Closing the box must give the window its input back.
    EXPECT_TRUE(IsWindowEnabled(owner));
    form->OnOk = nullptr;
    Click(form->OkButton);
    EXPECT_EQ(form->Events.back(), "ok");
}

} // namespace
