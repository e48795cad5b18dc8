"""Builds flat-shaded, vertex-coloured meshes out of simple solids.

Every solid goes into one of a few shared materials ("paint", "glass", "glow") and may be bound
rigidly to one joint of a skeleton: a jointed figure needs no blended weights.
"""

import contextlib
import math

from . import gltf
from . import vec

# Per-material look; the colour is in the vertices, so the material only sets the surface.
MATERIALS = {
    "paint": {"roughness": 0.85, "metallic": 0.0},
    "glass": {"roughness": 0.15, "metallic": 0.4},
    "glow": {"roughness": 0.5, "metallic": 0.0, "emissive": (1.0, 0.85, 0.55)},
}


class Mesh:
    def __init__(self):
        self.triangles = []  # (material, joint, colour, p0, p1, p2)
        self._offset = (0.0, 0.0, 0.0)
        self._yaw = 0.0
        self.joint = 0
        self.material = "paint"

    # Placement -------------------------------------------------------------------------------

    @contextlib.contextmanager
    def placed(self, offset=(0.0, 0.0, 0.0), yaw=0.0):
        """Solids added inside are turned by yaw degrees about +y, then moved by offset."""
        saved = (self._offset, self._yaw)
        self._offset = vec.add(self._offset, vec.rotate_y(offset, self._yaw))
        self._yaw += yaw
        try:
            yield self
        finally:
            self._offset, self._yaw = saved

    @contextlib.contextmanager
    def bound(self, joint=None, material=None):
        saved = (self.joint, self.material)
        if joint is not None:
            self.joint = joint
        if material is not None:
            self.material = material
        try:
            yield self
        finally:
            self.joint, self.material = saved

    def _place(self, p):
        return vec.add(vec.rotate_y(p, self._yaw), self._offset)

    # Faces -----------------------------------------------------------------------------------

    def triangle(self, colour, a, b, c):
        """Counter-clockwise seen from the front."""
        self.triangles.append((self.material, self.joint, colour,
                               self._place(a), self._place(b), self._place(c)))

    def polygon(self, colour, points):
        """A convex polygon, counter-clockwise seen from the front."""
        for i in range(1, len(points) - 1):
            self.triangle(colour, points[0], points[i], points[i + 1])

    def quad(self, colour, a, b, c, d):
        self.polygon(colour, [a, b, c, d])

    # Solids ----------------------------------------------------------------------------------

    def loft(self, colour, bottom, top, cap_bottom=True, cap_top=True, top_colour=None):
        """Joins two rings of equal size, given counter-clockwise seen from above."""
        n = len(bottom)
        for i in range(n):
            j = (i + 1) % n
            self.quad(colour, bottom[i], bottom[j], top[j], top[i])
        if cap_bottom:
            self.polygon(colour, list(reversed(bottom)))
        if cap_top:
            self.polygon(top_colour or colour, list(top))

    def box(self, colour, low, high, top_colour=None):
        """An axis-aligned box from corner low to corner high."""
        x0, y0, z0 = low
        x1, y1, z1 = high
        ring = lambda y: [(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)]
        self.loft(colour, ring(y0), ring(y1), top_colour=top_colour)

    def block(self, colour, centre, size, top_colour=None):
        half = vec.scale(size, 0.5)
        self.box(colour, vec.sub(centre, half), vec.add(centre, half), top_colour)

    def _frame(self, axis):
        up = (0.0, 0.0, 1.0) if abs(axis[1]) > 0.9 else (0.0, 1.0, 0.0)
        side = vec.normalize(vec.cross(up, axis))
        return side, vec.cross(axis, side)

    def _ring(self, centre, axis, rx, rz, sides, phase):
        side, fore = self._frame(axis)
        ring = []
        for i in range(sides):
            a = 2 * math.pi * (i + phase) / sides
            u, w = math.cos(a) * rx, math.sin(a) * rz
            ring.append(vec.add(centre, vec.add(vec.scale(side, u), vec.scale(fore, w))))
        return ring

    def tube(self, colour, a, b, r0, r1=None, sides=6, depth=None, phase=0.5, caps=True):
        """A tapered prism from point a to point b; depth squashes it front to back."""
        r1 = r0 if r1 is None else r1
        squash = 1.0 if depth is None else depth
        axis = vec.normalize(vec.sub(b, a))
        ring0 = self._ring(a, axis, r0, r0 * squash, sides, phase)
        ring1 = self._ring(b, axis, r1, r1 * squash, sides, phase)
        self.loft(colour, ring0, ring1, caps, caps)

    def blob(self, colour, centre, radii, segments=8, rings=5):
        """A low-polygon ellipsoid."""
        def point(i, j):
            theta = math.pi * j / rings
            phi = 2 * math.pi * i / segments
            return (centre[0] + radii[0] * math.sin(theta) * math.cos(phi),
                    centre[1] + radii[1] * math.cos(theta),
                    centre[2] - radii[2] * math.sin(theta) * math.sin(phi))
        for j in range(rings):
            for i in range(segments):
                a, b = point(i, j), point(i + 1, j)
                c, d = point(i + 1, j + 1), point(i, j + 1)
                if j == 0:
                    self.triangle(colour, a, d, c)
                elif j == rings - 1:
                    self.triangle(colour, a, d, b)
                else:
                    self.quad(colour, a, d, c, b)

    def prism(self, colour, profile, z0, z1, end_colour=None):
        """Extrudes a convex profile in the x-y plane (counter-clockwise seen from +z) along z."""
        front = [(x, y, z1) for x, y in profile]
        back = [(x, y, z0) for x, y in reversed(profile)]
        self.polygon(end_colour or colour, front)
        self.polygon(end_colour or colour, back)
        n = len(profile)
        for i in range(n):
            j = (i + 1) % n
            (xa, ya), (xb, yb) = profile[i], profile[j]
            self.quad(colour, (xa, ya, z1), (xa, ya, z0), (xb, yb, z0), (xb, yb, z1))

    # Output ----------------------------------------------------------------------------------

    def bounds(self):
        points = [p for t in self.triangles for p in t[3:]]
        low = tuple(min(p[i] for p in points) for i in range(3))
        high = tuple(max(p[i] for p in points) for i in range(3))
        return low, high

    def emit(self, doc, name, skinned=False):
        """Writes the mesh into doc, one primitive per material, and returns the mesh index."""
        primitives = []
        for material in MATERIALS:
            tris = [t for t in self.triangles if t[0] == material]
            if tris:
                primitives.append(self._primitive(doc, material, tris, skinned))
        return doc.mesh(name, primitives)

    @staticmethod
    def _primitive(doc, material, tris, skinned):
        index_of, positions, normals, colours, joints, indices = {}, [], [], [], [], []
        for _, joint, colour, a, b, c in tris:
            normal = vec.normalize(vec.cross(vec.sub(b, a), vec.sub(c, a)))
            normal = tuple(round(v, 5) for v in normal)
            for p in (a, b, c):
                p = tuple(round(v, 4) for v in p)
                key = (p, normal, colour, joint)
                if key not in index_of:
                    index_of[key] = len(positions)
                    positions.append(p)
                    normals.append(normal)
                    colours.append(colour)
                    joints.append(joint)
                indices.append(index_of[key])
        attributes = {
            "POSITION": doc.accessor(positions, "VEC3", target=gltf.ARRAY_BUFFER, bounds=True),
            "NORMAL": doc.accessor(normals, "VEC3", target=gltf.ARRAY_BUFFER),
            "COLOR_0": doc.accessor([c + (255,) for c in colours], "VEC4", gltf.UNSIGNED_BYTE,
                                    gltf.ARRAY_BUFFER, normalized=True),
        }
        if skinned:
            attributes["JOINTS_0"] = doc.accessor([(j, 0, 0, 0) for j in joints], "VEC4",
                                                  gltf.UNSIGNED_BYTE, gltf.ARRAY_BUFFER)
            attributes["WEIGHTS_0"] = doc.accessor([(1.0, 0.0, 0.0, 0.0)] * len(joints), "VEC4",
                                                   target=gltf.ARRAY_BUFFER)
        wide = len(positions) > 65535
        index_accessor = doc.accessor(indices, "SCALAR",
                                      gltf.UNSIGNED_INT if wide else gltf.UNSIGNED_SHORT,
                                      gltf.ELEMENT_ARRAY_BUFFER)
        look = MATERIALS[material]
        return {"attributes": attributes, "indices": index_accessor,
                "material": doc.material(material, look["roughness"], look["metallic"],
                                         look.get("emissive"))}
