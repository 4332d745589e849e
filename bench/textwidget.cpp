// The least a Qt Widgets program that shows text can be: one window of the board's size that
// lays out and paints one line in each font family the game asks for, at the sizes it asks, and
// has no timer. The benchmark measures it beside the game to tell the toolkit's cost of text
// from the game's own.
#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QWidget>

namespace {

class TextWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        int baseline = 0;
        // The families, pixel heights and weights the game's window descriptions name.
        struct Face {
            const char* family;
            int pixels;
            bool bold;
        };
        for (const Face& face : {Face{"MS Sans Serif", 11, false}, Face{"Verdana", 13, false},
                                 Face{"Courier New", 27, true}}) {
            QFont font(QString::fromLatin1(face.family));
            font.setPixelSize(face.pixels);
            font.setBold(face.bold);
            painter.setFont(font);
            baseline += face.pixels + 8;
            painter.drawText(8, baseline, QStringLiteral("Tessolvane 2 3 5 7 11 13 17 19"));
        }
    }
};

} // namespace

int main(int, char* argv[]) {
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    TextWindow window;
    window.resize(484, 456);
    window.show();
    return application.exec();
}
