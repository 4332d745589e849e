// The list of controls each window paints itself, and what they share: place, sight and colour.
#include "GraphicControl.h"

#include "Colors.h"
#include "Peer.h"
#include "Scaling.h"

#include <algorithm>

namespace vcl::win32 {

namespace {
// Every graphic control of the program, in the order made: within one window, bottom first.
std::vector<GraphicControl*>& All() {
    static std::vector<GraphicControl*> controls;
    return controls;
}
} // namespace

GraphicControl::GraphicControl(Kind kind, TControl& control, ws::ControlPeer* parent)
    : kind_(kind), control_(control) {
    // A null parent, or one that is no Window, leaves parent_ null: Invalidate then does nothing.
    if (auto* window = dynamic_cast<Window*>(parent); window != nullptr) {
        parent_ = window->Handle();
    }
    All().push_back(this);
}

GraphicControl::~GraphicControl() {
    // While place and parent are still known, so the window repaints what lay beneath.
    Invalidate();
    std::erase(All(), this);
}

std::vector<GraphicControl*> GraphicControl::On(HWND window) {
    std::vector<GraphicControl*> on;
    for (GraphicControl* control : All()) {
        if (control->parent_ == window) {
            on.push_back(control);
        }
    }
    return on;
}

void GraphicControl::PaintAll(HWND window, HDC dc, const RECT& area) {
    for (const GraphicControl* control : All()) {
        if (control->parent_ != window || !control->visible_) {
            continue;
        }
        const RECT place = control->ClientBounds();
        RECT meets{};
        // Edges that only touch do not meet: a place ending at x = 20 is skipped for an area
        // starting there. An empty place is skipped too.
        if (!IntersectRect(&meets, &place, &area)) {
            continue;
        }
        // Each draws within its own place only, as a window of its own would.
        const int saved = SaveDC(dc);
        // The saved state also takes back colours and modes that Paint leaves set, before the next
        // control draws.
        IntersectClipRect(dc, place.left, place.top, place.right, place.bottom);
        control->Paint(dc);
        RestoreDC(dc, saved);
    }
}

RECT GraphicControl::ClientBounds() const {
    const ws::Rect r = ScreenScale().ToScreen(bounds_);
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}

void GraphicControl::Invalidate() const {
    // The window may have been destroyed before the control, hence IsWindow.
    if (parent_ != nullptr && visible_ && bounds_.width > 0 && bounds_.height > 0 &&
        IsWindow(parent_)) {
        const RECT r = ClientBounds();
        InvalidateRect(parent_, &r, FALSE);
    }
}

void GraphicControl::Place(const ws::Rect& bounds) {
    // Clamped before comparing: a width of -5 is stored as 0, so asking for -5 again changes
    // nothing.
    const ws::Rect placed{bounds.left, bounds.top, std::max(0, bounds.width),
                          std::max(0, bounds.height)};
    if (placed.left == bounds_.left && placed.top == bounds_.top && placed.width == bounds_.width &&
        placed.height == bounds_.height) {
        return;
    }
    // Once for the place it leaves, once for the one it takes.
    Invalidate();
    bounds_ = placed;
    Invalidate();
}

void GraphicControl::Show(bool visible) {
    if (visible == visible_) {
        return;
    }
    // Invalidate ignores a hidden control, so hiding must ask before the flag changes and showing
    // after it.
    if (visible_) {
        Invalidate();
    }
    visible_ = visible;
    Invalidate();
}

COLORREF GraphicControl::BackgroundBehind() const {
    // Read from the control's parent at each call, so a changed colour is picked up at the next
    // painting.
    const TWinControl* parent = control_.Parent();
    return ToColorRef(parent != nullptr ? parent->Color() : clBtnFace);
}

} // namespace vcl::win32
