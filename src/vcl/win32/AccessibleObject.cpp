// The IAccessible of a form or control: its properties from the facts the library keeps, where
// the system's own account of the window (CreateStdAccessibleObject) adds what it knows better:
// the place on the screen, the keyboard shortcut, the way to the window's neighbours.
#include "AccessibleObject.h"

#include "AccessibleFacts.h"
#include "AccessibleGraphics.h"
#include "FormPeer.h"
#include "Peer.h"

#include <optional>
#include <string>
#include <vector>

namespace vcl::win32 {

namespace {

// The id that means the object itself. A child's own object and the system's account are asked
// with it, since the numbers the form gives its children mean nothing to them.
VARIANT Self() {
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
}

// VariantInit overwrites without freeing, so the variant is taken as an out parameter with nothing
// in it yet. The methods call this before anything can fail, which leaves the caller VT_EMPTY on
// every later error.
void SetEmpty(VARIANT* variant) {
    VariantInit(variant);
}

void SetNumber(VARIANT* variant, LONG number) {
    VariantInit(variant);
    variant->vt = VT_I4;
    variant->lVal = number;
}

// Hands over an object, or nothing with S_FALSE when there is none.
HRESULT SetObject(VARIANT* variant, IAccessible* object) {
    // The caller's reference to the object passes into the variant, so there is no AddRef here and
    // the caller of this function must not release the object afterwards. Whoever receives the
    // variant frees it with VariantClear.
    VariantInit(variant);
    if (object == nullptr) {
        return S_FALSE;
    }
    variant->vt = VT_DISPATCH;
    variant->pdispVal = object;
    return S_OK;
}

// A text to hand over; an empty one is no text at all (S_FALSE), unless `evenEmpty`: an edit box
// holding nothing still has a value, the empty one.
HRESULT Give(const std::wstring& text, BSTR* out, bool evenEmpty = false) {
    *out = nullptr;
    // With the default, an empty name gives S_FALSE and a null string; with `evenEmpty` the same
    // text gives S_OK and a string of length 0.
    if (text.empty() && !evenEmpty) {
        return S_FALSE;
    }
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // A null here can only mean the allocation failed: SysAllocStringLen returns a real string
    // even for length 0.
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// The form's child of that number (counted from 1), if there is one.
std::optional<Child> ChildNumbered(HWND form, LONG number) {
    // The list is built afresh on each call, so a number counts only for the form as it is now:
    // once a child is added or removed, the same number may mean another one. A window that is no
    // form has an empty list, and every number is refused.
    const std::vector<Child> children = ChildrenOf(form);
    // With three children, 1 to 3 pass and become indexes 0 to 2. Zero must be stopped here, as
    // taking 1 from it would wrap round to a huge index.
    if (number < 1 || static_cast<size_t>(number) > children.size()) {
        return std::nullopt;
    }
    return children[static_cast<size_t>(number) - 1];
}

// The child of `form` that holds `window`, itself or further down.
HWND ChildHolding(HWND form, HWND window) {
    // Climbs until the parent is the form, so a control lying directly on the form is returned at
    // once. A window that is not below the form runs out of parents and gives null.
    while (window != nullptr && GetParent(window) != form) {
        window = GetParent(window);
    }
    return window;
}

} // namespace

// The library's own object for a window it has facts of, the system's for any other, such as one
// whose form is already being destroyed. Either way the caller owns one reference and must release
// it or pass it on; null when the system has none to give.
IAccessible* AccessibleOf(HWND window) {
    if (FactsOf(window)) {
        return new AccessibleObject(window);
    }
    IAccessible* object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                          __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&object)))) {
        return nullptr;
    }
    return object;
}

AccessibleObject::AccessibleObject(HWND window) : window_(window) {}

// The system's account is made only when first needed, so there may be none to release.
AccessibleObject::~AccessibleObject() {
    if (standard_ != nullptr) {
        standard_->Release();
    }
}

HRESULT AccessibleObject::QueryInterface(REFIID riid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // The object has two interface bases, each with its own place in memory, so the cast decides
    // which pointer goes out. IUnknown has to give the same pointer every time, because COM
    // compares it to tell whether two interfaces belong to one object; here it is always the
    // IAccessible side.
    if (riid == __uuidof(IUnknown) || riid == __uuidof(IDispatch) ||
        riid == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
    } else if (riid == __uuidof(IOleWindow)) {
        *object = static_cast<IOleWindow*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The pointer handed out counts as a reference of its own, which the receiver releases.
    AddRef();
    return S_OK;
}

ULONG AccessibleObject::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG AccessibleObject::Release() {
    // The count is kept in a local because the object, with `references_` in it, is gone after the
    // delete.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) {
        delete this;
    }
    return static_cast<ULONG>(left);
}

// No type information, and the rest of IDispatch answers E_NOTIMPL: the interface is there because
// IAccessible derives from it, and callers use IAccessible's methods directly.
HRESULT AccessibleObject::GetTypeInfoCount(UINT* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

HRESULT AccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo**) {
    return E_NOTIMPL;
}

HRESULT AccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) {
    return E_NOTIMPL;
}

HRESULT AccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                 UINT*) {
    return E_NOTIMPL;
}

// The system's account of the window, made on first use and kept until this object dies. The
// pointer is lent: callers don't release it. It stays null if it could not be made, so each caller
// tests for that, and the next call tries again.
IAccessible* AccessibleObject::Standard() {
    if (standard_ == nullptr) {
        CreateStdAccessibleObject(window_, OBJID_CLIENT, __uuidof(IAccessible),
                                  reinterpret_cast<void**>(&standard_));
    }
    return standard_;
}

// Sorts an id into one of three cases: the window itself (`facts` filled), a painted child
// (`simple` and `facts` filled), or a child with a window (`object` filled, with a reference the
// caller must release). The outputs of the other cases are left untouched, so the caller sets both
// pointers to null beforehand.
HRESULT AccessibleObject::Resolve(const VARIANT& id, Facts& facts, const GraphicControl*& simple,
                                  IAccessible*& object) {
    if (id.vt != VT_I4) {
        return E_INVALIDARG;
    }
    // A screen reader can hold this object longer than the window lives. The window's own facts
    // are therefore asked for first, even when the id names a child, and their absence is reported
    // as a lost connection.
    std::optional<Facts> own = FactsOf(window_);
    if (!own) {
        return CO_E_OBJNOTCONNECTED;
    }
    if (id.lVal == CHILDID_SELF) {
        facts = std::move(*own);
        return S_OK;
    }
    const std::optional<Child> child = ChildNumbered(window_, id.lVal);
    if (!child) {
        return E_INVALIDARG;
    }
    if (child->graphic != nullptr) {
        simple = child->graphic;
        facts = FactsOf(*simple);
        return S_OK;
    }
    // A child with a window answers for itself, so no facts are gathered for it here.
    object = AccessibleOf(child->window);
    return object != nullptr ? S_OK : E_FAIL;
}

// The common path of the property methods: `own` answers for this window or a painted child,
// `forward` passes the question to a child's own object. On a form with two buttons and a label,
// id 0 calls `own` with a null `simple`, id 3 calls `own` with the label, and id 1 calls `forward`
// with the first button's object.
template <class Own, class Forward>
HRESULT AccessibleObject::Ask(const VARIANT& id, Own own, Forward forward) {
    Facts facts;
    const GraphicControl* simple = nullptr;
    IAccessible* object = nullptr;
    if (const HRESULT found = Resolve(id, facts, simple, object); FAILED(found)) {
        return found;
    }
    if (object == nullptr) {
        return own(facts, simple);
    }
    // The child is asked about itself: the id that led to it, say 2, is only its number on this
    // form.
    const HRESULT result = forward(object, Self());
    // Gives back the reference from Resolve, which is why `forward` must not keep the object.
    object->Release();
    return result;
}

HRESULT AccessibleObject::get_accParent(IDispatch** parent) {
    if (parent == nullptr) {
        return E_POINTER;
    }
    *parent = nullptr;
    if (!FactsOf(window_)) {
        return CO_E_OBJNOTCONNECTED;
    }
    // A form's parent is its window as the system sees it, frame and all; a control's is its form.
    if (FormPeer::Of(window_) != nullptr) {
        IAccessible* standard = Standard();
        return standard != nullptr ? standard->get_accParent(parent) : S_FALSE;
    }
    IAccessible* form = AccessibleOf(GetParent(window_));
    if (form == nullptr) {
        return S_FALSE;
    }
    // QueryInterface adds the reference the caller receives; the Release after it drops the one
    // from AccessibleOf, so exactly one is left, or none if the query failed.
    const HRESULT result =
        form->QueryInterface(__uuidof(IDispatch), reinterpret_cast<void**>(parent));
    form->Release();
    return result;
}

// Counts the same list that get_accChild numbers, so the valid ids run from 1 to this count.
// Buttons and edit boxes report 0, as only forms have a list.
HRESULT AccessibleObject::get_accChildCount(LONG* count) {
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    if (!FactsOf(window_)) {
        return CO_E_OBJNOTCONNECTED;
    }
    *count = static_cast<LONG>(ChildrenOf(window_).size());
    return S_OK;
}

HRESULT AccessibleObject::get_accChild(VARIANT id, IDispatch** child) {
    if (child == nullptr) {
        return E_POINTER;
    }
    *child = nullptr;
    if (id.vt != VT_I4) {
        return E_INVALIDARG;
    }
    if (!FactsOf(window_)) {
        return CO_E_OBJNOTCONNECTED;
    }
    // CHILDID_SELF is 0 and so is refused here like any number out of range.
    const std::optional<Child> found = ChildNumbered(window_, id.lVal);
    if (!found) {
        return E_INVALIDARG;
    }
    // A simple child is no object of its own: its form answers for it.
    if (found->graphic != nullptr) {
        return S_FALSE;
    }
    IAccessible* object = AccessibleOf(found->window);
    if (object == nullptr) {
        return E_FAIL;
    }
    *child = object;
    // The reference from AccessibleOf goes to the caller, so it is not released here.
    return S_OK;
}

HRESULT AccessibleObject::get_accName(VARIANT id, BSTR* name) {
    if (name == nullptr) {
        return E_POINTER;
    }
    *name = nullptr;
    return Ask(
        id, [&](const Facts& facts, const GraphicControl*) { return Give(facts.name, name); },
        [&](IAccessible* child, VARIANT self) { return child->get_accName(self, name); });
}

HRESULT AccessibleObject::get_accValue(VARIANT id, BSTR* value) {
    if (value == nullptr) {
        return E_POINTER;
    }
    *value = nullptr;
    return Ask(
        id,
        [&](const Facts& facts, const GraphicControl*) {
            // An empty edit box has a value and gives the empty string; a form, button, label or
            // picture has none and reports that the property does not exist.
            return facts.value ? Give(*facts.value, value, true) : DISP_E_MEMBERNOTFOUND;
        },
        [&](IAccessible* child, VARIANT self) { return child->get_accValue(self, value); });
}

HRESULT AccessibleObject::get_accDescription(VARIANT id, BSTR* description) {
    if (description == nullptr) {
        return E_POINTER;
    }
    *description = nullptr;
    return Ask(
        id,
        [&](const Facts& facts, const GraphicControl*) {
            return Give(facts.description, description);
        },
        [&](IAccessible* child, VARIANT self) {
            return child->get_accDescription(self, description);
        });
}

HRESULT AccessibleObject::get_accRole(VARIANT id, VARIANT* role) {
    if (role == nullptr) {
        return E_POINTER;
    }
    SetEmpty(role);
    return Ask(
        id,
        [&](const Facts& facts, const GraphicControl*) {
            SetNumber(role, facts.role);
            return S_OK;
        },
        [&](IAccessible* child, VARIANT self) { return child->get_accRole(self, role); });
}

HRESULT AccessibleObject::get_accState(VARIANT id, VARIANT* state) {
    if (state == nullptr) {
        return E_POINTER;
    }
    SetEmpty(state);
    return Ask(
        id,
        [&](const Facts& facts, const GraphicControl* simple) {
            // The library's flags are the base and the system's are only added, never taken away.
            // A focusable button (0x100000) with the pointer over it (0x80) comes out as 0x100080.
            LONG flags = facts.state;
            // What the system sees besides of a window, such as the pointer over a button.
            VARIANT system;
            VariantInit(&system);
            // A painted child has no window the system could know, and asking would bring in the
            // form's flags instead, so its facts stand alone.
            if (IAccessible* standard = simple == nullptr ? Standard() : nullptr;
                standard != nullptr && SUCCEEDED(standard->get_accState(Self(), &system)) &&
                system.vt == VT_I4) {
                flags |= system.lVal;
            }
            SetNumber(state, flags);
            return S_OK;
        },
        [&](IAccessible* child, VARIANT self) { return child->get_accState(self, state); });
}

HRESULT AccessibleObject::get_accHelp(VARIANT id, BSTR* help) {
    if (help == nullptr) {
        return E_POINTER;
    }
    *help = nullptr;
    // UI Automation, and with it Narrator, reads no description: it reads the help text, which
    // says the same here.
    return Ask(
        id,
        [&](const Facts& facts, const GraphicControl*) { return Give(facts.description, help); },
        [&](IAccessible* child, VARIANT self) { return child->get_accHelp(self, help); });
}

// There is no help file for any element. Null pointers are tolerated, as the answer is the same
// with or without them.
HRESULT AccessibleObject::get_accHelpTopic(BSTR* file, VARIANT, LONG* topic) {
    if (file != nullptr) {
        *file = nullptr;
    }
    if (topic != nullptr) {
        *topic = -1;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleObject::get_accKeyboardShortcut(VARIANT id, BSTR* shortcut) {
    if (shortcut == nullptr) {
        return E_POINTER;
    }
    *shortcut = nullptr;
    return Ask(
        id,
        [&](const Facts&, const GraphicControl* simple) {
            // The facts hold no shortcut, so only the system's account can give one, and only for
            // the window itself.
            IAccessible* standard = simple == nullptr ? Standard() : nullptr;
            return standard != nullptr ? standard->get_accKeyboardShortcut(Self(), shortcut)
                                       : S_FALSE;
        },
        [&](IAccessible* child, VARIANT self) {
            return child->get_accKeyboardShortcut(self, shortcut);
        });
}

HRESULT AccessibleObject::get_accFocus(VARIANT* focus) {
    if (focus == nullptr) {
        return E_POINTER;
    }
    SetEmpty(focus);
    if (!FactsOf(window_)) {
        return CO_E_OBJNOTCONNECTED;
    }
    // GetFocus knows only the windows of the calling thread; with the focus elsewhere it gives
    // null, and the answer below is S_FALSE.
    HWND focused = ::GetFocus();
    if (focused == window_) {
        SetNumber(focus, CHILDID_SELF);
        return S_OK;
    }
    // Labels and pictures never take the focus.
    if (focused == nullptr || !IsChild(window_, focused)) {
        return S_FALSE;
    }
    // The focus may lie deeper than the form's direct children, so it is traced up to the one that
    // holds it. IsChild has just made sure there is one.
    return SetObject(focus, AccessibleOf(ChildHolding(window_, focused)));
}

HRESULT AccessibleObject::get_accSelection(VARIANT* selection) {
    if (selection == nullptr) {
        return E_POINTER;
    }
    SetEmpty(selection);
    // S_FALSE says that nothing is selected, as opposed to a window that is gone.
    return FactsOf(window_) ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleObject::get_accDefaultAction(VARIANT id, BSTR* action) {
    if (action == nullptr) {
        return E_POINTER;
    }
    *action = nullptr;
    return Ask(
        id,
        [&](const Facts& facts, const GraphicControl*) {
            return facts.defaultAction ? Give(*facts.defaultAction, action) : S_FALSE;
        },
        [&](IAccessible* child, VARIANT self) {
            return child->get_accDefaultAction(self, action);
        });
}

HRESULT AccessibleObject::accSelect(LONG flags, VARIANT id) {
    return Ask(
        id,
        [&](const Facts& facts, const GraphicControl* simple) {
            // Only the focus can be given: nothing here is selected.
            if (flags != SELFLAG_TAKEFOCUS || (facts.state & STATE_SYSTEM_FOCUSABLE) == 0 ||
                simple != nullptr || FormPeer::Of(window_) != nullptr) {
                return DISP_E_MEMBERNOTFOUND;
            }
            // Window::Of cannot be null at this point: Ask comes here only after FactsOf found the
            // window's peer.
            FocusControl(*Window::Of(window_), false);
            return S_OK;
        },
        [&](IAccessible* child, VARIANT self) { return child->accSelect(flags, self); });
}

HRESULT AccessibleObject::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                      VARIANT id) {
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
        return E_POINTER;
    }
    *left = *top = *width = *height = 0;
    return Ask(
        id,
        [&](const Facts&, const GraphicControl* simple) {
            if (simple != nullptr) {
                // The form's window is the only one the system could place, so a painted child's
                // rectangle is worked out from its bounds. Edges at 10 and 110 give a width of
                // 100.
                const RECT place = ScreenPlaceOf(*simple);
                *left = place.left;
                *top = place.top;
                *width = place.right - place.left;
                *height = place.bottom - place.top;
                return S_OK;
            }
            IAccessible* standard = Standard();
            return standard != nullptr ? standard->accLocation(left, top, width, height, Self())
                                       : E_FAIL;
        },
        [&](IAccessible* child, VARIANT self) {
            return child->accLocation(left, top, width, height, self);
        });
}

HRESULT AccessibleObject::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
    if (end == nullptr) {
        return E_POINTER;
    }
    SetEmpty(end);
    if (start.vt != VT_I4) {
        return E_INVALIDARG;
    }
    if (!FactsOf(window_)) {
        return CO_E_OBJNOTCONNECTED;
    }
    const std::vector<Child> children = ChildrenOf(window_);
    const auto count = static_cast<LONG>(children.size());
    // The number of the child to go to; the range check further down turns a step off either end
    // into S_FALSE. With three children, next from 3 gives 4 and previous from 1 gives 0. With
    // none, the first child would be 1 and the last 0, and both fail the check too.
    LONG to = 0;
    if (start.lVal == CHILDID_SELF) {
        if (direction == NAVDIR_FIRSTCHILD) {
            to = 1;
        } else if (direction == NAVDIR_LASTCHILD) {
            to = count;
        } else {
            // Beside itself: its neighbours, which the system knows.
            IAccessible* standard = Standard();
            return standard != nullptr ? standard->accNavigate(direction, start, end) : S_FALSE;
        }
    } else if (start.lVal < 1 || start.lVal > count) {
        return E_INVALIDARG;
    } else if (direction == NAVDIR_NEXT) {
        to = start.lVal + 1;
    } else if (direction == NAVDIR_PREVIOUS) {
        to = start.lVal - 1;
    } else {
        // Children are ordered only as a list, so directions such as up or left have no answer
        // from one of them.
        return DISP_E_MEMBERNOTFOUND;
    }
    if (to < 1 || to > count) {
        return S_FALSE;
    }
    const Child& child = children[static_cast<size_t>(to) - 1];
    if (child.graphic != nullptr) {
        // A painted child is handed back as its number, which the caller can pass in again as
        // `start`; a child with a window is handed back as an object.
        SetNumber(end, to);
        return S_OK;
    }
    return SetObject(end, AccessibleOf(child.window));
}

HRESULT AccessibleObject::accHitTest(LONG x, LONG y, VARIANT* id) {
    if (id == nullptr) {
        return E_POINTER;
    }
    SetEmpty(id);
    if (!FactsOf(window_)) {
        return CO_E_OBJNOTCONNECTED;
    }
    // `point` is in client coordinates for the window calls below, while `x` and `y` stay in
    // screen coordinates for the painted children, whose places are on the screen.
    POINT point{x, y};
    ScreenToClient(window_, &point);
    RECT client{};
    GetClientRect(window_, &client);
    if (!PtInRect(&client, point)) {
        return S_FALSE;
    }
    // The controls with windows of their own lie above those the form paints, and of those the
    // last made lies on top.
    HWND child = ChildWindowFromPointEx(window_, point, CWP_SKIPINVISIBLE);
    // Where no child lies at the point, the call returns the window itself, so that result means
    // going on to the painted children.
    if (child != nullptr && child != window_) {
        return SetObject(id, AccessibleOf(child));
    }
    const std::vector<Child> children = ChildrenOf(window_);
    // Runs from the top down, since the list holds the painted children bottom first. They follow
    // all the children with windows, so the first entry without a `graphic` ends the search. With
    // two buttons and two labels, indexes 3 and 2 are tried and 1 stops the loop; a hit at index 3
    // gives id 4.
    for (size_t i = children.size(); i-- > 0;) {
        const GraphicControl* simple = children[i].graphic;
        if (simple == nullptr) {
            break;
        }
        const RECT place = ScreenPlaceOf(*simple);
        // A hidden label or picture must not catch the point, or it would mask a visible one below
        // it.
        if ((FactsOf(*simple).state & STATE_SYSTEM_INVISIBLE) == 0 &&
            PtInRect(&place, POINT{x, y})) {
            SetNumber(id, static_cast<LONG>(i) + 1);
            return S_OK;
        }
    }
    // Inside the client area but on no child: the window itself was hit.
    SetNumber(id, CHILDID_SELF);
    return S_OK;
}

HRESULT AccessibleObject::accDoDefaultAction(VARIANT id) {
    return Ask(
        id,
        [&](const Facts& facts, const GraphicControl*) {
            if (!facts.defaultAction) {
                return DISP_E_MEMBERNOTFOUND;
            }
            // The click is only posted, so S_OK means it is on its way, not that the game has
            // handled it. A button that is hidden, disabled or under a modal window gives E_FAIL.
            return Press(window_) ? S_OK : E_FAIL;
        },
        [](IAccessible* child, VARIANT self) { return child->accDoDefaultAction(self); });
}

HRESULT AccessibleObject::put_accName(VARIANT, BSTR) {
    return E_NOTIMPL;
}

HRESULT AccessibleObject::put_accValue(VARIANT, BSTR) {
    return E_NOTIMPL;
}

// Part of IOleWindow, through which callers get from the object back to its window. It answers
// from the stored handle alone, without asking for facts.
HRESULT AccessibleObject::GetWindow(HWND* window) {
    if (window == nullptr) {
        return E_POINTER;
    }
    *window = window_;
    return S_OK;
}

HRESULT AccessibleObject::ContextSensitiveHelp(BOOL) {
    return E_NOTIMPL;
}

} // namespace vcl::win32
