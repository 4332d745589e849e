// The four lamp pictures: one lamp, sunk into a silver square, dark or lit, green or red.
#include "Compositions.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

// Compares the four lamps that DrawLamp produces. The dark green lamp serves as the map: OnFace
// decides from its colours which pixels belong to the face, and the other helpers and tests apply
// that map to all lamps. PixelsIn and PatternOf turn a lamp into a set of positions, so patterns
// in different colours can be compared directly. The Looks table supplies the colours each lamp
// should use. The bezel tests check its shading and its width.
constexpr int Size = 18;

using Pixels = std::set<std::pair<int, int>>;

// These colours mean square or bezel only on a dark lamp; the lit green lamp also has white in its
// pattern, so it cannot be sorted by its own colours.
bool IsSquareOrBezel(Colour colour) {
    return colour == Colour::Silver || colour == Colour::Grey || colour == Colour::White;
}

// The dark green lamp draws nothing in silver, grey or white on its face, so those colours mark
// the square and the bezel.
bool OnFace(int x, int y) {
    // Drawn once, on the first call, and reused, since this function runs several times per pixel.
    // Positions outside the picture count as not on the face, so callers may ask about neighbours
    // without a range check.
    static const IndexedImage dark = DrawLamp(LampKind::GroenDonker);
    return dark.Contains(x, y) && !IsSquareOrBezel(dark.At(x, y));
}

Pixels PixelsIn(const IndexedImage& lamp, std::initializer_list<Colour> colours) {
    Pixels found;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            for (Colour colour : colours) {
                // Without the face test, the white bezel of the lit green lamp would be collected
                // together with its white pattern.
                if (OnFace(x, y) && lamp.At(x, y) == colour) {
                    // A set ignores repeats, so a lit lamp, which lists the same colour as pattern
                    // and highlight, still yields each position once.
                    found.insert({x, y});
                }
            }
        }
    }
    return found;
}

struct LampLook {
    const char* name;
    LampKind kind;
    bool lit;
    Colour face;
    Colour pattern;
    Colour highlight; // three pixels of the pattern; the pattern colour itself on a lit lamp
};

const LampLook Looks[] = {
    {"GroenDonker", LampKind::GroenDonker, false, Colour::Black, Colour::Green, Colour::Lime},
    {"GroenLicht", LampKind::GroenLicht, true, Colour::Lime, Colour::White, Colour::White},
    {"RoodDonker", LampKind::RoodDonker, false, Colour::Black, Colour::Maroon, Colour::Red},
    {"RoodLicht", LampKind::RoodLicht, true, Colour::Red, Colour::Yellow, Colour::Yellow},
};

// Joins pattern and highlight pixels into one set. On a dark lamp, leaving out the highlight would
// lose three positions and the lamps would no longer match.
Pixels PatternOf(const LampLook& look) {
    return PixelsIn(DrawLamp(look.kind), {look.pattern, look.highlight});
}

class Lamp : public testing::TestWithParam<LampLook> {};

TEST_P(Lamp, IsEighteenPixelsSquare) {
    const IndexedImage lamp = DrawLamp(GetParam().kind);
    EXPECT_EQ(lamp.Width(), Size);
    EXPECT_EQ(lamp.Height(), Size);
}

// Covers what OnFace excludes; the two tests after it cover the face, first the pattern and then
// the rest.
TEST_P(Lamp, SharesTheSquareAndTheBezelWithTheDarkGreenLamp) {
    const IndexedImage reference = DrawLamp(LampKind::GroenDonker);
    const IndexedImage lamp = DrawLamp(GetParam().kind);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (!OnFace(x, y)) {
                EXPECT_EQ(lamp.At(x, y), reference.At(x, y)) << x << ", " << y;
            }
        }
    }
}

TEST_P(Lamp, CarriesThePatternOnTheSamePixelsAsEveryOtherLamp) {
    const Pixels pattern = PatternOf(GetParam());
    // Empty sets would be equal to one another, so the comparison below proves something only if a
    // pattern was found.
    EXPECT_FALSE(pattern.empty());
    for (const LampLook& other : Looks) {
        EXPECT_EQ(pattern, PatternOf(other)) << "compared with " << other.name;
    }
}

TEST_P(Lamp, FillsTheRestOfItsFaceAsItsLightRequires) {
    const LampLook look = GetParam();
    const IndexedImage lamp = DrawLamp(look.kind);
    const Pixels pattern = PatternOf(look);
    int faceColoured = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (!OnFace(x, y) || pattern.contains({x, y})) {
                continue;
            }
            // A face pixel is on the rim when one of its four direct neighbours is off the face;
            // diagonal neighbours do not count.
            const bool onRim =
                !OnFace(x - 1, y) || !OnFace(x + 1, y) || !OnFace(x, y - 1) || !OnFace(x, y + 1);
            // A lit lamp keeps a black rim around its coloured face. A dark lamp is black in both
            // places, so for it the rim makes no difference.
            const Colour expected = look.lit && !onRim ? look.face : Colour::Black;
            EXPECT_EQ(lamp.At(x, y), expected) << x << ", " << y;
            faceColoured += lamp.At(x, y) == look.face ? 1 : 0;
        }
    }
    // Makes sure that a real area has the face colour. On the dark lamps the rim counts as well,
    // because their face colour is also black.
    EXPECT_GT(faceColoured, 50);
}

INSTANTIATE_TEST_SUITE_P(FourLamps, Lamp, testing::ValuesIn(Looks),
                         [](const testing::TestParamInfo<LampLook>& info) {
                             return std::string(info.param.name);
                         });

TEST(DarkLamp, ShowsThreePatternPixelsInTheBrightColourAtTheSamePlaces) {
    const Pixels green = PixelsIn(DrawLamp(LampKind::GroenDonker), {Colour::Lime});
    const Pixels red = PixelsIn(DrawLamp(LampKind::RoodDonker), {Colour::Red});
    EXPECT_EQ(green.size(), 3u);
    EXPECT_EQ(green, red);
}

TEST(LampFace, IsSixteenPixelsAcrossInsideAOnePixelBezel) {
    // Row 8 and column 8 must be face from 1 to 16, which leaves 0 and 17 for the bezel.
    for (int along = 1; along <= 16; ++along) {
        EXPECT_TRUE(OnFace(along, 8)) << along;
        EXPECT_TRUE(OnFace(8, along)) << along;
    }
    for (const auto& [x, y] :
         {std::pair{0, 8}, std::pair{17, 8}, std::pair{8, 0}, std::pair{8, 17}}) {
        EXPECT_FALSE(OnFace(x, y)) << x << ", " << y;
    }
}

// Sunk into the window: the bezel is in shadow towards the light at the upper left and lit on the
// far side.
TEST(LampBezel, IsGreyAtTheUpperLeftAndWhiteAtTheLowerRight) {
    const IndexedImage lamp = DrawLamp(LampKind::RoodDonker);
    EXPECT_EQ(lamp.At(0, 8), Colour::Grey);
    EXPECT_EQ(lamp.At(8, 0), Colour::Grey);
    EXPECT_EQ(lamp.At(17, 9), Colour::White);
    EXPECT_EQ(lamp.At(9, 17), Colour::White);
    EXPECT_EQ(lamp.At(0, 0), Colour::Silver);
    EXPECT_EQ(lamp.At(17, 17), Colour::Silver);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (lamp.At(x, y) == Colour::Grey) {
                // Pixels with x + y = 17 form the diagonal from lower left to upper right. Grey
                // must stay above it and white below it, so neither may lie on it: (0, 8) sums to
                // 8, (17, 9) to 26.
                EXPECT_LT(x + y, Size - 1) << x << ", " << y;
            }
            if (lamp.At(x, y) == Colour::White) {
                EXPECT_GT(x + y, Size - 1) << x << ", " << y;
            }
        }
    }
}

// A one-pixel ring: each of its pixels touches both the face and the square around the lamp.
TEST(LampBezel, IsOnePixelWideAllRound) {
    const IndexedImage lamp = DrawLamp(LampKind::GroenDonker);
    // Searches the pixel and its eight neighbours. Including the pixel itself does no harm, as a
    // grey or white pixel satisfies neither predicate used below.
    const auto touches = [&](int x, int y, auto&& predicate) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (predicate(x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    };
    const auto outsideLamp = [&](int x, int y) {
        // The bezel reaches the picture's edge, for instance at (0, 8), so positions beyond the
        // edge have to count as surroundings.
        return !lamp.Contains(x, y) || lamp.At(x, y) == Colour::Silver;
    };
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            if (lamp.At(x, y) == Colour::Grey || lamp.At(x, y) == Colour::White) {
                EXPECT_TRUE(touches(x, y, OnFace)) << x << ", " << y;
                EXPECT_TRUE(touches(x, y, outsideLamp)) << x << ", " << y;
            }
        }
    }
}

} // namespace
