"""Buildings from a short description: walls, windows, a door and a roof that tell the use.

A building stands on its footprint centred on the origin, front door facing +z. Its footprint is
given in map cells of 10 world units, and the whole model, eaves, steps and porches too, keeps one
unit clear of each edge so that neighbours never touch and nothing reaches over the pavement.
"""

from . import models
from . import vec
from .mesh import Mesh
from .palette import colour, shade

CELL = 10.0
MARGIN = 1.0        # clear of the footprint's edges
FLOOR = 32.0        # storey height in world units
PLINTH = 3.0
WINDOW_W, WINDOW_H = 9.0, 14.0
DOOR_W, DOOR_H = 11.0, 22.0
OVERHANG = 2.5
DEPTH = 0.6         # how far frames stand out of a wall
EAVES = OVERHANG + 1.0  # the widest a roof or a coping reaches past its walls
# How far each use builds out in front of its door wall: steps, canopies, awnings, porticos.
PORCH = {"home": 6.0, "shop": 9.0, "bank": 18.0, "police": 7.0, "hall": 4.0, "flats": 6.0, "office": 7.0}


class Building:
    def __init__(self, spec):
        self.spec = spec
        cells = spec["cells"]
        self.porch = PORCH[spec["use"]]
        self.w = cells[0] * CELL - 2 * (MARGIN + EAVES)
        self.d = cells[1] * CELL - 2 * (MARGIN + EAVES) - max(0.0, self.porch - EAVES)
        self.floors = spec.get("floors", 1)
        self.h = PLINTH + self.floors * FLOOR
        self.walls = colour(spec.get("walls", "stucco"))
        self.trim = colour(spec.get("trim", "cream"))
        self.roof_colour = colour(spec.get("roof colour", "slate roof"))
        self.mesh = Mesh()

    def c(self, key, default):
        return colour(self.spec.get(key, default))

    # Shell -----------------------------------------------------------------------------------

    def body(self, w, d, h, walls, x=0.0, z=0.0):
        self.mesh.box(walls, (x - w / 2, 0, z - d / 2), (x + w / 2, h, z + d / 2))
        plinth = shade(walls, 0.72)
        self.mesh.box(plinth, (x - w / 2 - 0.3, 0, z - d / 2 - 0.3), (x + w / 2 + 0.3, PLINTH, z + d / 2 + 0.3))

    def band(self, y, height, rgb, w=None, d=None):
        """A string course round the walls."""
        w = self.w if w is None else w
        d = self.d if d is None else d
        self.mesh.box(rgb, (-w / 2 - 0.4, y, -d / 2 - 0.4), (w / 2 + 0.4, y + height, d / 2 + 0.4))

    def sides(self, w, d):
        """The four facades of a w by d block as (yaw, width, distance from the centre), front
        first; facing (yaw, distance) places a facade's face at z = 0."""
        return [(0, w, d / 2), (90, d, w / 2), (180, w, d / 2), (270, d, w / 2)]

    def facing(self, yaw, distance, x=0.0, z=0.0):
        return self.mesh.placed(vec.add((x, 0, z), vec.rotate_y((0, 0, distance), yaw)), yaw)

    # Openings, drawn on a facade whose face lies at z = 0 in the placed frame ------------------

    def window(self, x, y, w=WINDOW_W, h=WINDOW_H, lit=False, arched=False):
        m = self.mesh
        m.box(self.trim, (x - w / 2 - 1, y - 1.2, 0), (x + w / 2 + 1, y, DEPTH * 2.2))
        m.box(self.trim, (x - w / 2 - 0.6, y, 0), (x + w / 2 + 0.6, y + h + 0.6, DEPTH))
        glass = colour("window lit") if lit else colour("window")
        with m.bound(material="glow" if lit else "glass"):
            m.box(glass, (x - w / 2, y, 0), (x + w / 2, y + h, DEPTH + 0.1))
            if arched:
                m.prism(glass, [(x - w / 2, y + h), (x + w / 2, y + h), (x, y + h + w * 0.6)], 0, DEPTH + 0.1)
        m.box(self.trim, (x - 0.35, y, 0), (x + 0.35, y + h, DEPTH + 0.3))
        if not arched:
            m.box(self.trim, (x - w / 2, y + h * 0.55, 0), (x + w / 2, y + h * 0.55 + 0.6, DEPTH + 0.3))

    def door(self, x, w=DOOR_W, h=DOOR_H, double=False):
        m = self.mesh
        wood = self.c("door", "timber")
        m.box(self.trim, (x - w / 2 - 1.2, PLINTH, 0), (x + w / 2 + 1.2, PLINTH + h + 1.2, DEPTH))
        m.box(wood, (x - w / 2, PLINTH, 0), (x + w / 2, PLINTH + h, DEPTH + 0.2))
        if double:
            m.box(shade(wood, 0.7), (x - 0.3, PLINTH, 0), (x + 0.3, PLINTH + h, DEPTH + 0.4))
        m.box(colour("gold"), (x + w / 2 - 2.2, PLINTH + h * 0.45, 0), (x + w / 2 - 1.4, PLINTH + h * 0.5, DEPTH + 0.7))
        m.box(shade(self.walls, 0.65), (x - w / 2 - 2, 0, 0), (x + w / 2 + 2, PLINTH, 4.0))

    def window_rows(self, width, count, floors, skip_ground_centre=False, lit_every=0, arched=False):
        if count <= 0:
            return
        step = width / count
        n = 0
        for floor in range(floors):
            y = PLINTH + floor * FLOOR + 10.0
            for i in range(count):
                x = -width / 2 + step * (i + 0.5)
                if skip_ground_centre and floor == 0 and abs(x) < DOOR_W:
                    continue
                n += 1
                self.window(x, y, lit=lit_every and n % lit_every == 0, arched=arched)

    def facades(self, front_windows, side_windows, lit_every=5):
        for yaw, width, distance in self.sides(self.w, self.d):
            count = front_windows if yaw in (0, 180) else side_windows
            with self.facing(yaw, distance):
                self.window_rows(width - 8, count, self.floors, skip_ground_centre=(yaw == 0),
                                 lit_every=lit_every)
                if yaw == 0:
                    self.door(0)

    # Roofs -----------------------------------------------------------------------------------

    def gable(self, w, d, base, rise, x=0.0, z=0.0):
        """A ridge along x over a w by d block, gable walls in the wall colour."""
        m = self.mesh
        with m.placed((x, 0, z), 90):
            m.prism(self.walls, [(-d / 2, base), (d / 2, base), (0, base + rise)], -w / 2, w / 2)
            t = 1.2
            run = d / 2 + OVERHANG
            drop = rise * OVERHANG / (d / 2)
            for sign in (-1, 1):
                a = (sign * run, base - drop)
                b = (0, base + rise)
                lower = [(a[0], a[1]), (b[0], b[1]), (b[0], b[1] + t), (a[0], a[1] + t)]
                if sign > 0:
                    lower.reverse()
                m.prism(self.roof_colour, lower, -w / 2 - OVERHANG, w / 2 + OVERHANG,
                        end_colour=shade(self.roof_colour, 0.8))

    def hip(self, w, d, base, rise):
        m = self.mesh
        o = OVERHANG
        x0, x1, z0, z1 = -w / 2 - o, w / 2 + o, -d / 2 - o, d / 2 + o
        y0, y1 = base - 0.8, base + rise
        inset = min(w, d) / 2
        r0, r1 = x0 + inset, x1 - inset
        if r1 < r0:
            r0 = r1 = 0.0
        roof = self.roof_colour
        m.quad(roof, (x0, y0, z1), (x1, y0, z1), (r1, y1, 0), (r0, y1, 0))
        m.quad(roof, (x1, y0, z0), (x0, y0, z0), (r0, y1, 0), (r1, y1, 0))
        m.triangle(shade(roof, 0.92), (x1, y0, z1), (x1, y0, z0), (r1, y1, 0))
        m.triangle(shade(roof, 0.92), (x0, y0, z0), (x0, y0, z1), (r0, y1, 0))
        m.box(shade(roof, 0.7), (x0, y0 - 1.0, z0), (x1, y0, z1))

    def flat(self, w, d, base, parapet=3.5):
        m = self.mesh
        coping = shade(self.walls, 0.85)
        m.box(colour("concrete"), (-w / 2 + 1, base, -d / 2 + 1), (w / 2 - 1, base + 0.4, d / 2 - 1))
        for yaw, width, distance in self.sides(w, d):
            with self.facing(yaw, distance):
                m.box(coping, (-width / 2 - 0.4, base, -1.2), (width / 2 + 0.4, base + parapet, 0.4))

    def roof_plant(self, w, d, base):
        """What stands on a flat roof: a hatch, a skylight and the boxes of the air handling."""
        m = self.mesh
        metal, dark = colour("steel"), colour("gunmetal")
        m.box(shade(self.walls, 0.8), (-w / 2 + 6, base, -d / 2 + 6), (-w / 2 + 14, base + 4, -d / 2 + 14))
        m.box(dark, (-w / 2 + 7, base + 4, -d / 2 + 7), (-w / 2 + 13, base + 4.6, -d / 2 + 13))
        with m.bound(material="glass"):
            m.box(colour("window"), (-6, base, -4), (6, base + 2.0, 8))
        m.box(self.trim, (-6.6, base, -4.6), (6.6, base + 1.2, 8.6))
        for i in range(2 if w > 60 else 1):
            x = w / 2 - 12 - i * 14
            m.box(metal, (x - 5, base, d / 2 - 18), (x + 5, base + 6, d / 2 - 8))
            m.tube(dark, (x, base + 6, d / 2 - 13), (x, base + 6.4, d / 2 - 13), 3.5, sides=8)
        m.tube(dark, (w / 4, base, -d / 4), (w / 4, base + 9, -d / 4), 0.8, sides=6)

    def spire(self, x, z, size, base, rise, rgb):
        m = self.mesh
        h = size / 2
        top = (x, base + rise, z)
        corners = [(x - h, base, z + h), (x + h, base, z + h), (x + h, base, z - h), (x - h, base, z - h)]
        for i in range(4):
            m.triangle(shade(rgb, 1.0 if i % 2 == 0 else 0.9), corners[i], corners[(i + 1) % 4], top)

    def chimney(self, x, z, top):
        m = self.mesh
        brick = colour("brick")
        m.box(brick, (x - 2.5, top - 14, z - 2.5), (x + 2.5, top, z + 2.5))
        m.box(shade(brick, 0.8), (x - 3, top, z - 3), (x + 3, top + 1.2, z + 3))

    def roof(self):
        kind = self.spec.get("roof", "gable")
        rise = self.spec.get("roof rise", min(self.d, 60) * 0.45)
        if kind == "gable":
            self.gable(self.w, self.d, self.h, rise)
        elif kind == "hip":
            self.hip(self.w, self.d, self.h, rise)
        elif kind == "flat":
            self.flat(self.w, self.d, self.h)
            self.roof_plant(self.w, self.d, self.h + 0.4)
        if self.spec.get("chimney"):
            self.chimney(self.w / 2 - 10, -self.d / 6, self.h + rise * 0.85)

    # Uses ------------------------------------------------------------------------------------

    def home(self):
        self.body(self.w, self.d, self.h, self.walls)
        self.band(PLINTH + FLOOR - 1, 1.2, self.trim)
        self.facades(self.spec.get("windows", 3), self.spec.get("side windows", 2))
        with self.mesh.placed((0, 0, self.d / 2), 0):
            self.mesh.box(self.roof_colour, (-9, PLINTH + DOOR_H + 2, 0), (9, PLINTH + DOOR_H + 3.2, 6))
        self.roof()

    def shop(self):
        m = self.mesh
        self.body(self.w, self.d, self.h, self.walls)
        awning = self.c("awning", "sky")
        sign = self.c("sign", "gold")
        self.floors -= 1
        with m.placed((0, FLOOR, 0), 0):
            self.facades(self.spec.get("windows", 3), self.spec.get("side windows", 2))
        self.floors += 1
        with m.placed((0, 0, self.d / 2), 0):
            self.door(0, double=True)
            for x in (-self.w / 4 - 2, self.w / 4 + 2):
                self.window(x, PLINTH + 3, w=self.w / 2 - 20, h=18, lit=True)
            self.awning(awning, self.w - 6)
            m.box(sign, (-self.w / 2 + 6, PLINTH + FLOOR - 6, 0), (self.w / 2 - 6, PLINTH + FLOOR + 1, 1.6))
            m.box(shade(sign, 0.6), (-self.w / 4, PLINTH + FLOOR - 4, 1.6), (self.w / 4, PLINTH + FLOOR - 1, 2.0))
        self.band(PLINTH + FLOOR + 1, 1.2, self.trim)
        self.roof()

    def awning(self, rgb, width, y=PLINTH + 23, reach=9.0, drop=5.0):
        stripes = int(width // 6)
        step = width / stripes
        for i in range(stripes):
            x0 = -width / 2 + i * step
            tint = rgb if i % 2 == 0 else colour("white")
            self.mesh.quad(tint, (x0, y - drop, reach), (x0 + step, y - drop, reach), (x0 + step, y, 0), (x0, y, 0))
            under = y - 0.2
            self.mesh.quad(shade(tint, 0.6), (x0, under, 0), (x0 + step, under, 0), (x0 + step, under - drop, reach),
                           (x0, under - drop, reach))
            self.mesh.quad(shade(tint, 0.9), (x0, y - drop - 2, reach), (x0 + step, y - drop - 2, reach),
                           (x0 + step, y - drop, reach), (x0, y - drop, reach))

    def bank(self):
        m = self.mesh
        stone = self.walls
        self.body(self.w, self.d, self.h, stone)
        self.band(self.h - 5, 5, self.trim)
        self.band(PLINTH + FLOOR - 1, 1.5, self.trim)
        self.facades(self.spec.get("windows", 4), self.spec.get("side windows", 3), lit_every=0)
        columns = self.spec.get("columns", 6)
        width = self.w * 0.7
        with m.placed((0, 0, self.d / 2), 0):
            m.box(shade(stone, 0.85), (-width / 2 - 3, 0, 0), (width / 2 + 3, PLINTH + 1.5, 12))
            for step in range(3):
                m.box(shade(stone, 0.8), (-width / 2, 0, 12 + step * 2.0), (width / 2, PLINTH - step, 14 + step * 2.0))
            for i in range(columns):
                x = -width / 2 + width * (i + 0.5) / columns
                m.tube(self.trim, (x, PLINTH + 1.5, 9), (x, self.h - 5, 9), 1.8, 1.5, sides=8)
            m.box(self.trim, (-width / 2 - 3, self.h - 5, 0), (width / 2 + 3, self.h, 12))
            m.prism(stone, [(-width / 2 - 4, self.h), (width / 2 + 4, self.h), (0, self.h + 14)], 0, 12.5,
                    end_colour=self.trim)
            m.box(colour("gold"), (-width / 5, self.h - 4, 12), (width / 5, self.h - 1, 12.6))
        self.flat(self.w, self.d, self.h, parapet=2.0)
        self.hip(self.w - 16, self.d - 16, self.h + 0.8, 10)

    def police(self):
        m = self.mesh
        self.body(self.w, self.d, self.h, self.walls)
        self.band(PLINTH + FLOOR - 2, 3.0, colour("police blue"))
        self.facades(self.spec.get("windows", 4), self.spec.get("side windows", 3))
        with m.placed((0, 0, self.d / 2), 0):
            m.box(colour("police blue"), (-12, PLINTH + DOOR_H + 2, 0), (12, PLINTH + DOOR_H + 7, 2))
            with m.bound(material="glow"):
                m.block(colour("lamp"), (0, PLINTH + DOOR_H + 10, 1.5), (3, 3, 3))
            m.box(self.roof_colour, (-10, PLINTH + DOOR_H + 1, 0), (10, PLINTH + DOOR_H + 2, 7))
        self.flat(self.w, self.d, self.h)
        self.roof_plant(self.w, self.d, self.h + 0.4)
        x, z = -self.w / 2 + 8, -self.d / 2 + 8
        m.tube(colour("steel"), (x, self.h, z), (x, self.h + 30, z), 0.5, 0.3, sides=4)
        m.box(colour("police blue"), (x, self.h + 22, z - 0.2), (x + 10, self.h + 29, z + 0.2))
        m.box(colour("gold"), (x, self.h + 24.5, z - 0.25), (x + 10, self.h + 26.5, z + 0.25))

    def hall(self):
        """A tall meeting hall with a bell tower: the town's place of worship."""
        m = self.mesh
        nave_d = self.d - 26
        z_nave = -13
        self.body(self.w, nave_d, self.h, self.walls, z=z_nave)
        for sign in (-1, 1):
            with self.facing(90 * sign, self.w / 2, z=z_nave):
                self.window_rows(nave_d - 12, self.spec.get("side windows", 4), 1, arched=True)
        self.gable(self.w, nave_d, self.h, self.spec.get("roof rise", 34), z=z_nave)
        tower = 20.0
        tower_h = self.h + 30
        tz = self.d / 2 - tower / 2
        self.body(tower, tower, tower_h, self.walls, z=tz)
        with m.placed((0, 0, self.d / 2), 0):
            self.door(0, w=12, h=24, double=True)
            with m.bound(material="glass"):
                m.tube(colour("window"), (0, tower_h - 16, 0), (0, tower_h - 16, DEPTH + 0.2), 4.0, sides=10)
            m.tube(self.trim, (0, tower_h - 16, -0.1), (0, tower_h - 16, DEPTH), 5.0, sides=10)
        with m.placed((0, tower_h - 2, tz), 0):
            m.box(self.trim, (-tower / 2 - 1, 0, -tower / 2 - 1), (tower / 2 + 1, 2, tower / 2 + 1))
            with m.bound(material="glow"):
                m.block(colour("lamp"), (0, 7, 0), (8, 8, 8))
            for cx in (-1, 1):
                for cz in (-1, 1):
                    m.box(self.trim, (cx * 8 - 2, 2, cz * 8 - 2), (cx * 8 + 2, 12, cz * 8 + 2))
            m.box(self.trim, (-tower / 2 - 1, 12, -tower / 2 - 1), (tower / 2 + 1, 14, tower / 2 + 1))
        self.spire(0, tz, tower + 2, tower_h + 12, 34, self.roof_colour)

    def flats(self):
        """A block of flats: floors of windows, balconies on the front, a flat roof."""
        m = self.mesh
        self.body(self.w, self.d, self.h, self.walls)
        for floor in range(1, self.floors):
            self.band(PLINTH + floor * FLOOR - 1, 1.0, self.trim)
        self.facades(self.spec.get("windows", 4), self.spec.get("side windows", 3), lit_every=4)
        rail = self.c("railing", "gunmetal")
        count = self.spec.get("windows", 4)
        step = (self.w - 8) / count
        with self.facing(0, self.d / 2):
            m.box(self.roof_colour, (-9, PLINTH + DOOR_H + 2, 0), (9, PLINTH + DOOR_H + 3.2, 6))
            for floor in range(1, self.floors):
                y = PLINTH + floor * FLOOR
                for i in range(0, count, 2):
                    x = -(self.w - 8) / 2 + step * (i + 0.5)
                    m.box(self.trim, (x - 7, y, 0), (x + 7, y + 1.2, 5.5))
                    m.box(rail, (x - 7, y + 1.2, 5.0), (x + 7, y + 8, 5.5))
                    for side in (-1, 1):
                        m.box(rail, (x + side * 7 - 0.25, y + 1.2, 0), (x + side * 7 + 0.25, y + 8, 5.5))
        self.flat(self.w, self.d, self.h)
        self.roof_plant(self.w, self.d, self.h + 0.4)

    def office(self):
        """Offices: bands of glass between floor slabs, a glazed entrance, a flat roof."""
        m = self.mesh
        self.body(self.w, self.d, self.h, self.walls)
        for yaw, width, distance in self.sides(self.w, self.d):
            with self.facing(yaw, distance):
                for floor in range(self.floors):
                    y = PLINTH + floor * FLOOR
                    if floor == 0 and yaw == 0:
                        continue
                    with m.bound(material="glass"):
                        m.box(colour("window"), (-width / 2 + 3, y + 6, 0), (width / 2 - 3, y + FLOOR - 4, DEPTH))
                    for i in range(int(width // 12) + 1):
                        x = -width / 2 + 3 + i * (width - 6) / int(width // 12)
                        m.box(self.trim, (x - 0.4, y + 6, 0), (x + 0.4, y + FLOOR - 4, DEPTH + 0.3))
        with self.facing(0, self.d / 2):
            with m.bound(material="glow"):
                m.box(colour("window lit"), (-14, PLINTH, 0), (14, PLINTH + 22, DEPTH))
            for x in (-14, -5, 5, 14):
                m.box(self.trim, (x - 0.5, PLINTH, 0), (x + 0.5, PLINTH + 22, DEPTH + 0.4))
            m.box(self.trim, (-18, PLINTH + 23, 0), (18, PLINTH + 25, 7))
            m.box(shade(self.walls, 0.65), (-16, 0, 0), (16, PLINTH, 4.0))
        self.flat(self.w, self.d, self.h)
        self.roof_plant(self.w, self.d, self.h + 0.4)

    def build(self):
        # The walls stand back by the porch, so that it too stays inside the footprint.
        with self.mesh.placed((0, 0, -max(0.0, self.porch - EAVES) / 2), 0):
            getattr(self, self.spec["use"])()
        return self.mesh


@models.builder("building")
def _building(doc, name, spec):
    mesh = Building(spec).build()
    top = round(mesh.bounds()[1][1], 1)
    extras = {"footprint": list(spec["cells"]), "height": top}
    doc.root(doc.node(name, mesh=mesh.emit(doc, name), extras=extras))
