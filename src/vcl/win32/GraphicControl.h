// Controls without a window of their own: labels, pictures and bevels. The window they lie on
// paints them into its client area, in the order they were made (a bevel made after a picture is
// drawn over it), before the controls that are windows of their own, which lie above them all.
#pragma once

#include "Accessible.h"
#include "Controls.h"
#include "WidgetSet.h"

#include <string>
#include <vector>
#include <windows.h>

namespace vcl::win32 {

class GraphicControl {
public:
    enum class Kind { Label, Image, Bevel };

    GraphicControl(Kind kind, TControl& control, ws::ControlPeer* parent);
    GraphicControl(const GraphicControl&) = delete;
    GraphicControl& operator=(const GraphicControl&) = delete;
    virtual ~GraphicControl();

    // The graphic controls on a window, bottom first.
    static std::vector<GraphicControl*> On(HWND window);
    // Paints the graphic controls on `window` that meet `area` (client pixels), bottom first.
    static void PaintAll(HWND window, HDC dc, const RECT& area);

    Kind Of() const { return kind_; }
    TControl& Control() const { return control_; }
    // The window it lies on; null when it was made without one.
    HWND Parent() const { return parent_; }
    // Its place and size on its window, in the design's pixels and in the window's client pixels.
    const ws::Rect& DesignBounds() const { return bounds_; }
    RECT ClientBounds() const;
    // Shown within its window (whether or not the window is shown).
    bool Visible() const { return visible_; }
    // The text it shows; empty for a picture or a bevel.
    virtual std::string Text() const { return {}; }
    const std::string& Name() const { return name_; }
    const std::string& Description() const { return description_; }

    // Paints the control; `dc` has its origin at the window's client area.
    virtual void Paint(HDC dc) const = 0;

protected:
    // Asks the window to paint the control's place anew.
    void Invalidate() const;
    void Place(const ws::Rect& bounds);
    void Show(bool visible);
    // The colour the window paints behind the control.
    COLORREF BackgroundBehind() const;

    std::string name_;
    std::string description_;
    bool enabled_ = true;

private:
    Kind kind_;
    TControl& control_;
    HWND parent_ = nullptr;
    ws::Rect bounds_{};
    bool visible_ = true;
};

// The ControlPeer calls, the same for every graphic control. The library places and sizes them in
// the design's pixels.
template <class Interface>
class GraphicPeer : public Interface, public GraphicControl {
public:
    GraphicPeer(Kind kind, TControl& control, ws::ControlPeer* parent)
        : GraphicControl(kind, control, parent) {}

    ws::Rect Bounds() const override { return DesignBounds(); }
    void SetBounds(const ws::Rect& bounds) override { Place(bounds); }
    void SetVisible(bool visible) override { Show(visible); }
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override {
        enabled_ = enabled;
        Invalidate();
    }
    void SetFont(const TFont&) override {}
    void SetColors(TColor, TColor) override {}
    std::string AccessibleName() const override { return name_; }
    void SetAccessibleName(const std::string& name) override {
        if (name != name_) {
            name_ = name;
            Announce(EVENT_OBJECT_NAMECHANGE, *this);
        }
    }
    std::string AccessibleDescription() const override { return description_; }
    void SetAccessibleDescription(const std::string& text) override {
        if (text != description_) {
            description_ = text;
            AnnounceDescription(*this);
        }
    }
    // Never a stop of Tab, never focused: the focus is only ever on a window.
    void SetTabStop(bool) override {}
    bool CanFocus() const override { return false; }
    bool Focused() const override { return false; }
    void SetFocus(bool) override {}
};

} // namespace vcl::win32
