// The least a Qt Widgets program can be: an application object and one empty window of the
// board's size, shown, with a timer ticking at the start-up animation's pace and doing nothing.
// The benchmark measures it beside the game to tell the toolkit's cost from the game's own.
#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int, char* argv[]) {
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    QWidget window;
    window.resize(484, 456);
    window.show();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [] {});
    tick.start(40);
    return application.exec();
}
