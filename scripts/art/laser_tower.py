# The laser tower card: a tall dark-metal pylon on a stone foot, ribbed with the side's colour, and a
# burning orb held in a ring of prongs at the top, from which the beam leaves. One SVG unit is one
# hundredth of a world unit; the orb bobs on its own bone.
from style import *


def pylon(side):
    c = SIDES[side]
    w, h = 130, 200
    out = path("M8 198 L18 160 L112 160 L122 198 Z", STONE, STONE_D, 65, 180)
    out += path("M36 162 L46 30 L84 30 L94 162 Z", DARK, DARK_D, 65, 96)
    for y in (60, 96, 132):
        out += rect(40, y, 50, 10, c[0], c[2], 3, 2.5)
    # the prongs that hold the orb
    out += path("M46 34 L26 4 L38 2 L58 30 Z", STEEL, STEEL_D, 42, 18, 2.5)
    out += path("M84 34 L104 4 L92 2 L72 30 Z", STEEL, STEEL_D, 88, 18, 2.5)
    out += rect(40, 24, 50, 12, STEEL, STEEL_D, 4, 2.5)
    return svg(w, h, out)


def orb():
    w, h = 60, 60
    out = circle(30, 30, 24, FIRE, "#C2541A")
    out += circle(30, 30, 12, FIRE_L, FIRE, 2.2)
    out += shine(22, 20, 7, 0.55)
    return svg(w, h, out)


def write_all(out_dir):
    names = []
    for side in ("blue", "red"):
        name = f"part_laser_tower_pylon_{side}"
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(pylon(side))
        names.append(name)
    with open(f"{out_dir}/part_laser_tower_orb.svg", "w") as fh:
        fh.write(orb())
    names.append("part_laser_tower_orb")
    return names
