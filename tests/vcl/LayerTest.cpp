// The library's rules the game rests on: title, errors in handlers, timers, keys, edits, modality.
#include "GuiTest.h"
#include "ProbeForm.h"
#include "TestHooks.h"

#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <vector>

namespace {

using guitest::W;

// Checks the library on live Qt widgets: guitest clicks and types, and results are read from the
// probe form's Events log, from the widget W finds behind a control, or through the hooks in
// vcl::testing. LayerTest builds the application and a form that stays hidden until a test shows
// it. SleepingTimer adds a clock moved by hand, and ModalClose runs a table of ways to close a
// dialog. Calls that show a modal window or a message box block, so what is to happen meanwhile is
// registered beforehand and runs inside their event loop. Only the title table needs no window.
struct TitleCase {
    const char* path;
    const char* title;
};

class Title : public testing::TestWithParam<TitleCase> {};

TEST_P(Title, ComesFromTheExecutablesName) {
    EXPECT_EQ(vcl::TitleFromPath(GetParam().path), GetParam().title);
}

// The directory is dropped, the file name is cut at its first dot, and letters after the first
// become small. "/home/a.b/tessolvane.game.exe" gives "tessolvane": the dot in the directory does
// not count and both endings go. "MyGame" gives "Mygame", while "plain" keeps its small first
// letter. A name that begins with a dot leaves an empty title.
INSTANTIATE_TEST_SUITE_P(Paths, Title,
                         testing::Values(TitleCase{"/usr/games/tessolvane", "tessolvane"},
                                         TitleCase{"/opt/PUZZLE.EXE", "Puzzle"},
                                         TitleCase{"/home/a.b/tessolvane.game.exe", "tessolvane"},
                                         TitleCase{"relative/MyGame", "Mygame"},
                                         TitleCase{"/x/ÉCLAIR.bin", "Éclair"},
                                         TitleCase{"/x/.hidden", ""}, TitleCase{"plain", "plain"},
                                         TitleCase{"/x/Tessolvane.AppImage", "Tessolvane"}));

class LayerTest : public testing::Test {
protected:
    void SetUp() override {
        new vcl::TApplication("/usr/games/tessolvane");
        form = new TProbeForm(vcl::Application, kProbeDescription);
    }
    // The windows are looked at after the application is deleted, so a form that goes with it does
    // not count; what is found is a window that outlived its owner.
    void TearDown() override {
        delete vcl::Application;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            EXPECT_FALSE(w->isVisible()) << "a window was left open";
        }
    }
    // The wait runs the event loop, so the form's timer can tick during it: Events may already
    // hold "activate" and "tick" entries on return. Tests therefore count entries by name or
    // compare from a known point.
    void ShowAndActivate() {
        form->Show();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == W(form); }));
    }

    TProbeForm* form = nullptr;
};

TEST_F(LayerTest, ErrorInAHandlerGoesToOnExceptionAndTheRunGoesOn) {
    std::vector<std::string> reported;
    // The handler's exception must not come out of Click; it arrives here with the button as
    // sender. The second click shows that neither the button nor OnException is used up by the
    // first error.
    vcl::Application->OnException = [&](vcl::TObject* sender, const std::exception& e) {
        EXPECT_EQ(sender, form->OkButton);
        reported.push_back(e.what());
    };
    form->OnOk = [] { throw std::runtime_error("the handler failed"); };
    guitest::Click(form->OkButton);
    guitest::Click(form->OkButton);
    EXPECT_EQ(reported, (std::vector<std::string>{"the handler failed", "the handler failed"}));
    form->OnOk = nullptr;
    guitest::Click(form->OkButton);
    // The form is never shown here, so its timer sleeps and no "tick" can come after the "ok".
    EXPECT_EQ(form->Events.back(), "ok");
}

TEST_F(LayerTest, ErrorWithoutOnExceptionIsShownInABoxCaptionedWithTheTitle) {
    ShowAndActivate();
    std::vector<std::pair<QString, QString>> boxes;
    form->OnOk = [&] { throw vcl::Exception("first failure"); };
    // While the first box is up, a second error arrives; it follows once the first is closed.
    guitest::WhenMessageBoxShown([&](const QString& caption, const QString& text) {
        boxes.emplace_back(caption, text);
        // Runs while the first box is open. The handler is exchanged first, so this Click raises
        // the second error from inside the first box's loop.
        form->OnOk = [] { throw vcl::Exception("second failure"); };
        form->OkButton->Click();
        // Registered only now, from within the first callback, so that it meets the second box and
        // not the one already open.
        guitest::WhenMessageBoxShown([&](const QString& caption2, const QString& text2) {
            boxes.emplace_back(caption2, text2);
        });
    });
    // Returns once both boxes have been closed, so `boxes` is complete for the checks that follow.
    guitest::Click(form->OkButton);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], (std::pair<QString, QString>{"tessolvane", "first failure"}));
    EXPECT_EQ(boxes[1], (std::pair<QString, QString>{"tessolvane", "second failure"}));
}

// The end of the run quits every loop, innermost first: an error box up inside a modal window
// closes, and the modal showing ends.
TEST_F(LayerTest, TheEndOfTheRunClosesAnErrorBoxAndTheModalWindowAroundIt) {
    bool boxWasUp = false;
    QTimer poll;
    // ShowModal blocks this function, so a repeating timer looks for the box from inside the
    // nested loops. At first the active modal widget is the form itself, and the cast gives null
    // for it. `boxWasUp` keeps Terminate to a single call.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            box != nullptr && box->isVisible() && !boxWasUp) {
            boxWasUp = true;
            vcl::Application->Terminate();
        }
    });
    poll.start(10);
    // A delay of zero fires as soon as ShowModal's loop runs, so the error is raised inside the
    // modal showing and not before it.
    QTimer::singleShot(0, [&] {
        vcl::testing::CallEvent([](vcl::TObject*) { throw vcl::Exception("failure"); }, form);
    });
    EXPECT_EQ(form->ShowModal(), vcl::mrCancel);
    EXPECT_TRUE(boxWasUp);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(LayerTest, TimerRunsOnlyWithEveryConditionMet) {
    // Has no owner and so no form that could put it to sleep, which is why it can tick at the end
    // although the fixture's form is hidden.
    vcl::TTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    EXPECT_FALSE(timer.Running()) << "no handler yet";
    int ticks = 0;
    timer.SetOnTimer([&](vcl::TObject*) { ++ticks; });
    EXPECT_TRUE(timer.Running());
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running());
    // Puts back the interval before taking away the next condition, so that each check for a
    // stopped timer has a single cause: no handler, an interval of 0, or Enabled off.
    timer.SetInterval(5);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }));
}

TEST_F(LayerTest, TimerOnTheFormStartedWhileItsDescriptionWasReadTicksWhileItIsShown) {
    // Running and Sleeping are separate answers. A timer on a hidden form still counts as running,
    // with its conditions met, but sleeps and does not wake the program; showing and hiding the
    // form change only Sleeping.
    EXPECT_TRUE(form->Ticker->Running());
    EXPECT_TRUE(form->Ticker->Sleeping()) << "the hidden form's timer wakes the program";
    EXPECT_EQ(form->Ticker->Interval(), 20u);
    ShowAndActivate();
    EXPECT_FALSE(form->Ticker->Sleeping());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return std::count(form->Events.begin(), form->Events.end(), "tick") >= 2; }));
    form->Hide();
    EXPECT_TRUE(form->Ticker->Sleeping());
    EXPECT_TRUE(form->Ticker->Running());
}

// A timer on a form, kept by a clock the test moves on by hand.
class SleepingTimer : public LayerTest {
protected:
    void SetUp() override {
        // Set before LayerTest::SetUp, because the form's timer starts while the form is being
        // built and takes its start from this clock. Setting it later would look like three hours
        // of missed ticks.
        now_ = std::chrono::hours(3);
        LayerTest::SetUp();
        timer = form->Ticker;
        // Takes the place of the form's own handler, so ticks are counted here and no longer
        // logged as "tick".
        timer->SetOnTimer([this](vcl::TObject*) { ++ticks; });
    }
    // Moves only the clock; no time really passes, and missed ticks come up when the form is
    // shown.
    static void Pass(std::int64_t ms) { now_ += std::chrono::milliseconds(ms); }

    // Static so that the clock's lambda and Pass can reach it without an object. It keeps its
    // value from one test to the next, hence the reset in SetUp.
    static inline std::chrono::nanoseconds now_{};
    // Outlives the form, whose timer reads it until the form is destroyed.
    vcl::testing::ScopedTimerClock clock_{[] { return now_; }};
    vcl::TTimer* timer = nullptr;
    int ticks = 0;
};

TEST_F(SleepingTimer, MakesUpTheMissedTicksOneByOneBeforeTheFormIsShown) {
    Pass(95);
    // Gives a timer that was wrongly left awake the chance to fire before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, 0) << "a hidden form's timer ticked";
    // Delivers the missed ticks before it returns, with no event loop in between: 95 ms hold four
    // whole intervals of 20, and the 15 ms left over make no tick.
    form->Show();
    // Due at 20, 40, 60 and 80 ms.
    EXPECT_EQ(ticks, 4);
    form->Hide();
}

TEST_F(SleepingTimer, AFirstMadeUpTickThatChangesTheIntervalSetsTheRhythmOfTheRest) {
    std::vector<unsigned> intervals;
    timer->SetOnTimer([&](vcl::TObject*) {
        intervals.push_back(timer->Interval());
        timer->SetInterval(50);
    });
    // Without a catch-up handler the missed ticks come one at a time through OnTimer, so the
    // interval is read anew for each.
    timer->SetOnCatchUp(nullptr);
    // Makes 219 ms, one short of the tick due at 220, so a rhythm counted from a wrong start would
    // give a different number of ticks.
    Pass(20 + 50 * 3 + 49);
    form->Show();
    // The first at 20 ms, then every 50 ms from there: 70, 120 and 170.
    EXPECT_EQ(intervals, (std::vector<unsigned>{20, 50, 50, 50}));
    form->Hide();
}

TEST_F(SleepingTimer, HandsTheRestOfTheMissedTicksToTheCatchUpHandlerAtOnce) {
    std::vector<std::uint64_t> caughtUp;
    timer->SetOnCatchUp([&](vcl::TObject* sender, std::uint64_t count) {
        EXPECT_EQ(sender, timer);
        caughtUp.push_back(count);
    });
    // A day holds 86,400,000 / 20 = 4,320,000 ticks. The first goes through OnTimer and the other
    // 4,319,999 come as one count; the 7 ms are too short for another.
    Pass(24LL * 60 * 60 * 1000 + 7);
    form->Show();
    ASSERT_EQ(ticks, 1) << "the first missed tick comes through OnTimer";
    EXPECT_EQ(caughtUp, (std::vector<std::uint64_t>{24ULL * 60 * 60 * 1000 / 20 - 1}));
    form->Hide();

    // Shown again before the next tick was due, nothing is made up.
    Pass(10);
    // Even with the 7 ms left over from before, the 10 ms make only 17, less than one interval.
    form->Show();
    EXPECT_EQ(caughtUp.size(), 1u);
    form->Hide();
}

TEST_F(LayerTest, SettingTheSameIntervalLeavesTheTimerAlone) {
    // With no system timer left, only a restart could fail.
    const vcl::testing::ScopedTimerSupply noTimers(0);
    // The ticker has held its timer since the form was built, so a limit of 0 does not touch it as
    // long as nothing restarts.
    EXPECT_NO_THROW(form->Ticker->SetInterval(20));
    EXPECT_TRUE(form->Ticker->Running());
    try {
        form->Ticker->SetInterval(40);
        FAIL() << "a restart needs a timer";
    } catch (const vcl::EOutOfResources& error) {
        EXPECT_STREQ(error.what(), "Not enough timers available");
    }
    // The failed restart leaves the new interval stored and the timer stopped: the old one is not
    // kept running at 20 ms.
    EXPECT_FALSE(form->Ticker->Running());
    EXPECT_EQ(form->Ticker->Interval(), 40u);
}

TEST_F(LayerTest, NoTimerLeftWhileADescriptionIsReadFailsTheWindow) {
    const vcl::testing::ScopedTimerSupply noTimers(0);
    // The constructor throws halfway, so the unfinished form has to take itself off the
    // application's list; the count of 1 is the fixture's own form.
    EXPECT_THROW(new TProbeForm(vcl::Application, kProbeDescription), vcl::EOutOfResources);
    EXPECT_EQ(vcl::Application->ComponentCount(), 1) << "only the first probe is left";
}

TEST_F(LayerTest, TheSystemSetsNoLimitOnTimersAndEachIsGivenBack) {
    // A baseline, since the fixture's form already holds a timer.
    const int before = vcl::testing::TimersInUse();
    {
        // One more than the classic desktop let a program hold.
        std::vector<std::unique_ptr<vcl::TTimer>> timers;
        for (int i = 0; i < 10001; ++i) {
            timers.push_back(std::make_unique<vcl::TTimer>(nullptr));
            // An hour, so that none of them ticks during the test. It is set before the handler
            // because a timer starts as soon as it has one.
            timers.back()->SetInterval(3'600'000);
            timers.back()->SetOnTimer([](vcl::TObject*) {});
        }
        EXPECT_EQ(vcl::testing::TimersInUse(), before + 10001);
        // Disabling gives the system timer back at once; the others are given back when the vector
        // goes at the end of the block.
        timers[0]->SetEnabled(false);
        EXPECT_EQ(vcl::testing::TimersInUse(), before + 10000);
    }
    EXPECT_EQ(vcl::testing::TimersInUse(), before);
}

TEST_F(LayerTest, ALimitOnTimersHoldsWhileItsHookLivesAndTheOneBeforeComesBack) {
    // Tries with a timer of its own that is gone again on return, so asking does not use up the
    // room it reports.
    const auto canStartATimer = [] {
        vcl::TTimer timer(nullptr);
        try {
            timer.SetOnTimer([](vcl::TObject*) {});
        } catch (const vcl::EOutOfResources&) {
            return false;
        }
        return timer.Running();
    };
    {
        // The limit counts the program's timers altogether, not further ones, so those already in
        // use are added to leave room for exactly one.
        const vcl::testing::ScopedTimerSupply roomForOne(vcl::testing::TimersInUse() + 1);
        EXPECT_TRUE(canStartATimer());
        {
            const vcl::testing::ScopedTimerSupply none(0);
            EXPECT_FALSE(canStartATimer());
        }
        EXPECT_TRUE(canStartATimer()) << "the timer given back and the limit before are there";
        // Takes the single place and keeps it until the block ends, so the next try must fail.
        // Being declared after the limit, it is destroyed before the limit is lifted.
        vcl::TTimer held(nullptr);
        held.SetOnTimer([](vcl::TObject*) {});
        EXPECT_FALSE(canStartATimer());
    }
    EXPECT_TRUE(canStartATimer());
}

TEST_F(LayerTest, AWindowWithoutAnIconOfItsOwnCarriesTheApplicationsIcon) {
    // Brings the icon to one size and one pixel format, because QImage finds images unequal when
    // their formats differ even if they look the same.
    const auto pixelsOf = [](const QIcon& icon) {
        return icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    };
    vcl::TPicture icon;
    icon.LoadFromFile(TESSOLVANE_RESOURCES_DIR "/mainicon.ico");
    vcl::Application->SetIcon(icon);
    EXPECT_FALSE(vcl::Application->Icon().Empty());
    EXPECT_EQ(pixelsOf(W(form)->windowIcon()),
              vcl::testing::ImageOf(icon).convertToFormat(QImage::Format_ARGB32));
    // An empty picture takes the icon away again. The form existed before either call, so both
    // changes have to reach windows already open.
    vcl::Application->SetIcon(vcl::TPicture());
    EXPECT_TRUE(W(form)->windowIcon().isNull());
}

// A centred window follows the window manager's frame for a while after it is first shown;
// what watches the frame goes at the player's first key or when the window is hidden.
TEST_F(LayerTest, ACentredWindowStopsFollowingItsFrameAtThePlayersFirstKeyOrWhenHidden) {
    // Objects given to deleteLater stay children until their deferred delete is delivered; without
    // this flush a helper already dismissed would still be counted. Only the difference from
    // `before` matters, as the window has other children.
    const auto helpersOn = [](vcl::TForm* window) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return W(window)->findChildren<QObject*>(Qt::FindDirectChildrenOnly).size();
    };
    // The following ends on the first showing for good, so the two ways to end it need a window
    // each: `form` gets the key, this one is only hidden.
    auto* hidden = new TProbeForm(vcl::Application, kProbeDescription);
    for (vcl::TForm* window : {static_cast<vcl::TForm*>(form), static_cast<vcl::TForm*>(hidden)}) {
        const auto before = helpersOn(window);
        window->Show();
        ASSERT_EQ(helpersOn(window), before + 1) << "nothing follows the frame";
        if (window == form) {
            // Shift alone presses no button and types nothing, so only the watcher can react. The
            // event goes to the native window's handle, not to a control.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
            QCoreApplication::sendEvent(W(window)->windowHandle(), &press);
            EXPECT_EQ(helpersOn(window), before) << "still following after a key";
            EXPECT_TRUE(W(window)->isVisible());
        }
        window->Hide();
        EXPECT_EQ(helpersOn(window), before);
        window->Show();
        EXPECT_EQ(helpersOn(window), before) << "a second showing is not centred again";
        window->Hide();
    }
}

TEST_F(LayerTest, EnterPressesTheDefaultButtonAndEscapeTheCancelButton) {
    ShowAndActivate();
    W(form->Field)->setFocus();
    guitest::Key(W(form->Field), Qt::Key_Return);
    EXPECT_EQ(form->Events.back(), "ok");
    guitest::Key(W(form->Field), Qt::Key_Escape);
    EXPECT_EQ(form->Events.back(), "cancel");
    // Enter on a focused button presses that one, not the default.
    W(form->CancelButton)->setFocus();
    guitest::Key(W(form->CancelButton), Qt::Key_Enter);
    EXPECT_EQ(form->Events.back(), "cancel");
    // The last entry was already "cancel" from the Escape before, so the check above cannot tell
    // the two buttons apart; a single "ok" shows that the second Enter left the default button
    // alone.
    EXPECT_EQ(std::count(form->Events.begin(), form->Events.end(), "ok"), 1);
}

TEST_F(LayerTest, EscapeIsInertWithoutACancelButton) {
    form->CancelButton->SetCancel(false);
    ShowAndActivate();
    const auto before = form->Events;
    guitest::Key(W(form->Field), Qt::Key_Escape);
    EXPECT_EQ(form->Events, before);
    EXPECT_TRUE(W(form)->isVisible());
}

TEST_F(LayerTest, DefaultFramesAreRedrawnOnTheWindowsOwnButtonsAlone) {
    // An error box the form owns brings push buttons of its own, and a plain push button sits on
    // the form: the search for the form's buttons must pass over all of them.
    QMessageBox box(QMessageBox::Warning, "Tessolvane", "failed",
                    QMessageBox::Ok | QMessageBox::Cancel, W(form));
    QPushButton plain("plain", W(form));
    // Two of the form's, the plain one and two in the box: the search goes down the whole tree,
    // and the box is a child of the form. This makes sure there is something to pass over.
    ASSERT_EQ(W(form)->findChildren<QPushButton*>().size(), 5);

    std::set<QWidget*> reached;
    for (auto* peer : vcl::testing::ButtonPeersOf(W(form))) {
        reached.insert(peer);
    }
    EXPECT_EQ(reached, (std::set<QWidget*>{W(form->OkButton), W(form->CancelButton)}));
}

// The columns in which a field shows any digit pixel.
std::pair<int, int> InkColumns(QWidget* field) {
    const QImage image = field->grab().toImage();
    // Start values outside the image on either side: a field without any digit pixel returns
    // {width, -1}, with first greater than last.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Strong green with little red picks out the digits: white has too much red and black
            // too little green to count.
            if (QColor(image.pixel(x, y)).green() > 200 && QColor(image.pixel(x, y)).red() < 100) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

TEST_F(LayerTest, FieldsShowTheirLongestNumbersWholeWithoutScrolling) {
    ShowAndActivate();
    // A cell's field holds two digits, a product's or target's field four.
    const std::vector<std::pair<int, std::vector<const char*>>> widths{
        {37, {"11", "13", "17", "19"}}, {70, {"1000", "6859"}}};
    for (const auto& [width, texts] : widths) {
        form->Field->SetWidth(width);
        form->Field->SetText("1");
        // Where an unscrolled text begins at this width. A text too long for the field would be
        // pushed left to show the caret at its end, and its first column would move away from
        // here.
        const int start = InkColumns(W(form->Field)).first;
        for (const char* text : texts) {
            form->Field->SetText(text);
            W(form->Field)->setFocus(Qt::TabFocusReason); // caret at the end, where scrolling shows
            const auto [first, last] = InkColumns(W(form->Field));
            EXPECT_EQ(first, start) << text << " scrolled in a field " << width << " wide";
            EXPECT_LT(last, width - 2) << text << " runs into the frame";
        }
    }
}

TEST_F(LayerTest, SettingTheTextAFieldShowsAgainKeepsThePlayersSelection) {
    ShowAndActivate();
    form->Field->SelectAll();
    ASSERT_EQ(form->Field->SelText(), "19");
    // Setting the text already shown must not reach the edit, which would drop the selection; "7"
    // afterwards shows that a different text does get through.
    form->Field->SetText("19");
    EXPECT_EQ(form->Field->SelText(), "19");
    form->Field->SetText("7");
    EXPECT_EQ(form->Field->Text(), "7");
}

TEST_F(LayerTest, ReadOnlyFieldSelectsAllOnKeyboardFocusAndHidesItWithout) {
    ShowAndActivate();
    W(form->OkButton)->setFocus();
    // Qt reports Shift+Tab as Key_Backtab. From OK it goes to Field, the control before it, and so
    // gives the focus by keyboard, which is what selects the text.
    guitest::Key(W(form->OkButton), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(guitest::Focus(), W(form->Field));
    EXPECT_EQ(form->Field->SelText(), "19");
    auto* edit = static_cast<QLineEdit*>(W(form->Field));
    // The selection stays but cannot be seen: in the inactive colours its background is the same
    // as the field's own.
    EXPECT_EQ(edit->palette().color(QPalette::Inactive, QPalette::Highlight),
              edit->palette().color(QPalette::Inactive, QPalette::Base));
}

TEST_F(LayerTest, ActivationFiresOnceForTheFocusedForm) {
    ShowAndActivate();
    EXPECT_EQ(std::count(form->Events.begin(), form->Events.end(), "activate"), 1);

    // Another program's window takes the activation and gives it back.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
    W(form)->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == W(form); }));
    other.hide();

    // A modal window shown and closed hands the focus back without a fresh activation.
    auto* dialog = new TProbeForm(vcl::Application, kProbeDescription);
    // Must be registered before ShowModal, which does not return until the click inside has closed
    // the dialog.
    guitest::WhenShown(dialog, [dialog] { guitest::Click(dialog->OkButton); });
    EXPECT_EQ(dialog->ShowModal(), vcl::mrOk);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == W(form); }));
    // Nothing to wait on when the check is that no second activation comes: give one time to.
    QTest::qWait(50);
    EXPECT_EQ(std::count(form->Events.begin(), form->Events.end(), "activate"), 1);
    EXPECT_EQ(vcl::Application->FocusedForm(), form);
}

// `close` is a plain function pointer, so the lambdas in the table can capture nothing and work
// only on the dialog they are given.
struct CloseRoute {
    const char* name;
    void (*close)(TProbeForm* dialog);
    int result;
};

class ModalClose : public LayerTest, public testing::WithParamInterface<CloseRoute> {};

TEST_P(ModalClose, EndsTheShowingWithItsResult) {
    ShowAndActivate();
    auto* dialog = new TProbeForm(vcl::Application, kProbeDescription);
    // Without this the Escape sent below would press Cancel and end the showing before the row's
    // own route is tried.
    dialog->CancelButton->SetCancel(false);
    // Starts as the failing answer, so the test also fails if the callback never runs.
    bool ownerTookInput = true;
    guitest::WhenShown(dialog, [this, dialog, &ownerTookInput] {
        // Either way of blocking will do: the owner is disabled, or Qt reports the dialog as the
        // active modal widget.
        ownerTookInput =
            !W(form)->isEnabled() ? false : QApplication::activeModalWidget() != W(dialog);
        guitest::Key(W(dialog->Field), Qt::Key_Escape); // inert: no cancel button
        GetParam().close(dialog);
    });
    EXPECT_EQ(dialog->ShowModal(), GetParam().result);
    EXPECT_FALSE(ownerTookInput) << "the other windows take no input while it is up";
    EXPECT_FALSE(W(dialog)->isVisible());
    EXPECT_FALSE(dialog->Modal());
    EXPECT_EQ(vcl::Application->FocusedForm(), form);
}

// Routes that press OK, by mouse, by Enter in the field or by Space on the button, give mrOk.
// Closing the Qt widget, calling Close and ending the run press no button and give mrCancel.
INSTANTIATE_TEST_SUITE_P(
    Routes, ModalClose,
    testing::Values(
        CloseRoute{"OkClick", [](TProbeForm* d) { guitest::Click(d->OkButton); }, vcl::mrOk},
        CloseRoute{"Enter", [](TProbeForm* d) { guitest::Key(W(d->Field), Qt::Key_Return); },
                   vcl::mrOk},
        CloseRoute{"SpaceOnOk",
                   [](TProbeForm* d) {
                       W(d->OkButton)->setFocus();
                       guitest::Key(W(d->OkButton), Qt::Key_Space);
                   },
                   vcl::mrOk},
        CloseRoute{"CloseBox", [](TProbeForm* d) { W(d)->close(); }, vcl::mrCancel},
        CloseRoute{"CloseCall", [](TProbeForm* d) { d->Close(); }, vcl::mrCancel},
        CloseRoute{"EndOfTheRun", [](TProbeForm*) { vcl::Application->Terminate(); },
                   vcl::mrCancel}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
