# The eleven chest kinds, named chest_ plus the ChestType name. They share a box and a lock, but each
# kind has its own lid or crest, so the kinds differ in outline, not only in colour.
from style import *

W, H = 160, 128


def box(body, band, top=60, wide=0):
    out = path(f"M{24-wide} {top} L{136+wide} {top} L{132+wide} 118 Q{132+wide} 122 {128+wide} 122 L{32-wide} 122 Q{28-wide} 122 {28-wide} 118 Z",
               body[0], body[1], 80, 92)
    out += rect(20 - wide, top - 4, 120 + 2 * wide, 12, band[0], band[1], 4, 3)
    out += rect(40, top + 8, 10, 54, band[0], band[1], 2, 2.5) + rect(110, top + 8, 10, 54, band[0], band[1], 2, 2.5)
    return out


def lock(band, y=70):
    return rect(70, y, 20, 24, band[0], band[1], 4, 3) + f'<circle cx="80" cy="{y+10}" r="3" fill="{INK}"/>\n'


def lid_flat(body, band, top=60):
    return (rect(22, top - 26, 116, 26, body[0], body[1], 4)
            + line(22, top - 14, 138, top - 14, body[1], 2.5) + rect(40, top - 26, 10, 26, band[0], band[1], 2, 2.5)
            + rect(110, top - 26, 10, 26, band[0], band[1], 2, 2.5))


def lid_round(body, band, top=60, h=36):
    return (path(f"M22 {top} Q22 {top-h} 80 {top-h} Q138 {top-h} 138 {top} Z", body[0], body[1], 80, top - h / 2)
            + flat(f"M40 {top} Q40 {top-h+6} 50 {top-h+3}", "none", 0)
            + path(f"M40 {top} L40 {top-h*0.72} Q45 {top-h*0.8} 50 {top-h*0.84} L50 {top} Z", band[0], band[1], 45, top - h / 2, 2.5)
            + path(f"M110 {top} L110 {top-h*0.84} Q115 {top-h*0.8} 120 {top-h*0.72} L120 {top} Z", band[0], band[1], 115, top - h / 2, 2.5))


def lid_peak(body, band, top=60):
    return path(f"M20 {top} L50 {top-40} L110 {top-40} L140 {top} Z", body[0], body[1], 80, top - 20) + \
        flat(f"M50 {top-40} L44 {top-56} L60 {top-40} Z M110 {top-40} L116 {top-56} L100 {top-40} Z", band[0]) + \
        flat(f"M70 {top-40} L80 {top-60} L90 {top-40} Z", band[0])


def crown(cx, cy, s=1):
    return group(path("M-26 10 L-30 -18 L-14 -4 L0 -24 L14 -4 L30 -18 L26 10 Z", GOLD, GOLD_D, 0, -4)
                 + f'<circle cx="0" cy="2" r="5" fill="{BLUE_L}"{ink(2)}/>\n', cx, cy, s)


def bolt(cx, cy, s=1, colour=FIRE_L):
    return group(path("M4 -34 L-14 4 L0 4 L-6 34 L16 -6 L2 -6 Z", colour, GOLD_D, 0, 0, 3), cx, cy, s)


def gem(cx, cy, s=1, c=(GEM, GEM_D)):
    return group(path("M0 -22 L20 -8 L12 20 L-12 20 L-20 -8 Z", c[0], c[1], 0, 0)
                 + flat("M-20 -8 L20 -8 M0 -22 L-6 -8 L0 20 M0 -22 L6 -8 L0 20", "none", 2) + shine(-6, -10, 4), cx, cy, s)


def skull(cx, cy):
    return (circle(cx, cy - 4, 18, "#F4ECD8", "#CFC2A3") + rect(cx - 10, cy + 8, 20, 12, "#F4ECD8", "#CFC2A3", 3, 2.5)
            + f'<circle cx="{cx-7}" cy="{cy-4}" r="5" fill="{INK}"/><circle cx="{cx+7}" cy="{cy-4}" r="5" fill="{INK}"/>\n'
            + line(cx - 4, cy + 12, cx - 4, cy + 19, INK, 2) + line(cx + 4, cy + 12, cx + 4, cy + 19, INK, 2))


def wing(x, flip):
    d = "M0 0 Q-30 -40 -22 -70 Q-14 -50 -4 -46 Q-10 -30 0 -20 Z"
    return group(path(d, WHITE, "#C9DCE8", -10, -40), x, 92, 1, 0, flip)


WOODC, IRON = (WOOD, WOOD_D), (STEEL_D, DARK_D)
SILVER = (STEEL, STEEL_D)
GOLDC = (GOLD, GOLD_D)

CHESTS = {
    "Wood": lambda: box(WOODC, IRON) + lid_flat(WOODC, IRON) + lock(IRON),
    "Silver": lambda: f'<path d="M62 28 Q62 6 80 6 Q98 6 98 28" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round"/>'
    f'<path d="M62 28 Q62 6 80 6 Q98 6 98 28" fill="none" stroke="{STEEL}" stroke-width="4" stroke-linecap="round"/>\n'
    + box((STEEL_D, DARK_D), SILVER) + lid_round((STEEL_D, DARK_D), SILVER, 60, 32) + lock(SILVER),
    "Gold": lambda: box(GOLDC, (GOLD_L, GOLD)) + lid_round(GOLDC, (GOLD_L, GOLD), 60, 44) + lock((GOLD_L, GOLD)) + shine(58, 26, 8),
    "SapphireCrown": lambda: box((BLUE, BLUE_D), GOLDC) + lid_round((BLUE, BLUE_D), GOLDC, 60, 30) + lock(GOLDC) + crown(80, 26, 1.1),
    "Magical": lambda: box((PURPLE, PURPLE_D), (ICE, ICE_D), 60, 8) + lid_round((PURPLE, PURPLE_D), (ICE, ICE_D), 60, 34)
    + lock((ICE, ICE_D)) + path("M80 2 L86 18 L102 20 L90 30 L94 46 L80 38 L66 46 L70 30 L58 20 L74 18 Z", GOLD_L, GOLD, 80, 26),
    "SkullGiant": lambda: flat("M30 40 Q4 30 10 4 Q22 26 42 28 Z", "#F4ECD8") + flat("M130 40 Q156 30 150 4 Q138 26 118 28 Z", "#F4ECD8")
    + box((DARK, DARK_D), (RED, RED_D), 60, 6) + lid_round((DARK, DARK_D), (RED, RED_D), 60, 40) + skull(80, 86),
    "DimondMegaLightning": lambda: box((ICE_D, "#2E7BA8"), GOLDC) + lid_round((ICE_D, "#2E7BA8"), GOLDC, 60, 30) + lock(GOLDC)
    + bolt(36, 26, 0.6) + bolt(124, 26, 0.6) + gem(80, 22, 1.3, (ICE, ICE_D)),
    "Legendary": lambda: wing(22, False) + wing(138, True) + box((FIRE, "#C2561A"), GOLDC) + lid_round((FIRE, "#C2561A"), GOLDC, 60, 44)
    + lock(GOLDC) + gem(80, 30, 0.8, (RED, RED_D)),
    "Epic": lambda: box((PURPLE_D, "#45207A"), GOLDC) + lid_peak((PURPLE_D, "#45207A"), GOLDC) + lock(GOLDC),
    "Lightning": lambda: box((DARK, DARK_D), (FIRE_L, GOLD_D)) + lid_flat((DARK, DARK_D), (FIRE_L, GOLD_D)) + lock((FIRE_L, GOLD_D))
    + bolt(80, 22, 1.0),
    "RubyFortune": lambda: ellipse(28, 114, 14, 6, GOLD, GOLD_D, 2.5) + ellipse(134, 116, 14, 6, GOLD, GOLD_D, 2.5)
    + path("M30 56 Q18 120 80 122 Q142 120 130 56 Z", (RED_D), "#6E1616", 80, 90)
    + rect(24, 48, 112, 14, GOLD, GOLD_D, 6) + path("M44 48 Q44 14 80 14 Q116 14 116 48 Z", RED, RED_D, 80, 32)
    + gem(80, 88, 1.2, (RED_L, RED)),
}


def write_all(out_dir):
    names = []
    for kind, draw in CHESTS.items():
        name = "chest_" + kind
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(svg(W, H, draw()))
        names.append(name)
    return names
