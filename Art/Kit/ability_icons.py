"""The pictures of the abilities on the command bar, one for each name of game/unit_abilities.xml.

Each is a disc in the colour of what the ability is for (healing, faith, the dark arts, stealth,
arms, the town's work, the angels) with a picture of what it does in front. An ability aimed at a
unit wears a ring, one aimed at a spot the marks of a cross-hair, as the orders' pointers do.
"""

import math

from .icon_canvas import GOLD, GOOD, GREEN, INK, RED, SHADE, Canvas

# The discs: what the ability is for.
HEALING = (46, 122, 80, 255)
FAITH = (146, 108, 38, 255)
DARK_ARTS = (128, 30, 46, 255)
STEALTH = (80, 62, 116, 255)
ARMS = (50, 84, 124, 255)
WORK = (36, 102, 108, 255)
ANGELS = (48, 100, 156, 255)

FIRE = (244, 140, 52, 255)
VENOM = (156, 214, 80, 255)
WATER = (150, 218, 250, 255)
SOOT = (28, 26, 30, 255)
WOOD = (190, 140, 92, 255)


def _disc(colour):
    c = Canvas()
    c.circle(0.50, 0.50, 0.46, fill=colour)
    return c


def _star(c, x, y, outer, inner, points, fill, turn=-90.0):
    corners = []
    for k in range(points * 2):
        radius = outer if k % 2 == 0 else inner
        angle = math.radians(turn + 180.0 * k / points)
        corners.append((x + radius * math.cos(angle), y + radius * math.sin(angle)))
    c.polygon(corners, fill)


def _rays(c, x, y, inner, outer, count, fill, width, turn=0.0):
    for k in range(count):
        angle = math.radians(turn + 360.0 * k / count)
        dx, dy = math.cos(angle), math.sin(angle)
        c.line([(x + inner * dx, y + inner * dy), (x + outer * dx, y + outer * dy)], fill, width)


def _bar(c, x0, y0, x1, y1, thickness, fill):
    """A straight bar with square ends from (x0, y0) to (x1, y1)."""
    length = math.hypot(x1 - x0, y1 - y0)
    nx, ny = -(y1 - y0) / length * thickness / 2, (x1 - x0) / length * thickness / 2
    c.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill)


def _figure(c, x, y, size, fill):
    """A person from the front: (x, y) is the middle of the shoulders, size the height of the whole."""
    c.circle(x, y - 0.30 * size, 0.20 * size, fill=fill)
    c.rect(x - 0.34 * size, y - 0.04 * size, x + 0.34 * size, y + 0.70 * size, fill=fill, radius=0.22 * size)


def _flame(c, x, y, size, outer, inner):
    """A flame standing on (x, y), size high."""
    def at(points):
        return [(x + (px - 0.5) * size, y + (py - 0.9) * size) for px, py in points]
    c.polygon(at([(0.50, 0.08), (0.72, 0.38), (0.78, 0.62), (0.66, 0.84), (0.50, 0.90), (0.34, 0.84),
                  (0.22, 0.62), (0.30, 0.42), (0.42, 0.50)]), outer)
    c.polygon(at([(0.50, 0.44), (0.62, 0.64), (0.58, 0.80), (0.50, 0.84), (0.42, 0.80), (0.40, 0.64)]), inner)


def _drop(c, x, y, radius, fill):
    """A drop with its round bottom centred on (x, y)."""
    c.circle(x, y, radius, fill=fill)
    c.polygon([(x - radius * 0.94, y - radius * 0.34), (x, y - radius * 2.3), (x + radius * 0.94, y - radius * 0.34)],
              fill)


def _cloud(c, x, y, size, fill):
    c.circle(x - 0.22 * size, y + 0.04 * size, 0.20 * size, fill=fill)
    c.circle(x + 0.02 * size, y - 0.08 * size, 0.28 * size, fill=fill)
    c.circle(x + 0.26 * size, y + 0.06 * size, 0.18 * size, fill=fill)
    c.rect(x - 0.40 * size, y + 0.02 * size, x + 0.42 * size, y + 0.24 * size, fill=fill, radius=0.10 * size)


def _heart(c, x, y, size, fill):
    c.circle(x - 0.16 * size, y - 0.06 * size, 0.18 * size, fill=fill)
    c.circle(x + 0.16 * size, y - 0.06 * size, 0.18 * size, fill=fill)
    c.polygon([(x - 0.33 * size, y), (x + 0.33 * size, y), (x, y + 0.36 * size)], fill)


def _plus(c, x, y, arm, thickness, fill):
    c.rect(x - thickness, y - arm, x + thickness, y + arm, fill=fill, radius=thickness * 0.3)
    c.rect(x - arm, y - thickness, x + arm, y + thickness, fill=fill, radius=thickness * 0.3)


def _half_capsule(c, middle, end, radius, fill):
    """The half of a capsule from its middle to its round end."""
    (x0, y0), (x1, y1) = middle, end
    heading = math.atan2(y1 - y0, x1 - x0)
    points = [(x0 + radius * math.cos(heading + math.pi / 2), y0 + radius * math.sin(heading + math.pi / 2))]
    for k in range(19):
        angle = heading + math.pi / 2 - math.pi * k / 18
        points.append((x1 + radius * math.cos(angle), y1 + radius * math.sin(angle)))
    points.append((x0 + radius * math.cos(heading - math.pi / 2), y0 + radius * math.sin(heading - math.pi / 2)))
    c.polygon(points, fill)


def _wings(c, fill):
    """A pair of wings either side of the middle, which is left for the angel's sign."""
    for side in (-1, 1):
        def at(points):
            return [(0.50 + side * dx, y) for dx, y in points]
        c.polygon(at([(0.12, 0.46), (0.22, 0.26), (0.40, 0.16), (0.38, 0.30), (0.34, 0.38), (0.38, 0.40),
                      (0.32, 0.50), (0.34, 0.54), (0.26, 0.62), (0.26, 0.66), (0.16, 0.70)]), fill)


# ---- healing ----

def heal():
    c = _disc(HEALING)
    _plus(c, 0.50, 0.50, 0.28, 0.10, INK)
    return c


def divine_heal():
    c = _disc(HEALING)
    # Healing from above: the cross in a burst of golden light.
    _star(c, 0.50, 0.50, 0.42, 0.24, 8, GOLD, turn=-67.5)
    _plus(c, 0.50, 0.50, 0.25, 0.09, INK)
    return c


def cure_disease():
    c = _disc(HEALING)
    # A capsule, half white and half red.
    c.line([(0.28, 0.72), (0.72, 0.28)], INK, 0.24)
    _half_capsule(c, (0.50, 0.50), (0.72, 0.28), 0.12, RED)
    return c


def detox():
    c = _disc(HEALING)
    # The poison's drop drawn up and away.
    _drop(c, 0.40, 0.64, 0.16, VENOM)
    c.circle(0.36, 0.66, 0.05, fill=INK)
    c.line([(0.70, 0.76), (0.70, 0.34)], INK, 0.08)
    c.polygon([(0.56, 0.38), (0.70, 0.18), (0.84, 0.38)], INK)
    return c


# ---- faith ----

def recruit():
    c = _disc(WORK)
    _figure(c, 0.42, 0.46, 0.50, INK)
    _plus(c, 0.72, 0.34, 0.12, 0.045, GOLD)
    return c


def bless():
    c = _disc(FAITH)
    _figure(c, 0.50, 0.56, 0.46, INK)
    c.ellipse(0.32, 0.16, 0.68, 0.28, outline=GOLD, width=0.05)
    return c


def crowd_worship():
    c = _disc(FAITH)
    _figure(c, 0.26, 0.66, 0.30, SHADE)
    _figure(c, 0.74, 0.66, 0.30, SHADE)
    _figure(c, 0.50, 0.60, 0.36, INK)
    _flame(c, 0.50, 0.40, 0.28, GOLD, INK)
    return c


def intervention():
    c = _disc(FAITH)
    # Light breaking through a cloud onto the units below.
    for x0, x1 in ((0.36, 0.24), (0.50, 0.50), (0.64, 0.76)):
        c.polygon([(x0 - 0.04, 0.42), (x0 + 0.04, 0.42), (x1 + 0.07, 0.86), (x1 - 0.07, 0.86)], GOLD)
    _cloud(c, 0.50, 0.32, 0.62, INK)
    return c


def sing():
    c = _disc(FAITH)
    # Two notes on one beam.
    c.ellipse(0.22, 0.62, 0.44, 0.78, fill=INK)
    c.ellipse(0.54, 0.56, 0.76, 0.72, fill=INK)
    c.rect(0.38, 0.26, 0.44, 0.70, fill=INK)
    c.rect(0.70, 0.20, 0.76, 0.64, fill=INK)
    c.polygon([(0.38, 0.26), (0.76, 0.18), (0.76, 0.30), (0.38, 0.38)], INK)
    return c


def sanctuary():
    c = _disc(FAITH)
    # A dome of light over two people.
    c.arc(0.50, 0.72, 0.36, 180, 360, GOLD, 0.07)
    c.line([(0.12, 0.74), (0.88, 0.74)], INK, 0.05)
    _figure(c, 0.37, 0.54, 0.34, INK)
    _figure(c, 0.63, 0.54, 0.34, INK)
    return c


def pray_swear():
    c = _disc(FAITH)
    # Hands joined in prayer, their fingers up and their thumbs crossed, over the sleeves.
    for side in (-1, 1):
        c.polygon([(0.50, 0.20), (0.50 + side * 0.05, 0.14), (0.50 + side * 0.11, 0.18),
                   (0.50 + side * 0.19, 0.48), (0.50 + side * 0.21, 0.62), (0.50 + side * 0.14, 0.74),
                   (0.50, 0.74)], INK)
        c.line([(0.50 + side * 0.05, 0.24), (0.50 + side * 0.10, 0.44)], SHADE, 0.02)
        c.line([(0.50 + side * 0.19, 0.60), (0.50 - side * 0.02, 0.50)], SHADE, 0.025)
        c.polygon([(0.50 + side * 0.01, 0.72), (0.50 + side * 0.20, 0.70), (0.50 + side * 0.26, 0.86),
                   (0.50 + side * 0.01, 0.86)], GOLD)
    c.line([(0.50, 0.18), (0.50, 0.72)], FAITH, 0.012)
    return c


def super_prayer():
    c = _disc(FAITH)
    _star(c, 0.50, 0.50, 0.42, 0.26, 12, GOLD)
    c.circle(0.50, 0.50, 0.24, fill=FAITH)
    _flame(c, 0.50, 0.68, 0.40, INK, GOLD)
    return c


def lords_thunder():
    c = _disc(ARMS)
    _cloud(c, 0.50, 0.26, 0.58, SHADE)
    c.polygon([(0.50, 0.38), (0.36, 0.62), (0.48, 0.62), (0.40, 0.90), (0.68, 0.54), (0.54, 0.54),
               (0.62, 0.38)], GOLD)
    return c


def godly_strike():
    c = _disc(FAITH)
    # A shaft of light coming down on the spot.
    _star(c, 0.50, 0.74, 0.20, 0.09, 8, FIRE)
    c.rect(0.44, 0.16, 0.56, 0.52, fill=INK)
    c.polygon([(0.32, 0.48), (0.68, 0.48), (0.50, 0.72)], INK)
    return c


# ---- the town's people ----

def draft():
    c = _disc(WORK)
    # A loud-hailer calling.
    c.polygon([(0.14, 0.44), (0.26, 0.44), (0.56, 0.26), (0.56, 0.74), (0.26, 0.56), (0.14, 0.56)], INK)
    c.rect(0.26, 0.56, 0.34, 0.72, fill=SHADE, radius=0.02)
    c.arc(0.56, 0.50, 0.14, -50, 50, GOLD, 0.05)
    c.arc(0.56, 0.50, 0.26, -50, 50, GOLD, 0.05)
    return c


def perform():
    c = _disc(WORK)
    # Juggled balls over the performer's head.
    c.arc(0.50, 0.58, 0.26, 190, 350, SHADE, 0.02)
    c.circle(0.24, 0.52, 0.08, fill=RED)
    c.circle(0.50, 0.30, 0.08, fill=GOLD)
    c.circle(0.76, 0.52, 0.08, fill=GOOD)
    _figure(c, 0.50, 0.72, 0.30, INK)
    return c


def build():
    c = _disc(WORK)
    # A hammer.
    _bar(c, 0.30, 0.80, 0.58, 0.40, 0.10, WOOD)
    _bar(c, 0.42, 0.22, 0.74, 0.44, 0.16, INK)
    c.rect(0.68, 0.36, 0.80, 0.54, fill=INK, radius=0.02)
    return c


def mount_turret():
    c = _disc(ARMS)
    for foot in ((0.28, 0.84), (0.72, 0.84), (0.50, 0.86)):
        c.line([(0.48, 0.56), foot], SHADE, 0.05)
    _bar(c, 0.50, 0.48, 0.84, 0.34, 0.08, INK)
    c.rect(0.30, 0.38, 0.62, 0.60, fill=INK, radius=0.04)
    c.rect(0.36, 0.44, 0.46, 0.52, fill=ARMS)
    return c


# ---- the dark arts ----

def affliction():
    c = _disc(DARK_ARTS)
    # A spiral of the ailment closing in.
    points = []
    for k in range(60):
        t = k / 59
        angle = t * 2.6 * 2 * math.pi
        radius = 0.06 + 0.30 * t
        points.append((0.50 + radius * math.cos(angle), 0.50 + radius * math.sin(angle)))
    c.line(points, VENOM, 0.07)
    return c


def burning_touch():
    c = _disc(DARK_ARTS)
    # An open hand with fire in its palm.
    c.rect(0.30, 0.50, 0.66, 0.84, fill=INK, radius=0.08)
    for x, top in ((0.30, 0.30), (0.40, 0.24), (0.50, 0.24), (0.60, 0.30)):
        c.rect(x, top, x + 0.07, 0.56, fill=INK, radius=0.035)
    c.line([(0.64, 0.66), (0.78, 0.48)], INK, 0.08)
    _flame(c, 0.48, 0.78, 0.42, FIRE, GOLD)
    return c


def coercion():
    c = _disc(STEALTH)
    # A puppet on strings.
    c.line([(0.26, 0.18), (0.74, 0.18)], INK, 0.06)
    c.line([(0.50, 0.12), (0.50, 0.26)], INK, 0.06)
    for top, bottom in (((0.28, 0.18), (0.30, 0.60)), ((0.50, 0.26), (0.50, 0.42)),
                        ((0.72, 0.18), (0.70, 0.60))):
        c.line([top, bottom], SHADE, 0.02)
    c.circle(0.50, 0.46, 0.07, fill=GOLD)
    c.rect(0.40, 0.55, 0.60, 0.76, fill=GOLD, radius=0.04)
    c.line([(0.40, 0.58), (0.30, 0.62)], GOLD, 0.05)
    c.line([(0.60, 0.58), (0.70, 0.62)], GOLD, 0.05)
    c.line([(0.45, 0.74), (0.42, 0.88)], GOLD, 0.05)
    c.line([(0.55, 0.74), (0.58, 0.88)], GOLD, 0.05)
    return c


def poison():
    c = _disc(DARK_ARTS)
    # Skull and crossed bones.
    for start, end in (((0.24, 0.62), (0.76, 0.86)), ((0.76, 0.62), (0.24, 0.86))):
        c.line([start, end], VENOM, 0.07)
        for x, y in (start, end):
            c.circle(x, y, 0.05, fill=VENOM)
    c.circle(0.50, 0.42, 0.22, fill=VENOM)
    c.rect(0.40, 0.52, 0.60, 0.70, fill=VENOM, radius=0.04)
    c.circle(0.42, 0.44, 0.06, fill=DARK_ARTS)
    c.circle(0.58, 0.44, 0.06, fill=DARK_ARTS)
    c.polygon([(0.50, 0.52), (0.46, 0.58), (0.54, 0.58)], DARK_ARTS)
    return c


def possession():
    c = _disc(DARK_ARTS)
    # A ghost.
    c.circle(0.50, 0.40, 0.24, fill=INK)
    hem = [(0.26, 0.40), (0.26, 0.80)]
    for k in range(4):
        x = 0.26 + 0.12 * k
        hem += [(x + 0.06, 0.70), (x + 0.12, 0.80)]
    hem.append((0.74, 0.40))
    c.polygon(hem, INK)
    c.ellipse(0.38, 0.34, 0.46, 0.48, fill=SOOT)
    c.ellipse(0.54, 0.34, 0.62, 0.48, fill=SOOT)
    return c


def cry_of_despair():
    c = _disc(DARK_ARTS)
    # A weeping face.
    c.circle(0.50, 0.50, 0.30, fill=INK)
    for x in (0.39, 0.61):
        c.line([(x - 0.07, 0.36 + (0.03 if x < 0.5 else -0.03)), (x + 0.07, 0.36 - (0.03 if x < 0.5 else -0.03))],
               SOOT, 0.03)
        c.circle(x, 0.44, 0.04, fill=SOOT)
    c.arc(0.50, 0.76, 0.16, 215, 325, SOOT, 0.05)
    _drop(c, 0.36, 0.58, 0.05, GOOD)
    return c


def riot():
    c = _disc(DARK_ARTS)
    # A raised fist.
    c.rect(0.38, 0.52, 0.62, 0.88, fill=INK, radius=0.03)
    c.rect(0.30, 0.22, 0.70, 0.56, fill=INK, radius=0.08)
    for x in (0.40, 0.50, 0.60):
        c.line([(x, 0.22), (x, 0.38)], DARK_ARTS, 0.025)
    c.line([(0.32, 0.44), (0.56, 0.44)], DARK_ARTS, 0.025)
    return c


def rumble():
    c = _disc(DARK_ARTS)
    # The ground splitting, with stones thrown up.
    c.polygon([(0.10, 0.60), (0.42, 0.60), (0.48, 0.68), (0.42, 0.74), (0.48, 0.84), (0.16, 0.82)], INK)
    c.polygon([(0.90, 0.60), (0.54, 0.60), (0.60, 0.68), (0.54, 0.74), (0.60, 0.84), (0.84, 0.82)], INK)
    for x, y, size in ((0.30, 0.40, 0.10), (0.52, 0.28, 0.08), (0.70, 0.42, 0.09)):
        c.polygon([(x - size, y), (x - size * 0.2, y - size), (x + size, y - size * 0.3),
                   (x + size * 0.4, y + size * 0.8)], SHADE)
    for x in (0.16, 0.84):
        c.line([(x, 0.48), (x, 0.54)], FIRE, 0.04)
    return c


def fireball():
    c = _disc(DARK_ARTS)
    c.polygon([(0.52, 0.30), (0.20, 0.78), (0.70, 0.48)], FIRE)
    c.polygon([(0.54, 0.36), (0.32, 0.70), (0.64, 0.48)], GOLD)
    c.circle(0.60, 0.40, 0.18, fill=FIRE)
    c.circle(0.62, 0.38, 0.09, fill=GOLD)
    return c


def hell_pit():
    c = _disc(DARK_ARTS)
    c.ellipse(0.16, 0.62, 0.84, 0.84, fill=SOOT)
    _flame(c, 0.36, 0.76, 0.36, FIRE, GOLD)
    _flame(c, 0.64, 0.76, 0.36, FIRE, GOLD)
    _flame(c, 0.50, 0.76, 0.56, FIRE, GOLD)
    return c


def swarm():
    c = _disc(DARK_ARTS)
    # Wasps on the wing.
    for x, y, size in ((0.34, 0.36, 1.3), (0.68, 0.46, 1.3), (0.42, 0.70, 1.1)):
        c.line([(x - 0.24 * size, y + 0.10 * size), (x - 0.12 * size, y + 0.04 * size)], SHADE, 0.02)
        c.ellipse(x - 0.10 * size, y - 0.13 * size, x + 0.01 * size, y - 0.01 * size, fill=INK)
        c.ellipse(x - 0.01 * size, y - 0.13 * size, x + 0.10 * size, y - 0.01 * size, fill=INK)
        c.ellipse(x - 0.10 * size, y - 0.05 * size, x + 0.10 * size, y + 0.05 * size, fill=GOLD)
        for dx in (-0.02, 0.04):
            c.line([(x + dx * size, y - 0.04 * size), (x + dx * size, y + 0.04 * size)], SOOT, 0.025 * size)
    return c


# ---- stealth ----

def heist():
    c = _disc(STEALTH)
    # A sack of money.
    c.circle(0.50, 0.62, 0.26, fill=GOLD)
    c.polygon([(0.40, 0.40), (0.36, 0.22), (0.50, 0.28), (0.64, 0.22), (0.60, 0.40)], GOLD)
    c.rect(0.38, 0.36, 0.62, 0.42, fill=SOOT, radius=0.02)
    c.circle(0.50, 0.64, 0.10, outline=SOOT, width=0.04)
    return c


def pickpocket():
    c = _disc(STEALTH)
    # Two fingers lifting a coin out of a pocket.
    c.circle(0.50, 0.42, 0.14, fill=GOLD)
    c.circle(0.50, 0.42, 0.07, outline=(160, 124, 50, 255), width=0.03)
    c.polygon([(0.24, 0.48), (0.76, 0.48), (0.76, 0.72), (0.50, 0.86), (0.24, 0.72)], INK)
    c.line([(0.30, 0.54), (0.70, 0.54)], SHADE, 0.02)
    c.line([(0.36, 0.12), (0.42, 0.34)], SHADE, 0.07)
    c.line([(0.64, 0.12), (0.58, 0.34)], SHADE, 0.07)
    return c


def sabotage():
    c = _disc(STEALTH)
    # A bomb with its fuse lit.
    c.circle(0.44, 0.58, 0.26, fill=SOOT)
    c.circle(0.36, 0.50, 0.06, fill=SHADE)
    _bar(c, 0.56, 0.40, 0.64, 0.32, 0.12, SOOT)
    c.arc(0.74, 0.36, 0.10, 200, 300, INK, 0.03)
    _star(c, 0.76, 0.22, 0.11, 0.04, 6, GOLD)
    return c


def silent_attack():
    c = _disc(STEALTH)
    # A knife by moonlight.
    c.circle(0.34, 0.34, 0.16, fill=GOLD)
    c.circle(0.42, 0.28, 0.14, fill=STEALTH)
    c.polygon([(0.56, 0.20), (0.64, 0.26), (0.58, 0.62), (0.50, 0.62)], INK)
    c.rect(0.42, 0.60, 0.68, 0.66, fill=SHADE, radius=0.02)
    c.rect(0.50, 0.66, 0.60, 0.86, fill=WOOD, radius=0.03)
    return c


def camouflage():
    c = _disc(STEALTH)
    # A figure fading from sight, with a leaf before it.
    _figure(c, 0.50, 0.48, 0.60, INK)
    for k in range(9):
        y = 0.12 + 0.085 * k
        c.rect(0.50, y, 0.76, y + 0.045, fill=STEALTH)
    c.polygon([(0.20, 0.86), (0.26, 0.62), (0.40, 0.50), (0.44, 0.66), (0.34, 0.82)], GREEN)
    c.line([(0.22, 0.84), (0.38, 0.58)], (76, 150, 84, 255), 0.025)
    return c


# ---- arms ----

def war_cry():
    c = _disc(DARK_ARTS)
    # A sword raised amid a shout.
    _star(c, 0.50, 0.50, 0.42, 0.26, 10, FIRE)
    c.polygon([(0.46, 0.64), (0.46, 0.22), (0.50, 0.12), (0.54, 0.22), (0.54, 0.64)], INK)
    c.rect(0.34, 0.62, 0.66, 0.68, fill=GOLD, radius=0.02)
    c.rect(0.46, 0.68, 0.54, 0.84, fill=WOOD, radius=0.02)
    return c


def emergency():
    c = _disc(ARMS)
    # A runner with the wind behind.
    c.circle(0.60, 0.22, 0.08, fill=INK)
    c.line([(0.56, 0.34), (0.48, 0.56)], INK, 0.09)
    c.line([(0.48, 0.56), (0.62, 0.66), (0.60, 0.84)], INK, 0.07)
    c.line([(0.48, 0.56), (0.40, 0.70), (0.26, 0.74)], INK, 0.07)
    c.line([(0.56, 0.36), (0.70, 0.46), (0.78, 0.40)], INK, 0.06)
    c.line([(0.54, 0.38), (0.40, 0.40), (0.34, 0.50)], INK, 0.06)
    for y, x0 in ((0.30, 0.16), (0.44, 0.12), (0.58, 0.18)):
        c.line([(x0, y), (x0 + 0.16, y)], GOLD, 0.04)
    return c


def exp_bullets():
    c = _disc(ARMS)
    # A round bursting as it strikes.
    _star(c, 0.74, 0.50, 0.20, 0.09, 8, FIRE)
    c.circle(0.74, 0.50, 0.07, fill=GOLD)
    c.rect(0.14, 0.40, 0.42, 0.60, fill=GOLD, radius=0.02)
    c.rect(0.12, 0.38, 0.16, 0.62, fill=(176, 136, 60, 255))
    c.rect(0.40, 0.40, 0.52, 0.60, fill=SHADE)
    c.circle(0.52, 0.50, 0.10, fill=SHADE)
    return c


def far_scope():
    c = _disc(ARMS)
    # A rifle's telescopic sight, seen from the side.
    c.rect(0.22, 0.42, 0.78, 0.54, fill=INK, radius=0.02)
    c.polygon([(0.10, 0.34), (0.26, 0.40), (0.26, 0.56), (0.10, 0.62)], INK)
    c.polygon([(0.90, 0.32), (0.72, 0.40), (0.72, 0.56), (0.90, 0.64)], INK)
    c.rect(0.44, 0.34, 0.56, 0.42, fill=SHADE)
    c.rect(0.32, 0.54, 0.40, 0.66, fill=SHADE)
    c.rect(0.60, 0.54, 0.68, 0.66, fill=SHADE)
    c.line([(0.92, 0.36), (0.92, 0.60)], GOOD, 0.03)
    return c


def scope():
    c = _disc(ARMS)
    # The cross-hair seen through the sight.
    c.circle(0.50, 0.50, 0.30, outline=INK, width=0.06)
    for (x0, y0, x1, y1) in ((0.50, 0.16, 0.50, 0.40), (0.50, 0.60, 0.50, 0.84),
                             (0.16, 0.50, 0.40, 0.50), (0.60, 0.50, 0.84, 0.50)):
        c.line([(x0, y0), (x1, y1)], INK, 0.04)
    c.circle(0.50, 0.50, 0.05, fill=RED)
    return c


def far_sight():
    c = _disc(ARMS)
    # Field glasses.
    c.rect(0.22, 0.30, 0.40, 0.56, fill=INK, radius=0.04)
    c.rect(0.60, 0.30, 0.78, 0.56, fill=INK, radius=0.04)
    c.rect(0.40, 0.38, 0.60, 0.48, fill=SHADE)
    for x in (0.31, 0.69):
        c.circle(x, 0.64, 0.17, fill=INK)
        c.circle(x, 0.64, 0.10, fill=GOOD)
        c.circle(x - 0.03, 0.61, 0.03, fill=INK)
    return c


def sight():
    c = _disc(ARMS)
    # An open eye.
    upper = [(0.12 + 0.76 * t / 20, 0.50 - 0.26 * math.sin(math.pi * t / 20)) for t in range(21)]
    lower = [(0.88 - 0.76 * t / 20, 0.50 + 0.22 * math.sin(math.pi * t / 20)) for t in range(21)]
    c.polygon(upper + lower, INK)
    c.circle(0.50, 0.49, 0.16, fill=GOOD)
    c.circle(0.50, 0.49, 0.07, fill=SOOT)
    c.circle(0.46, 0.45, 0.03, fill=INK)
    return c


# ---- the angels ----

def _angel(sign):
    c = _disc(ANGELS)
    _wings(c, INK)
    sign(c)
    return c


def _guardian(c):
    c.polygon([(0.34, 0.26), (0.66, 0.26), (0.66, 0.54), (0.50, 0.80), (0.34, 0.54)], GOLD)
    c.polygon([(0.41, 0.33), (0.59, 0.33), (0.59, 0.52), (0.50, 0.68), (0.41, 0.52)], ANGELS)


def _messenger(c):
    # A folded map.
    c.polygon([(0.36, 0.34), (0.45, 0.30), (0.55, 0.34), (0.64, 0.30), (0.64, 0.68), (0.55, 0.72),
               (0.45, 0.68), (0.36, 0.72)], GOLD)
    c.line([(0.45, 0.32), (0.45, 0.68)], (176, 136, 60, 255), 0.025)
    c.line([(0.55, 0.36), (0.55, 0.70)], (176, 136, 60, 255), 0.025)
    c.circle(0.51, 0.46, 0.04, fill=RED)


def _harvest(c):
    # An ear of wheat.
    c.line([(0.50, 0.84), (0.50, 0.30)], GOLD, 0.035)
    for k in range(4):
        y = 0.34 + 0.11 * k
        c.ellipse(0.38, y - 0.045, 0.49, y + 0.045, fill=GOLD)
        c.ellipse(0.51, y - 0.045, 0.62, y + 0.045, fill=GOLD)
    c.ellipse(0.45, 0.18, 0.55, 0.32, fill=GOLD)


def _water(c):
    _drop(c, 0.50, 0.60, 0.17, WATER)
    c.circle(0.45, 0.62, 0.045, fill=INK)


def _worship(c):
    _flame(c, 0.50, 0.80, 0.58, GOLD, INK)


# By ability name; make_interface_icons.py refuses an ability that has no picture here.
PICTURES = {
    "Heal": heal, "DivineHeal": divine_heal, "CureDisease": cure_disease, "Detox": detox,
    "Recruit": recruit, "Bless": bless, "CrowdWorship": crowd_worship, "Intervention": intervention,
    "Sing": sing, "Sanctuary": sanctuary, "PraySwear": pray_swear, "SuperPrayer": super_prayer,
    "LordsThunder": lords_thunder, "GodlyStrike": godly_strike,
    "Draft": draft, "Perform": perform, "Build": build, "MountTurret": mount_turret,
    "Affliction": affliction, "BurningTouch": burning_touch, "Coercion": coercion, "Poison": poison,
    "Possesion": possession, "CryOfDespair": cry_of_despair, "Riot": riot, "Rumble": rumble,
    "Fireball": fireball, "HellPit": hell_pit, "Swarm": swarm,
    "Heist": heist, "Pickpocket": pickpocket, "Sabotage": sabotage, "SilentAttack": silent_attack,
    "Camouflage": camouflage,
    "WarCry": war_cry, "Emergency": emergency, "ExpBullets": exp_bullets, "FarScope": far_scope,
    "Scope": scope, "FarSight": far_sight, "Sight": sight,
    "AngelGuardian": lambda: _angel(_guardian), "AngelMessenger": lambda: _angel(_messenger),
    "AngelHarvest": lambda: _angel(_harvest), "AngelWater": lambda: _angel(_water),
    "AngelWorship": lambda: _angel(_worship),
}


def picture(name, target):
    """The finished icon of the ability: its picture with the mark of what it is aimed at."""
    c = PICTURES[name]()
    if target == "unit":
        c.circle(0.50, 0.50, 0.46, outline=INK, width=0.045)
    elif target == "point":
        for (x0, y0, x1, y1) in ((0.50, 0.01, 0.50, 0.12), (0.50, 0.88, 0.50, 0.99),
                                 (0.01, 0.50, 0.12, 0.50), (0.88, 0.50, 0.99, 0.50)):
            c.line([(x0, y0), (x1, y1)], INK, 0.05)
    return c
