#!/usr/bin/python3
"""Draws the window system's own pictures into OUT (the finished Data/UI): the frames of buttons,
fields, panels and the tooltip, the check box and its mark, the radio mark, the slider's track and
thumb, the scroll arrows and the drop-down arrow, and the compass rose beside the minimap, once for
each side's accent under Window/Good and Window/Evil, and the pointer as cursor.png.

    make_window_parts.py OUT        write the pictures
    make_window_parts.py --list     print the file names it would write

Shapes are signed distances, so every edge is smooth without supersampling and the files are the
same bytes on every run. Pictures are drawn at twice the layout's units, so that they stay sharp up
to 2560 x 1440.
"""

import io
import pathlib
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

from Kit import output  # noqa: E402

# The side's one accent colour, and the slate that everything else is made of.
SIDES = {"Good": (90, 180, 230), "Evil": (200, 40, 60)}
SLATE_TOP = (52, 62, 74)
SLATE_BOTTOM = (40, 48, 58)
SLATE_HOVER_TOP = (62, 74, 88)
SLATE_HOVER_BOTTOM = (48, 58, 70)
SLATE_PRESSED = (24, 30, 37)
SLATE_DISABLED = (36, 41, 47)
EDGE = (70, 83, 99)
EDGE_DISABLED = (50, 58, 67)
FIELD = (18, 23, 28)
PANEL = (30, 37, 45)
INK = (230, 236, 241)
INK_DISABLED = (110, 120, 130)
STATES = ("normal", "hover", "pressed", "disabled")


# ---- shapes: each gives the signed distance in texels of every texel centre, negative inside ----

def grid(width, height):
    y, x = np.mgrid[0:height, 0:width].astype(np.float64)
    return x + 0.5, y + 0.5


def rounded_box(width, height, inset, radius):
    x, y = grid(width, height)
    hx, hy = width / 2 - inset, height / 2 - inset
    qx = np.abs(x - width / 2) - (hx - radius)
    qy = np.abs(y - height / 2) - (hy - radius)
    outside = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    return outside + np.minimum(np.maximum(qx, qy), 0) - radius


def circle(size, centre, radius):
    x, y = grid(size, size)
    return np.hypot(x - centre[0], y - centre[1]) - radius


def polyline(width, height, points, half_width):
    """The distance to a stroke along the points."""
    x, y = grid(width, height)
    best = np.full(x.shape, np.inf)
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        dx, dy = bx - ax, by - ay
        t = np.clip(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0, 1)
        best = np.minimum(best, np.hypot(x - ax - t * dx, y - ay - t * dy))
    return best - half_width


def polygon(width, height, points):
    """The distance to a closed polygon, negative inside (even-odd rule)."""
    x, y = grid(width, height)
    ring = list(points) + [points[0]]
    best = np.full(x.shape, np.inf)
    inside = np.zeros(x.shape, dtype=bool)
    for (ax, ay), (bx, by) in zip(ring, ring[1:]):
        dx, dy = bx - ax, by - ay
        t = np.clip(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0, 1)
        best = np.minimum(best, np.hypot(x - ax - t * dx, y - ay - t * dy))
        crosses = ((ay > y) != (by > y)) & (x < ax + (y - ay) * dx / (by - ay + 1e-12))
        inside ^= crosses
    return np.where(inside, -best, best)


def coverage(distance):
    return np.clip(0.5 - distance, 0.0, 1.0)


# ---- layers ----

class Picture:
    def __init__(self, width, height):
        self.rgb = np.zeros((height, width, 3))
        self.alpha = np.zeros((height, width))

    def paint(self, distance, colour, opacity=1.0):
        """Lays a colour (a tuple, or an array of rows) over the picture where the shape is."""
        a = coverage(distance) * opacity
        c = np.broadcast_to(np.asarray(colour, dtype=np.float64) / 255.0, self.rgb.shape)
        out = a + self.alpha * (1 - a)
        mixed = c * a[..., None] + self.rgb * (self.alpha * (1 - a))[..., None]
        self.rgb = np.where(out[..., None] > 0, mixed / np.maximum(out, 1e-9)[..., None], 0)
        self.alpha = out

    def png(self):
        rgba = np.dstack([self.rgb, self.alpha])
        data = np.round(np.clip(rgba, 0, 1) * 255).astype(np.uint8)
        buffer = io.BytesIO()
        Image.fromarray(data, "RGBA").save(buffer, "PNG")
        return buffer.getvalue()


def gradient(height, top, bottom):
    t = np.linspace(0, 1, height)[:, None, None]
    return np.asarray(top) * (1 - t) + np.asarray(bottom) * t


def shade(colour, factor):
    return tuple(min(255, c * factor) for c in colour)


# ---- the pictures ----

def framed(size, radius, fill, edge, edge_width=2.0, glow=None):
    """A rounded frame: its edge, then its fill; `glow` lights the top inside edge."""
    p = Picture(size, size)
    p.paint(rounded_box(size, size, 0, radius), edge)
    p.paint(rounded_box(size, size, edge_width, radius - edge_width), fill)
    if glow:
        colour, opacity = glow
        band = np.maximum(rounded_box(size, size, edge_width, radius - edge_width),
                          grid(size, size)[1] - edge_width - 2)
        p.paint(band, colour, opacity)
    return p


def button(state, accent, size=48):
    if state == "normal":
        return framed(size, 8, gradient(size, SLATE_TOP, SLATE_BOTTOM), EDGE, glow=((255, 255, 255), 0.08))
    if state == "hover":
        return framed(size, 8, gradient(size, SLATE_HOVER_TOP, SLATE_HOVER_BOTTOM), accent,
                      glow=((255, 255, 255), 0.12))
    if state == "pressed":
        return framed(size, 8, gradient(size, SLATE_PRESSED, shade(SLATE_PRESSED, 1.3)), shade(accent, 0.8),
                      glow=((0, 0, 0), 0.45))
    return framed(size, 8, SLATE_DISABLED, EDGE_DISABLED)


def field(state, accent, size=32):
    edge = {"normal": EDGE, "hover": accent, "pressed": accent, "disabled": EDGE_DISABLED}[state]
    fill = SLATE_DISABLED if state == "disabled" else FIELD
    return framed(size, 6, fill, edge, glow=((0, 0, 0), 0.35))


def panel(accent, size=64):
    p = framed(size, 12, PANEL, EDGE)
    band = np.maximum(rounded_box(size, size, 2, 10), grid(size, size)[1] - 5)
    p.paint(band, accent)
    return p


def tooltip(accent, size=48):
    p = framed(size, 8, (16, 20, 24), EDGE)
    x, y = grid(size, size)
    p.paint(np.maximum(rounded_box(size, size, 2, 6), x - 5), accent)
    return p


def check_box(state, accent, size=40):
    edge = {"normal": EDGE, "hover": accent, "pressed": accent, "disabled": EDGE_DISABLED}[state]
    fill = {"pressed": SLATE_PRESSED, "disabled": SLATE_DISABLED}.get(state, FIELD)
    p = Picture(size, size)
    p.paint(rounded_box(size, size, 3, 7), edge)
    p.paint(rounded_box(size, size, 6, 4), fill)
    return p


def check_mark(colour, size=40):
    p = Picture(size, size)
    p.paint(polyline(size, size, [(11, 21), (17.5, 27.5), (29.5, 13)], 2.8), colour)
    return p


def radio(state, accent, size=40):
    edge = {"normal": EDGE, "hover": accent, "pressed": accent, "disabled": EDGE_DISABLED}[state]
    fill = {"pressed": SLATE_PRESSED, "disabled": SLATE_DISABLED}.get(state, FIELD)
    p = Picture(size, size)
    p.paint(circle(size, (20, 20), 16), edge)
    p.paint(circle(size, (20, 20), 13), fill)
    return p


def radio_mark(colour, size=40):
    p = Picture(size, size)
    p.paint(circle(size, (20, 20), 7.5), colour)
    return p


def track(size=16):
    p = Picture(size, size)
    p.paint(rounded_box(size, size, 0, 5), EDGE)
    p.paint(rounded_box(size, size, 2, 3), (12, 15, 19))
    return p


def track_fill(accent, size=16):
    p = Picture(size, size)
    p.paint(rounded_box(size, size, 2, 3), accent)
    return p


def thumb(state, accent, size=32):
    fill, edge = {"normal": ((201, 211, 221), (120, 134, 150)), "hover": ((240, 244, 247), accent),
                  "pressed": (accent, shade(accent, 0.7)), "disabled": ((90, 100, 110), EDGE_DISABLED)}[state]
    p = Picture(size, size)
    p.paint(rounded_box(size, size, 1, 9), edge)
    p.paint(rounded_box(size, size, 3, 7), gradient(size, shade(fill, 1.05), shade(fill, 0.9)))
    return p


def chevron(size, down, colour, half_width=2.6):
    third = size / 3.2
    top, bottom = size / 2 - third / 2, size / 2 + third / 2
    if down:
        points = [(size / 2 - third, top), (size / 2, bottom), (size / 2 + third, top)]
    else:
        points = [(size / 2 - third, bottom), (size / 2, top), (size / 2 + third, bottom)]
    return polyline(size, size, points, half_width)


def arrow(state, accent, down, size=32):
    p = button(state, accent, size)
    ink = {"normal": INK, "hover": accent, "pressed": accent, "disabled": INK_DISABLED}[state]
    p.paint(chevron(size, down, ink, 2.4), ink)
    return p


def drop_arrow(colour, size=24):
    p = Picture(size, size)
    p.paint(chevron(size, True, colour, 2.2), colour)
    return p


def compass(accent, size=96):
    """A compass rose whose needle points up, its north half in the accent."""
    c = size / 2
    p = Picture(size, size)
    p.paint(circle(size, (c, c), c - 1), EDGE)
    p.paint(circle(size, (c, c), c - 4), PANEL)
    for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)):
        p.paint(polyline(size, size, [(c + dx * (c - 14), c + dy * (c - 14)), (c + dx * (c - 7), c + dy * (c - 7))],
                         1.5), INK_DISABLED)
    half = size * 0.11
    p.paint(polygon(size, size, [(c, 10), (c + half, c), (c - half, c)]), accent)
    p.paint(polygon(size, size, [(c, size - 10), (c + half, c), (c - half, c)]), (200, 208, 216))
    p.paint(circle(size, (c, c), 4), INK)
    return p


def cursor(size=64):
    """The pointer, its hot spot at the top left texel."""
    tip = [(3, 2), (3, 46), (14, 36), (22, 55), (30, 51), (22, 33), (37, 33)]
    p = Picture(size, size)
    shadow = polygon(size, size, [(x + 2, y + 3) for x, y in tip])
    p.paint(shadow - 1.5, (0, 0, 0), 0.35)
    outline = polygon(size, size, tip)
    p.paint(outline - 2.5, (24, 29, 35))
    p.paint(outline + 0.5, (246, 248, 250))
    return p


def side_pictures(accent):
    """File name -> how to draw it."""
    pictures = {}
    for state in STATES:
        pictures[f"button_{state}.png"] = lambda s=state: button(s, accent)
        pictures[f"field_{state}.png"] = lambda s=state: field(s, accent)
        pictures[f"check_box_{state}.png"] = lambda s=state: check_box(s, accent)
        pictures[f"radio_{state}.png"] = lambda s=state: radio(s, accent)
        pictures[f"thumb_{state}.png"] = lambda s=state: thumb(s, accent)
        pictures[f"arrow_up_{state}.png"] = lambda s=state: arrow(s, accent, False)
        pictures[f"arrow_down_{state}.png"] = lambda s=state: arrow(s, accent, True)
    pictures["check_mark.png"] = lambda: check_mark(accent)
    pictures["check_mark_disabled.png"] = lambda: check_mark(INK_DISABLED)
    pictures["radio_mark.png"] = lambda: radio_mark(accent)
    pictures["radio_mark_disabled.png"] = lambda: radio_mark(INK_DISABLED)
    pictures["drop_arrow.png"] = lambda: drop_arrow(accent)
    pictures["drop_arrow_disabled.png"] = lambda: drop_arrow(INK_DISABLED)
    pictures["track.png"] = track
    pictures["track_fill.png"] = lambda: track_fill(accent)
    pictures["panel.png"] = lambda: panel(accent)
    pictures["tooltip.png"] = lambda: tooltip(accent)
    pictures["compass.png"] = lambda: compass(accent)
    return pictures


def made_here():
    """Output path below OUT -> how to draw it, without the files written by hand."""
    made = {}
    if "cursor.png" not in output.hand_made("UI"):
        made["cursor.png"] = cursor
    for side, accent in SIDES.items():
        keep = output.hand_made(f"UI/Window/{side}")
        for name, draw in side_pictures(accent).items():
            if name not in keep:
                made[f"Window/{side}/{name}"] = draw
    return made


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(sorted(made_here())))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = pathlib.Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    made = made_here()
    if "cursor.png" in made:
        (out / "cursor.png").write_bytes(made["cursor.png"]().png())
    for side in SIDES:
        prefix = f"Window/{side}/"
        files = {path[len(prefix):]: draw().png() for path, draw in made.items() if path.startswith(prefix)}
        output.replace_folder(out / "Window" / side, files, {".png"}, output.hand_made(f"UI/Window/{side}"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
