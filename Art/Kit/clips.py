"""The animation clips of a person, by the names the game looks up.

A pose is a table of joint turns in degrees (pitch about x, yaw about y, roll about z, in the
joint's own frame) and a lift of the root. Pitching a thigh or an upper arm by a negative angle
swings it forward; pitching a shin by a positive angle bends the knee.
"""

import math
from collections import namedtuple

from . import vec
from .skeleton import JOINT_NAMES

FRAMES_PER_SECOND = 15

Clip = namedtuple("Clip", "name times rotations root_offsets")


def wave(t, period, phase=0.0):
    return math.sin(2 * math.pi * (t / period + phase))


def ease(x):
    x = min(1.0, max(0.0, x))
    return x * x * (3 - 2 * x)


def mix(a, b, x):
    """Blends two poses; x = 0 gives a."""
    joints = set(a[0]) | set(b[0])
    turns = {}
    for j in joints:
        pa, pb = a[0].get(j, (0, 0, 0)), b[0].get(j, (0, 0, 0))
        turns[j] = tuple(u + (v - u) * x for u, v in zip(pa, pb))
    return turns, vec.lerp(a[1], b[1], x)


# Poses --------------------------------------------------------------------------------------

def stand(t, armed):
    breath = wave(t, 2.0)
    turns = {"chest": (1.2 * breath, 0, 0), "head": (-1.0 * breath, 4 * wave(t, 4.0), 0),
             "upperarm_l": (0, 0, 4 + breath), "upperarm_r": (0, 0, -4 - breath),
             "forearm_l": (-8, 0, 0), "forearm_r": (-8, 0, 0)}
    if armed != "none":
        turns.update({"upperarm_r": (-6, 0, -6), "forearm_r": (-14, 0, 0), "weapon": (20, 0, 0)})
    return turns, (0.0, 0.05 * breath, 0.0)


def gait(t, period, stride, knee, arm, lean, bob, armed):
    s, c = wave(t, period), wave(t, period, 0.25)
    turns = {
        "thigh_l": (-stride * s, 0, 0), "thigh_r": (stride * s, 0, 0),
        "shin_l": (knee * max(0.0, c) + 6, 0, 0), "shin_r": (knee * max(0.0, -c) + 6, 0, 0),
        "foot_l": (-0.3 * knee * max(0.0, c), 0, 0), "foot_r": (-0.3 * knee * max(0.0, -c), 0, 0),
        "upperarm_l": (arm * s, 0, 5), "upperarm_r": (-arm * s, 0, -5),
        "forearm_l": (-12 - arm * 0.8, 0, 0), "forearm_r": (-12 - arm * 0.8, 0, 0),
        "spine": (lean, 5 * s, 0), "chest": (lean * 0.5, -4 * s, 0), "head": (-lean, 0, 0),
    }
    if armed != "none":
        turns.update({"upperarm_r": (-6 - 0.3 * arm * s, 0, -6), "forearm_r": (-14, 0, 0),
                      "weapon": (20, 0, 0)})
    lift = (0.0, bob * abs(wave(t, period, 0.25)) - bob, 0.0)
    return turns, lift


def aim(t, armed, kick=0.0):
    if armed == "rifle":
        turns = {"upperarm_r": (-82 + 10 * kick, 0, -6), "forearm_r": (-4 - 6 * kick, 0, 0),
                 "upperarm_l": (-70, 0, -34), "forearm_l": (-34, 0, 0),
                 "chest": (-6 * kick, -10, 0), "head": (8, 8, 0), "spine": (4, 0, 0),
                 "thigh_l": (-14, 0, 0), "shin_l": (14, 0, 0), "thigh_r": (8, 0, 0), "shin_r": (6, 0, 0)}
    else:
        turns = {"upperarm_r": (-30 - 40 * kick, 0, -10), "forearm_r": (-100 + 80 * kick, 0, 0),
                 "upperarm_l": (-35, 0, 10), "forearm_l": (-110, 0, 0), "chest": (4 + 6 * kick, -15 + 25 * kick, 0),
                 "thigh_l": (-18, 0, 0), "shin_l": (16, 0, 0), "thigh_r": (10, 0, 0), "shin_r": (10, 0, 0)}
    return turns, (0.0, -0.3 + 0.05 * wave(t, 1.5), 0.0)


def kneel(t, armed):
    bow = 6 + 4 * wave(t, 3.0)
    turns = {"thigh_l": (-20, 0, 0), "shin_l": (110, 0, 0), "foot_l": (-30, 0, 0),
             "thigh_r": (-20, 0, 0), "shin_r": (110, 0, 0), "foot_r": (-30, 0, 0),
             "spine": (bow, 0, 0), "chest": (6, 0, 0), "head": (16, 0, 0),
             "upperarm_l": (-40, 0, -12), "forearm_l": (-95, 0, -30),
             "upperarm_r": (-40, 0, 12), "forearm_r": (-95, 0, 30)}
    if armed != "none":
        turns["weapon"] = (125, 0, 0)  # muzzle to the ground while the hands are joined
    return turns, (0.0, -3.6, 0.7)


def fallen():
    turns = {"thigh_l": (-8, 0, 12), "thigh_r": (-4, 0, -8), "shin_l": (20, 0, 0), "shin_r": (10, 0, 0),
             "upperarm_l": (0, 0, 75), "upperarm_r": (0, 0, -80), "forearm_l": (-30, 0, 0),
             "forearm_r": (0, 0, 0), "head": (-10, 30, 0), "weapon": (0, 0, 0)}
    return turns, (0.0, 1.1, 0.0)


# Clips --------------------------------------------------------------------------------------

def sampled(name, duration, pose, root_pitch=lambda t: 0.0):
    frames = max(2, int(round(duration * FRAMES_PER_SECOND)) + 1)
    times = [duration * i / (frames - 1) for i in range(frames)]
    rotations = {j: [] for j in JOINT_NAMES}
    offsets = []
    for t in times:
        turns, lift = pose(t)
        for j in JOINT_NAMES:
            q = vec.quat_euler(*turns.get(j, (0.0, 0.0, 0.0)))
            if j == "root":
                q = vec.quat_mul(vec.quat_axis((1, 0, 0), root_pitch(t)), q)
            rotations[j].append(q)
        offsets.append(lift)
    return Clip(name, times, rotations, offsets)


def person_clips(armed):
    """Every clip that a person model carries; a clip that loops ends on its first pose."""
    clips = [
        sampled("idle", 4.0, lambda t: stand(t, armed)),
        sampled("random", 3.0, lambda t: look_around(t, armed)),
        sampled("walk", 1.0, lambda t: gait(t, 1.0, 24, 42, 20, 3, 0.35, armed)),
        sampled("run", 0.6, lambda t: gait(t, 0.6, 40, 85, 38, 12, 0.8, armed)),
        sampled("attack_idle", 1.5, lambda t: aim(t, armed)),
        sampled("attack", 0.8, lambda t: aim(t, armed, kick=math.exp(-8 * t) * ease(t * 20))),
        sampled("attack1", 0.9, lambda t: overhead(t)),
        sampled("attack2", 0.9, lambda t: sweep(t)),
        sampled("pray", 3.0, lambda t: kneel(t, armed)),
        sampled("death", 1.4, lambda t: mix(stand(0, armed), fallen(), ease(t / 1.1)),
                root_pitch=lambda t: -88 * ease(t / 1.1) ** 1.6),
        sampled("death_idle", 1.0, lambda t: fallen(), root_pitch=lambda t: -88),
    ]
    return clips


def look_around(t, armed):
    turns, lift = stand(t, armed)
    turn = 50 * math.sin(math.pi * t / 3.0) * wave(t, 3.0, 0.0)
    turns = dict(turns)
    turns["head"] = (-2, turn, 0)
    turns["chest"] = (0, 0.3 * turn, 0)
    turns["hips"] = (0, 0, 3 * math.sin(math.pi * t / 3.0))
    return turns, lift


def overhead(t):
    swing = ease(t / 0.35) - ease((t - 0.35) / 0.55)
    hit = ease((t - 0.3) / 0.15) * (1 - ease((t - 0.55) / 0.35))
    turns = {"upperarm_r": (-60 - 100 * swing + 90 * hit, 0, -10), "forearm_r": (-40 + 20 * hit, 0, 0),
             "upperarm_l": (-30, 0, 10), "forearm_l": (-90, 0, 0), "spine": (-6 * swing + 14 * hit, 0, 0),
             "thigh_l": (-20 * hit, 0, 0), "shin_l": (18 * hit, 0, 0), "weapon": (-40 * hit, 0, 0)}
    return turns, (0.0, -0.4 * hit, 0.0)


def sweep(t):
    wind = ease(t / 0.3) * (1 - ease((t - 0.3) / 0.2))
    cut = ease((t - 0.3) / 0.2) * (1 - ease((t - 0.6) / 0.3))
    turns = {"upperarm_r": (-80, 0, -60 * wind + 70 * cut), "forearm_r": (-20, 0, 0),
             "chest": (0, -30 * wind + 35 * cut, 0), "spine": (0, -10 * wind + 12 * cut, 0),
             "upperarm_l": (-20, 0, 20), "forearm_l": (-60, 0, 0), "weapon": (-60, 0, 0),
             "thigh_r": (-15 * cut, 0, 0), "shin_r": (15 * cut, 0, 0)}
    return turns, (0.0, -0.3 * cut, 0.0)
