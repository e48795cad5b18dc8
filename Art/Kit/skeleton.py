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
    ("upperarm.L", "chest", (2.0, 14.6, 0.0)),
    ("forearm.L", "upperarm.L", (2.25, 11.8, 0.0)),
    ("hand.L", "forearm.L", (2.4, 9.4, 0.0)),
    ("upperarm.R", "chest", (-2.0, 14.6, 0.0)),
    ("forearm.R", "upperarm.R", (-2.25, 11.8, 0.0)),
    ("hand.R", "forearm.R", (-2.4, 9.4, 0.0)),
    ("thigh.L", "hips", (1.0, 9.2, 0.0)),
    ("shin.L", "thigh.L", (1.05, 5.0, 0.0)),
    ("foot.L", "shin.L", (1.1, 1.0, 0.0)),
    ("thigh.R", "hips", (-1.0, 9.2, 0.0)),
    ("shin.R", "thigh.R", (-1.05, 5.0, 0.0)),
    ("foot.R", "shin.R", (-1.1, 1.0, 0.0)),
]

# An armed figure holds its weapon in the right hand; "muzzle" marks where shots leave it.
WEAPON = [("weapon", "hand.R", (-2.5, 8.9, 0.4)), ("muzzle", "weapon", (-2.5, 1.6, 0.4))]

JOINT_NAMES = [name for name, _, _ in BODY + WEAPON]
