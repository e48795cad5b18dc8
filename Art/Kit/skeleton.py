"""The skeleton of a person: joint names, parents and bind positions of an average figure.

A figure faces +z, so its left is +x. Joints are listed parents first; this is the skin order.
"""

BODY = [
    ("root", None, (0.0, 0.0, 0.0)),
    ("hips", "root", (0.0, 9.4, 0.0)),
    ("spine", "hips", (0.0, 10.8, 0.0)),
    ("chest", "spine", (0.0, 12.6, 0.0)),
    ("neck", "chest", (0.0, 15.0, 0.0)),
    ("head", "neck", (0.0, 15.8, 0.0)),
    ("upperarm_l", "chest", (2.0, 14.6, 0.0)),
    ("forearm_l", "upperarm_l", (2.25, 11.8, 0.0)),
    ("hand_l", "forearm_l", (2.4, 9.4, 0.0)),
    ("upperarm_r", "chest", (-2.0, 14.6, 0.0)),
    ("forearm_r", "upperarm_r", (-2.25, 11.8, 0.0)),
    ("hand_r", "forearm_r", (-2.4, 9.4, 0.0)),
    ("thigh_l", "hips", (1.0, 9.2, 0.0)),
    ("shin_l", "thigh_l", (1.05, 5.0, 0.0)),
    ("foot_l", "shin_l", (1.1, 1.0, 0.0)),
    ("thigh_r", "hips", (-1.0, 9.2, 0.0)),
    ("shin_r", "thigh_r", (-1.05, 5.0, 0.0)),
    ("foot_r", "shin_r", (-1.1, 1.0, 0.0)),
]

# An armed figure holds its weapon in the right hand; "muzzle" marks where shots leave it.
WEAPON = [("weapon", "hand_r", (-2.5, 8.9, 0.4)), ("muzzle", "weapon", (-2.5, 1.6, 0.4))]

JOINT_NAMES = [name for name, _, _ in BODY + WEAPON]
