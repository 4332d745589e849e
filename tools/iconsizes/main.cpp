// iconsizes: writes the game's 32 px icon into a hicolor icon theme at 32 px and at whole
// multiples of it, every pixel enlarged to a square so the pixel art stays sharp.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "usage: iconsizes ICON.ico THEME-DIRECTORY ICON-NAME\n");
        return 2;
    }
    QImageReader reader(arguments[1]);
    const QImage icon = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull()) {
        std::fprintf(stderr, "iconsizes: cannot read %s: %s\n", qPrintable(arguments[1]),
                     qPrintable(reader.errorString()));
        return 1;
    }
    if (icon.width() != 32 || icon.height() != 32) {
        std::fprintf(stderr, "iconsizes: %s is %dx%d, not 32x32\n", qPrintable(arguments[1]),
                     icon.width(), icon.height());
        return 1;
    }
    for (const int size : {32, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(arguments[2]).arg(size);
        const QString file = QStringLiteral("%1/%2.png").arg(folder, arguments[3]);
        const QImage sized = icon.scaled(size, size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!QDir().mkpath(folder) || !sized.save(file, "PNG")) {
            std::fprintf(stderr, "iconsizes: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
