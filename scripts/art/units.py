# The battle units' part art and rigs. Every kind a deck or a wave script can put on the lane gets its
# parts (side view, facing right, in each side's colours) and its rig: the bones, slots and skins are
# added to assets/skeletons/NAME.json, and its clips get bone keys timed to the clip's own events.
# What a skeleton file already says (bones the game aims by name, skin names, clip names, durations and
# event times) is kept as it stands: the game's timings live there, the art only moves bones.
# Kinds share a family rig (biped, beast, flyer, machine) and differ by parts and size, so each one still
# has its own outline: headgear, weapon, body or build.
import json
import math
import os

from style import *

# ---------------------------------------------------------------- parts

def face(skin=SKIN, skin_d=SKIN_D, beard=None, eye=INK, dy=0):
    out = circle(30, 34 + dy, 22, skin, skin_d)
    out += f'<circle cx="44" cy="{38 + dy}" r="3" fill="{eye}"/>\n'
    if beard:
        out += path(f"M14 {40 + dy} Q16 {66 + dy} 34 {70 + dy} Q52 {66 + dy} 52 {42 + dy} Q44 {50 + dy} 30 {48 + dy} Z",
                    beard, INK if beard == HAIR else STONE_D, 34, 56 + dy, 2.5)
    else:
        out += f'<path d="M38 {48 + dy} Q43 {51 + dy} 48 {47 + dy}" fill="none"{ink(2.2)}/>\n'
    return out


def head(kind, side, skin=SKIN, skin_d=SKIN_D):
    """A 60-unit-wide head, neck at (30, 56 + top); returns (width, height, body, pivot)."""
    base, light, dark = SIDES[side]
    top = 0
    b = ""
    if kind == "cap":  # the plain soldier's cap with a brim
        b = face(skin, skin_d) + path("M8 30 Q8 8 30 8 Q52 8 52 30 Z", base, dark, 30, 20) + flat("M4 30 Q30 22 58 30 Q30 36 4 30 Z", dark, 2.5)
    elif kind == "hood":  # archers: a pointed hood falling on the back
        b = path("M4 52 Q0 20 20 8 L34 0 Q56 6 54 30 L50 30 Q46 14 30 14 Q14 16 14 40 L12 56 Z", base, dark, 24, 28) + face(skin, skin_d)
        b += path("M10 30 Q12 10 32 10 Q50 10 52 28 Q40 18 22 22 Q14 26 12 36 Z", base, dark, 30, 20, 2.5)
    elif kind == "feather":  # the long bowman's brimmed cap with a long feather
        top = 20
        b = face(skin, skin_d, dy=top) + path(f"M6 {34+top} Q8 {8+top} 30 {8+top} Q52 {8+top} 56 {30+top} L62 {34+top} Z", GREEN, GREEN_D, 30, 22 + top)
        b += path(f"M20 {12+top} Q0 0 4 2 Q26 -2 30 {10+top} Z", light, base, 16, 10, 2.5)
    elif kind == "helmet":  # the armed soldier's steel helmet with a side-coloured crest
        b = face(skin, skin_d) + path("M8 36 Q6 8 30 8 Q54 8 52 36 L42 36 L42 28 L14 30 Z", STEEL, STEEL_D, 30, 24) + flat("M22 8 Q30 -6 48 2 Q38 6 34 10 Z", base, 2.5)
    elif kind == "plume":  # the sword knight: a closed helm with a tall plume
        top = 22
        b = path(f"M28 {12+top} Q20 -4 40 0 Q60 4 50 {16+top} Z", light, base, 40, 12, 2.5)
        b += path(f"M6 {56+top} L6 {24+top} Q6 {6+top} 30 {6+top} Q54 {6+top} 54 {24+top} L54 {56+top} Z", STEEL, STEEL_D, 30, 32 + top)
        b += rect(30, 30 + top, 24, 6, DARK, DARK_D, 2, 2) + rect(40, 40 + top, 14, 4, DARK, DARK_D, 2, 2)
    elif kind == "wizard":  # a tall bent wizard hat with a wide brim
        top = 36
        colour = (ICE, ICE_D) if side == "ice" else (PURPLE, PURPLE_D)
        b = face(skin, skin_d, beard=WHITE, dy=top)
        b += path(f"M10 {20+top} Q18 {-4+top} 22 {-20+top} Q26 -30 46 -2 Q36 0 38 {10+top} Q44 {14+top} 50 {20+top} Z", colour[0], colour[1], 30, 4 + top // 2)
        b += flat(f"M2 {24+top} Q30 {12+top} 62 {22+top} Q30 {30+top} 2 {24+top} Z", colour[1], 2.5)
        b += f'<circle cx="30" cy="{8+top}" r="4" fill="{light}"{ink(2)}/>\n'
    elif kind == "horned":  # dwarfs: a round helmet with two horns and a big beard
        top = 12
        b = face(skin, skin_d, beard=HAIR, dy=top)
        b += path(f"M10 {20+top} Q0 {8+top} 4 {-6+top} Q12 {6+top} 18 {12+top} Z", "#F4ECD8", STONE_D, 10, 10 + top, 2.5)
        b += path(f"M50 {20+top} Q62 {8+top} 56 {-6+top} Q48 {6+top} 42 {12+top} Z", "#F4ECD8", STONE_D, 50, 10 + top, 2.5)
        b += path(f"M8 {34+top} Q8 {10+top} 30 {10+top} Q52 {10+top} 52 {34+top} Z", STEEL, STEEL_D, 30, 22 + top)
        b += rect(6, 30 + top, 48, 6, base, dark, 2, 2.5)
    elif kind == "skullcap":  # the castle breaker: a skull mask over the face
        b = face(skin, skin_d) + path("M10 40 Q8 10 30 10 Q54 10 54 36 L54 46 L44 50 L40 44 L30 48 Z", "#F4ECD8", STONE_D, 32, 28)
        b += f'<circle cx="42" cy="30" r="5" fill="{INK}"/>\n' + rect(8, 8, 40, 6, base, dark, 3, 2.5)
    elif kind == "bun":  # the mother dwarf: hair in a bun and a scarf in the side's colour
        top = 14
        b = circle(24, 8 + top, 12, HAIR, INK, 2.5) + face(skin, skin_d, dy=top)
        b += path(f"M8 {34+top} Q8 {10+top} 30 {10+top} Q52 {10+top} 52 {30+top} Q36 {22+top} 20 {28+top} Z", HAIR, INK, 30, 20 + top, 2.5)
        b += path(f"M6 {40+top} Q30 {48+top} 54 {40+top} L50 {52+top} Q30 {60+top} 10 {52+top} Z", base, dark, 30, 48 + top, 2.5)
    elif kind == "bald":  # giants: a bald head, a heavy brow and a beard
        b = face(skin, skin_d, beard=HAIR) + flat("M30 22 Q42 18 52 24", "none", 3) + flat("M8 26 Q10 12 24 12", "none", 2.5)
    elif kind == "mohawk":  # the rage man: a tall red-hot mohawk and a war band
        top = 18
        b = path(f"M10 {20+top} L14 {-2+top} L22 {12+top} L28 -2 L34 {10+top} L42 2 L44 {16+top} Z", FIRE, "#C8551A", 28, 10 + top, 2.5)
        b += face(skin, skin_d, dy=top) + rect(6, 22 + top, 48, 7, base, dark, 3, 2.5)
    elif kind == "ninja":  # a black mask with only the eyes open and the tails of its band
        b = path("M2 34 Q-4 44 6 50 L12 38 Z", base, dark, 6, 42, 2.5) + circle(30, 34, 22, DARK, DARK_D)
        b += rect(22, 30, 30, 10, SKIN, SKIN_D, 4, 2) + f'<circle cx="44" cy="35" r="3" fill="{INK}"/>\n' + rect(8, 22, 46, 5, base, dark, 2, 2)
    elif kind == "robot":  # the iron robot: a square visor head with horns
        top = 10
        b = path(f"M8 {22+top} L2 {2+top} L16 {14+top} Z", STEEL, STEEL_D, 8, 12 + top, 2.5) + path(f"M52 {22+top} L58 {2+top} L44 {14+top} Z", STEEL, STEEL_D, 52, 12 + top, 2.5)
        b += rect(6, 14 + top, 48, 42, DARK, DARK_D, 8) + rect(24, 28 + top, 30, 10, light, base, 4, 2.5) + f'<circle cx="46" cy="{33+top}" r="3" fill="{WHITE}"/>\n'
    elif kind == "minirobot":  # the mini robot: a dome with one round eye and an antenna
        top = 14
        b = line(30, 14 + top, 30, 2, INK, 3) + f'<circle cx="30" cy="4" r="5" fill="{light}"{ink(2.5)}/>\n'
        b += path(f"M6 {56+top} L6 {34+top} Q6 {14+top} 30 {14+top} Q54 {14+top} 54 {34+top} L54 {56+top} Z", STEEL, STEEL_D, 30, 36 + top)
        b += circle(40, 36 + top, 9, light, base, 2.5) + f'<circle cx="42" cy="{36+top}" r="3.5" fill="{INK}"/>\n'
    elif kind == "brute":  # the green brute: green skin, a flat-top and a scowl
        b = face(GREEN, GREEN_D) + rect(10, 8, 40, 12, INK, INK, 3, 2) + flat("M34 28 L52 32", "none", 3.5)
    elif kind == "juggernaut":  # a great closed helm with a horned crest and a slit
        top = 10
        b = path(f"M4 {58+top} L4 {20+top} Q4 {2+top} 30 {2+top} Q56 {2+top} 56 {20+top} L56 {58+top} Z", DARK, DARK_D, 30, 30 + top)
        b += rect(28, 26 + top, 28, 5, INK, INK, 2, 2) + path(f"M14 {6+top} Q30 -8 46 {6+top} Q30 {0+top} 14 {6+top} Z", base, dark, 30, 2, 2.5)
    elif kind == "rifle":  # the rifleman: a wide-brimmed hat
        b = face(skin, skin_d) + path("M12 24 Q12 6 30 6 Q48 6 48 24 Z", LEATHER, LEATHER_D, 30, 16)
        b += flat("M0 26 Q30 16 62 24 Q30 32 0 26 Z", LEATHER_D, 2.5) + rect(12, 18, 36, 5, base, dark, 2, 2)
    elif kind == "goggles":  # the see-through archer: goggles over a side-coloured bandana
        b = face(skin, skin_d) + path("M8 30 Q8 8 30 8 Q52 8 52 28 Z", base, dark, 30, 18)
        b += circle(44, 34, 8, ICE, ICE_D, 2.5) + rect(8, 30, 30, 5, DARK, DARK_D, 2, 2)
    elif kind == "stone":  # golems: a rough block of a head with glowing eyes
        b = path("M6 56 L4 22 L14 6 L46 4 L56 20 L54 56 Z", STONE, STONE_D, 30, 30) + flat("M14 20 L24 26 M36 44 L48 40", "none", 2.5)
        b += f'<circle cx="44" cy="30" r="4" fill="{light}"{ink(2)}/>\n'
    w, h = 64, 60 + top
    return w, h, b, (30, 56 + top)


def torso(kind, side, skin=SKIN, skin_d=SKIN_D):
    base, light, dark = SIDES[side]
    t = path("M6 56 L6 16 Q6 4 24 4 Q42 4 42 16 L42 56 Z", base, dark, 24, 30)
    if kind == "armour":
        t += path("M10 40 L10 14 Q10 8 24 8 Q38 8 38 14 L38 40 Z", STEEL, STEEL_D, 24, 24, 2.5)
    elif kind == "plate":
        t = path("M4 56 L4 14 Q4 2 24 2 Q44 2 44 14 L44 56 Z", DARK, DARK_D, 24, 30) + rect(14, 10, 20, 36, base, dark, 4, 2.5)
    elif kind == "robe":
        t = path("M2 58 L8 14 Q10 4 24 4 Q38 4 40 14 L46 58 Z", base, dark, 24, 30) + flat("M24 8 L24 56", "none", 2.5)
    elif kind == "bare":
        t = path("M6 56 L6 16 Q6 4 24 4 Q42 4 42 16 L42 56 Z", skin, skin_d, 24, 30) + path("M6 44 L42 44 L42 56 L6 56 Z", base, dark, 24, 50, 2.5)
        t += flat("M16 18 Q24 24 32 18", "none", 2.2)
    elif kind == "metal":
        t = rect(4, 4, 40, 52, STEEL, STEEL_D, 8) + rect(12, 14, 24, 20, base, dark, 4, 2.5) + f'<circle cx="24" cy="24" r="4" fill="{light}"{ink(2)}/>\n'
    elif kind == "stone":
        t = path("M4 56 L2 16 L12 2 L38 2 L46 16 L44 56 Z", STONE, STONE_D, 24, 30) + rect(6, 26, 36, 8, base, dark, 2, 2.5)
    elif kind == "strap":
        t += line(10, 8, 40, 46, INK, 9) + line(10, 8, 40, 46, LEATHER, 5)
    elif kind == "dress":
        t = path("M0 58 L10 10 Q12 4 24 4 Q36 4 38 10 L48 58 Z", base, dark, 24, 30) + rect(8, 34, 32, 8, "#F4ECD8", STONE_D, 3, 2.5)
    if kind not in ("metal", "stone", "robe", "dress"):
        t += rect(4, 40, 40, 8, LEATHER, LEATHER_D, 3, 2.5)
    return 48, 60, t, (24, 56)


def arm(side, skin=SKIN, skin_d=SKIN_D, sleeve=None):
    base, light, dark = SIDES[side]
    s, sd = sleeve or (base, dark)
    return 20, 46, rect(3, 2, 14, 26, s, sd, 6) + rect(3, 24, 14, 14, skin, skin_d, 6) + circle(10, 38, 6, skin, skin_d, 2.5), (10, 8)


def leg(side, cloth=None, boot=(LEATHER, LEATHER_D)):
    base, light, dark = SIDES[side]
    c = cloth or dark
    return 28, 56, rect(4, 2, 14, 36, c, INK, 6) + path("M3 34 L19 34 L19 44 L25 47 Q27 54 20 54 L3 54 Z", boot[0], boot[1], 12, 44), (11, 5)


# Weapons are drawn up their bone (the hand bone points the weapon); the pivot is the grip.
def weapon(kind, side):
    base, light, dark = SIDES[side]
    if kind == "sword":
        return 18, 76, path("M6 50 L6 10 L9 2 L12 10 L12 50 Z", STEEL, STEEL_D, 9, 28, 2.5) + rect(1, 50, 16, 6, DARK, DARK_D, 2, 2.5) + rect(6, 56, 6, 12, LEATHER, LEATHER_D, 2, 2.2), (9, 60)
    if kind == "longsword":
        return 26, 120, path("M9 84 L9 12 L13 0 L17 12 L17 84 Z", STEEL, STEEL_D, 13, 44) + rect(0, 84, 26, 8, GOLD, GOLD_D, 3, 2.5) + rect(9, 92, 8, 20, LEATHER, LEATHER_D, 2, 2.2), (13, 100)
    if kind == "katana":
        return 20, 104, path("M8 70 Q6 30 14 2 Q16 30 14 70 Z", STEEL, STEEL_D, 11, 36, 2.5) + rect(2, 70, 16, 5, GOLD, GOLD_D, 2, 2) + rect(7, 75, 7, 22, INK, INK, 2, 2), (10, 86)
    if kind == "knife":
        return 16, 44, path("M5 26 L5 8 Q8 0 12 4 L11 26 Z", STEEL, STEEL_D, 8, 16, 2.5) + rect(3, 26, 10, 14, LEATHER, LEATHER_D, 2, 2.2), (8, 34)
    if kind == "axe":
        return 44, 90, rect(18, 6, 8, 80, WOOD, WOOD_D, 3, 2.5) + path("M26 8 Q46 10 42 36 Q34 28 26 30 Z", STEEL, STEEL_D, 34, 22) + path("M18 8 Q4 14 6 30 Q12 26 18 28 Z", STEEL, STEEL_D, 12, 20, 2.5), (22, 74)
    if kind == "hammer":
        return 52, 100, rect(22, 20, 8, 78, WOOD, WOOD_D, 3, 2.5) + rect(2, 2, 48, 30, DARK, DARK_D, 6) + rect(4, 12, 44, 6, base, dark, 2, 2), (26, 86)
    if kind == "club":
        return 40, 96, path("M14 92 L12 60 Q2 30 10 10 Q20 0 32 8 Q40 30 28 60 L26 92 Z", WOOD, WOOD_D, 20, 40) + flat("M16 24 L20 30 M26 40 L22 46", "none", 2.5), (20, 84)
    if kind == "bow":
        return 34, 92, (f'<path d="M12 4 Q36 20 14 46 Q36 72 12 88" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
                        f'<path d="M12 4 Q36 20 14 46 Q36 72 12 88" fill="none" stroke="{WOOD}" stroke-width="4" stroke-linecap="round"/>\n'
                        + line(12, 4, 12, 88, "#F4ECD8", 1.5) + rect(8, 38, 10, 16, LEATHER, LEATHER_D, 2, 2)), (12, 46)
    if kind == "longbow":
        return 36, 150, (f'<path d="M10 4 Q40 75 10 146" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>\n'
                         f'<path d="M10 4 Q40 75 10 146" fill="none" stroke="{GOLD_D}" stroke-width="5" stroke-linecap="round"/>\n'
                         + line(10, 4, 10, 146, "#F4ECD8", 1.5) + rect(18, 66, 10, 18, base, dark, 2, 2)), (22, 75)
    if kind == "crossbow":
        return 64, 40, rect(4, 16, 56, 10, WOOD, WOOD_D, 3) + path("M44 2 Q56 20 44 38 L48 38 Q62 20 48 2 Z", DARK, DARK_D, 50, 20, 2.5) + line(46, 4, 46, 36, "#F4ECD8", 1.5) + rect(10, 22, 10, 16, LEATHER, LEATHER_D, 2, 2), (14, 30)
    if kind == "rifle":
        return 90, 30, rect(30, 8, 58, 8, DARK, DARK_D, 3, 2.5) + path("M2 10 L34 8 L40 22 L10 26 Z", WOOD, WOOD_D, 20, 16) + rect(40, 14, 6, 12, DARK, DARK_D, 2, 2), (36, 20)
    if kind == "staff" or kind == "icestaff":
        orb = (ICE, ICE_D) if kind == "icestaff" else (ELIXIR, ELIXIR_D)
        return 30, 130, rect(11, 24, 8, 104, WOOD, WOOD_D, 3, 2.5) + circle(15, 16, 13, orb[0], orb[1]) + shine(11, 11, 4), (15, 96)
    if kind == "bomb":
        return 44, 50, circle(20, 30, 18, DARK, DARK_D) + rect(14, 8, 12, 8, STEEL, STEEL_D, 2, 2.5) + line(20, 8, 30, 0, LEATHER_D, 3) + f'<circle cx="32" cy="2" r="3" fill="{FIRE_L}"/>\n' + shine(14, 24, 5), (20, 40)
    if kind == "bigbomb":
        return 70, 76, circle(34, 44, 30, DARK, DARK_D) + rect(26, 8, 16, 10, STEEL, STEEL_D, 2, 2.5) + line(34, 8, 48, 0, LEATHER_D, 3) + f'<circle cx="50" cy="2" r="4" fill="{FIRE_L}"/>\n' + shine(24, 34, 8) + rect(8, 40, 52, 8, base, dark, 2, 2), (34, 44)
    if kind == "dumbbell":
        return 34, 90, rect(13, 10, 8, 70, STEEL, STEEL_D, 3, 2.5) + rect(2, 0, 30, 18, DARK, DARK_D, 5) + rect(2, 72, 30, 18, DARK, DARK_D, 5), (17, 45)
    if kind == "basket":
        return 56, 44, path("M4 10 L52 10 L46 42 L10 42 Z", WOOD, WOOD_D, 28, 26) + flat("M8 22 L48 22 M10 32 L46 32", "none", 2.5) + circle(20, 6, 7, SKIN, SKIN_D, 2.5) + circle(36, 6, 7, SKIN, SKIN_D, 2.5), (28, 26)
    if kind == "shield":
        return 40, 52, path("M4 6 L36 6 L36 24 Q36 42 20 50 Q4 42 4 24 Z", base, dark, 20, 26) + f'<path d="M20 12 L20 42 M9 22 L31 22" stroke="{GOLD}" stroke-width="4" stroke-linecap="round"/>\n', (20, 26)
    if kind == "spikes":  # the iron robot's spiked shoulder plate, worn on the back arm
        return 44, 40, path("M4 36 L4 16 Q4 4 22 4 Q40 4 40 16 L40 36 Z", DARK, DARK_D, 22, 20) + flat("M8 8 L2 0 L14 4 Z M30 4 L42 0 L38 10 Z", STEEL, 2.5), (22, 20)
    if kind == "cape":
        return 44, 70, path("M10 2 L34 2 Q44 40 40 68 Q22 60 2 68 Q0 40 10 2 Z", base, dark, 22, 36), (22, 6)
    if kind == "quiver":
        return 24, 60, rect(4, 14, 16, 44, LEATHER, LEATHER_D, 4) + line(8, 16, 4, 2, WOOD_D, 2.5) + line(14, 16, 16, 0, WOOD_D, 2.5) + flat("M2 2 L6 -2 L8 4 Z M14 0 L18 -4 L20 2 Z", base, 2), (12, 16)
    if kind == "fists":
        return 26, 26, circle(13, 13, 11, GREEN, GREEN_D), (13, 6)
    raise ValueError(kind)


# ---------------------------------------------------------------- beasts, flyers, machines

def beast_parts(kind, side):
    base, light, dark = SIDES[side]
    p = {}
    if kind == "bull":
        hide, hide_d = "#3A2A22", "#1E1612"
        p["body"] = (130, 80, path("M10 40 Q10 6 50 6 L100 10 Q126 14 124 44 Q122 72 96 74 L30 74 Q8 72 10 40 Z", hide, hide_d, 66, 40)
                     + path("M40 8 L92 10 L96 40 L36 40 Z", base, dark, 66, 24, 2.5), (66, 40))
        p["head"] = (70, 60, path("M10 14 Q30 4 50 14 L64 40 Q60 56 44 54 L20 40 Z", hide, hide_d, 36, 32)
                     + path("M20 14 Q10 -4 -2 4 Q8 8 12 20 Z", "#F4ECD8", STONE_D, 10, 10, 2.5) + path("M36 10 Q40 -8 54 0 Q44 4 42 14 Z", "#F4ECD8", STONE_D, 44, 6, 2.5)
                     + f'<circle cx="40" cy="26" r="3.5" fill="{FIRE}"/>\n' + circle(58, 46, 4, GOLD, GOLD_D, 2), (16, 24))
        leg_c = (hide, hide_d)
    elif kind == "pointed_bull":
        hide, hide_d = "#5A4636", "#2E2218"
        p["body"] = (140, 84, path("M10 42 Q10 6 52 6 L108 10 Q134 14 132 46 Q130 76 102 78 L30 78 Q8 76 10 42 Z", STEEL, STEEL_D, 70, 42)
                     + rect(30, 22, 80, 24, base, dark, 6, 2.5) + flat("M40 6 L46 -8 L52 6 Z M70 6 L76 -10 L82 6 Z M100 8 L106 -8 L112 10 Z", STEEL, 2.5), (70, 42))
        p["head"] = (80, 64, path("M10 16 Q30 4 52 14 L70 42 Q66 60 48 58 L20 44 Z", STEEL, STEEL_D, 40, 34)
                     + path("M40 14 L78 0 L56 22 Z", "#F4ECD8", STONE_D, 56, 12, 2.5) + f'<circle cx="44" cy="28" r="3.5" fill="{FIRE}"/>\n', (16, 26))
        leg_c = (hide, hide_d)
    elif kind == "swine":
        hide, hide_d = PINK, PINK_D
        p["body"] = (110, 70, ellipse(55, 38, 50, 30, hide, hide_d) + path("M30 12 L78 12 L80 40 L28 40 Z", base, dark, 54, 26, 2.5)
                     + path("M4 30 Q-6 24 0 16", "none", INK, 0, 0, 2.5), (55, 38))
        p["head"] = (64, 56, circle(28, 28, 22, hide, hide_d) + rect(42, 24, 18, 16, hide, hide_d, 6, 2.5) + f'<circle cx="54" cy="30" r="2" fill="{INK}"/>\n'
                     + f'<circle cx="36" cy="20" r="3" fill="{INK}"/>\n' + path("M16 10 L10 -4 L26 6 Z", hide, hide_d, 16, 4, 2.5)
                     + path("M44 42 Q52 50 48 56 Q44 50 40 44 Z", "#F4ECD8", STONE_D, 46, 48, 2), (14, 28))
        leg_c = (hide, hide_d)
    p["leg"] = (22, 44, rect(4, 2, 14, 34, leg_c[0], leg_c[1], 5) + rect(2, 32, 18, 10, INK, INK, 3, 2), (11, 4))
    return p


# ---------------------------------------------------------------- rigs

BIPED_BONES = [
    ("hip", "root", [0, 0.5], 0), ("legB", "hip", [-0.05, 0.01], 0), ("legF", "hip", [0.05, 0.01], 0),
    ("chest", "hip", [0, 0], 0), ("neck", "chest", [0.02, 0.5], 0), ("shoulderB", "chest", [-0.05, 0.44], 0),
    ("handB", "shoulderB", [0, -0.3], 0), ("shoulderF", "chest", [0.05, 0.44], 0), ("handF", "shoulderF", [0, -0.3], -40),
]

# name: scale, head, torso, front weapon, back-hand item, back item, skin, attack style
BIPEDS = {
    "small_soldier": (0.7, "cap", "plain", "sword", None, None, None, "melee"),
    "armed_soldier": (0.75, "helmet", "armour", "sword", "shield", None, None, "melee"),
    "archer": (0.75, "hood", "strap", None, "bow", "quiver", None, "bow"),
    "long_bowman": (0.8, "feather", "strap", None, "longbow", "quiver", None, "bow"),
    "see_threw_archer": (0.8, "goggles", "armour", "crossbow", None, "quiver", None, "aim"),
    "rifleman": (0.75, "rifle", "strap", "rifle", None, None, None, "aim"),
    "sword_knight": (0.8, "plume", "armour", "longsword", None, "cape", None, "melee"),
    "ninja": (0.75, "ninja", "plain", "katana", None, None, None, "melee"),
    "rage_man": (0.8, "mohawk", "bare", "axe", None, None, None, "melee"),
    "dumb_soldier": (1.0, "cap", "bare", "dumbbell", "dumbbell", None, None, "melee"),
    "magician": (0.8, "wizard", "robe", "staff", None, None, None, "cast"),
    "ice_magician": (0.75, "wizard", "robe", "icestaff", None, None, "ice", "cast"),
    "giant": (1.25, "bald", "bare", "club", None, None, None, "melee"),
    "bomb_giant": (1.25, "bald", "strap", None, None, "bigbomb", None, "throw"),
    "gladiator": (0.95, "brute", "bare", "fists", "fists", None, "green", "melee"),
    "juggernaut": (1.0, "juggernaut", "plate", "hammer", None, None, None, "melee"),
    "iron_robot": (1.15, "robot", "metal", "longsword", "spikes", None, "metal", "melee"),
    "mini_robot": (0.7, "minirobot", "metal", "sword", None, None, "metal", "melee"),
    "dwarf_knife": (0.5, "horned", "plain", "knife", None, None, None, "melee"),
    "bomber_dwarf": (0.5, "horned", "armour", "bomb", None, None, None, "throw"),
    "castle_breaker": (0.5, "skullcap", "strap", "bomb", None, "bigbomb", None, "throw"),
    "mother_dwarf": (0.65, "bun", "dress", None, "basket", None, None, "melee"),
    "stone_golem": (1.0, "stone", "stone", "fists", "fists", None, "stone", "melee"),
    "stone_golem_small": (0.5, "stone", "stone", "fists", "fists", None, "stone", "melee"),
}


def side_of(skin_name):
    n = skin_name.lower()
    return "red" if ("red" in n or "enemy" in n) else "blue"


class Sheet:
    """The parts written for this run: name -> svg text."""
    def __init__(self):
        self.parts = {}

    def add(self, name, w, h, body):
        self.parts.setdefault(name, svg(w, h, body))
        return name


def pose_keys(clip, style):
    """Bone keys for a biped clip, timed to the clip's own events."""
    d = clip["duration"]
    name = clip["name"].lower()
    ev = {e["name"]: e["time"] for e in clip.get("events", [])}
    k = {}
    if "walk" in name or name in ("run", "run_back", "move_back"):
        h = d / 2
        swing = 34 if "speed" in name or "fast" in name else 28
        k["legF"] = {"rotate": [[0, swing], [h, -swing], [d, swing]]}
        k["legB"] = {"rotate": [[0, -swing], [h, swing], [d, -swing]]}
        k["hip"] = {"translate": [[0, 0, 0], [d / 4, 0, 0.035], [h, 0, 0], [3 * d / 4, 0, 0.035], [d, 0, 0]]}
        k["chest"] = {"rotate": [[0, -6]]}
        if style in ("melee", "throw"):
            k["shoulderF"] = {"rotate": [[0, -22], [h, 22], [d, -22]]}
            k["shoulderB"] = {"rotate": [[0, 22], [h, -8], [d, 22]]}
        else:
            k["shoulderF"] = {"rotate": [[0, 40]]}
            k["shoulderB"] = {"rotate": [[0, 20], [h, -10], [d, 20]]}
        return k
    if "attack" in name or name.startswith("sword") or name in ("shoot", "arrow"):
        hit = ev.get("attack_event", ev.get("attack_event_arrow", d / 2))
        end = ev.get("end_event", ev.get("end_event_arrow", d))
        wind = hit * 0.6
        if style == "melee":
            big = "2" in name or "3" in name
            k["shoulderF"] = {"rotate": [[0, 0], [wind, 120 if big else 150], [hit, 30 if big else 40], [end, 0]]}
            k["handF"] = {"rotate": [[0, 0], [wind, 0], [hit, -80], [end, 0]]}
            k["chest"] = {"rotate": [[0, 0], [wind, 8], [hit, -12], [end, 0]]}
            k["legF"] = {"rotate": [[0, 0], [hit, 22], [end, 0]]}
            k["shoulderB"] = {"rotate": [[0, 0], [wind, 30], [hit, 10], [end, 0]]}
        elif style == "throw":
            k["shoulderF"] = {"rotate": [[0, 0], [wind, 190], [hit, 70], [end, 0]]}
            k["shoulderB"] = {"rotate": [[0, 0], [wind, 200], [hit, 90], [end, 0]]}
            k["chest"] = {"rotate": [[0, 0], [wind, 12], [hit, -14], [end, 0]]}
        elif style == "bow":
            k["shoulderB"] = {"rotate": [[0, 70], [wind, 90], [hit, 90], [end, 70]]}
            k["shoulderF"] = {"rotate": [[0, 60], [wind, 100], [hit, 70], [end, 60]]}
            k["chest"] = {"rotate": [[0, 0], [hit, -4], [end, 0]]}
        elif style == "aim":
            k["shoulderF"] = {"rotate": [[0, 70], [wind, 90], [hit, 100], [end, 70]]}
            k["shoulderB"] = {"rotate": [[0, 60], [wind, 80], [hit, 86], [end, 60]]}
            k["hip"] = {"translate": [[0, 0, 0], [hit, -0.04, 0], [end, 0, 0]]}
        else:  # cast
            k["shoulderF"] = {"rotate": [[0, 30], [wind, 160], [hit, 95], [end, 30]]}
            k["shoulderB"] = {"rotate": [[0, 10], [wind, 60], [hit, 40], [end, 10]]}
            k["chest"] = {"rotate": [[0, 0], [wind, 6], [hit, -8], [end, 0]]}
        return k
    if name == "die" or name == "lost":
        k["hip"] = {"rotate": [[0, 0], [d * 0.15, -8], [d * 0.75, 88], [d, 84]],
                    "translate": [[0, 0, 0], [d * 0.75, -0.25, -0.3], [d, -0.25, -0.3]]}
        k["shoulderF"] = {"rotate": [[0, 0], [d * 0.75, 60]]}
        k["shoulderB"] = {"rotate": [[0, 0], [d * 0.75, 100]]}
        k["neck"] = {"rotate": [[0, 0], [d * 0.75, 15]]}
        return k
    if name == "win" or name.startswith("jump_air"):
        q = d / 4
        k["hip"] = {"translate": [[0, 0, 0], [q, 0, 0.15], [2 * q, 0, 0], [d, 0, 0]]}
        k["shoulderF"] = {"rotate": [[0, 165], [q, 175], [2 * q, 165]]}
        k["shoulderB"] = {"rotate": [[0, 150], [q, 165], [2 * q, 150]]}
        k["legF"] = {"rotate": [[0, 0], [q, 25], [2 * q, 0]]}
        return k
    if name.startswith("jump"):  # start and land: a crouch
        k["hip"] = {"translate": [[0, 0, 0], [d / 2, 0, -0.12], [d, 0, 0]]}
        k["legF"] = {"rotate": [[0, 0], [d / 2, 40], [d, 0]]}
        k["legB"] = {"rotate": [[0, 0], [d / 2, -30], [d, 0]]}
        k["shoulderF"] = {"rotate": [[0, 0], [d / 2, -30], [d, 0]]}
        return k
    # idle and anything else: breathing
    k["hip"] = {"translate": [[0, 0, 0], [d / 2, 0, -0.012], [d, 0, 0]]}
    rest = 70 if style in ("bow", "aim") else 6
    k["shoulderF"] = {"rotate": [[0, rest], [d / 2, rest + 6], [d, rest]]}
    k["shoulderB"] = {"rotate": [[0, 10], [d / 2, 4], [d, 10]]}
    return k


def rig_biped(name, data, sheet):
    s, hd, tk, front, backhand, back, skin_kind, style = BIPEDS[name]
    skin_col = {"green": (GREEN, GREEN_D), "metal": (STEEL, STEEL_D), "stone": (STONE, STONE_D)}.get(skin_kind, (SKIN, SKIN_D))
    side_key = {"ice": "ice"}.get(skin_kind)
    slots = []
    sprites = {"blue": {}, "red": {}}
    pivots = {}
    for side in ("blue", "red"):
        base, light, dark = SIDES[side]
        parts = {}
        hw, hh, hb, hp = head(hd, side, *skin_col)
        if hd == "wizard" and side_key == "ice":
            hb = hb.replace(PURPLE_D, ICE_D).replace(PURPLE, ICE)
        parts["head"] = (hw, hh, hb, hp)
        parts["torso"] = torso(tk, side, *skin_col)
        sleeve = {"metal": (STEEL, STEEL_D), "stone": (STONE, STONE_D), "green": (GREEN, GREEN_D)}.get(skin_kind)
        if tk == "bare" and not sleeve:
            sleeve = (SKIN, SKIN_D)
        parts["arm"] = arm(side, *skin_col, sleeve=sleeve)
        cloth = {"metal": DARK, "stone": STONE_D}.get(skin_kind)
        boots = {"metal": (DARK, DARK_D), "stone": (STONE, STONE_D), "green": (GREEN, GREEN_D)}.get(skin_kind, (LEATHER, LEATHER_D))
        parts["leg"] = leg(side, cloth, boots)
        if front:
            parts["weapon"] = weapon(front, side)
        if backhand:
            parts["offhand"] = weapon(backhand, side)
        if back:
            parts["back"] = weapon(back, side)
        for slot, (w, h, body, piv) in parts.items():
            sided = True
            pname = f"part_{name}_{slot}_{side}"
            sheet.add(pname, w, h, body)
            sprites[side][slot] = pname
            pivots[slot] = piv
    order = [("back", "chest"), ("armB", "shoulderB"), ("offhand", "handB"), ("legB", "legB"), ("legF", "legF"),
             ("torso", "chest"), ("head", "neck"), ("weapon", "handF"), ("armF", "shoulderF")]
    piece = {"armB": "arm", "armF": "arm", "legB": "leg", "legF": "leg"}
    for slot, bone in order:
        part = piece.get(slot, slot)
        if part not in pivots:
            continue
        piv = list(pivots[part])
        if slot == "back":
            # worn on the back: the item's pivot sits between the shoulders, a little behind
            piv = [piv[0] + 18, piv[1] - 30]
        slots.append({"name": slot, "bone": bone, "pivot": piv})
    for skin in data["skins"]:
        side = side_of(skin["name"])
        skin["sprites"] = {sl["name"]: sprites[side][piece.get(sl["name"], sl["name"])] for sl in slots}
    bones = [{"name": n, "parent": p, "position": [round(v * s, 4) for v in pos], **({"rotation": r} if r else {})}
             for n, p, pos, r in BIPED_BONES]
    return bones, slots, s, lambda clip: scale_keys(pose_keys(clip, style), s)


def scale_keys(keys, s):
    for b in keys.values():
        if "translate" in b:
            b["translate"] = [[k[0], round(k[1] * s, 4), round(k[2] * s, 4)] for k in b["translate"]]
    return keys


def beast_keys(clip):
    d = clip["duration"]
    name = clip["name"].lower()
    ev = {e["name"]: e["time"] for e in clip.get("events", [])}
    k = {}
    if "walk" in name:
        h = d / 2
        sw = 32 if "speed" in name else 24
        for leg, sign in (("legFF", 1), ("legBB", 1), ("legFB", -1), ("legBF", -1)):
            k[leg] = {"rotate": [[0, sw * sign], [h, -sw * sign], [d, sw * sign]]}
        k["trunk"] = {"translate": [[0, 0, 0], [d / 4, 0, 0.04], [h, 0, 0], [3 * d / 4, 0, 0.04], [d, 0, 0]]}
    elif "attack" in name:
        hit = ev.get("attack_event", d / 2)
        k["trunk"] = {"translate": [[0, 0, 0], [hit * 0.6, -0.1, 0], [hit, 0.15, 0], [d, 0, 0]]}
        k["skull"] = {"rotate": [[0, 0], [hit * 0.6, 15], [hit, -25], [d, 0]]}
    elif name == "die":
        k["trunk"] = {"rotate": [[0, 0], [d * 0.7, 80], [d, 85]], "translate": [[0, 0, 0], [d * 0.7, 0, -0.25]]}
    else:
        k["trunk"] = {"translate": [[0, 0, 0], [d / 2, 0, -0.015], [d, 0, 0]]}
        k["skull"] = {"rotate": [[0, 0], [d / 2, -5], [d, 0]]}
    return k


BEASTS = {"bull": (0.95, 0.62), "pointed_bull": (1.0, 0.66), "swine": (0.9, 0.5)}


def rig_beast(name, data, sheet):
    s, hip_y = BEASTS[name]
    sprites = {"blue": {}, "red": {}}
    piv = {}
    for side in ("blue", "red"):
        for part, (w, h, body, p) in beast_parts(name, side).items():
            pname = f"part_{name}_{part}_{side}"
            sheet.add(pname, w, h, body)
            sprites[side][part] = pname
            piv[part] = p
    bw = {"bull": 0.5, "pointed_bull": 0.54, "swine": 0.42}[name]
    bones = [{"name": "trunk", "parent": "root", "position": [0, hip_y]},
             {"name": "skull", "parent": "trunk", "position": [round(bw * 0.95, 3), 0.12]},
             {"name": "legFF", "parent": "trunk", "position": [round(bw * 0.6, 3), -0.12]},
             {"name": "legFB", "parent": "trunk", "position": [round(bw * 0.4, 3), -0.12]},
             {"name": "legBF", "parent": "trunk", "position": [round(-bw * 0.5, 3), -0.12]},
             {"name": "legBB", "parent": "trunk", "position": [round(-bw * 0.7, 3), -0.12]}]
    slots = [{"name": "legFB", "bone": "legFB", "pivot": list(piv["leg"])}, {"name": "legBB", "bone": "legBB", "pivot": list(piv["leg"])},
             {"name": "body", "bone": "trunk", "pivot": list(piv["body"])}, {"name": "head", "bone": "skull", "pivot": list(piv["head"])},
             {"name": "legFF", "bone": "legFF", "pivot": list(piv["leg"])}, {"name": "legBF", "bone": "legBF", "pivot": list(piv["leg"])}]
    part_of = lambda sl: "leg" if sl.startswith("leg") else sl
    for skin in data["skins"]:
        side = side_of(skin["name"])
        skin["sprites"] = {sl["name"]: sprites[side][part_of(sl["name"])] for sl in slots}
    return bones, slots, s, beast_keys


# Flyers and machines are one or two sprites on a bone that bobs, flaps, rolls or recoils.
def flyer_art(name, side):
    base, light, dark = SIDES[side]
    if name in ("dragon", "dragon_rider"):
        body = (path("M10 60 Q30 30 70 34 Q110 36 130 20 L150 14 Q160 26 150 40 Q130 60 96 70 Q60 80 10 60 Z", GREEN, GREEN_D, 80, 50)
                + path("M0 62 Q-10 70 4 76 Q12 70 10 60 Z", GREEN, GREEN_D, 4, 68, 2.5)
                + f'<circle cx="140" cy="26" r="3.5" fill="{INK}"/>\n' + path("M140 16 L136 2 L146 12 Z", "#F4ECD8", STONE_D, 140, 10, 2)
                + rect(60, 56, 60, 8, GOLD, GOLD_D, 3, 2))
        if name == "dragon_rider":
            body = group(head("helmet", side)[2], 58, -22, 0.8) + group(torso("armour", side)[2], 62, 4, 0.7) + body
        # the wings at two thirds of the body's length, so the body still reads under the front one
        wing = (100, 48, group(path("M10 60 Q20 10 70 4 Q110 0 146 10 Q120 20 118 34 Q96 30 90 46 Q70 40 60 58 Q40 50 10 60 Z", base, dark, 70, 30), 0, 0, 0.66), (9, 38))
        return {"body": (160, 90, body, (80, 56)), "wing": wing}
    if name == "fire_bat":
        body = (ellipse(40, 36, 20, 16, DARK, DARK_D) + path("M48 22 L52 8 L58 22 Z", DARK, DARK_D, 52, 16, 2)
                + f'<circle cx="50" cy="32" r="3" fill="{FIRE_L}"/>\n' + path("M40 52 Q34 62 42 70 Q50 62 44 52 Z", FIRE, "#C8551A", 42, 60, 2))
        wing = (70, 40, path("M4 36 Q10 4 40 2 Q66 2 68 10 Q56 14 54 24 Q42 20 38 32 Q22 26 4 36 Z", base, dark, 36, 20, 2.5), (8, 34))
        return {"body": (80, 74, body, (40, 36)), "wing": wing}
    if name in ("bomb_balloon", "archer_balloon"):
        balloon = (ellipse(50, 44, 42, 42, base, dark) + shine(34, 26, 10) + flat("M50 4 Q30 44 50 86 M50 4 Q70 44 50 86", "none", 2.5)
                   + line(22, 76, 32, 110, INK, 2.5) + line(78, 76, 68, 110, INK, 2.5))
        if name == "bomb_balloon":
            balloon += circle(50, 124, 16, DARK, DARK_D) + rect(44, 104, 12, 8, STEEL, STEEL_D, 2, 2)
        else:
            balloon += group(head("hood", side)[2], 30, 78, 0.6) + path("M26 108 L74 108 L70 140 L30 140 Z", WOOD, WOOD_D, 50, 124)
            balloon += rect(64, 84, 6, 30, WOOD_D, LEATHER_D, 2, 2)
        return {"body": (100, 144, balloon, (50, 100))}
    raise ValueError(name)


def machine_art(name, side):
    base, light, dark = SIDES[side]
    if name == "barrel":
        return {"body": (70, 70, circle(35, 35, 32, WOOD, WOOD_D) + flat("M12 12 L58 58 M12 58 L58 12", "none", 2.5)
                         + f'<circle cx="35" cy="35" r="22" fill="none" stroke="{base}" stroke-width="6"/>\n' + f'<circle cx="35" cy="35" r="22" fill="none"{ink(2)}/>\n'
                         + circle(35, 35, 7, DARK, DARK_D, 2.5), (35, 35))}
    if name == "log":
        return {"body": (80, 80, circle(40, 40, 36, WOOD, WOOD_D) + f'<circle cx="40" cy="40" r="24" fill="#E3B889"{ink(2.5)}/>\n'
                         + f'<circle cx="40" cy="40" r="12" fill="none"{ink(2)}/>\n' + path("M4 40 L16 36 L14 46 Z", base, dark, 10, 40, 2), (40, 40))}
    if name == "cannon":
        return {"body": (140, 100, rect(10, 60, 110, 24, WOOD, WOOD_D, 6) + circle(34, 84, 14, WOOD_D, LEATHER_D) + circle(96, 84, 14, WOOD_D, LEATHER_D)
                         + rect(20, 6, 6, 40, WOOD_D, LEATHER_D, 2, 2) + path("M26 8 L56 14 L26 26 Z", base, dark, 38, 16, 2.5), (70, 100)),
                "barrelpart": (110, 40, rect(10, 6, 96, 28, DARK, DARK_D, 12) + rect(94, 2, 14, 36, DARK, DARK_D, 4, 2.5) + rect(30, 6, 8, 28, base, dark, 2, 2), (30, 20))}
    if name == "catapult":
        return {"body": (140, 110, path("M10 80 L130 80 L120 96 L20 96 Z", WOOD, WOOD_D, 70, 88) + path("M60 80 L72 30 L84 80 Z", WOOD, WOOD_D, 72, 60)
                         + circle(30, 96, 12, WOOD_D, LEATHER_D) + circle(110, 96, 12, WOOD_D, LEATHER_D) + rect(110, 10, 5, 70, WOOD_D, LEATHER_D, 2, 2)
                         + path("M115 12 L138 18 L115 28 Z", base, dark, 124, 20, 2.5), (70, 108)),
                "arm": (30, 110, rect(11, 10, 8, 96, WOOD, WOOD_D, 3, 2.5) + path("M0 0 L30 0 L26 20 L4 20 Z", LEATHER, LEATHER_D, 15, 10, 2.5)
                        + circle(15, 6, 9, STONE, STONE_D, 2.5), (15, 100))}
    if name == "hut":
        return {"body": (140, 140, rect(20, 60, 100, 78, WOOD, WOOD_D, 4) + flat("M20 86 L120 86 M20 112 L120 112", "none", 2.5)
                         + path("M4 66 L70 4 L136 66 Z", base, dark, 70, 40) + path("M54 138 L54 100 Q54 88 70 88 Q86 88 86 100 L86 138 Z", DARK, DARK_D, 70, 114)
                         + line(70, 4, 70, -2, INK, 3), (70, 140))}
    if name == "battle_ram":
        # two soldiers carrying a ram with a steel head
        out = path("M10 44 L150 44 L150 64 L10 64 Z", WOOD, WOOD_D, 80, 54) + path("M150 36 L170 44 L170 64 L150 72 Z", STEEL, STEEL_D, 160, 54)
        for x in (36, 104):
            out = group(torso("plain", side)[2], x - 24, 10, 1) + group(head("helmet", side)[2], x - 26, -38, 1) + out
        return {"body": (180, 120, out, (80, 78))}
    raise ValueError(name)


def rig_simple(name, data, sheet):
    """Flyers and machines: the art hangs on its own bones under the root."""
    art = {}
    for side in ("blue", "red"):
        art[side] = flyer_art(name, side) if name in FLYERS else machine_art(name, side)
        for part, (w, h, body, p) in art[side].items():
            sheet.add(f"part_{name}_{part}_{side}", w, h, body)
    b = data["bounds"]
    cx, cy = b[0] + b[2] / 2, b[1] + b[3] / 2
    base_w, base_h = art["blue"]["body"][0], art["blue"]["body"][1]
    s = min(b[2] / base_w, b[3] / base_h) * 100 * (1.15 if name in FLYERS else 1.0)
    piv_b = art["blue"]["body"][3]
    # the body's pivot sits where its art is centred in the skeleton's rectangle
    bx = cx + (piv_b[0] - base_w / 2) * s / 100
    by = cy - (piv_b[1] - base_h / 2) * s / 100
    bones = [{"name": "frame", "parent": "root", "position": [round(bx, 3), round(by, 3)]}]
    slots = []
    if "wing" in art["blue"]:
        bones.append({"name": "wingB", "parent": "frame", "position": [0, round(0.1 * s, 3)]})
        bones.append({"name": "wingF", "parent": "frame", "position": [round(0.05 * s, 3), round(0.12 * s, 3)]})
        slots.append({"name": "wingB", "bone": "wingB", "pivot": list(art["blue"]["wing"][3])})
    if "barrelpart" in art["blue"]:
        bones.append({"name": "gun", "parent": "frame", "position": [round(-0.2 * s, 3), round(0.55 * s, 3)], "rotation": 20})
        slots.append({"name": "barrelpart", "bone": "gun", "pivot": list(art["blue"]["barrelpart"][3])})
    if "arm" in art["blue"]:
        bones.append({"name": "sling", "parent": "frame", "position": [0, round(0.5 * s, 3)], "rotation": 50})
        slots.append({"name": "arm", "bone": "sling", "pivot": list(art["blue"]["arm"][3])})
    slots.append({"name": "body", "bone": "frame", "pivot": list(piv_b)})
    if "wing" in art["blue"]:
        slots.append({"name": "wingF", "bone": "wingF", "pivot": list(art["blue"]["wing"][3])})
    part_of = lambda sl: "wing" if sl.startswith("wing") else sl
    for skin in data["skins"]:
        side = side_of(skin["name"])
        skin["sprites"] = {sl["name"]: f"part_{name}_{part_of(sl['name'])}_{side}" for sl in slots}

    def keys(clip):
        d = clip["duration"]
        n = clip["name"].lower()
        ev = {e["name"]: e["time"] for e in clip.get("events", [])}
        k = {}
        if n.startswith("roll"):
            k["frame"] = {"rotate": [[0, 0], [d / 4, -90], [d / 2, -180], [3 * d / 4, -270], [d, -360]]}
        elif n == "break" or n == "die":
            k["frame"] = {"rotate": [[0, 0], [d, 30 if name not in FLYERS else 70]], "translate": [[0, 0, 0], [d, 0, -0.3]]}
        elif "attack" in n:
            hit = ev.get("attack_event", d / 2)
            if "gun" in [x["name"] for x in bones]:
                k["gun"] = {"translate": [[0, 0, 0], [hit, 0, 0], [hit + 0.05, -0.12, 0], [d, 0, 0]]}
            if "sling" in [x["name"] for x in bones]:
                k["sling"] = {"rotate": [[0, 0], [hit, -90], [d, 0]]}
            if name in FLYERS:
                k["frame"] = {"translate": [[0, 0, 0], [hit, 0.1, -0.1], [d, 0, 0]]}
        has_wings = "wingF" in [x["name"] for x in bones]
        if name in FLYERS and not has_wings and not n.startswith("die"):
            # a balloon sways under its envelope
            k.setdefault("frame", {"rotate": [[0, -3], [d / 2, 3], [d, -3]]})
        if has_wings and not n.startswith("die"):
            flap = 0.5 if name == "fire_bat" else 1.0
            t = d / max(1, round(d / (0.4 * flap)))
            rot = []
            x = 0.0
            up = True
            while x <= d + 1e-6:
                rot.append([round(x, 4), 25 if up else -25])
                up = not up
                x += t / 2
            k["wingF"] = {"rotate": rot}
            k["wingB"] = {"rotate": [[a, -v * 0.8] for a, v in rot]}
            k.setdefault("frame", {"translate": [[0, 0, 0], [d / 2, 0, 0.05], [d, 0, 0]]})
        return k
    return bones, slots, s, keys


FLYERS = ("dragon", "dragon_rider", "fire_bat", "bomb_balloon", "archer_balloon")
MACHINES = ("barrel", "log", "cannon", "catapult", "hut", "battle_ram")


def write_json(path, data):
    with open(path, "w") as fh:
        json.dump(data, fh, indent=1)
        fh.write("\n")


def write_all(out_dir):
    skel_dir = os.path.join(out_dir, "..", "skeletons")
    sheet = Sheet()
    kinds = list(BIPEDS) + list(BEASTS) + list(FLYERS) + list(MACHINES)
    for name in kinds:
        path_ = os.path.join(skel_dir, name + ".json")
        with open(path_) as fh:
            data = json.load(fh)
        # drop what an earlier run added, keep what the game reads
        added = data.get("rig", [])
        data["bones"] = [b for b in data["bones"] if b["name"] not in added]
        data["slots"] = []
        if name in BIPEDS:
            bones, slots, s, keys = rig_biped(name, data, sheet)
        elif name in BEASTS:
            bones, slots, s, keys = rig_beast(name, data, sheet)
        else:
            bones, slots, s, keys = rig_simple(name, data, sheet)
        data["rig"] = [b["name"] for b in bones]
        data["bones"] = data["bones"] + bones
        data["slots"] = slots
        data["unitsPerPixel"] = round(0.01 * s, 5)
        for clip in data["clips"]:
            clip["bones"] = keys(clip)
        write_json(path_, data)
    for name, text in sheet.parts.items():
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(text)
    return list(sheet.parts)
