"""Whether two pictures show the same window though different text renderers drew them: the
game's windows on a page against the Linux game's own.

Two renderers draw the same glyph of the same face and size with its edges shaded otherwise (their
anti-aliasing and gamma), its strokes moved to the pixel grid or not (their hinting), and a pixel
or more apart along its line (each advance rounded otherwise, which adds up along a line). Every
pixel that differs has to be explained so, region by region of differing pixels near one another,
and in a region line by line of text:

- Text is told from everything else by its colours: its pixels are blends of the region's
  background and its ink. A pixel of any other colour (a frame, a bevel, a picture) has to be the
  same in both.
- A line's solid glyphs (half covered or more) have to reach the same top and bottom rows, give or
  take a pixel, start, end or be centred where the other's are, give or take a pixel, however the
  line is aligned, and be as wide, give or take a pixel and `WIDTH` of it; the line's ink, summed,
  may differ by `INK` at most.
- Under an alignment of the two lines' columns that shifts by a pixel only at a gap or a fringe
  between glyphs, never inside a stroke, and by `DRIFT` pixels at most in all, each pixel of either
  picture has to hold between the least and the most ink the other's could show with every edge
  of its glyphs moved by up to a pixel along the line and across it (in large type, its strokes by
  a pixel more across it), give or take `SHADE`.

So a glyph of another size or weight, or of most other faces, a line placed elsewhere, and a frame,
a bevel, a focus frame or a picture drawn otherwise are found; a face of the same widths and
weight may pass in a word of a few letters.

Standard library only: pictures are objects with `width`, `height` and `pixels` (bytes, three a
pixel, row by row), as a screenshot's PPM file gives them."""
from collections import Counter

# How far a glyph may move along its line, in pixels.
DRIFT = 4
# How much wider or narrower the glyphs of a line may be, besides a pixel, as a fraction of their
# width: each advance rounded otherwise.
WIDTH = 0.04
# Lines of glyphs this many rows tall or taller are large type, whose inner strokes hinting moves
# by up to two pixels.
LARGE = 12
# How far, as a fraction of the way from background to ink, a pixel may fall outside what the
# other picture's could show: the renderers' gamma differs.
SHADE = 0.1
# How far the two pictures' ink in a line may differ, as a fraction of the larger: one engine's
# glyphs are a fifth lighter than the desktop's.
INK = 0.3
# How far off the line from background to ink a pixel may lie and still be text, as a fraction of
# that line's length.
OFF_AXIS = 0.08
# Differing pixels this near one another, along a line and across it, are one region: a line's
# glyphs moved each their own way stay one region.
NEAR_ALONG = DRIFT + 2
NEAR_ACROSS = 2


class Region:
    """Part of the pictures that differs: where, and why it is not explained, or None if it is."""

    def __init__(self, x, y, w, h, differing):
        self.x, self.y, self.w, self.h = x, y, w, h
        self.differing = differing
        self.why = None

    def __str__(self):
        return f"{self.w}x{self.h}+{self.x}+{self.y} ({self.differing} pixels differ): {self.why}"


def differences(a, b):
    """The regions where picture a differs from picture b, each with why it is not explained by
    glyphs moved or shaded (None where it is). An empty list: the pictures are the same."""
    if (a.width, a.height) != (b.width, b.height):
        region = Region(0, 0, a.width, a.height, a.width * a.height)
        region.why = f"the pictures' sizes differ ({a.width}x{a.height}, {b.width}x{b.height})"
        return [region]
    regions = []
    for cluster in _clusters(_differing(a, b)):
        xs = [x for x, _ in cluster]
        ys = [y for _, y in cluster]
        region = Region(min(xs), min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1,
                        len(cluster))
        region.why = _explain(a, b, region)
        regions.append(region)
    return regions


def unexplained(a, b):
    """The regions of differing pixels that glyphs moved or shaded do not explain."""
    return [region for region in differences(a, b) if region.why is not None]


def _pixel(picture, x, y):
    at = 3 * (y * picture.width + x)
    return picture.pixels[at:at + 3]


def _differing(a, b):
    width = a.width
    found = []
    for y in range(a.height):
        row = slice(3 * y * width, 3 * (y + 1) * width)
        if a.pixels[row] == b.pixels[row]:
            continue
        ra, rb = a.pixels[row], b.pixels[row]
        found += [(x, y) for x in range(width) if ra[3 * x:3 * x + 3] != rb[3 * x:3 * x + 3]]
    return found


def _clusters(points):
    """The points in groups, each point near another of its group."""
    left = set(points)
    while left:
        start = left.pop()
        group, todo = [start], [start]
        while todo:
            x, y = todo.pop()
            for dy in range(-NEAR_ACROSS, NEAR_ACROSS + 1):
                for dx in range(-NEAR_ALONG, NEAR_ALONG + 1):
                    near = (x + dx, y + dy)
                    if near in left:
                        left.remove(near)
                        group.append(near)
                        todo.append(near)
        yield group


class _Text:
    """A picture's pixels in part of it as text: how far each is from the background to the ink
    (its coverage), None for a pixel of another colour."""

    def __init__(self, picture, left, top, right, bottom, background, ink):
        axis = [i - g for i, g in zip(ink, background)]
        length = sum(c * c for c in axis)
        self.cover = {}
        for y in range(top, bottom):
            for x in range(left, right):
                pixel = _pixel(picture, x, y)
                offset = [p - g for p, g in zip(pixel, background)]
                t = sum(o * c for o, c in zip(offset, axis)) / length
                off = sum((o - t * c) ** 2 for o, c in zip(offset, axis)) / length
                text = off <= OFF_AXIS ** 2 and -OFF_AXIS <= t <= 1 + OFF_AXIS
                self.cover[x, y] = min(max(t, 0.0), 1.0) if text else None
        self._bounds = {}

    def bounds(self, x, y, across):
        """The least and the most ink a pixel can show once every edge of the glyphs around it
        has moved by up to a pixel along the line and across it (the coverage eroded and
        dilated by one, along, then across), and the strokes, in large type, by `across` - 1
        pixels more across the line."""
        spans = [self._moved(x, y + dy) for dy in range(1 - across, across)]
        return min(s[0] for s in spans), max(s[1] for s in spans)

    def _moved(self, x, y):
        if (x, y) not in self._bounds:
            along = [self._along(x, y + dy) for dy in (0, -1, 1)]
            (least, most), sides = along[0], along[1:]
            self._bounds[x, y] = (max(0.0, least - (1 - min(s[0] for s in sides))),
                                  min(1.0, most + max(s[1] for s in sides)))
        return self._bounds[x, y]

    def _along(self, x, y):
        own = self.cover.get((x, y)) or 0.0
        sides = [self.cover.get((x + dx, y)) or 0.0 for dx in (-1, 1)]
        return max(0.0, own - (1 - min(sides))), min(1.0, own + max(sides))

    def extent(self, left, right, top, bottom):
        """The first and last column and row where the glyphs in part of the picture are solid
        (half covered or more), or None where there are none."""
        solid = [(x, y) for y in range(top, bottom) for x in range(left, right)
                 if (self.cover[x, y] or 0) >= 0.5]
        if not solid:
            return None
        return (min(x for x, _ in solid), max(x for x, _ in solid),
                min(y for _, y in solid), max(y for _, y in solid))


def _explain(a, b, region):
    """Why a region's differing pixels are not glyphs moved or shaded, or None if they are."""
    # Room for the glyphs to move in, and for the pixels' neighbours.
    left = max(region.x - DRIFT - 1, 0)
    right = min(region.x + region.w + DRIFT + 1, a.width)
    top = max(region.y - 1, 0)
    bottom = min(region.y + region.h + 1, a.height)
    inside = [(x, y) for y in range(top, bottom) for x in range(left, right)]
    background = Counter(bytes(_pixel(b, x, y)) for x, y in inside).most_common(1)[0][0]
    if Counter(bytes(_pixel(a, x, y)) for x, y in inside).most_common(1)[0][0] != background:
        return "the background differs"
    ink = _ink(a, b, region, inside, background)
    texts = [_Text(p, left, top, right, bottom, background, ink) for p in (a, b)]
    for x in range(region.x, region.x + region.w):
        for y in range(region.y, region.y + region.h):
            if (_pixel(a, x, y) != _pixel(b, x, y) and
                    (texts[0].cover[x, y] is None or texts[1].cover[x, y] is None)):
                return (f"the pixel at {x},{y} differs in colours that are no text's "
                        f"({tuple(_pixel(a, x, y))} against {tuple(_pixel(b, x, y))})")
    for line_top, line_bottom in _lines(texts, left, right, region):
        why = _explain_line(a, b, texts, left, right, line_top, line_bottom)
        if why is not None:
            return f"rows {line_top}-{line_bottom - 1}: {why}"
    return None


def _ink(a, b, region, inside, background):
    """The colour of the region's text: the differing colour farthest from the background, or a
    colour farther still the same way (the full strokes, the same in both)."""
    def distance(c):
        return sum((i - g) ** 2 for i, g in zip(c, background))

    differing = {bytes(_pixel(p, x, y)) for p in (a, b)
                 for y in range(region.y, region.y + region.h)
                 for x in range(region.x, region.x + region.w)
                 if _pixel(a, x, y) != _pixel(b, x, y)}
    ink = max(differing, key=distance)
    axis = [i - g for i, g in zip(ink, background)]
    length = distance(ink)
    for colour in {bytes(_pixel(p, x, y)) for p in (a, b) for x, y in inside}:
        offset = [c - g for c, g in zip(colour, background)]
        t = sum(o * c for o, c in zip(offset, axis)) / length
        off = sum((o - t * c) ** 2 for o, c in zip(offset, axis)) / length
        if t > 1 and off <= OFF_AXIS ** 2 * t * t and distance(colour) > distance(ink):
            ink = colour
    return ink


def _lines(texts, left, right, region):
    """The region's lines of text: runs of rows with ink in either picture."""
    inked = [any((t.cover[x, y] or 0) > 0 for t in texts for x in range(left, right))
             for y in range(region.y, region.y + region.h)]
    start = None
    for i, has in enumerate(inked + [False]):
        if has and start is None:
            start = i
        elif not has and start is not None:
            yield region.y + start, region.y + i
            start = None


def _explain_line(a, b, texts, left, right, top, bottom):
    """Why a line of text in two pictures is not the same glyphs moved or shaded, or None."""
    shown, stored = texts
    extents = [t.extent(left, right, top, bottom) for t in texts]
    if None in extents:
        return "ink in one picture where the other has none"
    (a_left, a_right, a_top, a_bottom), (b_left, b_right, b_top, b_bottom) = extents
    if abs(a_top - b_top) > 1 or abs(a_bottom - b_bottom) > 1:
        return (f"the glyphs' height differs (rows {a_top}-{a_bottom} against "
                f"{b_top}-{b_bottom})")
    # A line of text is placed by its start, its end or its middle, and its glyphs move from
    # there: one of the three has to be where the other picture's is.
    if min(abs(a_left - b_left), abs(a_right - b_right),
           abs(a_left + a_right - b_left - b_right) / 2) > 1:
        return (f"the glyphs are placed elsewhere (columns {a_left}-{a_right} against "
                f"{b_left}-{b_right})")
    width = b_right - b_left + 1
    if abs((a_right - a_left) - (b_right - b_left)) > 1 + WIDTH * width:
        return (f"the glyphs' width differs (columns {a_left}-{a_right} against "
                f"{b_left}-{b_right})")
    ink = [sum(t.cover[x, y] or 0 for x in range(left, right) for y in range(top, bottom))
           for t in texts]
    if abs(ink[0] - ink[1]) > INK * max(ink):
        return f"the ink differs by {abs(ink[0] - ink[1]) / max(ink):.0%}"
    # Hinting moves a glyph's strokes to the pixel grid, in larger type the inner ones (a
    # crossbar, the end of a curve) by more than a pixel.
    across = 1 if b_bottom - b_top < LARGE else 2

    def light(text, x):
        # A column the alignment may shift at: a gap or a fringe of the glyphs, no stroke.
        return all(text.cover[x, y] is not None and text.cover[x, y] <= 0.5
                   for y in range(top, bottom))

    def missed(xa, xb):
        # The pixels of a column of the shown picture and one of the stored one that the other
        # does not explain, as places in the stored one.
        places = []
        for y in range(top, bottom):
            ca, cb = shown.cover[xa, y], stored.cover[xb, y]
            if ca is None or cb is None:
                if _pixel(a, xa, y) != _pixel(b, xb, y):
                    places.append((xb, y))
                continue
            la, ma = shown.bounds(xa, y, across)
            lb, mb = stored.bounds(xb, y, across)
            if not (lb - SHADE <= ca <= mb + SHADE and la - SHADE <= cb <= ma + SHADE):
                places.append((xb, y))
        return places

    # The alignment that misses fewest pixels: from the first column of both to the last, a step
    # along both, or along one alone where its new column is light, never more than DRIFT apart.
    # Each pair of columns reached keeps how many pixels the best way there misses, and whence.
    best = {(left, left): (len(missed(left, left)), None)}
    for xb in range(left, right):
        for xa in range(max(left, xb - DRIFT), min(right, xb + DRIFT + 1)):
            if (xa, xb) == (left, left):
                continue
            ways = [(xa - 1, xb - 1)]
            if light(shown, xa):
                ways.append((xa - 1, xb))
            if light(stored, xb):
                ways.append((xa, xb - 1))
            ways = [w for w in ways if w in best]
            if ways:
                whence = min(ways, key=lambda w: best[w][0])
                best[xa, xb] = (best[whence][0] + len(missed(xa, xb)), whence)
    last = (right - 1, right - 1)
    if last not in best:
        return f"no alignment of the glyphs within {DRIFT} pixels"
    if best[last][0] == 0:
        return None
    places, at = [], last
    while at is not None:
        places += missed(*at)
        at = best[at][1]
    x, y = min(places, key=lambda p: (p[1], p[0]))
    return (f"{len(places)} pixels that no glyph's edge moved or shaded explains, "
            f"the first at {x},{y}")
