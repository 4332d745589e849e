// What the tests of the window layer on the Win32 widget set share: the window behind a control,
// the layer's own message loop run until something has happened, actions taken from inside
// whichever loop is running, keys typed as a player types them, and a probe window to try it on.
#pragma once

#include "Controls.h"
#include "Forms.h"
#include "ProbeForm.h"

#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <windows.h>

namespace win32test {

// The system window the widget set made for a control.
HWND HandleOf(const vcl::TControl& control);
// A window's text, in UTF-8.
std::string TextOf(HWND window);
// Where a control's window is, within its parent's client area.
RECT PlaceOf(HWND window);

// Runs the layer's own loop, the one that takes the window's keys, until `done` holds. False,
// with a failure naming `what`, when it does not come about within a few seconds.
bool LoopUntil(const std::function<bool()>& done, const std::string& what);

// Calls `step` every few milliseconds from whichever loop is running (a modal window's too)
// until it returns true. When it has not within a few seconds the test fails, naming `what`, and
// the run is ended so that no loop waits for it forever.
void EveryTick(std::function<bool()> step, const std::string& what);
// Stops every step EveryTick still calls.
void StopTicking();

// Types a key into the focused window through the system's input, as the player's keyboard does,
// with the keys in `held` (VK_SHIFT, VK_CONTROL, VK_MENU) held down around it.
void Type(WORD virtualKey, std::initializer_list<WORD> held = {});

// From now on a fault of the processor (an access violation and the like) is kept for
// TakeFault, also one that Wine swallows inside a window procedure.
void WatchForFaults();
// The first fault since the last call, described; empty when there was none.
std::string TakeFault();

// The layer brought up as a run brings it up, an application named after a Windows path, and a
// probe window built from its stored description. The windows are hidden before they are
// destroyed, as a run hides its dialogs; nothing may be left on screen.
class LayerTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Shows the probe and waits until it is the active window and the application's focused form.
    void ShowAndActivate(vcl::TForm& window);

    TProbeForm* form = nullptr;
};

} // namespace win32test
