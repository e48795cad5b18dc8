"""A small writer of binary glTF 2.0 files (.glb).

Coordinates are glTF's own: right-handed, +y up, a model's front faces +z, one unit is one world
unit of the game (10 cm). The engine turns them into its left-handed frame by negating z, which
also turns the front to -z, the engine's yaw 0.
"""

import json
import struct

# Component types and buffer-view targets of the glTF 2.0 format.
FLOAT = 5126
UNSIGNED_BYTE = 5121
UNSIGNED_SHORT = 5123
UNSIGNED_INT = 5125
ARRAY_BUFFER = 34962
ELEMENT_ARRAY_BUFFER = 34963

_FORMATS = {FLOAT: "f", UNSIGNED_BYTE: "B", UNSIGNED_SHORT: "H", UNSIGNED_INT: "I"}
_WIDTHS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}

GLB_MAGIC = 0x46546C67  # "glTF"
GLB_VERSION = 2
CHUNK_JSON = 0x4E4F534A
CHUNK_BIN = 0x004E4942


def _round(value):
    """Keeps JSON numbers short and stable: six decimals are far below a model's precision."""
    return round(float(value), 6)


class Document:
    """Collects the parts of one glTF asset and writes it as a .glb file."""

    def __init__(self, generator="Sablecrest art kit"):
        self.json = {"asset": {"version": "2.0", "generator": generator}, "scene": 0,
                     "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
                     "accessors": [], "bufferViews": [], "buffers": []}
        self.blob = bytearray()
        self._materials = {}

    # Buffers and accessors -------------------------------------------------------------------

    def _view(self, data, target=None):
        while len(self.blob) % 4:
            self.blob.append(0)
        view = {"buffer": 0, "byteOffset": len(self.blob), "byteLength": len(data)}
        if target is not None:
            view["target"] = target
        self.blob.extend(data)
        self.json["bufferViews"].append(view)
        return len(self.json["bufferViews"]) - 1

    def accessor(self, rows, kind, component=FLOAT, target=None, normalized=False, bounds=False):
        """Stores rows (a list of tuples, or of numbers for SCALAR) and returns the accessor index."""
        width = _WIDTHS[kind]
        flat = []
        for row in rows:
            if width == 1:
                flat.append(row)
            else:
                flat.extend(row)
        code = _FORMATS[component]
        if component == FLOAT:
            flat = [float(v) for v in flat]
        data = struct.pack("<%d%s" % (len(flat), code), *flat)
        accessor = {"bufferView": self._view(data, target), "componentType": component,
                    "count": len(rows), "type": kind}
        if normalized:
            accessor["normalized"] = True
        if bounds:
            columns = [flat[i::width] for i in range(width)]
            accessor["min"] = [_round(min(c)) for c in columns]
            accessor["max"] = [_round(max(c)) for c in columns]
        self.json["accessors"].append(accessor)
        return len(self.json["accessors"]) - 1

    # Materials, meshes and nodes -------------------------------------------------------------

    def material(self, name, roughness=0.85, metallic=0.0, emissive=None):
        """One shared material per name; the colours themselves travel in the vertices."""
        if name in self._materials:
            return self._materials[name]
        material = {"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": [1.0, 1.0, 1.0, 1.0], "metallicFactor": metallic,
            "roughnessFactor": roughness}}
        if emissive is not None:
            material["emissiveFactor"] = [_round(c) for c in emissive]
        self.json["materials"].append(material)
        self._materials[name] = len(self.json["materials"]) - 1
        return self._materials[name]

    def mesh(self, name, primitives):
        self.json["meshes"].append({"name": name, "primitives": primitives})
        return len(self.json["meshes"]) - 1

    def node(self, name, translation=None, rotation=None, mesh=None, skin=None, children=None, extras=None):
        node = {"name": name}
        if extras:
            node["extras"] = extras
        if translation is not None and any(abs(v) > 0 for v in translation):
            node["translation"] = [_round(v) for v in translation]
        if rotation is not None and tuple(rotation) != (0.0, 0.0, 0.0, 1.0):
            node["rotation"] = [_round(v) for v in rotation]
        if mesh is not None:
            node["mesh"] = mesh
        if skin is not None:
            node["skin"] = skin
        if children:
            node["children"] = list(children)
        self.json["nodes"].append(node)
        return len(self.json["nodes"]) - 1

    def add_children(self, parent, children):
        self.json["nodes"][parent].setdefault("children", []).extend(children)

    def root(self, node):
        self.json["scenes"][0]["nodes"].append(node)

    def skin(self, name, joints, inverse_binds, skeleton):
        accessor = self.accessor(inverse_binds, "MAT4")
        self.json.setdefault("skins", []).append(
            {"name": name, "joints": list(joints), "inverseBindMatrices": accessor,
             "skeleton": skeleton})
        return len(self.json["skins"]) - 1

    def animation(self, name, channels):
        """channels: (node, path, times, values) with path "rotation" or "translation"."""
        samplers, targets, times_cache = [], [], {}
        for node, path, times, values in channels:
            key = tuple(times)
            if key not in times_cache:
                times_cache[key] = self.accessor(list(times), "SCALAR", bounds=True)
            kind = "VEC4" if path == "rotation" else "VEC3"
            output = self.accessor(values, kind)
            samplers.append({"input": times_cache[key], "output": output, "interpolation": "LINEAR"})
            targets.append({"sampler": len(samplers) - 1, "target": {"node": node, "path": path}})
        self.json.setdefault("animations", []).append(
            {"name": name, "channels": targets, "samplers": samplers})

    # Output ----------------------------------------------------------------------------------

    def to_bytes(self):
        document = dict(self.json)
        document["buffers"] = [{"byteLength": len(self.blob)}]
        for key in ("materials", "meshes"):
            if not document[key]:
                del document[key]
        text = json.dumps(document, separators=(",", ":")).encode("utf-8")
        text += b" " * (-len(text) % 4)
        blob = bytes(self.blob) + b"\0" * (-len(self.blob) % 4)
        total = 12 + 8 + len(text) + 8 + len(blob)
        out = struct.pack("<III", GLB_MAGIC, GLB_VERSION, total)
        out += struct.pack("<II", len(text), CHUNK_JSON) + text
        out += struct.pack("<II", len(blob), CHUNK_BIN) + blob
        return out

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.to_bytes())
