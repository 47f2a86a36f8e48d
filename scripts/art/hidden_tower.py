# The hidden tower card: a squat stone well with a band in the side's colour, and a crystal eye
# turret that sinks into it while the tower is closed and rises out of it to strike. One SVG unit is
# one hundredth of a world unit; the skeleton lifts the turret on its own bone.
from style import *


def base(side):
    c = SIDES[side]
    w, h = 140, 100
    out = path("M10 98 L16 22 L124 22 L130 98 Z", STONE, STONE_D, 70, 60)
    out += rect(6, 10, 128, 18, STONE_D, DARK_D, 5)
    out += rect(14, 44, 112, 14, c[0], c[2], 3, 2.5)
    for x in (34, 70, 106):
        out += circle(x, 51, 5, GOLD, GOLD_D, 2.2)
    out += line(22, 76, 118, 76, STONE_D, 2.5) + line(52, 58, 52, 76, STONE_D, 2.5) + line(92, 58, 92, 76, STONE_D, 2.5)
    return svg(w, h, out)


def top(side):
    c = SIDES[side]
    w, h = 110, 120
    # the crystal spike that tells this tower from every other at a glance
    out = path("M55 2 L70 36 L55 46 L40 36 Z", PURPLE, PURPLE_D, 55, 26)
    out += shine(50, 20, 6)
    out += path("M14 118 L18 58 Q55 30 92 58 L96 118 Z", DARK, DARK_D, 55, 84)
    out += path("M24 62 Q55 40 86 62 L86 70 Q55 52 24 70 Z", c[0], c[2], 55, 60, 2.5)
    out += ellipse(55, 88, 20, 14, ELIXIR, ELIXIR_D)
    out += circle(55, 88, 7, WHITE, PURPLE, 2.2)
    return svg(w, h, out)


def write_all(out_dir):
    names = []
    for side in ("blue", "red"):
        for name, text in ((f"part_hidden_tower_base_{side}", base(side)), (f"part_hidden_tower_top_{side}", top(side))):
            with open(f"{out_dir}/{name}.svg", "w") as fh:
                fh.write(text)
            names.append(name)
    return names
