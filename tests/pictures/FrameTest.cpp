// The animation frames: the green frame, its shadow, the ball and the ball's shadow, pixel for
// pixel.
#include "Compositions.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <string_view>

namespace {

// Draws animation frames with DrawFrame and compares their 64 by 64 pixels with positions and
// colours worked out here. The ball and its shadow move one pixel left per frame, so their
// expected columns are computed from the frame number, while the green ring and its shadow stay
// put. Ring tests describe each bar as five lines counted from the outer edge, then settle which
// bar owns the pixels where two bars meet. Further tests compare neighbouring frames, limit the
// palette and tie the About picture to one frame.
constexpr int FirstFrame = 1;
constexpr int LastFrame = 21;

// The ball's shadow, 'g' for grey, with its top-left corner at (48 - n, 37) in frame n.
constexpr std::array<std::string_view, 9> BallShadowRows = {{
    "..g.g.g..",
    ".g.g.g.g.",
    "g.ggggg.g",
    ".ggggggg.",
    "g.ggggg.g",
    ".ggggggg.",
    "g.ggggg.g",
    ".g.g.g.g.",
    "..g.g.g..",
}};

// Splits the picture into a checkerboard by the parity of x + y: (16, 13) sums to 29 and is odd,
// (15, 13) sums to 28 and is even.
bool IsOdd(int x, int y) {
    return (x + y) % 2 != 0;
}

// Inside the frame's ring (10..52), counting its corners, but not in the opening (15..47).
bool UnderFrameRing(int x, int y) {
    // Both ranges include their ends, so the bars are five pixels thick: 10 to 14 on the near side
    // and 48 to 52 on the far side.
    const bool inOuter = x >= 10 && x <= 52 && y >= 10 && y <= 52;
    const bool inOpening = x >= 15 && x <= 47 && y >= 15 && y <= 47;
    return inOuter && !inOpening;
}

// The first and last column of the ball in one frame, both inclusive. In frame n they are 37 - n
// and 47 - n, so frame 11 gives 26 and 36.
struct BallExtent {
    int frame;
    int left;
    int right;
};

class BallPlace : public testing::TestWithParam<BallExtent> {};

// Builds the bounding box of the two ball colours over the whole picture, so a stray cyan or teal
// pixel anywhere widens the box and fails the test.
TEST_P(BallPlace, CyanAndTealCoverExactlyTheBallsSquare) {
    const BallExtent expected = GetParam();
    const IndexedImage frame = DrawFrame(expected.frame);
    // The box starts inside out. If no ball pixel is found these values survive and the
    // expectations below fail.
    int left = 64, right = -1, top = 64, bottom = -1;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            if (frame.At(x, y) == Colour::Aqua || frame.At(x, y) == Colour::Teal) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    EXPECT_EQ(left, expected.left);
    EXPECT_EQ(right, expected.right);
    // The rows are constants because the ball moves only sideways; 26 to 36 is eleven rows, the
    // same as its width.
    EXPECT_EQ(top, 26);
    EXPECT_EQ(bottom, 36);
}

INSTANTIATE_TEST_SUITE_P(RightMiddleLeft, BallPlace,
                         testing::Values(BallExtent{1, 36, 46}, BallExtent{11, 26, 36},
                                         BallExtent{21, 16, 26}));

TEST(Ball, HasItsHighlightAtTheUpperLeft) {
    for (int n = FirstFrame; n <= LastFrame; ++n) {
        // The highlight travels with the ball: in frame 1 the left edge is 36, so white is
        // expected at (38, 28) and (39, 29).
        const int left = 37 - n;
        EXPECT_EQ(DrawFrame(n).At(left + 2, 28), Colour::White) << "frame " << n;
        EXPECT_EQ(DrawFrame(n).At(left + 3, 29), Colour::White) << "frame " << n;
    }
}

// Frames 1 to 8 put part of the ball's shadow under the right bar (x 48 to 52), which hides it;
// what lies left and right of the bar shows.
TEST(BallShadow, ShowsEverywhereExceptUnderTheRightBar) {
    // From frame 9 on, the shadow's last column is 56 - 9 = 47 or less, so the branch for the bar
    // no longer applies.
    for (int n = FirstFrame; n <= LastFrame; ++n) {
        const IndexedImage frame = DrawFrame(n);
        for (int row = 0; row < 9; ++row) {
            for (int column = 0; column < 9; ++column) {
                const int x = 48 - n + column;
                const int y = 37 + row;
                // The bar must be tested before the pattern, because it is drawn over the shadow.
                // In frame 1, column 0 falls on x 47 and shows, columns 1 to 5 are covered, and
                // columns 6 to 8 show again at x 53 to 55.
                if (x >= 48 && x <= 52) {
                    EXPECT_NE(frame.At(x, y), Colour::Grey) << "frame " << n << " x " << x;
                } else if (BallShadowRows[row][column] == 'g') {
                    EXPECT_EQ(frame.At(x, y), Colour::Grey) << "frame " << n << " x " << x;
                } else {
                    EXPECT_EQ(frame.At(x, y), Colour::Silver) << "frame " << n << " x " << x;
                }
            }
        }
    }
}

// The five lines of each bar read from the frame's outer edge inwards; 'x' is the checker line.
struct BarLines {
    const char* bar;
    // Only the coordinate across the bar is used; the one along it is replaced by the running
    // position, which is why the table can give it as 0.
    int outerX, outerY; // the outermost line's pixel at the middle of the bar
    int stepX, stepY;   // one line further in
    std::string_view lines;
};

// Turns a letter of BarLines into the colour expected at (x, y). The position matters only for
// 'x'; 'g' has no case of its own and reaches the default.
Colour LineColour(char line, int x, int y) {
    switch (line) {
    case 'l':
        return Colour::Lime;
    case 'w':
        return Colour::White;
    case 'x':
        return IsOdd(x, y) ? Colour::Green : Colour::Lime;
    default:
        return Colour::Green;
    }
}

class FrameBar : public testing::TestWithParam<BarLines> {};

TEST_P(FrameBar, HasItsFiveLinesAlongItsWholeStraightPart) {
    const BarLines bar = GetParam();
    for (int n : {FirstFrame, 11, LastFrame}) {
        const IndexedImage frame = DrawFrame(n);
        // 15 to 47 is the stretch between the corner squares, so no diagonal cut affects these
        // pixels.
        for (int along = 15; along <= 47; ++along) {
            for (int depth = 0; depth < 5; ++depth) {
                // Exactly one step is non-zero, and it picks the axis that depth moves along. For
                // the bottom bar, depth 1 gives y = 52 - 1 = 51, its checker line.
                const int x = bar.stepX != 0 ? bar.outerX + depth * bar.stepX : along;
                const int y = bar.stepY != 0 ? bar.outerY + depth * bar.stepY : along;
                EXPECT_EQ(frame.At(x, y), LineColour(bar.lines[depth], x, y))
                    << bar.bar << " bar, line " << depth << ", at (" << x << ", " << y
                    << "), frame " << n;
            }
        }
    }
}

// Top and left bars read "lwlxg" from outside in, bottom and right bars "gxlwl", which is the same
// order mirrored. Each string needs five letters, since depth indexes it from 0 to 4.
INSTANTIATE_TEST_SUITE_P(FourBars, FrameBar,
                         testing::Values(BarLines{"top", 0, 10, 0, 1, "lwlxg"},
                                         BarLines{"left", 10, 0, 1, 0, "lwlxg"},
                                         BarLines{"bottom", 0, 52, 0, -1, "gxlwl"},
                                         BarLines{"right", 52, 0, -1, 0, "gxlwl"}),
                         [](const testing::TestParamInfo<BarLines>& info) {
                             return std::string(info.param.bar);
                         });

// A checker line runs on into the corner squares as far as its bar owns them.
struct CheckerLine {
    const char* bar;
    // Both ends are inclusive, and one coordinate is the same at both ends, so the nested loops
    // walk a single line. The start must not exceed the end, or nothing would be checked.
    int fromX, fromY, toX, toY;
};

class FrameChecker : public testing::TestWithParam<CheckerLine> {};

TEST_P(FrameChecker, IsDarkGreenOnOddPixelsAndLimeOnEvenOnes) {
    const CheckerLine line = GetParam();
    const IndexedImage frame = DrawFrame(11);
    for (int y = line.fromY; y <= line.toY; ++y) {
        for (int x = line.fromX; x <= line.toX; ++x) {
            EXPECT_EQ(frame.At(x, y), IsOdd(x, y) ? Colour::Green : Colour::Lime)
                << line.bar << " bar at (" << x << ", " << y << ")";
        }
    }
}

// The diagonal pixels go to the top and left bars. The top line therefore reaches (49, 13), where
// x + y is 62, while the bottom line starts at x 12, one past the left bar's white pixel at (11,
// 51).
INSTANTIATE_TEST_SUITE_P(
    FourBars, FrameChecker,
    testing::Values(CheckerLine{"top", 13, 13, 49, 13}, CheckerLine{"left", 13, 13, 13, 49},
                    CheckerLine{"bottom", 12, 51, 51, 51}, CheckerLine{"right", 51, 12, 51, 51}),
    [](const testing::TestParamInfo<CheckerLine>& info) { return std::string(info.param.bar); });

// Pixels of the corner squares, where two bars meet along the diagonal. The colour the other bar
// would give is different in every case, so a wrong owner shows.
struct CornerPixel {
    const char* what;
    int x, y;
    Colour expected;
};

class FrameCorner : public testing::TestWithParam<CornerPixel> {};

// Looks up each listed pixel in all the frames. At (51, 11), for example, the top bar gives white,
// while the right bar's checker line would give lime because 51 + 11 is even.
TEST_P(FrameCorner, BelongsToTheRightBar) {
    const CornerPixel pixel = GetParam();
    for (int n = FirstFrame; n <= LastFrame; ++n) {
        EXPECT_EQ(DrawFrame(n).At(pixel.x, pixel.y), pixel.expected)
            << pixel.what << ", frame " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Diagonals, FrameCorner,
    testing::Values(
        CornerPixel{"top-right diagonal, outer line: top bar's lime", 52, 10, Colour::Lime},
        CornerPixel{"top-right diagonal, second line: top bar's white", 51, 11, Colour::White},
        CornerPixel{"top-right diagonal, inner line: top bar's dark green", 48, 14, Colour::Green},
        CornerPixel{"just below the top-right diagonal: right bar's dark green", 52, 11,
                    Colour::Green},
        CornerPixel{"just left of the top-right diagonal: top bar's lime", 51, 10, Colour::Lime},
        CornerPixel{"bottom-left diagonal, outer line: left bar's lime", 10, 52, Colour::Lime},
        CornerPixel{"bottom-left diagonal, second line: left bar's white", 11, 51, Colour::White},
        CornerPixel{"bottom-left diagonal, inner line: left bar's dark green", 14, 48,
                    Colour::Green},
        CornerPixel{"just right of the bottom-left diagonal: bottom bar's dark green", 11, 52,
                    Colour::Green},
        CornerPixel{"top-left corner: lime outside, white inside", 10, 10, Colour::Lime},
        CornerPixel{"top-left corner, second line", 12, 11, Colour::White},
        CornerPixel{"bottom-right corner, outer line", 52, 52, Colour::Green},
        CornerPixel{"bottom-right corner, white line", 49, 49, Colour::White}));

// The frame's shadow: its ring from (20, 20) to (62, 62), 5 lines, cut along the corner diagonals
// like the frame, so a pixel's line is its distance from the nearest outer edge.
TEST(FrameShadow, FollowsTheDitherOfItsLinesWhereverItShows) {
    const IndexedImage frame = DrawFrame(1); // the ball and its shadow lie clear of the ring here
    int shown = 0;
    for (int y = 20; y <= 62; ++y) {
        for (int x = 20; x <= 62; ++x) {
            // Taking the smallest of the four distances also settles the corners, where two bars
            // of the shadow meet.
            const int depth = std::min({x - 20, y - 20, 62 - x, 62 - y});
            if (depth > 4 || UnderFrameRing(x, y)) {
                continue;
            }
            // The middle line is solid grey; the two outer lines are grey on odd pixels and the
            // two inner ones on even pixels. So at y 30, x 62 is silver, x 61 is grey and x 60 is
            // grey.
            bool grey = depth == 2;
            if (depth < 2) {
                grey = IsOdd(x, y);
            } else if (depth > 2) {
                grey = !IsOdd(x, y);
            }
            EXPECT_EQ(frame.At(x, y), grey ? Colour::Grey : Colour::Silver)
                << "(" << x << ", " << y << "), line " << depth;
            ++shown;
        }
    }
    // Guards against a pass in which the skip condition left no pixel to compare.
    EXPECT_GT(shown, 0);
}

TEST(FrameShadow, IsHiddenUnderTheRightAndBottomBars) {
    const IndexedImage frame = DrawFrame(11);
    // From 20 the shadow's own top and left bars run beneath the right and bottom bars of the
    // frame. In frame 11 the ball's shadow ends at x 45, clear of the right bar.
    for (int along = 20; along <= 52; ++along) {
        for (int depth = 0; depth < 5; ++depth) {
            EXPECT_NE(frame.At(52 - depth, along), Colour::Grey);
            EXPECT_NE(frame.At(along, 52 - depth), Colour::Grey);
        }
    }
}

TEST(Frames, DifferOnlyWhereTheBallOrItsShadowMoves) {
    // Stops one short of the last frame because each round also draws n + 1.
    for (int n = FirstFrame; n < LastFrame; ++n) {
        const IndexedImage before = DrawFrame(n);
        const IndexedImage after = DrawFrame(n + 1);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // The range joins the ball's columns in both frames: for n = 1 it is 35 to 46,
                // frame 2's left edge to frame 1's right edge. The shadow's range below is built
                // the same way, 46 to 55.
                const bool ball = y >= 26 && y <= 36 && x >= 37 - (n + 1) && x <= 47 - n;
                const bool shadow = y >= 37 && y <= 45 && x >= 48 - (n + 1) && x <= 56 - n;
                if (!ball && !shadow) {
                    EXPECT_EQ(before.At(x, y), after.At(x, y))
                        << "(" << x << ", " << y << ") between frames " << n << " and " << n + 1;
                }
            }
        }
    }
}

TEST(Frames, UseOnlyTheSceneColours) {
    const std::array<Colour, 7> scene = {Colour::Silver, Colour::Grey, Colour::Lime, Colour::Green,
                                         Colour::White,  Colour::Aqua, Colour::Teal};
    for (int n = FirstFrame; n <= LastFrame; ++n) {
        const IndexedImage frame = DrawFrame(n);
        // A wrong size ends the test here, before the loops read coordinates up to 63.
        ASSERT_EQ(frame.Width(), 64);
        ASSERT_EQ(frame.Height(), 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                EXPECT_NE(std::find(scene.begin(), scene.end(), frame.At(x, y)), scene.end());
            }
        }
    }
}

// Frame 11 has the ball at columns 26 to 36, centred on x 31 like the ring, which spans 10 to 52.
TEST(AboutPicture, IsFrameEleven) {
    EXPECT_EQ(DrawAboutPicture(), DrawFrame(11));
}

} // namespace
