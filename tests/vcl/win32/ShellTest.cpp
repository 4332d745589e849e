// The program as the Windows shell sees it: the launcher's show request, the layout's scale on a
// denser screen, and the application window that stands for every form on the task bar, with
// minimising, restoring, Close on the entry and the end of the session.
#include "Shell.h"

#include "Launch.h"
#include "LayerTest.h"
#include "Scaling.h"
#include "Session.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using vcl::TWindowState;
using win32test::HandleOf;
using win32test::LoopUntil;

// --- The show request ---

struct RequestCase {
    DWORD flags;
    WORD show;
    TWindowState state;
};

class ShowRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(ShowRequest, IsTheStateTheLauncherAskedFor) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = GetParam().flags;
    startup.wShowWindow = GetParam().show;
    EXPECT_EQ(vcl::win32::ShowRequestFrom(startup), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Launches, ShowRequest,
    testing::Values(RequestCase{STARTF_USESHOWWINDOW, SW_SHOWMAXIMIZED, TWindowState::wsMaximized},
                    RequestCase{STARTF_USESHOWWINDOW, SW_SHOWMINNOACTIVE,
                                TWindowState::wsMinimized},
                    // Minimised and active, as Wine's "start /min" asks, is not the request
                    // the game honours; nor is any other.
                    RequestCase{STARTF_USESHOWWINDOW, SW_SHOWMINIMIZED, TWindowState::wsNormal},
                    RequestCase{STARTF_USESHOWWINDOW, SW_MINIMIZE, TWindowState::wsNormal},
                    RequestCase{STARTF_USESHOWWINDOW, SW_SHOWNORMAL, TWindowState::wsNormal},
                    RequestCase{STARTF_USESHOWWINDOW, SW_HIDE, TWindowState::wsNormal},
                    // Without the flag the show value means nothing.
                    RequestCase{0, SW_SHOWMAXIMIZED, TWindowState::wsNormal},
                    RequestCase{STARTF_USESTDHANDLES, SW_SHOWMINNOACTIVE, TWindowState::wsNormal}));

// --- The scale of the layout ---

TEST(BaseFont, IsElevenPixelsAtTheDesignsDensityScaledAndRounded) {
    EXPECT_EQ(vcl::win32::BaseFontHeight(96), 11);
    EXPECT_EQ(vcl::win32::BaseFontHeight(120), 14);
    EXPECT_EQ(vcl::win32::BaseFontHeight(144), 17);
}

struct ScaleCase {
    int dpi;
    int textHeight;
    // The board's client width, a font height, and the whole-pixel factor of the pictures.
    int boardWidth;
    int numberFont;
    int pictureFactor;
};

class ScaleRule : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleRule, ScalesByTheBaseFontsTextHeightAgainstThirteen) {
    const ScaleCase& c = GetParam();
    const vcl::win32::Scale scale(c.dpi, c.textHeight);
    EXPECT_EQ(scale.ToScreen(484), c.boardWidth);
    EXPECT_EQ(scale.ToScreen(-27), c.numberFont);
    EXPECT_EQ(scale.PictureFactor(), c.pictureFactor);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScaleRule,
    testing::Values(
        // At 96 nothing changes, even where the font measures otherwise than the design's.
        ScaleCase{96, 13, 484, -27, 1}, ScaleCase{96, 16, 484, -27, 1},
        ScaleCase{120, 16, 596, -33, 1}, ScaleCase{144, 19, 707, -39, 1},
        ScaleCase{144, 20, 745, -42, 1}, ScaleCase{192, 26, 968, -54, 2}));

TEST(ScaleRule, KeepsWhatMeetsInTheDesignMeetingOnTheScreen) {
    const vcl::win32::Scale scale(144, 19);
    // The start-up dialog's picture and the box that frames it share their right and bottom
    // edges, one pixel apart at the top and left.
    const vcl::ws::Rect picture = scale.ToScreen(vcl::ws::Rect{53, 56, 64, 64});
    const vcl::ws::Rect box = scale.ToScreen(vcl::ws::Rect{52, 55, 65, 65});
    EXPECT_EQ(picture.left + picture.width, box.left + box.width);
    EXPECT_EQ(picture.top + picture.height, box.top + box.height);
    EXPECT_LT(box.left, picture.left);
}

TEST(ScaleRule, GivesTheLibraryBackItsOwnNumbers) {
    for (const int textHeight : {13, 16, 19, 20, 26}) {
        const vcl::win32::Scale scale(144, textHeight);
        for (int design = -40; design <= 500; ++design) {
            ASSERT_EQ(scale.ToDesign(scale.ToScreen(design)), design) << textHeight;
        }
        // A text so wide on the screen gets a label at least as wide.
        for (int screen = 0; screen <= 200; ++screen) {
            ASSERT_GE(scale.ToScreen(scale.ToDesignAtLeast(screen)), screen) << textHeight;
        }
    }
}

// --- The application window ---

// The probe made through the application, as the start code makes the board: its main window.
class MainProbe : public TProbeForm {
public:
    explicit MainProbe(vcl::TComponent* owner) : TProbeForm(owner, kProbeDescription) {}
};

class Shell : public win32test::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        delete form;
        MainProbe* main = nullptr;
        vcl::Application->CreateForm(main);
        form = main;
    }
    HWND App() const { return vcl::win32::ApplicationWindow(); }
    HWND Form() const { return HandleOf(*form); }
};

TEST_F(Shell, TheEntryCarriesTheTitleAndIconAndOwnsTheForms) {
    vcl::TPicture icon;
    icon.LoadFromResourceName("MAINICON");
    vcl::Application->SetIcon(icon);

    EXPECT_EQ(win32test::TextOf(App()), vcl::Application->Title());
    EXPECT_NE(SendMessageW(App(), WM_GETICON, ICON_BIG, 0), 0);
    EXPECT_NE(SendMessageW(App(), WM_GETICON, ICON_SMALL, 0), 0);
    // An owned window has no entry of its own; a tool window would have none either.
    EXPECT_EQ(GetWindow(Form(), GW_OWNER), App());
    EXPECT_EQ(GetWindowLongPtrW(App(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_EQ(GetWindowLongPtrW(Form(), GWL_EXSTYLE) & WS_EX_APPWINDOW, 0);

    // The entry is there while a form is shown, and only then.
    EXPECT_FALSE(IsWindowVisible(App()));
    ShowAndActivate(*form);
    EXPECT_TRUE(IsWindowVisible(App()));
    // It has no size, and lies where the board covers it.
    RECT place{};
    GetWindowRect(App(), &place);
    EXPECT_EQ(place.right - place.left, 0);
    EXPECT_EQ(place.bottom - place.top, 0);
    EXPECT_EQ(place.left, GetSystemMetrics(SM_CXSCREEN) / 2);
    EXPECT_EQ(place.top, GetSystemMetrics(SM_CYSCREEN) / 2);
    form->Hide();
    EXPECT_FALSE(IsWindowVisible(App()));
}

TEST_F(Shell, MinimisingTheMainFormHidesTheFormsAndRestoringBringsThemBack) {
    ShowAndActivate(*form);
    SendMessageW(Form(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(App()));
    EXPECT_TRUE(IsWindowVisible(App()));
    EXPECT_FALSE(IsWindowVisible(Form()));
    // Still shown as far as the library knows, as a minimised window is.
    auto& peer = static_cast<vcl::ws::FormPeer&>(form->Peer());
    EXPECT_TRUE(peer.IsShown());
    EXPECT_FALSE(peer.IsOnScreen());

    // Restored from the entry: the form is back and active, without a second activation.
    SendMessageW(App(), WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsIconic(App()));
    EXPECT_TRUE(IsWindowVisible(Form()));
    EXPECT_TRUE(LoopUntil([&] { return GetActiveWindow() == Form(); },
                          "the restored form becomes the active window"));
    EXPECT_EQ(std::count(form->Events.begin(), form->Events.end(), "activate"), 1);
}

TEST_F(Shell, AMinimisedStateAsksTheApplicationToMinimise) {
    ShowAndActivate(*form);
    form->SetWindowState(TWindowState::wsMinimized);
    EXPECT_TRUE(IsIconic(App()));
    EXPECT_FALSE(IsWindowVisible(Form()));
    EXPECT_FALSE(IsIconic(Form())) << "the form hides; only the entry is minimised";
    form->SetWindowState(TWindowState::wsNormal);
    EXPECT_FALSE(IsIconic(App()));
    EXPECT_TRUE(IsWindowVisible(Form()));
}

TEST_F(Shell, StartedMinimisedTheFormWaitsForTheRestoreToBeActivated) {
    vcl::Application->ShowRequest = TWindowState::wsMinimized;
    win32test::EveryTick(
        [&] {
            EXPECT_TRUE(IsIconic(App()));
            EXPECT_FALSE(IsWindowVisible(Form()));
            EXPECT_TRUE(form->Events.size() == 1) << "no activation before the restore";
            SendMessageW(App(), WM_SYSCOMMAND, SC_RESTORE, 0);
            return true;
        },
        "the application comes up minimised");
    win32test::EveryTick(
        [&] {
            if (form->Events.back() != "activate") {
                return false;
            }
            EXPECT_TRUE(IsWindowVisible(Form()));
            EXPECT_FALSE(IsZoomed(Form()) || IsIconic(Form()));
            vcl::Application->Terminate();
            return true;
        },
        "the restored form's first activation");
    vcl::Application->Run();
}

TEST_F(Shell, CloseOnTheEntryClosesTheMainForm) {
    ShowAndActivate(*form);
    SendMessageW(App(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(vcl::Application->Terminated());
}

// A window that says when it goes, on one line, for the order of a teardown seen from outside.
class NotedForm : public TProbeForm {
public:
    NotedForm(vcl::TComponent* owner, const char* name)
        : TProbeForm(owner, kProbeDescription), name_(name) {}
    ~NotedForm() override { std::fprintf(stderr, "destroyed:%s;", name_); }

private:
    const char* name_;
};

TEST_F(Shell, TheEndOfTheSessionEndsTheRunWithTheWindowsDestroyedLastCreatedFirst) {
    EXPECT_EXIT(
        {
            new NotedForm(vcl::Application, "second");
            new NotedForm(vcl::Application, "third");
            vcl::win32::WatchSessionEnd([] { vcl::Application->Terminate(); });
            ShowAndActivate(*form);
            SendMessageW(App(), WM_QUERYENDSESSION, 0, 0);
            SendMessageW(App(), WM_ENDSESSION, TRUE, 0);
            std::fprintf(stderr, "still running");
            std::exit(9);
        },
        testing::ExitedWithCode(0), "destroyed:third;destroyed:second;");
}

TEST_F(Shell, ACancelledEndOfTheSessionLeavesTheRunGoing) {
    vcl::win32::WatchSessionEnd([] { vcl::Application->Terminate(); });
    ShowAndActivate(*form);
    EXPECT_EQ(SendMessageW(App(), WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageW(App(), WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(vcl::Application->Terminated());
    EXPECT_TRUE(IsWindowVisible(Form()));
}

} // namespace
