#!/usr/bin/python3
"""Draws the icons of the menus, the message box and the head-up display into OUT (the finished
Data/UI): the menu's pictures under Menu/, the display's under Hud/, the abilities' under Abilities/
(drawn by Kit/ability_icons.py) with the command bar's reactions that show them, and every unit
template's portrait and small icon under Units/, rendered from its model, with the icon catalogue
icons.xml that gives them their numbers.

    make_interface_icons.py OUT        write the pictures
    make_interface_icons.py --list     print the file names it would write

Icons are drawn four times over and scaled down, at twice the layout's units, so that their edges are
smooth and they stay sharp up to 2560 x 1440. Pillow's drawing is exact, so every run gives the same
bytes.
"""

import math
import multiprocessing
import pathlib
import sys
import xml.etree.ElementTree as ElementTree

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from Kit import ability_icons, output, portraits  # noqa: E402
from Kit.icon_canvas import (EVIL, GOLD, GOOD, GREEN, INK, RED, SHADE, SLATE,  # noqa: E402
                             Canvas)

GAME = pathlib.Path(__file__).resolve().parents[1] / "Data" / "game"
UNITS = GAME / "units.xml"
ITEMS = GAME / "items.xml"
ABILITIES = GAME / "unit_abilities.xml"
ABILITY_TEXTS = GAME.parent / "UI" / "ability_texts.xml"
# Ability slots of the command bar; a template with more abilities shows the first ones.
ABILITY_SLOTS = 5
FIRST_ITEM_ICON = 3000001


# ---- the menu ----

def play():
    c = Canvas()
    c.polygon([(0.30, 0.18), (0.30, 0.82), (0.84, 0.50)], INK)
    return c


def tutorial():
    c = Canvas()
    # An open book seen from above.
    c.polygon([(0.08, 0.26), (0.48, 0.32), (0.48, 0.84), (0.08, 0.76)], INK)
    c.polygon([(0.92, 0.26), (0.52, 0.32), (0.52, 0.84), (0.92, 0.76)], INK)
    for y in (0.42, 0.54, 0.66):
        c.line([(0.16, y - 0.02), (0.40, y + 0.02)], SLATE, 0.035)
        c.line([(0.60, y + 0.02), (0.84, y - 0.02)], SLATE, 0.035)
    return c


def map_icon():
    c = Canvas()
    # A folded city map with a pin.
    c.polygon([(0.08, 0.24), (0.36, 0.16), (0.64, 0.24), (0.92, 0.16), (0.92, 0.78), (0.64, 0.86),
               (0.36, 0.78), (0.08, 0.86)], INK)
    c.line([(0.36, 0.18), (0.36, 0.78)], SHADE, 0.03)
    c.line([(0.64, 0.24), (0.64, 0.84)], SHADE, 0.03)
    c.circle(0.56, 0.42, 0.13, fill=GOOD)
    c.polygon([(0.45, 0.48), (0.67, 0.48), (0.56, 0.68)], GOOD)
    c.circle(0.56, 0.42, 0.05, fill=INK)
    return c


def exit_icon():
    c = Canvas()
    # A door frame with an arrow leaving it.
    c.rect(0.14, 0.12, 0.56, 0.88, outline=INK, width=0.07, radius=0.04)
    c.line([(0.40, 0.50), (0.86, 0.50)], INK, 0.08)
    c.polygon([(0.72, 0.34), (0.92, 0.50), (0.72, 0.66)], INK)
    return c


def back():
    c = Canvas()
    c.line([(0.80, 0.50), (0.30, 0.50)], INK, 0.10)
    c.polygon([(0.44, 0.24), (0.14, 0.50), (0.44, 0.76)], INK)
    return c


def ok():
    c = Canvas()
    c.line([(0.18, 0.52), (0.40, 0.74), (0.84, 0.28)], GREEN, 0.12)
    return c


def cancel():
    c = Canvas()
    c.line([(0.24, 0.24), (0.76, 0.76)], RED, 0.12)
    c.line([(0.76, 0.24), (0.24, 0.76)], RED, 0.12)
    return c


def question():
    c = Canvas(80)
    c.circle(0.5, 0.5, 0.46, fill=GOOD)
    # A question mark from an arc and a dot.
    r = 0.17
    arc = [(0.5 + r * math.cos(a), 0.38 + r * math.sin(a))
           for a in [math.radians(d) for d in range(200, 400, 10)]]
    c.line(arc + [(0.5, 0.60)], INK, 0.09)
    c.circle(0.5, 0.75, 0.06, fill=INK)
    return c


def save_icon():
    c = Canvas()
    # A tray with an arrow going down into it.
    c.line([(0.14, 0.62), (0.14, 0.86), (0.86, 0.86), (0.86, 0.62)], INK, 0.08)
    c.line([(0.50, 0.12), (0.50, 0.56)], GOOD, 0.10)
    c.polygon([(0.30, 0.46), (0.70, 0.46), (0.50, 0.72)], GOOD)
    return c


def load_icon():
    c = Canvas()
    # An open folder with an arrow rising out of it.
    c.polygon([(0.08, 0.36), (0.34, 0.36), (0.42, 0.44), (0.92, 0.44), (0.92, 0.88), (0.08, 0.88)], INK)
    c.line([(0.50, 0.80), (0.50, 0.30)], GOOD, 0.10)
    c.polygon([(0.30, 0.36), (0.70, 0.36), (0.50, 0.10)], GOOD)
    return c


def options_icon():
    c = Canvas()
    # A cog: eight teeth round a ring.
    for k in range(8):
        a = k * math.pi / 4
        dx, dy = math.cos(a), math.sin(a)
        c.line([(0.5 + 0.26 * dx, 0.5 + 0.26 * dy), (0.5 + 0.42 * dx, 0.5 + 0.42 * dy)], INK, 0.14)
    c.circle(0.5, 0.5, 0.30, fill=INK)
    c.circle(0.5, 0.5, 0.12, fill=SLATE)
    return c


def host_icon():
    c = Canvas()
    # A house that calls out: the game is opened to the others.
    c.polygon([(0.08, 0.50), (0.34, 0.28), (0.60, 0.50)], INK)
    c.rect(0.14, 0.48, 0.54, 0.88, fill=INK)
    c.rect(0.28, 0.64, 0.40, 0.88, fill=SLATE)
    for radius in (0.16, 0.28):
        c.arc(0.60, 0.40, radius, 290, 360, GOOD, 0.06)
        c.arc(0.60, 0.40, radius, 0, 10, GOOD, 0.06)
    return c


def join_icon():
    c = Canvas()
    # An arrow going in through an open door.
    c.rect(0.48, 0.12, 0.88, 0.88, outline=INK, width=0.07, radius=0.04)
    c.polygon([(0.56, 0.18), (0.82, 0.12), (0.82, 0.88), (0.56, 0.82)], SHADE)
    c.line([(0.08, 0.50), (0.50, 0.50)], GOOD, 0.10)
    c.polygon([(0.40, 0.30), (0.64, 0.50), (0.40, 0.70)], GOOD)
    return c


def replays_icon():
    c = Canvas()
    # A reel of film, its frames round the hub.
    c.circle(0.5, 0.5, 0.40, fill=INK)
    for k in range(5):
        a = k * 2 * math.pi / 5 - math.pi / 2
        c.circle(0.5 + 0.22 * math.cos(a), 0.5 + 0.22 * math.sin(a), 0.09, fill=SLATE)
    c.circle(0.5, 0.5, 0.06, fill=SLATE)
    c.line([(0.50, 0.90), (0.92, 0.90)], INK, 0.07)
    return c


def pause_icon():
    c = Canvas()
    c.rect(0.24, 0.18, 0.42, 0.82, fill=INK, radius=0.03)
    c.rect(0.58, 0.18, 0.76, 0.82, fill=INK, radius=0.03)
    return c


def emblem(accent):
    c = Canvas(112)
    # A shield with a lantern tower: the quarter that both sides want.
    shield = [(0.12, 0.10), (0.88, 0.10), (0.88, 0.50), (0.50, 0.94), (0.12, 0.50)]
    c.polygon(shield, accent)
    inner = [(0.19, 0.17), (0.81, 0.17), (0.81, 0.48), (0.50, 0.85), (0.19, 0.48)]
    c.polygon(inner, SLATE)
    c.rect(0.40, 0.36, 0.60, 0.70, fill=INK)
    c.polygon([(0.36, 0.36), (0.50, 0.22), (0.64, 0.36)], INK)
    c.rect(0.46, 0.44, 0.54, 0.54, fill=GOLD)
    c.rect(0.30, 0.70, 0.70, 0.75, fill=INK)
    return c


# ---- the head-up display ----

def money():
    c = Canvas()
    for i, y in enumerate((0.70, 0.56, 0.42)):
        c.rect(0.20, y - 0.06, 0.80, y + 0.10, fill=GOLD if i % 2 == 0 else (196, 156, 70, 255), radius=0.06)
    c.circle(0.50, 0.30, 0.20, fill=GOLD, outline=(160, 124, 50, 255), width=0.03)
    return c


def food():
    c = Canvas()
    # A loaf with its scores.
    c.rect(0.10, 0.34, 0.90, 0.76, fill=(214, 160, 92, 255), radius=0.20)
    for x in (0.32, 0.50, 0.68):
        c.line([(x - 0.05, 0.44), (x + 0.05, 0.60)], (150, 100, 50, 255), 0.04)
    return c


def spirit(accent=GOOD):
    c = Canvas()
    # A flame.
    flame = [(0.50, 0.08), (0.72, 0.38), (0.78, 0.62), (0.66, 0.84), (0.50, 0.90), (0.34, 0.84),
             (0.22, 0.62), (0.30, 0.42), (0.42, 0.50)]
    c.polygon(flame, accent)
    c.polygon([(0.50, 0.44), (0.62, 0.64), (0.58, 0.80), (0.50, 0.84), (0.42, 0.80), (0.40, 0.64)], INK)
    return c


def housing():
    c = Canvas()
    c.polygon([(0.08, 0.50), (0.50, 0.14), (0.92, 0.50)], INK)
    c.rect(0.20, 0.46, 0.80, 0.88, fill=INK)
    c.rect(0.42, 0.62, 0.58, 0.88, fill=SLATE)
    return c


def scroll():
    c = Canvas()
    # A rolled parchment with its seal.
    parchment = (228, 212, 170, 255)
    c.rect(0.22, 0.16, 0.78, 0.84, fill=parchment, radius=0.04)
    c.rect(0.14, 0.10, 0.86, 0.22, fill=(196, 176, 128, 255), radius=0.06)
    c.rect(0.14, 0.78, 0.86, 0.90, fill=(196, 176, 128, 255), radius=0.06)
    for y in (0.34, 0.46, 0.58):
        c.line([(0.32, y), (0.68, y)], (150, 130, 90, 255), 0.035)
    c.circle(0.62, 0.70, 0.09, fill=EVIL)
    return c


def compass():
    c = Canvas(128)
    c.circle(0.5, 0.5, 0.46, fill=(30, 37, 45, 230), outline=(90, 104, 120, 255), width=0.02)
    for degrees in range(0, 360, 45):
        a = math.radians(degrees)
        inner = 0.36 if degrees % 90 == 0 else 0.40
        c.line([(0.5 + inner * math.cos(a), 0.5 + inner * math.sin(a)),
                (0.5 + 0.44 * math.cos(a), 0.5 + 0.44 * math.sin(a))], SHADE, 0.02)
    # The needle points north, the top of the picture.
    c.polygon([(0.5, 0.10), (0.58, 0.5), (0.42, 0.5)], RED)
    c.polygon([(0.5, 0.90), (0.58, 0.5), (0.42, 0.5)], INK)
    c.circle(0.5, 0.5, 0.05, fill=SLATE)
    return c


def group_badge(accent=GOOD):
    c = Canvas(48)
    c.rect(0.06, 0.06, 0.94, 0.94, fill=(42, 51, 61, 240), outline=accent, width=0.06, radius=0.18)
    return c


# ---- the items that units carry and the scrolls a side keeps ----

def _vial(c, liquid, mark=None):
    c.rect(0.40, 0.10, 0.60, 0.24, fill=(150, 120, 90, 255), radius=0.03)
    c.rect(0.30, 0.22, 0.70, 0.88, fill=(200, 220, 230, 200), outline=INK, width=0.03, radius=0.12)
    c.rect(0.34, 0.46, 0.66, 0.84, fill=liquid, radius=0.09)
    if mark:
        mark(c)


def medkit():
    c = Canvas()
    c.rect(0.18, 0.30, 0.82, 0.80, fill=INK, radius=0.08)
    c.rect(0.38, 0.20, 0.62, 0.32, outline=INK, width=0.05, radius=0.04)
    # A heart, the town's sign for healing.
    c.circle(0.42, 0.50, 0.09, fill=GREEN)
    c.circle(0.58, 0.50, 0.09, fill=GREEN)
    c.polygon([(0.33, 0.53), (0.67, 0.53), (0.50, 0.72)], GREEN)
    return c


def bandages():
    c = Canvas()
    c.circle(0.46, 0.50, 0.30, fill=(236, 228, 206, 255), outline=SHADE, width=0.03)
    for r in (0.20, 0.11):
        c.circle(0.46, 0.50, r, outline=SHADE, width=0.025)
    c.polygon([(0.60, 0.76), (0.90, 0.70), (0.90, 0.82), (0.58, 0.86)], (236, 228, 206, 255))
    return c


def stimulant():
    c = Canvas()
    _vial(c, GOOD, lambda c: c.polygon([(0.52, 0.50), (0.42, 0.66), (0.50, 0.66), (0.46, 0.80),
                                         (0.58, 0.62), (0.50, 0.62)], INK))
    return c


def adrenaline():
    c = Canvas()
    c.line([(0.22, 0.78), (0.66, 0.34)], INK, 0.10)
    c.line([(0.66, 0.34), (0.80, 0.20)], SHADE, 0.03)
    c.line([(0.16, 0.72), (0.28, 0.84)], INK, 0.05)
    c.line([(0.30, 0.70), (0.56, 0.44)], RED, 0.06)
    return c


def iron_tonic():
    c = Canvas()
    _vial(c, (128, 134, 142, 255), lambda c: c.polygon([(0.50, 0.50), (0.62, 0.55), (0.60, 0.70),
                                                         (0.50, 0.80), (0.40, 0.70), (0.38, 0.55)], INK))
    return c


def lucky_charm():
    c = Canvas()
    for dx, dy in ((0, -0.14), (0.14, 0), (0, 0.14), (-0.14, 0)):
        c.circle(0.50 + dx, 0.44 + dy, 0.13, fill=GREEN)
    c.line([(0.50, 0.50), (0.62, 0.88)], (90, 150, 90, 255), 0.05)
    return c


def body_armour():
    c = Canvas()
    vest = [(0.30, 0.16), (0.42, 0.24), (0.58, 0.24), (0.70, 0.16), (0.84, 0.34), (0.76, 0.46),
            (0.76, 0.86), (0.24, 0.86), (0.24, 0.46), (0.16, 0.34)]
    c.polygon(vest, SHADE)
    c.rect(0.34, 0.44, 0.66, 0.78, fill=INK, radius=0.05)
    return c


def angel_scroll(ribbon):
    c = scroll()
    c.circle(0.62, 0.70, 0.10, fill=ribbon)
    c.circle(0.62, 0.70, 0.05, fill=GOLD)
    return c


def archangel_seal():
    c = Canvas()
    for side in (-1, 1):
        c.polygon([(0.50, 0.50), (0.50 + side * 0.42, 0.22), (0.50 + side * 0.36, 0.44),
                   (0.50 + side * 0.40, 0.50), (0.50 + side * 0.30, 0.62)], INK)
    c.circle(0.50, 0.56, 0.20, fill=GOLD, outline=(160, 124, 50, 255), width=0.03)
    c.circle(0.50, 0.56, 0.08, fill=INK)
    return c


# By the icon name that items.xml gives; an icon that is not drawn here is a plain parcel.
ITEM_PICTURES = {
    "item_medkit": medkit, "item_bandages": bandages, "item_stimulant": stimulant,
    "item_adrenaline": adrenaline, "item_iron_tonic": iron_tonic, "item_lucky_charm": lucky_charm,
    "item_body_armour": body_armour, "item_scroll_archangel": archangel_seal,
    "item_scroll_messenger": lambda: angel_scroll(GOLD), "item_scroll_water": lambda: angel_scroll(GOOD),
    "item_scroll_worship": lambda: angel_scroll(INK), "item_scroll_guardian": lambda: angel_scroll(SHADE),
    "item_scroll_harvest": lambda: angel_scroll((176, 146, 72, 255)),
}


def parcel():
    c = Canvas()
    c.rect(0.18, 0.28, 0.82, 0.84, fill=(176, 140, 96, 255), radius=0.06)
    c.line([(0.50, 0.28), (0.50, 0.84)], (120, 90, 60, 255), 0.06)
    c.line([(0.18, 0.50), (0.82, 0.50)], (120, 90, 60, 255), 0.06)
    return c


# ---- the command bar ----

def move_order():
    c = Canvas()
    c.line([(0.22, 0.78), (0.66, 0.34)], INK, 0.10)
    c.polygon([(0.44, 0.24), (0.80, 0.20), (0.76, 0.56)], INK)
    return c


def acquire():
    c = Canvas()
    c.circle(0.50, 0.50, 0.30, fill=GOLD)
    c.circle(0.50, 0.50, 0.20, outline=(150, 116, 40, 255), width=0.05)
    c.line([(0.50, 0.38), (0.50, 0.62)], (150, 116, 40, 255), 0.07)
    return c


def attack_order():
    c = Canvas()
    c.line([(0.24, 0.76), (0.74, 0.26)], INK, 0.08)
    c.polygon([(0.70, 0.18), (0.84, 0.16), (0.82, 0.30)], INK)
    c.line([(0.20, 0.56), (0.44, 0.80)], GOLD, 0.08)
    return c


def patrol_order():
    c = Canvas()
    c.line([(0.20, 0.36), (0.70, 0.36)], INK, 0.08)
    c.polygon([(0.66, 0.22), (0.86, 0.36), (0.66, 0.50)], INK)
    c.line([(0.80, 0.66), (0.30, 0.66)], SHADE, 0.08)
    c.polygon([(0.34, 0.52), (0.14, 0.66), (0.34, 0.80)], SHADE)
    return c


def stop_order():
    c = Canvas()
    c.polygon([(0.36, 0.16), (0.64, 0.16), (0.84, 0.36), (0.84, 0.64), (0.64, 0.84), (0.36, 0.84),
               (0.16, 0.64), (0.16, 0.36)], RED)
    c.rect(0.30, 0.44, 0.70, 0.56, fill=INK)
    return c


def follow_order():
    c = Canvas()
    c.circle(0.30, 0.62, 0.12, fill=SHADE)
    c.circle(0.70, 0.38, 0.12, fill=INK)
    c.line([(0.40, 0.54), (0.56, 0.44)], INK, 0.06)
    c.polygon([(0.50, 0.36), (0.62, 0.42), (0.52, 0.52)], INK)
    return c


def aggressive():
    c = Canvas()
    c.polygon([(0.50, 0.12), (0.70, 0.44), (0.62, 0.44), (0.76, 0.86), (0.24, 0.86), (0.38, 0.44),
               (0.30, 0.44)], RED)
    c.polygon([(0.50, 0.46), (0.60, 0.84), (0.40, 0.84)], GOLD)
    return c


def auto_abilities():
    c = Canvas()
    points = []
    for k in range(10):
        radius = 0.36 if k % 2 == 0 else 0.16
        angle = math.pi * k / 5 - math.pi / 2
        points.append((0.50 + radius * math.cos(angle), 0.52 + radius * math.sin(angle)))
    c.polygon(points, GOLD)
    c.circle(0.50, 0.52, 0.08, fill=SLATE)
    return c


def repair_order():
    c = Canvas()
    c.line([(0.26, 0.74), (0.60, 0.40)], INK, 0.10)
    c.circle(0.66, 0.34, 0.16, fill=INK)
    c.circle(0.72, 0.28, 0.08, fill=SLATE)
    return c


def abandon_order():
    c = Canvas()
    c.rect(0.26, 0.16, 0.62, 0.84, fill=SHADE, radius=0.03)
    c.polygon([(0.62, 0.16), (0.80, 0.26), (0.80, 0.90), (0.62, 0.84)], INK)
    c.circle(0.68, 0.52, 0.03, fill=SLATE)
    return c


def cancel_order():
    c = Canvas()
    c.circle(0.50, 0.50, 0.34, outline=RED, width=0.08)
    c.line([(0.34, 0.34), (0.66, 0.66)], RED, 0.08)
    c.line([(0.66, 0.34), (0.34, 0.66)], RED, 0.08)
    return c


def rally(crossed=False):
    c = Canvas()
    c.line([(0.30, 0.86), (0.30, 0.16)], INK, 0.07)
    c.polygon([(0.30, 0.16), (0.78, 0.28), (0.30, 0.44)], GOLD)
    if crossed:
        c.line([(0.18, 0.22), (0.84, 0.84)], RED, 0.08)
    return c


def leave_order(count=1):
    c = Canvas()
    c.rect(0.14, 0.18, 0.46, 0.84, outline=SHADE, width=0.06, radius=0.03)
    for k in range(count):
        y = 0.50 if count == 1 else 0.38 + 0.24 * k
        c.line([(0.34, y), (0.72, y)], INK, 0.07)
        c.polygon([(0.68, y - 0.12), (0.88, y), (0.68, y + 0.12)], INK)
    return c


ORDER_PICTURES = {
    "move.png": move_order, "acquire.png": acquire, "attack.png": attack_order,
    "patrol.png": patrol_order, "stop.png": stop_order, "follow.png": follow_order,
    "aggressive.png": aggressive, "auto_abilities.png": auto_abilities, "repair.png": repair_order,
    "abandon.png": abandon_order, "cancel.png": cancel_order, "rally.png": rally,
    "rally_reset.png": lambda: rally(True), "leave.png": leave_order,
    "leave_all.png": lambda: leave_order(2), "back.png": back,
}


# ---- the abilities ----

def ability_texts():
    """name -> (title, description) of the hand-written texts."""
    return {ability.get("name"): (ability.get("title"), ability.get("description"))
            for ability in ElementTree.parse(ABILITY_TEXTS).getroot().iter("ability")}


def abilities():
    """name -> (target, recovery seconds) of the ability catalogue, in file order."""
    found = {}
    for ability in ElementTree.parse(ABILITIES).getroot().iter("ability"):
        found[ability.get("name")] = (ability.get("target", "none"), ability.get("cooltime", "0"))
    return found


def ability_layout():
    """The "<template>Abilities" reactions: each shows the template's ability icons in the ability
    slots with their tooltips and hides the slots it leaves empty. The evil side's templates answer
    to "Bad<template>Abilities", so that a name both sides use keeps the abilities of each."""
    texts = ability_texts()
    known = abilities()
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Made by make_interface_icons.py from the unit and ability catalogues. -->", "<layout>"]
    for unit in ElementTree.parse(UNITS).getroot().iter("unit"):
        names = [a.get("name") for a in unit.findall("abilities/ability")][:ABILITY_SLOTS]
        if not names:
            continue
        template_id = int(unit.get("id"))
        prefix = "Bad" if 100 <= template_id < 200 else ""
        lines.append('  <reaction name="%s%sAbilities">' % (prefix, unit.get("name")))
        for slot in range(ABILITY_SLOTS):
            window = "AbilitySlot%d" % slot
            if slot >= len(names):
                lines.append('    <hide window="%s"/>' % window)
                continue
            name = names[slot]
            if name not in texts or name not in known:
                raise SystemExit("%s: the ability %s of %s has no text or no entry" %
                                 (ABILITY_TEXTS, name, unit.get("name")))
            title, description = texts[name]
            cost = "Ready again %s s after use" % known[name][1]
            lines.append('    <icon window="%s" image="UI/Abilities/%s.png"/>' % (window, name))
            lines.append('    <tooltip window="%s" title="%s" description="%s" cost="%s"/>' %
                         (window, escape(title), escape(description), cost))
            lines.append('    <show window="%s"/>' % window)
        lines.append("  </reaction>")
    lines.append("</layout>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def escape(text):
    return text.replace("&", "&amp;").replace('"', "&quot;").replace("<", "&lt;")


def ability_pictures():
    texts = ability_texts()
    drawn = {}
    for name, (target, _) in abilities().items():
        if name not in texts:
            continue
        if name not in ability_icons.PICTURES:
            raise SystemExit("Art/Kit/ability_icons.py: the ability %s has no picture" % name)
        drawn[name + ".png"] = ability_icons.picture(name, target).png()
    return drawn


def item_icons():
    """The icon names of the item catalogue, in file order, each once."""
    if not ITEMS.exists():
        return []
    names = []
    for item in ElementTree.parse(ITEMS).getroot().iter("item"):
        icon = item.find("icon")
        name = icon.get("small") if icon is not None else None
        if name and not name.isdigit() and name not in names:
            names.append(name)
    return names


PICTURES = {
    "Menu": {
        "play.png": play,
        "tutorial.png": tutorial,
        "map.png": map_icon,
        "exit.png": exit_icon,
        "back.png": back,
        "ok.png": ok,
        "cancel.png": cancel,
        "question.png": question,
        "save.png": save_icon,
        "load.png": load_icon,
        "options.png": options_icon,
        "pause.png": pause_icon,
        "host.png": host_icon,
        "join.png": join_icon,
        "replays.png": replays_icon,
        "emblem.png": lambda: emblem(GOOD),
        "emblem_evil.png": lambda: emblem(EVIL),
    },
    "Hud/Orders": ORDER_PICTURES,
    "Hud": {
        "money.png": money,
        "food.png": food,
        "spirit.png": spirit,
        "spirit_evil.png": lambda: spirit(EVIL),
        "housing.png": housing,
        "compass.png": compass,
        "scroll.png": scroll,
        "group.png": group_badge,
        "group_evil.png": lambda: group_badge(EVIL),
    },
}


def names():
    drawn = [f"{folder}/{name}" for folder, pictures in PICTURES.items() for name in pictures]
    items = ["Items/%s.png" % name for name in item_icons()]
    drawn += ["Abilities/%s.png" % name for name in abilities() if name in ability_texts()]
    drawn.append("mainingame_abilities.xml")
    return drawn + items + sorted(portraits.file_names(UNITS).values()) + ["icons.xml"]


def icons(out):
    """The unit templates' icons, each model rendered once for each side that uses it on several
    processes, the items' icons and the catalogue of both."""
    jobs = {}
    for template_id, _, model in portraits.templates(UNITS):
        jobs.setdefault((model, portraits.side(template_id)), []).append(template_id)
    order = sorted(jobs)
    with multiprocessing.Pool(4) as pool:
        pictures = pool.map(portraits.render_model, order)
    files = {}
    for job, (portrait, small) in zip(order, pictures):
        for template_id in jobs[job]:
            files["%d.png" % template_id] = portrait
            files["%d_small.png" % template_id] = small
    keep = output.hand_made("UI/Units")
    output.replace_folder(out / "Units", {n: d for n, d in files.items() if n not in keep}, {".png"}, keep)
    items = item_icons()
    keep = output.hand_made("UI/Items")
    drawn = {name + ".png": ITEM_PICTURES.get(name, parcel)().png() for name in items}
    output.replace_folder(out / "Items", {n: d for n, d in drawn.items() if n not in keep}, {".png"}, keep)
    extra = [("item_icons", [(name, FIRST_ITEM_ICON + i, "UI/Items/%s.png" % name) for i, name in enumerate(items)])]
    (out / "icons.xml").write_bytes(portraits.catalogue(UNITS, extra))


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if argv[1] == "--list":
        print("\n".join(names()))
        return 0
    out = pathlib.Path(argv[1])
    for folder, pictures in PICTURES.items():
        keep = output.hand_made(f"UI/{folder}")
        files = {name: make().png() for name, make in pictures.items() if name not in keep}
        output.replace_folder(out / folder, files, {".png"}, keep)
    keep = output.hand_made("UI/Abilities")
    pictures = {n: d for n, d in ability_pictures().items() if n not in keep}
    output.replace_folder(out / "Abilities", pictures, {".png"}, keep)
    (out / "mainingame_abilities.xml").write_bytes(ability_layout())
    icons(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
