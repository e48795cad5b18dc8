"""Cars and vans from a short description: a body, a glass cabin and four wheels that turn.

A vehicle stands on the origin facing +z. Its wheels are nodes of their own, so the clips "walk"
and "run" turn them; "idle" holds them still.
"""

from . import models
from . import vec
from .mesh import Mesh
from .palette import colour, shade

# Length, width, body height, cabin (rear z, front z, roof height), wheel radius, axle z.
BODIES = {
    "sedan": {"length": 44, "width": 18, "sill": 2.6, "belt": 9.0, "cabin": (-13, 7, 14.5), "wheel": 3.3, "axle": 14},
    "hatchback": {"length": 38, "width": 17, "sill": 2.6, "belt": 9.0, "cabin": (-17, 5, 15.0), "wheel": 3.1, "axle": 12},
    "van": {"length": 48, "width": 19, "sill": 3.0, "belt": 11.0, "cabin": (-23, 12, 21.0), "wheel": 3.5, "axle": 16},
    "armoured": {"length": 46, "width": 20, "sill": 3.4, "belt": 12.0, "cabin": (-20, 8, 18.0), "wheel": 4.0, "axle": 14},
}
WHEEL_TURN_SECONDS = {"walk": 1.2, "run": 0.6}  # one revolution
KEYS_PER_TURN = 8

class Vehicle:
    def __init__(self, spec):
        self.spec = spec
        self.shape = BODIES[spec.get("body", "sedan")]
        self.paint = colour(spec.get("paint", "grey"))

    def body(self):
        s, m = self.shape, Mesh()
        half_w, half_l = s["width"] / 2, s["length"] / 2
        sill, belt = s["sill"], s["belt"]
        rear, front, roof = s["cabin"]
        paint = self.paint
        m.box(paint, (-half_w, sill, -half_l), (half_w, belt, half_l), top_colour=shade(paint, 1.05))
        m.box(colour("charcoal"), (-half_w - 0.3, sill, half_l - 1), (half_w + 0.3, sill + 2.4, half_l + 0.6))
        m.box(colour("charcoal"), (-half_w - 0.3, sill, -half_l - 0.6), (half_w + 0.3, sill + 2.4, -half_l + 1))
        cabin_low = [(-half_w + 0.5, belt, rear), (-half_w + 0.5, belt, front), (half_w - 0.5, belt, front),
                     (half_w - 0.5, belt, rear)]
        lean = 0.25 * (roof - belt)
        cabin_high = [(-half_w + 2, roof, rear + lean), (-half_w + 2, roof, front - 1.6 * lean),
                      (half_w - 2, roof, front - 1.6 * lean), (half_w - 2, roof, rear + lean)]
        with m.bound(material="glass"):
            m.loft(colour("window"), cabin_low, cabin_high, cap_bottom=False, cap_top=False)
        m.polygon(paint, cabin_high)
        for x in (-half_w + 0.9, half_w - 0.9):
            m.tube(paint, (x, belt, (rear + front) / 2), (x, roof - 0.2, (rear + front) / 2 - 0.3 * lean), 0.6, sides=4)
        if "stripe" in self.spec:
            stripe = colour(self.spec["stripe"])
            m.box(stripe, (-half_w - 0.1, sill + 2.5, -half_l * 0.7), (half_w + 0.1, belt - 2.0, half_l * 0.55))
        with m.bound(material="glow"):
            for x in (-half_w + 2.5, half_w - 2.5):
                m.box(colour("lamp"), (x - 1.8, belt - 3.0, half_l - 0.2), (x + 1.8, belt - 1.4, half_l + 0.2))
                m.box(colour("signal red"), (x - 1.8, belt - 3.0, -half_l - 0.2), (x + 1.8, belt - 1.4, -half_l + 0.2))
        if self.spec.get("gun"):
            self.roof_gun(m, (rear + front) / 2 - 2, roof)
        if self.spec.get("light bar"):
            z = (rear + front) / 2
            m.box(colour("charcoal"), (-5, roof, z - 1.2), (5, roof + 0.6, z + 1.2))
            with m.bound(material="glow"):
                m.box(colour("signal red"), (0.2, roof + 0.6, z - 1.1), (4.8, roof + 2.0, z + 1.1))
                m.box(colour("signal blue"), (-4.8, roof + 0.6, z - 1.1), (-0.2, roof + 2.0, z + 1.1))
        return m

    def roof_gun(self, m, z, roof):
        """A ring mount on the roof with a short barrel to the front and a shield."""
        trim = colour(self.spec.get("stripe", "gunmetal"))
        m.tube(colour("gunmetal"), (0, roof, z), (0, roof + 1.6, z), 3.4, sides=10)
        m.box(trim, (-3.0, roof + 1.6, z + 1.6), (3.0, roof + 5.0, z + 2.4))
        m.tube(colour("gunmetal"), (0, roof + 3.4, z), (0, roof + 3.4, z + 11), 0.6, sides=6)

    def wheel(self):
        r, m = self.shape["wheel"], Mesh()
        m.tube(colour("tyre"), (-1.1, 0, 0), (1.1, 0, 0), r, sides=10)
        m.tube(colour("chrome"), (-1.2, 0, 0), (1.2, 0, 0), r * 0.5, sides=6)
        return m

    def write(self, doc, name):
        s = self.shape
        body = doc.node("body", mesh=self.body().emit(doc, name + ".body"))
        wheel_mesh = self.wheel().emit(doc, name + ".wheel")
        x = s["width"] / 2 - 1.4
        wheels = []
        for label, wx, wz in (("fl", x, s["axle"]), ("fr", -x, s["axle"]),
                              ("rl", x, -s["axle"]), ("rr", -x, -s["axle"])):
            wheels.append(doc.node("wheel_" + label, translation=(wx, s["wheel"], wz), mesh=wheel_mesh))
        root = doc.node(name, children=[body] + wheels)
        doc.root(root)
        still = [(0.0, 0.0, 0.0, 1.0)] * 2
        doc.animation("idle", [(w, "rotation", [0.0, 1.0], still) for w in wheels])
        for clip, seconds in WHEEL_TURN_SECONDS.items():
            times = [seconds * i / KEYS_PER_TURN for i in range(KEYS_PER_TURN + 1)]
            turns = [vec.quat_axis((1, 0, 0), 360.0 * i / KEYS_PER_TURN) for i in range(KEYS_PER_TURN + 1)]
            doc.animation(clip, [(w, "rotation", times, turns) for w in wheels])

@models.builder("vehicle")
def _vehicle(doc, name, spec):
    Vehicle(spec).write(doc, name)


def _gun(m, paint, trim, y, length, radius):
    """A turret housing on a ring with its barrel along +z; y is the ring's foot."""
    m.tube(shade(paint, 0.8), (0, y, 0), (0, y + 1.2, 0), 7.0, sides=12)
    m.box(paint, (-6.0, y + 1.2, -6.5), (6.0, y + 6.0, 5.5), top_colour=shade(paint, 1.06))
    m.box(trim, (-6.2, y + 4.0, -6.7), (6.2, y + 4.8, 5.7))
    m.tube(colour("gunmetal"), (0, y + 3.8, 5.0), (0, y + 3.8, 5.0 + length), radius, sides=8)
    m.tube(colour("gunmetal"), (0, y + 3.8, 4.0 + length), (0, y + 3.8, 5.5 + length), radius * 1.5, sides=8)


@models.builder("tank")
def _tank(doc, name, spec):
    """A tracked tank: a low hull on two tracks of road wheels, a turret with a long gun. The road
    wheels turn in "walk" and "run" as a car's wheels do."""
    paint, trim = colour(spec.get("paint", "white")), colour(spec.get("stripe", "gold"))
    hull = Mesh()
    hull.box(paint, (-9.5, 4.0, -22), (9.5, 10.0, 22), top_colour=shade(paint, 1.05))
    hull.loft(paint, [(-9.5, 10, 22), (9.5, 10, 22), (9.5, 4, 22), (-9.5, 4, 22)],
              [(-8.5, 8.5, 26), (8.5, 8.5, 26), (8.5, 5, 26), (-8.5, 5, 26)])
    for x in (-11.0, 7.0):
        hull.box(colour("tyre"), (x, 0.6, -23), (x + 4.0, 7.0, 23))
        hull.box(colour("charcoal"), (x - 0.2, 7.0, -23.5), (x + 4.2, 8.0, 23.5))
    hull.box(trim, (-9.6, 8.0, -20), (9.6, 9.2, 18))
    _gun(hull, paint, trim, 10.0, 24, 0.9)
    body = doc.node("body", mesh=hull.emit(doc, name + ".body"))
    wheel = Mesh()
    wheel.tube(colour("chrome"), (-2.2, 0, 0), (2.2, 0, 0), 2.8, sides=10)
    wheel_mesh = wheel.emit(doc, name + ".wheel")
    wheels = [doc.node("wheel_" + label, translation=(wx, 3.4, wz), mesh=wheel_mesh)
              for label, wx, wz in (("fl", 9.0, 15), ("fr", -9.0, 15), ("rl", 9.0, -15), ("rr", -9.0, -15))]
    doc.root(doc.node(name, children=[body] + wheels))
    still = [(0.0, 0.0, 0.0, 1.0)] * 2
    doc.animation("idle", [(w, "rotation", [0.0, 1.0], still) for w in wheels])
    for clip, seconds in WHEEL_TURN_SECONDS.items():
        times = [seconds * 1.5 * i / KEYS_PER_TURN for i in range(KEYS_PER_TURN + 1)]
        turns = [vec.quat_axis((1, 0, 0), 360.0 * i / KEYS_PER_TURN) for i in range(KEYS_PER_TURN + 1)]
        doc.animation(clip, [(w, "rotation", times, turns) for w in wheels])


@models.builder("turret")
def _turret(doc, name, spec):
    """A gun a builder sets on the street: a sandbagged ring, a post and a shielded gun."""
    paint, trim = colour(spec.get("paint", "gunmetal")), colour(spec.get("stripe", "steel"))
    m = Mesh()
    m.tube(colour("sand"), (0, 0, 0), (0, 3.2, 0), 8.6, 8.0, sides=12)
    m.tube(shade(colour("sand"), 0.85), (0, 3.2, 0), (0, 5.6, 0), 7.6, 7.0, sides=12)
    m.tube(colour("gunmetal"), (0, 0, 0), (0, 7.0, 0), 1.4, sides=8)
    _gun(m, paint, trim, 7.0, 12, 0.7)
    doc.root(doc.node(name, mesh=m.emit(doc, name)))


@models.builder("helicopter")
def _helicopter(doc, name, spec):
    """A helicopter on skids: a rounded cabin with glass, a tail boom and a main rotor, a node of its
    own that spins in "walk" and "run" and slowly in "idle"."""
    paint, trim = colour(spec.get("paint", "white")), colour(spec.get("stripe", "sky"))
    m = Mesh()
    for x in (-7.0, 7.0):
        m.tube(colour("gunmetal"), (x, 1.0, -10), (x, 1.0, 12), 0.7, sides=6)
        for z in (-6, 7):
            m.tube(colour("gunmetal"), (x, 1.0, z), (x * 0.7, 5.0, z), 0.5, sides=4)
    m.blob(paint, (0, 10.0, 2.0), (8.0, 6.5, 13.0), segments=10, rings=6)
    with m.bound(material="glass"):
        m.blob(colour("window"), (0, 11.5, 9.5), (6.2, 4.6, 6.0), segments=10, rings=5)
    m.box(trim, (-8.1, 7.0, -6), (8.1, 9.0, 8))
    m.tube(paint, (0, 11.0, -8), (0, 13.0, -34), 2.6, 1.2, sides=8)
    m.box(trim, (-0.5, 12.0, -35), (0.5, 20.0, -30))
    m.tube(colour("gunmetal"), (0, 16.0, 0), (0, 19.0, 0), 1.0, sides=6)
    with m.bound(material="glow"):
        m.box(colour("signal red"), (-0.8, 19.6, -32), (0.8, 20.6, -31))
    body = doc.node("body", mesh=m.emit(doc, name + ".body"))
    rotor = Mesh()
    for yaw in (0, 90):
        with rotor.placed((0, 0, 0), yaw):
            rotor.box(colour("charcoal"), (-1.2, -0.2, -30), (1.2, 0.2, 30))
    rotor.tube(colour("gunmetal"), (0, -0.6, 0), (0, 0.6, 0), 1.6, sides=8)
    spinner = doc.node("rotor", translation=(0, 19.2, 0), mesh=rotor.emit(doc, name + ".rotor"))
    doc.root(doc.node(name, children=[body, spinner]))
    for clip, seconds in (("idle", 2.4), ("walk", 0.4), ("run", 0.3)):
        times = [seconds * i / KEYS_PER_TURN for i in range(KEYS_PER_TURN + 1)]
        turns = [vec.quat_axis((0, 1, 0), 360.0 * i / KEYS_PER_TURN) for i in range(KEYS_PER_TURN + 1)]
        doc.animation(clip, [(spinner, "rotation", times, turns)])

