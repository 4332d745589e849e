// Runs the start-up dialog's animation for a number of ticks, on Qt's offscreen platform, so that
// callgrind can count the instructions one tick costs with the dialog hidden or shown.
//
//   tickdriver hidden|visible TICKS
//
// The dialog is built exactly as the game builds it, and its timer runs at its own pace through
// the real event loop. Instrumentation is switched on only for the measured ticks (run under
// `valgrind --tool=callgrind --instr-atstart=no`), so start-up and tear-down are not counted;
// everything the process does between the first and the last measured tick is, event loop
// included. In the visible case every paint event is recorded, and the driver prints which
// widgets were painted and the region they covered, in the dialog's coordinates.
#include "ExtCtrls.h"
#include "Forms.h"
#include "Program.h"
#include "Unit3.h"
#include "widgetset/Widgetset.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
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
    std::fprintf(stderr, "usage: tickdriver hidden|visible TICKS\n");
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
    if (ticks <= 0) {
        Usage();
    }
    // The driver, not the game, chooses the platform: no display is needed to count.
    qputenv("QT_QPA_PLATFORM", "offscreen");

    return vcl::RunProgram(argc, argv, [&] {
        vcl::Application->Initialize();
        vcl::Application->CreateForm(OpstartDlg);
        QWidget* dialog = vcl::WidgetOf(*OpstartDlg);
        PaintRecorder recorder(dialog);
        if (visible) {
            OpstartDlg->Show();
            QCoreApplication::instance()->installEventFilter(&recorder);
        }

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

        std::printf("case=%s\nticks=%ld\nframe=%d\n", visible ? "visible" : "hidden", ticks,
                    FrameNumber);
        if (visible) {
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
