# The crown tower and the castle of each side, and the ruin each leaves: stone in the house greys,
# roofs, flags and banners in the side's colour. One SVG unit is one hundredth of a world unit; the base sits on the bottom edge.
from style import *


def stones(x0, y0, x1, y1, step_y=28):
    out = ""
    row = 0
    y = y0 + step_y
    while y < y1 - 4:
        out += line(x0 + 6, y, x1 - 6, y, STONE_D, 2.5)
        off = 30 if row % 2 else 0
        x = x0 + 24 + off
        while x < x1 - 16:
            out += line(x, y - step_y + 4, x, y - 4, STONE_D, 2.5)
            x += 60
        y += step_y
        row += 1
    return out


def flag(x, y, c, h=70, flip=False):
    pole = rect(x - 3, y, 6, h, WOOD_D, LEATHER_D, 2, 2.5)
    d = f"M{x+3} {y+4} Q{x+30} {y-4} {x+58} {y+8} Q{x+44} {y+18} {x+56} {y+32} Q{x+30} {y+24} {x+3} {y+30} Z"
    if flip:
        d = f"M{x-3} {y+4} Q{x-30} {y-4} {x-58} {y+8} Q{x-44} {y+18} {x-56} {y+32} Q{x-30} {y+24} {x-3} {y+30} Z"
    return pole + path(d, c[0], c[2], x + (-28 if flip else 28), y + 16)


def banner(x, y, w, h, c):
    d = f"M{x} {y} L{x+w} {y} L{x+w} {y+h} L{x+w/2} {y+h-16} L{x} {y+h} Z"
    return path(d, c[0], c[2], x + w / 2, y + h / 2) + crown_mark(x + w / 2, y + h / 2 - 8, 0.5)


def crown_mark(cx, cy, s):
    return group(path("M-26 10 L-30 -18 L-14 -4 L0 -24 L14 -4 L30 -18 L26 10 Z", GOLD, GOLD_D, 0, -4, 3), cx, cy, s)


def tower(side):
    c = SIDES[side]
    flip = side == "red"
    w, h = 240, 340
    out = flag(120, 4, c, 70, flip)
    # the lookout with its crenels
    out += path("M30 120 L30 76 L54 76 L54 92 L78 92 L78 76 L104 76 L104 92 L136 92 L136 76 L162 76 L162 92 L186 92 L186 76 L210 76 L210 120 Z",
                STONE, STONE_D, 120, 98)
    out += rect(22, 116, 196, 20, STONE_D, DARK_D, 4)
    # the shaft, slightly tapered
    out += path("M44 136 L196 136 L212 336 L28 336 Z", STONE, STONE_D, 120, 236)
    out += stones(40, 136, 200, 330)
    out += banner(92, 150, 56, 92, c)
    out += path("M92 336 L92 286 Q92 262 120 262 Q148 262 148 286 L148 336 Z", WOOD, WOOD_D, 120, 300)
    out += line(120, 266, 120, 334, WOOD_D, 2.5)
    out += rect(54, 180, 18, 34, DARK, DARK_D, 8, 2.5) + rect(168, 180, 18, 34, DARK, DARK_D, 8, 2.5)
    return svg(w, h, out)


def turret(x, top, bottom, c, roof=True):
    out = path(f"M{x-40} {bottom} L{x-36} {top} L{x+36} {top} L{x+40} {bottom} Z", STONE, STONE_D, x, (top + bottom) / 2)
    out += stones(x - 36, top, x + 36, bottom, 30)
    out += rect(x - 10, top + 40, 20, 36, DARK, DARK_D, 9, 2.5)
    if roof:
        out += path(f"M{x-50} {top+6} L{x} {top-86} L{x+50} {top+6} Z", c[0], c[2], x, top - 30)
        out += rect(x - 50, top, 100, 14, c[2], INK, 4, 2.5)
    return out


def castle(side):
    c = SIDES[side]
    flip = side == "red"
    w, h = 420, 440
    out = flag(210, 6, c, 84, flip)
    # the keep
    out += path("M120 440 L120 130 L300 130 L300 440 Z", STONE, STONE_D, 210, 285)
    out += path("M110 134 L110 96 L140 96 L140 112 L170 112 L170 96 L250 96 L250 112 L280 112 L280 96 L310 96 L310 134 Z",
                STONE, STONE_D, 210, 115)
    out += stones(120, 130, 300, 436, 30)
    out += path("M160 440 L160 350 Q160 310 210 310 Q260 310 260 350 L260 440 Z", WOOD, WOOD_D, 210, 380)
    for x in (176, 192, 208, 224, 240):
        out += line(x, 330 if x in (192, 208, 224) else 344, x, 436, WOOD_D, 2.5)
    out += banner(178, 160, 64, 110, c)
    # the side turrets
    out += turret(64, 190, 440, c) + turret(356, 190, 440, c)
    return svg(w, h, out)


def ruin(side, w, wall_h, flag_at):
    """What a destroyed building leaves for a moment: a broken stump of its wall on a heap of its
    stones, soot, and its side's flag torn on a snapped pole, so the ruin still says whose it was."""
    c = SIDES[side]
    flip = side == "red"
    h = wall_h + 70
    base = h - 6
    out = ellipse(w / 2, base - 4, w * 0.46, 18, DARK, DARK_D, 0)  # the scorched ground
    # the stump, its top broken in steps
    x0, x1 = w * 0.22, w * 0.78
    top = base - wall_h
    steps = [(x0, top + 30), (x0 + (x1 - x0) * 0.2, top + 30), (x0 + (x1 - x0) * 0.28, top),
             (x0 + (x1 - x0) * 0.45, top + 18), (x0 + (x1 - x0) * 0.55, top + 44), (x0 + (x1 - x0) * 0.7, top + 26),
             (x0 + (x1 - x0) * 0.8, top + 58), (x1, top + 50)]
    d = f"M{f(x0)} {f(base)} " + " ".join(f"L{f(x)} {f(y)}" for x, y in steps) + f" L{f(x1)} {f(base)} Z"
    out += path(d, STONE, STONE_D, w / 2, (top + base) / 2)
    out += stones(x0, top + 40, x1, base, 26)
    out += path(f"M{f(w/2-22)} {f(base)} L{f(w/2-22)} {f(base-50)} Q{f(w/2)} {f(base-68)} {f(w/2+22)} {f(base-50)} L{f(w/2+22)} {f(base)} Z",
                DARK, DARK_D, w / 2, base - 30)  # the gate, now a dark hole
    # soot from the blast
    for cx, cy, r in ((w * 0.4, top + 50, 26), (w * 0.62, top + 70, 20)):
        out += f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(r)}" ry="{f(r * 0.7)}" fill="{INK}" opacity="0.28"/>\n'
    # the heap of fallen stones
    blocks = [(0.08, 40, -12), (0.2, 30, 18), (0.32, 34, -6), (0.6, 36, 10), (0.74, 28, -20), (0.84, 38, 8),
              (0.14, 26, 30), (0.5, 30, -14), (0.9, 24, 16)]
    for i, (fx, sz, rot) in enumerate(blocks):
        y = base - sz * (0.55 if i < 6 else 1.3)
        out += group(rect(-sz / 2, -sz * 0.35, sz, sz * 0.7, STONE if i % 2 else STONE_D, DARK_D, 4, 2.5), fx * w, y, 1, rot)
    # the snapped pole and its torn flag
    px = w * flag_at
    pole = rect(-3, -70, 6, 70, WOOD_D, LEATHER_D, 2, 2.5)
    rag = path("M3 -66 Q24 -72 44 -62 Q34 -54 40 -42 L26 -46 L20 -36 Q10 -44 3 -40 Z", c[0], c[2], 22, -54)
    out += group(pole + rag, px, base - 30, 1, -24 if not flip else 24, flip)
    return svg(w, h, out)


def write_all(out_dir):
    names = []
    for side in ("blue", "red"):
        for name, text in ((f"tower_{side}", tower(side)), (f"castle_{side}", castle(side)),
                           (f"ruin_tower_{side}", ruin(side, 240, 120, 0.7)), (f"ruin_castle_{side}", ruin(side, 420, 170, 0.72))):
            with open(f"{out_dir}/{name}.svg", "w") as fh:
                fh.write(text)
            names.append(name)
    return names
