// The least a Qt Widgets program can be: an application object and one empty window of the
// board's size, shown. The benchmark measures it beside the game to tell the toolkit's cost
// from the game's own.
#include <QApplication>
#include <QWidget>

int main(int, char* argv[]) {
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    QWidget window;
    window.resize(484, 456);
    window.show();
    return application.exec();
}
