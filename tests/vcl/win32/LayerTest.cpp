// The helpers the layer's Win32 tests share: the layer's loop with a deadline, steps run from a
// thread timer inside any loop, and keys through SendInput.
#include "LayerTest.h"

#include "Peer.h"
#include "Text.h"
#include "WidgetSet.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace win32test {

namespace {

using Clock = std::chrono::steady_clock;
// Long enough for a loaded machine; nothing the tests wait for takes more than a second or two.
constexpr auto kDeadline = std::chrono::seconds(10);
// The pause between the end of one call of a step and the next, since the timer is set anew after
// each call.
constexpr UINT kTickMilliseconds = 5;

// The deadline is a fixed point in time and is carried along each time the timer is set anew, so
// repeated calls do not extend it.
struct Ticking {
    std::function<bool()> step;
    std::string what;
    Clock::time_point deadline;
};

// Keyed by the id the system gave the timer; an entry is present only while its timer is set.
std::map<UINT_PTR, Ticking>& Steps() {
    static std::map<UINT_PTR, Ticking> steps;
    return steps;
}

void CALLBACK Ticked(HWND, UINT, UINT_PTR id, DWORD) {
    // A tick already in the queue can still arrive after its timer was killed, for example by
    // StopTicking; it finds no entry and is ignored.
    const auto found = Steps().find(id);
    if (found == Steps().end()) {
        return;
    }
    // A copy: the step may run a loop of its own, in which this timer ticks again.
    const std::function<bool()> step = found->second.step;
    const std::string what = found->second.what;
    const Clock::time_point deadline = found->second.deadline;
    // Timer and entry go before the step runs, so a loop inside the step cannot start the same
    // step a second time.
    KillTimer(nullptr, id);
    Steps().erase(found);
    if (step()) {
        return;
    }
    // Checked only after the step has failed, so a step that comes true late still counts. Ending
    // the application's run frees whichever loop was waiting for it.
    if (Clock::now() > deadline) {
        ADD_FAILURE() << "never came about: " << what;
        if (vcl::Application != nullptr) {
            vcl::Application->Terminate();
        }
        return;
    }
    // Without a window the system picks a new id for each timer, so the step is filed under that
    // one.
    const UINT_PTR again = SetTimer(nullptr, 0, kTickMilliseconds, &Ticked);
    Steps()[again] = {step, what, deadline};
}

// Only the first fault is kept until TakeFault clears it; later ones do not overwrite it.
std::string firstFault;

// Called before any handler on the stack, which is why it also sees faults that are swallowed
// later. It only notes them and lets the search go on; a thrown C++ exception has another code and
// passes unnoted.
LONG WINAPI SeeFault(EXCEPTION_POINTERS* exception) {
    switch (exception->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_DATATYPE_MISALIGNMENT:
        if (firstFault.empty()) {
            char what[96];
            std::snprintf(what, sizeof what, "exception 0x%08lx at %p",
                          exception->ExceptionRecord->ExceptionCode,
                          exception->ExceptionRecord->ExceptionAddress);
            firstFault = what;
        }
        break;
    default:
        break;
    }
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void WatchForFaults() {
    AddVectoredExceptionHandler(1, SeeFault);
}

std::string TakeFault() {
    return std::exchange(firstFault, {});
}

// The cast is to a reference, so a peer that is not a Win32 window throws std::bad_cast instead of
// giving a null handle.
HWND HandleOf(const vcl::TControl& control) {
    return dynamic_cast<vcl::win32::Window&>(control.Peer()).Handle();
}

// One character more than the length leaves room for the terminating zero, and the string is then
// cut to what was copied: for OK the buffer holds 3 and the result 2.
std::string TextOf(HWND window) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(
        static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return vcl::win32::Utf8(text);
}

RECT PlaceOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    // The rectangle is passed as two points, its upper left and lower right corners, and turned
    // from screen to parent coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

bool LoopUntil(const std::function<bool()>& done, const std::string& what) {
    // A condition that already holds needs no loop, and no timer is left behind.
    if (done()) {
        return true;
    }
    const std::unique_ptr<vcl::ws::LoopPeer> loop = vcl::ws::MakeLoopPeer();
    bool held = false;
    EveryTick(
        [&] {
            held = done();
            if (held) {
                loop->Quit();
            }
            return held;
        },
        what);
    // A step past its deadline ends the run, and with it this loop.
    loop->Run();
    // Still false when the loop was ended by the deadline; the failure has been recorded by then.
    return held;
}

// Only sets the timer. The step first runs when some loop on this thread dispatches messages, and
// its deadline counts from here.
void EveryTick(std::function<bool()> step, const std::string& what) {
    const UINT_PTR id = SetTimer(nullptr, 0, kTickMilliseconds, &Ticked);
    Steps()[id] = {std::move(step), what, Clock::now() + kDeadline};
}

void StopTicking() {
    for (const auto& [id, ticking] : Steps()) {
        KillTimer(nullptr, id);
    }
    Steps().clear();
}

// Shift+Tab becomes four events: Shift down, Tab down, Tab up, Shift up.
void Type(WORD virtualKey, std::initializer_list<WORD> held) {
    std::vector<INPUT> keys;
    const auto key = [&keys](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(code, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        keys.push_back(input);
    };
    for (WORD modifier : held) {
        key(modifier, false);
    }
    key(virtualKey, false);
    key(virtualKey, true);
    for (WORD modifier : held) {
        key(modifier, true);
    }
    // One call keeps other input from falling between these events. They are only queued here, so
    // a caller waits for their effect, as with LoopUntil.
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

void LayerTest::SetUp() {
    // The new object is reached through vcl::Application, which the next line uses and TearDown
    // deletes.
    new vcl::TApplication("C:\\Games\\tessolvane.exe");
    form = new TProbeForm(vcl::Application, kProbeDescription);
}

void LayerTest::TearDown() {
    // Stopped first, because steps refer to locals of the finished test and to windows about to
    // go.
    StopTicking();
    for (vcl::TForm* window : vcl::Application->Forms()) {
        window->Hide();
    }
    delete vcl::Application;
    // Looks after the application is gone, so a window still visible on this thread is one that
    // nothing closed.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) {
            EXPECT_FALSE(IsWindowVisible(window)) << "a window was left open: " << TextOf(window);
            return TRUE;
        },
        0);
}

void LayerTest::ShowAndActivate(vcl::TForm& window) {
    window.Show();
    LoopUntil(
        [&] {
            // The system's view and the application's are both awaited, as one may change before
            // the other.
            return GetActiveWindow() == HandleOf(window) &&
                   vcl::Application->FocusedForm() == &window;
        },
        "the window shown becomes the active one and the focused form");
}

} // namespace win32test
