#!/usr/bin/python3
"""Renders a built map with the generated art: its streets, its placed buildings and objects, and
the first units of each side's start, as the game's camera sees them.

    render_map.py OUT.png [--map Data/maps/test.xml] [--data build/release/bin/Data]
                  [--focus X Y] [--zoom UNITS] [--size W H]

--focus is a cell to centre on; without it the whole map is shown.
"""

import argparse
import pathlib
import re
import struct
import sys
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import preview  # noqa: E402

CELL = 10.0
LANE_STRIP = 4       # cells of the lane-marked strip down a carriageway's middle
CROSSING = 3         # cells a crossing is wide, and its distance from the junction
# Models to stand in for the units a start places, until the game draws its own.
UNIT_MODELS = {"warden": "soldier", "soldier": "soldier", "marauder": "marauder", "thug": "thug"}


def world_rect(x0, y0, x1, y1):
    """Cells [x0, x1) x [y0, y1) as a ground rectangle of the preview, whose z runs north."""
    return [x0 * CELL, -y1 * CELL, x1 * CELL, -y0 * CELL]


def street_layers(plan, textures):
    root = plan.getroot()
    width, height = int(root.get("width")), int(root.get("height"))
    streets = root.find("streets")
    half = int(streets.get("carriageway")) // 2
    band = half + int(streets.get("pavement"))
    across = {"x": [], "y": []}
    for street in streets.findall("street"):
        across[street.get("along")].append(int(street.get("at")))

    def layer(name, rect, turn=0):
        return (textures / (name + ".png"), rect, turn, 40.0)

    layers = [layer("ground_grass", world_rect(0, 0, width, height))]
    for y in across["x"]:
        layers.append(layer("ground_pavement", world_rect(0, y - band, width, y + band)))
    for x in across["y"]:
        layers.append(layer("ground_pavement", world_rect(x - band, 0, x + band, height)))
    for y in across["x"]:
        layers.append(layer("ground_asphalt", world_rect(0, y - half, width, y + half)))
        strip = world_rect(0, y - LANE_STRIP // 2, width, y + LANE_STRIP // 2)
        layers.append(layer("ground_lane", strip, 90))
    for x in across["y"]:
        layers.append(layer("ground_asphalt", world_rect(x - half, 0, x + half, height)))
        layers.append(layer("ground_lane", world_rect(x - LANE_STRIP // 2, 0, x + LANE_STRIP // 2, height)))
    for y in across["x"]:
        for x in across["y"]:
            layers.append(layer("ground_asphalt", world_rect(x - half, y - half, x + half, y + half)))
            near, far = half + 1, half + 1 + CROSSING
            for a, b in ((x + near, x + far), (x - far, x - near)):
                layers.append(layer("ground_crossing", world_rect(a, y - half, b, y + half)))
            for a, b in ((y + near, y + far), (y - far, y - near)):
                layers.append(layer("ground_crossing", world_rect(x - half, a, x + half, b), 90))
    return layers, (width, height)


def read_text(data, at):
    (n,) = struct.unpack_from("<I", data, at)
    return data[at + 4:at + 4 + n].decode("cp1252"), at + 4 + n


def entities(gm_path):
    """(mesh, unit, x, y, w, h) of every placed entity of a built .gm file."""
    data = gm_path.read_bytes()
    at = 20
    (count,) = struct.unpack_from("<I", data, at)
    at += 4
    for _ in range(count):
        _, at = read_text(data, at)
    (count,) = struct.unpack_from("<I", data, at)
    at += 4
    for _ in range(count):
        k = struct.unpack_from("<hhII", data, at)[3]
        at += 12 + 4 * k
    (count,) = struct.unpack_from("<I", data, at)
    at += 4 + 12 * count
    (count,) = struct.unpack_from("<I", data, at)
    at += 4
    found = []
    for _ in range(count):
        mesh, at = read_text(data, at)
        unit, at = read_text(data, at)
        x, y, w, h, _ = struct.unpack_from("<hhhhf", data, at)
        at += 12
        found.append((mesh, unit, x, y, w, h))
    return found


def start_units(plan):
    """People standing at each side's start: exact places where the plan gives them."""
    placed = []
    for zone in plan.getroot().findall("zone"):
        props = [(p.get("name"), p.get("value")) for p in zone.findall("property")]
        for name, value in props:
            model = UNIT_MODELS.get(name.lower())
            if not model or not re.fullmatch(r"\d+", value or ""):
                continue
            exact = dict(props).get(name + "_exact")
            x1, y1 = int(zone.get("x1")), int(zone.get("y1"))
            spots = []
            if exact:
                ex, ey = (int(v) for v in exact.split(";"))
                spots = [(ex + 2 * i, ey) for i in range(int(value))]
            else:
                spots = [(x1 + 3 + 3 * i, y1 + 3) for i in range(int(value))]
            for i, (cx, cy) in enumerate(spots):
                placed.append((model, cx + 0.5, cy + 0.5, 180.0 + 25 * i, "idle", 0.3 * i))
    return placed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("--map", default="Data/maps/test.xml")
    parser.add_argument("--data", default="build/release/bin/Data")
    parser.add_argument("--focus", nargs=2, type=float)
    parser.add_argument("--zoom", type=float)
    parser.add_argument("--size", nargs=2, type=int, default=[1280, 960])
    parser.add_argument("--yaw", type=float, default=20.0)
    parser.add_argument("--pitch", type=float, default=50.0)
    args = parser.parse_args()
    data = pathlib.Path(args.data)
    plan = ElementTree.parse(args.map)
    layers, (width, height) = street_layers(plan, data / "Textures")
    models = data / "Models"
    placed = []
    for mesh, _, x, y, w, h in entities(data / "maps" / (pathlib.Path(args.map).stem + ".gm")):
        path = models / (mesh + ".glb")
        if path.exists():
            placed.append((path, (x + max(w, 1) / 2) * CELL, -(y + max(h, 1) / 2) * CELL, 0.0, None, 0.0))
        else:
            print("no model for %s" % mesh, file=sys.stderr)
    for model, cx, cy, yaw, clip, time in start_units(plan):
        placed.append((models / (model + ".glb"), cx * CELL, -cy * CELL, yaw, clip, time))
    fx, fy = args.focus if args.focus else (width / 2, height / 2)
    zoom = args.zoom or max(width, height) * CELL * 1.1
    camera = preview.Camera(args.size, args.yaw, args.pitch, zoom, (fx * CELL, 0.0, -fy * CELL))
    preview.draw(args.out, camera, placed, layers)


if __name__ == "__main__":
    main()
