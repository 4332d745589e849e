// Icons from 32-bit pixels: a colour bitmap with its alpha, and an empty mask beside it.
#include "Icons.h"

#include "Pictures.h"

#include <cstring>

namespace vcl::win32 {

namespace {
HICON applicationIcon = nullptr;
} // namespace

HICON IconFrom(const TPicture& picture) {
    const Pixels* pixels = PixelsOf(picture);
    if (pixels == nullptr || pixels->width <= 0 || pixels->height <= 0) {
        return nullptr;
    }
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof header;
    header.bV5Width = pixels->width;
    header.bV5Height = -pixels->height;
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00ff0000;
    header.bV5GreenMask = 0x0000ff00;
    header.bV5BlueMask = 0x000000ff;
    header.bV5AlphaMask = 0xff000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header),
                                      DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (colour == nullptr) {
        return nullptr;
    }
    std::memcpy(bits, pixels->bgra.data(), pixels->bgra.size());
    // The alpha channel says what is transparent; the mask only has to be there.
    HBITMAP mask = CreateBitmap(pixels->width, pixels->height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmColor = colour;
    info.hbmMask = mask;
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colour);
    DeleteObject(mask);
    return icon;
}

HICON ApplicationIcon() {
    return applicationIcon;
}

void SetApplicationIcon(HICON icon) {
    if (applicationIcon != nullptr) {
        DestroyIcon(applicationIcon);
    }
    applicationIcon = icon;
}

} // namespace vcl::win32
