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
        if self.spec.get("light bar"):
            z = (rear + front) / 2
            m.box(colour("charcoal"), (-5, roof, z - 1.2), (5, roof + 0.6, z + 1.2))
            with m.bound(material="glow"):
                m.box(colour("signal red"), (0.2, roof + 0.6, z - 1.1), (4.8, roof + 2.0, z + 1.1))
                m.box(colour("signal blue"), (-4.8, roof + 0.6, z - 1.1), (-0.2, roof + 2.0, z + 1.1))
        return m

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

