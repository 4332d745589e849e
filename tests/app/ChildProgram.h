// A program of the game run as a child process, the way a desktop session or a terminal runs it.
#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <csignal>
#include <functional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace apptest {

class ChildProgram {
public:
    // Runs on the offscreen platform unless the environment says otherwise.
    explicit ChildProgram(QProcessEnvironment environment = Offscreen())
        : environment_(std::move(environment)) {}
    ~ChildProgram() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    static QProcessEnvironment Offscreen() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

    bool Start(const QString& program, const QStringList& arguments) {
        process_.setProcessEnvironment(environment_);
        process_.start(program, arguments);
        return process_.waitForStarted(10000);
    }

    // Waits until the program prints the line on stdout; false if it ends or the time is up
    // first.
    bool WaitForLine(const QString& line, int timeoutMs = 30000) {
        return WaitForOutput([this, &line] { return Lines().contains(line); }, timeoutMs);
    }

    // Waits until the program says the text on stderr; false if it ends or the time is up first.
    bool WaitForError(const QString& text, int timeoutMs = 30000) {
        return WaitForOutput([this, &text] { return err_.contains(text); }, timeoutMs);
    }

    bool WaitForEnd(int timeoutMs) {
        const bool ended = process_.waitForFinished(timeoutMs);
        Collect();
        return ended;
    }

    void Signal(int signal) { ::kill(static_cast<pid_t>(process_.processId()), signal); }

    // Every line the program printed on stdout so far.
    QStringList Lines() const { return out_.split('\n', Qt::SkipEmptyParts); }
    // The lines that begin with the prefix, without it.
    QStringList LinesAfter(const QString& prefix) const {
        QStringList found;
        for (const QString& line : Lines()) {
            if (line.startsWith(prefix)) {
                found.append(line.mid(prefix.size()));
            }
        }
        return found;
    }
    const QString& Out() const { return out_; }
    const QString& Err() const { return err_; }
    QProcess::ExitStatus ExitStatus() const { return process_.exitStatus(); }
    int ExitCode() const { return process_.exitCode(); }
    qint64 Pid() const { return process_.processId(); }

    // What the program said, for a failure's message.
    std::string Said() const {
        return "\n--- stdout:\n" + out_.toStdString() + "--- stderr:\n" + err_.toStdString();
    }

private:
    // Reads what the program prints, as it prints it, until what it said so far satisfies the
    // condition.
    bool WaitForOutput(const std::function<bool()>& said, int timeoutMs) {
        const QDeadlineTimer deadline(timeoutMs);
        Collect();
        while (!said()) {
            if (process_.state() == QProcess::NotRunning) {
                // What it printed last, as it ended.
                Collect();
                return said();
            }
            if (deadline.hasExpired()) {
                return false;
            }
            process_.waitForReadyRead(
                static_cast<int>(std::min<qint64>(deadline.remainingTime(), 1000)));
            Collect();
        }
        return true;
    }

    void Collect() {
        out_ += QString::fromUtf8(process_.readAllStandardOutput());
        err_ += QString::fromUtf8(process_.readAllStandardError());
    }

    QProcessEnvironment environment_;
    QProcess process_;
    QString out_;
    QString err_;
};

} // namespace apptest
