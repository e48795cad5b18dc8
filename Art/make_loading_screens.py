#!/usr/bin/python3
"""Builds the pictures of the loading screens into OUT/<name>.png: the city's skyline in warm
daylight over a street, one view per screen, from the descriptions in LoadingScreens/.

    make_loading_screens.py OUT        write the pictures
    make_loading_screens.py --list     print the file names it would write
"""

import io
import pathlib
import sys
import tomllib

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import numpy  # noqa: E402
from PIL import Image  # noqa: E402

from Kit import output  # noqa: E402
from Kit.palette import colour, shade  # noqa: E402

DESCRIPTIONS = pathlib.Path(__file__).resolve().parent / "LoadingScreens"
WIDTH, HEIGHT = 1024, 768
HORIZON = 560      # where the street begins, in pixels from the top
KERB = 600         # the pavement's far edge
LANE = 680         # the lane marks' row


def sky(picture, top, bottom):
    rows = numpy.linspace(0.0, 1.0, HORIZON)[:, None]
    picture[:HORIZON] = (numpy.array(top) * (1 - rows) + numpy.array(bottom) * rows)[:, None, :]


def sun(picture, x, y, radius):
    ys, xs = numpy.mgrid[0:HORIZON, 0:WIDTH]
    distance = numpy.hypot(xs - x, ys - y)
    glow = numpy.clip(1.0 - distance / (radius * 4), 0, 1)[..., None] ** 2
    picture[:HORIZON] = picture[:HORIZON] * (1 - 0.5 * glow) + numpy.array(colour("lamp")) * 0.5 * glow
    picture[:HORIZON][distance < radius] = colour("lamp")


def building(picture, rng, left, width, height, wall, roof, awning):
    top = HORIZON - height
    picture[top:HORIZON, left:left + width] = wall
    # The sunlit side is lighter, the far side in soft shadow.
    picture[top:HORIZON, left + width * 3 // 4:left + width] = shade(wall, 0.78)
    picture[top - 10:top, left - 3:left + width + 3] = roof
    lit = rng.random() < 0.3
    for y in range(top + 14, HORIZON - 34, 26):
        for x in range(left + 10, left + width - 18, 22):
            glass = colour("window lit") if lit and rng.random() < 0.4 else colour("window")
            picture[y:y + 14, x:x + 11] = glass
    door = left + width // 2 - 9
    picture[HORIZON - 30:HORIZON, door:door + 18] = colour("timber")
    picture[HORIZON - 38:HORIZON - 32, door - 8:door + 26] = awning


def tree(picture, x):
    picture[HORIZON - 36:HORIZON + 4, x - 3:x + 3] = colour("bark")
    ys, xs = numpy.mgrid[0:80, 0:60]
    crown = numpy.hypot(xs - 30, (ys - 40) * 0.8) < 28
    area = picture[HORIZON - 100:HORIZON - 20, x - 30:x + 30]
    area[crown] = colour("leaf")
    area[crown & (xs > 34)] = colour("leaf dark")


def street(picture):
    picture[HORIZON:KERB] = colour("concrete")
    picture[KERB:KERB + 6] = shade(colour("concrete"), 0.7)
    picture[KERB + 6:] = colour("asphalt")
    for x in range(20, WIDTH, 120):
        picture[LANE:LANE + 6, x:x + 64] = colour("cream")
    for x in range(700, 900, 28):
        picture[KERB + 20:KERB + 150, x:x + 16] = colour("white")


def make(spec):
    rng = numpy.random.default_rng(spec["seed"])
    picture = numpy.zeros((HEIGHT, WIDTH, 3), dtype=numpy.float64)
    sky(picture, colour(spec["sky_top"]), colour(spec["sky_bottom"]))
    sun(picture, spec["sun"][0], spec["sun"][1], 34)
    walls = [colour(name) for name in spec["walls"]]
    roofs = [colour(name) for name in ("slate roof", "terracotta", "copper")]
    x = -20
    while x < WIDTH:
        width = int(rng.integers(90, 170))
        height = int(rng.integers(160, 420))
        building(picture, rng, max(x, 0), min(width, WIDTH - max(x, 0)), height,
                 walls[int(rng.integers(len(walls)))], roofs[int(rng.integers(len(roofs)))],
                 colour(spec["accent"]))
        x += width + int(rng.integers(8, 30))
    street(picture)
    for x in range(60, WIDTH - 40, 190):
        tree(picture, x + int(rng.integers(0, 40)))
    return numpy.clip(picture, 0, 255).astype(numpy.uint8)


def main(argv):
    sources = sorted(DESCRIPTIONS.glob("*.toml"))
    if argv[1:] == ["--list"]:
        for source in sources:
            print(source.stem + ".png")
        return 0
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    files = {}
    for source in sources:
        with open(source, "rb") as f:
            spec = tomllib.load(f)
        png = io.BytesIO()
        Image.fromarray(make(spec), "RGB").save(png, "PNG")
        files[source.stem + ".png"] = png.getvalue()
    output.replace_folder(argv[1], files, {".png"}, output.hand_made("LoadingScreens"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
