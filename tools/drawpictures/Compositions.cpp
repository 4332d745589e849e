// Draws the game's pictures layer by layer, from the back to the front.
#include "Compositions.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace {

// A square ring given by its outer square (corners included) and its width. The bars meet along
// the diagonals of the corners, like mitred picture-frame mouldings.
struct SquareRing {
    int left;
    int top;
    int right;
    int bottom;
    int width;
};

enum class Bar { Top, Left, Bottom, Right };

struct RingPlace {
    Bar bar;
    int depth; // lines counted from the ring's outer edge, 0 = outermost
};

// Which bar a pixel of the ring belongs to, and on which of its lines it lies. The thinner depth
// wins, so the corner squares are cut along their diagonals; a pixel on a diagonal goes to the top
// bar at the top-right corner and to the left bar at the bottom-left corner, which keeps the lit
// bars whole at the two corners where a lit bar meets a shaded one.
std::optional<RingPlace> PlaceInRing(const SquareRing& ring, int x, int y) {
    const std::array<RingPlace, 4> candidates = {{
        {Bar::Top, y - ring.top},
        {Bar::Left, x - ring.left},
        {Bar::Bottom, ring.bottom - y},
        {Bar::Right, ring.right - x},
    }};
    const RingPlace* nearest = &candidates[0];
    for (const RingPlace& candidate : candidates) {
        if (candidate.depth < nearest->depth) {
            nearest = &candidate;
        }
    }
    if (nearest->depth < 0 || nearest->depth >= ring.width) {
        return std::nullopt;
    }
    return *nearest;
}

// Paints every pixel of the ring for which lineColour gives a colour; the rest keeps what lies
// beneath.
template <class LineColour>
void PaintRing(IndexedImage& image, const SquareRing& ring, LineColour lineColour) {
    for (int y = ring.top; y <= ring.bottom; ++y) {
        for (int x = ring.left; x <= ring.right; ++x) {
            if (const std::optional<RingPlace> place = PlaceInRing(ring, x, y)) {
                if (const std::optional<Colour> colour = lineColour(*place, x, y)) {
                    image.Set(x, y, *colour);
                }
            }
        }
    }
}

bool IsOdd(int x, int y) {
    return (x + y) % 2 != 0;
}

// The letters the pictures below are written in, one a pixel. The checker depends on where the
// pixel lies, so that neighbouring lines and bars keep in step.
Colour ColourOf(char letter, int x, int y) {
    switch (letter) {
    case 'c':
        return Colour::Aqua;
    case 't':
        return Colour::Teal;
    case 'w':
        return Colour::White;
    case 'g':
        return Colour::Grey;
    case 'k':
        return Colour::Black;
    case 'l':
        return Colour::Lime;
    case 'x':
        return IsOdd(x, y) ? Colour::Green : Colour::Lime;
    default:
        return Colour::Green;
    }
}

// A small picture given row by row; a dot leaves the layers beneath showing.
void PaintSprite(IndexedImage& image, int left, int top,
                 std::initializer_list<std::string_view> rows) {
    int y = top;
    for (std::string_view row : rows) {
        for (int column = 0; column < static_cast<int>(row.size()); ++column) {
            if (row[column] != '.') {
                image.Set(left + column, y, ColourOf(row[column], left + column, y));
            }
        }
        ++y;
    }
}

// A ring of lines running along its edges: its top and left bars show topLeftLines from the outer
// edge inwards, its bottom and right bars bottomRightLines.
void PaintLinedRing(IndexedImage& image, const SquareRing& ring, std::string_view topLeftLines,
                    std::string_view bottomRightLines) {
    PaintRing(image, ring, [&](RingPlace place, int x, int y) {
        const bool topOrLeft = place.bar == Bar::Top || place.bar == Bar::Left;
        const std::string_view lines = topOrLeft ? topLeftLines : bottomRightLines;
        return std::optional(ColourOf(lines[static_cast<std::size_t>(place.depth)], x, y));
    });
}

// --- The animation frames -------------------------------------------------------------------

constexpr int FrameSize = 64;
constexpr SquareRing FrameRing = {10, 10, 52, 52, 5};
// Everything casts its shadow 10 pixels right and 10 down.
constexpr SquareRing FrameShadowRing = {20, 20, 62, 62, 5};

// The shadow is a dither of grey on silver: dense in the middle line, a checker on the two lines
// either side, the outer pair and the inner pair out of step with each other.
std::optional<Colour> FrameShadowColour(RingPlace place, int x, int y) {
    const bool grey = place.depth == 2 || (place.depth < 2 ? IsOdd(x, y) : !IsOdd(x, y));
    return grey ? std::optional(Colour::Grey) : std::nullopt;
}

void PaintFrameShadow(IndexedImage& image) {
    PaintRing(image, FrameShadowRing, FrameShadowColour);
}

void PaintBallShadow(IndexedImage& image, int n) {
    PaintSprite(image, 48 - n, 37,
                {
                    "..g.g.g..",
                    ".g.g.g.g.",
                    "g.ggggg.g",
                    ".ggggggg.",
                    "g.ggggg.g",
                    ".ggggggg.",
                    "g.ggggg.g",
                    ".g.g.g.g.",
                    "..g.g.g..",
                });
}

// The bars catch the light on their outer edge at the top and left and on their inner edge at
// the bottom and right; 'd' is dark green, 'x' the lime and dark-green checker.
void PaintFrameRing(IndexedImage& image) {
    PaintLinedRing(image, FrameRing, "lwlxd", "dxlwl");
}

void PaintBall(IndexedImage& image, int n) {
    PaintSprite(image, 37 - n, 26,
                {
                    "....ccc....",
                    "..cccctct..",
                    ".cwwccctct.",
                    ".cwwcctctt.",
                    "ccccctctctt",
                    "cccctctcttt",
                    "ctctctctttt",
                    ".ctctctttt.",
                    ".tctcttttt.",
                    "..ttttttt..",
                    "....ttt....",
                });
}

// --- The lamps ------------------------------------------------------------------------------

constexpr int LampSize = 18;

// Distances are measured between pixel centres and the middle of the square, in squared halves
// of a pixel so that everything stays in whole numbers.
int SquaredHalfDistanceFromMiddle(int x, int y, int size) {
    const int dx = 2 * x + 1 - size;
    const int dy = 2 * y + 1 - size;
    return dx * dx + dy * dy;
}

bool InsideCircle(int x, int y, int size, int diameter) {
    return SquaredHalfDistanceFromMiddle(x, y, size) <= diameter * diameter;
}

bool OnLampFace(int x, int y) {
    return x >= 0 && x < LampSize && y >= 0 && y < LampSize && InsideCircle(x, y, LampSize, 16);
}

// The face's outermost pixels: those with a side on the bezel.
bool OnFaceRim(int x, int y) {
    return OnLampFace(x, y) && !(OnLampFace(x - 1, y) && OnLampFace(x + 1, y) &&
                                 OnLampFace(x, y - 1) && OnLampFace(x, y + 1));
}

// A spiral wound out from the middle of the face; 'h' marks the three pixels where it catches the
// light, on its upper-left turn.
constexpr std::array<std::string_view, LampSize> LampPattern = {{
    "..................",
    "..................",
    "..................",
    "......h###........",
    ".....h....##......",
    "....h.......#.....",
    "....#...##...#....",
    "....#..#..#..#....",
    "....#..#..#..#....",
    ".....#..#.#..#....",
    "......#...#.#.....",
    ".......###..#.....",
    "...........#......",
    ".........##.......",
    ".......##.........",
    "..................",
    "..................",
    "..................",
}};

struct LampColours {
    bool lit;
    Colour face;
    Colour pattern;
    Colour highlight;
};

LampColours ColoursOf(LampKind kind) {
    switch (kind) {
    case LampKind::GroenDonker:
        return {false, Colour::Black, Colour::Green, Colour::Lime};
    case LampKind::GroenLicht:
        return {true, Colour::Lime, Colour::White, Colour::White};
    case LampKind::RoodDonker:
        return {false, Colour::Black, Colour::Maroon, Colour::Red};
    case LampKind::RoodLicht:
        return {true, Colour::Red, Colour::Yellow, Colour::Yellow};
    }
    return {};
}

// The bezel is shaded like a hollow lit from the upper left: dark where it faces the light.
Colour BezelColour(int x, int y) {
    return x + y < LampSize - 1 ? Colour::Grey : Colour::White;
}

// --- The application icon -------------------------------------------------------------------

constexpr int IconSize = 32;

// The letter cut through the disc, 18 rows high.
constexpr int LetterLeft = 10;
constexpr int LetterTop = 7;
constexpr std::array<std::string_view, 18> LetterT = {{
    "...####.....",
    "...####.....",
    "...####.....",
    "...####.....",
    ".#########..",
    ".#########..",
    "...####.....",
    "...####.....",
    "...####.....",
    "...####.....",
    "...####.....",
    "...####.....",
    "...####.....",
    "...####.....",
    "...####.....",
    "...#####..##",
    "....########",
    ".....######.",
}};

bool InLetter(int x, int y) {
    const int row = y - LetterTop;
    const int column = x - LetterLeft;
    if (row < 0 || row >= static_cast<int>(LetterT.size()) || column < 0) {
        return false;
    }
    const std::string_view line = LetterT[static_cast<std::size_t>(row)];
    return column < static_cast<int>(line.size()) && line[static_cast<std::size_t>(column)] == '#';
}

constexpr int DiscRimWidth = 2;
// Where the rim runs across the light it is left plain, so that the light and the black half do
// not meet head-on at the upper right and lower left.
constexpr int PlainRimReach = 4;

// A raised disc lit from the upper left: light rim towards the light, black rim away from it.
Colour DiscColour(int x, int y) {
    if (InsideCircle(x, y, IconSize, IconSize - 2 * DiscRimWidth)) {
        return Colour::Grey;
    }
    const int towardsLight = IconSize - 1 - x - y;
    if (towardsLight > PlainRimReach) {
        return Colour::Silver;
    }
    if (towardsLight < -PlainRimReach) {
        return Colour::Black;
    }
    return Colour::Grey;
}

// The walls of the engraving: the wall below the upper and left edges of the cut lies in shadow,
// the wall facing the light along the lower and right edges catches it.
std::optional<Colour> CutEdgeColour(int x, int y) {
    if (InLetter(x + 1, y) || InLetter(x, y + 1)) {
        return Colour::Black;
    }
    if (InLetter(x - 1, y) || InLetter(x, y - 1)) {
        return Colour::Silver;
    }
    if (InLetter(x + 1, y + 1)) {
        return Colour::Black;
    }
    if (InLetter(x - 1, y - 1)) {
        return Colour::Silver;
    }
    return std::nullopt;
}

} // namespace

IndexedImage DrawLamp(LampKind kind) {
    const LampColours colours = ColoursOf(kind);
    IndexedImage image(LampSize, LampSize, Colour::Silver);
    for (int y = 0; y < LampSize; ++y) {
        for (int x = 0; x < LampSize; ++x) {
            if (!InsideCircle(x, y, LampSize, LampSize)) {
                continue;
            }
            if (!OnLampFace(x, y)) {
                image.Set(x, y, BezelColour(x, y));
                continue;
            }
            const char mark = LampPattern[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (mark == 'h') {
                image.Set(x, y, colours.highlight);
            } else if (mark == '#') {
                image.Set(x, y, colours.pattern);
            } else if (colours.lit && !OnFaceRim(x, y)) {
                image.Set(x, y, colours.face);
            } else {
                image.Set(x, y, Colour::Black);
            }
        }
    }
    return image;
}

IndexedImage DrawFrame(int n) {
    IndexedImage image(FrameSize, FrameSize, Colour::Silver);
    PaintFrameShadow(image);
    PaintBallShadow(image, n);
    PaintFrameRing(image);
    PaintBall(image, n);
    return image;
}

IndexedImage DrawAboutPicture() {
    return DrawFrame(11);
}

IconImage DrawMainIcon() {
    IconImage icon(IndexedImage(IconSize, IconSize, Colour::Black));
    for (int y = 0; y < IconSize; ++y) {
        for (int x = 0; x < IconSize; ++x) {
            if (!InsideCircle(x, y, IconSize, IconSize) || InLetter(x, y)) {
                icon.MakeTransparent(x, y);
                continue;
            }
            icon.pixels.Set(x, y, CutEdgeColour(x, y).value_or(DiscColour(x, y)));
        }
    }
    return icon;
}

IconImage DrawAboutIcon() {
    IndexedImage image(IconSize, IconSize, Colour::Silver);
    // In small the shadows fall 5 pixels right and down, and are drawn in solid colours.
    PaintLinedRing(image, {10, 10, 30, 30, 3}, "gkg", "gkg");
    PaintSprite(image, 15, 18, {"gggg", "gkkg", "gkkg", "gggg"});
    PaintLinedRing(image, {5, 5, 26, 26, 4}, "lwld", "dlwl");
    PaintSprite(image, 10, 13, {"cccc", "wwww", "cccc", "tttt"});
    return IconImage(std::move(image));
}
