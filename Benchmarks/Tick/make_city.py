#!/usr/bin/python3
"""Writes the plans of the benchmark cities and their mission scripts.

    make_city.py OUT_DIR

Each city is a grid of blocks between avenues 64 cells apart, with houses, shops and offices at the
blocks' corners, a walled yard that nobody can enter in every third block, eight multiplayer starts
(four a side) and the town's roads. The cities differ only in size: each has the same number of cells
for every unit that the benchmark places, so that they are equally crowded. The map grids are then made
from the plans as the game's own maps are.
"""

import sys
from pathlib import Path

# The game view's city: 1,000 units, 100 of them where the camera looks.
CROWD = "crowd"
CROWD_SIZE = 256
CROWD_SCRIPT = "crowd.crs"

# Units placed by the benchmark, and the city's size in cells (sides in whole sectors of 64 cells):
# 65.5 cells a unit.
CITIES = {500: (256, 128), 2000: (512, 256), 4000: (512, 512)}
SCRIPT = "city.crs"

STREET_PERIOD = 64
FIRST_STREET = 32
STREET_BAND = 6  # half the carriageway and the pavement

# Meshes of the buildings table with their footprints in cells.
HOUSES = [("townhouse", 6, 7), ("cottage", 7, 6), ("corner_shop", 8, 7), ("flats", 10, 8),
          ("offices", 10, 9), ("terrace", 5, 7), ("counting_house", 10, 8)]
HOUSE_MARGIN = 3
YARD_INSIDE = 7
YARD_EVERY = 3

START_SIDES = ["multiplayer_top", "multiplayer_bottom"]
START_COLOURS = ["0x87CEEB", "0xB01020", "0xF0D060", "0x401020", "0x6090F0", "0x802040", "0xE0E0E0",
                 "0x200808"]


def streets(limit):
    return [at for at in range(FIRST_STREET, limit, STREET_PERIOD) if at + STREET_BAND <= limit]


def spans(positions, limit):
    result, start = [], 0
    for at in positions:
        result.append((start, at - STREET_BAND))
        start = at + STREET_BAND
    result.append((start, limit))
    return result


def block_plan(column, row, width, height, index):
    """The houses at the corners of one block that has room for them."""
    houses = []
    corners = [(HOUSE_MARGIN, HOUSE_MARGIN), (width - HOUSE_MARGIN, HOUSE_MARGIN),
               (HOUSE_MARGIN, height - HOUSE_MARGIN), (width - HOUSE_MARGIN, height - HOUSE_MARGIN)]
    for corner, (cx, cy) in enumerate(corners):
        mesh, w, h = HOUSES[(index + corner) % len(HOUSES)]
        x = cx if corner % 2 == 0 else cx - w
        y = cy if corner < 2 else cy - h
        if width >= 2 * (w + HOUSE_MARGIN) + 2 and height >= 2 * (h + HOUSE_MARGIN) + 2:
            houses.append(f'    <building mesh="{mesh}" x="{x}" y="{y}" w="{w}" h="{h}" height="60"/>')
    if not houses:
        return []
    return [f'  <block column="{column}" row="{row}">'] + houses + ["  </block>"]


def yard(x0, y0, width, height):
    """Four walls around an open square in the middle of a block."""
    side = YARD_INSIDE + 2
    x, y = x0 + (width - side) // 2, y0 + (height - side) // 2
    return [f'  <wall x="{x}" y="{y}" w="{side}" h="1"/>',
            f'  <wall x="{x}" y="{y + side - 1}" w="{side}" h="1"/>',
            f'  <wall x="{x}" y="{y + 1}" w="1" h="{YARD_INSIDE}"/>',
            f'  <wall x="{x + side - 1}" y="{y + 1}" w="1" h="{YARD_INSIDE}"/>']


def city(comment, width, height, script):
    """The plan's head: its streets, roads, blocks and walled yards."""
    along_x, along_y = streets(height), streets(width)
    columns, rows = spans(along_y, width), spans(along_x, height)
    lines = ['<?xml version="1.0" encoding="windows-1252"?>',
             f"<!-- {comment} -->",
             f'<map width="{width}" height="{height}" script="{script}">',
             '  <streets carriageway="8" pavement="2" spacing="8">']
    lines += [f'    <street along="x" at="{at}"/>' for at in along_x]
    lines += [f'    <street along="y" at="{at}"/>' for at in along_y]
    lines += ["  </streets>", '  <road name="drive" follows="lanes"/>', '  <road name="walk" follows="pavements"/>']
    blocks = [(c, r) for r in range(len(rows)) for c in range(len(columns))]
    for index, (c, r) in enumerate(blocks):
        (x0, x1), (y0, y1) = columns[c], rows[r]
        lines += block_plan(c, r, x1 - x0, y1 - y0, index)
        if index % YARD_EVERY == 1 and x1 - x0 >= 40 and y1 - y0 >= 40:
            lines += yard(x0, y0, x1 - x0, y1 - y0)
    return lines


def plan(units, width, height):
    lines = city(f"A benchmark city of {width} x {height} cells for {units} units.", width, height, SCRIPT)
    along_x, along_y = streets(height), streets(width)
    # Eight starts on the pavements of the avenues' crossings, spread over the city, the sides
    # alternating.
    crossings = [(x, y) for y in along_x for x in along_y]
    step = max(1, len(crossings) // 8)
    for n in range(8):
        x, y = crossings[(n * step) % len(crossings)]
        x, y = x + STREET_BAND + 1, y + STREET_BAND + 1
        lines += [f'  <zone name="Start{n + 1}" x1="{x}" y1="{y}" x2="{x + 10}" y2="{y + 10}">',
                  f'    <property name="playerside" value="{START_SIDES[n % 2]}"/>',
                  f'    <property name="color" value="{START_COLOURS[n]}"/>',
                  "  </zone>"]
    lines += [f'  <zone name="Square" x1="{along_y[0] + 8}" y1="{along_x[0] + 8}" x2="{along_y[0] + 30}"'
              f' y2="{along_x[0] + 30}"/>']
    lines += [f'  <start network="walk" x="{along_y[0] - 3}" y="2" value="0"/>',
              f'  <start network="drive" x="2" y="{along_x[0] - 2}" value="0"/>',
              '  <spawn template="CivilianMan" network="walk" max="6"/>',
              '  <spawn template="CivilianCar" network="drive" max="4"/>',
              "</map>", ""]
    return "\n".join(lines)


def crowd_plan():
    """A single-player city whose mission brings in the crowd."""
    lines = city("The game view's benchmark city: its mission places 1,000 units, 100 of them in view.",
                 CROWD_SIZE, CROWD_SIZE, CROWD_SCRIPT)
    lines += ['  <zone name="GoodStart" x1="40" y1="40" x2="50" y2="50">',
              '    <property name="playerside" value="good"/>',
              '    <property name="color" value="0x87CEEB"/>',
              "  </zone>",
              '  <zone name="InView" x1="52" y1="58" x2="76" y2="74"/>',
              '  <zone name="Far" x1="150" y1="8" x2="248" y2="248"/>',
              "</map>", ""]
    return "\n".join(lines)


MISSION = """/*
  The benchmark cities' mission: what a mission asks of the game every tick and at every death, walk's
  end and step. A census of both sides every second, a count of the dead and of the walks that ended,
  and the steps of the townsfolk on the square.
*/

on<"-1", "Census">(every("1")){
    if(side_unit_count("AnyUnit", "good", ">", "0")){
        change_var("GoodCensus", "+=", "1");
    }
    if(side_unit_count("AnyUnit", "evil", ">", "0", "", "Square")){
        change_var("EvilOnSquare", "+=", "1");
    }
    recalc_scores();
}

on<"-1", "Losses">(killed("AnyUnit", "AnySide")){
    change_var("Losses", "+=", "1");
}

on<"-1", "Arrivals">(at_finish("Soldier", "AnySide")){
    change_var("Arrivals", "+=", "1");
}

on<"-1", "Strollers">(unit_walked("AnyUnit", "neutral") && unit_inarea("Square")){
    change_var("Strolls", "+=", "1");
}
"""


CROWD_MISSION = """/*
  The game view's benchmark: 1,000 units, and the camera on the 100 in the square where the guardsmen
  walk among the townsfolk. The others walk and stand in the city's far half, out of view. The eye is
  250 high and 290 north of cell (64, 64), pitched 0.71, as the game's own camera stands: at 1024 x 768
  the view's ground runs from row 46 (columns 48 to 80) to row 129 (columns 7 to 121), so the square
  lies 10 cells and more inside it, and the far half 40 cells and more outside.
*/

on<"1", "Crowd">(every("0")){
    set_camera_position("1", "640", "250", "350", "0.71", "0");
    spawn_units("InView", "Soldier", "1", "50");
    spawn_units("InView", "CivilianMan", "0", "50");
    spawn_units("Far", "Volunteer", "1", "300");
    spawn_units("Far", "CivilianWoman", "0", "600");
}

action<"WalkInView">{
    unit_moveto("0", "0", "0", "0", "InView");
}

action<"WalkFar">{
    unit_moveto("0", "0", "0", "0", "Far");
}

on<"-1", "Walks">(every("4")){
    for_every_unit("Soldier", "good", "WalkInView");
    for_every_unit("Volunteer", "good", "WalkFar");
}

/* The townsfolk roam the streets by themselves: one whose feet take him off the square turns back to a
   place on it, as a mission keeps a townsman to his corner. He strays a few cells at most, well inside
   the view. */
on<"-1", "TownsfolkStay">(every("0")){
    for_every_unit("CivilianMan", "neutral", "BackToTheSquare");
}

action<"BackToTheSquare">{
    if(!unit_inarea("InView")){
        unit_moveto("0", "0", "0", "0", "InView");
    }
}
"""


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_city.py OUT_DIR")
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for units, (width, height) in CITIES.items():
        (out / f"city_{units}.xml").write_text(plan(units, width, height), encoding="cp1252")
    (out / SCRIPT).write_text(MISSION, encoding="cp1252")
    (out / f"{CROWD}.xml").write_text(crowd_plan(), encoding="cp1252")
    (out / CROWD_SCRIPT).write_text(CROWD_MISSION, encoding="cp1252")


if __name__ == "__main__":
    main()
