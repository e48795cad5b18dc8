"""The icons of the unit templates: each template's own model, rendered in warm light on the dark
slate of the interface inside a frame of its side's accent.

The program looks a template's icons up by number: its portrait as id + 1000000 and its small
(action) icon as id + 2000000. A person's portrait shows head and shoulders; everything else, and
every small icon, shows the whole model.
"""

import io
import json
import pathlib
import struct
import sys
import xml.etree.ElementTree as ElementTree

import numpy as np
from PIL import Image, ImageChops, ImageDraw

from . import models
from . import buildings, props, vehicles  # noqa: F401  (they register their kinds)

ART = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ART / "Tools"))
import preview  # noqa: E402  (the same rasteriser that previews the art)

PORTRAIT_BASE = 1000000
SMALL_BASE = 2000000
PORTRAIT_SIZE = 128
SMALL_SIZE = 64
OVERSAMPLE = 2

SLATE = (30, 37, 45)
SLATE_LIGHT = (58, 70, 84)
ACCENTS = {"good": (90, 180, 230), "evil": (200, 40, 60), "town": (196, 176, 128)}
YAW, PITCH = 28.0, 18.0  # three-quarter view from the front


def side(template_id):
    """The side whose accent frames a template, by the id ranges of units.xml."""
    if template_id < 100 or template_id >= 300:
        return "good"
    return "evil" if template_id < 200 else "town"


def templates(units_xml):
    """(id, name, model) of every template of the unit catalogue, in file order."""
    root = ElementTree.parse(units_xml).getroot()
    found = []
    for unit in root.iter("unit"):
        model = unit.find("model")
        if unit.get("id") is None or unit.get("name") is None or model is None:
            continue
        found.append((int(unit.get("id")), unit.get("name"), model.get("name")))
    return found


def file_names(units_xml):
    """The picture of each icon, by its number."""
    names = {}
    for template_id, _, _ in templates(units_xml):
        names[PORTRAIT_BASE + template_id] = "Units/%d.png" % template_id
        names[SMALL_BASE + template_id] = "Units/%d_small.png" % template_id
    return names


def _is_building(unit):
    behaviour = unit.find("ai/behaviour")
    return behaviour is not None and behaviour.get("type") == "building"


def catalogue(units_xml, extra=()):
    """The icon catalogue: every template's two icons, the buildings' in the group "buildings_icons"
    and the others' in "unit_icons", which the program decodes at each game start; then the extra
    groups, each (group name, [(icon name, number, picture)])."""
    groups = {"unit_icons": [], "buildings_icons": []}
    for unit in ElementTree.parse(units_xml).getroot().iter("unit"):
        if unit.get("id") is None or unit.get("name") is None or unit.find("model") is None:
            continue
        template_id = int(unit.get("id"))
        for base, kind, suffix in ((PORTRAIT_BASE, "portrait", ""), (SMALL_BASE, "small", "_small")):
            groups["buildings_icons" if _is_building(unit) else "unit_icons"].append(
                ("%s_%s_%d" % (unit.get("name"), kind, template_id), base + template_id,
                 "UI/Units/%d%s.png" % (template_id, suffix)))
    lines = ['<?xml version="1.0"?>',
             "<!-- Made by Art/make_interface_icons.py from the unit and item catalogues: each template's",
             "     portrait (id + %d) and small icon (id + %d), and the items' icons. -->" % (PORTRAIT_BASE, SMALL_BASE),
             "<root>"]
    for group, icons in list(groups.items()) + list(extra):
        lines.append('    <group name="%s">' % group)
        for name, number, image in icons:
            lines.append('        <icon name="%s" id="%d" image="%s"/>' % (name, number, image))
        lines.append("    </group>")
    lines += ["</root>", ""]
    return "\n".join(lines).encode()


def _load(glb):
    """A preview model read from the bytes of a .glb file."""
    model = preview.Model.__new__(preview.Model)
    json_len = struct.unpack_from("<I", glb, 12)[0]
    model.doc = json.loads(glb[20:20 + json_len])
    model.blob = glb[20 + json_len + 8:]
    return model


def _render(tris, cols, size, target, zoom):
    camera = preview.Camera((size, size), YAW, PITCH, zoom, target)
    image = np.zeros((size, size, 3))
    depth = np.full((size, size), np.inf)
    preview.rasterise(image, depth, camera.project(tris), preview.shade(tris, cols))
    alpha = np.isfinite(depth)
    rgba = np.dstack([image * 255, alpha * 255]).astype(np.uint8)
    return Image.fromarray(rgba, "RGBA")


def _frame(picture, size, accent):
    """The model over the slate, inside a rounded frame of the accent colour; the picture is drawn at
    OVERSAMPLE times the size."""
    big = size * OVERSAMPLE
    radius, border = big * 0.16, max(2, big // 22)
    back = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    draw = ImageDraw.Draw(back)
    draw.rounded_rectangle((0, 0, big - 1, big - 1), radius=radius, fill=SLATE + (255,))
    # A soft light from above behind the model.
    steps = 12
    for i in range(steps):
        inset = big * (0.06 + i * 0.025)
        mix = i / (steps - 1)
        tint = tuple(int(SLATE[c] * (1 - mix) + SLATE_LIGHT[c] * mix) for c in range(3))
        draw.ellipse((inset, inset * 0.5, big - inset, big - inset * 1.3), fill=tint + (255,))
    inside = Image.new("L", (big, big), 0)
    ImageDraw.Draw(inside).rounded_rectangle((border, border, big - 1 - border, big - 1 - border),
                                             radius=radius - border, fill=255)
    back.paste(picture, (0, 0), ImageChops.multiply(picture.getchannel("A"), inside))
    draw.rounded_rectangle((0, 0, big - 1, big - 1), radius=radius, outline=accent + (255,), width=border)
    return back.resize((size, size), Image.LANCZOS)


def _views(model_bytes):
    """(portrait, small) pictures of one model at OVERSAMPLE times their sizes, without frames."""
    model = _load(model_bytes)
    person = any("skin" in node for node in model.doc["nodes"])
    tris, cols = model.triangles("idle" if person else None, 0.0)
    points = tris.reshape(-1, 3)
    low, high = points.min(axis=0), points.max(axis=0)
    if any(node.get("name") == "body" for node in model.doc["nodes"]):
        # A vehicle's rotor blades and long barrels would leave its body small.
        low, high = np.percentile(points, 2, axis=0), np.percentile(points, 98, axis=0)
    centre = (low + high) / 2
    whole = (list(centre), float(max(high - low)) * 1.2)
    near = whole
    if person:
        # Head and shoulders for the portrait, down to the knees for the small icon.
        height = high[1] - low[1]
        near = ([centre[0], high[1] - 0.22 * height, centre[2]], 0.52 * height)
        whole = ([centre[0], high[1] - 0.36 * height, centre[2]], 0.8 * height)
    portrait = _render(tris, cols, PORTRAIT_SIZE * OVERSAMPLE, *near)
    small = _render(tris, cols, SMALL_SIZE * OVERSAMPLE, *whole)
    return portrait, small


def _png(image):
    data = io.BytesIO()
    image.save(data, format="PNG", optimize=False)
    return data.getvalue()


def render_model(job):
    """The two framed icons of one model, as PNG bytes: (model name, accent) -> (portrait, small)."""
    model_name, accent = job
    glb = models.build(ART / "Models" / (model_name + ".toml"))
    portrait, small = _views(glb)
    return _png(_frame(portrait, PORTRAIT_SIZE, ACCENTS[accent])), _png(_frame(small, SMALL_SIZE, ACCENTS[accent]))
