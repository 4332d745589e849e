// A whole run of the game's own windows on Win32: the board's first activation opens the start-up
// dialog, whose animation plays in its modal loop; OK gives the board back; the About dialog comes
// and goes without the start-up dialog coming again; the board's Close button ends the run.
#include "LayerTest.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <algorithm>
#include <vector>

namespace {

using win32test::EveryTick;
using win32test::HandleOf;

// The fixture adds nothing of its own; the name only groups the test, and its set-up comes from
// LayerTest.
class BoardRun : public win32test::LayerTest {};

// The run is driven from inside: the callback given to EveryTick is a small state machine that
// looks at the windows, posts at most one click per call and moves to the next phase. The order is
// StartUp, StartUpClosed, About, AboutClosed. A phase whose condition is not met yet returns false
// and is tried again at a later call.
TEST_F(BoardRun, OpensTheStartUpDialogOnceAndEndsWithTheClose) {
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(AboutDlg);
    vcl::Application->CreateForm(OpstartDlg);
    int activations = 0;
    const vcl::TNotifyEvent gameActivate = Form1->OnActivate;
    // The form's handler was copied before this assignment, so the wrapper calls the original one
    // and not itself. Without that call the start-up dialog would not be opened from here.
    Form1->OnActivate = [&](vcl::TObject* sender) {
        ++activations;
        gameActivate(sender);
    };
    const HWND board = HandleOf(*Form1);
    const auto click = [](vcl::TButton* button) {
        // Posting only queues the click, so the callback returns before the button reacts. A sent
        // message would hold the callback until the click's handler returned, which for a modal
        // dialog means until it closed.
        PostMessageW(HandleOf(*button), BM_CLICK, 0, 0);
    };
    // Both tests are needed, because a modal dialog disables the board and the board takes input
    // again only when it is enabled and active.
    const auto boardBack = [&] { return GetActiveWindow() == board && IsWindowEnabled(board); };

    enum class Phase { StartUp, StartUpClosed, About, AboutClosed } phase = Phase::StartUp;
    std::vector<int> frames;
    std::vector<bool> boardEnabledUnderDialog;
    EveryTick(
        [&] {
            switch (phase) {
            case Phase::StartUp:
                if (!IsWindowVisible(HandleOf(*OpstartDlg))) {
                    return false;
                }
                // Only a change of frame is recorded. Seen numbers 1, 1, 2, 3, 3, 4 give {1, 2, 3,
                // 4}, and the fourth entry lets the phase go on.
                if (frames.empty() || frames.back() != FrameNumber) {
                    frames.push_back(FrameNumber);
                }
                if (frames.size() < 4) {
                    return false;
                }
                // Sampled while the dialog is still up, since its OK click has not even been
                // queued yet.
                boardEnabledUnderDialog.push_back(IsWindowEnabled(board) != FALSE);
                click(OpstartDlg->OKBtn);
                phase = Phase::StartUpClosed;
                return false;
            case Phase::StartUpClosed:
                if (IsWindowVisible(HandleOf(*OpstartDlg)) || !boardBack()) {
                    return false;
                }
                click(Form1->Button1);
                phase = Phase::About;
                return false;
            case Phase::About:
                if (!IsWindowVisible(HandleOf(*AboutDlg))) {
                    return false;
                }
                boardEnabledUnderDialog.push_back(IsWindowEnabled(board) != FALSE);
                click(AboutDlg->OKBtn);
                phase = Phase::AboutClosed;
                return false;
            case Phase::AboutClosed:
                if (IsWindowVisible(HandleOf(*AboutDlg)) || !boardBack()) {
                    return false;
                }
                click(Form1->SluiKn);
                return true;
            }
            return false;
        },
        "the start-up dialog plays and closes, the About dialog comes and goes, the board closes");
    // Run returns only when the loop ends, so the callback's references to phase, frames and the
    // other locals stay valid while it is called, and the checks below see the finished run.
    vcl::Application->Run();

    EXPECT_TRUE(vcl::Application->Terminated());
    EXPECT_EQ(activations, 1) << "the board was activated anew after a dialog";
    // One entry comes from each dialog, both false. A phase that was never reached would leave the
    // vector shorter and fail here too.
    EXPECT_EQ(boardEnabledUnderDialog, (std::vector<bool>{false, false}));
    // This has to stop the test on failure, as front() on an empty vector is undefined.
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames.front(), 1);
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end())) << "the animation ran backwards";
    EXPECT_FALSE(IsWindowVisible(HandleOf(*OpstartDlg)));
}

} // namespace
