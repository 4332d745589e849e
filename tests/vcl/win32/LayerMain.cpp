// The main of the layer's Win32 tests: the toolkit brought up as a run brings it up, then the
// cases; a case that crashes or hangs ends the program with its name instead of a silent stop.
#include "LayerTest.h"
#include "WidgetSet.h"

#include <atomic>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <windows.h>

namespace {

// No case waits for more than a few seconds; one that runs this long waits for nothing.
constexpr DWORD kHangMilliseconds = 60'000;

// The case running now, for the reports of a crash or a hang, which come from outside it.
char runningCase[512] = "(none)";
HANDLE caseEnded = nullptr;

void Report(const char* what) {
    std::fprintf(stderr, "\nwin32_layer_tests: %s in %s\n", what, runningCase);
    std::fflush(stderr);
    std::fflush(stdout);
}

class CaseWatch : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& info) override {
        std::snprintf(runningCase, sizeof runningCase, "%s.%s", info.test_suite_name(),
                      info.name());
        ResetEvent(caseEnded);
        watchdog_ = std::thread([] {
            if (WaitForSingleObject(caseEnded, kHangMilliseconds) == WAIT_TIMEOUT) {
                Report("hung for a minute");
                TerminateProcess(GetCurrentProcess(), 3);
            }
        });
    }
    void OnTestEnd(const testing::TestInfo&) override {
        SetEvent(caseEnded);
        watchdog_.join();
    }

    std::thread watchdog_;
};

LONG WINAPI Crashed(EXCEPTION_POINTERS* exception) {
    char what[64];
    std::snprintf(what, sizeof what, "crashed with exception 0x%08lx",
                  exception->ExceptionRecord->ExceptionCode);
    Report(what);
    return EXCEPTION_EXECUTE_HANDLER;
}

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    SetUnhandledExceptionFilter(Crashed);
    win32test::WatchForFaults();
    caseEnded = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    testing::UnitTest::GetInstance()->listeners().Append(new CaseWatch);
    const auto toolkit = vcl::ws::StartToolkit("win32_layer_tests", "win32_layer_tests");
    return RUN_ALL_TESTS();
}
