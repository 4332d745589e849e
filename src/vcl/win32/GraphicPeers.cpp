// Pictures and bevels painted with GDI.
#include "GraphicPeers.h"

#include "Colors.h"
#include "ExtCtrls.h"
#include "Pictures.h"
#include "Scaling.h"

#include <algorithm>
#include <vector>

namespace vcl::win32 {

namespace {
// Where a picture is drawn in its box on the screen. Each of its pixels takes a whole number of
// screen pixels a side, copied, never blended: the 16-colour pixel art stays sharp and every
// pixel the same size, where stretching it to the box's scaled size would draw some rows and
// columns of a checker pattern twice as wide as others. The picture is centred on the place the
// design gives it (its top-left corner and its own size, scaled), so that a lamp stays beside its
// row and a framed picture in the middle of its frame; at 96 pixels per inch that is the box's
// top-left corner, unscaled.
RECT PictureRect(const RECT& box, int width, int height) {
    const Scale& scale = ScreenScale();
    const int factor = scale.PictureFactor();
    const int left = box.left + (scale.ToScreen(width) - width * factor) / 2;
    const int top = box.top + (scale.ToScreen(height) - height * factor) / 2;
    return {left, top, left + width * factor, top + height * factor};
}
} // namespace

ImagePeer::ImagePeer(TImage& image, ws::ControlPeer* parent)
    : GraphicPeer(Kind::Image, image, parent) {}

void ImagePeer::SetPicture(const TPicture& picture) {
    image_ = picture.Image();
    // Out of sight nothing is painted: a hidden animation only swaps the picture.
    Invalidate();
}

void ImagePeer::Paint(HDC dc) const {
    if (image_ == nullptr) {
        return;
    }
    const Pixels& pixels = image_->pixels;
    const std::vector<std::uint8_t>* bgra = &pixels.bgra;
    // GDI draws a DIB's pixels as they are; an icon's transparent parts take the colour of the
    // window behind.
    std::vector<std::uint8_t> blended;
    if (pixels.translucent) {
        const COLORREF back = BackgroundBehind();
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
    const RECT drawn = PictureRect(ClientBounds(), pixels.width, pixels.height);
    // COLORONCOLOR: each screen pixel takes the colour of one picture pixel.
    const int mode = SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, drawn.left, drawn.top, drawn.right - drawn.left, drawn.bottom - drawn.top, 0,
                  0, pixels.width, pixels.height, bgra->data(), &info, DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(dc, mode);
}

BevelPeer::BevelPeer(TBevel& bevel, ws::ControlPeer* parent)
    : GraphicPeer(Kind::Bevel, bevel, parent) {}

void BevelPeer::SetLook(TBevelShape shape, TBevelStyle style) {
    shape_ = shape;
    style_ = style;
    Invalidate();
}

void BevelPeer::Paint(HDC dc) const {
    // The lines stay one pixel wide on any screen; the frame they draw is scaled.
    const RECT box = ClientBounds();
    for (const ws::BevelLine& line :
         ws::BevelLines(shape_, style_, box.right - box.left, box.bottom - box.top)) {
        // Filled as rectangles: exact on every device, no pen to make or free.
        SetBkColor(dc, ToColorRef(line.colour));
        const RECT r{box.left + line.place.left, box.top + line.place.top,
                     box.left + line.place.left + line.place.width,
                     box.top + line.place.top + line.place.height};
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    }
}

} // namespace vcl::win32
