// Starts the toolkit for a fuzzer, off screen and with its warnings kept out of the report.
#pragma once

#include "FuzzChecks.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>

namespace fuzzcheck {

// The toolkit warns of every broken picture it meets; the read error already says what matters,
// and a million warnings would bury the fuzzer's own report. A fatal message still ends the run.
inline void SilenceToolkitWarnings() {
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            Broken("the toolkit carries on", message.toStdString());
        }
    });
}

// Brings up the toolkit's application object (QGuiApplication or QApplication) off screen. It
// lives as long as the process, as the game's does: the plug-ins the toolkit finds stay with it.
template <typename Toolkit>
Toolkit& StartToolkit() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    auto* toolkit = new Toolkit(argc, argv);
    SilenceToolkitWarnings();
    return *toolkit;
}

} // namespace fuzzcheck
