// The main of every window test: one toolkit application with the game's look, then the tests.
#include "TestHooks.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// The offscreen platform cannot raise windows and says so every time; that says nothing of the
// game.
QtMessageHandler previous = nullptr;

void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QStringLiteral("does not support raise()"))) {
        return;
    }
    previous(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // No display is needed, also when CTest lists the tests while building.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static char name[] = "tests";
    static char* qtArgv[] = {name, nullptr};
    static int qtArgc = 1;
    previous = qInstallMessageHandler(QuietHandler);
    vcl::testing::SettleFaces();
    QApplication app(qtArgc, qtArgv);
    vcl::testing::ApplyClassicLook(app);
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}
