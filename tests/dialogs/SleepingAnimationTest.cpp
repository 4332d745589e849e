// The start-up dialog's timer sleeps while the dialog is hidden: whenever the dialog comes up,
// after any time hidden, it shows what a tick every 40 ms from the first on would have made.
#include "GameTest.h"
#include "TestHooks.h"

#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdint>

namespace {

using gametest::FrameHolders;
using gametest::SamePicture;
using guitest::W;

// Sixty-four bits wide, like the spans built from them; a day comes to 86,400,000 ms.
constexpr std::int64_t kMinuteMs = 60 * 1000;
constexpr std::int64_t kDayMs = 24 * 60 * kMinuteMs;

// What the dialog holds at the moment it has become visible, before the loop turns again.
class ShownState : public QObject {
public:
    // Watches from construction on, so it has to be created before the dialog is shown. Qt drops
    // the filter by itself when this object is destroyed.
    explicit ShownState(QWidget* dialog) { dialog->installEventFilter(this); }

    // Also keeps the record to the first showing, since later ones find it set and change nothing.
    bool seen = false;
    int frame = 0;
    bool forward = false;
    bool emptyPicture = true;
    bool samePictureAsFrame = false;
    unsigned interval = 0;
    bool sleeping = true;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Sent once the window is shown, before anything of it is painted.
        if (event->type() == QEvent::ShowToParent && !seen) {
            seen = true;
            frame = FrameNumber;
            forward = Forward;
            emptyPicture = OpstartDlg->venster->Picture().Empty();
            // Frames count from 1 and the holders from 0. A number outside 1 to 21 must not be
            // used as an index, and the flag then stays false and fails the check.
            if (frame >= 1 && frame <= 21) {
                samePictureAsFrame = static_cast<bool>(
                    SamePicture(OpstartDlg->venster, FrameHolders(OpstartDlg)[frame - 1]));
            }
            interval = OpstartDlg->Timer1->Interval();
            sleeping = OpstartDlg->Timer1->Sleeping();
        }
        // False passes the event on, so that the dialog is shown as usual.
        return false;
    }
};

// The game's windows built five hours into a clock the test moves on by hand.
class SleepingAnimation : public gametest::HandClockTest {
protected:
    SleepingAnimation() : HandClockTest(std::chrono::hours(5)) {}

    // Compares a recorded showing with the animation worked out from the elapsed time alone. The
    // first tick is due at 1000 ms and the next ones every 40 ms: 999 ms gives no tick, 1000 ms
    // one and 1040 ms two.
    static void ExpectContinuous(const ShownState& shown, std::int64_t elapsedMs) {
        const gametest::ContinuousAnimation expected(elapsedMs);
        ASSERT_TRUE(shown.seen) << "the dialog was not shown";
        EXPECT_EQ(shown.frame, expected.frame);
        EXPECT_EQ(shown.forward, expected.forward);
        EXPECT_FALSE(shown.sleeping);
        if (expected.ticks == 0) {
            EXPECT_TRUE(shown.emptyPicture) << "a frame before the first tick";
            // The timer starts with a wait of one second, and the first tick changes that to 40
            // ms. The interval therefore tells which phase the dialog is in.
            EXPECT_EQ(shown.interval, 1000u);
        } else {
            EXPECT_TRUE(shown.samePictureAsFrame) << "the picture is not frame " << shown.frame;
            EXPECT_EQ(shown.interval, 40u);
        }
    }
};

struct HiddenSpan {
    const char* name;
    std::int64_t ms;
};

void PrintTo(const HiddenSpan& span, std::ostream* out) {
    *out << span.name;
}

class HiddenFor : public SleepingAnimation, public testing::WithParamInterface<HiddenSpan> {};

TEST_P(HiddenFor, ShownAfterwardsItHoldsWhatContinuousTickingMakes) {
    vcl::TTimer* timer = OpstartDlg->Timer1;
    // Running and sleeping at once is the state wanted here: the timer counts as switched on but
    // wakes nothing while its dialog is hidden.
    EXPECT_TRUE(timer->Running());
    EXPECT_TRUE(timer->Sleeping()) << "a hidden dialog's timer wakes the program";
    Pass(GetParam().ms);
    // Gives a tick that was wrongly still pending the chance to arrive before the frame is
    // checked.
    QCoreApplication::processEvents();
    // Nothing ticked while the dialog was out of sight.
    EXPECT_EQ(FrameNumber, 1);
    EXPECT_TRUE(OpstartDlg->venster->Picture().Empty());

    ShownState shown(W(OpstartDlg));
    OpstartDlg->Show();
    ExpectContinuous(shown, GetParam().ms);
    EXPECT_TRUE(timer->Running());

    // Hidden again, it sleeps again, and the next showing picks up from there.
    OpstartDlg->Hide();
    EXPECT_TRUE(timer->Sleeping());
    Pass(kMinuteMs + 123);
    // A new recorder is needed, because the first one keeps what it saw at the first showing.
    ShownState again(W(OpstartDlg));
    OpstartDlg->Show();
    // The whole time since the start counts, not just the second absence. For the 640 ms span that
    // is 60,763 ms: one tick at 1000 and (60,763 - 1000) / 40 = 1494 more, so 1495 in all.
    ExpectContinuous(again, GetParam().ms + kMinuteMs + 123);
    OpstartDlg->Hide();
}

// The spans sit on and around the points where something changes. The two ends are ticks 20 and
// 40, at 1760 and 2560 ms, one sweep of 20 steps apart. A day falls exactly on a tick, as
// 86,399,000 / 40 leaves no remainder, so 20 ms more is halfway to the next.
INSTANTIATE_TEST_SUITE_P(
    Spans, HiddenFor,
    testing::Values(HiddenSpan{"None", 0}, HiddenSpan{"UnderASecond", 640},
                    HiddenSpan{"JustBeforeTheFirstTick", 999}, HiddenSpan{"ToTheFirstTick", 1000},
                    HiddenSpan{"JustPastTheFirstTick", 1039}, HiddenSpan{"ToTheSecondTick", 1040},
                    HiddenSpan{"AcrossTheFirstTick", 1517},
                    HiddenSpan{"ToTheFirstLeftEnd", 1000 + 19 * 40},
                    HiddenSpan{"ToTheFirstRightEnd", 1000 + 39 * 40},
                    HiddenSpan{"Minutes", 7 * kMinuteMs + 4321}, HiddenSpan{"ADay", kDayMs},
                    HiddenSpan{"ADayAndAHalfTick", kDayMs + 20}),
    [](const testing::TestParamInfo<HiddenSpan>& info) { return std::string(info.param.name); });

TEST_F(SleepingAnimation, AFirstTickMadeUpWithoutATimerLeftIsReportedAndNothingMoves) {
    struct Report {
        vcl::TObject* sender;
        std::string message;
    };
    std::vector<Report> reports;
    vcl::Application->OnException = [&reports](vcl::TObject* sender, const std::exception& error) {
        reports.push_back({sender, error.what()});
    };
    // Holds the supply one below what is in use for the rest of this test, so a timer that has to
    // be set anew finds none.
    const vcl::testing::ScopedTimerSupply noTimerLeft(vcl::testing::TimersInUse() - 1);
    // Far beyond the first second, so showing the dialog has a first tick to make up.
    Pass(10 * kMinuteMs);

    OpstartDlg->Show();

    // Has to stop the test on failure, because the lines below read the first report.
    ASSERT_EQ(reports.size(), 1u) << "the made-up first tick was not reported once";
    EXPECT_EQ(reports.front().message, "Not enough timers available");
    EXPECT_EQ(reports.front().sender, OpstartDlg->Timer1);
    // The frame, the direction and the empty picture are all as they were at the start, so the
    // failed tick left nothing half done. Only the timer has changed: it no longer runs.
    EXPECT_EQ(FrameNumber, 1);
    EXPECT_TRUE(Forward);
    EXPECT_TRUE(OpstartDlg->venster->Picture().Empty());
    EXPECT_FALSE(OpstartDlg->Timer1->Running());
    OpstartDlg->Hide();
}

// Started minimised, the board is restored after a while; the greeting waits for that.
class StartedMinimised : public SleepingAnimation,
                         public testing::WithParamInterface<HiddenSpan> {};

TEST_P(StartedMinimised, TheGreetingOpensOnTheFrameTickingAllAlongReaches) {
    const std::int64_t minimisedMs = GetParam().ms;
    vcl::Application->ShowRequest = vcl::TWindowState::wsMinimized;
    ShownState shown(W(OpstartDlg));
    bool boardMinimised = false;
    bool sleptWhileMinimised = false;
    // Starts on the value that fails, as do the two flags above, so the checks also fail if the
    // queued lambda never runs.
    bool dialogBeforeRestore = true;
    // Runs once the program's loop turns, with the board already minimised. Capturing by reference
    // is sound because Run returns only after all of this has happened.
    QTimer::singleShot(0, [&] {
        boardMinimised = W(Form1)->isMinimized();
        sleptWhileMinimised = OpstartDlg->Timer1->Sleeping();
        dialogBeforeRestore = W(OpstartDlg)->isVisible();
        Pass(minimisedMs);
        // Set up before the board is restored, because restoring it is what brings the greeting
        // up.
        guitest::WhenShown(OpstartDlg, [] {
            guitest::Click(OpstartDlg->OKBtn);
            QTimer::singleShot(0, [] { guitest::Click(Form1->SluiKn); });
        });
        W(Form1)->showNormal();
        W(Form1)->activateWindow();
    });
    vcl::Application->Run();

    EXPECT_TRUE(boardMinimised);
    EXPECT_TRUE(sleptWhileMinimised);
    EXPECT_FALSE(dialogBeforeRestore) << "the greeting waits for the board to be restored";
    // The hand-moved clock advanced only by the minimised time, so that alone decides the frame.
    // After 1500 ms it is 1 + 500 / 40, rounded down, which makes 13 ticks.
    ExpectContinuous(shown, minimisedMs);
    EXPECT_TRUE(vcl::Application->Terminated());
    // Closed, the greeting's timer sleeps for the rest of the run.
    EXPECT_TRUE(OpstartDlg->Timer1->Sleeping());
}

INSTANTIATE_TEST_SUITE_P(Spans, StartedMinimised,
                         testing::Values(HiddenSpan{"ASecondAndAHalf", 1500},
                                         HiddenSpan{"Minutes", 3 * kMinuteMs + 21370}),
                         [](const testing::TestParamInfo<HiddenSpan>& info) {
                             // GoogleTest builds the name of each case from this, so the span
                             // names must be unique and made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

} // namespace
