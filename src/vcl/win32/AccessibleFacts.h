// What the library tells a screen reader of each thing on its windows: a form, a push button, an
// edit box; the children of a form; and a button's one action.
#pragma once

#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace vcl::win32 {

// What a screen reader is told of one element, as Active Accessibility's properties hold it.
struct Facts {
    LONG role = 0;
    std::wstring name;
    std::wstring description;
    // An edit box's text; nothing for what holds no value.
    std::optional<std::wstring> value;
    // The name of what the default action does, for what has one.
    std::optional<std::wstring> defaultAction;
    // STATE_SYSTEM_ flags.
    LONG state = 0;
};

// The facts of a window of the library: a form, a button or an edit box. Nothing for a window that
// is not, or no longer, one of those: the system's own account of it stands.
std::optional<Facts> FactsOf(HWND window);

class GraphicControl;

// One child of a form: a control with a window of its own, which answers for itself, or one the
// form paints, a simple child the form answers for.
struct Child {
    HWND window = nullptr;
    const GraphicControl* graphic = nullptr;
};

// The children of a form as screen readers list them, each by its child id, counted from 1: the
// controls with a window of their own in the order they were made, then the labels and pictures
// bottom first. Nothing for a window that is no form.
std::vector<Child> ChildrenOf(HWND form);

// Presses a button as a click on it does, once the messages waiting now are handled: the caller,
// a screen reader waiting for the answer in another program, is not held up by what the click
// opens. False when the window is no button or takes no click now (hidden, disabled, or under a
// modal window).
bool Press(HWND window);

} // namespace vcl::win32
