// The two icons: the application's engraved disc and the About dialog's small frame.
#include "Compositions.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Checks the two icons that DrawMainIcon and DrawAboutIcon return, each a colour image plus
// transparency. For the main icon, transparency carries the shape: the corners and the letter are
// see-through, and InLetter tells the two apart by distance from the centre. The rim and cut-edge
// tests then look for light falling from the upper left, raising the disc and sinking the letter.
// The About icon must be opaque throughout, and a table of sample pixels pins its ring, ball and
// shadows.
constexpr int Size = 32;

// The disc covers everything but the corners, so a see-through pixel well inside it is part of
// the letter.
bool InLetter(const IconImage& icon, int x, int y) {
    // Twice the distance from the pixel's centre to the middle of the icon, which lies between
    // pixels 15 and 16. Doubling keeps it whole: x 16 gives 1 and x 15 gives -1.
    const int dx = 2 * x + 1 - Size;
    const int dy = 2 * y + 1 - Size;
    // Contains comes first because callers also ask about neighbours just outside the icon, such
    // as x = 32. The limit 26 is doubled too, so it means a radius of 13 pixels: (3, 16) gives 625
    // + 1 and lies inside 676, (2, 16) gives 729 + 1 and does not.
    return icon.pixels.Contains(x, y) && icon.IsTransparent(x, y) && dx * dx + dy * dy < 26 * 26;
}

TEST(MainIcon, IsThirtyTwoPixelsSquare) {
    const IconImage icon = DrawMainIcon();
    EXPECT_EQ(icon.pixels.Width(), Size);
    EXPECT_EQ(icon.pixels.Height(), Size);
}

TEST(MainIcon, IsSeeThroughInItsFourCorners) {
    const IconImage icon = DrawMainIcon();
    // Besides the four extreme corners, two pixels slightly further in check that the see-through
    // area is more than one pixel.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{Size - 1, 0}, std::pair{0, Size - 1},
                               std::pair{Size - 1, Size - 1}, std::pair{1, 2}, std::pair{29, 2}}) {
        EXPECT_TRUE(icon.IsTransparent(x, y)) << x << ", " << y;
    }
}

TEST(MainIcon, UsesOnlyBlackAndTwoGreysWhereItIsOpaque) {
    const IconImage icon = DrawMainIcon();
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            // The stored colour of a see-through pixel is left unchecked; only the opaque ones
            // have to keep to the palette.
            if (!icon.IsTransparent(x, y)) {
                const Colour colour = icon.pixels.At(x, y);
                EXPECT_TRUE(colour == Colour::Black || colour == Colour::Grey ||
                            colour == Colour::Silver)
                    << x << ", " << y;
            }
        }
    }
}

// Scanning in from the middle of each edge, the first pixel of the disc is its rim: light towards
// the upper left, black towards the lower right, so the disc stands out.
struct RimProbe {
    const char* edge;
    // The starting pixel and the direction of the scan. One step must be non-zero, or the scan
    // would never leave a see-through start.
    int x, y, stepX, stepY;
    Colour rim;
};

class MainIconRim : public testing::TestWithParam<RimProbe> {};

TEST_P(MainIconRim, ShowsTheLightComingFromTheUpperLeft) {
    const RimProbe probe = GetParam();
    const IconImage icon = DrawMainIcon();
    int x = probe.x;
    int y = probe.y;
    // Stops at the first opaque pixel or on leaving the icon; the assertion after the loop tells
    // the two apart before the pixel is read.
    while (icon.pixels.Contains(x, y) && icon.IsTransparent(x, y)) {
        x += probe.stepX;
        y += probe.stepY;
    }
    ASSERT_TRUE(icon.pixels.Contains(x, y)) << "no disc along the " << probe.edge << " probe";
    // The smallest distance to the four sides is 0 only on the outermost row or column, so a disc
    // starting one pixel further in would give 1 and fail.
    EXPECT_EQ(std::min({x, y, Size - 1 - x, Size - 1 - y}), 0) << "the disc fills the square";
    EXPECT_EQ(icon.pixels.At(x, y), probe.rim);
}

// With an even size there is no single middle pixel, so the top and left probes use 15 and the
// bottom and right ones 16, the two pixels beside the centre.
INSTANTIATE_TEST_SUITE_P(FourEdges, MainIconRim,
                         testing::Values(RimProbe{"top", 15, 0, 0, 1, Colour::Silver},
                                         RimProbe{"left", 0, 15, 1, 0, Colour::Silver},
                                         RimProbe{"bottom", 16, Size - 1, 0, -1, Colour::Black},
                                         RimProbe{"right", Size - 1, 16, -1, 0, Colour::Black}),
                         [](const testing::TestParamInfo<RimProbe>& info) {
                             return std::string(info.param.edge);
                         });

TEST(MainIcon, HasTheLetterCutThroughTheMiddleALittleOverHalfItsHeight) {
    const IconImage icon = DrawMainIcon();
    // An inside-out box: with no letter pixel the height becomes -1 - 32 + 1 = -32, and the first
    // height check fails.
    int top = Size, bottom = -1, left = Size, right = -1;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (InLetter(icon, x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    const int height = bottom - top + 1;
    // Together the two limits allow 17 to 20 rows, since 32 * 5 / 8 is 20.
    EXPECT_GT(height, Size / 2);
    EXPECT_LE(height, Size * 5 / 8);
    // The middle of the pixel indices 0 to 31 is 15.5. Dividing by 2.0 keeps the half: a letter on
    // rows 7 to 24 has its middle at exactly 15.5.
    EXPECT_NEAR((top + bottom) / 2.0, (Size - 1) / 2.0, 1.0);
    EXPECT_NEAR((left + right) / 2.0, (Size - 1) / 2.0, 1.5);
    EXPECT_LT(right - left + 1, height) << "a lower-case t is taller than it is wide";
}

// Engraved: the cut's edges along the top and left of the letter lie in shadow, those along its
// bottom and right catch the light. Pixels that border the letter on both kinds of side are
// corners of the cut and left out.
TEST(MainIcon, HasDarkCutEdgesAtTheTopAndLeftOfTheLetterAndLightOnesOpposite) {
    const IconImage icon = DrawMainIcon();
    int dark = 0;
    int light = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (icon.IsTransparent(x, y)) {
                continue;
            }
            // A letter pixel below or to the right means that this opaque pixel lies above or to
            // the left of the cut.
            const bool aboveOrLeftOfLetter = InLetter(icon, x, y + 1) || InLetter(icon, x + 1, y);
            const bool belowOrRightOfLetter = InLetter(icon, x, y - 1) || InLetter(icon, x - 1, y);
            // The two conditions exclude each other, so a pixel bordering the letter on both kinds
            // of side is counted in neither total.
            if (aboveOrLeftOfLetter && !belowOrRightOfLetter) {
                EXPECT_EQ(icon.pixels.At(x, y), Colour::Black) << x << ", " << y;
                ++dark;
            } else if (belowOrRightOfLetter && !aboveOrLeftOfLetter) {
                EXPECT_EQ(icon.pixels.At(x, y), Colour::Silver) << x << ", " << y;
                ++light;
            }
        }
    }
    // Shows that the edges were really found; without a letter the loop would compare nothing and
    // pass.
    EXPECT_GT(dark, 20);
    EXPECT_GT(light, 20);
}

TEST(AboutIcon, IsThirtyTwoPixelsSquareAndOpaqueEverywhere) {
    const IconImage icon = DrawAboutIcon();
    // Asserted rather than expected, so that a smaller icon ends the test before the loops ask for
    // pixels it lacks.
    ASSERT_EQ(icon.pixels.Width(), Size);
    ASSERT_EQ(icon.pixels.Height(), Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            EXPECT_FALSE(icon.IsTransparent(x, y)) << x << ", " << y;
        }
    }
}

// One sample of the About icon: the description is printed on failure, the position and colour are
// what is compared.
struct IconPixel {
    const char* what;
    int x, y;
    Colour expected;
};

class AboutIconPixel : public testing::TestWithParam<IconPixel> {};

TEST_P(AboutIconPixel, ShowsTheFramesMotifInSmall) {
    const IconPixel pixel = GetParam();
    EXPECT_EQ(DrawAboutIcon().pixels.At(pixel.x, pixel.y), pixel.expected) << pixel.what;
}

// The ring here has four lines instead of five: the top bar runs from y 5 to 8 and the bottom bar
// from y 26 back to 23. The ring's shadow has three lines, grey, black, grey, at x 30, 29 and 28
// on the right. The ball's shadow is sampled at opposite corners, (15, 18) and (18, 21), and at
// its black centre.
INSTANTIATE_TEST_SUITE_P(
    Motif, AboutIconPixel,
    testing::Values(IconPixel{"ground", 2, 2, Colour::Silver},
                    IconPixel{"ground in the ring's opening", 20, 14, Colour::Silver},
                    IconPixel{"top bar, outer line", 15, 5, Colour::Lime},
                    IconPixel{"top bar, second line", 15, 6, Colour::White},
                    IconPixel{"top bar, third line", 15, 7, Colour::Lime},
                    IconPixel{"top bar, inner line", 15, 8, Colour::Green},
                    IconPixel{"left bar, second line", 6, 20, Colour::White},
                    IconPixel{"left bar, inner line", 8, 20, Colour::Green},
                    IconPixel{"bottom bar, outer line", 15, 26, Colour::Green},
                    IconPixel{"bottom bar, second line", 15, 25, Colour::Lime},
                    IconPixel{"bottom bar, third line", 15, 24, Colour::White},
                    IconPixel{"bottom bar, inner line", 15, 23, Colour::Lime},
                    IconPixel{"right bar, outer line", 26, 15, Colour::Green},
                    IconPixel{"right bar, third line", 24, 15, Colour::White},
                    IconPixel{"top-right diagonal, to the top bar", 26, 5, Colour::Lime},
                    IconPixel{"bottom-left diagonal, to the left bar", 5, 26, Colour::Lime},
                    IconPixel{"ring's shadow in the opening, outer line", 18, 10, Colour::Grey},
                    IconPixel{"ring's shadow in the opening, middle line", 18, 11, Colour::Black},
                    IconPixel{"ring's shadow in the opening, inner line", 18, 12, Colour::Grey},
                    IconPixel{"ring's shadow on the right, outer line", 30, 20, Colour::Grey},
                    IconPixel{"ring's shadow on the right, middle line", 29, 20, Colour::Black},
                    IconPixel{"ring's shadow on the right, inner line", 28, 20, Colour::Grey},
                    IconPixel{"inside the ring's shadow", 27, 20, Colour::Silver},
                    IconPixel{"ring's shadow below", 20, 29, Colour::Black},
                    IconPixel{"ball, first row", 10, 13, Colour::Aqua},
                    IconPixel{"ball, second row", 13, 14, Colour::White},
                    IconPixel{"ball, third row", 11, 15, Colour::Aqua},
                    IconPixel{"ball, last row", 12, 16, Colour::Teal},
                    IconPixel{"right of the ball", 14, 14, Colour::Silver},
                    IconPixel{"ball's shadow, edge", 15, 18, Colour::Grey},
                    IconPixel{"ball's shadow, edge", 18, 21, Colour::Grey},
                    IconPixel{"ball's shadow, centre", 16, 19, Colour::Black},
                    IconPixel{"ball's shadow, centre", 17, 20, Colour::Black},
                    IconPixel{"beyond the ball's shadow", 19, 21, Colour::Silver}));

} // namespace
