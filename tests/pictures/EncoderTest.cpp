// The byte layout of the written files: what a Windows bitmap or icon reader expects to find.
#include "BmpWriter.h"
#include "Compositions.h"
#include "IcoWriter.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// Reads two bytes with the low one first, so 0x42, 0x4D gives 0x4D42. The shift binds tighter than
// the |, so only the second byte moves up.
unsigned U16(const Bytes& bytes, std::size_t at) {
    return bytes.at(at) | bytes.at(at + 1) << 8;
}

// Joins two U16 reads, the low half first: 13 0B 00 00 gives 0x0B13, or 2835.
std::uint32_t U32(const Bytes& bytes, std::size_t at) {
    return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

// The palette entry as (red, green, blue), stored blue first.
struct Entry {
    // Decides which four bytes of the palette are checked, so the order of the table's rows
    // doesn't matter.
    int index;
    std::uint8_t red, green, blue;
};

// Every entry of the standard 16-colour palette, in its fixed order.
const Entry StandardEntries[] = {
    {0, 0, 0, 0},       {1, 128, 0, 0},    {2, 0, 128, 0},    {3, 128, 128, 0},
    {4, 0, 0, 128},     {5, 128, 0, 128},  {6, 0, 128, 128},  {7, 192, 192, 192},
    {8, 128, 128, 128}, {9, 255, 0, 0},    {10, 0, 255, 0},   {11, 255, 255, 0},
    {12, 0, 0, 255},    {13, 255, 0, 255}, {14, 0, 255, 255}, {15, 255, 255, 255},
};

// The palette starts at byte `at`, four bytes an entry. Entry 1, (128, 0, 0), must therefore read
// 0, 0, 128, 0 from at + 4.
void ExpectStandardPalette(const Bytes& bytes, std::size_t at) {
    for (const Entry& entry : StandardEntries) {
        const std::size_t place = at + 4 * static_cast<std::size_t>(entry.index);
        EXPECT_EQ(bytes.at(place), entry.blue) << "entry " << entry.index;
        EXPECT_EQ(bytes.at(place + 1), entry.green) << "entry " << entry.index;
        EXPECT_EQ(bytes.at(place + 2), entry.red) << "entry " << entry.index;
        EXPECT_EQ(bytes.at(place + 3), 0) << "entry " << entry.index;
    }
}

// Three pixels wide, so each row has half a byte over and needs padding; two rows, so the
// bottom-up order shows.
IndexedImage SmallPicture() {
    // All six pixels are set below and none stays black, so a zero byte in the encoded rows can
    // only be padding.
    IndexedImage image(3, 2, Colour::Black);
    image.Set(0, 0, Colour::Maroon);
    image.Set(1, 0, Colour::Green);
    image.Set(2, 0, Colour::Olive);
    image.Set(0, 1, Colour::Navy);
    image.Set(1, 1, Colour::Purple);
    image.Set(2, 1, Colour::White);
    return image;
}

TEST(Bmp, HasAFileHeaderThatFindsThePixels) {
    const Bytes bmp = EncodeBmp(SmallPicture());
    // Comes to 126 bytes. It is an ASSERT because the reads below rely on the length.
    ASSERT_EQ(bmp.size(), 14u + 40u + 64u + 2u * 4u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(U32(bmp, 2), bmp.size());
    EXPECT_EQ(U32(bmp, 6), 0u);
    EXPECT_EQ(U32(bmp, 10), 14u + 40u + 64u);
}

TEST(Bmp, DescribesAnUncompressedSixteenColourPicture) {
    const Bytes bmp = EncodeBmp(SmallPicture());
    EXPECT_EQ(U32(bmp, 14), 40u); // header size
    EXPECT_EQ(U32(bmp, 18), 3u);  // width
    EXPECT_EQ(U32(bmp, 22), 2u);  // height, positive: rows stored bottom-up
    EXPECT_EQ(U16(bmp, 26), 1u);  // planes
    EXPECT_EQ(U16(bmp, 28), 4u);  // bits per pixel
    EXPECT_EQ(U32(bmp, 30), 0u);  // not compressed
    EXPECT_EQ(U32(bmp, 34), 8u);  // two padded rows of pixels
    // Pixels per metre across, then down: 2835 * 0.0254 is about 72 to the inch.
    EXPECT_EQ(U32(bmp, 38), 2835u);
    EXPECT_EQ(U32(bmp, 42), 2835u);
    // Colours in the palette; the zero after it means that all of them matter.
    EXPECT_EQ(U32(bmp, 46), 16u);
    EXPECT_EQ(U32(bmp, 50), 0u);
    ExpectStandardPalette(bmp, 54);
}

TEST(Bmp, StoresRowsBottomUpTwoPixelsAByteLeftInTheHighHalf) {
    const Bytes bmp = EncodeBmp(SmallPicture());
    const Bytes pixels(bmp.begin() + 118, bmp.end());
    // The bottom row comes first: navy 4 and purple 5 make 0x45, white 15 and an unused half make
    // 0xF0, then two bytes pad the row to four. The top row 1, 2, 3 follows as 0x12, 0x30.
    const Bytes expected = {0x45, 0xF0, 0, 0, 0x12, 0x30, 0, 0};
    EXPECT_EQ(pixels, expected);
}

TEST(Bmp, PadsEveryRowOfAnEighteenPixelLampToTwelveBytes) {
    const Bytes bmp = EncodeBmp(DrawLamp(LampKind::GroenDonker));
    // Eighteen pixels at half a byte each take 9 bytes, and rows end on a multiple of four, hence
    // 12.
    EXPECT_EQ(U32(bmp, 34), 12u * 18u);
    EXPECT_EQ(bmp.size(), 118u + 12u * 18u);
}

// A picture ten pixels wide: a colour row of five bytes padded to eight, a mask row of two bytes
// padded to four. Pixels (0, 0), (9, 0) and (3, 1) are see-through.
IconImage SmallIcon() {
    IconImage icon(IndexedImage(10, 2, Colour::Silver));
    icon.pixels.Set(0, 0, Colour::Red);
    icon.pixels.Set(1, 0, Colour::Blue);
    // This pixel was set to red first, so the rows expected of it show that being see-through wins
    // over a colour already given.
    icon.MakeTransparent(0, 0);
    icon.MakeTransparent(9, 0);
    icon.MakeTransparent(3, 1);
    return icon;
}

TEST(Ico, HasADirectoryWithOneSixteenColourImage) {
    const Bytes ico = EncodeIco(SmallIcon());
    const std::uint32_t imageBytes = 40 + 64 + 2 * 8 + 2 * 4;
    ASSERT_EQ(ico.size(), 6u + 16u + imageBytes);
    EXPECT_EQ(U16(ico, 0), 0u);
    EXPECT_EQ(U16(ico, 2), 1u); // an icon
    EXPECT_EQ(U16(ico, 4), 1u); // one image
    EXPECT_EQ(ico[6], 10);      // width
    EXPECT_EQ(ico[7], 2);       // height
    EXPECT_EQ(ico[8], 16);      // colours
    EXPECT_EQ(ico[9], 0);
    EXPECT_EQ(U16(ico, 10), 1u);
    EXPECT_EQ(U16(ico, 12), 4u);
    EXPECT_EQ(U32(ico, 14), imageBytes);
    // The image starts right after the 6-byte header and the single 16-byte directory entry.
    EXPECT_EQ(U32(ico, 18), 22u);
}

TEST(Ico, DescribesColoursAndMaskAsOnePictureOfTwiceTheHeight) {
    const Bytes ico = EncodeIco(SmallIcon());
    EXPECT_EQ(U32(ico, 22), 40u);
    EXPECT_EQ(U32(ico, 26), 10u);
    // Two colour rows plus two mask rows.
    EXPECT_EQ(U32(ico, 30), 4u);
    EXPECT_EQ(U16(ico, 34), 1u);
    EXPECT_EQ(U16(ico, 36), 4u);
    EXPECT_EQ(U32(ico, 38), 0u);
    EXPECT_EQ(U32(ico, 42), 2u * 8u + 2u * 4u);
    ExpectStandardPalette(ico, 62);
}

TEST(Ico, StoresColourRowsThenMaskRowsBottomUpWithSeeThroughPixelsBlack) {
    const Bytes ico = EncodeIco(SmallIcon());
    const Bytes colourRows(ico.begin() + 126, ico.begin() + 142);
    // The bottom row is silver, 7, except for pixel 3, hence 0x77, 0x70. The top row opens with
    // see-through 0 and blue 12, 0x0C, and closes with silver 7 and see-through 0, 0x70.
    const Bytes expectedColours = {0x77, 0x70, 0x77, 0x77, 0x77, 0, 0, 0,
                                   0x0C, 0x77, 0x77, 0x77, 0x70, 0, 0, 0};
    EXPECT_EQ(colourRows, expectedColours);
    const Bytes maskRows(ico.begin() + 142, ico.end());
    // One bit a pixel, leftmost in the highest bit: pixel 3 gives 0x10, pixel 0 gives 0x80, and
    // pixel 9 is the second bit of the second byte, 0x40.
    const Bytes expectedMask = {0x10, 0x00, 0, 0, 0x80, 0x40, 0, 0};
    EXPECT_EQ(maskRows, expectedMask);
}

TEST(Ico, MainIconMasksExactlyItsSeeThroughPixelsAndLeavesThemBlack) {
    const IconImage icon = DrawMainIcon();
    const Bytes ico = EncodeIco(icon);
    const std::size_t colourStart = 6 + 16 + 40 + 64;
    // At 32 pixels wide, a colour row is 16 bytes and a mask row 4, so neither needs padding.
    const std::size_t maskStart = colourStart + 32 * 16;
    ASSERT_EQ(ico.size(), maskStart + 32 * 4);
    for (int y = 0; y < 32; ++y) {
        // Row 0 of the picture is stored last, as row 31.
        const std::size_t storedRow = static_cast<std::size_t>(31 - y);
        for (int x = 0; x < 32; ++x) {
            const std::uint8_t colourByte = ico[colourStart + storedRow * 16 + x / 2];
            const unsigned colour = x % 2 == 0 ? colourByte >> 4 : colourByte & 0x0F;
            // For x = 9 this takes byte 1 of the row and shifts it down by 6.
            const bool masked = (ico[maskStart + storedRow * 4 + x / 8] >> (7 - x % 8)) & 1;
            EXPECT_EQ(masked, icon.IsTransparent(x, y)) << x << ", " << y;
            // A see-through pixel must be black because classic icon drawing XORs the colours onto
            // the screen, where another colour would tint the background.
            const unsigned expected = masked ? 0u : static_cast<unsigned>(icon.pixels.At(x, y));
            EXPECT_EQ(colour, expected) << x << ", " << y;
        }
    }
}

TEST(Ico, AboutIconMasksNothing) {
    const Bytes ico = EncodeIco(DrawAboutIcon());
    const std::size_t maskStart = 6 + 16 + 40 + 64 + 32 * 16;
    ASSERT_EQ(ico.size(), maskStart + 32 * 4);
    // A set bit would make a pixel see-through. The offset in a failure leads to the place: byte 5
    // is in stored row 1, so y = 30, x from 8 to 15.
    for (std::size_t at = maskStart; at < ico.size(); ++at) {
        EXPECT_EQ(ico[at], 0) << "mask byte " << at - maskStart;
    }
}

} // namespace
