# The campaign's own sprite: the star of a finished level (the objective clock is the battle HUD's timer icon).
import math

from style import GOLD, GOLD_D, INK, STEEL, STEEL_D, WHITE, circle, f, flat, path, shine, svg


def star():
    pts = []
    for i in range(10):
        r = 29 if i % 2 == 0 else 13
        a = math.pi / 2 + i * math.pi / 5
        pts.append(f"{f(32 + r * math.cos(a))} {f(33 - r * math.sin(a))}")
    d = "M" + " L".join(pts) + " Z"
    return svg(64, 64, path(d, GOLD, GOLD_D, 32, 33) + shine(24, 22, 5))


def write_all(out_dir):
    sprites = {"icon_star": star()}
    for name, text in sprites.items():
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(text)
    return list(sprites)
