# The battle HUD's own icons: the pause button, the objectives' timer and crossbow, and the
# low-health warning sign, and the tutorial's destroy-this marker over a tower.
from style import GOLD, GOLD_D, INK, RED, RED_D, STEEL, STEEL_D, WHITE, WOOD, WOOD_D, circle, flat, path, rect, svg


def pause():
    body = circle(32, 32, 28, "#2F7BEA", "#1A4FA8")
    body += rect(20, 18, 9, 28, WHITE, STEEL, 2, 2.5) + rect(35, 18, 9, 28, WHITE, STEEL, 2, 2.5)
    return svg(64, 64, body)


def timer():
    body = rect(26, 2, 12, 8, STEEL, STEEL_D, 2, 2.5)
    body += circle(32, 36, 25, WHITE, STEEL)
    body += flat("M32 36 L32 19", "none", 4) + flat("M32 36 L44 42", "none", 4)
    body += f'<circle cx="32" cy="36" r="3.5" fill="{INK}"/>\n'
    return svg(64, 64, body)


def crossbow():
    body = path("M6 22 Q32 2 58 22 L54 28 Q32 12 10 28 Z", WOOD, WOOD_D, 32, 18)
    body += rect(28, 14, 8, 46, WOOD, WOOD_D, 2, 2.5)
    body += flat("M8 26 L32 40 L56 26", "none", 2)
    body += path("M32 2 L38 12 L26 12 Z", STEEL, STEEL_D, 32, 8, 2.5)
    return svg(64, 64, body)


def warning():
    body = path("M32 4 L62 58 L2 58 Z", GOLD, GOLD_D, 32, 36)
    body += flat("M32 22 L32 40", "none", 6)
    body += f'<circle cx="32" cy="49" r="3.5" fill="{INK}"/>\n'
    return svg(64, 64, body)


def heart():
    return svg(64, 64, path("M32 58 L8 32 Q0 20 10 10 Q22 2 32 16 Q42 2 54 10 Q64 20 56 32 Z", RED, RED_D, 32, 30))


def destroy_marker():
    # Over a tower the tutorial asks to destroy: a red arrow pointing down at it.
    body = path("M22 4 L42 4 L42 30 L58 30 L32 60 L6 30 L22 30 Z", RED, RED_D, 32, 30)
    return svg(64, 64, body)


def red_ribbon(out_dir):
    # The opponent's banner strip: the blue ribbon in the red side's colours.
    with open(f"{out_dir}/ui_ribbon.svg") as fh:
        text = fh.read()
    return text.replace("#1A4FA8", RED_D).replace("#2F7BEA", RED)


def write_all(out_dir):
    sprites = {"ui_ribbon_red": red_ribbon(out_dir),"icon_pause": pause(), "icon_timer": timer(), "icon_crossbow": crossbow(), "icon_warning": warning(),
               "icon_heart": heart(), "marker_destroy": destroy_marker()}
    for name, text in sprites.items():
        with open(f"{out_dir}/{name}.svg", "w") as fh:
            fh.write(text)
    return list(sprites)
