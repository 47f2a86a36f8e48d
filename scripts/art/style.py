# The house palette and the drawing vocabulary shared by the art generators (see assets/art/STYLE.md).
# Light comes from the top left: every body is drawn dark, then its lit face a little smaller and
# shifted up-left, then its ink outline on top.

INK = "#1D2230"
WHITE = "#FFFFFF"

BLUE, BLUE_L, BLUE_D = "#2F7BEA", "#6FB0FF", "#1A4FA8"
RED, RED_L, RED_D = "#E0413A", "#FF7A6B", "#9E2323"
GOLD, GOLD_L, GOLD_D = "#FFC83D", "#FFE58A", "#D9921A"
SKIN, SKIN_D = "#F2C29B", "#D99B73"
STEEL, STEEL_D = "#C3CEDD", "#7D8AA0"
WOOD, WOOD_D = "#B5713E", "#7A4526"
STONE, STONE_D = "#A3ACB8", "#6B7480"
GRASS, GRASS_D = "#6CC24A", "#3F8F33"
LEATHER, LEATHER_D = "#8A5A3B", "#5E3A24"
PURPLE, PURPLE_D = "#9B5BE0", "#6432A8"
GREEN, GREEN_D = "#5DBB4C", "#357A2C"
FIRE, FIRE_L = "#FF8A2A", "#FFD23F"
ICE, ICE_D = "#A8E6FF", "#4AA8D8"
ELIXIR, ELIXIR_D = "#D63AF9", "#8E1FB0"
GEM, GEM_D = "#3FD6A0", "#1E8F6A"
DARK, DARK_D = "#4A4F63", "#2C3040"
HAIR = "#6B3E26"
PINK, PINK_D = "#FF8FC8", "#D0508F"

# The faces that carry white labels (assets/art/STYLE.md, label faces): base and dark.
LABEL_BLUE, LABEL_BLUE_D = "#2A6FD6", "#1A4FA8"
LABEL_GREEN, LABEL_GREEN_D = "#2E8530", "#1E5A22"
LABEL_RED, LABEL_RED_D = "#CC3A30", "#9E2323"
LABEL_ELIXIR, LABEL_ELIXIR_D = "#A82BCB", "#6E1488"

SIDES = {"blue": (BLUE, BLUE_L, BLUE_D), "red": (RED, RED_L, RED_D)}


def svg(w, h, body, extra=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n'
            + body + "</svg>\n")


def f(v):
    return f"{v:.1f}".rstrip("0").rstrip(".")


def ink(sw):
    return f' stroke="{INK}" stroke-width="{f(sw)}" stroke-linejoin="round" stroke-linecap="round"'


def shaded(shape, base, dark, cx, cy, sw=3, k=0.9, shift=None):
    """A body in two tones and an outline. shape(fill_attr) returns an element for a fill."""
    if shift is None:
        shift = sw * 0.7
    out = shape(f'fill="{dark}"')
    out += (f'<g transform="translate({f(cx - shift)} {f(cy - shift)}) scale({k}) translate({f(-cx)} {f(-cy)})">'
            + shape(f'fill="{base}"') + "</g>")
    out += shape(f'fill="none"{ink(sw)}')
    return out


def circle(cx, cy, r, base, dark, sw=3):
    return shaded(lambda a: f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {a}/>\n', base, dark, cx, cy, sw)


def ellipse(cx, cy, rx, ry, base, dark, sw=3):
    return shaded(lambda a: f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {a}/>\n', base, dark, cx, cy, sw)


def rect(x, y, w, h, base, dark, rx=0, sw=3):
    return shaded(lambda a: f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" {a}/>\n',
                  base, dark, x + w / 2, y + h / 2, sw)


def path(d, base, dark, cx, cy, sw=3, k=0.9):
    return shaded(lambda a: f'<path d="{d}" {a}/>\n', base, dark, cx, cy, sw, k)


def flat(d, fill, sw=3):
    """One tone with an outline: small parts where shading would be noise."""
    stroke = ink(sw) if sw > 0 else ""
    return f'<path d="{d}" fill="{fill}"{stroke}/>\n'


def line(x1, y1, x2, y2, color=INK, sw=3):
    return (f'<path d="M{f(x1)} {f(y1)} L{f(x2)} {f(y2)}" fill="none" stroke="{color}" stroke-width="{f(sw)}" '
            f'stroke-linecap="round"/>\n')


def shine(cx, cy, r, alpha=0.45):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(r)}" ry="{f(r * 0.7)}" fill="{WHITE}" opacity="{alpha}"/>\n'


def group(body, tx=0, ty=0, s=1, rot=0, flip=False):
    t = f"translate({f(tx)} {f(ty)})"
    if rot:
        t += f" rotate({f(rot)})"
    if s != 1 or flip:
        t += f" scale({f(-s if flip else s)} {f(s)})"
    return f'<g transform="{t}">\n{body}</g>\n'
