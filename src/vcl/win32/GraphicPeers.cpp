// Painting of pictures and bevels with GDI.
#include "GraphicPeers.h"

#include "Classes.h"
#include "Colors.h"
#include "ExtCtrls.h"
#include "PictureData.h"
#include "Pictures.h"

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
    return image_->pixels.width >= r.right && image_->pixels.height >= r.bottom;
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
    SetDIBitsToDevice(dc, 0, 0, static_cast<DWORD>(pixels.width), static_cast<DWORD>(pixels.height),
                      0, 0, 0, static_cast<UINT>(pixels.height), bgra->data(), &info,
                      DIB_RGB_COLORS);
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
        const RECT r{bounds_.left, bounds_.top, bounds_.left + bounds_.width,
                     bounds_.top + bounds_.height};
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
    const int x = bounds_.left;
    const int y = bounds_.top;
    const int right = x + bounds_.width - 1;
    const int bottom = y + bounds_.height - 1;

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
