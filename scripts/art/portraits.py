# Card portraits, one per name in the catalogue's portrait column. Each is built from a few shared
# pieces, but every kind gets its own outline (headgear, weapon, body or building shape), so that it
# reads at 48 px without its colours.
from style import *

S = 128
BACK_TROOP, BACK_SPELL, BACK_BUILD = "#BFE3F7", "#E3D4F7", "#F3E2C0"


def backdrop(colour):
    return (f'<rect x="3" y="3" width="122" height="122" rx="16" fill="{colour}"/>\n'
            f'<circle cx="64" cy="58" r="46" fill="{WHITE}" opacity="0.35"/>\n'
            f'<path d="M3 104 Q64 92 125 104 L125 109 Q125 125 109 125 L19 125 Q3 125 3 109 Z" fill="{GRASS}" opacity="0.55"/>\n')


def frame():
    return f'<rect x="3" y="3" width="122" height="122" rx="16" fill="none"{ink(4)}/>\n'


# ---- people -------------------------------------------------------------------------------------

def eyes(cx, cy, gap=8, r=3, angry=False):
    out = f'<circle cx="{f(cx - gap)}" cy="{f(cy)}" r="{f(r)}" fill="{INK}"/><circle cx="{f(cx + gap)}" cy="{f(cy)}" r="{f(r)}" fill="{INK}"/>\n'
    if angry:
        out += line(cx - gap - 5, cy - 7, cx - gap + 4, cy - 4, sw=2.5) + line(cx + gap + 5, cy - 7, cx + gap - 4, cy - 4, sw=2.5)
    return out


def head(cx=64, cy=62, r=24, skin=SKIN, skin_d=SKIN_D, angry=False, mouth=True):
    out = circle(cx, cy, r, skin, skin_d)
    out += eyes(cx, cy + 2, angry=angry)
    if mouth:
        out += f'<path d="M{f(cx - 6)} {f(cy + 12)} Q{f(cx)} {f(cy + 16)} {f(cx + 6)} {f(cy + 12)}" fill="none"{ink(2.5)}/>\n'
    return out


def shoulders(base, dark, cx=64, top=90, w=40):
    d = f"M{f(cx - w - 4)} 126 Q{f(cx - w)} {f(top)} {f(cx)} {f(top - 2)} Q{f(cx + w)} {f(top)} {f(cx + w + 4)} 126 Z"
    return path(d, base, dark, cx, 110)


def hat(kind, c=(BLUE, BLUE_D), cx=64, cy=62):
    base, dark = c
    if kind == "helmet":
        return (path(f"M{cx-27} {cy-2} Q{cx-27} {cy-32} {cx} {cy-32} Q{cx+27} {cy-32} {cx+27} {cy-2} Z", STEEL, STEEL_D, cx, cy - 16)
                + flat(f"M{cx-3} {cy-6} L{cx+3} {cy-6} L{cx+3} {cy+8} L{cx-3} {cy+8} Z", STEEL_D, 2.5))
    if kind == "horned":
        horns = (flat(f"M{cx-24} {cy-12} Q{cx-44} {cy-20} {cx-40} {cy-44} Q{cx-32} {cy-26} {cx-18} {cy-24} Z", "#F4ECD8")
                 + flat(f"M{cx+24} {cy-12} Q{cx+44} {cy-20} {cx+40} {cy-44} Q{cx+32} {cy-26} {cx+18} {cy-24} Z", "#F4ECD8"))
        return horns + hat("helmet", c, cx, cy)
    if kind == "cap":  # a kettle hat with a wide brim
        return (path(f"M{cx-20} {cy-10} Q{cx-20} {cy-34} {cx} {cy-34} Q{cx+20} {cy-34} {cx+20} {cy-10} Z", base, dark, cx, cy - 20)
                + flat(f"M{cx-34} {cy-8} Q{cx} {cy-18} {cx+34} {cy-8} Q{cx} {cy-2} {cx-34} {cy-8} Z", dark))
    if kind == "hood":
        return path(f"M{cx-30} {cy+14} Q{cx-34} {cy-24} {cx} {cy-40} Q{cx+34} {cy-24} {cx+30} {cy+14} "
                    f"Q{cx+20} {cy-20} {cx} {cy-22} Q{cx-20} {cy-20} {cx-30} {cy+14} Z", base, dark, cx, cy - 16)
    if kind == "wizard":
        return (path(f"M{cx-22} {cy-16} L{cx+10} {cy-58} Q{cx+12} {cy-40} {cx+22} {cy-16} Z", base, dark, cx, cy - 30)
                + flat(f"M{cx-34} {cy-14} Q{cx} {cy-26} {cx+34} {cy-14} Q{cx} {cy-6} {cx-34} {cy-14} Z", dark)
                + f'<circle cx="{cx+10}" cy="{cy-58}" r="5" fill="{GOLD}"{ink(2)}/>\n')
    if kind == "crown":
        return path(f"M{cx-20} {cy-18} L{cx-22} {cy-40} L{cx-10} {cy-28} L{cx} {cy-44} L{cx+10} {cy-28} L{cx+22} {cy-40} L{cx+20} {cy-18} Z",
                    GOLD, GOLD_D, cx, cy - 28)
    if kind == "tiara":
        hair = path(f"M{cx-26} {cy+26} Q{cx-34} {cy-30} {cx} {cy-28} Q{cx+34} {cy-30} {cx+26} {cy+26} L{cx+18} {cy+26} "
                    f"Q{cx+22} {cy-6} {cx} {cy-10} Q{cx-22} {cy-6} {cx-18} {cy+26} Z", base, dark, cx, cy)
        return hair + flat(f"M{cx-12} {cy-22} L{cx-6} {cy-34} L{cx} {cy-24} L{cx+6} {cy-34} L{cx+12} {cy-22} Z", c[0] if c[0] == ICE else GOLD)
    if kind == "mask":  # a ninja's wrap with an eye slit
        return (path(f"M{cx-25} {cy+8} Q{cx-28} {cy-26} {cx} {cy-26} Q{cx+28} {cy-26} {cx+25} {cy+8} L{cx+24} {cy-2} L{cx-24} {cy-2} Z",
                     DARK, DARK_D, cx, cy - 10)
                + path(f"M{cx-24} {cy+8} L{cx+24} {cy+8} Q{cx+20} {cy+26} {cx} {cy+26} Q{cx-20} {cy+26} {cx-24} {cy+8} Z",
                       DARK, DARK_D, cx, cy + 16)
                + flat(f"M{cx+22} {cy-6} Q{cx+40} {cy-14} {cx+44} {cy-2} Q{cx+34} {cy-4} {cx+24} {cy+2} Z", RED))
    if kind == "plume":  # a closed great helm with a plume
        return (flat(f"M{cx-4} {cy-30} Q{cx+4} {cy-56} {cx+34} {cy-50} Q{cx+18} {cy-40} {cx+10} {cy-26} Z", base)
                + path(f"M{cx-26} {cy+22} L{cx-26} {cy-12} Q{cx-26} {cy-32} {cx} {cy-32} Q{cx+26} {cy-32} {cx+26} {cy-12} L{cx+26} {cy+22} Z",
                       STEEL, STEEL_D, cx, cy - 4)
                + flat(f"M{cx-18} {cy-2} L{cx+18} {cy-2} L{cx+18} {cy+4} L{cx-18} {cy+4} Z", INK, 0)
                + flat(f"M{cx-2} {cy+4} L{cx+2} {cy+4} L{cx+2} {cy+18} L{cx-2} {cy+18} Z", STEEL_D, 0))
    if kind == "bandana":
        return (path(f"M{cx-25} {cy-4} Q{cx-26} {cy-28} {cx} {cy-28} Q{cx+26} {cy-28} {cx+25} {cy-4} Z", base, dark, cx, cy - 14)
                + flat(f"M{cx+22} {cy-12} L{cx+38} {cy-20} L{cx+36} {cy-4} Z", dark))
    if kind == "hair":
        return path(f"M{cx-25} {cy-2} Q{cx-28} {cy-30} {cx} {cy-28} Q{cx+28} {cy-30} {cx+25} {cy-2} Q{cx+12} {cy-16} {cx} {cy-14} "
                    f"Q{cx-12} {cy-16} {cx-25} {cy-2} Z", HAIR, "#4A2A18", cx, cy - 16)
    if kind == "mohawk":
        return flat(f"M{cx-6} {cy-22} L{cx-12} {cy-46} L{cx-2} {cy-36} L{cx+2} {cy-50} L{cx+8} {cy-36} L{cx+16} {cy-44} L{cx+8} {cy-22} Z", FIRE)
    return ""


def beard(cx=64, cy=62, colour="#E08A3C", dark="#A85A1E"):
    return path(f"M{cx-24} {cy+2} Q{cx-26} {cy+44} {cx} {cy+48} Q{cx+26} {cy+44} {cx+24} {cy+2} Q{cx+12} {cy+16} {cx} {cy+14} "
                f"Q{cx-12} {cy+16} {cx-24} {cy+2} Z", colour, dark, cx, cy + 24)


def weapon(kind, x=100, y=96, c=(BLUE, BLUE_D)):
    if kind == "sword":
        return (path(f"M{x-4} {y} L{x-4} {y-62} L{x} {y-72} L{x+4} {y-62} L{x+4} {y} Z", STEEL, STEEL_D, x, y - 36)
                + rect(x - 13, y - 2, 26, 7, GOLD, GOLD_D, 3, 2.5) + rect(x - 3.5, y + 5, 7, 16, LEATHER, LEATHER_D, 2, 2.5))
    if kind == "knife":
        return (path(f"M{x-3} {y} L{x-3} {y-28} L{x+4} {y-36} L{x+4} {y} Z", STEEL, STEEL_D, x, y - 18)
                + rect(x - 8, y - 2, 16, 5, DARK, DARK_D, 2, 2.5) + rect(x - 3, y + 3, 6, 11, LEATHER, LEATHER_D, 2, 2.5))
    if kind == "axe":
        return (rect(x - 3, y - 56, 7, 80, WOOD, WOOD_D, 3)
                + path(f"M{x+2} {y-54} Q{x+30} {y-60} {x+26} {y-30} Q{x+14} {y-38} {x+2} {y-34} Z", STEEL, STEEL_D, x + 14, y - 44))
    if kind == "saw":  # a round saw blade on a handle
        teeth = " ".join(f"L{f(x + 2 + 26 * __import__('math').cos(a * 0.3927))} {f(y - 40 + 26 * __import__('math').sin(a * 0.3927))} "
                         f"L{f(x + 2 + 20 * __import__('math').cos(a * 0.3927 + 0.2))} {f(y - 40 + 20 * __import__('math').sin(a * 0.3927 + 0.2))}"
                         for a in range(16))
        return (rect(x - 4, y - 40, 8, 62, WOOD, WOOD_D, 3)
                + path("M" + teeth[1:] + " Z", STEEL, STEEL_D, x + 2, y - 40)
                + f'<circle cx="{x+2}" cy="{y-40}" r="6" fill="{DARK}"{ink(2.5)}/>\n')
    if kind == "bomb":
        return (circle(x, y - 10, 18, DARK, DARK_D) + shine(x - 6, y - 18, 5)
                + flat(f"M{x+10} {y-24} Q{x+16} {y-34} {x+22} {y-32}", "none", 3)
                + flat(f"M{x+22} {y-40} L{x+26} {y-32} L{x+32} {y-36} L{x+28} {y-28} L{x+34} {y-24} L{x+24} {y-26} Z", FIRE_L, 2))
    if kind == "rifle":
        return (group(rect(-4, -50, 8, 80, WOOD, WOOD_D, 3) + rect(-3, -78, 6, 34, DARK, DARK_D, 2, 2.5), x, y, 1, 25))
    if kind == "staff":
        return (rect(x - 3.5, y - 60, 7, 90, WOOD, WOOD_D, 3) + circle(x, y - 66, 12, c[0], c[1]) + shine(x - 4, y - 70, 4))
    if kind == "bow":
        return (flat(f"M{x} {y-64} Q{x+30} {y-30} {x} {y+6}", "none", 6)
                + f'<path d="M{x} {y-64} Q{x+30} {y-30} {x} {y+6}" fill="none" stroke="{WOOD}" stroke-width="3" stroke-linecap="round"/>\n'
                + line(x, y - 64, x, y + 6, "#F4ECD8", 1.5))
    if kind == "spear":
        return (rect(x - 3, y - 58, 6, 86, WOOD, WOOD_D, 3)
                + path(f"M{x} {y-80} L{x+8} {y-58} L{x-8} {y-58} Z", STEEL, STEEL_D, x, y - 64))
    if kind == "hammer":
        return rect(x - 3.5, y - 50, 7, 76, WOOD, WOOD_D, 3) + rect(x - 18, y - 66, 36, 22, STEEL, STEEL_D, 4)
    if kind == "torch":
        return (rect(x - 4, y - 40, 8, 64, WOOD, WOOD_D, 3)
                + path(f"M{x} {y-76} Q{x+16} {y-56} {x+10} {y-42} L{x-10} {y-42} Q{x-16} {y-56} {x} {y-76} Z", FIRE, "#E0541A", x, y - 54)
                + flat(f"M{x} {y-62} Q{x+6} {y-52} {x+4} {y-46} L{x-4} {y-46} Q{x-6} {y-52} {x} {y-62} Z", FIRE_L, 0))
    if kind == "drum":
        return (rect(x - 22, y - 14, 44, 32, RED, RED_D, 6) + ellipse(x, y - 14, 22, 7, "#F4ECD8", "#CFC2A3")
                + line(x - 18, y - 6, x + 18, y + 14, GOLD, 3) + line(x + 18, y - 6, x - 18, y + 14, GOLD, 3))
    if kind == "shield":
        base, dark = c
        return (path(f"M{x-20} {y-30} L{x+20} {y-30} L{x+20} {y-4} Q{x+20} {y+18} {x} {y+26} Q{x-20} {y+18} {x-20} {y-4} Z", base, dark, x, y - 4)
                + flat(f"M{x-3} {y-24} L{x+3} {y-24} L{x+3} {y+16} L{x-3} {y+16} Z", GOLD, 0))
    if kind == "cupid":  # a little trident
        return (rect(x - 3, y - 50, 6, 76, DARK, DARK_D, 3)
                + flat(f"M{x-12} {y-66} L{x-12} {y-50} L{x+12} {y-50} L{x+12} {y-66} M{x} {y-72} L{x} {y-50}", "none", 4))
    return ""


def person(outfit=(BLUE, BLUE_D), headgear=None, tool=None, cx=64, s=1, dy=0, skin=(SKIN, SKIN_D), hat_c=None,
           has_beard=False, angry=False, back_tool=None):
    body = ""
    if back_tool:
        body += weapon(back_tool, 28, 96, outfit)
    body += shoulders(*outfit)
    if has_beard:
        body += head(64, 62, 24, skin[0], skin[1], angry, mouth=False) + beard()
    else:
        body += head(64, 62, 24, skin[0], skin[1], angry)
    body += hat(headgear, hat_c or outfit) if headgear else ""
    if tool:
        body += weapon(tool, 100, 96, outfit)
    return f'<g transform="translate({f(cx - 64 * s)} {f(dy)}) scale({f(s)})">\n{body}</g>\n'


def trio(fn):
    """Three of a kind: the back two smaller, the front one in the middle."""
    return fn(34, 0.62, 22) + fn(94, 0.62, 22) + fn(64, 0.74, 32)


# ---- creatures and machines ---------------------------------------------------------------------

def bull(colour=(WOOD, WOOD_D), armour=False, flames=False):
    out = ""
    if flames:
        out += flat("M30 70 Q18 40 34 20 Q36 40 46 44 Q46 24 64 10 Q62 34 78 40 Q86 26 96 20 Q108 42 98 70 Z", FIRE, 3)
    out += flat("M30 52 Q8 44 10 22 Q22 40 38 40 Z", "#F4ECD8") + flat("M98 52 Q120 44 118 22 Q106 40 90 40 Z", "#F4ECD8")
    out += path("M34 44 Q64 30 94 44 Q100 80 84 100 Q64 112 44 100 Q28 80 34 44 Z", colour[0], colour[1], 64, 70)
    out += ellipse(64, 94, 20, 13, "#E8B7A0", "#C08B74") + eyes(64, 58, 14, 4, angry=True)
    out += f'<circle cx="57" cy="95" r="3" fill="{INK}"/><circle cx="71" cy="95" r="3" fill="{INK}"/>\n'
    out += f'<path d="M58 106 Q64 112 70 106" fill="none" stroke="{GOLD}" stroke-width="4" stroke-linecap="round"/>\n'
    if armour:
        out += path("M44 36 L64 28 L84 36 L80 52 L64 48 L48 52 Z", STEEL, STEEL_D, 64, 40)
        out += flat("M64 28 L58 10 L70 10 Z", STEEL_D, 2.5)
    return out


def pig():
    out = flat("M34 40 L28 18 L50 34 Z", PINK_D) + flat("M94 40 L100 18 L78 34 Z", PINK_D)
    out += circle(64, 70, 38, PINK, PINK_D) + ellipse(64, 82, 15, 11, "#FFB3D9", PINK_D)
    out += f'<ellipse cx="58" cy="82" rx="3" ry="4" fill="{INK}"/><ellipse cx="70" cy="82" rx="3" ry="4" fill="{INK}"/>\n'
    out += eyes(64, 60, 14, 4, angry=True)
    out += flat("M38 98 L34 84 L44 94 Z", WHITE, 2) + flat("M90 98 L94 84 L84 94 Z", WHITE, 2)
    return out


def wing(x, y, flip, colour):
    sx = -1 if flip else 1
    d = "M0 0 Q30 -34 56 -28 Q46 -16 50 -6 Q38 -10 34 2 Q24 -6 18 8 Z"
    return group(path(d, colour[0], colour[1], 28, -10), x, y, 1, 0, flip)


def dragon(colour=(GREEN, GREEN_D), rider=False, small=True):
    out = wing(76, 60, False, colour) + wing(52, 60, True, colour)
    out += ellipse(64, 92, 26, 22, colour[0], colour[1]) + ellipse(64, 98, 14, 12, GOLD_L, GOLD)
    out += flat("M48 40 L42 20 L56 34 Z", GOLD_D) + flat("M80 40 L86 20 L72 34 Z", GOLD_D)
    out += circle(64, 54, 22, colour[0], colour[1]) + ellipse(64, 64, 12, 8, colour[0], colour[1], 2.5)
    out += eyes(64, 50, 9, 3.5)
    out += f'<circle cx="60" cy="64" r="2" fill="{INK}"/><circle cx="68" cy="64" r="2" fill="{INK}"/>\n'
    if rider:
        out = person((RED, RED_D), "helmet", "spear", 64, 0.55, -6) + out
    return out


def bat(cx=64, cy=60, s=1, colour=(DARK, DARK_D), fire=True):
    b = (path("M0 0 Q-30 -30 -50 -16 Q-40 -8 -42 4 Q-30 -2 -26 10 Q-16 0 -8 8 Z", colour[0], colour[1], -24, -4)
         + path("M0 0 Q30 -30 50 -16 Q40 -8 42 4 Q30 -2 26 10 Q16 0 8 8 Z", colour[0], colour[1], 24, -4)
         + flat("M-10 -12 L-14 -26 L-4 -16 Z", colour[0]) + flat("M10 -12 L14 -26 L4 -16 Z", colour[0])
         + circle(0, 0, 14, colour[0], colour[1]) + eyes(0, -2, 5, 2.5, True))
    if fire:
        b += flat("M-4 10 Q0 22 4 10 Q10 24 0 32 Q-10 24 -4 10 Z", FIRE, 2)
    return group(b, cx, cy, s)


def golem(big=True):  # the big one has boulder fists
    out = ""
    if big:
        out += path("M22 70 L30 40 L50 32 L60 40 L34 78 Z", STONE, STONE_D, 40, 55) + path("M106 70 L98 40 L78 32 L68 40 L94 78 Z", STONE, STONE_D, 88, 55)
    out += path("M30 126 L26 80 L40 52 L64 44 L88 52 L102 80 L98 126 Z", STONE, STONE_D, 64, 88)
    out += path("M44 60 L46 30 L64 20 L82 30 L84 60 L64 68 Z", STONE, STONE_D, 64, 44)
    out += (f'<rect x="52" y="38" width="8" height="5" fill="{ICE}"/><rect x="68" y="38" width="8" height="5" fill="{ICE}"/>\n')
    out += flat("M40 96 L52 88 L50 104", "none", 2.5) + flat("M84 100 L76 92 L90 86", "none", 2.5)
    return out


def robot(mini=False):
    if mini:  # a squat suit with a round visor
        out = rect(30, 74, 68, 52, STEEL, STEEL_D, 12) + circle(64, 58, 30, STEEL, STEEL_D)
        out += f'<rect x="42" y="50" width="44" height="14" rx="7" fill="{ICE}"{ink(3)}/>\n'
        out += flat("M64 28 L60 14 L68 14 Z", RED, 2) + weapon("sword", 104, 100)
        return out
    out = rect(22, 80, 84, 46, DARK, DARK_D, 10) + path("M36 84 L36 40 Q36 18 64 18 Q92 18 92 40 L92 84 Z", DARK, DARK_D, 64, 50)
    out += flat("M44 48 L84 48 L80 58 L48 58 Z", FIRE, 2)
    out += flat("M30 34 L20 14 L40 28 Z", DARK_D) + flat("M98 34 L108 14 L88 28 Z", DARK_D)
    out += rect(96, 60, 14, 50, STEEL_D, DARK_D, 4)
    return out


def giant(bomb=False, hulk=False):
    skin = (GREEN, GREEN_D) if hulk else ("#E8A77C", "#C07F58")
    out = path("M8 126 Q10 84 40 78 L88 78 Q118 84 120 126 Z", (RED if hulk else LEATHER), (RED_D if hulk else LEATHER_D), 64, 100)
    out += circle(64, 54, 32, *skin)
    out += eyes(64, 50, 11, 4, True)
    out += f'<path d="M50 70 L78 70" fill="none"{ink(3)}/>\n'
    if hulk:
        out += path("M34 48 Q32 16 64 14 Q96 16 94 48 L86 40 L64 36 L42 40 Z", GOLD, GOLD_D, 64, 30)
        out += flat("M64 14 L60 0 L68 0 Z", RED, 2)
    else:
        out += flat("M40 32 Q52 14 64 22 Q76 12 88 32 Q76 26 64 30 Q52 26 40 32 Z", HAIR)
    if bomb:
        out += circle(104, 98, 20, DARK, DARK_D) + shine(98, 90, 5) + flat("M112 80 L118 68 L124 72", "none", 3)
    return out


def balloon(colour=(RED, RED_D), basket="bomb", cx=64, cy=0, s=1):
    b = (line(44, 78, 52, 96, INK, 2) + line(84, 78, 76, 96, INK, 2)
         + path("M64 6 Q100 6 100 44 Q100 70 70 82 L58 82 Q28 70 28 44 Q28 6 64 6 Z", colour[0], colour[1], 64, 44)
         + flat("M64 8 Q48 40 58 82 M64 8 Q80 40 70 82", "none", 2) + shine(48, 26, 8))
    if basket == "bomb":
        b += circle(64, 108, 16, DARK, DARK_D) + shine(58, 102, 4) + flat("M72 94 L78 86", "none", 3)
    else:  # a crate with an archer peeking
        b += person((BLUE, BLUE_D), "hood", None, 64, 0.4, 68) + rect(44, 96, 40, 28, WOOD, WOOD_D, 3)
        b += line(44, 110, 84, 110, WOOD_D, 2.5)
    return group(b, cx, cy, s) if (s != 1 or cx != 64 or cy != 0) else b


def tower(colour=(STONE, STONE_D), top=None, band=(BLUE, BLUE_D), short=False):
    y0 = 56 if not short else 70
    out = path(f"M36 126 L40 {y0} L88 {y0} L92 126 Z", colour[0], colour[1], 64, 86)
    out += path(f"M30 {y0} L30 {y0-18} L42 {y0-18} L42 {y0-8} L52 {y0-8} L52 {y0-18} L76 {y0-18} L76 {y0-8} L86 {y0-8} L86 {y0-18} L98 {y0-18} L98 {y0} Z",
                colour[0], colour[1], 64, y0 - 10)
    out += rect(54, y0 + 40, 20, 26, DARK, DARK_D, 8, 2.5)
    out += rect(38, y0 + 6, 52, 10, band[0], band[1], 2, 2.5)
    if top == "bomb":
        out += circle(64, y0 - 30, 16, DARK, DARK_D) + shine(58, y0 - 36, 4)
    elif top == "laser":
        out += flat(f"M52 {y0-18} L64 {y0-50} L76 {y0-18} Z", DARK) + circle(64, y0 - 50, 12, PURPLE, PURPLE_D) + shine(60, y0 - 54, 4)
    elif top == "arrow":
        out += flat(f"M50 {y0-18} L64 {y0-46} L78 {y0-18} Z", band[0])
    elif top == "cannon":
        out += rect(56, y0 - 34, 44, 16, DARK, DARK_D, 6)
    return out


def hut(roof=(RED, RED_D), chimney=False, banner=None):
    out = ""
    if chimney:
        out += rect(80, 18, 16, 34, STONE, STONE_D, 2) + flat("M82 16 Q76 4 88 2 Q92 10 98 4 Q104 14 94 16 Z", "#D8DDE6", 2)
    out += rect(26, 66, 76, 58, WOOD, WOOD_D, 3) + line(26, 86, 102, 86, WOOD_D, 2.5) + line(26, 106, 102, 106, WOOD_D, 2.5)
    out += path("M14 70 L64 26 L114 70 Z", roof[0], roof[1], 64, 54)
    out += rect(52, 90, 24, 34, DARK, DARK_D, 10, 2.5)
    if banner:
        out += flat("M64 26 L64 6 L82 12 L64 18", banner, 2.5)
    return out


def cannon_cart():
    out = rect(18, 64, 80, 22, WOOD, WOOD_D, 4)
    out += group(rect(-12, -14, 74, 28, DARK, DARK_D, 10) + ellipse(62, 0, 6, 14, DARK_D, INK, 2.5), 40, 58, 1, -18)
    out += circle(36, 96, 20, WOOD, WOOD_D) + circle(36, 96, 6, STEEL, STEEL_D, 2.5)
    out += circle(86, 96, 20, WOOD, WOOD_D) + circle(86, 96, 6, STEEL, STEEL_D, 2.5)
    return out


def catapult():
    out = rect(14, 84, 100, 16, WOOD, WOOD_D, 4)
    out += group(rect(-5, -70, 10, 76, WOOD, WOOD_D, 3) + path("M-16 -78 Q0 -94 16 -78 Q0 -68 -16 -78 Z", WOOD_D, LEATHER_D, 0, -80), 64, 86, 1, 28)
    out += circle(100, 24, 12, STONE, STONE_D)
    out += circle(32, 104, 14, WOOD, WOOD_D) + circle(96, 104, 14, WOOD, WOOD_D)
    # a pincer claw at the front
    out += flat("M14 84 Q2 70 10 56 Q14 70 24 74 Z", STEEL_D) + flat("M14 84 Q2 98 12 110 Q16 96 24 92 Z", STEEL_D)
    return out


def ram():
    out = person((BLUE, BLUE_D), "helmet", None, 36, 0.55, 44) + person((BLUE, BLUE_D), "helmet", None, 84, 0.55, 44)
    out += group(rect(-50, -12, 100, 24, WOOD, WOOD_D, 10) + ellipse(50, 0, 8, 12, STEEL, STEEL_D, 2.5), 62, 100, 1, -8)
    return out


def barrel(rider=True):
    out = ""
    if rider:
        out += person((BLUE, BLUE_D), "cap", "sword", 64, 0.55, -10)
    out += ellipse(64, 88, 40, 30, WOOD, WOOD_D) + line(34, 68, 34, 108, STEEL_D, 4) + line(94, 68, 94, 108, STEEL_D, 4)
    out += ellipse(64, 88, 10, 30, WOOD_D, LEATHER_D, 2.5)
    return out


def log(fire=False):
    out = group(rect(-52, -18, 96, 36, WOOD, WOOD_D, 16) + ellipse(44, 0, 12, 18, "#D9A06A", WOOD, 3)
                + f'<circle cx="44" cy="0" r="6" fill="none"{ink(2)}/>\n' + flat("M-30 -18 L-34 -28 L-24 -18", WOOD_D, 2.5), 60, 78, 1, -12)
    if fire:
        out = flat("M20 70 Q14 40 30 30 Q34 48 44 50 Q44 30 60 20 Q60 42 76 46 Q82 30 94 30 Q108 52 96 70 Z", FIRE, 3) + out
    return out


def arrows():
    one = (rect(-2.5, -40, 5, 56, WOOD, WOOD_D, 2, 2.5) + flat("M0 28 L-8 12 L8 12 Z", STEEL, 2.5)
           + flat("M-2 -40 L-8 -52 L-2 -46 Z M2 -40 L8 -52 L2 -46 Z", RED, 2))
    return group(one, 34, 56, 1, -20) + group(one, 64, 48, 1, -20) + group(one, 94, 60, 1, -20) + \
        ellipse(40, 106, 14, 4, GRASS_D, GRASS_D, 0) + ellipse(92, 110, 14, 4, GRASS_D, GRASS_D, 0)


def potion(colour, dark, symbol=""):
    out = rect(54, 18, 20, 22, "#DDEBF5", "#A9BCCB", 4) + rect(50, 12, 28, 10, WOOD, WOOD_D, 3)
    out += path("M54 38 L54 50 Q26 62 28 90 Q32 120 64 120 Q96 120 100 90 Q102 62 74 50 L74 38 Z", colour, dark, 64, 86)
    out += shine(46, 76, 7) + symbol
    return out


def snowflake():
    out = ""
    for a in range(0, 180, 60):
        arm = (rect(-5, -48, 10, 96, ICE, ICE_D, 4)
               + flat("M0 -30 L-12 -42 M0 -30 L12 -42 M0 30 L-12 42 M0 30 L12 42", "none", 4))
        out += group(arm, 64, 64, 1, a)
    return out + circle(64, 64, 12, WHITE, ICE)


def fire_pit():
    out = ellipse(64, 100, 46, 16, DARK, DARK_D)
    out += path("M26 98 Q18 60 38 44 Q40 66 52 70 Q48 40 66 22 Q66 54 82 58 Q86 40 98 36 Q112 66 102 98 Z", FIRE, "#E0541A", 64, 70)
    out += flat("M46 96 Q44 74 56 66 Q58 82 66 84 Q70 70 80 66 Q88 84 82 96 Z", FIRE_L, 0)
    return out


def missile():
    body = (rect(-14, -44, 28, 80, STEEL, STEEL_D, 12) + path("M-14 -34 Q0 -70 14 -34 Z", RED, RED_D, 0, -44)
            + flat("M-14 24 L-28 44 L-14 40 Z M14 24 L28 44 L14 40 Z", RED, 2.5)
            + flat("M-8 38 Q0 66 8 38 Z", FIRE, 2))
    return group(body, 64, 62, 1, 40)


def pit():
    out = ellipse(64, 96, 50, 22, LEATHER, LEATHER_D) + ellipse(64, 94, 38, 14, DARK_D, INK, 2)
    out += person((BLUE, BLUE_D), "helmet", None, 44, 0.42, 46, has_beard=True)
    out += person((BLUE, BLUE_D), "helmet", None, 84, 0.42, 46, has_beard=True)
    out += person((BLUE, BLUE_D), "horned", None, 64, 0.5, 36, has_beard=True)
    return out + flat("M18 94 Q64 120 110 94 Q110 112 64 120 Q18 112 18 94 Z", LEATHER)


def hidden_tower():
    return tower(short=True) + path("M6 120 Q64 96 122 120 L122 126 L6 126 Z", GRASS, GRASS_D, 64, 114)


def coins():
    out = ""
    for i, (x, y) in enumerate([(44, 100), (84, 100), (64, 92), (64, 64)]):
        out += ellipse(x, y, 26, 10, GOLD_D, "#A86A10") + ellipse(x, y - 6, 26, 10, GOLD, GOLD_D)
    out += circle(64, 50, 26, GOLD, GOLD_D) + circle(64, 50, 16, GOLD_L, GOLD, 2.5) + shine(54, 40, 6)
    return out


def gems():
    g = lambda x, y, s: group(path("M0 -22 L20 -8 L12 20 L-12 20 L-20 -8 Z", GEM, GEM_D, 0, 0)
                              + flat("M-20 -8 L20 -8 M0 -22 L-6 -8 L0 20 M0 -22 L6 -8 L0 20", "none", 2) + shine(-6, -10, 4), x, y, s)
    return g(40, 92, 0.9) + g(88, 92, 0.9) + g(64, 60, 1.3)


def blank():
    out = f'<rect x="16" y="16" width="96" height="96" rx="12" fill="{BLUE_D}"{ink(3)}/>\n'
    out += f'<rect x="28" y="28" width="72" height="72" rx="8" fill="none" stroke="{BLUE_L}" stroke-width="3"/>\n'
    return out + path("M64 40 L72 58 L90 60 L76 72 L80 90 L64 80 L48 90 L52 72 L38 60 L56 58 Z", GOLD, GOLD_D, 64, 66)


def unknown():
    out = f'<rect x="20" y="14" width="88" height="100" rx="12" fill="{PINK}"{ink(3)}/>\n'
    return out + path("M50 52 Q50 32 66 32 Q82 32 82 48 Q82 58 70 64 L70 76 L60 76 L60 60 Q72 54 72 48 Q72 42 66 42 Q60 42 60 52 Z",
                      WHITE, "#E6D5E0", 66, 54) + circle(65, 92, 6, WHITE, "#E6D5E0", 2.5)


def dwarf_army():
    """A war banner over two ranks of small dwarfs: a crowd, not three."""
    out = rect(18, 8, 6, 100, WOOD, WOOD_D, 2, 2.5) + path("M24 12 L64 18 L56 30 L64 42 L24 38 Z", RED, RED_D, 42, 28)
    for x in (46, 76, 106):
        out += person((BLUE, BLUE_D), "helmet", None, x, 0.36, 46, has_beard=True)
    for x in (30, 62, 94):
        out += person((BLUE, BLUE_D), "horned", None, x, 0.42, 64, has_beard=True)
    return out


# ---- the catalogue's portraits ------------------------------------------------------------------

B = (BLUE, BLUE_D)
P = (PURPLE, PURPLE_D)
R = (RED, RED_D)
G = (GREEN, GREEN_D)
L = (LEATHER, LEATHER_D)

PORTRAITS = {
    # name: (backdrop, drawing)
    "imgCardArchers": (BACK_TROOP, lambda: person((GREEN, GREEN_D), "hood", None, 84, 0.7, 30, back_tool=None)
                       + person((GREEN, GREEN_D), "hood", "bow", 50, 0.85, 18)),
    "imgCardBallonArcher": (BACK_TROOP, lambda: balloon(B, "crate")),
    "imgCardDrawfPit": (BACK_BUILD, pit),
    "imgCardArrowShower": (BACK_SPELL, arrows),
    "imgCardGiant": (BACK_TROOP, lambda: giant()),
    "imgCardTowerBomber": (BACK_BUILD, lambda: tower(top="bomb")),
    "imgCardRageMan": (BACK_TROOP, lambda: person(R, "bandana", "saw", hat_c=(DARK, DARK_D), has_beard=True, angry=True)),
    "imgCardBomberDwarf": (BACK_TROOP, lambda: person(B, "cap", "bomb", has_beard=True)),
    "imgCardPointedArmeredBull": (BACK_TROOP, lambda: bull((RED, RED_D), armour=True, flames=True)),
    "imgCardCatapult": (BACK_BUILD, catapult),
    "imgCardHutBallonBomb": (BACK_BUILD, lambda: hut((DARK, DARK_D), chimney=True) + balloon(R, "bomb", 22, 6, 0.36)),
    "imgCardHutSmallSoldier": (BACK_BUILD, lambda: hut((BLUE, BLUE_D), banner=GOLD)),
    "imgCardMissile": (BACK_SPELL, missile),
    "imgCardBallonBomb": (BACK_TROOP, lambda: balloon(R, "bomb", 26, 10, 0.5) + balloon(R, "bomb", 66, 4, 0.5) + balloon(R, "bomb", 46, 38, 0.6)),
    "imgCardSoldier": (BACK_TROOP, lambda: trio(lambda x, s, dy: person(B, "cap", "spear", x, s, dy))),
    "imgCardTowerHiden": (BACK_BUILD, hidden_tower),
    "imgCardRageCard": (BACK_SPELL, lambda: potion(PINK, PINK_D, flat("M56 78 L72 78 L62 94 L74 94 L54 114 L60 98 L50 98 Z", FIRE_L, 2.5))),
    "imgCardFreezCard": (BACK_SPELL, snowflake),
    "imgCardDwarf": (BACK_TROOP, lambda: trio(lambda x, s, dy: person(B, "horned", "knife", x, s, dy, has_beard=True))),
    "imgCardDragon": (BACK_TROOP, lambda: dragon()),
    "imgCardArmeredSoldier": (BACK_TROOP, lambda: person(B, "plume", "spear", 78, 0.66, 26, hat_c=R) + person(B, "plume", "shield", 50, 0.8, 20, hat_c=R)),
    "imgCardNinja": (BACK_TROOP, lambda: person((DARK, DARK_D), "mask", "knife", back_tool="sword")),
    "imgCardSwaine": (BACK_TROOP, pig),
    "imgCardTowerLaser": (BACK_BUILD, lambda: tower((DARK, DARK_D), "laser", P)),
    "imgCardJuggernot": (BACK_TROOP, lambda: person((STEEL_D, DARK_D), "horned", "hammer", angry=True)),
    "imgCardSwordMan": (BACK_TROOP, lambda: person((GOLD, GOLD_D), "plume", "sword", hat_c=B, back_tool=None)),
    "imgCardFireThrowingBat": (BACK_TROOP, lambda: bat(38, 44, 0.55) + bat(92, 48, 0.55) + bat(64, 78, 0.7)),
    "imgCardArmeredRifileMan": (BACK_TROOP, lambda: person((STEEL_D, DARK_D), "tiara", "rifle", hat_c=(HAIR, "#4A2A18"))),
    "imgCardMiniIronRobo": (BACK_TROOP, lambda: robot(mini=True)),
    "imgCardDwarfArmy": (BACK_TROOP, dwarf_army),
    "imgCardIceMagician": (BACK_TROOP, lambda: person((ICE_D, "#2E7BA8"), "tiara", "staff", hat_c=(WHITE, "#C9DCE8"), back_tool=None)),
    "imgCardCastleBreakers": (BACK_TROOP, lambda: person(B, "helmet", "drum", 40, 0.7, 30, has_beard=True) + person(B, "helmet", "bomb", 88, 0.7, 30, has_beard=True)),
    "imgCardHutDwarf": (BACK_BUILD, lambda: hut((GREEN, GREEN_D)) + person(B, "horned", None, 100, 0.36, 70, has_beard=True)),
    "imgCardMotherDwarf": (BACK_TROOP, lambda: person(P, "wizard", "staff", hat_c=P, has_beard=False)),
    "imgCardBombGiant": (BACK_TROOP, lambda: giant(bomb=True)),
    "imgCardCannon": (BACK_TROOP, cannon_cart),
    "imgCardBattleRam": (BACK_TROOP, ram),
    "imgCardStoneMan": (BACK_TROOP, lambda: golem(True)),
    "imgCardSoldierBarel": (BACK_TROOP, barrel),
    "imgCardCupidHord": (BACK_TROOP, lambda: bat(30, 40, 0.42, R, False) + bat(98, 40, 0.42, R, False) + bat(46, 78, 0.48, R, False)
                         + bat(84, 78, 0.48, R, False) + bat(64, 52, 0.5, R, False)),
    "imgCardIronRobo": (BACK_TROOP, lambda: robot()),
    "imgCardMagician": (BACK_TROOP, lambda: person(R, "wizard", "torch", hat_c=R, has_beard=True, skin=(SKIN, SKIN_D))),
    "imgCardSeeThrewArcher": (BACK_TROOP, lambda: person((ICE, ICE_D), "hood", "bow", hat_c=(ICE, ICE_D))),
    "imgCardFirePit": (BACK_SPELL, fire_pit),
    "imgCardDragonRider": (BACK_TROOP, lambda: dragon((RED, RED_D), rider=True)),
    "imgCardLog": (BACK_SPELL, lambda: log()),
    "imgCardThreeRifileMan": (BACK_TROOP, lambda: trio(lambda x, s, dy: person((PURPLE, PURPLE_D), "cap", "rifle", x, s, dy, hat_c=(DARK, DARK_D)))),
    "imgCardLongBlowMan": (BACK_TROOP, lambda: person((FIRE, "#C2561A"), "crown", "bow", hat_c=None, skin=(SKIN, SKIN_D))),
    "imgCardBullBlack": (BACK_TROOP, lambda: bull((DARK, DARK_D))),
    "imgCardGreenManHulk": (BACK_TROOP, lambda: giant(hulk=True)),
    "imgCardDumbMan": (BACK_TROOP, lambda: person((LEATHER, LEATHER_D), "mohawk", "hammer", skin=("#B9D98A", "#8AAE5C"))),
    "imgPinkCard": (BACK_SPELL, unknown),
    "imgCardBlank": (BACK_TROOP, blank),
    "imgCardCoins": (BACK_BUILD, coins),
    "imgCardGems": (BACK_SPELL, gems),
}


def write_all(out_dir):
    for name, (back, draw) in PORTRAITS.items():
        body = backdrop(back) + draw() + frame()
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(svg(S, S, body))
    return list(PORTRAITS)
