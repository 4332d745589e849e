// Signals that end the session, turned into an orderly end of the run through a self-pipe.
#include "Session.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace vcl::qt {

namespace {

constexpr std::array kSessionSignals{SIGHUP, SIGTERM, SIGINT};

// The pipe's ends. The handler only writes one byte to it: nothing else is safe inside a
// signal handler, and the loop wakes up to read it.
int pipeRead = -1;
int pipeWrite = -1;
std::array<struct sigaction, kSessionSignals.size()> previousActions;
volatile sig_atomic_t noted = 0;

void NoteSignal(int signal) {
    const int savedErrno = errno;
    noted = 1;
    const char byte = static_cast<char>(signal);
    // A full pipe already holds a note, which is all the loop needs.
    [[maybe_unused]] const ssize_t written = write(pipeWrite, &byte, 1);
    errno = savedErrno;
}

} // namespace

SessionEnd::SessionEnd() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Out of file descriptors before the toolkit even starts: the signals keep their
        // usual effect, which still ends the program.
        return;
    }
    pipeRead = ends[0];
    pipeWrite = ends[1];
    struct sigaction action {};
    action.sa_handler = NoteSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    for (const int signal : kSessionSignals) {
        sigaddset(&action.sa_mask, signal);
    }
    for (size_t i = 0; i < kSessionSignals.size(); ++i) {
        sigaction(kSessionSignals[i], nullptr, &previousActions[i]);
        // A signal ignored from the start stays ignored: that is what nohup asks for.
        if (previousActions[i].sa_handler != SIG_IGN) {
            sigaction(kSessionSignals[i], &action, nullptr);
        }
    }
}

SessionEnd::~SessionEnd() {
    if (pipeRead < 0) {
        return;
    }
    // Once the session has ended, a late signal (a log-off sends a hang-up right after the
    // termination) must not kill the program on its very last steps.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    for (size_t i = 0; i < kSessionSignals.size(); ++i) {
        sigaction(kSessionSignals[i], noted != 0 ? &ignore : &previousActions[i], nullptr);
    }
    close(pipeRead);
    close(pipeWrite);
    pipeRead = -1;
    pipeWrite = -1;
}

void SessionEnd::Watch(std::function<void()> end) {
    if (pipeRead < 0) {
        return;
    }
    end_ = std::move(end);
    auto* notifier =
        new QSocketNotifier(pipeRead, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, [this] {
        char bytes[64];
        while (read(pipeRead, bytes, sizeof bytes) > 0) {
        }
        // Another signal while the run ends asks for the same again, which does no harm: the
        // windows are destroyed once, after the loops have stopped.
        end_();
    });
}

} // namespace vcl::qt
