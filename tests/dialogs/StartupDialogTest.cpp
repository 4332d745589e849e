// The start-up dialog: the ball's swing, the timer behind it, its one showing over the board and
// what happens when no timer is left.
#include "GameTest.h"
#include "TestHooks.h"

#include <QWindow>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using gametest::ApplicationTest;
using gametest::FocusComesTo;
using gametest::FrameHolders;
using gametest::GameTest;
using gametest::SamePicture;
using guitest::W;

// The frames one swing shows, one a tick: over to the left end, then back to the right end.
constexpr std::array<int, 40> kSwing{2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,
                                     16, 17, 18, 19, 20, 21, 20, 19, 18, 17, 16, 15, 14, 13,
                                     12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};

void Tick() {
    OpstartDlg->Timer1Timer(OpstartDlg->Timer1);
}

using StartupAnimation = GameTest;

TEST_F(StartupAnimation, BeginsAtFrameOneCountingUpWithNothingShown) {
    EXPECT_EQ(FrameNumber, 1);
    EXPECT_TRUE(Forward);
    EXPECT_TRUE(OpstartDlg->venster->Picture().Empty());
}

TEST_F(StartupAnimation, EveryFrameDiffersFromTheOthers) {
    // Otherwise showing the wrong holder's frame could pass for the right one.
    const auto holders = FrameHolders(OpstartDlg);
    for (size_t i = 0; i < holders.size(); ++i) {
        EXPECT_EQ(holders[i]->Picture().Width(), 64);
        EXPECT_EQ(holders[i]->Picture().Height(), 64);
        for (size_t j = i + 1; j < holders.size(); ++j) {
            EXPECT_FALSE(SamePicture(holders[i], holders[j]));
        }
    }
}

TEST_F(StartupAnimation, EachTickShowsTheNextFrameOfTheSwing) {
    const auto holders = FrameHolders(OpstartDlg);
    vcl::TTimer* timer = OpstartDlg->Timer1;
    ASSERT_EQ(timer->Interval(), 1000u);
    // Three swings: the pattern repeats and never leaves the frames there are.
    for (size_t tick = 1; tick <= 3 * kSwing.size(); ++tick) {
        Tick();
        const int frame = kSwing[(tick - 1) % kSwing.size()];
        ASSERT_EQ(FrameNumber, frame) << "after tick " << tick;
        ASSERT_TRUE(SamePicture(OpstartDlg->venster, holders[frame - 1])) << "after tick " << tick;
        ASSERT_EQ(timer->Interval(), 40u) << "after tick " << tick;
        ASSERT_TRUE(timer->Running()) << "after tick " << tick;
    }
}

TEST_F(StartupAnimation, FormCreateResetsTheSwingAndTouchesNothingElse) {
    const auto holders = FrameHolders(OpstartDlg);
    // Halfway back from the left end: frame 19, counting down.
    for (int tick = 0; tick < 22; ++tick) {
        Tick();
    }
    ASSERT_EQ(FrameNumber, 19);
    ASSERT_FALSE(Forward);

    OpstartDlg->FormCreate(OpstartDlg);

    EXPECT_EQ(FrameNumber, 1);
    EXPECT_TRUE(Forward);
    EXPECT_TRUE(SamePicture(OpstartDlg->venster, holders[19 - 1]));
    EXPECT_EQ(OpstartDlg->Timer1->Interval(), 40u);
    EXPECT_TRUE(OpstartDlg->Timer1->Running());
}

using StartupTimer = GameTest;

TEST_F(StartupTimer, RunsFromCreationWithTheDefaultsAndTicksInTheEventLoopWhileShown) {
    const auto holders = FrameHolders(OpstartDlg);
    vcl::TTimer* timer = OpstartDlg->Timer1;
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 1000u);
    EXPECT_TRUE(timer->Running());
    EXPECT_EQ(vcl::testing::TimersInUse(), timersBefore_ + 1);
    EXPECT_FALSE(W(OpstartDlg)->isVisible());
    // Nobody sees the dialog yet, so its timer does not wake the program.
    EXPECT_TRUE(timer->Sleeping());

    ShowBoard([&holders, timer] {
        EXPECT_FALSE(timer->Sleeping());
        EXPECT_TRUE(QTest::qWaitFor([] { return FrameNumber != 1; }, 10000)) << "no tick came";
        const int frame = FrameNumber;
        EXPECT_GE(frame, 2);
        EXPECT_LE(frame, 21);
        EXPECT_TRUE(SamePicture(OpstartDlg->venster, holders[frame - 1]));
        EXPECT_EQ(timer->Interval(), 40u);
        EXPECT_TRUE(QTest::qWaitFor([frame] { return FrameNumber != frame; }, 10000))
            << "the ticks stopped after the first";
        guitest::Click(OpstartDlg->OKBtn);
    });
    EXPECT_TRUE(timer->Running());
    EXPECT_TRUE(timer->Sleeping()) << "the closed dialog's timer still wakes the program";
}

using StartupDialogKeys = GameTest;

TEST_F(StartupDialogKeys, EscapeLeavesItOpen) {
    ShowBoard([] {
        EXPECT_TRUE(FocusComesTo(OpstartDlg->OKBtn));
        gametest::ExpectEscapeIgnored(OpstartDlg);
        guitest::Click(OpstartDlg->OKBtn);
    });
    EXPECT_EQ(OpstartDlg->ModalResult(), vcl::mrOk);
}

using StartupDialogOnce = GameTest;

TEST_F(StartupDialogOnce, NeitherAboutNorReactivatingTheBoardBringsItBack) {
    auto activations = std::make_shared<int>(0);
    const vcl::TNotifyEvent formActivate = Form1->OnActivate;
    ASSERT_TRUE(formActivate);
    Form1->OnActivate = [activations, formActivate](vcl::TObject* sender) {
        ++*activations;
        formActivate(sender);
    };
    StartGame();
    ASSERT_EQ(*activations, 1);
    ASSERT_EQ(StartupShowings(), 1);

    for (int opening = 0; opening < 2; ++opening) {
        OpenAbout([] {
            // The hidden dialog's timer sleeps under the About dialog's own loop too.
            EXPECT_TRUE(OpstartDlg->Timer1->Sleeping());
            guitest::Click(AboutDlg->OKBtn);
        });
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == W(Form1); }));
    }

    // Another program takes the activation, then the player comes back to the board.
    QWidget otherProgram;
    otherProgram.setWindowTitle("another program");
    otherProgram.resize(120, 80);
    otherProgram.show();
    otherProgram.activateWindow();
    EXPECT_TRUE(
        QTest::qWaitFor([&otherProgram] { return QApplication::activeWindow() == &otherProgram; }));
    W(Form1)->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == W(Form1); }));
    otherProgram.hide();
    QCoreApplication::processEvents();

    EXPECT_EQ(*activations, 1);
    EXPECT_EQ(StartupShowings(), 1);
    EXPECT_FALSE(W(OpstartDlg)->isVisible());
    EXPECT_EQ(vcl::Application->FocusedForm(), Form1);

    // Hidden for good, the dialog keeps its timer, asleep.
    EXPECT_TRUE(OpstartDlg->Timer1->Running());
    EXPECT_TRUE(OpstartDlg->Timer1->Sleeping());
    EXPECT_GE(FrameNumber, 1);
    EXPECT_LE(FrameNumber, 21);
    Form1->OnActivate = formActivate;
}

// The window system's word that a window became active, as it reaches the layer, in an order
// a loaded machine brings about: late, after the program has moved on.
enum class Window { Board, StartupDialog };
struct Activation {
    Window window;
    QEvent::Type type;
};

void Deliver(const std::vector<Activation>& activations) {
    for (const Activation& activation : activations) {
        QEvent event(activation.type);
        QCoreApplication::sendEvent(W(activation.window == Window::Board
                                          ? static_cast<vcl::TForm*>(Form1)
                                          : static_cast<vcl::TForm*>(OpstartDlg)),
                                    &event);
    }
}

struct LateOrder {
    const char* name;
    // Delivered once the dialog is up and active, before OK.
    std::vector<Activation> whileUp;
    // Delivered once OK has closed the dialog and the board is the focused form again.
    std::vector<Activation> afterClosing;
};

void PrintTo(const LateOrder& order, std::ostream* out) {
    *out << order.name;
}

class StartupDialogLateActivations : public GameTest,
                                     public testing::WithParamInterface<LateOrder> {};

TEST_P(StartupDialogLateActivations, NeitherBringItBackNorMakeAHiddenWindowTheFocusedOne) {
    auto activations = std::make_shared<int>(0);
    const vcl::TNotifyEvent formActivate = Form1->OnActivate;
    Form1->OnActivate = [activations, formActivate](vcl::TObject* sender) {
        ++*activations;
        formActivate(sender);
    };
    std::vector<std::string> errors;
    vcl::Application->OnException = [&errors](vcl::TObject*, const std::exception& error) {
        errors.emplace_back(error.what());
    };

    ShowBoard([] {
        Deliver(GetParam().whileUp);
        guitest::Click(OpstartDlg->OKBtn);
    });
    Deliver(GetParam().afterClosing);
    QCoreApplication::processEvents();

    EXPECT_EQ(*activations, 1);
    EXPECT_EQ(StartupShowings(), 1);
    EXPECT_FALSE(W(OpstartDlg)->isVisible());
    EXPECT_EQ(vcl::Application->FocusedForm(), Form1);
    EXPECT_TRUE(errors.empty()) << errors.front();
    Form1->OnActivate = formActivate;
}

constexpr auto Activate = QEvent::WindowActivate;
constexpr auto Deactivate = QEvent::WindowDeactivate;

INSTANTIATE_TEST_SUITE_P(
    Orders, StartupDialogLateActivations,
    testing::Values(
        // The dialog's activation arrives after OK hid it, then the board's.
        LateOrder{"DialogActivatedOnceHidden",
                  {},
                  {{Window::StartupDialog, Activate},
                   {Window::Board, Deactivate},
                   {Window::StartupDialog, Deactivate},
                   {Window::Board, Activate}}},
        // The board's activation comes again while the dialog is up over it.
        LateOrder{"BoardActivatedUnderTheDialog",
                  {{Window::StartupDialog, Activate},
                   {Window::StartupDialog, Deactivate},
                   {Window::Board, Activate}},
                  {}},
        // Both late: the board under the dialog, then the hidden dialog, then the board.
        LateOrder{"BothLate",
                  {{Window::StartupDialog, Activate}, {Window::Board, Activate}},
                  {{Window::StartupDialog, Activate}, {Window::Board, Activate}}}),
    [](const auto& info) { return std::string(info.param.name); });

using StartupWithoutTimers = ApplicationTest;

TEST_F(StartupWithoutTimers, BuildingTheDialogFailsAndLeavesItsVariableEmpty) {
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(AboutDlg);
    const vcl::testing::ScopedTimerSupply noTimerLeft(vcl::testing::TimersInUse());

    try {
        vcl::Application->CreateForm(OpstartDlg);
        ADD_FAILURE() << "the start-up dialog was built without a timer";
    } catch (const vcl::EOutOfResources& error) {
        EXPECT_STREQ(error.what(), "Not enough timers available");
    }

    EXPECT_EQ(OpstartDlg, nullptr);
    EXPECT_EQ(vcl::Application->Forms(), (std::vector<vcl::TForm*>{Form1, AboutDlg}));
    EXPECT_EQ(vcl::Application->ComponentCount(), 2);
    EXPECT_EQ(vcl::Application->MainForm(), Form1);
    EXPECT_EQ(vcl::testing::TimersInUse(), timersBefore_);
}

using StartupTimerRunsOut = GameTest;

TEST_F(StartupTimerRunsOut, FirstTickReportsItAndTheDialogStillCloses) {
    struct Report {
        vcl::TObject* sender;
        std::string message;
    };
    auto reports = std::make_shared<std::vector<Report>>();
    vcl::Application->OnException = [reports](vcl::TObject* sender, const std::exception& error) {
        reports->push_back({sender, error.what()});
    };
    // Restarting gives the timer's own system timer back first; one fewer than are in use
    // leaves none to take again.
    const vcl::testing::ScopedTimerSupply noTimerLeft(vcl::testing::TimersInUse() - 1);

    ShowBoard([reports] {
        EXPECT_TRUE(QTest::qWaitFor([reports] { return !reports->empty(); }, 10000))
            << "the first tick reported nothing";
        EXPECT_EQ(FrameNumber, 1);
        EXPECT_TRUE(Forward);
        EXPECT_TRUE(OpstartDlg->venster->Picture().Empty());
        EXPECT_FALSE(OpstartDlg->Timer1->Running());
        EXPECT_TRUE(FocusComesTo(OpstartDlg->OKBtn));
        guitest::Click(OpstartDlg->OKBtn);
    });

    ASSERT_EQ(reports->size(), 1u);
    EXPECT_EQ(reports->front().message, "Not enough timers available");
    EXPECT_EQ(reports->front().sender, OpstartDlg->Timer1);
    EXPECT_EQ(OpstartDlg->ModalResult(), vcl::mrOk);
    EXPECT_FALSE(W(OpstartDlg)->isVisible());
    EXPECT_EQ(vcl::Application->FocusedForm(), Form1);
    EXPECT_EQ(FrameNumber, 1);
    EXPECT_FALSE(OpstartDlg->Timer1->Running());
}

} // namespace
