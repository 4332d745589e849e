// Pictures, drawn by a window class of the library's own, and bevels, painted by their parent.
#pragma once

#include "Window.h"

#include <memory>

namespace vcl::win32 {

struct Pixels;

class ImagePeer : public Peer<ws::ImagePeer> {
public:
    ImagePeer(TImage& image, ws::ControlPeer* parent);

    void SetPicture(const TPicture& picture) override;
    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool Covers() const;
    void Paint(HDC dc);

    // Shared with the picture it came from; pictures never change their pixels.
    std::shared_ptr<const ws::Image> image_;
};

// A bevel is no window: a window of its own would hide the controls it frames, so the window it
// lies on paints it behind them.
class BevelPeer : public ws::BevelPeer {
public:
    BevelPeer(TBevel& bevel, ws::ControlPeer* parent);
    ~BevelPeer() override;

    ws::Rect Bounds() const override { return bounds_; }
    void SetBounds(const ws::Rect& bounds) override;
    void SetVisible(bool visible) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    void SetFont(const TFont&) override {}
    void SetColors(TColor, TColor) override {}
    std::string AccessibleName() const override { return name_; }
    void SetAccessibleName(const std::string& name) override { name_ = name; }
    std::string AccessibleDescription() const override { return description_; }
    void SetAccessibleDescription(const std::string& text) override { description_ = text; }
    void SetTabStop(bool) override {}
    bool CanFocus() const override { return false; }
    bool Focused() const override { return false; }
    void SetFocus(bool) override {}

    void SetLook(TBevelShape shape, TBevelStyle style) override;
    void Paint(HDC dc) const;
    HWND Parent() const { return parent_; }

private:
    void Invalidate() const;

    HWND parent_ = nullptr;
    ws::Rect bounds_{};
    bool visible_ = true;
    bool enabled_ = true;
    TBevelShape shape_ = TBevelShape::bsBox;
    TBevelStyle style_ = TBevelStyle::bsLowered;
    std::string name_;
    std::string description_;
};

// Paints the bevels that lie on a window.
void PaintGraphics(HWND window, HDC dc);

} // namespace vcl::win32
