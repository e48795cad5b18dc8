"""Street furniture, trees and the game's markers, each from a short description."""

from . import models
from .mesh import Mesh
from .palette import colour, shade


def tree(m, spec):
    bark, leaf = colour(spec.get("bark", "bark")), colour(spec.get("leaves", "leaf"))
    h = spec.get("height", 60.0)
    if spec.get("crown", "round") == "cone":
        m.tube(bark, (0, 0, 0), (0, h * 0.3, 0), 1.6, 1.2, sides=6)
        for i, (base, r) in enumerate(((0.22, 12.0), (0.45, 9.5), (0.68, 6.5))):
            tint = shade(leaf, (0.85, 1.0, 1.12)[i])
            m.tube(tint, (0, h * base, 0), (0, h * (base + 0.34), 0), r, 0.4, sides=7)
        return
    m.tube(bark, (0, 0, 0), (0, h * 0.55, 0), 2.0, 1.3, sides=6)
    m.tube(bark, (0, h * 0.4, 0), (5, h * 0.62, 2), 0.9, 0.5, sides=5)
    for (x, y, z, r, tint) in ((0, 0.66, 0, 0.3, 1.0), (6, 0.6, 3, 0.2, 1.12), (-5, 0.58, -3, 0.22, 0.88),
                               (1, 0.8, -2, 0.2, 1.06)):
        m.blob(shade(leaf, tint), (x, h * y, z), (h * r, h * r * 0.8, h * r), segments=7, rings=4)


def lamp(m, spec):
    pole = colour(spec.get("pole", "gunmetal"))
    h = spec.get("height", 50.0)
    m.tube(pole, (0, 0, 0), (0, 2.0, 0), 1.4, 1.2, sides=6)
    m.tube(pole, (0, 2.0, 0), (0, h, 0), 0.6, 0.45, sides=6)
    m.tube(pole, (0, h - 1, 0), (0, h, 8), 0.4, sides=4)
    m.box(pole, (-1.8, h - 1.0, 6.0), (1.8, h + 0.6, 11.0))
    with m.bound(material="glow"):
        m.box(colour("lamp"), (-1.5, h - 1.6, 6.3), (1.5, h - 1.0, 10.7))


def bench(m, spec):
    wood, iron = colour(spec.get("wood", "timber")), colour("gunmetal")
    for x in (-7, 7):
        m.box(iron, (x - 0.4, 0, -2), (x + 0.4, 4.2, 2))
        m.box(iron, (x - 0.4, 4.2, -2.2), (x + 0.4, 8.5, -1.6))
    for z in (-1.6, 0, 1.6):
        m.box(wood, (-9, 4.2, z - 0.6), (9, 4.8, z + 0.6))
    for y in (6.0, 7.6):
        m.box(wood, (-9, y, -2.4), (9, y + 1.0, -1.8))


def rally_flag(m, spec):
    """The rally point: a pole with a pennant."""
    flag = colour(spec.get("flag", "gold"))
    m.tube(colour("gunmetal"), (0, 0, 0), (0, 2, 0), 2.2, 1.6, sides=8)
    m.tube(colour("white"), (0, 0, 0), (0, 26, 0), 0.5, 0.4, sides=6)
    m.blob(flag, (0, 26.6, 0), (0.9, 0.9, 0.9), 6, 4)
    m.prism(flag, [(0.4, 16.5), (10.0, 20.5), (0.4, 24.5)], -0.2, 0.2)


def rally_arrows(m, spec):
    """The move marker: four arrows lying on the ground, pointing at the spot."""
    tint = colour(spec.get("colour", "white"))
    for yaw in (0, 90, 180, 270):
        with m.placed((0, 0, 0), yaw):
            with m.placed((0, 0.3, 0), 0):
                head = [(0.0, 0.0, 3.0), (-3.0, 0.0, 7.0), (3.0, 0.0, 7.0)]
                m.loft(tint, head, [(x, 0.8, z) for x, _, z in head])
                m.box(tint, (-1.1, 0.0, 7.0), (1.1, 0.8, 11.0))


def corner(m, spec):
    """One corner of a selected building's marker: arms along +x, +y and -z, which is the
    engine's +z, so that the marker's table of turns fits them to a box's corners."""
    arm, t = spec.get("arm", 6.0), spec.get("thickness", 0.6)
    tint = colour(spec.get("colour", "white"))
    m.box(tint, (0, 0, -t), (arm, t, 0))
    m.box(tint, (0, 0, -t), (t, arm, 0))
    m.box(tint, (0, 0, -arm), (t, t, 0))


def beam(m, spec):
    """A unit-long beam along +x, to be stretched by its user."""
    t = spec.get("thickness", 0.6)
    m.box(colour(spec.get("colour", "white")), (0, 0, -t / 2), (1.0, t, t / 2))


def scroll(m, spec):
    """A scroll left in the street to be picked up: a rolled sheet with gold ends and a ribbon,
    on a low stone, under a faint glow that makes it easy to find."""
    sheet, ribbon = colour(spec.get("sheet", "cream")), colour(spec.get("ribbon", "crimson"))
    m.tube(colour("concrete"), (0, 0, 0), (0, 1.6, 0), 5.5, 5.0, sides=8)
    m.tube(sheet, (-4.0, 3.2, 0), (4.0, 3.2, 0), 1.6, sides=8)
    for x in (-4.6, 4.6):
        m.tube(colour("gold"), (x - 0.6, 3.2, 0), (x + 0.6, 3.2, 0), 0.9, sides=8)
    m.tube(ribbon, (-0.5, 3.2, 0), (0.5, 3.2, 0), 1.75, sides=8)
    m.box(ribbon, (-0.4, 1.6, 1.0), (0.4, 1.8, 3.6))
    with m.bound(material="glow"):
        m.tube(colour("lamp"), (0, 1.6, 0), (0, 1.7, 0), 4.2, sides=8)


def gate(m, spec):
    """A gate scroll: a sky-blue sheet standing on a low stone inside a ring of light, so that it
    reads as a way through rather than a scroll to pick up."""
    m.tube(colour("concrete"), (0, 0, 0), (0, 1.2, 0), 7.5, 7.0, sides=10)
    m.tube(colour("pale blue"), (0, 3.4, 0), (0, 9.4, 0), 1.4, sides=8)
    for y in (3.0, 9.8):
        m.tube(colour("gold"), (0, y - 0.5, 0), (0, y + 0.5, 0), 1.8, sides=8)
    with m.bound(material="glow"):
        for i in range(12):
            with m.placed((0, 0, 0), i * 30):
                m.box(colour("sky"), (-1.6, 1.2, 5.6), (1.6, 1.5, 6.6))
                m.box(colour("signal blue"), (-0.3, 1.2, 5.8), (0.3, 4.0 + 2.0 * (i % 2), 6.4))


def waypost(m, spec):
    """A timber post with two sign boards and a gold cap."""
    wood = colour(spec.get("wood", "timber"))
    m.tube(colour("concrete"), (0, 0, 0), (0, 1.0, 0), 3.0, 2.6, sides=8)
    m.box(wood, (-0.8, 0, -0.8), (0.8, 26, 0.8))
    m.box(colour("gold"), (-1.1, 26, -1.1), (1.1, 27.4, 1.1))
    for y, yaw in ((20.0, 20), (15.0, -35)):
        with m.placed((0, 0, 0), yaw):
            m.prism(colour("cream"), [(0.8, y), (9.0, y), (11.0, y + 1.8), (9.0, y + 3.6), (0.8, y + 3.6)], -0.4, 0.4)


SHAPES = {"tree": tree, "lamp": lamp, "bench": bench, "rally flag": rally_flag,
          "rally arrows": rally_arrows, "corner": corner, "beam": beam, "scroll": scroll,
          "gate": gate, "waypost": waypost}


@models.builder("prop")
def _prop(doc, name, spec):
    m = Mesh()
    SHAPES[spec["shape"]](m, spec)
    doc.root(doc.node(name, mesh=m.emit(doc, name)))
