// Bringing up Qt for a run, and ending it, in the order the watches around it need.
#include "DisplayWatch.h"
#include "Faces.h"
#include "Look.h"
#include "RunEnd.h"
#include "Session.h"
#include "WidgetSet.h"

#include <QApplication>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace vcl::qt {

namespace {

// Destroyed after the application object and its windows, in the reverse of the order made.
class QtToolkit : public ws::Toolkit {
public:
    QtToolkit(const char* programName, const std::string& title)
        : display_(title), programName_(programName != nullptr ? programName : "") {
        argv_[0] = programName_.data();
        SettleFaces(
            [&title](const std::string& what) { std::cerr << title << ": " << what << '\n'; });
        display_.Opening();
        application_.emplace(argc_, argv_);
        display_.Opened();
        ApplyClassicLook(*application_);
    }

    void WatchSessionEnd(std::function<void()> end) override { sessionEnd_.Watch(std::move(end)); }
    int Finish(int exitCode) override { return FinishRun(exitCode); }

private:
    // Both watches are there before the toolkit starts: a signal or a missing display can come
    // at once. The session's end is watched first of all.
    SessionEnd sessionEnd_;
    DisplayWatch display_;
    // Qt keeps a reference to the command line for the life of the application.
    std::string programName_;
    char* argv_[2] = {};
    int argc_ = 1;
    std::optional<QApplication> application_;
};

} // namespace

} // namespace vcl::qt

namespace vcl {

std::string ws::ExecutablePath(const char* given) {
    char buffer[4096];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length > 0) {
        return std::string(buffer, static_cast<size_t>(length));
    }
    return given != nullptr ? given : "";
}

std::unique_ptr<ws::Toolkit> ws::StartToolkit(const char* programName, const std::string& title) {
    return std::make_unique<qt::QtToolkit>(programName, title);
}

} // namespace vcl
