# Wide scenery: the lane's sky and parallax layers and ground, the home screen's background and the
# splash. Hills and trees come from a seeded random source, so a rerun writes the same files.
import math
import random

from style import *


def sky(w, h, top="#5FB6F0", bottom="#CDEBFA"):
    return (f'<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient></defs>\n'
            f'<rect x="0" y="0" width="{w}" height="{h}" fill="url(#sky)"/>\n')


def cloud(x, y, s, alpha=0.9):
    parts = [(0, 0, 40), (36, -14, 46), (78, -4, 38), (110, 6, 28), (-30, 8, 26)]
    body = "".join(f'<circle cx="{f(x + dx * s)}" cy="{f(y + dy * s)}" r="{f(r * s)}"/>' for dx, dy, r in parts)
    base = f'<rect x="{f(x - 40 * s)}" y="{f(y + 4 * s)}" width="{f(170 * s)}" height="{f(30 * s)}" rx="{f(15 * s)}"/>'
    return f'<g fill="{WHITE}" opacity="{alpha}">{body}{base}</g>\n'


def ridge(w, h, base_y, amp, step, colour, rnd, top_colour=None, sharp=False):
    """A filled skyline across the width: mountains when sharp, rolling hills otherwise."""
    pts = []
    x = -step
    while x <= w + step:
        pts.append((x, base_y - amp * (0.45 + 0.55 * rnd.random())))
        x += step * (0.7 + 0.6 * rnd.random())
    d = f"M0 {h} L{f(pts[0][0])} {f(pts[0][1])}"
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        if sharp:
            d += f" L{f((x0 + x1) / 2)} {f(min(y0, y1) - amp * 0.3)} L{f(x1)} {f(y1)}"
        else:
            d += f" Q{f((x0 + x1) / 2)} {f(min(y0, y1) - amp * 0.35)} {f(x1)} {f(y1)}"
    d += f" L{w} {h} Z"
    out = f'<path d="{d}" fill="{colour}"/>\n'
    if top_colour:
        out += f'<path d="{d}" fill="none" stroke="{top_colour}" stroke-width="6" stroke-linejoin="round"/>\n'
    return out


def tree(x, y, s, dark=False):
    leaf, leaf_d = (GRASS_D, "#2E6B26") if dark else (GRASS, GRASS_D)
    return (rect(x - 6 * s, y - 30 * s, 12 * s, 32 * s, WOOD, WOOD_D, 3 * s, 3)
            + circle(x, y - 56 * s, 32 * s, leaf, leaf_d) + circle(x - 22 * s, y - 36 * s, 20 * s, leaf, leaf_d)
            + circle(x + 22 * s, y - 38 * s, 22 * s, leaf, leaf_d))


def pine(x, y, s):
    return (rect(x - 5 * s, y - 16 * s, 10 * s, 18 * s, WOOD, WOOD_D, 2, 3)
            + path(f"M{f(x - 34 * s)} {f(y - 14 * s)} L{f(x)} {f(y - 100 * s)} L{f(x + 34 * s)} {f(y - 14 * s)} Z",
                   GRASS_D, "#2E6B26", x, y - 50 * s))


def bush(x, y, s):
    return (circle(x - 20 * s, y - 12 * s, 18 * s, GRASS, GRASS_D) + circle(x + 4 * s, y - 20 * s, 22 * s, GRASS, GRASS_D)
            + circle(x + 28 * s, y - 10 * s, 16 * s, GRASS, GRASS_D))


def rock(x, y, s):
    return path(f"M{f(x - 30 * s)} {f(y)} L{f(x - 20 * s)} {f(y - 24 * s)} L{f(x + 6 * s)} {f(y - 32 * s)} L{f(x + 30 * s)} {f(y - 12 * s)} "
                f"L{f(x + 34 * s)} {f(y)} Z", STONE, STONE_D, x, y - 14 * s)


def castle_far(x, y, s, c):
    """A small distant castle in a side's colour, for backgrounds."""
    base, light, dark = c
    out = rect(x - 60 * s, y - 90 * s, 120 * s, 90 * s, STONE, STONE_D, 0, 3)
    for dx in (-60, 60):
        out += rect(x + (dx - 22) * s, y - 130 * s, 44 * s, 130 * s, STONE, STONE_D, 0, 3)
        out += path(f"M{f(x + (dx - 30) * s)} {f(y - 128 * s)} L{f(x + dx * s)} {f(y - 184 * s)} L{f(x + (dx + 30) * s)} {f(y - 128 * s)} Z",
                    base, dark, x + dx * s, y - 150 * s)
    out += path(f"M{f(x - 20 * s)} {f(y)} L{f(x - 20 * s)} {f(y - 34 * s)} Q{f(x)} {f(y - 56 * s)} {f(x + 20 * s)} {f(y - 34 * s)} L{f(x + 20 * s)} {f(y)} Z",
                WOOD, WOOD_D, x, y - 24 * s)
    out += rect(x - 2 * s, y - 150 * s, 4 * s, 60 * s, WOOD_D, INK, 1, 2) + \
        path(f"M{f(x + 2 * s)} {f(y - 150 * s)} L{f(x + 40 * s)} {f(y - 140 * s)} L{f(x + 2 * s)} {f(y - 128 * s)} Z", base, dark, x + 14 * s, y - 140 * s)
    return out


# ---- the lane: one world unit is 100 SVG units ----------------------------------------------------

LANE_W = 4000


def lane_sky():
    rnd = random.Random(1)
    out = sky(2000, 1000)
    out += f'<circle cx="1500" cy="220" r="110" fill="{GOLD_L}" opacity="0.9"/><circle cx="1500" cy="220" r="80" fill="#FFF6C8"/>\n'
    for _ in range(7):
        out += cloud(rnd.uniform(60, 1900), rnd.uniform(120, 480), rnd.uniform(0.8, 1.5), 0.85)
    return svg(2000, 1000, out)


def lane_far():
    rnd = random.Random(2)
    out = ridge(LANE_W, 500, 420, 300, 260, "#9CC3E0", rnd, sharp=True)
    out += ridge(LANE_W, 500, 470, 160, 200, "#86B4D6", rnd)
    return svg(LANE_W, 500, out)


def lane_mid():
    rnd = random.Random(3)
    out = ridge(LANE_W, 400, 300, 140, 320, "#8ACB6A", rnd, "#6DB54E")
    for i in range(26):
        x = 80 + i * 150 + rnd.uniform(-40, 40)
        out += pine(x, 330 + rnd.uniform(-20, 30), rnd.uniform(0.7, 1.0)) if i % 3 else tree(x, 340, rnd.uniform(0.6, 0.9), True)
    out += f'<rect x="0" y="330" width="{LANE_W}" height="70" fill="#6DB54E"/>\n'
    return svg(LANE_W, 400, out)


def lane_near():
    rnd = random.Random(4)
    out = ""
    x = 40
    while x < LANE_W:
        out += bush(x, 190, rnd.uniform(0.8, 1.3)) if rnd.random() < 0.6 else rock(x, 190, rnd.uniform(0.6, 1.0))
        x += rnd.uniform(160, 360)
    return svg(LANE_W, 200, out)


def lane_ground():
    rnd = random.Random(5)
    h = 300
    out = f'<rect x="0" y="40" width="{LANE_W}" height="{h-40}" fill="#B98A55"/>\n'
    out += f'<rect x="0" y="110" width="{LANE_W}" height="{h-110}" fill="#A47645"/>\n'
    # the grass lip the units stand on, with tufts
    d = f"M0 0 L{LANE_W} 0 L{LANE_W} 44"
    x = LANE_W
    while x > 0:
        x -= 40
        d += f" Q{x + 20} {56 + rnd.uniform(-4, 8)} {max(x, 0)} 44"
    d += " Z"
    out += f'<path d="{d}" fill="{GRASS}"/>\n<rect x="0" y="0" width="{LANE_W}" height="12" fill="#8ED86B"/>\n'
    out += f'<path d="M0 0 L{LANE_W} 0" stroke="{INK}" stroke-width="4"/>\n'
    for _ in range(60):
        px, py = rnd.uniform(0, LANE_W), rnd.uniform(90, h - 20)
        out += f'<ellipse cx="{f(px)}" cy="{f(py)}" rx="{f(rnd.uniform(8, 20))}" ry="{f(rnd.uniform(5, 10))}" fill="#8C6238"/>\n'
    return svg(LANE_W, h, out)


# ---- full screens: 1920 x 1080 ---------------------------------------------------------------------

def bg_home():
    rnd = random.Random(6)
    w, h = 1920, 1080
    out = sky(w, h, "#4FA6E8", "#BFE6FA")
    for _ in range(6):
        out += cloud(rnd.uniform(100, 1850), rnd.uniform(180, 480), rnd.uniform(0.9, 1.6), 0.8)
    out += ridge(w, h, 720, 260, 240, "#9CC3E0", rnd, sharp=True)
    out += castle_far(960, 700, 1.1, SIDES["blue"])
    out += ridge(w, h, 800, 120, 260, "#8ACB6A", rnd, "#6DB54E")
    for i in range(12):
        x = 60 + i * 170 + rnd.uniform(-30, 30)
        if abs(x - 960) > 220:
            out += pine(x, 830 + rnd.uniform(-10, 20), rnd.uniform(0.8, 1.1))
    out += f'<rect x="0" y="840" width="{w}" height="240" fill="#6DB54E"/>\n'
    out += f'<path d="M760 1080 Q900 900 960 840 Q1020 900 1160 1080 Z" fill="#D9B27A"/>\n'
    out += f'<rect x="0" y="0" width="{w}" height="{h}" fill="#0F1A2E" opacity="0.12"/>\n'
    return svg(w, h, out)


def splash_art():
    rnd = random.Random(7)
    w, h = 1920, 1080
    out = sky(w, h, "#3E8FE0", "#FFE3A8")
    # sun rays from behind the middle
    for i in range(14):
        a0, a1 = math.radians(i * 360 / 14), math.radians(i * 360 / 14 + 11)
        out += (f'<path d="M960 620 L{f(960 + 1600 * math.cos(a0))} {f(620 + 1600 * math.sin(a0))} '
                f'L{f(960 + 1600 * math.cos(a1))} {f(620 + 1600 * math.sin(a1))} Z" fill="{WHITE}" opacity="0.13"/>\n')
    out += f'<circle cx="960" cy="620" r="150" fill="#FFF0B8"/><circle cx="960" cy="620" r="110" fill="#FFF8DC"/>\n'
    for _ in range(5):
        out += cloud(rnd.uniform(80, 1850), rnd.uniform(120, 360), rnd.uniform(0.9, 1.5), 0.75)
    out += ridge(w, h, 760, 200, 260, "#9CC3E0", rnd, sharp=True)
    # a hill for each side with its castle
    out += path("M-40 1080 L-40 760 Q300 640 760 800 L820 1080 Z", "#8ACB6A", "#6DB54E", 380, 880, 4)
    out += path("M1960 1080 L1960 760 Q1620 640 1160 800 L1100 1080 Z", "#8ACB6A", "#6DB54E", 1540, 880, 4)
    out += castle_far(330, 740, 1.6, SIDES["blue"]) + castle_far(1590, 740, 1.6, SIDES["red"])
    out += f'<path d="M0 1080 L0 930 Q960 860 1920 930 L1920 1080 Z" fill="{GRASS}"/>\n'
    out += f'<path d="M0 930 Q960 860 1920 930" fill="none" stroke="{INK}" stroke-width="4"/>\n'
    out += f'<path d="M720 1080 Q860 960 960 900 Q1060 960 1200 1080 Z" fill="#D9B27A"/>\n'
    for x in (120, 560, 1360, 1800):
        out += bush(x, 990 + rnd.uniform(-10, 20), 1.4)
    return svg(w, h, out)


def write_all(out_dir):
    names = []
    for name, make in (("lane_sky", lane_sky), ("lane_far", lane_far), ("lane_mid", lane_mid), ("lane_near", lane_near),
                       ("lane_ground", lane_ground), ("bg_home", bg_home), ("splash_art", splash_art)):
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(make())
        names.append(name)
    return names
