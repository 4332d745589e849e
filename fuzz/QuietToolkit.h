// Keeps the toolkit's warnings out of the fuzzers' reports.
#pragma once

#include "FuzzChecks.h"

#include <QString>
#include <QtGlobal>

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

} // namespace fuzzcheck
