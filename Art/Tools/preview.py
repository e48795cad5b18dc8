#!/usr/bin/python3
"""Renders glTF models to a PNG with a small software rasteriser, to look at the art.

    preview.py OUT.png [--size W H] [--yaw DEG] [--pitch DEG] [--zoom UNITS] [--ground TEXTURE]
               MODEL[@x,z[,yaw]][:clip[:seconds]] ...
    preview.py OUT.png --scene SCENE.toml [--models DIR] [--textures DIR]

A scene lays ground textures over rectangles and places models by name; see street.toml.

The camera looks down at the scene from the south-east in warm sunlight; --zoom is the width of
the view in world units. Models are placed on the ground plane at (x, z), turned by yaw degrees.
"""

import argparse
import json
import math
import pathlib
import struct
import tomllib

import numpy as np
from PIL import Image

SUN = np.array([-0.45, 0.8, 0.35])
SUN = SUN / np.linalg.norm(SUN)
SUN_COLOUR = np.array([1.0, 0.93, 0.8])
SKY_COLOUR = np.array([0.46, 0.52, 0.62])

_TYPES = {5126: ("f", 4), 5121: ("B", 1), 5123: ("H", 2), 5125: ("I", 4)}
_WIDTH = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}


class Model:
    def __init__(self, path):
        data = open(path, "rb").read()
        json_len = struct.unpack_from("<I", data, 12)[0]
        self.doc = json.loads(data[20:20 + json_len])
        self.blob = data[20 + json_len + 8:]

    def read(self, index):
        acc = self.doc["accessors"][index]
        view = self.doc["bufferViews"][acc["bufferView"]]
        code, size = _TYPES[acc["componentType"]]
        width = _WIDTH[acc["type"]]
        start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        count = acc["count"] * width
        values = np.frombuffer(self.blob, dtype="<" + code, count=count, offset=start)
        values = values.astype(np.float64)
        if acc.get("normalized"):
            values = values / 255.0
        return values.reshape(acc["count"], width) if width > 1 else values

    def clip_pose(self, clip, seconds):
        """Local translation and rotation of animated nodes at the given time."""
        pose = {}
        for anim in self.doc.get("animations", []):
            if anim["name"] != clip:
                continue
            for channel in anim["channels"]:
                sampler = anim["samplers"][channel["sampler"]]
                times = self.read(sampler["input"])
                values = self.read(sampler["output"])
                t = seconds % times[-1] if times[-1] > 0 else 0.0
                i = int(np.searchsorted(times, t, side="right")) - 1
                i = max(0, min(i, len(times) - 2))
                f = (t - times[i]) / (times[i + 1] - times[i])
                v = values[i] * (1 - f) + values[i + 1] * f
                if channel["target"]["path"] == "rotation":
                    v = v / np.linalg.norm(v)
                pose[(channel["target"]["node"], channel["target"]["path"])] = v
        return pose

    def world_matrices(self, pose):
        nodes = self.doc["nodes"]
        parent = {}
        for i, n in enumerate(nodes):
            for c in n.get("children", []):
                parent[c] = i
        cache = {}

        def local(i):
            n = nodes[i]
            t = pose.get((i, "translation"), np.array(n.get("translation", [0, 0, 0]), float))
            q = pose.get((i, "rotation"), np.array(n.get("rotation", [0, 0, 0, 1]), float))
            m = np.eye(4)
            m[:3, :3] = quat_matrix(q)
            m[:3, 3] = t
            return m

        def world(i):
            if i not in cache:
                cache[i] = local(i) if i not in parent else world(parent[i]) @ local(i)
            return cache[i]
        return [world(i) for i in range(len(nodes))]

    def triangles(self, clip=None, seconds=0.0):
        """World-space triangles (n, 3, 3), their colours (n, 3) and normals (n, 3)."""
        pose = self.clip_pose(clip, seconds) if clip else {}
        worlds = self.world_matrices(pose)
        out_p, out_c = [], []
        for i, node in enumerate(self.doc["nodes"]):
            if "mesh" not in node:
                continue
            for prim in self.doc["meshes"][node["mesh"]]["primitives"]:
                a = prim["attributes"]
                pos = self.read(a["POSITION"])
                col = self.read(a["COLOR_0"])[:, :3] if "COLOR_0" in a else np.full((len(pos), 3), 0.7)
                material = self.doc["materials"][prim["material"]] if "material" in prim else {}
                base = material.get("pbrMetallicRoughness", {}).get("baseColorFactor", [1, 1, 1, 1])
                col = col * np.array(base[:3])
                if "emissiveFactor" in material:
                    col = np.minimum(1.0, col + 0.0)
                idx = self.read(prim["indices"]).astype(int)
                homo = np.hstack([pos, np.ones((len(pos), 1))])
                if "skin" in node:
                    skin = self.doc["skins"][node["skin"]]
                    ibm = self.read(skin["inverseBindMatrices"]).reshape(-1, 4, 4).transpose(0, 2, 1)
                    mats = np.array([worlds[j] @ ibm[k] for k, j in enumerate(skin["joints"])])
                    joints = self.read(a["JOINTS_0"])[:, 0].astype(int)
                    world = np.einsum("nij,nj->ni", mats[joints], homo)[:, :3]
                else:
                    world = (worlds[i] @ homo.T).T[:, :3]
                tris = world[idx.reshape(-1, 3)]
                cols = col[idx.reshape(-1, 3)].mean(axis=1)
                out_p.append(tris)
                out_c.append(cols)
        if not out_p:
            return np.zeros((0, 3, 3)), np.zeros((0, 3))
        return np.concatenate(out_p), np.concatenate(out_c)


def quat_matrix(q):
    x, y, z, w = q
    return np.array([[1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)],
                     [2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)],
                     [2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)]])


def place(tris, x, z, yaw):
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    rot = np.array([[c, 0, s], [0, 1, 0], [-s, 0, c]])
    return tris @ rot.T + np.array([x, 0, z])


class Camera:
    def __init__(self, size, yaw, pitch, zoom, target):
        self.w, self.h = size
        yaw, pitch = math.radians(yaw), math.radians(pitch)
        # The camera looks along forward; the picture's right is right, up is up.
        forward = np.array([-math.sin(yaw) * math.cos(pitch), -math.sin(pitch), -math.cos(yaw) * math.cos(pitch)])
        right = np.cross(forward, [0, 1, 0])
        right /= np.linalg.norm(right)
        up = np.cross(right, forward)
        self.basis = np.stack([right, up, forward])
        self.target = np.array(target, float)
        self.scale = self.w / zoom

    def project(self, points):
        local = (points - self.target) @ self.basis.T
        sx = self.w / 2 + local[..., 0] * self.scale
        sy = self.h / 2 - local[..., 1] * self.scale
        return np.stack([sx, sy, local[..., 2]], axis=-1)


def shade(tris, colours):
    normals = np.cross(tris[:, 1] - tris[:, 0], tris[:, 2] - tris[:, 0])
    lengths = np.linalg.norm(normals, axis=1, keepdims=True)
    normals = normals / np.maximum(lengths, 1e-9)
    sun = np.clip(normals @ SUN, 0, 1)[:, None]
    sky = (0.6 + 0.4 * normals[:, 1])[:, None]
    lit = colours ** 2.2 * (SUN_COLOUR * sun * 1.1 + SKY_COLOUR * sky)
    return np.clip(lit ** (1 / 2.2), 0, 1)


def rasterise(image, depth, screen, colours, shadow=None):
    h, w = depth.shape
    for tri, col in zip(screen, colours):
        x0, y0 = np.floor(tri[:, :2].min(axis=0)).astype(int)
        x1, y1 = np.ceil(tri[:, :2].max(axis=0)).astype(int)
        x0, y0, x1, y1 = max(x0, 0), max(y0, 0), min(x1, w - 1), min(y1, h - 1)
        if x0 > x1 or y0 > y1:
            continue
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = tri
        area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
        if abs(area) < 1e-9:
            continue
        ys, xs = np.mgrid[y0:y1 + 1, x0:x1 + 1] + 0.5
        w0 = ((bx - xs) * (cy - ys) - (by - ys) * (cx - xs)) / area
        w1 = ((cx - xs) * (ay - ys) - (cy - ys) * (ax - xs)) / area
        w2 = 1 - w0 - w1
        inside = (w0 >= -1e-6) & (w1 >= -1e-6) & (w2 >= -1e-6)
        z = w0 * az + w1 * bz + w2 * cz
        region = depth[y0:y1 + 1, x0:x1 + 1]
        visible = inside & (z < region)
        region[visible] = z[visible]
        image[y0:y1 + 1, x0:x1 + 1][visible] = col


def shadow_pass(tris, camera):
    """Projects the triangles along the sun onto the ground and darkens what they cover."""
    t = tris[..., 1:2] / SUN[1]
    flat = tris - t * SUN
    flat[..., 1] = 0.02
    return camera.project(flat)


def render(args):
    camera = Camera(args.size, args.yaw, args.pitch, args.zoom, args.target)
    placed = []
    for item in args.models:
        path, _, rest = item.partition(":")
        clip, _, seconds = rest.partition(":")
        path, _, where = path.partition("@")
        values = [float(v) for v in where.split(",")] if where else []
        x, z, yaw = (values + [0.0, 0.0, 0.0])[:3]
        placed.append((path, x, z, yaw, clip or None, float(seconds or 0)))
    layers = [(args.ground, None, 0, args.ground_size)] if args.ground else []
    draw(args.out, camera, placed, layers)


def render_scene(args):
    with open(args.scene, "rb") as f:
        scene = tomllib.load(f)
    view = scene.get("camera", {})
    camera = Camera(args.size, view.get("yaw", 30.0), view.get("pitch", 45.0), view.get("zoom", 400.0),
                    view.get("target", [0.0, 0.0, 0.0]))
    models, textures = pathlib.Path(args.models_dir), pathlib.Path(args.textures_dir)
    layers = [(textures / (g["texture"] + ".png"), g.get("rect"), g.get("turn", 0), g.get("tile", 40.0))
              for g in scene.get("ground", [])]
    placed = [(models / (m["name"] + ".glb"), m["at"][0], m["at"][1], m.get("yaw", 0.0), m.get("clip"),
               m.get("time", 0.0)) for m in scene.get("model", [])]
    draw(args.out, camera, placed, layers)


def draw(out, camera, placed, layers):
    w, h = camera.w, camera.h
    image = np.zeros((h, w, 3))
    depth = np.full((h, w), np.inf)
    cache, all_tris, all_cols = {}, [], []
    for path, x, z, yaw, clip, seconds in placed:
        key = (str(path), clip, seconds)
        if key not in cache:
            cache[key] = Model(path).triangles(clip, seconds)
        tris, cols = cache[key]
        all_tris.append(place(tris, x, z, yaw))
        all_cols.append(cols)
    tris = np.concatenate(all_tris)
    cols = np.concatenate(all_cols)
    ground(image, depth, camera, layers)
    sdepth = np.full((h, w), np.inf)
    rasterise(np.zeros((h, w, 1)), sdepth, shadow_pass(tris, camera), np.ones((len(tris), 1)))
    image[np.isfinite(sdepth)] *= 0.62
    rasterise(image, depth, camera.project(tris), shade(tris, cols))
    Image.fromarray((image * 255).astype(np.uint8)).save(out)


def ground(image, depth, camera, layers):
    """Paints the ground plane y = 0: plain, then each textured rectangle over what lies below."""
    h, w = depth.shape
    ys, xs = np.mgrid[0:h, 0:w] + 0.5
    right, up, forward = camera.basis
    # The point on the view ray through each pixel where y = 0.
    u = (xs - w / 2) / camera.scale
    v = -(ys - h / 2) / camera.scale
    base = camera.target[None, None, :] + u[..., None] * right + v[..., None] * up
    s = -base[..., 1] / forward[1]
    point = base + s[..., None] * forward
    colour = np.full((h, w, 3), [0.55, 0.6, 0.45])
    for texture, rect, turn, tile in layers:
        tex = np.asarray(Image.open(texture).convert("RGB"), float) / 255.0
        th, tw = tex.shape[:2]
        px, pz = point[..., 0], point[..., 2]
        if rect is None:
            inside = np.ones((h, w), bool)
            x0 = z0 = 0.0
        else:
            x0, z0, x1, z1 = rect
            inside = (px >= x0) & (px < x1) & (pz >= z0) & (pz < z1)
        a, b = (px - x0) / tile, (pz - z0) / tile
        if turn % 180:
            a, b = b, a
        tx = (a % 1.0 * tw).astype(int) % tw
        tz = (b % 1.0 * th).astype(int) % th
        colour[inside] = tex[tz, tx][inside]
    lit = colour ** 2.2 * (SUN_COLOUR * SUN[1] * 1.1 + SKY_COLOUR)
    image[:] = np.clip(lit ** (1 / 2.2), 0, 1)
    depth[:] = s + 1e-3


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out")
    parser.add_argument("models", nargs="*")
    parser.add_argument("--scene")
    parser.add_argument("--models-dir", default="build/release/bin/Data/Models")
    parser.add_argument("--textures-dir", default="build/release/bin/Data/Textures")
    parser.add_argument("--size", nargs=2, type=int, default=[640, 480])
    parser.add_argument("--yaw", type=float, default=35.0)
    parser.add_argument("--pitch", type=float, default=40.0)
    parser.add_argument("--zoom", type=float, default=60.0)
    parser.add_argument("--target", nargs=3, type=float, default=[0.0, 8.0, 0.0])
    parser.add_argument("--ground")
    parser.add_argument("--ground-size", type=float, default=40.0)
    args = parser.parse_args()
    render_scene(args) if args.scene else render(args)


if __name__ == "__main__":
    main()
