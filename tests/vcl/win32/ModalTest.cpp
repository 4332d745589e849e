// Modal showing on Win32: the other windows are disabled, the dialog's own loop keeps its timer
// ticking, each way of ending it gives its result, and the window before gets the focus back
// without a second activation; and a dialog with a running timer destroyed while it is shown.
#include "LayerTest.h"

#include <algorithm>

namespace {

using win32test::EveryTick;
using win32test::HandleOf;
using win32test::LoopUntil;
using win32test::Type;

long Count(const TProbeForm& form, const char* event) {
    return std::count(form.Events.begin(), form.Events.end(), event);
}

struct CloseRoute {
    const char* name;
    void (*close)(TProbeForm& dialog);
    int result;
};

class ModalShowing : public win32test::LayerTest, public testing::WithParamInterface<CloseRoute> {};

TEST_P(ModalShowing, DisablesTheOthersTicksAndEndsWithItsResult) {
    ShowAndActivate(*form);
    auto* dialog = new TProbeForm(vcl::Application, kProbeDescription);
    dialog->CancelButton->SetCancel(false);
    const HWND owner = HandleOf(*form);
    enum class Phase { Coming, KeysTyped } phase = Phase::Coming;
    bool ownerEnabled = true;
    bool endedByEscape = false;
    long ticks = 0;
    EveryTick(
        [&] {
            if (phase == Phase::Coming) {
                if (!IsWindowVisible(HandleOf(*dialog)) || GetFocus() != HandleOf(*dialog->Field)) {
                    return false;
                }
                ownerEnabled = IsWindowEnabled(owner) != FALSE;
                ticks = Count(*dialog, "tick");
                // Escape does nothing without a cancel button; the Tab after it shows when the
                // dialog has had both.
                Type(VK_ESCAPE);
                Type(VK_TAB);
                phase = Phase::KeysTyped;
                return false;
            }
            if (GetFocus() != HandleOf(*dialog->OkButton) || Count(*dialog, "tick") < ticks + 2) {
                return false;
            }
            endedByEscape = dialog->ModalResult() != vcl::mrNone;
            GetParam().close(*dialog);
            return true;
        },
        "the dialog comes up with the focus on its field, takes Escape and Tab, and ticks");
    EXPECT_EQ(dialog->ShowModal(), GetParam().result);
    EXPECT_FALSE(ownerEnabled) << "the window below took input while the dialog was up";
    EXPECT_FALSE(endedByEscape);
    EXPECT_FALSE(IsWindowVisible(HandleOf(*dialog)));
    EXPECT_FALSE(dialog->Modal());
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_TRUE(LoopUntil([&] { return GetActiveWindow() == owner; },
                          "the window before the dialog is active again"));
    EXPECT_EQ(vcl::Application->FocusedForm(), form);
    EXPECT_EQ(Count(*form, "activate"), 1) << "the window before was activated anew";
    EXPECT_EQ(Count(*dialog, "activate"), 1);
}

// A dialog with a running timer, like the start-up dialog, destroyed while it is still shown.
class ShownDialogEnd : public win32test::LayerTest {};

TEST_F(ShownDialogEnd, LeavesItsDestroyedTimersAlone) {
    ShowAndActivate(*form);
    ASSERT_TRUE(form->Ticker->Running());
    win32test::TakeFault();
    delete vcl::Application;
    EXPECT_EQ(win32test::TakeFault(), "");
    new vcl::TApplication("C:\\Games\\tessolvane.exe");
}

void Post(HWND window, UINT message, WPARAM wParam = 0) {
    PostMessageW(window, message, wParam, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ModalShowing,
    testing::Values(
        CloseRoute{"ClickOnOk", [](TProbeForm& d) { Post(HandleOf(*d.OkButton), BM_CLICK); },
                   vcl::mrOk},
        CloseRoute{"EnterOnTheFocusedOk", [](TProbeForm&) { Type(VK_RETURN); }, vcl::mrOk},
        CloseRoute{"EnterOnTheFieldPressesTheDefault",
                   [](TProbeForm&) {
                       Type(VK_TAB, {VK_SHIFT});
                       Type(VK_RETURN);
                   },
                   vcl::mrOk},
        CloseRoute{"CloseBox", [](TProbeForm& d) { Post(HandleOf(d), WM_SYSCOMMAND, SC_CLOSE); },
                   vcl::mrCancel},
        CloseRoute{"CloseMessage", [](TProbeForm& d) { Post(HandleOf(d), WM_CLOSE); },
                   vcl::mrCancel},
        CloseRoute{"AltF4", [](TProbeForm&) { Type(VK_F4, {VK_MENU}); }, vcl::mrCancel},
        CloseRoute{"EndOfTheRun", [](TProbeForm&) { vcl::Application->Terminate(); },
                   vcl::mrCancel}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
