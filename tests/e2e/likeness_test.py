#!/usr/bin/python3
"""The comparison of a page's windows with the Linux game's (likeness.py), on the stored pictures:
the page's as stored in each engine agree with the Linux game's, and each fault a page can show,
made on the page's picture, is found where it was made.

    likeness_test.py FORMPLACES
"""
import sys
import tempfile
import unittest
from pathlib import Path

import likeness
from desktops import DESKTOPS
from places import Places
from player import Picture
from session import HERE, run

LOOK = HERE / "look"
WINDOWS = ("greeting", "board", "about")
# The folders of the pictures each browser engine's page shows one pixel per pixel: those of the
# desktops whose windows are a page's (a phone's, fitted to its screen, is at another scale).
ENGINES = sorted({d.look for d in DESKTOPS.values()
                  if d.frames_drawn_by_game and isinstance(d.look, str)})


def client_area(page, linux, out):
    """The client area out of the page's picture of a window: its frame is as wide on every side
    but the top, where the title bar is too."""
    width, height = (int(n) for n in run(["identify", "-format", "%w %h", str(page)]).split())
    inner_w, inner_h = (int(n) for n in run(["identify", "-format", "%w %h", str(linux)]).split())
    side = (width - inner_w) // 2
    top = height - inner_h - side
    run(["convert", str(page), "-crop", f"{inner_w}x{inner_h}+{side}+{top}", "+repage", str(out)])
    return out


def picture(path, work):
    ppm = work / f"{path.stem}.ppm"
    run(["convert", str(path), "-depth", "8", str(ppm)])
    return Picture(ppm)


class Likeness(unittest.TestCase):
    places = None

    def setUp(self):
        folder = tempfile.TemporaryDirectory(prefix="tessolvane-likeness-")
        self.addCleanup(folder.cleanup)
        self.work = Path(folder.name)

    def client(self, window, engine="look/web"):
        return client_area(HERE / engine / f"{window}.png", LOOK / f"{window}.png",
                           self.work / f"{window}-page.png")

    def test_the_pages_pictures_differ_from_the_linux_games_in_their_glyphs_alone(self):
        self.assertIn("look/web", ENGINES)
        for engine in ENGINES:
            for window in WINDOWS:
                with self.subTest(engine=engine, window=window):
                    page = picture(self.client(window, engine), self.work)
                    linux = picture(LOOK / f"{window}.png", self.work)
                    regions = likeness.differences(page, linux)
                    self.assertTrue(regions, "the renderers' glyphs differ, so some pixels do")
                    self.assertEqual([str(r) for r in regions if r.why is not None], [])

    def test_a_fault_on_the_page_is_found_where_it_is(self):
        ok = self.places.of("greeting", "OKBtn")
        label = self.places.of("greeting", "Label1")
        x, y, w, h = ok
        caption = f"{w - 10}x{h - 10}+{x + 5}+{y + 5}"

        def replaced(area, *edit):
            # Part of the picture, edited and put back where it was.
            return (["(", "+clone", "-crop", area, "+repage", *edit, "-crop",
                     area.split("+")[0] + "+0+0", "+repage", ")", "-gravity", "northwest",
                     "-geometry", "+" + "+".join(area.split("+")[1:]), "-composite"])

        faults = [
            # The heavy frame gone: the line round the bevel in the face's colour.
            ("no heavy frame", ok, ["-fill", "#c0c0c0", "-draw", f"line {x},{y} {x + w - 1},{y}"]),
            # The focus frame's dots black, not the face inverted.
            ("black focus frame", ok, ["-fill", "black", "-opaque", "#3f3f3f"]),
            # The caption a fifth larger, as in a browser's default face of 13.33 pixels.
            ("larger caption", ok,
             replaced(caption, "-resize", "120%", "-gravity", "center", "-extent",
                      caption.split("+")[0])),
            # The caption two pixels lower.
            ("lower caption", ok, replaced(caption, "-background", "#c0c0c0", "-splice", "0x2")),
            # The label's text a tenth wider, as in a face of other widths; it runs on past the
            # label's end as a label's text does.
            ("wider label", label,
             replaced(f"{label[2] + 12}x{label[3]}+{label[0]}+{label[1]}", "-resize",
                      "110%x100%!")),
        ]
        page = self.client("greeting")
        linux = picture(LOOK / "greeting.png", self.work)
        for fault, (fx, fy, fw, fh), edit in faults:
            with self.subTest(fault=fault):
                made = self.work / f"{fault.replace(' ', '-')}.png"
                run(["convert", str(page)] + edit + [str(made)])
                found = likeness.unexplained(picture(made, self.work), linux)
                self.assertTrue(
                    [r for r in found if r.x < fx + fw and fx < r.x + r.w and
                     r.y < fy + fh and fy < r.y + r.h],
                    f"{fault}: nothing unexplained in {fw}x{fh}+{fx}+{fy}, only "
                    f"{[str(r) for r in found]}")


if __name__ == "__main__":
    Likeness.places = Places(sys.argv.pop(1))
    unittest.main()
