#!/usr/bin/python3
"""Builds the pictures that the game view draws over the world: the unit attribute sheet (selection
ring, bar fill and bar frame), the building label plate and the compass under a followed unit.

    make_overlays.py OUT        write the pictures into OUT
    make_overlays.py --list     print the file names it would write

The game asks for them as "unit_attributes.dds", "BuildingMark.png" and "unit_compass.dds"; an asset
is found by its stem, so they are PNG files. Their regions are those the overlay drawing samples:

    unit_attributes  u 0..1,   v 0..0.5          the selection ring, white, tinted by the side colour
                     u 0..0.5, v 0.71875..0.85   a bar's fill (white); u 0.5..1 the empty part
                     u 0..1,   v 0.859375..1     a bar's frame, clear inside
    BuildingMark     u 0..0.5 / 0.5..1, v 0.0175..0.1785   health bar frame / fill
                     v 0.1785..0.475 / 0.6785..0.975       label plate, plain / highlighted; its ends
                                                           are u 0..0.125 and 0.875..1
    unit_compass     a rose whose arrow points along +u, the unit's facing once the quad is turned
"""

import io
import math
import pathlib
import sys

import numpy as np
from PIL import Image

SIZE = 256


def grid(width, height):
    """Pixel centres as u, v in 0..1, rows from the top."""
    v, u = np.mgrid[0:height, 0:width].astype(np.float64)
    return (u + 0.5) / width, (v + 0.5) / height


def smooth(edge0, edge1, x):
    t = np.clip((x - edge0) / (edge1 - edge0), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def band(x, low, high, soft):
    """1 between low and high, falling off over `soft` on both sides."""
    return smooth(low - soft, low, x) * (1 - smooth(high, high + soft, x))


def rgba(grey, alpha):
    """A picture from brightness and coverage in 0..1."""
    out = np.zeros(grey.shape + (4,), dtype=np.float64)
    out[..., 0] = out[..., 1] = out[..., 2] = grey
    out[..., 3] = alpha
    return out


def selection_ring(width, height):
    """A double ring with four notches at the quarter points, brightest at its outer rim."""
    u, v = grid(width, height)
    x, y = u * 2 - 1, v * 2 - 1
    r = np.hypot(x, y)
    angle = np.arctan2(y, x)
    outer = band(r, 0.86, 0.97, 0.025)
    inner = band(r, 0.74, 0.78, 0.02) * 0.8
    notch = band(np.abs(np.sin(2 * angle)), -1, 0.12, 0.04) * band(r, 0.70, 0.97, 0.02)
    alpha = np.clip(np.maximum(outer, inner) + notch * 0.9, 0, 1)
    grey = 0.78 + 0.22 * smooth(0.86, 0.97, r)
    return rgba(grey, alpha)


def bar_fill(width, height):
    """Left half the fill, with a glossy top edge; right half the dark, half-clear empty part."""
    u, v = grid(width, height)
    gloss = 0.82 + 0.18 * (1 - smooth(0.0, 0.55, v)) - 0.12 * smooth(0.6, 1.0, v)
    full = u < 0.5
    grey = np.where(full, gloss, 0.17 + 0.04 * (1 - v))
    alpha = np.where(full, 1.0, 0.72)
    return rgba(grey, alpha)


def bar_frame(width, height):
    """A dark rim with a light inner line and tick marks every tenth; clear inside."""
    u, v = grid(width, height)
    px, py = u * width, v * height
    edge = np.minimum(np.minimum(px, width - px), np.minimum(py, height - py))
    rim = edge < 3.0
    light = (edge >= 3.0) & (edge < 4.0)
    tick = (np.abs((u * 10) - np.round(u * 10)) * width / 10 < 0.6) & (py > height * 0.55) & ~rim
    grey = np.where(rim, 0.07, np.where(light, 0.55, 0.1))
    alpha = np.where(rim, 0.95, np.where(light, 0.5, np.where(tick, 0.6, 0.0)))
    return rgba(grey, alpha)


def unit_attributes():
    sheet = np.zeros((SIZE, SIZE, 4))
    rows = lambda a, b: slice(int(round(a * SIZE)), int(round(b * SIZE)))  # noqa: E731
    ring = rows(0.0, 0.5)
    sheet[ring] = selection_ring(SIZE, ring.stop - ring.start)
    fill = rows(0.71875, 0.8515625)
    sheet[fill] = bar_fill(SIZE, fill.stop - fill.start)
    frame = rows(0.859375, 1.0)
    sheet[frame] = bar_frame(SIZE, frame.stop - frame.start)
    return sheet


def label_plate(width, height, highlighted):
    """A rounded plate: a light rim around a darker face that the side colour tints."""
    u, v = grid(width, height)
    px, py = u * width, v * height
    radius = height * 0.45
    # Distance inside a rounded rectangle.
    cx = np.clip(px, radius, width - radius)
    cy = np.clip(py, radius, height - radius)
    inside = radius - np.hypot(px - cx, py - cy)
    alpha = smooth(0.0, 1.5, inside)
    rim = 1 - smooth(2.0, 4.0, inside)
    face = 0.36 + 0.12 * (1 - v)
    grey = np.where(rim > 0.5, 0.95 if highlighted else 0.78, face + (0.14 if highlighted else 0.0))
    return rgba(grey, alpha * (0.95 if highlighted else 0.85))


def building_mark():
    sheet = np.zeros((SIZE, SIZE, 4))
    top, bottom = int(round(0.0175 * SIZE)), int(round(0.1785 * SIZE))
    half = SIZE // 2
    frame = bar_frame(half, bottom - top)
    frame[..., 3] = np.maximum(frame[..., 3], 0.55)  # the plain bar behind the fill
    sheet[top:bottom, :half] = frame
    fill_u, fill_v = grid(half, bottom - top)
    sheet[top:bottom, half:] = rgba(0.8 + 0.2 * (1 - fill_v), np.ones_like(fill_u))
    for highlighted, (a, b) in ((False, (0.1785, 0.475)), (True, (0.6785, 0.975))):
        r0, r1 = int(round(a * SIZE)), int(round(b * SIZE))
        sheet[r0:r1] = label_plate(SIZE, r1 - r0, highlighted)
    return sheet


def compass():
    """A ring of ticks with a gold arrow along +u and a small tail mark behind."""
    u, v = grid(SIZE, SIZE)
    x, y = u * 2 - 1, v * 2 - 1
    r = np.hypot(x, y)
    angle = np.arctan2(y, x)
    ring = band(r, 0.80, 0.86, 0.02)
    ticks = band(np.abs(np.sin(4 * angle)), -1, 0.06, 0.03) * band(r, 0.70, 0.86, 0.02)
    arrow = (x > 0.2) & (x < 0.98) & (np.abs(y) < (0.98 - x) * 0.45)
    tail = (x < -0.6) & (x > -0.95) & (np.abs(y) < 0.06)
    sheet = np.zeros((SIZE, SIZE, 4))
    sheet[..., :3] = 0.92
    sheet[..., 3] = np.clip(np.maximum(ring * 0.85, ticks * 0.7), 0, 1)
    gold = np.array([214, 168, 54]) / 255
    sheet[arrow, :3] = gold
    sheet[arrow, 3] = 0.95
    sheet[tail, 3] = 0.7
    return sheet


PICTURES = {
    "unit_attributes.png": unit_attributes,
    "BuildingMark.png": building_mark,
    "unit_compass.png": compass,
}


def encode(sheet):
    data = np.clip(np.round(sheet * 255), 0, 255).astype(np.uint8)
    png = io.BytesIO()
    Image.fromarray(data, "RGBA").save(png, "PNG")
    return png.getvalue()


def main(argv):
    if argv[1:] == ["--list"]:
        print("\n".join(PICTURES))
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = pathlib.Path(argv[1])
    out.mkdir(parents=True, exist_ok=True)
    # Only these files: the folder holds the rest of the game's data too.
    for name, make in PICTURES.items():
        (out / name).write_bytes(encode(make()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
