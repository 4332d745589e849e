// Start-up that fails to build a window: one box naming the failure, no window, exit code 1.
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

TEST(StartupFailure, ShowsTheFailureAndEndsWithExitCodeOne) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(BROKEN_START_PROGRAM, {});
    ASSERT_TRUE(program.waitForFinished(30000)) << "start-up hung";
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 1) << out.toStdString() << err.toStdString();
    EXPECT_TRUE(out.contains("box: brokenstart: the window description 'Broken.dfm' is missing"))
        << out.toStdString();
    // The board was built before the failure; it is destroyed with the rest, never shown.
    EXPECT_TRUE(out.contains("windows alive: 1")) << out.toStdString();
    EXPECT_FALSE(out.contains("window shown")) << out.toStdString();
    EXPECT_TRUE(err.contains("brokenstart: the window description 'Broken.dfm' is missing"));
}

TEST(StartupFailure, CommandLineArgumentsChangeNothing) {
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    // Qt would take these for itself if it were handed the command line.
    program.start(BROKEN_START_PROGRAM, {"-platform", "nonexistent", "-style", "fusion"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(program.readAllStandardOutput()).contains("Broken.dfm"));
}

} // namespace
