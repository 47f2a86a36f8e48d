# The battle's emoji chat: the chat button, its on/off switch knobs, the speech bubble and the four
# emoji faces (thumbs up, laugh, angry, cry).
from style import (BLUE, BLUE_D, GOLD, GOLD_D, GREEN, GREEN_D, ICE, ICE_D, INK, RED, RED_D, SKIN, SKIN_D, STEEL,
                   STEEL_D, WHITE, circle, flat, path, rect, shine, svg)


def chat_button():
    body = circle(32, 32, 29, BLUE, BLUE_D)
    body += path("M14 18 Q14 12 20 12 L44 12 Q50 12 50 18 L50 36 Q50 42 44 42 L28 42 L18 52 L20 42 Q14 42 14 36 Z",
                 WHITE, STEEL, 32, 28)
    for x in (23, 32, 41):
        body += f'<circle cx="{x}" cy="27" r="3.2" fill="{INK}"/>\n'
    return svg(64, 64, body)


def knob(on):
    base, dark = (GREEN, GREEN_D) if on else (STEEL, STEEL_D)
    body = circle(32, 32, 26, base, dark)
    body += flat("M20 33 L28 41 L44 23", "none", 6) if on else flat("M22 22 L42 42 M42 22 L22 42", "none", 6)
    return svg(64, 64, body)


def slot():
    return svg(64, 64, f'<circle cx="32" cy="32" r="20" fill="#0F1A2E" fill-opacity="0.45"/>\n')


def bubble(tail_right):
    # Wide enough for the longest text at the bubble's size; the tail points up at the portrait, near
    # the left end for the player's own and the right end for the opponent's.
    a, b, c = (258, 264, 276) if tail_right else (44, 56, 62)
    body = path(f"M10 34 Q10 22 22 22 L{a} 22 L{b} 4 L{c} 22 L298 22 Q310 22 310 34 L310 116 Q310 128 298 128 "
                "L22 128 Q10 128 10 116 Z", WHITE, STEEL, 160, 74, 3, 0.97)
    return svg(320, 136, body)


def face(mouth, extra=""):
    body = circle(32, 32, 28, GOLD, GOLD_D) + shine(22, 20, 7) + extra + mouth
    return svg(64, 64, body)


def thumb():
    body = path("M18 30 L28 30 L32 12 Q34 6 40 8 Q44 10 42 18 L40 28 L52 28 Q58 30 56 36 L52 52 Q50 56 44 56 "
                "L18 56 Z", SKIN, SKIN_D, 36, 34)
    body += rect(6, 28, 14, 30, BLUE, BLUE_D, 3)
    body += flat("M42 38 L54 38 M42 46 L52 46", "none", 2.5)
    return svg(64, 64, body)


def eyes(y=26, dx=10, r=3.5):
    return "".join(f'<circle cx="{32 + s * dx}" cy="{y}" r="{r}" fill="{INK}"/>\n' for s in (-1, 1))


def laugh():
    closed = flat("M16 26 Q22 20 28 26 M36 26 Q42 20 48 26", "none", 3.5)
    return face(path("M16 36 L48 36 Q46 52 32 52 Q18 52 16 36 Z", RED, RED_D, 32, 43, 2.5), closed)


def angry():
    brows = flat("M16 18 L28 24 M48 18 L36 24", "none", 4)
    return face(flat("M20 48 Q32 38 44 48", "none", 4), brows + eyes(29))


def cry():
    tears = path("M18 32 Q14 42 18 46 Q22 42 18 32 Z", ICE, ICE_D, 18, 40, 2) + \
        path("M46 32 Q42 42 46 46 Q50 42 46 32 Z", ICE, ICE_D, 46, 40, 2)
    return face(flat("M22 50 Q32 40 42 50", "none", 4), eyes(27) + tears)


def write_all(out_dir):
    sprites = {"icon_chat": chat_button(), "chat_knob_on": knob(True), "chat_knob_off": knob(False), "chat_slot": slot(),
               "chat_bubble": bubble(False), "chat_bubble_right": bubble(True), "emoji_thumb": thumb(), "emoji_laugh": laugh(), "emoji_angry": angry(),
               "emoji_cry": cry()}
    for name, text in sprites.items():
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(text)
    return list(sprites)
