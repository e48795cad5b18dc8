#!/usr/bin/python3
"""Draws the icons of the mission windows into OUT (the finished Data/UI/Mission): the hint box's,
the objectives', the game-over and statistics windows', the House of Wisdom's, the tutorial
navigator's and the clue screen's player and links, and the help marks' glow and arrows. They share
the look and the canvas of the menu's icons.

    make_mission_icons.py OUT        write the pictures
    make_mission_icons.py --list     print the file names it would write
"""

import math
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from Kit import output  # noqa: E402
from make_interface_icons import (GOLD, GOOD, GREEN, INK, RED, SHADE, SLATE,  # noqa: E402
                                  Canvas)


def pause():
    c = Canvas()
    c.rect(0.26, 0.20, 0.42, 0.80, fill=INK, radius=0.03)
    c.rect(0.58, 0.20, 0.74, 0.80, fill=INK, radius=0.03)
    return c


def _double_arrow(c, forward):
    for x in (0.12, 0.46):
        if forward:
            c.polygon([(x, 0.22), (x, 0.78), (x + 0.40, 0.50)], INK)
        else:
            c.polygon([(x + 0.40, 0.22), (x + 0.40, 0.78), (x, 0.50)], INK)


def rewind():
    c = Canvas()
    _double_arrow(c, False)
    return c


def forward():
    c = Canvas()
    _double_arrow(c, True)
    return c


def restart():
    c = Canvas()
    c.rect(0.18, 0.22, 0.28, 0.78, fill=INK, radius=0.02)
    c.polygon([(0.82, 0.22), (0.82, 0.78), (0.32, 0.50)], INK)
    return c


def _arc(c, cx, cy, radius, start, end, colour, width, steps=24):
    points = []
    for i in range(steps + 1):
        angle = math.radians(start + (end - start) * i / steps)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    c.line(points, colour, width)
    return points


def replay():
    c = Canvas()
    points = _arc(c, 0.50, 0.52, 0.28, -60, 230, INK, 0.08)
    x, y = points[0]
    c.polygon([(x - 0.14, y - 0.02), (x + 0.10, y - 0.12), (x + 0.04, y + 0.14)], INK)
    return c


def keep_replay():
    """A strip of film with the game on it: the game-over window's way to keep its replay."""
    c = Canvas()
    c.rect(0.12, 0.22, 0.88, 0.78, fill=INK, radius=0.03)
    for i in range(5):
        x = 0.17 + i * 0.14
        c.rect(x, 0.26, x + 0.08, 0.33, fill=SLATE)
        c.rect(x, 0.67, x + 0.08, 0.74, fill=SLATE)
    c.polygon([(0.42, 0.39), (0.62, 0.50), (0.42, 0.61)], GOLD)
    return c


def voice():
    c = Canvas()
    c.polygon([(0.14, 0.38), (0.30, 0.38), (0.50, 0.20), (0.50, 0.80), (0.30, 0.62), (0.14, 0.62)], INK)
    _arc(c, 0.52, 0.50, 0.14, -45, 45, INK, 0.05)
    _arc(c, 0.52, 0.50, 0.28, -45, 45, INK, 0.05)
    return c


def next_arrow():
    c = Canvas()
    c.rect(0.14, 0.42, 0.56, 0.58, fill=INK, radius=0.03)
    c.polygon([(0.50, 0.22), (0.86, 0.50), (0.50, 0.78)], INK)
    return c


def skip():
    c = Canvas()
    for x in (0.16, 0.44):
        c.line([(x, 0.24), (x + 0.24, 0.50), (x, 0.76)], INK, 0.09)
    return c


def objective():
    c = Canvas()
    c.rect(0.22, 0.14, 0.30, 0.88, fill=INK, radius=0.02)
    c.polygon([(0.30, 0.16), (0.82, 0.28), (0.30, 0.46)], GOLD)
    return c


def check():
    c = Canvas()
    c.line([(0.20, 0.54), (0.42, 0.74), (0.80, 0.28)], GREEN, 0.12)
    return c


def cross():
    c = Canvas()
    c.line([(0.24, 0.24), (0.76, 0.76)], RED, 0.12)
    c.line([(0.76, 0.24), (0.24, 0.76)], RED, 0.12)
    return c


def close():
    # The close button of a box or a panel: a plain cross in the text's ink.
    c = Canvas()
    c.line([(0.28, 0.28), (0.72, 0.72)], INK, 0.10)
    c.line([(0.72, 0.28), (0.28, 0.72)], INK, 0.10)
    return c


def trophy():
    c = Canvas()
    c.polygon([(0.24, 0.16), (0.76, 0.16), (0.70, 0.46), (0.50, 0.58), (0.30, 0.46)], GOLD)
    _arc(c, 0.24, 0.28, 0.10, 90, 270, GOLD, 0.05)
    _arc(c, 0.76, 0.28, 0.10, -90, 90, GOLD, 0.05)
    c.rect(0.45, 0.56, 0.55, 0.74, fill=GOLD)
    c.rect(0.30, 0.74, 0.70, 0.84, fill=GOLD, radius=0.02)
    return c


def fallen():
    c = Canvas()
    # A torn banner on a leaning pole.
    c.line([(0.30, 0.86), (0.44, 0.14)], SHADE, 0.06)
    c.polygon([(0.44, 0.16), (0.84, 0.24), (0.70, 0.34), (0.80, 0.46), (0.40, 0.40)], RED)
    return c


def summary():
    c = Canvas()
    for i, height in enumerate((0.30, 0.52, 0.40, 0.66)):
        x = 0.16 + i * 0.18
        c.rect(x, 0.84 - height, x + 0.13, 0.84, fill=GOOD if i % 2 == 0 else INK, radius=0.02)
    c.rect(0.10, 0.84, 0.90, 0.88, fill=SHADE)
    return c


def home():
    c = Canvas()
    c.polygon([(0.50, 0.14), (0.88, 0.48), (0.12, 0.48)], INK)
    c.rect(0.22, 0.46, 0.78, 0.86, fill=INK)
    c.rect(0.42, 0.60, 0.58, 0.86, fill=SLATE)
    return c


def wisdom():
    c = Canvas()
    # A lantern: the house's sign.
    c.rect(0.40, 0.10, 0.60, 0.18, fill=INK, radius=0.02)
    c.polygon([(0.30, 0.22), (0.70, 0.22), (0.64, 0.78), (0.36, 0.78)], INK)
    c.polygon([(0.38, 0.30), (0.62, 0.30), (0.58, 0.70), (0.42, 0.70)], GOLD)
    c.rect(0.32, 0.78, 0.68, 0.86, fill=INK, radius=0.02)
    return c


def note():
    c = Canvas()
    c.rect(0.56, 0.16, 0.64, 0.70, fill=INK)
    c.polygon([(0.64, 0.16), (0.84, 0.26), (0.84, 0.36), (0.64, 0.28)], INK)
    c.circle(0.48, 0.72, 0.14, fill=INK)
    return c


def info():
    c = Canvas()
    c.circle(0.50, 0.50, 0.38, outline=INK, width=0.07)
    c.circle(0.50, 0.32, 0.06, fill=INK)
    c.rect(0.45, 0.44, 0.55, 0.74, fill=INK, radius=0.02)
    return c


def talk():
    c = Canvas()
    c.rect(0.12, 0.18, 0.88, 0.66, fill=INK, radius=0.12)
    c.polygon([(0.28, 0.62), (0.44, 0.62), (0.24, 0.86)], INK)
    for x in (0.32, 0.50, 0.68):
        c.circle(x, 0.42, 0.05, fill=SLATE)
    return c


# ---- the help marks ----
# A mark is a bar beside a part of the display that a mission points at. Its own colour, which pulses,
# fills the bar; these pictures lie over it: a gold rim round a glow that is brightest at the edge
# next to the part, so that the pulse shows through as a light that swells and fades, and arrows
# towards the part.
HELP_RIM = (255, 196, 70, 255)
HELP_EDGE = (60, 36, 6, 230)
HELP_TIP = (255, 244, 200, 255)


def _help_glow(towards):
    """A frame picture whose corners stay whole and whose middle stretches along the bar. Its gold
    thickens towards the side named by `towards` ("up", "down", "left" or "right")."""
    c = Canvas()
    steps = 16
    for i in range(steps):
        # i runs from the far side of the bar to the side next to the part
        near = i / (steps - 1)
        alpha = round(40 + 150 * near * near)
        lo, hi = i / steps, (i + 1) / steps
        if towards == "up":
            box = (0.0, 1.0 - hi, 1.0, 1.0 - lo)
        elif towards == "down":
            box = (0.0, lo, 1.0, hi)
        elif towards == "left":
            box = (1.0 - hi, 0.0, 1.0 - lo, 1.0)
        else:
            box = (lo, 0.0, hi, 1.0)
        c.rect(*box, fill=(255, 206, 96, alpha))
    c.rect(0.0, 0.0, 1.0, 1.0, outline=HELP_EDGE, width=0.06, radius=0.22)
    c.rect(0.06, 0.06, 0.94, 0.94, outline=HELP_RIM, width=0.09, radius=0.18)
    return c


def _help_arrow(points):
    c = Canvas()
    c.polygon(points, HELP_EDGE)
    cx = sum(x for x, _ in points) / len(points)
    cy = sum(y for _, y in points) / len(points)
    c.polygon([(cx + (x - cx) * 0.70, cy + (y - cy) * 0.70) for x, y in points], HELP_TIP)
    return c


def help_arrow_down():
    return _help_arrow([(0.06, 0.12), (0.94, 0.12), (0.50, 0.94)])


def help_arrow_up():
    return _help_arrow([(0.06, 0.88), (0.94, 0.88), (0.50, 0.06)])


def help_arrow_left():
    return _help_arrow([(0.88, 0.06), (0.88, 0.94), (0.06, 0.50)])


def help_arrow_right():
    return _help_arrow([(0.12, 0.06), (0.12, 0.94), (0.94, 0.50)])


PICTURES = {
    "pause.png": pause,
    "rewind.png": rewind,
    "forward.png": forward,
    "restart.png": restart,
    "replay.png": replay,
    "keep_replay.png": keep_replay,
    "voice.png": voice,
    "next.png": next_arrow,
    "skip.png": skip,
    "objective.png": objective,
    "check.png": check,
    "cross.png": cross,
    "close.png": close,
    "trophy.png": trophy,
    "fallen.png": fallen,
    "summary.png": summary,
    "home.png": home,
    "wisdom.png": wisdom,
    "note.png": note,
    "info.png": info,
    "talk.png": talk,
    "help_glow_up.png": lambda: _help_glow("up"),
    "help_glow_down.png": lambda: _help_glow("down"),
    "help_glow_left.png": lambda: _help_glow("left"),
    "help_glow_right.png": lambda: _help_glow("right"),
    "help_arrow_down.png": help_arrow_down,
    "help_arrow_up.png": help_arrow_up,
    "help_arrow_left.png": help_arrow_left,
    "help_arrow_right.png": help_arrow_right,
}


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if argv[1] == "--list":
        print("\n".join(PICTURES))
        return 0
    out = pathlib.Path(argv[1])
    keep = output.hand_made("UI/Mission")
    files = {name: make().png() for name, make in PICTURES.items() if name not in keep}
    output.replace_folder(out, files, {".png"}, keep)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
