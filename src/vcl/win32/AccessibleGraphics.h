// What screen readers are told of the controls a form paints, labels and pictures, which have no
// window to answer for themselves: the form lists them as its simple children, by child id.
#pragma once

#include "AccessibleFacts.h"

#include <string>
#include <vector>
#include <windows.h>

namespace vcl::win32 {

class GraphicControl;

// The labels and pictures on a form, bottom first. Bevels only frame them and are not told.
std::vector<const GraphicControl*> SimpleChildrenOf(HWND form);

Facts FactsOf(const GraphicControl& control);

// Where the control is on the screen.
RECT ScreenPlaceOf(const GraphicControl& control);

} // namespace vcl::win32
