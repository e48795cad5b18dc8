#!/usr/bin/python3
"""Makes a map's cell, road and height files from its plan.

    make_map.py PLAN.xml OUT_DIR

The plan (Data/maps/NAME.xml) names the map's size, its streets, the buildings of each block, walls,
zones, road start points, spawn entries and events. From it this writes OUT_DIR/NAME.cm (ground kind
per cell), NAME.gm (road networks and placed entities) and NAME.hm (height per cell), as described in
Docs/data.md, and NAME_minimap.png, the picture of the ground that the minimap shows. The output depends on the plan's bytes alone, so every run writes the same files.

A plan that breaks a rule (a building on a street, a zone off the map, ...) stops the run with a
message that names the plan's element.
"""

import struct
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path

import numpy

FORMAT_VERSION = 1
SECTOR_CELLS = 64

# Ground kinds of the cell file.
GROUND_OPEN = 0
GROUND_CARRIAGEWAY = 1
GROUND_PAVEMENT = 2
GROUND_BUILDING = 3
GROUND_WALL = 4

# Heights in world units: the carriageway lies a kerb below the rest.
KERB_HEIGHT = 0.2

# Streets: lanes and pavement lines lie this far from the street's centre line, in cells.
LANE_OFFSET = 2
# A road start point must lie this close to a node of its network, in cells.
START_SNAP = 6
# Lines keep this far from the map's edge, in cells; there they turn back.
EDGE_MARGIN = 2

BUILDING_DEFAULT_HEIGHT = 60.0

# The minimap's picture: pixels a cell, and the colour of each ground kind.
MINIMAP_SCALE = 2
MINIMAP_COLOURS = {
    GROUND_OPEN: (120, 146, 82),        # lawns and yards
    GROUND_CARRIAGEWAY: (78, 78, 80),
    GROUND_PAVEMENT: (176, 170, 158),
    GROUND_BUILDING: (164, 96, 74),     # roofs
    GROUND_WALL: (60, 56, 54),
}


class PlanError(Exception):
    pass


def fnv1a(data):
    """FNV-1a, 32 bits: the plan's fingerprint, which every generated file carries."""
    value = 0x811C9DC5
    for byte in data:
        value = ((value ^ byte) * 0x01000193) & 0xFFFFFFFF
    return value


def number(element, name, default=None):
    text = element.get(name)
    if text is None:
        if default is None:
            raise PlanError(f"<{element.tag}> needs the attribute '{name}'")
        return default
    try:
        return int(text)
    except ValueError:
        raise PlanError(f"<{element.tag}> attribute '{name}' is not a whole number: '{text}'")


def real(element, name, default):
    text = element.get(name)
    if text is None:
        return default
    try:
        return float(text)
    except ValueError:
        raise PlanError(f"<{element.tag}> attribute '{name}' is not a number: '{text}'")


class Streets:
    """The street grid: centre lines across the whole map, and the blocks between their bands."""

    def __init__(self, plan, width, height):
        streets = plan.find("streets")
        if streets is None:
            raise PlanError("the plan has no <streets>")
        self.carriageway = number(streets, "carriageway")
        self.pavement = number(streets, "pavement")
        self.spacing = number(streets, "spacing", 8)
        if self.carriageway < 2 * LANE_OFFSET + 2 or self.pavement < 1 or self.spacing < 2:
            raise PlanError("<streets> is too narrow for two lanes and a pavement")
        self.half = self.carriageway // 2
        self.band = self.half + self.pavement
        self.across = {"x": [], "y": []}  # "x": streets running along x, at a y
        for street in streets.findall("street"):
            axis = street.get("along")
            if axis not in ("x", "y"):
                raise PlanError("<street> needs along=\"x\" or along=\"y\"")
            at = number(street, "at")
            limit = height if axis == "x" else width
            if at - self.band < 0 or at + self.band > limit:
                raise PlanError(f"<street along=\"{axis}\" at=\"{at}\"> does not fit on the map")
            self.across[axis].append(at)
        for axis in ("x", "y"):
            self.across[axis].sort()
        self.width = width
        self.height = height

    def pavement_offset(self):
        return self.half + self.pavement // 2

    def block_spans(self, positions, limit):
        """The open spans between street bands along one axis, from the map's edge to its far edge."""
        spans = []
        start = 0
        for at in positions:
            spans.append((start, at - self.band))
            start = at + self.band
        spans.append((start, limit))
        return spans

    def block(self, column, row):
        columns = self.block_spans(self.across["y"], self.width)
        rows = self.block_spans(self.across["x"], self.height)
        if not (0 <= column < len(columns) and 0 <= row < len(rows)):
            raise PlanError(f"<block column=\"{column}\" row=\"{row}\"> is not a block of the street grid")
        return columns[column][0], rows[row][0], columns[column][1], rows[row][1]

    def paint(self, ground):
        for at in self.across["x"]:
            ground[at - self.band : at + self.band, :] = GROUND_PAVEMENT
        for at in self.across["y"]:
            ground[:, at - self.band : at + self.band] = GROUND_PAVEMENT
        for at in self.across["x"]:
            ground[at - self.half : at + self.half, :] = GROUND_CARRIAGEWAY
        for at in self.across["y"]:
            ground[:, at - self.half : at + self.half] = GROUND_CARRIAGEWAY


class Network:
    """One road network: directed lines whose crossings are shared nodes."""

    def __init__(self, name):
        self.name = name
        self.lines = []  # each: list of (x, y) in travel order

    def add_line(self, points):
        self.lines.append(points)


def line_points(fixed, along, low, high, spacing, crossings):
    """The node positions of a line: its ends, its crossings and enough points between them."""
    stops = sorted({low, high, *[c for c in crossings if low <= c <= high]})
    points = []
    for first, last in zip(stops, stops[1:]):
        steps = max(1, -(-(last - first) // spacing))
        for i in range(steps):
            points.append(first + (last - first) * i // steps)
    points.append(stops[-1])
    if along == "x":
        return [(p, fixed) for p in points]
    return [(fixed, p) for p in points]


def build_network(name, offset, streets):
    """Lines on both sides of every street, each directed so that travel keeps to the right."""
    network = Network(name)
    width, height = streets.width, streets.height
    lows = {"x": EDGE_MARGIN, "y": EDGE_MARGIN}
    highs = {"x": width - 1 - EDGE_MARGIN, "y": height - 1 - EDGE_MARGIN}
    # Lines across the other axis, where this axis's lines cross them.
    cross_x = [at + d for at in streets.across["y"] for d in (-offset, offset)]
    cross_y = [at + d for at in streets.across["x"] for d in (-offset, offset)]
    for at in streets.across["x"]:
        east = line_points(at + offset, "x", lows["x"], highs["x"], streets.spacing, cross_x)
        west = line_points(at - offset, "x", lows["x"], highs["x"], streets.spacing, cross_x)[::-1]
        network.add_line(east + west)  # joined at the east edge; the west edge joins below
        network.add_line([west[-1], east[0]])
    for at in streets.across["y"]:
        south = line_points(at - offset, "y", lows["y"], highs["y"], streets.spacing, cross_y)
        north = line_points(at + offset, "y", lows["y"], highs["y"], streets.spacing, cross_y)[::-1]
        network.add_line(south + north)
        network.add_line([north[-1], south[0]])
    return network


def number_nodes(networks):
    """Node ids over all networks: by network, then by row, then by column."""
    ids = {}
    cells = []
    for index, network in enumerate(networks):
        points = sorted({p for line in network.lines for p in line}, key=lambda p: (p[1], p[0]))
        for point in points:
            ids[(index, point)] = len(cells)
            cells.append((index, point))
    links = [[] for _ in cells]
    for index, network in enumerate(networks):
        for line in network.lines:
            for a, b in zip(line, line[1:]):
                if a == b:
                    continue
                target = ids[(index, b)]
                source = links[ids[(index, a)]]
                if target not in source:
                    source.append(target)
    return ids, cells, links


def nearest_node(cells, network_index, x, y):
    best = None
    for node, (index, (nx, ny)) in enumerate(cells):
        if index != network_index:
            continue
        distance = (nx - x) ** 2 + (ny - y) ** 2
        if best is None or distance < best[0]:
            best = (distance, node)
    return best


def check_rect(name, x, y, w, h, width, height):
    if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > width or y + h > height:
        raise PlanError(f"{name} at ({x}, {y}) size {w} x {h} does not lie on the map")


def place_entities(plan, streets, ground):
    """Buildings (blocking) and objects (not blocking), numbered from 1 in plan order."""
    entities = []
    for block in plan.findall("block"):
        bx0, by0, bx1, by1 = streets.block(number(block, "column"), number(block, "row"))
        for item in block:
            if item.tag not in ("building", "object"):
                raise PlanError(f"<block> may hold <building> and <object>, not <{item.tag}>")
            x, y = bx0 + number(item, "x"), by0 + number(item, "y")
            w, h = number(item, "w", 1), number(item, "h", 1)
            mesh = item.get("mesh")
            if not mesh:
                raise PlanError(f"<{item.tag}> needs a mesh")
            label = f"<{item.tag} mesh=\"{mesh}\">"
            if x < bx0 or y < by0 or x + w > bx1 or y + h > by1:
                raise PlanError(f"{label} at ({x}, {y}) leaves its block")
            if item.tag == "building":
                if (ground[y : y + h, x : x + w] != GROUND_OPEN).any():
                    raise PlanError(f"{label} at ({x}, {y}) overlaps another building or a wall")
                ground[y : y + h, x : x + w] = GROUND_BUILDING
            elif (ground[y : y + h, x : x + w] >= GROUND_BUILDING).any():
                raise PlanError(f"{label} at ({x}, {y}) stands on a building or a wall")
            height = real(item, "height", BUILDING_DEFAULT_HEIGHT if item.tag == "building" else 5.0)
            entities.append((mesh, item.get("unit", ""), x, y, w, h, height))
    return entities


def paint_walls(plan, ground, width, height):
    for wall in plan.findall("wall"):
        x, y, w, h = (number(wall, k) for k in ("x", "y", "w", "h"))
        check_rect("<wall>", x, y, w, h, width, height)
        ground[y : y + h, x : x + w] = GROUND_WALL


def check_zones(plan, ground, width, height):
    names = set()
    for zone in plan.findall("zone"):
        name = zone.get("name", "")
        x1, y1, x2, y2 = (number(zone, k) for k in ("x1", "y1", "x2", "y2"))
        check_rect(f"<zone name=\"{name}\">", x1, y1, x2 - x1 + 1, y2 - y1 + 1, width, height)
        if name and name in names:
            raise PlanError(f"two zones are named '{name}'")
        names.add(name)
        for prop in zone:
            if prop.tag != "property" or prop.get("name") is None or prop.get("value") is None:
                raise PlanError(f"<zone name=\"{name}\"> holds only <property name=... value=...>")
        if (ground[y1 : y2 + 1, x1 : x2 + 1] >= GROUND_BUILDING).all():
            raise PlanError(f"<zone name=\"{name}\"> has no open cell")


def find_starts(plan, networks, cells):
    names = [n.name for n in networks]
    starts = []
    for start in plan.findall("start"):
        network = start.get("network", "")
        if network not in names:
            raise PlanError(f"<start network=\"{network}\"> names no road network")
        x, y = number(start, "x"), number(start, "y")
        best = nearest_node(cells, names.index(network), x, y)
        if best is None or best[0] > START_SNAP * START_SNAP:
            raise PlanError(f"<start> at ({x}, {y}) lies far from every node of '{network}'")
        starts.append((names.index(network), best[1], number(start, "value", 0)))
    for spawn in plan.findall("spawn"):
        if spawn.get("network") not in names:
            raise PlanError(f"<spawn template=\"{spawn.get('template')}\"> names no road network")
    return starts


def header(magic, fingerprint, width, height):
    return magic + struct.pack("<IIII", FORMAT_VERSION, fingerprint, width, height)


def text(value):
    data = value.encode("cp1252")
    return struct.pack("<I", len(data)) + data


def write_graph(path, head, networks, cells, links, starts, entities):
    out = bytearray(head)
    out += struct.pack("<I", len(networks))
    for network in networks:
        out += text(network.name)
    out += struct.pack("<I", len(cells))
    for node, (index, (x, y)) in enumerate(cells):
        out += struct.pack("<hhII", x, y, index, len(links[node]))
        for target in links[node]:
            out += struct.pack("<i", target)
    out += struct.pack("<I", len(starts))
    for index, node, value in starts:
        out += struct.pack("<Iii", index, node, value)
    out += struct.pack("<I", len(entities))
    for mesh, unit, x, y, w, h, height in entities:
        out += text(mesh) + text(unit) + struct.pack("<hhhhf", x, y, w, h, height)
    path.write_bytes(bytes(out))


def write_minimap(path, ground):
    """The ground seen from above, as the minimap draws its markers over it: world z to the right and
    world x downwards, so the picture's rows are the map's columns."""
    from PIL import Image

    palette = numpy.zeros((256, 3), dtype=numpy.uint8)
    for kind, rgb in MINIMAP_COLOURS.items():
        palette[kind] = rgb
    pixels = palette[ground.T]
    pixels = pixels.repeat(MINIMAP_SCALE, axis=0).repeat(MINIMAP_SCALE, axis=1)
    Image.fromarray(pixels, "RGB").save(path, "PNG", optimize=False)


def generate(plan_path, out_dir):
    data = plan_path.read_bytes()
    plan = ElementTree.fromstring(data)
    if plan.tag != "map":
        raise PlanError("the plan's root must be <map>")
    width, height = number(plan, "width"), number(plan, "height")
    if width <= 0 or height <= 0 or width % SECTOR_CELLS or height % SECTOR_CELLS:
        raise PlanError(f"the map's sides must be multiples of {SECTOR_CELLS} cells")

    streets = Streets(plan, width, height)
    ground = numpy.full((height, width), GROUND_OPEN, dtype=numpy.uint8)
    streets.paint(ground)
    paint_walls(plan, ground, width, height)
    entities = place_entities(plan, streets, ground)
    check_zones(plan, ground, width, height)

    networks = []
    for road in plan.findall("road"):
        offsets = {"lanes": LANE_OFFSET, "pavements": streets.pavement_offset()}
        kind = road.get("follows")
        if kind not in offsets or not road.get("name"):
            raise PlanError("<road> needs a name and follows=\"lanes\" or follows=\"pavements\"")
        networks.append(build_network(road.get("name"), offsets[kind], streets))
    _, cells, links = number_nodes(networks)
    starts = find_starts(plan, networks, cells)

    heights = numpy.where(ground == GROUND_CARRIAGEWAY, 0.0, KERB_HEIGHT).astype("<f4")

    fingerprint = fnv1a(data)
    stem = plan_path.stem
    out_dir.mkdir(parents=True, exist_ok=True)
    (out_dir / f"{stem}.cm").write_bytes(header(b"SCCM", fingerprint, width, height) + ground.tobytes())
    (out_dir / f"{stem}.hm").write_bytes(header(b"SCHM", fingerprint, width, height) + heights.tobytes())
    head = header(b"SCGM", fingerprint, width, height)
    write_graph(out_dir / f"{stem}.gm", head, networks, cells, links, starts, entities)
    write_minimap(out_dir / f"{stem}_minimap.png", ground)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: make_map.py PLAN.xml OUT_DIR")
    plan_path = Path(sys.argv[1])
    try:
        generate(plan_path, Path(sys.argv[2]))
    except (PlanError, ElementTree.ParseError) as error:
        sys.exit(f"{plan_path}: {error}")


if __name__ == "__main__":
    main()
