// A whole day of the start-up dialog's animation on simulated time, hidden and shown: the frame
// stays within the pictures there are, each showing after a time hidden holds what ticking all
// along would have made, and the heap does not grow.
#include "GameTest.h"
#include "TestHooks.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iostream>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of the heap; GCC installs no header that declares it.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

using gametest::GameTest;
using gametest::SamePicture;

constexpr std::uint64_t kHourMs = 60 * 60 * 1000;
constexpr std::uint64_t kDayMs = 24 * kHourMs;
// Growth this small after the first hour is what the toolkit keeps for itself; a byte lost on
// every tick would come to megabytes over the day.
constexpr std::ptrdiff_t kHeapTolerance = 64 * 1024;
// The event loop gets its turn every 21st tick, so over swings of 40 ticks every frame in turn
// is the one painted.
constexpr int kTicksPerTurnOfTheLoop = 21;

// Bytes the program holds on the heap now, through whichever allocator it runs on.
std::ptrdiff_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<std::ptrdiff_t>(__sanitizer_get_current_allocated_bytes());
#else
    return static_cast<std::ptrdiff_t>(mallinfo2().uordblks);
#endif
}

struct Day {
    std::uint64_t ticks = 0;
    std::uint64_t elapsedMs = 0;
    int lowestFrame = 21;
    int highestFrame = 1;
    std::ptrdiff_t heapAfterFirstHour = 0;
    std::ptrdiff_t heapAtTheEnd = 0;

    // Notes the frame now shown; false, as a failure, when there is no such picture.
    bool NoteFrame() {
        if (FrameNumber < 1 || FrameNumber > 21) {
            ADD_FAILURE() << "frame " << FrameNumber << " after " << elapsedMs << " ms";
            return false;
        }
        lowestFrame = std::min(lowestFrame, FrameNumber);
        highestFrame = std::max(highestFrame, FrameNumber);
        return true;
    }

    // Takes the heap's measure once the first hour is over, and at the end.
    void NoteHeap() {
        if (heapAfterFirstHour == 0 && elapsedMs >= kHourMs) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            heapAfterFirstHour = HeapInUse();
        }
    }
    void End() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        heapAtTheEnd = HeapInUse();
    }
};

// Ticks the dialog's timer as its expiry would, each tick one interval further on the
// simulated clock, until the clock has gone round once.
void RunDay(Day& day) {
    vcl::TTimer* timer = OpstartDlg->Timer1;
    while (day.elapsedMs < kDayMs) {
        day.elapsedMs += timer->Interval();
        vcl::testing::CallEvent(timer->OnTimer(), timer);
        ++day.ticks;
        if (!day.NoteFrame()) {
            return;
        }
        if (day.ticks % kTicksPerTurnOfTheLoop == 0) {
            QCoreApplication::processEvents();
        }
        day.NoteHeap();
    }
    day.End();
}

void ExpectAWholeDayInBounds(const Day& day, const char* how) {
    std::cout << how << ": " << day.ticks << " ticks over " << day.elapsedMs / kHourMs
              << " simulated hours; heap after the first hour " << day.heapAfterFirstHour
              << " bytes, at the end " << day.heapAtTheEnd << " bytes ("
              << day.heapAtTheEnd - day.heapAfterFirstHour << ")\n";
    // After the first tick the timer ticks every 40 milliseconds.
    EXPECT_GE(day.ticks, (kDayMs - 1000) / 40);
    EXPECT_EQ(day.lowestFrame, 1);
    EXPECT_EQ(day.highestFrame, 21);
    EXPECT_LE(day.heapAtTheEnd - day.heapAfterFirstHour, kHeapTolerance);
    const auto holders = gametest::FrameHolders(OpstartDlg);
    EXPECT_TRUE(SamePicture(OpstartDlg->venster, holders[FrameNumber - 1]));
}

// Counts the times a widget is painted.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    int Paints() const { return paints_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints_;
        }
        return false;
    }

private:
    int paints_ = 0;
};

using AnimationDay = GameTest;

// The windows built seven hours into a clock the test moves on by hand.
class SleepingDay : public gametest::HandClockTest {
protected:
    SleepingDay() : HandClockTest(std::chrono::hours(7)) {}
};

// A hidden dialog's timer sleeps, so the day passes in spans hidden, a little over a minute
// each; after each the dialog is shown, which makes up the ticks the span missed, and hidden
// again. The spans are no whole number of ticks, so the showings land on every frame in turn.
TEST_F(SleepingDay, HiddenTheDialogCatchesUpWithinItsFramesOnAFlatHeap) {
    constexpr std::int64_t kSpanMs = 61237;
    Day day;
    int mismatches = 0;
    while (day.elapsedMs < kDayMs) {
        Pass(kSpanMs);
        day.elapsedMs += kSpanMs;
        EXPECT_TRUE(OpstartDlg->Timer1->Sleeping());
        OpstartDlg->Show();
        const gametest::ContinuousAnimation expected(static_cast<std::int64_t>(day.elapsedMs));
        day.ticks = static_cast<std::uint64_t>(expected.ticks);
        if (FrameNumber != expected.frame || Forward != expected.forward) {
            ++mismatches;
        }
        if (!day.NoteFrame()) {
            OpstartDlg->Hide();
            return;
        }
        QCoreApplication::processEvents();
        OpstartDlg->Hide();
        day.NoteHeap();
    }
    day.End();
    EXPECT_EQ(mismatches, 0) << "showings whose frame ticking all along would not have shown";
    ExpectAWholeDayInBounds(day, "hidden, shown after each minute");
}

TEST_F(AnimationDay, ShownTheDialogSwingsWithinItsFramesOnAFlatHeap) {
    Day day;
    PaintCount window(guitest::W(OpstartDlg->venster));
    ShowBoard([&day] {
        RunDay(day);
        guitest::Click(OpstartDlg->OKBtn);
    });
    EXPECT_EQ(OpstartDlg->ModalResult(), vcl::mrOk);
    ExpectAWholeDayInBounds(day, "shown");
    std::cout << "the animation's window was painted " << window.Paints() << " times\n";
    // Each turn of the loop paints the frame the ticks before it left.
    EXPECT_GE(window.Paints(), static_cast<int>(day.ticks / kTicksPerTurnOfTheLoop / 2));
}

} // namespace
