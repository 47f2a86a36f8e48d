# Texts read on the picture right behind them. Generators build their labels in the bright colours
# the dark panels use; this pass, run on a scene or template before it is written, gives every text
# whose nearest picture behind it is a known face a colour that reads there (a contrast of 4.5:1 or
# more): on the cream dialog and the gold faces a darker shade of its own hue, without its outline.
CREAM = "#F4E6C4"       # the dialog's face (assets/art/ui_dialog.svg)
INK = "#1D2230"


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255 for i in (0, 2, 4))


def _alpha(c):
    c = c.lstrip("#")
    return int(c[6:8], 16) / 255 if len(c) == 8 else 1.0


def _luminance(c):
    def lin(v):
        return v / 12.92 if v <= 0.04045 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(v) for v in _rgb(c))
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


# The faces of the pictures texts sit on, as drawn untinted. Light faces take dark ink; the coloured
# button faces are dark enough for white labels (assets/art/STYLE.md), so a label there that does
# not read becomes white.
LIGHT_FACES = {
    "ui_dialog": CREAM,
    "ui_button_yellow": "#FFC83D",
    "icon_crown_gold": "#FFC83D",
    "ui_chest_slot_open": "#D9921A",
    "ui_button_grey": "#A3ACB8",
}
COLOURED_FACES = {
    "ui_button_blue": "#2A6FD6",
    "ui_tab_selected": "#2A6FD6",
    "ui_bar_fill_blue": "#2A6FD6",
    "ui_button_green": "#2E8530",
    "ui_bar_fill_green": "#2E8530",
    "ui_chest_slot_wait": "#256D28",
    "ui_button_red": "#CC3A30",
    "ui_ribbon": "#2A6FD6",
    "ui_ribbon_red": "#CC3A30",
    "icon_elixir": "#A82BCB",
    "ui_bar_fill_purple": "#A82BCB",
}


def readable_on(c, face):
    """c darkened in its own hue (white and greys: the ink) until it reads on a light face."""
    r, g, b = _rgb(c)
    if max(r, g, b) - min(r, g, b) < 0.2:
        return INK
    k = 1.0
    while True:
        k *= 0.93
        d = "#%02X%02X%02X" % tuple(round(v * k * 255) for v in (r, g, b))
        if contrast(d, face) >= 4.5:
            return d


def readable(c):
    """White and greys become the ink; a colour keeps its hue, darkened until it reads on cream."""
    return readable_on(c, CREAM)


def _backdrop(node):
    """The face of the picture this node itself shows behind its children: (face, light), or None."""
    for comp in node.get("components", []):
        if comp.get("component") == "Image" and comp.get("sprite"):
            tint = comp.get("color", "#FFFFFF")
            if _alpha(tint) < 0.5:
                return None
            plain = tint.upper() in ("#FFFFFF", "#FFFFFFFF")
            sprite = comp["sprite"]
            if plain and sprite in LIGHT_FACES:
                return (LIGHT_FACES[sprite], True)
            if plain and sprite in COLOURED_FACES:
                return (COLOURED_FACES[sprite], False)
            return ("other", None)
    return None


def _hangs_outside(node):
    """True for a node laid out wholly beyond an edge of its parent (a caption above a panel)."""
    for comp in node.get("components", []):
        if comp.get("component") == "RectTransform":
            amin, amax = comp.get("anchorMin", [0.5, 0.5]), comp.get("anchorMax", [0.5, 0.5])
            pivot = comp.get("pivot", [0.5, 0.5])
            for i in (0, 1):
                if (amin[i] >= 1 and pivot[i] <= 0) or (amax[i] <= 0 and pivot[i] >= 1):
                    return True
    return False


def readable_texts(node, behind=None, around=None):
    """Every text on a face it does not read on gets a colour that does: dark ink (in its hue) on
    light faces, without the outline that only blurs it; white on the coloured button faces.
    around: what the parent itself stands on, for a child that hangs outside it."""
    if _hangs_outside(node):
        behind = around
    here = _backdrop(node) or behind
    if here and here[1] is not None:
        face, light = here
        for comp in node.get("components", []):
            if comp.get("component") != "Text":
                continue
            colour = comp.get("color", "#FFFFFF")[:7]
            if contrast(colour, face) >= 4.5:
                continue
            if light:
                comp["color"] = readable_on(colour, face)
                comp.pop("outline", None)
            else:
                comp["color"] = "#FFFFFF"
    for child in node.get("children", []):
        readable_texts(child, here, behind)
    for child in node.get("objects", []):
        readable_texts(child, here, behind)
    return node
