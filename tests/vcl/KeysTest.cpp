// What a key means in a window, as the core decides it for every widget set: Tab and Shift+Tab
// along the tab order, the arrows among buttons, Enter on the focused button or else the default
// one, Escape on the cancel button, and what is left to the toolkit; and which button shows that
// Enter would press it.
#include "GuiTest.h"
#include "ProbeForm.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using guitest::W;
using vcl::TKey;
using vcl::TShiftState;

// The probe window's controls, in its tab order: Field, OkButton (the default), CancelButton
// (the cancel button).
enum class On { None, Field, Ok, Cancel };

// Feeds keys straight to the probe form's KeyPressed, without Qt key events, and compares what the
// form logged in Events, whether the key was used up and where the focus ended. KeysFixture opens
// a shown, active window for each test and offers Press and Focus. The table rows run through the
// parameterized Keys suite; the single tests after them change a button's state and then use the
// same helpers. The frame tests send no keys: they set the focus and read DrawsAsDefault. Since
// each test has its own window, changed buttons do not carry over.
constexpr TShiftState kBare{};
constexpr TShiftState kShift{.shift = true};
constexpr TShiftState kControl{.control = true};
constexpr TShiftState kAlt{.alt = true};
constexpr TShiftState kMeta{.meta = true};

class KeysFixture : public testing::Test {
protected:
    // The result of the first `new` is not kept: the next line and TearDown reach the application
    // through vcl::Application, so it has to be created before the form that takes it as owner.
    void SetUp() override {
        new vcl::TApplication("/usr/games/tessolvane");
        form = new TProbeForm(vcl::Application, kProbeDescription);
        form->Show();
        // Activation comes through the event loop, so it is waited for rather than tested at once.
        // If it never comes, the fatal failure in SetUp makes googletest skip the test body, while
        // TearDown still runs.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == W(form); }));
    }
    // The form was handed to the application as its owner and is not deleted here; `form` must not
    // be used after this line.
    void TearDown() override { delete vcl::Application; }

    // Gives null for On::None, and Press passes that null on to KeyPressed as "no control". Focus
    // asks only for the three real controls, so it may use the pointer unchecked.
    vcl::TWinControl* Control(On on) const {
        switch (on) {
        case On::Field:
            return form->Field;
        case On::Ok:
            return form->OkButton;
        case On::Cancel:
            return form->CancelButton;
        // Listed instead of a `default:` so that a compiler which checks switches over enums can
        // point out an enumerator added later.
        case On::None:
            break;
        }
        return nullptr;
    }
    // The control with the focus, if it is one of the probe's.
    On Focus() const {
        for (On on : {On::Field, On::Ok, On::Cancel}) {
            if (Control(on)->Focused()) {
                return on;
            }
        }
        return On::None;
    }
    // Puts the focus on `on` and presses the key there; what the key pressed, in order.
    std::vector<std::string> Press(On on, TKey key, TShiftState shift, bool repeat, bool& used) {
        // A key on no control leaves the focus where it was: on OK, which no case's answer is.
        Control(on == On::None ? On::Ok : on)->SetFocus();
        // Taken after SetFocus and right before the key, so that entries from showing the window,
        // from its timer or from an earlier Press stay out of the result.
        const size_t before = form->Events.size();
        // Passes Control(on), not the control just focused: for On::None the form gets null
        // although OK has the focus, which keeps that case apart from On::Ok.
        used = form->KeyPressed(Control(on), key, shift, repeat);
        return {form->Events.begin() + static_cast<std::ptrdiff_t>(before), form->Events.end()};
    }

    TProbeForm* form = nullptr;
};

// One row of the tables below. The rows fill the members by position, so a new member belongs at
// the end or in every row. For On::None, `focus` is compared with a window that started on OK.
struct KeyCase {
    const char* name;
    On on;
    TKey key;
    TShiftState shift;
    bool repeat;
    // Used up: the toolkit must not see the key.
    bool used;
    // The buttons it pressed.
    std::vector<std::string> pressed;
    // Where the focus is afterwards.
    On focus;
};

class Keys : public KeysFixture, public testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, MeanWhatTheWindowSays) {
    const KeyCase& c = GetParam();
    bool used = false;
    // Has to come first: Press writes `used` and moves the focus, and the two checks after it read
    // the outcome.
    EXPECT_EQ(Press(c.on, c.key, c.shift, c.repeat, used), c.pressed);
    EXPECT_EQ(used, c.used);
    EXPECT_EQ(Focus(), c.focus);
}

// Tab walks Field, OK, Cancel and wraps at both ends. In the On::None rows OK has the focus, from
// where Tab would reach Cancel and Shift+Tab Field; the rows expect Field and Cancel instead, so
// they fail if the focus is consulted rather than the null control.
const std::vector<KeyCase> kTabCases{
    {"TabToTheNext", On::Field, TKey::Tab, kBare, false, true, {}, On::Ok},
    {"TabRoundTheEnd", On::Cancel, TKey::Tab, kBare, false, true, {}, On::Field},
    {"ShiftTabToTheOneBefore", On::Ok, TKey::Tab, kShift, false, true, {}, On::Field},
    {"ShiftTabRoundTheStart", On::Field, TKey::Tab, kShift, false, true, {}, On::Cancel},
    {"TabFromNoControlToTheFirst", On::None, TKey::Tab, kBare, false, true, {}, On::Field},
    {"ShiftTabFromNoControlToTheLast", On::None, TKey::Tab, kShift, false, true, {}, On::Cancel},
    {"TabHeldDownGoesOn", On::Field, TKey::Tab, kBare, true, true, {}, On::Ok},
    {"ControlTabIsNotTheWindows", On::Field, TKey::Tab, kControl, false, false, {}, On::Field},
    {"AltTabIsNotTheWindows", On::Field, TKey::Tab, kAlt, false, false, {}, On::Field},
    {"MetaTabIsNotTheWindows", On::Field, TKey::Tab, kMeta, false, false, {}, On::Field},
};

// Right and Down go forward, Left and Up back, along the same order as Tab, and the target need
// not be a button: Left from OK lands on Field. Shift does not turn an arrow round as it does Tab,
// so Shift+Right still goes on to Cancel.
const std::vector<KeyCase> kArrowCases{
    {"RightFromAButton", On::Ok, TKey::Right, kBare, false, true, {}, On::Cancel},
    {"DownFromAButton", On::Ok, TKey::Down, kBare, false, true, {}, On::Cancel},
    {"LeftFromAButton", On::Ok, TKey::Left, kBare, false, true, {}, On::Field},
    {"UpFromAButton", On::Ok, TKey::Up, kBare, false, true, {}, On::Field},
    {"RightRoundTheEnd", On::Cancel, TKey::Right, kBare, false, true, {}, On::Field},
    {"ShiftRightFromAButton", On::Ok, TKey::Right, kShift, false, true, {}, On::Cancel},
    {"ControlRightFromAButtonIsNotTheWindows",
     On::Ok,
     TKey::Right,
     kControl,
     false,
     false,
     {},
     On::Ok},
    {"ArrowsInAFieldAreTheFields", On::Field, TKey::Right, kBare, false, false, {}, On::Field},
    {"ArrowsWithoutAControlAreNotTheWindows",
     On::None,
     TKey::Down,
     kBare,
     false,
     false,
     {},
     On::Ok},
};

// A held Enter differs by place. On a button it is used up but presses nothing, so the toolkit
// does not get it either; in the field it presses the default button again. Shift+Enter differs
// too: it presses a focused button, but in the field it is left to the toolkit.
const std::vector<KeyCase> kEnterCases{
    {"EnterInAFieldPressesTheDefault",
     On::Field,
     TKey::Enter,
     kBare,
     false,
     true,
     {"ok"},
     On::Field},
    {"EnterPressesTheFocusedButton",
     On::Cancel,
     TKey::Enter,
     kBare,
     false,
     true,
     {"cancel"},
     On::Cancel},
    {"EnterOnTheDefaultButton", On::Ok, TKey::Enter, kBare, false, true, {"ok"}, On::Ok},
    {"EnterWithoutAControlPressesTheDefault",
     On::None,
     TKey::Enter,
     kBare,
     false,
     true,
     {"ok"},
     On::Ok},
    {"EnterHeldDownOnAButtonPressesNothingMore",
     On::Cancel,
     TKey::Enter,
     kBare,
     true,
     true,
     {},
     On::Cancel},
    {"EnterHeldDownInAFieldPressesTheDefaultAgain",
     On::Field,
     TKey::Enter,
     kBare,
     true,
     true,
     {"ok"},
     On::Field},
    {"ShiftEnterOnAButtonPressesIt",
     On::Cancel,
     TKey::Enter,
     kShift,
     false,
     true,
     {"cancel"},
     On::Cancel},
    {"ShiftEnterInAFieldIsTheFields", On::Field, TKey::Enter, kShift, false, false, {}, On::Field},
    {"ControlEnterPressesNothing", On::Cancel, TKey::Enter, kControl, false, false, {}, On::Cancel},
    {"AltEnterPressesNothing", On::Field, TKey::Enter, kAlt, false, false, {}, On::Field},
};

// Escape presses Cancel without moving the focus there, and a held Escape presses it again even
// when a button has the focus, unlike a held Enter. With Shift or Control the key is not used.
const std::vector<KeyCase> kEscapeCases{
    {"EscapeInAFieldPressesCancel",
     On::Field,
     TKey::Escape,
     kBare,
     false,
     true,
     {"cancel"},
     On::Field},
    {"EscapeOnAnotherButtonPressesCancel",
     On::Ok,
     TKey::Escape,
     kBare,
     false,
     true,
     {"cancel"},
     On::Ok},
    {"EscapeHeldDownPressesCancelAgain",
     On::Ok,
     TKey::Escape,
     kBare,
     true,
     true,
     {"cancel"},
     On::Ok},
    {"ShiftEscapePressesNothing", On::Field, TKey::Escape, kShift, false, false, {}, On::Field},
    {"ControlEscapePressesNothing", On::Field, TKey::Escape, kControl, false, false, {}, On::Field},
};

// Puts the row's name into the test's name, so within one table the names must differ and hold
// only letters, digits and underscores, as googletest demands.
std::string CaseName(const testing::TestParamInfo<KeyCase>& info) {
    return info.param.name;
}

// Each table has its own prefix, so one kind of key can be run alone with a filter such as
// Tab/Keys.*
INSTANTIATE_TEST_SUITE_P(Tab, Keys, testing::ValuesIn(kTabCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Arrows, Keys, testing::ValuesIn(kArrowCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Enter, Keys, testing::ValuesIn(kEnterCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Escape, Keys, testing::ValuesIn(kEscapeCases), CaseName);

// What the window's buttons and their states change.
using KeysOfTheButtons = KeysFixture;

TEST_F(KeysOfTheButtons, WithoutACancelButtonEscapeIsLeftToTheToolkit) {
    form->CancelButton->SetCancel(false);
    // Starts as the opposite of the expected answer, so the check below passes only if Press has
    // written to it.
    bool used = true;
    EXPECT_TRUE(Press(On::Field, TKey::Escape, kBare, false, used).empty());
    EXPECT_FALSE(used);
}

TEST_F(KeysOfTheButtons, WithoutADefaultButtonEnterInAFieldIsLeftToTheToolkit) {
    form->OkButton->SetDefault(false);
    bool used = true;
    EXPECT_TRUE(Press(On::Field, TKey::Enter, kBare, false, used).empty());
    EXPECT_FALSE(used);
}

TEST_F(KeysOfTheButtons, ADisabledDefaultOrCancelButtonIsNotPressed) {
    form->OkButton->SetEnabled(false);
    form->CancelButton->SetEnabled(false);
    bool used = true;
    EXPECT_TRUE(Press(On::Field, TKey::Enter, kBare, false, used).empty());
    EXPECT_FALSE(used);
    // The second key works on the same window; Press counts from the log's size at its own start,
    // so the Enter before it cannot blur the result.
    EXPECT_TRUE(Press(On::Field, TKey::Escape, kBare, false, used).empty());
    EXPECT_FALSE(used);
}

// From Field, Tab skips the disabled OK and reaches Cancel. Once Cancel is hidden as well,
// Shift+Tab from Field goes all the way round and ends where it began.
TEST_F(KeysOfTheButtons, TabPassesOverWhatCannotTakeTheFocus) {
    form->OkButton->SetEnabled(false);
    bool used = false;
    Press(On::Field, TKey::Tab, kBare, false, used);
    EXPECT_TRUE(used);
    EXPECT_EQ(Focus(), On::Cancel);
    form->CancelButton->SetVisible(false);
    Press(On::Field, TKey::Tab, kShift, false, used);
    EXPECT_EQ(Focus(), On::Field) << "the only control that can take the focus keeps it";
}

// The heavy frame marks the button Enter presses: the focused button, else the default one.
struct FrameCase {
    const char* name;
    On focus;
    bool okIsDefault;
    // The buttons drawn with the default button's frame, of OK and Cancel.
    std::vector<On> framed;
};

class DefaultFrame : public KeysFixture, public testing::WithParamInterface<FrameCase> {};

TEST_P(DefaultFrame, IsOnTheButtonEnterPresses) {
    const FrameCase& c = GetParam();
    form->OkButton->SetDefault(c.okIsDefault);
    Control(c.focus)->SetFocus();
    // The frame depends on the focus, so a focus that did not arrive would test another row's
    // case; stop here instead.
    ASSERT_EQ(Focus(), c.focus);
    std::vector<On> framed;
    for (On on : {On::Ok, On::Cancel}) {
        // The cast is valid because the loop visits only OK and Cancel, which are buttons; Field
        // must not be added to it. The loop's order is also the order in which `framed` has to be
        // listed in the table.
        if (static_cast<vcl::TButton*>(Control(on))->DrawsAsDefault()) {
            framed.push_back(on);
        }
    }
    EXPECT_EQ(framed, c.framed);
}

INSTANTIATE_TEST_SUITE_P(
    Focus, DefaultFrame,
    testing::Values(FrameCase{"FieldFocusedDefaultFramed", On::Field, true, {On::Ok}},
                    FrameCase{"DefaultFocused", On::Ok, true, {On::Ok}},
                    FrameCase{"AnotherButtonFocusedTakesTheFrame", On::Cancel, true, {On::Cancel}},
                    FrameCase{"NoDefaultButtonNoFrame", On::Field, false, {}},
                    FrameCase{"NoDefaultButtonTheFocusedOneFramed", On::Ok, false, {On::Ok}}),
    [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

using DefaultFrameOfAWindow = KeysFixture;

TEST_F(DefaultFrameOfAWindow, StaysOnTheDefaultButtonWhileTheFocusIsInAnotherWindow) {
    // With this window active, Cancel would now carry the frame, as the row
    // AnotherButtonFocusedTakesTheFrame shows. Once the other window is active, the frame has to
    // be back on OK although Cancel was focused last.
    form->CancelButton->SetFocus();
    auto* other = new TProbeForm(vcl::Application, kProbeDescription);
    other->Show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == W(other); }));
    EXPECT_TRUE(form->OkButton->DrawsAsDefault());
    EXPECT_FALSE(form->CancelButton->DrawsAsDefault());
    other->Hide();
}

} // namespace
