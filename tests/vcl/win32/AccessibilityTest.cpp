// What a screen reader gets from the window layer through Active Accessibility, asked in-process
// as Windows' own client functions ask (AccessibleObjectFromWindow, AccessibleChildren): each
// control's role, name, value, state and default action, the form's children and focus, the
// events that tell of changes and only of changes, a press refused where a click could not
// reach, and an object that outlives its window; and on the game's own windows, the labels and
// pictures the forms paint, as simple children of their form.
#include "LayerTest.h"
#include "Scaling.h"
#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"

#include <algorithm>
#include <functional>
#include <ole2.h>
#include <oleacc.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using win32test::HandleOf;
using win32test::LoopUntil;

// Active Accessibility takes a child as an integer VARIANT: CHILDID_SELF, which is 0, means the
// object itself, and its children count from 1. An integer owns nothing, so these VARIANTs need no
// clearing.
VARIANT Id(LONG id) {
    VARIANT variant;
    VariantInit(&variant);
    variant.vt = VT_I4;
    variant.lVal = id;
    return variant;
}

const VARIANT kSelf = Id(CHILDID_SELF);

// Takes over the string and frees it, so the caller must not use it afterwards. Null gives an
// empty result, which is also what a getter that left its text unset comes to. Each UTF-16 unit
// becomes one char, which keeps ASCII text as it is.
std::string Taken(BSTR text) {
    std::string taken;
    for (UINT i = 0; text != nullptr && i < SysStringLen(text); ++i) {
        taken.push_back(static_cast<char>(text[i]));
    }
    SysFreeString(text);
    return taken;
}

// A reference to an IAccessible, released when it goes.
class Object {
public:
    // Takes over the caller's reference without adding one, so the pointer must come with a
    // reference to spare, as those from ClientOf and Accessible do. Null is accepted and released
    // as nothing.
    explicit Object(IAccessible* object = nullptr) : object_(object) {}
    // A copy would release the one reference twice.
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() {
        if (object_ != nullptr) {
            object_->Release();
        }
    }
    IAccessible* operator->() const { return object_; }
    IAccessible* get() const { return object_; }
    // The getters below use the pointer unchecked, so a test that may have got no object asks this
    // first.
    explicit operator bool() const { return object_ != nullptr; }

    // With an id from 1 up, the window answers for one of its children. The result code is not
    // looked at: a refused call leaves the text null and reads as an empty name.
    std::string Name(LONG child = CHILDID_SELF) const {
        BSTR text = nullptr;
        object_->get_accName(Id(child), &text);
        return Taken(text);
    }
    // Tells a control that has no value from one whose value is empty; through Taken alone both
    // would read as an empty string.
    std::optional<std::string> Value() const {
        BSTR text = nullptr;
        const HRESULT result = object_->get_accValue(kSelf, &text);
        return result == S_OK ? std::optional(Taken(text)) : std::nullopt;
    }
    std::string Description() const {
        BSTR text = nullptr;
        object_->get_accDescription(kSelf, &text);
        return Taken(text);
    }
    std::string Help() const {
        BSTR text = nullptr;
        object_->get_accHelp(kSelf, &text);
        return Taken(text);
    }
    std::string DefaultAction() const {
        BSTR text = nullptr;
        object_->get_accDefaultAction(kSelf, &text);
        return Taken(text);
    }
    LONG Role() const { return Number(&IAccessible::get_accRole); }
    LONG State() const { return Number(&IAccessible::get_accState); }

private:
    // Shared by Role and State through a pointer to the COM getter. A failed call or an answer
    // that is not an integer gives -1, which has every bit set and so cannot pass for a state with
    // some bits clear.
    LONG Number(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, VARIANT*)) const {
        VARIANT number;
        VariantInit(&number);
        return SUCCEEDED((object_->*get)(kSelf, &number)) && number.vt == VT_I4 ? number.lVal : -1;
    }

    IAccessible* object_;
};

// The reference that comes back belongs to the caller, who hands it to an Object; if the call
// fails the pointer stays null.
IAccessible* ClientOf(HWND window) {
    IAccessible* object = nullptr;
    AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                               reinterpret_cast<void**>(&object));
    return object;
}

// Trades an IDispatch for its IAccessible. The query adds a reference of its own, so the one
// passed in is released here whether or not the query succeeds, and the caller must not use it
// again. Null gives null.
IAccessible* Accessible(IDispatch* dispatch) {
    IAccessible* object = nullptr;
    if (dispatch != nullptr) {
        dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
        dispatch->Release();
    }
    return object;
}

// --- Events, heard as a screen reader in another program hears them ---

struct Heard {
    DWORD event;
    HWND window;
    // CHILDID_SELF when the control has a window of its own, else the id of a simple child within
    // `window`.
    LONG child;
    bool operator==(const Heard&) const = default;
};
// Global because a WinEvent callback is given no pointer of the caller's. Hear adds to it while
// this thread handles its messages, so it needs no lock.
std::vector<Heard> heard;

void PrintTo(const Heard& h, std::ostream* out) {
    *out << "event 0x" << std::hex << h.event << " of window " << h.window << " child " << std::dec
         << h.child;
}

void CALLBACK Hear(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    // Events about other parts of a window, such as its frame or the caret, carry other object
    // ids; kept, they would turn up in the exact lists the tests compare.
    if (object == OBJID_CLIENT) {
        heard.push_back({event, window, child});
    }
}

// An event of the test's own, sent last: the events come in the order sent, so once it is heard,
// everything sent before it has been too.
constexpr DWORD kMarker = EVENT_AIA_START;

class Accessibility : public win32test::LayerTest {
protected:
    void SetUp() override {
        LayerTest::SetUp();
        // The form is shown before the hook is set, so the events of showing and activating it do
        // not count as changes made by a test.
        ShowAndActivate(*form);
        heard.clear();
        // The hook covers all threads of this process and no other process. Out of context, the
        // events are queued and reach Hear only while messages are handled, which is why the tests
        // must loop before they look. The range has to take in kMarker, or HeardSoFar would wait
        // for an event that cannot come.
        hook_ = SetWinEventHook(EVENT_MIN, EVENT_AIA_END, nullptr, Hear, GetCurrentProcessId(), 0,
                                WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook_, nullptr);
    }
    void TearDown() override {
        // Unhooked first, so that the events of taking the windows down are not heard.
        UnhookWinEvent(hook_);
        LayerTest::TearDown();
    }

    // Every event the layer sent up to now.
    std::vector<Heard> HeardSoFar() {
        const HWND window = HandleOf(*form);
        NotifyWinEvent(kMarker, window, OBJID_CLIENT, CHILDID_SELF);
        // Running the message loop is what delivers the queued events. The marker is the last one
        // sent, so when it stands at the back the list is complete.
        LoopUntil(
            [&] {
                return !heard.empty() && heard.back() == Heard{kMarker, window, CHILDID_SELF};
            },
            "the test's own event");
        // The marker itself is left out of the result, and the list is emptied so that the next
        // call starts from here.
        std::vector<Heard> events(heard.begin(), heard.end() - 1);
        heard.clear();
        return events;
    }

    HWINEVENTHOOK hook_ = nullptr;
};

TEST_F(Accessibility, EachControlTellsItsRoleNameValueStateAndDefaultAction) {
    form->Field->SetAccessibleName("Probe field");
    form->OkButton->SetAccessibleDescription("Closes the probe");
    struct Case {
        const vcl::TControl* control;
        LONG role;
        std::string name;
        std::optional<std::string> value;
        std::string description;
        std::string defaultAction;
        // Bits that must be on, and below them bits that must be off. A bit named in neither is
        // not compared, so Windows may report more of the state than a case lists.
        LONG set;
        LONG clear;
    };
    const Case cases[] = {
        // The probe is a dialog of no main window; its name is its caption.
        {form, ROLE_SYSTEM_DIALOG, "Probe", std::nullopt, "", "", STATE_SYSTEM_FOCUSABLE,
         STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE},
        // The first in the tab order has the focus.
        {form->Field, ROLE_SYSTEM_TEXT, "Probe field", "19", "", "",
         STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED,
         STATE_SYSTEM_INVISIBLE},
        // Without a name of their own, buttons are named by their captions.
        {form->OkButton, ROLE_SYSTEM_PUSHBUTTON, "OK", std::nullopt, "Closes the probe", "Press",
         STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_DEFAULT, STATE_SYSTEM_FOCUSED},
        {form->CancelButton, ROLE_SYSTEM_PUSHBUTTON, "Cancel", std::nullopt, "", "Press",
         STATE_SYSTEM_FOCUSABLE, STATE_SYSTEM_DEFAULT | STATE_SYSTEM_FOCUSED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Object object(ClientOf(HandleOf(*c.control)));
        ASSERT_TRUE(object);
        EXPECT_EQ(object.Role(), c.role);
        EXPECT_EQ(object.Name(), c.name);
        EXPECT_EQ(object.Value(), c.value);
        EXPECT_EQ(object.Description(), c.description);
        EXPECT_EQ(object.Help(), c.description) << "what UI Automation reads of it";
        EXPECT_EQ(object.DefaultAction(), c.defaultAction);
        EXPECT_EQ(object.State() & c.set, c.set) << std::hex << object.State();
        // Also catches the -1 of a failed call: with all its bits set it would pass the check
        // before this one, but each case names at least one bit that must be clear.
        EXPECT_EQ(object.State() & c.clear, 0) << std::hex << object.State();
    }
}

TEST_F(Accessibility, AFormListsItsControlsAndTellsWhereTheFocusIs) {
    const Object probe(ClientOf(HandleOf(*form)));
    LONG count = 0;
    ASSERT_EQ(probe->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 3);
    std::vector<VARIANT> children(3);
    LONG obtained = 0;
    // Fills the array with one VARIANT per child, and each object in it carries a reference that
    // the loop below has to give back.
    ASSERT_EQ(AccessibleChildren(probe.get(), 0, count, children.data(), &obtained), S_OK);
    std::vector<std::string> names;
    for (VARIANT& child : children) {
        ASSERT_EQ(child.vt, VT_DISPATCH);
        // Accessible gives back the child's IDispatch reference and the Object releases the new
        // one, so the VARIANT needs no clearing. The parent's reference goes the same way.
        const Object object(Accessible(child.pdispVal));
        names.push_back(object.Name());
        IDispatch* parent = nullptr;
        ASSERT_EQ(object->get_accParent(&parent), S_OK);
        EXPECT_EQ(Object(Accessible(parent)).Name(), "Probe") << "the parent of " << names.back();
    }
    // In the order made: OK, Cancel, then the field, which has no name.
    EXPECT_EQ(names, (std::vector<std::string>{"OK", "Cancel", ""}));
    // Ids follow the order made and count from 1, so 2 is the Cancel button.
    EXPECT_EQ(probe.Name(2), "Cancel") << "a child by its id";

    VARIANT focus;
    // The focused control has a window and an object of its own, so the answer is a dispatch
    // pointer and not a child id. The field's value identifies it, since it has no name.
    ASSERT_EQ(probe->get_accFocus(&focus), S_OK);
    ASSERT_EQ(focus.vt, VT_DISPATCH);
    EXPECT_EQ(Object(Accessible(focus.pdispVal)).Value(), "19");

    // A screen reader can give the focus as well as read it.
    const Object cancel(ClientOf(HandleOf(*form->CancelButton)));
    ASSERT_EQ(cancel->accSelect(SELFLAG_TAKEFOCUS, kSelf), S_OK);
    EXPECT_EQ(GetFocus(), HandleOf(*form->CancelButton));
    EXPECT_NE(cancel.State() & STATE_SYSTEM_FOCUSED, 0);

    // The control under a point of the screen.
    RECT ok{};
    GetWindowRect(HandleOf(*form->OkButton), &ok);
    VARIANT hit;
    // Takes a point in screen coordinates, which is what GetWindowRect gives; the middle of the
    // button keeps clear of its edges.
    ASSERT_EQ(probe->accHitTest((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2, &hit), S_OK);
    ASSERT_EQ(hit.vt, VT_DISPATCH);
    EXPECT_EQ(Object(Accessible(hit.pdispVal)).Name(), "OK");
}

TEST_F(Accessibility, ChangesAreAnnouncedOnceAndOnlyWhenSomethingChanged) {
    // Empties the list of whatever is still on its way from the set-up.
    HeardSoFar();
    const HWND field = HandleOf(*form->Field);
    const HWND ok = HandleOf(*form->OkButton);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<Heard> expected;
    };
    // The cases run in this order and build on each other: each "same" case repeats the value that
    // the case before it set, and expects silence. A new description raises two events because the
    // help text gives the same words, and a client may be reading either.
    const Case cases[] = {
        {"a new text",
         [&] { form->Field->SetText("7"); },
         {{EVENT_OBJECT_VALUECHANGE, field, CHILDID_SELF}}},
        {"the same text", [&] { form->Field->SetText("7"); }, {}},
        {"a new description",
         [&] { form->OkButton->SetAccessibleDescription("Holds 7"); },
         {{EVENT_OBJECT_DESCRIPTIONCHANGE, ok, CHILDID_SELF},
          {EVENT_OBJECT_HELPCHANGE, ok, CHILDID_SELF}}},
        {"the same description", [&] { form->OkButton->SetAccessibleDescription("Holds 7"); }, {}},
        {"a new name",
         [&] { form->Field->SetAccessibleName("Cell"); },
         {{EVENT_OBJECT_NAMECHANGE, field, CHILDID_SELF}}},
        {"the same name", [&] { form->Field->SetAccessibleName("Cell"); }, {}},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(HeardSoFar(), c.expected) << c.what;
    }
    // The events say only that something changed; a client has to ask again to learn the new
    // value, and must then get it.
    const Object cell(ClientOf(field));
    EXPECT_EQ(cell.Value(), "7");
    EXPECT_EQ(cell.Name(), "Cell");
}

TEST_F(Accessibility, ThePressIsAClickAndIsRefusedWhereNoClickReaches) {
    const Object ok(ClientOf(HandleOf(*form->OkButton)));
    const Object field(ClientOf(HandleOf(*form->Field)));
    EXPECT_EQ(field->accDoDefaultAction(kSelf), DISP_E_MEMBERNOTFOUND) << "a field has no action";

    // Under a modal window the form takes no clicks.
    EnableWindow(HandleOf(*form), FALSE);
    EXPECT_EQ(ok->accDoDefaultAction(kSelf), E_FAIL);
    EnableWindow(HandleOf(*form), TRUE);
    form->OkButton->SetEnabled(false);
    EXPECT_EQ(ok->accDoDefaultAction(kSelf), E_FAIL);
    MSG pending;
    // Looks for a click left waiting in the queue, which the event list would not show yet.
    // PM_NOREMOVE only looks, and the filter passes over other messages.
    EXPECT_FALSE(PeekMessageW(&pending, HandleOf(*form->OkButton), BM_CLICK, BM_CLICK, PM_NOREMOVE))
        << "a refused press still clicks";

    form->OkButton->SetEnabled(true);
    // S_OK says that the press was accepted, not that the click has happened: the messages still
    // have to be handled before OkClick records "ok", hence the loop.
    ASSERT_EQ(ok->accDoDefaultAction(kSelf), S_OK);
    EXPECT_TRUE(LoopUntil(
        [&] {
            return std::find(form->Events.begin(), form->Events.end(), "ok") != form->Events.end();
        },
        "the press reaches OnClick"));
    EXPECT_EQ(GetFocus(), HandleOf(*form->OkButton)) << "a click moves the focus to the button";
}

TEST_F(Accessibility, AnObjectThatOutlivesItsWindowSaysItIsGone) {
    auto* other = new TProbeForm(vcl::Application, kProbeDescription);
    const Object window(ClientOf(HandleOf(*other)));
    const Object field(ClientOf(HandleOf(*other->Field)));
    ASSERT_EQ(field.Value(), "19");
    // The two Objects still hold references, so the accessible objects live on after the window
    // and its controls are gone. From here on they must answer CO_E_OBJNOTCONNECTED instead of
    // reaching for the deleted controls. The references are released at the end of the test.
    delete other;
    BSTR text = nullptr;
    EXPECT_EQ(field->get_accValue(kSelf, &text), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(window->get_accName(kSelf, &text), CO_E_OBJNOTCONNECTED);
    LONG count = -1;
    EXPECT_EQ(window->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
    EXPECT_EQ(field->accDoDefaultAction(kSelf), CO_E_OBJNOTCONNECTED);
}

// A dialog of labels made in another order than they read, one of them hidden and one outside.
class TLabelledForm : public vcl::TForm {
public:
    explicit TLabelledForm(vcl::TComponent* Owner) : TForm(Owner) {
        using F = TLabelledForm;
        // These names and those in the description must match both ways: a component found on one
        // side alone is a read error. The window has no events, so the list of handlers is empty.
        static const vcl::TFormBindings<TLabelledForm> bindings{
            "Labelled.dfm",
            {{"Lowest", &F::Lowest},
             {"RightOfTop", &F::RightOfTop},
             {"Top", &F::Top},
             {"Hidden", &F::Hidden},
             {"Outside", &F::Outside}},
            {},
        };
        vcl::TBindingsBinder<TLabelledForm> binder(*this, bindings);
        // Made in the order Third, Second, First, so reading them in the order made would give the
        // wrong text. Hidden, at top 40, would come between Second and Third if it were read.
        // Outside begins at 300, beyond the client width of 200.
        vcl::ReadFormText(*this, R"(object Labelled: TLabelledForm
  BorderStyle = bsDialog
  Caption = 'Labelled'
  ClientHeight = 100
  ClientWidth = 200
  object Lowest: TLabel
    Left = 10
    Top = 70
    Caption = 'Third'
  end
  object RightOfTop: TLabel
    Left = 100
    Top = 10
    Caption = '  Second  '
  end
  object Top: TLabel
    Left = 10
    Top = 10
    Caption = 'First'
  end
  object Hidden: TLabel
    Left = 10
    Top = 40
    Caption = 'Hidden'
    Visible = False
  end
  object Outside: TLabel
    Left = 300
    Top = 10
    Caption = 'Outside'
  end
end
)",
                          bindings.Description, binder);
    }
    std::string_view ClassName() const override { return "TLabelledForm"; }

    // These initialisers run before the constructor's body, so they do not undo what the reader
    // binds there.
    vcl::TLabel* Lowest = nullptr;
    vcl::TLabel* RightOfTop = nullptr;
    vcl::TLabel* Top = nullptr;
    vcl::TLabel* Hidden = nullptr;
    vcl::TLabel* Outside = nullptr;
};

TEST_F(Accessibility, ADialogWithoutADescriptionReadsItsLabelsTopToBottomLeftToRight) {
    auto* labelled = new TLabelledForm(vcl::Application);
    const Object dialog(ClientOf(HandleOf(*labelled)));
    EXPECT_EQ(dialog.Role(), ROLE_SYSTEM_DIALOG);
    // Read before the dialog is shown, so the labels must be gathered without waiting for the
    // window to appear.
    EXPECT_EQ(dialog.Description(), "First. Second. Third")
        << "hidden labels and labels outside the dialog are not read";
    labelled->SetAccessibleDescription("Its own");
    EXPECT_EQ(dialog.Description(), "Its own") << "a description of its own comes first";
    // The labels are listed all the same, in the order made, the hidden one and the one outside
    // as out of sight.
    labelled->Show();
    std::vector<std::pair<std::string, bool>> listed;
    // The five labels are ids 1 to 5 in the order made. They have no windows, so their names and
    // states are asked of the dialog by id. The names keep the spaces of "  Second  ", which the
    // description above trims.
    for (LONG id = 1; id <= 5; ++id) {
        VARIANT state;
        VariantInit(&state);
        ASSERT_EQ(dialog->get_accState(Id(id), &state), S_OK);
        listed.emplace_back(dialog.Name(id), (state.lVal & STATE_SYSTEM_INVISIBLE) != 0);
    }
    const std::vector<std::pair<std::string, bool>> expected = {{"Third", false},
                                                                {"  Second  ", false},
                                                                {"First", false},
                                                                {"Hidden", true},
                                                                {"Outside", true}};
    EXPECT_EQ(listed, expected);
    labelled->Hide();
    delete labelled;
}

// The game's windows, made as the start code makes them: the board is the main window.
class GameAccessibility : public Accessibility {
protected:
    void SetUp() override {
        // The hook is already listening when the windows below are made, so a test that compares
        // events has to call HeardSoFar first to empty the list.
        Accessibility::SetUp();
        vcl::Application->CreateForm(Form1);
        vcl::Application->CreateForm(AboutDlg);
        vcl::Application->CreateForm(OpstartDlg);
    }

    // The child id of the simple child of that name on a window.
    static LONG ChildNamed(const Object& window, const std::string& name) {
        LONG count = 0;
        window->get_accChildCount(&count);
        // The first child with the name wins. If there is none the test is marked as failed but
        // goes on, with the id of the window itself.
        for (LONG id = 1; id <= count; ++id) {
            if (window.Name(id) == name) {
                return id;
            }
        }
        ADD_FAILURE() << "no child named " << name;
        return CHILDID_SELF;
    }
};

// What one child of a window tells, by its child id.
struct Told {
    LONG role;
    std::string name;
    // Only the bits that ChildrenTold keeps.
    LONG state;
    bool operator==(const Told&) const = default;
};

void PrintTo(const Told& told, std::ostream* out) {
    *out << "role " << told.role << " '" << told.name << "' state 0x" << std::hex << told.state;
}

std::vector<Told> ChildrenTold(const Object& window) {
    std::vector<Told> told;
    LONG count = 0;
    window->get_accChildCount(&count);
    // Every child is asked for by id through the window, the buttons included, though they have
    // objects of their own, so the list shows what a client sees that walks the ids.
    for (LONG id = 1; id <= count; ++id) {
        VARIANT role;
        VARIANT state;
        VariantInit(&role);
        VariantInit(&state);
        window->get_accRole(Id(id), &role);
        window->get_accState(Id(id), &state);
        // Only what the window says of every child alike: whether it is in sight, read-only,
        // focusable.
        told.push_back({role.lVal, window.Name(id),
                        state.lVal & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN |
                                      STATE_SYSTEM_READONLY | STATE_SYSTEM_FOCUSABLE)});
    }
    return told;
}

TEST_F(GameAccessibility, ADialogSaysWhatItsLabelsShowAndListsThemWithItsPictures) {
    constexpr LONG kFocusable = STATE_SYSTEM_FOCUSABLE;
    constexpr LONG kText = STATE_SYSTEM_READONLY;
    constexpr LONG kOutside = STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    std::vector<Told> greeting = {
        {ROLE_SYSTEM_PUSHBUTTON, "OK", kFocusable},
        {ROLE_SYSTEM_GRAPHIC, "Animation: a cyan ball swinging left and right in a green frame", 0},
        {ROLE_SYSTEM_STATICTEXT, "Tessolvane", kText},
        {ROLE_SYSTEM_STATICTEXT, "Tessolvane team", kText},
        {ROLE_SYSTEM_STATICTEXT, "januari 2006", kText},
    };
    // The frames of the animation, which the dialog only copies, lie outside it.
    greeting.insert(greeting.end(), 21, Told{ROLE_SYSTEM_GRAPHIC, "", kOutside});
    struct Case {
        vcl::TForm* dialog;
        std::string name;
        std::string description;
        std::vector<Told> children;
    };
    const Case cases[] = {
        {AboutDlg,
         "About",
         "Tessolvane. tessolvane@example.org",
         {{ROLE_SYSTEM_PUSHBUTTON, "OK", kFocusable},
          {ROLE_SYSTEM_STATICTEXT, "Tessolvane", kText},
          {ROLE_SYSTEM_GRAPHIC, "A cyan ball in a green frame", 0},
          {ROLE_SYSTEM_STATICTEXT, "tessolvane@example.org", kText}}},
        {OpstartDlg, "press OK", "Tessolvane. Tessolvane team. januari 2006", greeting},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Shown before it is asked, since the children in sight are expected without the invisible
        // bit.
        c.dialog->Show();
        const Object dialog(ClientOf(HandleOf(*c.dialog)));
        EXPECT_EQ(dialog.Role(), ROLE_SYSTEM_DIALOG);
        EXPECT_EQ(dialog.Name(), c.name);
        EXPECT_EQ(dialog.Description(), c.description);
        // The whole list is compared, in order, so a component added to or moved in either dialog
        // has to be followed here.
        EXPECT_EQ(ChildrenTold(dialog), c.children);
        c.dialog->Hide();
    }
}

TEST_F(GameAccessibility, APictureIsFoundWhereItIsDrawn) {
    AboutDlg->Show();
    const Object about(ClientOf(HandleOf(*AboutDlg)));
    const LONG picture = ChildNamed(about, "A cyan ball in a green frame");
    LONG left = 0;
    LONG top = 0;
    LONG width = 0;
    LONG height = 0;
    ASSERT_EQ(about->accLocation(&left, &top, &width, &height, Id(picture)), S_OK);
    POINT origin{0, 0};
    // Turns the client area's top left corner into screen coordinates. accLocation answers in
    // those too, so the differences below are positions within the client area.
    ClientToScreen(HandleOf(*AboutDlg), &origin);
    const vcl::TImage& image = *AboutDlg->Image1;
    // The image's place is in the form's own units while the accessible place is in screen pixels.
    // Converting through the layer's own scale lets the comparison hold whatever the scaling of
    // the screen.
    const vcl::ws::Rect place = vcl::win32::ScreenScale().ToScreen(
        vcl::ws::Rect{image.Left(), image.Top(), image.Width(), image.Height()});
    EXPECT_EQ(left - origin.x, place.left);
    EXPECT_EQ(top - origin.y, place.top);
    EXPECT_EQ(width, place.width);
    EXPECT_EQ(height, place.height);

    VARIANT hit;
    ASSERT_EQ(about->accHitTest(left + width / 2, top + height / 2, &hit), S_OK);
    // The picture has no window and no object, so the hit is told as an integer id, unlike the
    // button in the form test, which comes as a dispatch pointer.
    EXPECT_EQ(hit.vt, VT_I4);
    EXPECT_EQ(hit.lVal, picture) << "the bevel framing it is no child";

    VARIANT next;
    // Starts from the child before the picture. By the list in the test above the picture is
    // number 3, so the step goes from 2 to 3; a first child would have none before it, as 0 is the
    // window itself.
    ASSERT_EQ(about->accNavigate(NAVDIR_NEXT, Id(picture - 1), &next), S_OK);
    EXPECT_EQ(next.vt, VT_I4);
    EXPECT_EQ(next.lVal, picture);
    AboutDlg->Hide();
}

TEST_F(GameAccessibility, ALampTellsOfItsNewDescription) {
    const HWND window = HandleOf(*Form1);
    const Object board(ClientOf(window));
    EXPECT_EQ(board.Role(), ROLE_SYSTEM_CLIENT) << "the main window is no dialog";
    const LONG green = ChildNamed(board, "Green lamp");
    // Clears the events that making the three windows has raised.
    HeardSoFar();
    Form1->GroenLampje->SetAccessibleDescription("Dark");
    // The lamp has no window, so the events name the board's window and the lamp's child id, by
    // which a client finds what changed.
    EXPECT_EQ(HeardSoFar(), (std::vector<Heard>{{EVENT_OBJECT_DESCRIPTIONCHANGE, window, green},
                                                {EVENT_OBJECT_HELPCHANGE, window, green}}));
    BSTR said = nullptr;
    // Asked by id here, because Object::Description asks only about the window itself.
    ASSERT_EQ(board->get_accDescription(Id(green), &said), S_OK);
    EXPECT_EQ(Taken(said), "Dark");
}

} // namespace
