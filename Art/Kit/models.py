"""Reads model descriptions and builds each into a .glb file named after its description."""

import pathlib
import tomllib

from . import gltf

BUILDERS = {}


def builder(kind):
    """Registers the function that turns a description of this kind into a document."""
    def register(make):
        BUILDERS[kind] = make
        return make
    return register


def load(path):
    with open(path, "rb") as f:
        spec = tomllib.load(f)
    if spec.get("kind") not in BUILDERS:
        raise ValueError("%s: unknown kind %r" % (path, spec.get("kind")))
    return spec


def build(path):
    """The finished .glb bytes of one description."""
    spec = load(path)
    doc = gltf.Document()
    BUILDERS[spec["kind"]](doc, pathlib.Path(path).stem, spec)
    return doc.to_bytes()


@builder("person")
def _person(doc, name, spec):
    from .figure import Figure
    Figure(spec).write(doc, name)
