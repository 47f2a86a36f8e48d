# The online result screen's figures: each side's hero in its three poses (cheering with the sword
# up, slumped with the sword down, standing at ease), and the tick and cross over the two towers.
from style import *

W, H = 200, 240


def hero(side, pose):
    base, light, dark = SIDES[side]
    sad = pose == "loose"
    body = f'<ellipse cx="100" cy="228" rx="62" ry="9" fill="{INK}" opacity="0.25"/>\n'
    lean = 8 if sad else 0
    # legs
    body += rect(72, 160, 22, 64, dark, INK, 6) + rect(106, 160, 22, 64, dark, INK, 6)
    # cape and body
    body += path(f"M60 {96 + lean} Q100 {84 + lean} 140 {96 + lean} L150 176 Q100 188 50 176 Z", base, dark, 100, 140)
    body += rect(70, 150, 60, 12, GOLD, GOLD_D, 4)
    # arms: both raised for a win, hanging for a loss, one on the sword at ease
    if pose == "win":
        body += path("M62 104 L34 50 L48 42 L78 98 Z", light, dark, 55, 75)
        body += path("M138 104 L166 50 L152 42 L122 98 Z", light, dark, 145, 75)
        body += rect(154, 2, 10, 50, STEEL, STEEL_D, 3) + rect(146, 46, 26, 8, GOLD, GOLD_D, 3)
    elif sad:
        body += path("M62 110 L50 168 L64 172 L78 112 Z", light, dark, 64, 140)
        body += path("M138 110 L150 168 L136 172 L122 112 Z", light, dark, 136, 140)
        body += rect(150, 168, 10, 54, STEEL, STEEL_D, 3)
    else:
        body += path("M62 104 L48 160 L62 164 L78 108 Z", light, dark, 62, 134)
        body += path("M138 104 L158 150 L146 158 L122 110 Z", light, dark, 142, 130)
        body += rect(152, 100, 10, 70, STEEL, STEEL_D, 3) + rect(144, 150, 26, 8, GOLD, GOLD_D, 3)
    # head and helmet
    cy = 62 + (14 if sad else 0)
    body += circle(100, cy, 30, SKIN, SKIN_D)
    body += path(f"M68 {cy - 4} Q100 {cy - 52} 132 {cy - 4} Z", base, dark, 100, cy - 20)
    if sad:
        body += line(86, cy + 6, 94, cy + 8, sw=3) + line(106, cy + 8, 114, cy + 6, sw=3)
        body += f'<path d="M90 {cy + 22} Q100 {cy + 14} 110 {cy + 22}" fill="none"{ink(3)}/>\n'
    else:
        body += f'<circle cx="89" cy="{cy + 6}" r="4" fill="{INK}"/><circle cx="111" cy="{cy + 6}" r="4" fill="{INK}"/>\n'
        smile = 26 if pose == "win" else 20
        body += f'<path d="M88 {cy + 16} Q100 {cy + smile} 112 {cy + 16}" fill="none"{ink(3)}/>\n'
    if pose == "win":
        body += shine(70, 30, 10)
    return svg(W, H, group(body, W, 0, 1, flip=True) if side == "red" else body)


def tick():
    return svg(96, 96, circle(48, 48, 42, GREEN, GREEN_D)
               + f'<path d="M26 50 L42 66 L72 32" fill="none" stroke="{WHITE}" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>\n')


def cross():
    return svg(96, 96, circle(48, 48, 42, RED, RED_D)
               + f'<path d="M30 30 L66 66 M66 30 L30 66" fill="none" stroke="{WHITE}" stroke-width="12" stroke-linecap="round"/>\n')


def write_all(out_dir):
    sprites = {f"result_hero_{side}_{pose}": hero(side, pose) for side in ("blue", "red") for pose in ("win", "loose", "idal")}
    sprites["result_tick"] = tick()
    sprites["result_cross"] = cross()
    for name, text in sprites.items():
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(text)
    return list(sprites)
