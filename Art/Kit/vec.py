"""Plain-tuple vector, quaternion and matrix helpers on the math module."""

import math


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalize(a):
    n = length(a)
    return (0.0, 0.0, 0.0) if n == 0 else scale(a, 1.0 / n)


def lerp(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def rotate_y(p, degrees):
    """Turns p about +y; positive turns +z towards +x."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return (c * p[0] + s * p[2], p[1], -s * p[0] + c * p[2])


# Quaternions are (x, y, z, w), as glTF stores them.

def quat_axis(axis, degrees):
    half = math.radians(degrees) / 2
    s = math.sin(half)
    x, y, z = normalize(axis)
    return (x * s, y * s, z * s, math.cos(half))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def quat_euler(pitch=0.0, yaw=0.0, roll=0.0):
    """Degrees about x, then y, then z, each in the joint's own frame (q = qx * qy * qz)."""
    q = quat_axis((1, 0, 0), pitch)
    q = quat_mul(q, quat_axis((0, 1, 0), yaw))
    return quat_mul(q, quat_axis((0, 0, 1), roll))


def quat_rotate(q, p):
    x, y, z, w = q
    u = (x, y, z)
    t = scale(cross(u, p), 2.0)
    return add(add(p, scale(t, w)), cross(u, t))


def translation_matrix(t):
    """Column-major 4 x 4, as glTF stores matrices."""
    return (1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, t[0], t[1], t[2], 1.0)
