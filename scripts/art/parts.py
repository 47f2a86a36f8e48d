# Skeleton parts of the hero and the plain soldiers, side view facing right, in each side's colours.
# One SVG unit is one hundredth of a world unit (the skeletons' unitsPerPixel); the pivots the
# skeleton files give are in these units.
from style import *


def part(name, w, h, body):
    return name, svg(w, h, body)


def hero(side):
    base, light, dark = SIDES[side]
    plume = light
    out = []
    # head: a round helmet with a visor gap and a plume, neck at the bottom middle (36, 66)
    out.append(part(f"part_hero_head_{side}", 72, 72,
                    path("M30 10 Q10 -2 4 18 Q18 12 28 20 Z", plume, plume, 18, 12, 3)
                    + circle(36, 38, 26, SKIN, SKIN_D)
                    + path("M10 40 Q8 12 36 10 Q64 12 62 40 L62 46 L48 46 L48 36 L24 36 Q18 42 10 44 Z", STEEL, STEEL_D, 36, 28)
                    + f'<circle cx="52" cy="42" r="3.2" fill="{INK}"/>\n'
                    + rect(30, 8, 8, 10, base, dark, 2, 2.5)
                    + f'<path d="M44 54 Q50 57 56 53" fill="none"{ink(2.5)}/>\n'))
    # torso: hip at the bottom middle (28, 68), a tunic in the side's colour over mail
    out.append(part(f"part_hero_torso_{side}", 56, 72,
                    path("M8 70 L6 20 Q6 4 28 4 Q50 4 50 20 L48 70 Z", base, dark, 28, 38)
                    + rect(4, 50, 48, 10, LEATHER, LEATHER_D, 3, 2.5) + rect(22, 50, 12, 10, GOLD, GOLD_D, 2, 2.5)
                    + path("M18 6 L28 30 L38 6 Z", light, base, 28, 14, 2.5)))
    # arm: shoulder at the top (12, 10), hand at the bottom
    out.append(part(f"part_hero_arm_{side}", 24, 60,
                    rect(3, 2, 18, 34, base, dark, 8) + rect(4, 30, 16, 20, SKIN, SKIN_D, 7) + circle(12, 50, 8, LEATHER, LEATHER_D, 2.5)))
    # leg: hip at the top (14, 6), boot at the bottom
    out.append(part(f"part_hero_leg_{side}", 34, 78,
                    rect(5, 2, 18, 50, dark, INK, 7) + path("M4 48 L24 48 L24 62 L32 66 Q34 76 26 76 L4 76 Z", LEATHER, LEATHER_D, 16, 62)))
    return out


def soldier(side, armed):
    base, light, dark = SIDES[side]
    kind = "armed" if armed else "plain"
    out = []
    if armed:
        head = (circle(30, 34, 22, SKIN, SKIN_D)
                + path("M8 36 Q6 8 30 8 Q54 8 52 36 L42 36 L42 28 L14 30 Z", STEEL, STEEL_D, 30, 24)
                + flat("M22 8 Q30 -6 48 2 Q38 6 34 10 Z", base, 2.5))
    else:
        head = (circle(30, 34, 22, SKIN, SKIN_D)
                + path("M8 30 Q8 8 30 8 Q52 8 52 30 Z", base, dark, 30, 20)
                + flat("M4 30 Q30 22 58 30 Q30 36 4 30 Z", dark, 2.5))
    head += f'<circle cx="44" cy="38" r="3" fill="{INK}"/>\n' + f'<path d="M38 48 Q43 51 48 47" fill="none"{ink(2.2)}/>\n'
    out.append(part(f"part_soldier_{kind}_head_{side}", 60, 60, head))
    torso = path("M6 56 L6 16 Q6 4 24 4 Q42 4 42 16 L42 56 Z", base, dark, 24, 30)
    if armed:
        torso += path("M10 40 L10 14 Q10 8 24 8 Q38 8 38 14 L38 40 Z", STEEL, STEEL_D, 24, 24, 2.5)
    torso += rect(4, 40, 40, 8, LEATHER, LEATHER_D, 3, 2.5)
    out.append(part(f"part_soldier_{kind}_torso_{side}", 48, 58, torso))
    out.append(part(f"part_soldier_arm_{side}", 20, 46,
                    rect(3, 2, 14, 26, base, dark, 6) + rect(3, 24, 14, 14, SKIN, SKIN_D, 6) + circle(10, 38, 6, LEATHER, LEATHER_D, 2.5)))
    out.append(part(f"part_soldier_leg_{side}", 28, 56,
                    rect(4, 2, 14, 36, dark, INK, 6) + path("M3 34 L19 34 L19 44 L25 47 Q27 54 20 54 L3 54 Z", LEATHER, LEATHER_D, 12, 44)))
    if armed:
        out.append(part(f"part_soldier_shield_{side}", 40, 52,
                        path("M4 6 L36 6 L36 24 Q36 42 20 50 Q4 42 4 24 Z", base, dark, 20, 26)
                        + flat("M20 10 L20 44 M8 22 L32 22", "none", 0)
                        + f'<path d="M20 12 L20 42 M9 22 L31 22" stroke="{GOLD}" stroke-width="4" stroke-linecap="round"/>\n'))
    return out


def shared():
    return [
        # blade up, grip at (12, 84)
        part("part_hero_sword", 24, 104,
             path("M8 70 L8 14 L12 2 L16 14 L16 70 Z", STEEL, STEEL_D, 12, 40) + rect(1, 70, 22, 7, GOLD, GOLD_D, 3, 2.5)
             + rect(8, 77, 8, 16, LEATHER, LEATHER_D, 2, 2.5) + f'<circle cx="12" cy="96" r="4.5" fill="{GOLD}"{ink(2.5)}/>\n'),
        # a recurve bow, grip at (10, 46)
        part("part_hero_bow", 34, 92,
             f'<path d="M12 4 Q36 20 14 46 Q36 72 12 88" fill="none" stroke="{INK}" stroke-width="8" stroke-linecap="round"/>\n'
             f'<path d="M12 4 Q36 20 14 46 Q36 72 12 88" fill="none" stroke="{WOOD}" stroke-width="4" stroke-linecap="round"/>\n'
             + line(12, 4, 12, 88, "#F4ECD8", 1.5) + rect(8, 38, 10, 16, LEATHER, LEATHER_D, 2, 2)),
        # short sword, grip at (9, 60)
        part("part_soldier_sword", 18, 76,
             path("M6 50 L6 10 L9 2 L12 10 L12 50 Z", STEEL, STEEL_D, 9, 28, 2.5) + rect(1, 50, 16, 6, DARK, DARK_D, 2, 2.5)
             + rect(6, 56, 6, 12, LEATHER, LEATHER_D, 2, 2.2)),
    ]


def write_all(out_dir):
    parts = shared()
    for side in ("blue", "red"):
        parts += hero(side) + soldier(side, False) + soldier(side, True)
    names = []
    for name, text in parts:
        # the arms and legs of both kinds of soldier are the same part
        if name in names:
            continue
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(text)
        names.append(name)
    return names
