"""The named colours of the city, in sRGB bytes.

The good side wears white, gold and sky blue, the evil side black and crimson; civilians wear
muted colours, and the streets are warm and sunlit.
"""

COLOURS = {
    # Sides.
    "white": (236, 234, 226), "gold": (214, 168, 54), "sky": (104, 170, 226),
    "black": (34, 33, 38), "crimson": (168, 24, 40), "dark crimson": (108, 16, 28),
    "steel": (128, 134, 142), "gunmetal": (62, 66, 72),
    # Civilian cloth.
    "slate": (92, 104, 118), "olive": (112, 116, 78), "rust": (146, 88, 62),
    "beige": (196, 180, 150), "denim": (84, 102, 136), "mauve": (140, 108, 124),
    "grey": (128, 126, 122), "charcoal": (64, 64, 66), "moss": (88, 108, 80),
    "plum": (104, 72, 96), "sand": (204, 188, 156), "teal": (70, 112, 112),
    "mustard": (176, 146, 72), "brick red": (150, 70, 58), "cream": (226, 214, 188),
    # Skin and hair.
    "fair": (238, 200, 170), "tan": (204, 156, 116), "brown": (150, 100, 70),
    "deep brown": (102, 68, 48), "dark brown": (62, 42, 30), "blond": (204, 170, 104),
    "auburn": (128, 60, 34), "grey hair": (170, 168, 164),
    # Buildings and streets.
    "brick": (164, 84, 62), "sandstone": (214, 188, 140), "stucco": (232, 220, 196),
    "pale blue": (176, 200, 214), "sage": (164, 180, 148), "terracotta": (184, 92, 60),
    "slate roof": (78, 84, 96), "copper": (96, 150, 128), "timber": (120, 84, 56),
    "window": (72, 104, 132), "window lit": (250, 214, 140), "concrete": (176, 172, 164),
    "asphalt": (86, 84, 82), "bark": (96, 70, 48), "leaf": (92, 138, 62),
    "leaf light": (122, 164, 72), "leaf dark": (66, 110, 58), "grass light": (140, 164, 82),
    "grass dark": (84, 112, 60), "lamp": (255, 236, 180),
    "chrome": (200, 204, 210), "tyre": (28, 28, 30), "police blue": (40, 70, 150),
    "signal red": (220, 40, 40), "signal blue": (50, 110, 240), "flag": (214, 168, 54),
}


def colour(name):
    """A colour by name, or "#rrggbb"."""
    if name.startswith("#"):
        return tuple(int(name[i:i + 2], 16) for i in (1, 3, 5))
    return COLOURS[name]


def shade(rgb, factor):
    return tuple(max(0, min(255, int(round(c * factor)))) for c in rgb)
