# The home screen's own sprites: the open and unlocking chest-slot plates, the lock, the shine
# behind the online button, the tutorial hand, the back arrow and the ten built-in avatars.
from style import (BLUE, BLUE_D, BLUE_L, DARK, DARK_D, GOLD, GOLD_D, GOLD_L, GEM, GEM_D, GREEN, GREEN_D, HAIR, INK,
                   PURPLE, PURPLE_D, RED, RED_D, SKIN, SKIN_D, STEEL, STEEL_D, WHITE, circle, ellipse, f, flat, ink, path,
                   rect, svg)


def slot_plate(base, light):
    # The empty slot's shape, filled: a plate a chest sits on, sliced like the empty one.
    return svg(160, 180,
               '<rect x="2" y="2" width="156" height="176" rx="26" fill="#1D2230"/>\n'
               f'<rect x="5" y="5" width="150" height="170" rx="23" fill="{base}"/>\n'
               f'<rect x="5" y="5" width="150" height="84" rx="23" fill="{light}" opacity="0.45"/>\n'
               f'<rect x="14" y="14" width="132" height="152" rx="16" fill="none" stroke="{light}" stroke-width="4"/>\n',
               ' data-slice="36 36 36 36"')


def lock():
    body = f'<path d="M20 30 L20 20 Q20 6 32 6 Q44 6 44 20 L44 30" fill="none" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>\n'
    body += f'<path d="M20 30 L20 20 Q20 6 32 6 Q44 6 44 20 L44 30" fill="none" stroke="{STEEL}" stroke-width="4" stroke-linecap="round"/>\n'
    body += rect(10, 28, 44, 32, GOLD, GOLD_D, 6)
    body += flat("M32 38 Q37 38 37 43 Q37 46 34 47 L35 53 L29 53 L30 47 Q27 46 27 43 Q27 38 32 38 Z", DARK_D, 0)
    return svg(64, 64, body)


def shine():
    rays = ""
    for i in range(12):
        a = i * 30
        rays += (f'<path d="M64 64 L58 4 L70 4 Z" fill="{GOLD_L}" opacity="0.55" '
                 f'transform="rotate({a} 64 64)"/>\n')
    return svg(128, 128, rays + f'<circle cx="64" cy="64" r="30" fill="{WHITE}" opacity="0.35"/>\n')


def hand():
    # A pointing hand, finger up: the tutorial's pointer.
    body = path("M26 60 L26 34 Q26 28 31 28 Q36 28 36 34 L36 8 Q36 2 42 2 Q48 2 48 8 L48 30 L58 31 Q66 32 66 40 "
                "L64 60 Q62 70 52 70 L36 70 Q28 70 26 60 Z", SKIN, SKIN_D, 46, 40)
    body += flat("M48 30 L48 44", "none", 2.5) + flat("M57 31 L57 44", "none", 2.5)
    body += rect(28, 68, 36, 10, BLUE, BLUE_D, 3)
    return svg(72, 80, body)


def back_arrow():
    return svg(64, 64, path("M6 32 L30 8 L30 22 L56 22 L56 42 L30 42 L30 56 Z", WHITE, STEEL, 30, 32))


AVATAR_BACKS = [BLUE, RED, GEM, PURPLE, GOLD, GREEN, BLUE_L, "#FF8FC8", STEEL, "#FF8A2A"]


def avatar(i):
    back, _ = AVATAR_BACKS[i], None
    body = f'<rect x="2" y="2" width="124" height="124" rx="18" fill="{INK}"/>\n'
    body += f'<rect x="5" y="5" width="118" height="118" rx="15" fill="{back}"/>\n'
    body += f'<circle cx="64" cy="58" r="34" fill="{WHITE}" opacity="0.3"/>\n'
    body += path("M22 126 Q24 88 64 88 Q104 88 106 126 Z", [BLUE_D, RED_D, GEM_D, PURPLE_D, GOLD_D, GREEN_D, BLUE,
                                                          RED, DARK, DARK_D][i], INK, 64, 106)
    body += circle(64, 58, 26, SKIN, SKIN_D)
    # Each avatar gets its own headgear, so they tell apart in outline.
    hats = [
        lambda: path("M36 50 Q36 24 64 24 Q92 24 92 50 L86 50 Q84 34 64 34 Q44 34 42 50 Z", HAIR, "#4A2A1A", 64, 38),
        lambda: path("M34 48 Q34 20 64 20 Q94 20 94 48 L64 40 Z", STEEL, STEEL_D, 64, 36) + flat("M64 20 L64 6", "none", 4),
        lambda: path("M30 44 L40 18 L52 34 L64 14 L76 34 L88 18 L98 44 Z", GOLD, GOLD_D, 64, 32),
        lambda: path("M36 48 L64 2 L92 48 Z", PURPLE, PURPLE_D, 64, 32),
        lambda: path("M38 40 Q40 22 64 22 Q88 22 90 40 Z", RED, RED_D, 64, 32) + rect(30, 38, 68, 8, RED_D, INK, 3),
        lambda: path("M40 44 Q30 30 44 22 L52 30 L58 14 L64 28 L70 14 L76 30 L84 22 Q98 30 88 44 Z", HAIR, "#4A2A1A", 64, 30),
        lambda: path("M34 52 Q30 24 64 22 Q98 24 94 52 L88 44 L40 44 Z", GEM, GEM_D, 64, 38),
        lambda: path("M38 46 Q38 26 64 26 Q90 26 90 46 Z", "#F4E6C4", "#D9C79C", 64, 36) + circle(64, 22, 7, RED, RED_D),
        lambda: path("M32 40 L96 40 L90 30 Q64 14 38 30 Z", DARK, DARK_D, 64, 32) + rect(24, 38, 80, 8, DARK, DARK_D, 3),
        lambda: path("M30 58 Q26 30 44 24 Q64 14 84 24 Q102 30 98 58 L90 58 Q88 38 64 36 Q40 38 38 58 Z", "#E8E8E8", STEEL, 64, 40),
    ]
    body += hats[i]()
    body += f'<circle cx="55" cy="60" r="3.5" fill="{INK}"/>\n<circle cx="73" cy="60" r="3.5" fill="{INK}"/>\n'
    body += f'<path d="M56 72 Q64 78 72 72" fill="none"{ink(3)}/>\n'
    body += f'<rect x="2" y="2" width="124" height="124" rx="18" fill="none"{ink(3)}/>\n'
    return svg(128, 128, body)


def write_all(out_dir):
    sprites = {
        "ui_chest_slot_open": slot_plate(GOLD_D, GOLD_L),
        "ui_chest_slot_wait": slot_plate(GREEN_D, GREEN),
        "icon_lock": lock(),
        "ui_shine": shine(),
        "ui_hand": hand(),
        "icon_back": back_arrow(),
    }
    for i in range(10):
        sprites[f"ProfilePhoto{i}"] = avatar(i)
    for name, text in sprites.items():
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(text)
    return list(sprites)
