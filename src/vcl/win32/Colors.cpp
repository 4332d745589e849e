// Colours from the library's numbers to GDI's, with one brush per colour for the whole run.
#include "Colors.h"

#include <cstdint>
#include <unordered_map>

namespace vcl::win32 {

COLORREF ToColorRef(TColor color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0x80000000u) != 0) {
        // The system's own colour: the windows' menu colour is the menus' background, whatever
        // the look makes of it.
        return GetSysColor(static_cast<int>(bits & 0xffu));
    }
    // 0x00BBGGRR, as COLORREF is.
    return static_cast<COLORREF>(bits & 0xffffffu);
}

HBRUSH BrushOf(TColor color) {
    // A handful of colours are used at all; a brush made on every paint would be a GDI leak
    // waiting to happen.
    static std::unordered_map<COLORREF, HBRUSH> brushes;
    const COLORREF rgb = ToColorRef(color);
    auto [it, fresh] = brushes.try_emplace(rgb, nullptr);
    if (fresh) {
        it->second = CreateSolidBrush(rgb);
    }
    return it->second;
}

} // namespace vcl::win32
