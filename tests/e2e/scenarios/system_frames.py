"""The Windows game where the system draws the windows' frames itself (Wine's virtual desktop):
what its title bars show."""
from player import Picture
from session import Failure, poll

# The title bars of Wine's classic look in the tests' prefix: their colour, and the colour of the
# caption's text, active and inactive.
TITLE_BARS = (((50, 150, 250), (0, 0, 0)), ((128, 128, 128), (200, 200, 200)))
# How far into a title bar, from its left end, an icon would be drawn.
ICON_COLUMNS = 24


def title_bars(picture):
    """The title bars on the screen: bands of rows, twelve or more, across which a title bar's
    colour runs 40 pixels or more, as (colour, text colour, left, top, bottom). A band's left end
    is the leftmost of its rows, so that an icon at the start of some rows does not hide it."""
    width = picture.width
    found = []
    for colour, text in TITLE_BARS:
        pixel = bytes(colour)
        run_of = pixel * 40
        for y in range(picture.height):
            row = picture.pixels[3 * y * width:3 * (y + 1) * width]
            at = row.find(run_of)
            while at >= 0:
                if at % 3 != 0:
                    at = row.find(run_of, at + 1)
                    continue
                start = end = at // 3
                while end < width and row[3 * end:3 * end + 3] == pixel:
                    end += 1
                for bar in found:
                    if (bar["colour"] == colour and bar["bottom"] in (y - 1, y)
                            and start < bar["right"] and end > bar["left"]):
                        bar.update(bottom=y, left=min(bar["left"], start),
                                   right=max(bar["right"], end))
                        break
                else:
                    found.append({"colour": colour, "text": text, "top": y, "bottom": y,
                                  "left": start, "right": end})
                at = row.find(run_of, 3 * end)
    return [bar for bar in found if bar["bottom"] - bar["top"] >= 11]


def caption_or_text(pixel, colour, text, slack=4):
    """Whether a pixel is the title bar's colour, its text's, or a blend of the two (smoothed
    letters): on the line between them, within slack a channel."""
    for step in range(256):
        a = step / 255
        if all(abs(pixel[c] - (colour[c] + a * (text[c] - colour[c]))) <= slack
               for c in range(3)):
            return True
    return False


def icon_pixels(picture, bar):
    """The pixels at the left end of a title bar that are neither its colour nor its text's."""
    odd = []
    for y in range(bar["top"], bar["bottom"] + 1):
        for x in range(bar["left"], min(bar["left"] + ICON_COLUMNS, bar["right"])):
            at = 3 * (y * picture.width + x)
            pixel = tuple(picture.pixels[at:at + 3])
            if not caption_or_text(pixel, bar["colour"], bar["text"]):
                odd.append((x, y, pixel))
    return odd


def title_bars_without_icons(player, game):
    """Where the system draws the frames (Wine's virtual desktop), no title bar shows an icon:
    the start-up dialog's and the board's under it, the board's alone, About's and the board's
    under it. Left of each caption there is nothing but the title bar's colour and its text."""
    started = player.desk.start_game(game)

    def expect_bars(what, count):
        def shown():
            shot = player.work / "screen.ppm"
            player.desk.whole_screen(shot)
            picture = Picture(shot)
            bars = title_bars(picture)
            return (picture, bars) if len(bars) == count else None

        seen = poll(20, shown)
        if seen is None:
            raise Failure(f"{what}: the screen never showed {count} title bar(s) of Wine's look")
        picture, bars = seen
        for bar in bars:
            odd = icon_pixels(picture, bar)
            if odd:
                raise Failure(f"{what}: the title bar at {bar['left']},{bar['top']} shows an icon "
                              f"({len(odd)} pixels of other colours, e.g. {odd[:3]})")

    expect_bars("the greeting over the board", 2)
    player.desk.key("Return")
    expect_bars("the board", 1)
    # Close has the focus; About is the next stop.
    player.desk.key("Tab", "Return")
    expect_bars("About over the board", 2)
    player.desk.key("Return")
    expect_bars("the board after About", 1)
    player.desk.key("shift+Tab", "Return")
    player.expect_end(started, "Close")
