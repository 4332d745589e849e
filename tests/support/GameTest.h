// The game's three windows made and torn down as a run does, and the steps the window tests share.
#pragma once

#include "GuiTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <QImage>
#include <QList>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace gametest {

// The three windows in the order the start code creates them.
void CreateWindows();

// The application object alone; the test creates the windows it needs. Tearing down ends the
// application as the run's end does, and checks that no window and no timer outlived it.
class ApplicationTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Ends the application as the run's end does, destroying its windows, and forgets them.
    static void DestroyApplication();

    // How many timers were taken before the test made any window.
    int timersBefore_ = 0;

private:
    QList<QWidget*> windowsBefore_;
};

// The game's three windows built at a moment of a clock the test moves on by hand; the timers
// keep their schedule by that clock until the test has torn the windows down.
class HandClockTest : public ApplicationTest {
protected:
    explicit HandClockTest(std::chrono::nanoseconds start) : now_(start) {}
    void SetUp() override {
        ApplicationTest::SetUp();
        CreateWindows();
    }
    void Pass(std::int64_t ms) { now_ += std::chrono::milliseconds(ms); }

private:
    std::chrono::nanoseconds now_;
    vcl::testing::ScopedTimerClock clock_{[this] { return now_; }};
};

// Watches a dialog come up. A showing no test step asked for is a failure, and the dialog is
// closed at once: it would otherwise wait for a player who is not there. `stopReturns` then
// keeps whatever brought it up from doing so again and again. An asked-for showing that the
// test fails to end is ended, as a failure, after a patient while.
class DialogWatch : public QObject {
public:
    DialogWatch(vcl::TForm* dialog, std::function<void()> stopReturns);
    // The next showing is one the test asked for.
    void Expect() { expected_ = true; }
    int Showings() const { return showings_; }
    // A step of the test runs while the dialog is up: however long it takes, the dialog is not
    // lost until it is over.
    void StepRunning(bool running) { stepRunning_ = running; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    vcl::TForm* dialog_;
    std::function<void()> stopReturns_;
    void EndLostShowing(int showing);

    bool expected_ = false;
    bool stepRunning_ = false;
    int showings_ = 0;
};

// The application with its three windows, all hidden, as right after start-up.
class GameTest : public ApplicationTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the board, whose first activation brings up the start-up dialog modally; `whileUp`
    // runs once the dialog is up. Returns once the dialog is closed and the board is the
    // focused form again. A dialog that `whileUp` leaves open is a failure and is closed here.
    void ShowBoard(std::function<void()> whileUp);

    // Shows the board and closes the start-up dialog with OK, as the player would.
    void StartGame();

    // The next showing of the start-up dialog is one the test brings about itself, as when it
    // runs the whole application loop.
    void ExpectStartupDialog() { startupWatch_->Expect(); }

    // Opens the About dialog with the board's About button, as the window system delivers the
    // click; `whileUp` runs once it is up. Returns once it is closed again.
    void OpenAbout(std::function<void()> whileUp);

    int StartupShowings() const { return startupWatch_->Showings(); }
    int AboutShowings() const { return aboutWatch_->Showings(); }

private:
    // Brings a dialog up, runs `whileUp` once it is up, and returns once it is gone and
    // `backAgain` holds.
    static void ThroughDialog(DialogWatch& watch, vcl::TForm* dialog, const std::string& what,
                              const std::function<void()>& bringUp, std::function<void()> whileUp,
                              const std::function<bool()>& backAgain);

    std::unique_ptr<DialogWatch> startupWatch_;
    std::unique_ptr<DialogWatch> aboutWatch_;
};

// Clicks a control as the window system delivers a click, so that a window kept from input by
// a modal one ignores it, as it would ignore the player.
void ClickAsPlayer(const vcl::TControl* control);

// Waits until the keyboard focus is on the given button of a dialog that is up.
testing::AssertionResult FocusComesTo(const vcl::TButton* button);

// Presses Escape and checks that the dialog stays up with no result.
void ExpectEscapeIgnored(const vcl::TForm* dialog);

// True when the window's frame is in the middle of the screen.
testing::AssertionResult CentredOnScreen(const vcl::TForm* form);

// The start-up animation as ticking all along makes it, `elapsedMs` after the dialog was built:
// the first tick after 1000 ms, then one every 40 ms, each one frame along the swing
// 2, 3, ..., 21, 20, ..., 1.
struct ContinuousAnimation {
    explicit ContinuousAnimation(std::int64_t elapsedMs);
    std::int64_t ticks = 0;
    int frame = 1;
    bool forward = true;
};

// The start-up dialog's frame holders, frame n at index n - 1.
std::array<vcl::TImage*, 21> FrameHolders(const TOpstartDlg* dialog);

// True when both hold a picture and every pixel has the same colour.
testing::AssertionResult SamePixels(const QImage& shown, const QImage& expected);
testing::AssertionResult SamePicture(const vcl::TImage* shown, const vcl::TImage* expected);

// One way the player can close a modal dialog, and the modal result it gives.
struct CloseWay {
    const char* name;
    std::function<void(vcl::TForm* dialog, vcl::TButton* ok)> close;
    int modalResult;
};

inline void PrintTo(const CloseWay& way, std::ostream* out) {
    *out << way.name;
}

// Every way of closing either dialog: its OK button by mouse or key, or its close box.
const std::vector<CloseWay>& CloseWays();

} // namespace gametest
