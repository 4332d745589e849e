// The steps the window tests share: starting the game, opening and closing its dialogs as the
// player does, and comparing pictures pixel by pixel.
#include "GameTest.h"

#include "SystemClock.h"
#include "TestHooks.h"

#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <memory>
#include <utility>

namespace gametest {

using guitest::W;

// The new application is not kept in a member: everything after this, the deletion in
// DestroyApplication included, reaches it through vcl::Application.
void ApplicationTest::SetUp() {
    // Both records are taken before the application exists, so TearDown blames this test only for
    // timers and windows that came after them.
    timersBefore_ = vcl::testing::TimersInUse();
    windowsBefore_ = QApplication::topLevelWidgets();
    new vcl::TApplication("/usr/games/tessolvane");
}

void ApplicationTest::TearDown() {
    // A test may have pointed PuzzleClock at a clock of its own; the next test must not inherit
    // it.
    PuzzleClock = &UtcMillisecondsOfDay;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Only the board may still be visible here. Form1 is null in a test that made no windows,
        // and W dereferences its argument, so the null check comes first.
        const bool board = Form1 != nullptr && widget == W(Form1);
        EXPECT_FALSE(widget->isVisible() && !board)
            << "a window was left open: '" << widget->windowTitle().toStdString() << "'";
    }
    DestroyApplication();
    // The list is asked for anew, since the windows seen by the first loop may be gone by now.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(widget->isVisible())
            << "a window outlived the application: '" << widget->windowTitle().toStdString() << "'";
        EXPECT_TRUE(windowsBefore_.contains(widget))
            << "a window made during the test was not destroyed: '"
            << widget->windowTitle().toStdString() << "' (" << widget->metaObject()->className()
            << ")";
    }
    EXPECT_EQ(vcl::testing::TimersInUse(), timersBefore_) << "a timer outlived its window";
}

void ApplicationTest::DestroyApplication() {
    delete vcl::Application;
    // These globals would otherwise dangle, and TearDown tells by a null Form1 that there is no
    // board.
    Form1 = nullptr;
    AboutDlg = nullptr;
    OpstartDlg = nullptr;
    // Objects given to deleteLater normally wait for an event loop. Sending their deletions now,
    // for every receiver, lets TearDown see what is really left over.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

namespace {
// Longer than any wait of a test step, so only a dialog the test has lost is ended.
constexpr int kPatienceMs = 30000;
} // namespace

DialogWatch::DialogWatch(vcl::TForm* dialog, std::function<void()> stopReturns)
    : dialog_(dialog), stopReturns_(std::move(stopReturns)) {
    W(dialog)->installEventFilter(this);
}

// Every path returns false, so the dialog still handles its own show event.
bool DialogWatch::eventFilter(QObject*, QEvent* event) {
    if (event->type() != QEvent::Show) {
        return false;
    }
    ++showings_;
    if (expected_) {
        // One Expect covers one showing; a second without another Expect counts as unasked for.
        expected_ = false;
        // The timer carries the number of this showing and has the watch as its context, so
        // destroying the watch cancels it.
        QTimer::singleShot(kPatienceMs, this,
                           [this, showing = showings_] { EndLostShowing(showing); });
    } else {
        ADD_FAILURE() << dialog_->Name() << " came up when no step of the test asked for it";
        // A modal showing that already has its result ends before its loop starts.
        dialog_->SetModalResult(vcl::mrCancel);
        // The About dialog's watch is built with nullptr, which leaves this function empty;
        // calling it then would throw.
        if (stopReturns_) {
            stopReturns_();
        }
    }
    return false;
}

// Acts only on the very showing its timer was started for. If showing 1 was closed and showing 2
// is up when the timer fires, 2 differs from 1 and nothing happens. A dialog that is not modal or
// already has a result needs no ending either.
void DialogWatch::EndLostShowing(int showing) {
    if (showings_ != showing || !dialog_->Modal() || dialog_->ModalResult() != vcl::mrNone) {
        return;
    }
    // A long step (a simulated day under a sanitizer on a loaded machine) is no lost dialog.
    if (stepRunning_) {
        // The same number is passed on, so the dialog gets another full wait but a later showing
        // is still left alone.
        QTimer::singleShot(kPatienceMs, this, [this, showing] { EndLostShowing(showing); });
        return;
    }
    ADD_FAILURE() << dialog_->Name() << " stayed up: the test could not end it";
    dialog_->SetModalResult(vcl::mrCancel);
}

void GameTest::SetUp() {
    ApplicationTest::SetUp();
    CreateWindows();
    // Once the board's activation brings the start-up dialog back, every return to the board
    // would do so again, within the one call that hands out the activations.
    startupWatch_ = std::make_unique<DialogWatch>(OpstartDlg, [] { Form1->OnActivate = nullptr; });
    aboutWatch_ = std::make_unique<DialogWatch>(AboutDlg, nullptr);
}

void GameTest::TearDown() {
    // The watches hold plain pointers to the dialogs, so they go, with their pending timers,
    // before the base class destroys the application.
    startupWatch_.reset();
    aboutWatch_.reset();
    ApplicationTest::TearDown();
}

void CreateWindows() {
    vcl::Application->CreateForm(Form1);
    vcl::Application->CreateForm(AboutDlg);
    vcl::Application->CreateForm(OpstartDlg);
}

// The order matters: the watch is told and the closer is polling before bringUp runs, because
// bringUp may sit in the dialog's modal loop until the closer ends it. The wait afterwards covers
// a bringUp that returns before the dialog has come and gone.
void GameTest::ThroughDialog(DialogWatch& watch, vcl::TForm* dialog, const std::string& what,
                             const std::function<void()>& bringUp, std::function<void()> whileUp,
                             const std::function<bool()>& backAgain) {
    watch.Expect();
    // The closer runs later from a copy held by WhenShown, so it and this call share one flag on
    // the heap.
    auto shown = std::make_shared<bool>(false);
    guitest::WhenShown(dialog, [&watch, shown, dialog, what, whileUp = std::move(whileUp)] {
        *shown = true;
        // While this is set, EndLostShowing puts off its verdict instead of cancelling a dialog
        // whose step is still busy.
        watch.StepRunning(true);
        whileUp();
        watch.StepRunning(false);
        // Left open, the dialog's loop would never hand control back to the test.
        if (dialog->Modal() && dialog->ModalResult() == vcl::mrNone) {
            ADD_FAILURE() << what << " was left open";
            dialog->SetModalResult(vcl::mrCancel);
        }
    });
    bringUp();
    const bool done = QTest::qWaitFor(
        [shown, dialog, &backAgain] { return *shown && !dialog->Modal() && backAgain(); }, 10000);
    EXPECT_TRUE(done) << what << " did not come up over the board and go again";
    if (!*shown) {
        // The pending closer would outlive the dialog; it is spent on a showing of our own.
        watch.Expect();
        dialog->ShowModal();
    }
}

void GameTest::ShowBoard(std::function<void()> whileUp) {
    ThroughDialog(
        *startupWatch_, OpstartDlg, "the start-up dialog", [] { Form1->Show(); },
        std::move(whileUp), [] { return vcl::Application->FocusedForm() == Form1; });
}

void GameTest::StartGame() {
    ShowBoard([] {
        EXPECT_TRUE(FocusComesTo(OpstartDlg->OKBtn));
        guitest::Click(OpstartDlg->OKBtn);
    });
    // ShowBoard has waited for the toolkit's focused form; Qt's active window is a condition of
    // its own and is waited for separately.
    EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == W(Form1); }))
        << "the board did not become active again";
}

// The board must already be shown, since the click goes to its native window. Nothing is asked
// beyond the dialog's closing, so backAgain is always true.
void GameTest::OpenAbout(std::function<void()> whileUp) {
    ThroughDialog(
        *aboutWatch_, AboutDlg, "the About dialog", [] { ClickAsPlayer(Form1->Button1); },
        std::move(whileUp), [] { return true; });
}

void ClickAsPlayer(const vcl::TControl* control) {
    QWidget* widget = W(control);
    QWidget* window = widget->window();
    // The native window takes positions in its own coordinates. An 80 x 25 button at (100, 50) in
    // the window has its centre at (39, 12) and is clicked at (139, 62).
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

testing::AssertionResult FocusComesTo(const vcl::TButton* button) {
    if (QTest::qWaitFor([button] { return guitest::Focus() == W(button); })) {
        return testing::AssertionSuccess();
    }
    const vcl::TControl* focused = vcl::testing::ControlOf(guitest::Focus());
    return testing::AssertionFailure()
           << "the focus is on " << (focused != nullptr ? focused->Name() : "no control")
           << ", not on " << button->Name();
}

void ExpectEscapeIgnored(const vcl::TForm* dialog) {
    QWidget* focus = guitest::Focus();
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    guitest::Key(focus, Qt::Key_Escape);
    // A close that the key only queued must take effect before the checks, or they would pass too
    // early.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog->ModalResult(), vcl::mrNone);
    EXPECT_TRUE(dialog->Modal());
    EXPECT_TRUE(W(dialog)->isVisible());
}

testing::AssertionResult CentredOnScreen(const vcl::TForm* form) {
    const QWidget* widget = W(form);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect frame = widget->frameGeometry();
    // A 300 x 200 frame on an 800 x 600 screen at the origin belongs at (250, 200). A frame 1000
    // wide would give -100, which max turns into 0, so it starts at the screen's left edge.
    const QPoint centred(screen.x() + std::max(0, (screen.width() - frame.width()) / 2),
                         screen.y() + std::max(0, (screen.height() - frame.height()) / 2));
    if (frame.topLeft() == centred) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << form->Name() << " is at (" << frame.x() << ", " << frame.y() << "), centred is ("
           << centred.x() << ", " << centred.y() << ") on a " << screen.width() << " x "
           << screen.height() << " screen";
}

ContinuousAnimation::ContinuousAnimation(std::int64_t elapsedMs) {
    // The frames one swing shows, one a tick.
    static constexpr std::array<int, 40> swing{
        2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21,
        20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9,  8,  7,  6,  5,  4,  3,  2,  1};
    // 999 ms gives no tick, 1000 to 1039 ms give one, and 1040 ms gives the second. Without a tick
    // the defaults stand: frame 1, forward.
    ticks = elapsedMs < 1000 ? 0 : 1 + (elapsedMs - 1000) / 40;
    if (ticks > 0) {
        // Tick 1 is at index 0, and the swing repeats after 40 ticks: tick 20 shows frame 21, tick
        // 40 frame 1, tick 41 frame 2.
        frame = swing[static_cast<size_t>((ticks - 1) % 40)];
        // The direction is that of the coming tick, so it already turns on the end frames: false
        // at frame 21, true at frame 1.
        forward = swing[static_cast<size_t>(ticks % 40)] > frame;
    }
}

std::array<vcl::TImage*, 21> FrameHolders(const TOpstartDlg* dialog) {
    return {dialog->p01, dialog->p02, dialog->p03, dialog->p04, dialog->p05, dialog->p06,
            dialog->p07, dialog->p08, dialog->p09, dialog->p10, dialog->p11, dialog->p12,
            dialog->p13, dialog->p14, dialog->p15, dialog->p16, dialog->p17, dialog->p18,
            dialog->p19, dialog->p20, dialog->p21};
}

testing::AssertionResult SamePixels(const QImage& shown, const QImage& expected) {
    if (shown.isNull() || expected.isNull()) {
        return testing::AssertionFailure() << "a picture is missing";
    }
    // Equal sizes also keep the pixel loop, which runs over the first picture, inside the second.
    if (shown.size() != expected.size()) {
        return testing::AssertionFailure()
               << "sizes differ: " << shown.width() << " x " << shown.height() << " against "
               << expected.width() << " x " << expected.height();
    }
    // Equal pictures may keep their colours in differently ordered tables.
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32);
    const QImage b = expected.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return testing::AssertionFailure()
                       << "the pixels differ first at (" << x << ", " << y << ")";
            }
        }
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult SamePicture(const vcl::TImage* shown, const vcl::TImage* expected) {
    return SamePixels(vcl::testing::ImageOf(shown->Picture()),
                      vcl::testing::ImageOf(expected->Picture()))
           << " (" << shown->Name() << " against " << expected->Name() << ")";
}

namespace {

// ASSERT_NE leaves only this function, so without a focus no key is sent and the dialog stays
// open; ThroughDialog then reports and cancels it.
void PressOnFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = guitest::Focus();
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    guitest::Key(focus, key, modifiers);
}

} // namespace

// The three key ways ignore their arguments and press on whatever has the focus, so the OK button
// must have it first, as FocusComesTo checks. The list is built on the first call and lives until
// the program ends.
const std::vector<CloseWay>& CloseWays() {
    static const std::vector<CloseWay> ways{
        {"OkClicked", [](vcl::TForm*, vcl::TButton* ok) { guitest::Click(ok); }, vcl::mrOk},
        {"Enter", [](vcl::TForm*, vcl::TButton*) { PressOnFocus(Qt::Key_Return); }, vcl::mrOk},
        {"KeypadEnter",
         [](vcl::TForm*, vcl::TButton*) { PressOnFocus(Qt::Key_Enter, Qt::KeypadModifier); },
         vcl::mrOk},
        {"Space", [](vcl::TForm*, vcl::TButton*) { PressOnFocus(Qt::Key_Space); }, vcl::mrOk},
        {"CloseBox", [](vcl::TForm* dialog, vcl::TButton*) { W(dialog)->close(); }, vcl::mrCancel},
    };
    return ways;
}

} // namespace gametest
