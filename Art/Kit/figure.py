"""Jointed people: a skeleton of rigid parts, dressed from a short description.

A figure stands on the origin facing +z and is 18 world units (1.8 m) tall at height 1.0. Every
part is bound to a single joint, so the figure reads as a jointed mannequin and needs no weights.
"""

from . import clips
from . import vec
from .skeleton import BODY, WEAPON
from .mesh import Mesh
from .palette import colour, shade

BUILDS = {"slim": 0.88, "average": 1.0, "broad": 1.12}
STANDARD_HEIGHT = 18.0


class Figure:
    """Turns a person description into a mesh on a skeleton."""

    def __init__(self, spec):
        self.spec = spec
        self.wide = BUILDS[spec.get("build", "average")]
        self.tall = spec.get("height", 1.0)
        self.joints = BODY + (WEAPON if spec.get("weapon", "none") != "none" else [])
        self.index = {name: i for i, (name, _, _) in enumerate(self.joints)}
        self.mesh = Mesh()

    def at(self, name):
        """Bind position of a joint, stretched by the figure's build and height."""
        x, y, z = dict((n, p) for n, _, p in self.joints)[name]
        return (x * self.wide, y * self.tall, z)

    def p(self, x, y, z=0.0):
        return (x * self.wide, y * self.tall, z)

    def on(self, joint):
        return self.mesh.bound(joint=self.index[joint])

    def c(self, key, default):
        return colour(self.spec.get(key, default))

    # Dressing --------------------------------------------------------------------------------

    def build(self):
        self.torso()
        self.head()
        for side in ("l", "r"):
            self.arm(side)
            if not self.spec.get("floats"):
                self.leg(side)
        extras = {"dress": self.dress, "robe": self.robe, "coat": self.coat_tails, "backpack": self.backpack,
                  "shoulders": self.shoulder_pads, "sash": self.sash}
        for key, make in extras.items():
            if key in self.spec:
                make(colour(self.spec[key]))
        weapon = self.spec.get("weapon", "none")
        if weapon != "none":
            {"rifle": self.rifle, "blade": self.blade, "baton": self.baton}[weapon]()
        return self.mesh

    def torso(self):
        top, legs = self.c("top", "grey"), self.c("legs", "charcoal")
        with self.on("hips"):
            self.mesh.tube(legs, self.p(0, 8.5), self.p(0, 10.6), 1.75 * self.wide,
                           1.7 * self.wide, sides=8, depth=0.62)
            self.mesh.tube(self.c("trim", "charcoal"), self.p(0, 10.2), self.p(0, 10.8),
                           1.78 * self.wide, sides=8, depth=0.64)
        with self.on("spine"):
            self.mesh.tube(top, self.p(0, 10.6), self.p(0, 12.8), 1.6 * self.wide,
                           1.78 * self.wide, sides=8, depth=0.62)
        with self.on("chest"):
            self.mesh.tube(top, self.p(0, 12.6), self.p(0, 14.6), 1.8 * self.wide,
                           2.05 * self.wide, sides=8, depth=0.6)
            self.mesh.tube(top, self.p(0, 14.6), self.p(0, 15.2), 2.05 * self.wide,
                           0.9 * self.wide, sides=8, depth=0.6)

    def head(self):
        skin = self.c("skin", "tan")
        with self.on("neck"):
            self.mesh.tube(skin, self.p(0, 14.9), self.p(0, 16.0), 0.5, sides=6)
        with self.on("head"):
            centre = self.p(0, 16.9, 0.1)
            self.mesh.blob(skin, centre, (1.0, 1.2, 1.1))
            self.mesh.blob(shade(skin, 0.96), vec.add(centre, (0, 0.0, 1.05)), (0.16, 0.26, 0.22),
                           segments=4, rings=3)
            style = self.spec.get("headwear", "short hair")
            if style != "hood":
                for side in (-1, 1):
                    eye = vec.add(centre, (side * 0.38, 0.22, 1.0))
                    self.mesh.box(colour("charcoal"), vec.add(eye, (-0.14, -0.12, 0)), vec.add(eye, (0.14, 0.12, 0.22)))
            hair = self.c("hair", "dark brown")
            hat = self.c("hat", "charcoal")
            if style in ("short hair", "long hair", "bun"):
                self.mesh.blob(hair, vec.add(centre, (0, 0.42, -0.28)), (1.08, 0.95, 1.1))
            if style == "long hair":
                self.mesh.tube(hair, vec.add(centre, (0, 0.2, -0.6)), vec.add(centre, (0, -2.4, -0.9)),
                               1.0, 0.8, sides=6, depth=0.5)
            if style == "bun":
                self.mesh.blob(hair, vec.add(centre, (0, 0.6, -1.2)), (0.55, 0.55, 0.55), 6, 4)
            if style == "helmet":
                self.mesh.blob(hat, vec.add(centre, (0, 0.62, -0.15)), (1.2, 0.82, 1.24))
                self.mesh.tube(hat, vec.add(centre, (0, 0.42, -0.05)), vec.add(centre, (0, 0.58, -0.05)),
                               1.42, sides=10)
                if "crest" in self.spec:
                    self.mesh.tube(colour(self.spec["crest"]), vec.add(centre, (0, 1.2, 0.8)),
                                   vec.add(centre, (0, 1.5, -1.2)), 0.22, 0.3, sides=4, depth=2.0)
            if style == "cap":
                self.mesh.blob(hat, vec.add(centre, (0, 0.62, -0.1)), (1.12, 0.7, 1.15))
                self.mesh.box(hat, vec.add(centre, (-0.95, 0.55, 0.6)), vec.add(centre, (0.95, 0.7, 1.8)))
            if style == "hood":
                self.mesh.blob(hat, vec.add(centre, (0, 0.25, -0.25)), (1.3, 1.45, 1.35))
                self.mesh.tube(hat, vec.add(centre, (0, 0.9, -0.6)), vec.add(centre, (0, 2.2, -1.8)),
                               0.7, 0.05, sides=4)
                with self.mesh.bound(material="glow"):
                    self.mesh.box(colour(self.spec.get("visor", "crimson")), vec.add(centre, (-0.8, 0.0, 0.95)),
                                  vec.add(centre, (0.8, 0.35, 1.25)))

    def arm(self, side):
        sign = 1 if side == "l" else -1
        top = self.c("top", "grey")
        sleeve = self.c("sleeves", self.spec.get("top", "grey"))
        hand = self.c("gloves", self.spec.get("skin", "tan"))
        shoulder, elbow, wrist = (self.at(j + "_" + side) for j in ("upperarm", "forearm", "hand"))
        with self.on("upperarm_" + side):
            self.mesh.blob(top, shoulder, (0.85 * self.wide, 0.8, 0.8), 6, 4)
            self.mesh.tube(top, shoulder, elbow, 0.65 * self.wide, 0.52, sides=6)
        with self.on("forearm_" + side):
            self.mesh.tube(sleeve, elbow, wrist, 0.52, 0.42, sides=6)
        with self.on("hand_" + side):
            self.mesh.blob(hand, vec.add(wrist, (0.05 * sign, -0.55, 0.05)), (0.42, 0.62, 0.45), 6, 4)

    def leg(self, side):
        legs, shoes = self.c("legs", "charcoal"), self.c("shoes", "charcoal")
        hip, knee, ankle = (self.at(j + "_" + side) for j in ("thigh", "shin", "foot"))
        with self.on("thigh_" + side):
            self.mesh.tube(legs, hip, knee, 0.9 * self.wide, 0.68, sides=6)
        with self.on("shin_" + side):
            self.mesh.tube(self.c("socks", self.spec.get("legs", "charcoal")), knee, ankle, 0.66, 0.48, sides=6)
        with self.on("foot_" + side):
            x = ankle[0]
            self.mesh.box(shoes, (x - 0.52, 0.0, -0.7), (x + 0.52, 1.1, 1.0))
            self.mesh.box(shoes, (x - 0.5, 0.0, 1.0), (x + 0.5, 0.75, 1.9))

    def dress(self, cloth):
        with self.on("hips"):
            self.mesh.tube(cloth, self.p(0, 10.9), self.p(0, 5.4), 1.7 * self.wide, 2.5 * self.wide,
                           sides=8, depth=0.75)

    def robe(self, cloth):
        with self.on("hips"):
            self.mesh.tube(cloth, self.p(0, 10.9), self.p(0, 0.0), 1.7 * self.wide, 2.9 * self.wide,
                           sides=8, depth=0.8)

    def coat_tails(self, cloth):
        with self.on("hips"):
            self.mesh.tube(cloth, self.p(0, 10.4), self.p(0, 7.0), 1.85 * self.wide, 2.2 * self.wide,
                           sides=8, depth=0.7, caps=False)

    def sash(self, cloth):
        with self.on("chest"):
            self.mesh.tube(cloth, self.p(-1.7, 15.0, 0), self.p(1.5, 11.0, 0), 0.45, sides=4, depth=3.0)

    def backpack(self, cloth):
        with self.on("chest"):
            self.mesh.box(cloth, self.p(-1.3, 11.4, -2.6), self.p(1.3, 14.4, -1.0))

    def shoulder_pads(self, cloth):
        for side in ("l", "r"):
            with self.on("upperarm_" + side):
                self.mesh.blob(cloth, vec.add(self.at("upperarm_" + side), (0, 0.45, 0)),
                               (1.1 * self.wide, 0.55, 1.0), 6, 3)

    # Weapons point down the arm in the bind pose, so raising the arm aims them.

    def rifle(self):
        metal, wood = colour("gunmetal"), self.c("stock", "timber")
        grip, tip = self.at("weapon"), self.at("muzzle")
        with self.on("weapon"):
            self.mesh.box(wood, vec.add(grip, (-0.3, -0.2, -0.6)), vec.add(grip, (0.3, 2.4, 0.4)))
            self.mesh.box(metal, vec.add(grip, (-0.3, -3.0, -0.5)), vec.add(grip, (0.3, -0.2, 0.5)))
            self.mesh.tube(metal, vec.add(grip, (0, -3.0, 0)), tip, 0.2, sides=4)
            self.mesh.box(metal, vec.add(grip, (-0.2, -1.6, 0.5)), vec.add(grip, (0.2, -0.9, 1.4)))

    def blade(self):
        edge = self.c("blade colour", "steel")
        grip = self.at("weapon")
        with self.on("weapon"):
            self.mesh.box(colour("black"), vec.add(grip, (-0.18, -0.4, -0.18)), vec.add(grip, (0.18, 1.0, 0.18)))
            self.mesh.box(self.c("trim", "gold"), vec.add(grip, (-0.25, -0.6, -0.8)), vec.add(grip, (0.25, -0.4, 0.8)))
            self.mesh.prism(edge, [(-0.5, -0.6), (0.0, -7.0), (0.5, -0.6)], grip[2] - 0.1, grip[2] + 0.1)

    def baton(self):
        grip = self.at("weapon")
        with self.on("weapon"):
            self.mesh.tube(colour("black"), vec.add(grip, (0, 1.0, 0)), vec.add(grip, (0, -4.5, 0)), 0.25, sides=5)

    # Output ----------------------------------------------------------------------------------

    def write(self, doc, name):
        mesh_index = self.build().emit(doc, name, skinned=True)
        nodes, positions = {}, {}
        for joint, parent, _ in self.joints:
            position = self.at(joint)
            local = position if parent is None else vec.sub(position, positions[parent])
            positions[joint] = position
            nodes[joint] = doc.node(joint, translation=local)
            if parent is not None:
                doc.add_children(nodes[parent], [nodes[joint]])
        joint_nodes = [nodes[j] for j, _, _ in self.joints]
        inverse_binds = [vec.translation_matrix(vec.scale(positions[j], -1.0)) for j, _, _ in self.joints]
        skin = doc.skin(name, joint_nodes, inverse_binds, nodes["root"])
        body = doc.node(name, mesh=mesh_index, skin=skin)
        doc.root(nodes["root"])
        doc.root(body)
        armed = self.spec.get("weapon", "none")
        for clip in clips.person_clips(armed):
            channels = []
            for joint, track in clip.rotations.items():
                if joint in nodes:
                    channels.append((nodes[joint], "rotation", clip.times, track))
            lift = [vec.add(positions["root"], offset) for offset in clip.root_offsets]
            channels.append((nodes["root"], "translation", clip.times, lift))
            doc.animation(clip.name, channels)
