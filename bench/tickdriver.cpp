// Runs the start-up dialog's animation on Qt's offscreen platform so that callgrind can count the
// instructions it costs, shown or hidden.
//
//   tickdriver visible TICKS   the dialog shown, its timer ticking TICKS times at its own pace
//   tickdriver hidden TICKS    the dialog hidden while TICKS ticks fall due, then shown
//
// The dialog is built exactly as the game builds it. Instrumentation is switched on only for what
// is measured (run under `valgrind --tool=callgrind --instr-atstart=no`), so start-up and
// tear-down are not counted. Visible: everything the process does between the first and the last
// measured tick, event loop included; every paint event is recorded, and the driver prints which
// widgets were painted and the region they covered, in the dialog's coordinates. Hidden: the
// timer sleeps, so nothing runs while the ticks fall due (the driver moves the timers' clock on
// by hand); what is counted is the showing that makes them up, which the benchmark holds against
// a showing with none to make up.
#include "ExtCtrls.h"
#include "Forms.h"
#include "Program.h"
#include "TestHooks.h"
#include "Unit3.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <valgrind/callgrind.h>

namespace {

// Records paint events: how many, on which widget classes, and the area they cover.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget* window) : window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && recording) {
            auto* widget = static_cast<QWidget*>(watched);
            const QRegion region = static_cast<QPaintEvent*>(event)->region().translated(
                widget->mapTo(window_, QPoint(0, 0)));
            ++events;
            for (const QRect& rect : region) {
                pixels += static_cast<long>(rect.width()) * rect.height();
            }
            covered += region;
            ++byClass[widget->metaObject()->className()];
        }
        return false;
    }

    bool recording = false;
    long events = 0;
    long pixels = 0;
    QRegion covered;
    std::map<std::string, long> byClass;

private:
    QWidget* window_;
};

[[noreturn]] void Usage() {
    std::fprintf(stderr, "usage: tickdriver visible TICKS | tickdriver hidden TICKS\n");
    std::exit(2);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 ||
        (std::strcmp(argv[1], "hidden") != 0 && std::strcmp(argv[1], "visible") != 0)) {
        Usage();
    }
    const bool visible = std::strcmp(argv[1], "visible") == 0;
    const long ticks = std::strtol(argv[2], nullptr, 10);
    if (ticks < (visible ? 1 : 0)) {
        Usage();
    }
    // The driver, not the game, chooses the platform: no display is needed to count.
    qputenv("QT_QPA_PLATFORM", "offscreen");

    return vcl::RunProgram(argc, argv, [&] {
        vcl::Application->Initialize();
        // Hidden, the clock stands still until the driver moves it on.
        auto now = std::make_shared<std::chrono::nanoseconds>(vcl::testing::TimerClockNow());
        std::optional<vcl::testing::ScopedTimerClock> handClock;
        if (!visible) {
            handClock.emplace([now] { return *now; });
        }
        vcl::Application->CreateForm(OpstartDlg);
        QWidget* dialog = vcl::testing::WidgetOf(*OpstartDlg);
        if (!visible) {
            // The first showing makes the window; the measured one is like the player's.
            OpstartDlg->Show();
            QCoreApplication::processEvents();
            OpstartDlg->Hide();
            QCoreApplication::processEvents();
            // The ticks fall due from the dialog's creation: the first one second on, then one
            // every 40 ms; the clock moves on to halfway to the next after the last.
            const auto hidden =
                std::chrono::milliseconds(ticks == 0 ? 500 : 1000 + 40 * (ticks - 1) + 20);
            *now += hidden;
            CALLGRIND_START_INSTRUMENTATION;
            OpstartDlg->Show();
            CALLGRIND_STOP_INSTRUMENTATION;
            std::printf("case=hidden\nticks=%ld\nframe=%d\n", ticks, FrameNumber);
            OpstartDlg->Hide();
            return;
        }
        PaintRecorder recorder(dialog);
        OpstartDlg->Show();
        QCoreApplication::instance()->installEventFilter(&recorder);

        // Counts the ticks around the game's own handler, and ends the loop after the last.
        QEventLoop loop;
        long seen = 0;
        const long warmUp = 3; // the first, long interval and the first frames' caches
        const vcl::TNotifyEvent gameTick = OpstartDlg->Timer1->OnTimer();
        OpstartDlg->Timer1->SetOnTimer([&](vcl::TObject* sender) {
            gameTick(sender);
            ++seen;
            if (seen == warmUp) {
                recorder.recording = true;
                CALLGRIND_START_INSTRUMENTATION;
            } else if (seen == warmUp + ticks) {
                CALLGRIND_STOP_INSTRUMENTATION;
                recorder.recording = false;
                loop.quit();
            }
        });
        loop.exec();

        std::printf("case=visible\nticks=%ld\nframe=%d\n", ticks, FrameNumber);
        {
            const QRect box = recorder.covered.boundingRect();
            std::printf("paint_events_per_tick=%.2f\npainted_pixels_per_tick=%.1f\n",
                        static_cast<double>(recorder.events) / static_cast<double>(ticks),
                        static_cast<double>(recorder.pixels) / static_cast<double>(ticks));
            std::printf("painted_area=%dx%d+%d+%d\n", box.width(), box.height(), box.x(), box.y());
            std::string classes;
            for (const auto& [name, count] : recorder.byClass) {
                classes += (classes.empty() ? "" : ",") + name + ":" + std::to_string(count);
            }
            std::printf("painted_widgets=%s\n", classes.c_str());
        }
        std::fflush(stdout);
    });
}
