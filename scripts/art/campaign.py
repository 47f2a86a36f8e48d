# The campaign's own sprites: the clock of the time objective and the star of a finished level.
import math

from style import GOLD, GOLD_D, INK, STEEL, STEEL_D, WHITE, circle, f, flat, path, shine, svg


def clock():
    body = circle(32, 34, 26, STEEL, STEEL_D)
    body += f'<circle cx="32" cy="34" r="19" fill="{WHITE}" stroke="{INK}" stroke-width="3"/>\n'
    body += flat("M32 34 L32 21", "none", 4) + flat("M32 34 L41 39", "none", 4)
    body += f'<rect x="27" y="2" width="10" height="7" rx="2" fill="{GOLD}" stroke="{INK}" stroke-width="3"/>\n'
    body += shine(22, 24, 6)
    return svg(64, 64, body)


def star():
    pts = []
    for i in range(10):
        r = 29 if i % 2 == 0 else 13
        a = math.pi / 2 + i * math.pi / 5
        pts.append(f"{f(32 + r * math.cos(a))} {f(33 - r * math.sin(a))}")
    d = "M" + " L".join(pts) + " Z"
    return svg(64, 64, path(d, GOLD, GOLD_D, 32, 33) + shine(24, 22, 5))


def write_all(out_dir):
    sprites = {"icon_timer": clock(), "icon_star": star()}
    for name, text in sprites.items():
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(text)
    return list(sprites)
