// The core's reader of bitmap and icon files, which the Win32 widget set draws from, checked on
// any platform: against the game's stored pictures as they are drawn, against small bitmaps of
// every depth it reads, and against damaged files.
#include "BmpWriter.h"
#include "ByteWriter.h"
#include "Compositions.h"
#include "IcoWriter.h"
#include "IndexedImage.h"
#include "WidgetSet.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using vcl::ws::DecodeBitmapFile;
using vcl::ws::DecodedPixels;
using vcl::ws::DecodeIconFile;
using vcl::ws::Pixels;

// The limit handed to every decode here. The 5000-pixel sides in the too-large test lie above it,
// while the stored pictures must all fit.
constexpr int kMaxSide = 4096;
const std::filesystem::path ResourcesDir = TESSOLVANE_RESOURCES_DIR;

// Binary mode keeps line-end bytes unchanged. A path that cannot be opened gives an empty string,
// not an error, so a caller that needs the content must check for that.
std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Built from the iterator range, so zero bytes inside the file survive and count towards the
// length.
std::string Text(const Bytes& bytes) {
    return {bytes.begin(), bytes.end()};
}

// The field order is the byte order of the decoded pixels, so constants are written blue first:
// pure opaque red is {0, 0, 255, 255}.
struct Bgra {
    std::uint8_t blue, green, red, alpha;
    bool operator==(const Bgra&) const = default;
};

// GoogleTest finds this by argument-dependent lookup when a comparison fails. The casts to int
// make the channels print as numbers instead of characters.
void PrintTo(const Bgra& p, std::ostream* out) {
    *out << "rgba(" << int(p.red) << ", " << int(p.green) << ", " << int(p.blue) << ", "
         << int(p.alpha) << ")";
}

// Rows lie top first with no padding, four bytes a pixel: in a picture 2 wide, pixel (1, 1) starts
// at byte (1 * 2 + 1) * 4 = 12. The position is not checked here, so callers compare the
// dimensions beforehand.
Bgra At(const Pixels& pixels, int x, int y) {
    const auto* p = &pixels.bgra[static_cast<std::size_t>((y * pixels.width + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
}

// Every pixel as drawn: the palette's colour, and no alpha where the desktop shows through.
void ExpectPixels(const Pixels& pixels, const IndexedImage& drawn,
                  const std::function<bool(int, int)>& transparent) {
    // The size checks come before the loop because At indexes without checking. A failed ASSERT
    // leaves only this helper, so the calling test goes on with its next picture.
    ASSERT_EQ(pixels.width, drawn.Width());
    ASSERT_EQ(pixels.height, drawn.Height());
    ASSERT_EQ(pixels.bgra.size(), static_cast<std::size_t>(drawn.Width() * drawn.Height() * 4));
    bool anyTransparent = false;
    for (int y = 0; y < drawn.Height(); ++y) {
        for (int x = 0; x < drawn.Width(); ++x) {
            const Bgra got = At(pixels, x, y);
            // Under a transparent pixel only the alpha is compared; whatever colour the decoder
            // leaves there does not matter.
            if (transparent(x, y)) {
                anyTransparent = true;
                ASSERT_EQ(got.alpha, 0) << "at " << x << ", " << y;
                continue;
            }
            // The drawn picture holds palette indices, so the expected colour is looked up and put
            // in the decoder's order, with full alpha.
            const Rgb rgb = StandardPalette[static_cast<std::size_t>(drawn.At(x, y))];
            ASSERT_EQ(got, (Bgra{rgb.blue, rgb.green, rgb.red, 255})) << "at " << x << ", " << y;
        }
    }
    // The flag must agree with the pixels both ways: set when at least one is transparent, clear
    // when none is.
    EXPECT_EQ(pixels.translucent, anyTransparent);
}

// The path is relative to ResourcesDir and is not owned: it must point at a literal or at a string
// that outlives the list.
struct StoredBitmap {
    const char* path;
    std::function<IndexedImage()> draw;
};

std::vector<StoredBitmap> StoredBitmaps() {
    std::vector<StoredBitmap> all = {
        {"about.bmp", DrawAboutPicture},
        {"lamps/groendonker.bmp", [] { return DrawLamp(LampKind::GroenDonker); }},
        {"lamps/groenlicht.bmp", [] { return DrawLamp(LampKind::GroenLicht); }},
        {"lamps/rooddonker.bmp", [] { return DrawLamp(LampKind::RoodDonker); }},
        {"lamps/roodlicht.bmp", [] { return DrawLamp(LampKind::RoodLicht); }},
    };
    // Static because the list keeps c_str() pointers into these strings after the function has
    // returned; a local array would leave them dangling.
    static const std::array<std::string, 21> frames = [] {
        std::array<std::string, 21> names;
        for (int n = 1; n <= 21; ++n) {
            // Numbers below ten get a leading zero: 1 gives frames/frame01.bmp and 21 gives
            // frames/frame21.bmp.
            names[static_cast<std::size_t>(n - 1)] =
                std::string("frames/frame") + (n < 10 ? "0" : "") + std::to_string(n) + ".bmp";
        }
        return names;
    }();
    for (int n = 1; n <= 21; ++n) {
        // The number is captured by value, since the drawing runs only after this loop has ended.
        all.push_back(
            {frames[static_cast<std::size_t>(n - 1)].c_str(), [n] { return DrawFrame(n); }});
    }
    return all;
}

TEST(Win32Pictures, StoredBitmapsReadAsDrawn) {
    for (const StoredBitmap& picture : StoredBitmaps()) {
        SCOPED_TRACE(picture.path);
        const DecodedPixels decoded = DecodeBitmapFile(Read(ResourcesDir / picture.path), kMaxSide);
        ASSERT_EQ(decoded.error, "");
        ASSERT_FALSE(decoded.tooLarge);
        ExpectPixels(decoded.pixels, picture.draw(), [](int, int) { return false; });
    }
}

TEST(Win32Pictures, StoredIconsReadAsDrawnWithTheirTransparency) {
    const struct {
        const char* path;
        IconImage (*draw)();
    } icons[] = {{"mainicon.ico", DrawMainIcon}, {"abouticon.ico", DrawAboutIcon}};
    for (const auto& icon : icons) {
        SCOPED_TRACE(icon.path);
        const DecodedPixels decoded = DecodeIconFile(Read(ResourcesDir / icon.path), kMaxSide);
        ASSERT_EQ(decoded.error, "");
        // Kept in a local because both the expected pixels and the transparency test below refer
        // to it during the comparison.
        const IconImage drawn = icon.draw();
        ExpectPixels(decoded.pixels, drawn.pixels,
                     [&drawn](int x, int y) { return drawn.IsTransparent(x, y); });
    }
}

// A bitmap file around a DIB header and its pixel rows, bottom row first unless `height` is
// negative.
struct Dib {
    // Exactly 12 makes File() write the old header with 16-bit sides and three-byte colours; any
    // other value gets the 40-byte layout with this number in its size field.
    std::uint32_t headerSize = 40;
    int width = 2;
    int height = 2;
    unsigned bits = 24;
    // As in the bitmap format: 0 is plain rows, 1 is run-length coding of 8-bit pixels, 3 means
    // that colour masks follow the header.
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks; // after a 40-byte header, for colour masks
    std::vector<std::uint32_t> table; // 0x00RRGGBB entries
    // Written to the file as given, so the caller supplies the padding of each row to four bytes:
    // two 24-bit pixels take 6 bytes and need 2 more.
    Bytes rows;

    // The header, masks and colour table are put together first, because their length decides
    // where the pixels start. A plain 24-bit bitmap has them at 14 + 40 = 54; an 8-bit one with
    // the old header at 14 + 12 + 256 * 3 = 794.
    std::string File() const {
        Bytes header;
        // A copy, since the old header needs the table filled up with black while this method
        // leaves the Dib unchanged.
        std::vector<std::uint32_t> colours = table;
        if (headerSize == 12) {
            // The old header has no count of colours: its table is always full.
            colours.resize(std::size_t{1} << bits, 0);
            PutU32(header, 12);
            PutU16(header, static_cast<unsigned>(width));
            PutU16(header, static_cast<unsigned>(height));
            PutU16(header, 1);
            PutU16(header, bits);
        } else {
            PutU32(header, headerSize);
            PutU32(header, static_cast<std::uint32_t>(width));
            // A negative height goes through the cast as two's complement, so -2 is stored as
            // 0xfffffffe and reads back as -2.
            PutU32(header, static_cast<std::uint32_t>(height));
            PutU16(header, 1);
            PutU16(header, bits);
            PutU32(header, compression);
            PutU32(header, 0); // size of the pixels, left for the reader to work out
            PutU32(header, 0);
            PutU32(header, 0);
            // The count lets a table be shorter than the depth allows: the 8-bit case stores 4
            // colours instead of 256.
            PutU32(header, static_cast<std::uint32_t>(colours.size()));
            PutU32(header, 0);
        }
        // Masks stand between the header and the colour table. Three of them move the pixels of a
        // 16-bit bitmap from 54 to 66.
        for (std::uint32_t mask : masks) {
            PutU32(header, mask);
        }
        // Each 0x00RRGGBB entry is stored blue, green, red, so 0xff0000 becomes 0, 0, 255. The
        // fourth, unused byte exists only with the newer header.
        for (std::uint32_t entry : colours) {
            PutU8(header, entry & 0xff);
            PutU8(header, (entry >> 8) & 0xff);
            PutU8(header, (entry >> 16) & 0xff);
            if (headerSize != 12) {
                PutU8(header, 0);
            }
        }
        Bytes file;
        // The file header takes 14 bytes: the two letters, the file size, a reserved field and
        // this offset, which counts from the start of the file.
        const auto pixelsAt = static_cast<std::uint32_t>(14 + header.size());
        file.push_back('B');
        file.push_back('M');
        PutU32(file, pixelsAt + static_cast<std::uint32_t>(rows.size()));
        PutU32(file, 0);
        PutU32(file, pixelsAt);
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), rows.begin(), rows.end());
        return Text(file);
    }
};

// A 2 x 2 bitmap of that depth, colour table and rows; `change` sets what else differs.
Dib MakeDib(unsigned bits, std::vector<std::uint32_t> table, Bytes rows,
            const std::function<void(Dib&)>& change = {}) {
    Dib dib;
    dib.bits = bits;
    dib.table = std::move(table);
    dib.rows = std::move(rows);
    // Runs last, so it can override anything set above. The default empty function is false here
    // and must not be called.
    if (change) {
        change(dib);
    }
    return dib;
}

constexpr Bgra kRed{0, 0, 255, 255};
constexpr Bgra kGreen{0, 255, 0, 255};
constexpr Bgra kBlue{255, 0, 0, 255};
constexpr Bgra kWhite{255, 255, 255, 255};

// Each depth and header the reader takes, holding the same 2 x 2 picture: red and green on top,
// blue and white below.
TEST(Win32Pictures, EveryDepthReadsTheSamePixels) {
    // Indices 0 to 3 are red, green, blue and white. Rows are stored bottom first, so the 4-bit
    // bytes 0x23 and 0x01 mean blue and white below, red and green above. In the 1-bit case 0x40
    // starts with bits 0, 1 (red, white) for the bottom row and 0x80 with 1, 0 for the top.
    const std::vector<std::uint32_t> palette = {0xff0000, 0x00ff00, 0x0000ff, 0xffffff};
    const struct {
        const char* what;
        Dib dib;
    } cases[] = {
        // Two colours only: white and red on top, red and white below.
        {"1 bit", MakeDib(1, {0xff0000, 0xffffff}, {0x40, 0, 0, 0, 0x80, 0, 0, 0})},
        {"4 bits", MakeDib(4, palette, {0x23, 0, 0, 0, 0x01, 0, 0, 0})},
        {"8 bits", MakeDib(8, palette, {2, 3, 0, 0, 0, 1, 0, 0})},
        {"8 bits, old header",
         MakeDib(8, palette, {2, 3, 0, 0, 0, 1, 0, 0}, [](Dib& d) { d.headerSize = 12; })},
        {"24 bits", MakeDib(24, {}, {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0})},
        {"24 bits, top row first",
         MakeDib(24, {}, {0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0},
                 [](Dib& d) { d.height = -2; })},
        {"32 bits, fourth byte unused",
         MakeDib(32, {}, {255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0})},
        {"16 bits, 5-6-5 masks", MakeDib(16, {}, {0x1f, 0x00, 0xff, 0xff, 0x00, 0xf8, 0xe0, 0x07},
                                         [](Dib& d) {
                                             d.compression = 3;
                                             // Red, green and blue, with six bits for green. The
                                             // stored bytes 0xe0, 0x07 form 0x07e0, a full green
                                             // field, which must be widened to 255 and not merely
                                             // shifted.
                                             d.masks = {0xf800, 0x07e0, 0x001f};
                                         })},
        {"16 bits, 5-5-5 without masks",
         MakeDib(16, {}, {0x1f, 0x00, 0xff, 0x7f, 0x00, 0x7c, 0xe0, 0x03})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedPixels decoded = DecodeBitmapFile(c.dib.File(), kMaxSide);
        ASSERT_EQ(decoded.error, "");
        ASSERT_EQ(decoded.pixels.width, 2);
        ASSERT_EQ(decoded.pixels.height, 2);
        // One bit cannot hold four colours, so this case has its own expected picture; the lower
        // right pixel is white in both.
        const bool twoColours = c.dib.bits == 1;
        EXPECT_EQ(At(decoded.pixels, 0, 0), twoColours ? kWhite : kRed);
        EXPECT_EQ(At(decoded.pixels, 1, 0), twoColours ? kRed : kGreen);
        EXPECT_EQ(At(decoded.pixels, 0, 1), twoColours ? kRed : kBlue);
        EXPECT_EQ(At(decoded.pixels, 1, 1), kWhite);
        // The 32-bit case stores zero in every fourth byte. Taking that byte for alpha would make
        // the picture see-through.
        EXPECT_FALSE(decoded.pixels.translucent);
    }
}

// A file cut anywhere short of its end is refused with a reason, never read past its end.
TEST(Win32Pictures, EveryCutFileIsRefused) {
    const struct {
        const char* path;
        // Both readers share this signature, so bitmaps and icons go through the same loop.
        DecodedPixels (*decode)(std::string_view, int);
    } files[] = {{"about.bmp", DecodeBitmapFile},
                 {"lamps/roodlicht.bmp", DecodeBitmapFile},
                 {"mainicon.ico", DecodeIconFile}};
    for (const auto& file : files) {
        const std::string whole = Read(ResourcesDir / file.path);
        // Without this check a missing file would have no lengths to try and the test would pass
        // having checked nothing.
        ASSERT_FALSE(whole.empty()) << file.path;
        // Starts with an empty file and stops one byte short of the whole, since the complete file
        // is valid.
        for (std::size_t length = 0; length < whole.size(); ++length) {
            // A copy of exactly that length, so that reading past it is caught by the sanitizers.
            const std::vector<char> cut(whole.begin(), whole.begin() + static_cast<long>(length));
            const DecodedPixels decoded = file.decode({cut.data(), cut.size()}, kMaxSide);
            ASSERT_NE(decoded.error, "") << file.path << " cut to " << length << " bytes";
            // A cut file must be reported as damaged, even when the cut falls inside the fields
            // that hold the size.
            ASSERT_FALSE(decoded.tooLarge);
        }
    }
}

TEST(Win32Pictures, TooLargeIsToldWithItsSizeBeforeAnyPixelIsRead) {
    // Headers alone: no pixel rows follow.
    const Dib wide = MakeDib(24, {}, {}, [](Dib& d) {
        d.width = 5000;
        d.height = 3;
    });
    const Dib tall = MakeDib(24, {}, {}, [](Dib& d) {
        d.width = 3;
        // Negative for a picture stored top row first; the limit has to apply to its magnitude,
        // and the size is reported as 5000.
        d.height = -5000;
    });
    for (const auto& [dib, width, height] : {std::tuple{wide, 5000, 3}, {tall, 3, 5000}}) {
        const DecodedPixels decoded = DecodeBitmapFile(dib.File(), kMaxSide);
        // Too large is an outcome of its own, with no error text. The file ends after its header,
        // so a reader that looked for the rows first would report damage instead.
        EXPECT_TRUE(decoded.tooLarge);
        EXPECT_EQ(decoded.error, "");
        EXPECT_EQ(decoded.pixels.width, width);
        EXPECT_EQ(decoded.pixels.height, height);
    }
}

// An icon file holding the given single-image icons, one entry each.
std::string IconFileOf(const std::vector<Bytes>& singles) {
    // Entries and images are collected apart, because the images may only follow the last entry.
    Bytes directory;
    Bytes images;
    PutU16(directory, 0);
    PutU16(directory, 1);
    PutU16(directory, static_cast<unsigned>(singles.size()));
    // Six bytes of header and sixteen for each entry: with three icons the first image starts at 6
    // + 48 = 54.
    const auto imagesAt = static_cast<std::uint32_t>(6 + 16 * singles.size());
    for (const Bytes& single : singles) {
        // The single icon's entry, with the image's new place.
        directory.insert(directory.end(), single.begin() + 6, single.begin() + 18);
        // The offset is taken before this image is appended, so it counts only the images ahead of
        // it. The twelve bytes copied above are the entry without its old offset.
        PutU32(directory, imagesAt + static_cast<std::uint32_t>(images.size()));
        // In a file with one icon the image starts at 6 + 16 = 22 and runs to the end.
        images.insert(images.end(), single.begin() + 22, single.end());
    }
    directory.insert(directory.end(), images.begin(), images.end());
    return Text(directory);
}

IconImage SolidIcon(int side, Colour colour) {
    return IconImage(IndexedImage(side, side, colour));
}

TEST(Win32Pictures, IconShowsItsThirtyTwoPixelImageOrElseItsLargest) {
    // Each image has its own colour, so the decoded colour tells which one was chosen. Where there
    // are three, the wanted one stands in the middle, so that taking simply the first or the last
    // fails.
    const struct {
        const char* what;
        std::vector<std::pair<int, Colour>> images;
        int side;
        Colour colour;
    } cases[] = {
        {"32 among smaller and larger",
         {{16, Colour::Red}, {32, Colour::Lime}, {48, Colour::Blue}},
         32,
         Colour::Lime},
        {"no 32: the largest",
         {{16, Colour::Red}, {48, Colour::Blue}, {24, Colour::Lime}},
         48,
         Colour::Blue},
        {"a single image", {{16, Colour::Yellow}}, 16, Colour::Yellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Bytes> singles;
        for (const auto& [side, colour] : c.images) {
            singles.push_back(EncodeIco(SolidIcon(side, colour)));
        }
        const DecodedPixels decoded = DecodeIconFile(IconFileOf(singles), kMaxSide);
        ASSERT_EQ(decoded.error, "");
        ExpectPixels(decoded.pixels, IndexedImage(c.side, c.side, c.colour),
                     [](int, int) { return false; });
    }
}

TEST(Win32Pictures, WhatItCannotReadIsRefusedWithAReason) {
    // An icon file made by hand: a header with a count of one, then one entry, then the first 16
    // bytes of a PNG in place of a DIB.
    Bytes png;
    PutU16(png, 0);
    PutU16(png, 1);
    PutU16(png, 1);
    // Width, height, number of colours and a reserved byte, one byte each.
    for (unsigned b : {32u, 32u, 0u, 0u}) {
        PutU8(png, b);
    }
    PutU16(png, 1);
    PutU16(png, 32);
    PutU32(png, 16);
    // The image follows directly on the 6-byte header and the single 16-byte entry.
    PutU32(png, 22);
    // The length is given because the literal contains zero bytes, at the first of which the
    // string would otherwise end.
    for (unsigned char b : std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)) {
        PutU8(png, b);
    }
    const struct {
        const char* what;
        std::string file;
        bool icon;
    } cases[] = {
        {"run-length coded", MakeDib(8, {0}, {0, 0}, [](Dib& d) { d.compression = 1; }).File(),
         false},
        {"no pixels", MakeDib(24, {}, {}, [](Dib& d) { d.width = d.height = 0; }).File(), false},
        {"an unknown depth", MakeDib(7, {}, Bytes(16, 0)).File(), false},
        {"not a bitmap", "GIF89a", false},
        {"an icon of PNG images", Text(png), true},
        {"an icon without images", std::string("\0\0\1\0\0\0", 6), true},
        {"a cursor", std::string("\0\0\2\0\1\0", 6), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const DecodedPixels decoded =
            c.icon ? DecodeIconFile(c.file, kMaxSide) : DecodeBitmapFile(c.file, kMaxSide);
        EXPECT_NE(decoded.error, "");
        EXPECT_FALSE(decoded.tooLarge);
        // A refusal must not hand over partly decoded pixels.
        EXPECT_TRUE(decoded.pixels.bgra.empty());
    }
}

} // namespace
