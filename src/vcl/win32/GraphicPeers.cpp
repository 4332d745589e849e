// Painting of pictures and bevels with GDI.
#include "GraphicPeers.h"

#include "Classes.h"
#include "Colors.h"
#include "ExtCtrls.h"
#include "PictureData.h"
#include "Pictures.h"
#include "Scaling.h"

#include <algorithm>
#include <vector>

namespace vcl::win32 {

namespace {
std::vector<BevelPeer*>& Bevels() {
    static std::vector<BevelPeer*> bevels;
    return bevels;
}

// The colour the window behind a control paints its background in.
COLORREF BackgroundBehind(HWND control, HDC dc) {
    if (Window* parent = Window::Of(GetParent(control)); parent != nullptr) {
        parent->PrepareColors(dc);
        return GetBkColor(dc);
    }
    return GetSysColor(COLOR_BTNFACE);
}

// Where a picture is drawn in its box on the screen. Each of its pixels takes a whole number of
// screen pixels a side, copied, never blended: the 16-colour pixel art stays sharp and every
// pixel the same size, where stretching it to the box's scaled size would draw some rows and
// columns of a checker pattern twice as wide as others. The picture is centred on the place the
// design gives it (its top-left corner and its own size, scaled), so that a lamp stays beside its
// row and a framed picture in the middle of its frame; at 96 pixels per inch that is the box's
// top-left corner, unscaled.
RECT PictureRect(int width, int height) {
    const Scale& scale = ScreenScale();
    const int factor = scale.PictureFactor();
    const int left = (scale.ToScreen(width) - width * factor) / 2;
    const int top = (scale.ToScreen(height) - height * factor) / 2;
    return {left, top, left + width * factor, top + height * factor};
}

RECT OnScreen(const ws::Rect& design) {
    const ws::Rect r = ScreenScale().ToScreen(design);
    return {r.left, r.top, r.left + r.width, r.top + r.height};
}
} // namespace

ImagePeer::ImagePeer(TImage& image, ws::ControlPeer* parent) : Peer(image) {
    Create(kImageClass, 0, 0, parent);
}

void ImagePeer::SetPicture(const TPicture& picture) {
    image_ = picture.Pixels().image;
    // Out of sight nothing is painted: a hidden animation only swaps the picture. A picture that
    // covers the control repaints alone, without the background flashing first.
    if (IsWindowVisible(handle_)) {
        InvalidateRect(handle_, nullptr, Covers() ? FALSE : TRUE);
    }
}

bool ImagePeer::Covers() const {
    if (image_ == nullptr || image_->pixels.translucent) {
        return false;
    }
    RECT r{};
    GetClientRect(handle_, &r);
    const RECT drawn = PictureRect(image_->pixels.width, image_->pixels.height);
    return drawn.left <= 0 && drawn.top <= 0 && drawn.right >= r.right && drawn.bottom >= r.bottom;
}

void ImagePeer::Paint(HDC dc) {
    if (image_ == nullptr) {
        return;
    }
    const Pixels& pixels = image_->pixels;
    const std::vector<std::uint8_t>* bgra = &pixels.bgra;
    // GDI draws a DIB's pixels as they are; an icon's transparent parts take the colour behind.
    std::vector<std::uint8_t> blended;
    if (pixels.translucent) {
        const COLORREF back = BackgroundBehind(handle_, dc);
        const std::uint8_t behind[3] = {GetBValue(back), GetGValue(back), GetRValue(back)};
        blended = pixels.bgra;
        for (size_t i = 0; i < blended.size(); i += 4) {
            const unsigned a = blended[i + 3];
            for (size_t c = 0; c < 3; ++c) {
                blended[i + c] =
                    static_cast<std::uint8_t>((blended[i + c] * a + behind[c] * (255 - a)) / 255);
            }
        }
        bgra = &blended;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = pixels.width;
    // Negative: rows top first.
    info.bmiHeader.biHeight = -pixels.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const RECT drawn = PictureRect(pixels.width, pixels.height);
    // COLORONCOLOR: each screen pixel takes the colour of one picture pixel.
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top, 0,
                  0, pixels.width, pixels.height, bgra->data(), &info, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, mode);
}

LRESULT ImagePeer::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:
        if (!Covers()) {
            RECT r{};
            GetClientRect(handle_, &r);
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, BackgroundBehind(handle_, dc));
            ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
        }
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint{};
        HDC dc = BeginPaint(handle_, &paint);
        Paint(dc);
        EndPaint(handle_, &paint);
        return 0;
    }
    default:
        return Peer::Receive(message, wParam, lParam);
    }
}

BevelPeer::BevelPeer(TBevel&, ws::ControlPeer* parent) {
    if (auto* window = dynamic_cast<Window*>(parent); window != nullptr) {
        parent_ = window->Handle();
    }
    Bevels().push_back(this);
}

BevelPeer::~BevelPeer() {
    Invalidate();
    std::erase(Bevels(), this);
}

void BevelPeer::Invalidate() const {
    if (parent_ != nullptr && IsWindow(parent_)) {
        const RECT r = OnScreen(bounds_);
        InvalidateRect(parent_, &r, TRUE);
    }
}

void BevelPeer::SetBounds(const ws::Rect& bounds) {
    Invalidate();
    bounds_ = bounds;
    Invalidate();
}

void BevelPeer::SetVisible(bool visible) {
    visible_ = visible;
    Invalidate();
}

void BevelPeer::SetLook(TBevelShape shape, TBevelStyle style) {
    shape_ = shape;
    style_ = style;
    Invalidate();
}

void BevelPeer::Paint(HDC dc) const {
    if (!visible_ || bounds_.width <= 0 || bounds_.height <= 0) {
        return;
    }
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF topLeft = style_ == TBevelStyle::bsLowered ? shadow : highlight;
    const COLORREF bottomRight = style_ == TBevelStyle::bsLowered ? highlight : shadow;
    // The lines stay one pixel wide on any screen; the frame they draw is scaled.
    const RECT onScreen = OnScreen(bounds_);
    const int x = onScreen.left;
    const int y = onScreen.top;
    const int right = onScreen.right - 1;
    const int bottom = onScreen.bottom - 1;

    // One-pixel lines filled as rectangles: exact on every device, no pen to make or free.
    const auto fill = [dc](int x0, int y0, int x1, int y1, COLORREF colour) {
        SetBkColor(dc, colour);
        const RECT r{x0, y0, x1 + 1, y1 + 1};
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    };
    const auto outline = [&fill](int x0, int y0, int x1, int y1, COLORREF tl, COLORREF br) {
        fill(x0, y0, x1, y0, tl);
        fill(x0, y0, x0, y1, tl);
        fill(x0, y1, x1, y1, br);
        fill(x1, y0, x1, y1, br);
    };
    switch (shape_) {
    case TBevelShape::bsBox:
        outline(x, y, right, bottom, topLeft, bottomRight);
        break;
    case TBevelShape::bsFrame:
        // An etched line: a highlight outline one pixel down and right, the shadow over it.
        outline(x + 1, y + 1, right, bottom, bottomRight, bottomRight);
        outline(x, y, right - 1, bottom - 1, topLeft, topLeft);
        break;
    case TBevelShape::bsTopLine:
        fill(x, y, right, y, topLeft);
        fill(x, y + 1, right, y + 1, bottomRight);
        break;
    case TBevelShape::bsBottomLine:
        fill(x, bottom - 1, right, bottom - 1, topLeft);
        fill(x, bottom, right, bottom, bottomRight);
        break;
    case TBevelShape::bsLeftLine:
        fill(x, y, x, bottom, topLeft);
        fill(x + 1, y, x + 1, bottom, bottomRight);
        break;
    case TBevelShape::bsRightLine:
        fill(right - 1, y, right - 1, bottom, topLeft);
        fill(right, y, right, bottom, bottomRight);
        break;
    }
}

void PaintGraphics(HWND window, HDC dc) {
    for (const BevelPeer* bevel : Bevels()) {
        if (bevel->Parent() == window) {
            bevel->Paint(dc);
        }
    }
}

} // namespace vcl::win32
