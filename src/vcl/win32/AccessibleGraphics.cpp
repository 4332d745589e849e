// The labels and pictures a form paints, as screen readers hear of them.
#include "AccessibleGraphics.h"

#include "GraphicControl.h"
#include "Text.h"

#include <oleacc.h>

namespace vcl::win32 {

namespace {

// Shown within its form and not placed wholly outside the form's client area, where the holders
// of pictures that are only ever copied lie.
bool InSight(const GraphicControl& control) {
    RECT client{};
    RECT common{};
    GetClientRect(control.Parent(), &client);
    const RECT place = control.ClientBounds();
    return control.Visible() && IntersectRect(&common, &place, &client);
}

} // namespace

std::vector<const GraphicControl*> SimpleChildrenOf(HWND form) {
    std::vector<const GraphicControl*> children;
    for (const GraphicControl* control : GraphicControl::On(form)) {
        if (control->Of() != GraphicControl::Kind::Bevel) {
            children.push_back(control);
        }
    }
    return children;
}

Facts FactsOf(const GraphicControl& control) {
    Facts facts;
    facts.name = Wide(control.Name());
    facts.description = Wide(control.Description());
    if (control.Of() == GraphicControl::Kind::Label) {
        facts.role = ROLE_SYSTEM_STATICTEXT;
        if (facts.name.empty()) {
            facts.name = Wide(control.Text());
        }
        facts.state |= STATE_SYSTEM_READONLY;
    } else {
        facts.role = ROLE_SYSTEM_GRAPHIC;
    }
    if (!control.Visible() || !IsWindowVisible(control.Parent())) {
        facts.state |= STATE_SYSTEM_INVISIBLE;
    } else if (!InSight(control)) {
        facts.state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN;
    }
    return facts;
}

RECT ScreenPlaceOf(const GraphicControl& control) {
    RECT place = control.ClientBounds();
    MapWindowPoints(control.Parent(), nullptr, reinterpret_cast<POINT*>(&place), 2);
    return place;
}

} // namespace vcl::win32
