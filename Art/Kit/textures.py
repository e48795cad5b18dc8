"""Ground textures: tileable pictures of asphalt, lane marks, crossings, pavement and grass.

Every texture covers 40 by 40 world units (4 by 4 map cells) and wraps at its edges. Noise is
made from integer hashes on a lattice that wraps with the picture, so the same description gives
the same pixels on every machine.
"""

import math

import numpy as np

from .palette import colour

SIZE = 512                 # pixels a side
TILE = 40.0                # world units a side
PX = SIZE / TILE           # pixels per world unit


def _hash(ix, iy, seed):
    h = (ix.astype(np.uint32) * np.uint32(374761393) + iy.astype(np.uint32) * np.uint32(668265263)
         + np.uint32((seed * 2654435761) & 0xFFFFFFFF))
    h = (h ^ (h >> np.uint32(13))) * np.uint32(1274126177)
    h = h ^ (h >> np.uint32(16))
    return h.astype(np.float64) / 4294967296.0


def noise(period, seed, size=SIZE):
    """Smooth value noise in [0, 1) with period lattice cells across the picture."""
    coords = (np.arange(size, dtype=np.float64) + 0.5) * period / size
    cell = np.floor(coords).astype(np.int64)
    frac = coords - cell
    frac = frac * frac * (3 - 2 * frac)
    x0, x1 = cell % period, (cell + 1) % period
    fy, fx = frac[:, None], frac[None, :]
    a = _hash(x0[None, :], x0[:, None], seed)
    b = _hash(x1[None, :], x0[:, None], seed)
    c = _hash(x0[None, :], x1[:, None], seed)
    d = _hash(x1[None, :], x1[:, None], seed)
    top = a + (b - a) * fx
    bottom = c + (d - c) * fx
    return top + (bottom - top) * fy


def fractal(period, octaves, seed):
    total, weight, norm = np.zeros((SIZE, SIZE)), 1.0, 0.0
    for octave in range(octaves):
        total += weight * noise(period << octave, seed + octave)
        norm += weight
        weight *= 0.5
    return total / norm


def grain(seed):
    """Per-pixel speckle in [0, 1)."""
    ys, xs = np.mgrid[0:SIZE, 0:SIZE]
    return _hash(xs, ys, seed)


def tint(rgb, amount):
    """rgb (3,) scaled per pixel by amount (H, W) around 1."""
    return np.asarray(rgb, np.float64)[None, None, :] * amount[..., None]


def paint(base, mask, rgb):
    """Lays paint of colour rgb over base where mask (0..1) says."""
    return base * (1 - mask[..., None]) + np.asarray(rgb, np.float64)[None, None, :] * mask[..., None]


def band(coord, start, end, soft=0.8):
    """1 inside [start, end) pixels along coord, with soft edges, wrapping with the picture."""
    d = np.minimum(np.abs((coord - start + SIZE / 2) % SIZE - SIZE / 2),
                   np.abs((coord - end + SIZE / 2) % SIZE - SIZE / 2))
    inside = ((coord - start) % SIZE) < ((end - start) % SIZE)
    edge = np.clip(d / soft, 0, 1)
    return np.where(inside, 0.5 + 0.5 * edge, 0.5 - 0.5 * edge)


# Surfaces -----------------------------------------------------------------------------------

def asphalt(spec):
    seed = spec.get("seed", 1)
    base = colour(spec.get("colour", "asphalt"))
    shade = 0.84 + 0.16 * fractal(4, 4, seed) + 0.22 * (grain(seed + 7) - 0.5)
    stones = np.clip((grain(seed + 8) - 0.93) * 8, 0, 1) * 0.25
    shade = shade + stones
    picture = tint(base, shade)
    patches = np.clip((noise(3, seed + 20) - 0.62) * 6, 0, 1)
    return picture * (1 - 0.12 * patches[..., None])


def worn(mask, seed, wear):
    """Paint that the traffic has rubbed thin."""
    rub = fractal(16, 3, seed) + 0.3 * grain(seed + 3)
    return mask * np.clip(0.55 + (rub - wear) * 3, 0.6, 1)


def lane(spec):
    """Asphalt with a dashed centre line running along the picture's vertical axis."""
    picture = asphalt(spec)
    ys, xs = np.mgrid[0:SIZE, 0:SIZE].astype(np.float64)
    width = spec.get("line width", 1.2) * PX
    dash = spec.get("dash", 20.0) * PX
    line = band(xs, SIZE / 2 - width / 2, SIZE / 2 + width / 2) * band(ys, SIZE / 4, SIZE / 4 + dash)
    line = worn(line, spec.get("seed", 1) + 50, spec.get("wear", 0.3))
    return paint(picture, line, colour(spec.get("line", "cream")))


def crossing(spec):
    """Asphalt under the broad bars of a pedestrian crossing, parallel to the vertical axis."""
    picture = asphalt(spec)
    xs = np.mgrid[0:SIZE, 0:SIZE][1].astype(np.float64)
    bar = spec.get("bar", 5.0) * PX
    bars = np.zeros((SIZE, SIZE))
    for start in np.arange(bar / 2, SIZE, 2 * bar):
        bars = np.maximum(bars, band(xs, start, start + bar))
    bars = worn(bars, spec.get("seed", 1) + 60, spec.get("wear", 0.25))
    return paint(picture, bars, colour(spec.get("line", "white")))


def pavement(spec):
    """Square paving slabs with dark joints; each slab a little different."""
    seed = spec.get("seed", 1)
    # Slabs across in a power of two, which divides the picture, so the joints meet at its edges.
    across = 2 ** max(0, round(math.log2(SIZE / (spec.get("slab", 5.0) * PX))))
    slab = SIZE // across
    joint = spec.get("joint", 0.25) * PX
    ys, xs = np.mgrid[0:SIZE, 0:SIZE]
    ix, iy = xs // slab, ys // slab
    shift = spec.get("stagger", 0.0)
    if shift:
        ix = (xs + (iy % 2) * int(slab * shift)) % SIZE // slab
    per_slab = 0.92 + 0.1 * _hash(ix, iy, seed + 5)
    shade = per_slab * (0.9 + 0.1 * fractal(8, 3, seed)) + 0.08 * (grain(seed + 9) - 0.5)
    picture = tint(colour(spec.get("colour", "concrete")), shade)
    ux = (xs + (iy % 2) * int(slab * shift)) % slab if shift else xs % slab
    uy = ys % slab
    edge = np.minimum(np.minimum(ux, slab - ux), np.minimum(uy, slab - uy)).astype(np.float64)
    joints = np.clip(1 - (edge - joint) / 1.2, 0, 1)
    return paint(picture, joints * 0.8, [c * 0.55 for c in colour(spec.get("colour", "concrete"))])


def grass(spec):
    seed = spec.get("seed", 1)
    light, dark = np.asarray(colour("grass light"), float), np.asarray(colour("grass dark"), float)
    # Little contrast at the scale of the tile itself, so that its repeats do not show.
    mix = 0.35 + 0.3 * fractal(8, 4, seed)
    picture = dark[None, None, :] * (1 - mix[..., None]) + light[None, None, :] * mix[..., None]
    blades = grain(seed + 11)
    picture *= (0.82 + 0.3 * blades)[..., None]
    dry = np.clip((noise(16, seed + 30) - 0.7) * 4, 0, 1) * 0.2
    picture = paint(picture, dry, colour("mustard"))
    flowers = (grain(seed + 40) > 0.9985).astype(np.float64)
    return paint(picture, flowers, colour(spec.get("flowers", "cream")))


SURFACES = {"asphalt": asphalt, "lane": lane, "crossing": crossing, "pavement": pavement, "grass": grass}


def make(spec):
    """The RGB bytes (SIZE, SIZE, 3) of one description."""
    picture = SURFACES[spec["surface"]](spec)
    return np.clip(np.round(picture), 0, 255).astype(np.uint8)
