# The property icons of the card info and upgrade rows (64 x 64), one per icon name the card
# catalogue gives its rows: a sword for damage, a heart for hit points, a boot for speed, a clock
# for durations and so on. Each is one or two shaded shapes, readable at 40 px.
import math

from style import (BLUE, BLUE_D, FIRE, FIRE_L, GOLD, GOLD_D, GREEN, GREEN_D, ICE, ICE_D, LEATHER, LEATHER_D, RED, RED_D,
                   STEEL, STEEL_D, STONE, STONE_D, WHITE, circle, f, flat, line, path, rect, shine, svg)


def sword(c=(STEEL, STEEL_D)):
    return (path("M44 8 L56 8 L56 20 L26 50 L14 38 Z", c[0], c[1], 36, 28)
            + rect(8, 40, 20, 8, LEATHER, LEATHER_D, 2) + flat("M10 48 L18 56 L12 60 L4 52 Z", GOLD))


def heart(c=(RED, RED_D)):
    return path("M32 56 C12 42 6 32 6 22 C6 12 14 6 22 6 C27 6 30 9 32 13 C34 9 37 6 42 6 C50 6 58 12 58 22 "
                "C58 32 52 42 32 56 Z", c[0], c[1], 32, 30) + shine(20, 18, 6)


def clock(c=(BLUE, BLUE_D)):
    return (circle(32, 34, 24, c[0], c[1]) + circle(32, 34, 17, WHITE, STEEL)
            + line(32, 34, 32, 22, sw=4) + line(32, 34, 41, 38, sw=4) + rect(27, 4, 10, 7, c[0], c[1], 2))


def boot():
    return path("M18 6 L34 6 L34 36 L54 42 Q58 44 58 50 L58 56 L12 56 L12 44 Q18 40 18 30 Z", LEATHER, LEATHER_D, 34, 32)


def target():
    return circle(32, 32, 26, RED, RED_D) + circle(32, 32, 17, WHITE, STEEL) + circle(32, 32, 8, RED, RED_D)


def ring(c=(GOLD, GOLD_D), arrows=True):
    out = circle(32, 32, 24, c[0], c[1]) + circle(32, 32, 15, WHITE, STEEL)
    if arrows:
        out += flat("M32 4 L38 14 L26 14 Z M32 60 L26 50 L38 50 Z M4 32 L14 26 L14 38 Z M60 32 L50 38 L50 26 Z", WHITE)
    return out


def people():
    return (circle(20, 22, 9, BLUE, BLUE_D) + path("M6 56 Q6 36 20 36 Q34 36 34 56 Z", BLUE, BLUE_D, 20, 46)
            + circle(44, 22, 9, GREEN, GREEN_D) + path("M30 56 Q30 36 44 36 Q58 36 58 56 Z", GREEN, GREEN_D, 44, 46))


def chevrons():
    return (flat("M10 44 L32 24 L54 44 L54 56 L32 36 L10 56 Z", GOLD)
            + flat("M10 24 L32 4 L54 24 L54 34 L32 14 L10 34 Z", GOLD_D))


def shield(c=(STEEL, STEEL_D)):
    return path("M32 4 L56 12 L56 30 Q56 48 32 60 Q8 48 8 30 L8 12 Z", c[0], c[1], 32, 30) + shine(24, 20, 6)


def crown_tower():
    return (rect(18, 22, 28, 36, STONE, STONE_D, 2) + flat("M14 22 L14 12 L22 12 L22 18 L28 18 L28 12 L36 12 L36 18 "
                                                              "L42 18 L42 12 L50 12 L50 22 Z", STONE)
            + flat("M24 6 L28 1 L32 6 L36 1 L40 6 L40 10 L24 10 Z", GOLD))


def snowflake():
    out = ""
    for k in range(3):
        a = k * math.pi / 3
        dx, dy = 24 * math.cos(a), 24 * math.sin(a)
        out += line(32 - dx, 32 - dy, 32 + dx, 32 + dy, ICE_D, 7) + line(32 - dx, 32 - dy, 32 + dx, 32 + dy, ICE, 3)
    return circle(32, 32, 7, ICE, ICE_D) + out


def skull():
    return (path("M32 6 Q54 6 54 28 Q54 38 46 42 L46 54 L18 54 L18 42 Q10 38 10 28 Q10 6 32 6 Z", STEEL, STEEL_D, 32, 30)
            + circle(23, 28, 6, "#2A2F3D", "#1D2230") + circle(41, 28, 6, "#2A2F3D", "#1D2230"))


def hourglass():
    return (rect(12, 4, 40, 7, LEATHER, LEATHER_D, 2) + rect(12, 53, 40, 7, LEATHER, LEATHER_D, 2)
            + path("M16 11 L48 11 Q48 24 34 32 Q48 40 48 53 L16 53 Q16 40 30 32 Q16 24 16 11 Z", ICE, ICE_D, 32, 32)
            + flat("M22 48 L42 48 L32 38 Z", GOLD))


def arc_arrow():
    return (flat("M8 52 Q12 14 46 14", "none", 6)
            + flat("M40 4 L58 14 L40 24 Z", GOLD) + circle(10, 52, 6, BLUE, BLUE_D))


def cross(c=(GREEN, GREEN_D)):
    return path("M24 6 L40 6 L40 24 L58 24 L58 40 L40 40 L40 58 L24 58 L24 40 L6 40 L6 24 L24 24 Z", c[0], c[1], 32, 32)


def dash():
    return (flat("M6 20 L26 20 M2 32 L22 32 M6 44 L26 44", "none", 5)
            + path("M28 10 L58 32 L28 54 L36 32 Z", BLUE, BLUE_D, 40, 32))


def burst(c=(FIRE, FIRE_L)):
    pts = []
    for i in range(16):
        r = 28 if i % 2 == 0 else 14
        a = i * math.pi / 8
        pts.append(f"{f(32 + r * math.cos(a))} {f(32 + r * math.sin(a))}")
    return path("M" + " L".join(pts) + " Z", c[1], c[0], 32, 32)


ICONS = {
    "iconProDamage": lambda: sword(),
    "iconProChargeDamge": lambda: burst() + sword(),
    "iconProDamagePerSec": lambda: sword() + circle(46, 46, 12, BLUE, BLUE_D) + line(46, 46, 46, 39, sw=3),
    "iconProHitPoints": lambda: heart(),
    "iconProCharCount": lambda: people(),
    "iconProCharLevel": lambda: chevrons(),
    "iconProHitSpeed": lambda: sword((GOLD, GOLD_D)) + flat("M40 44 L58 44 M44 52 L60 52", "none", 4),
    "iconProTarget": lambda: target(),
    "iconProSpeed": lambda: boot(),
    "iconProRange": lambda: arc_arrow(),
    "iconRadius": lambda: ring(),
    "iconCrownTower": lambda: crown_tower(),
    "iconSlowDown": lambda: snowflake(),
    "iconDurationOrTimer": lambda: clock(),
    "iconDeathDamage": lambda: skull(),
    "iconDeployTime": lambda: hourglass(),
    "iconShildHitpoint": lambda: shield(),
    "iconJumpRange": lambda: ring((GREEN, GREEN_D)),
    "iconRangeBoost": lambda: arc_arrow() + flat("M44 44 L52 36 L60 44 L54 44 L54 58 L50 58 L50 44 Z", GREEN),
    "iconHealing": lambda: cross(),
    "iconDashRange": lambda: dash(),
}


def write_all(out_dir):
    for name, draw in ICONS.items():
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(svg(64, 64, draw()))
    return list(ICONS)
