# Text on the cream dialog reads in the dialog's own inks. Generators build their labels in the
# bright colours the dark panels use; this pass, run on a scene or template before it is written,
# gives every text whose nearest picture behind it is the cream dialog a colour that reads there
# (a contrast of 4.5:1 or more, in its own hue), and drops its outline, which only blurs dark ink on cream.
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


def readable(c):
    """White and greys become the ink; a colour keeps its hue, darkened until it reads on cream."""
    r, g, b = _rgb(c)
    if max(r, g, b) - min(r, g, b) < 0.2:
        return INK
    k = 1.0
    while True:
        k *= 0.93
        d = "#%02X%02X%02X" % tuple(round(v * k * 255) for v in (r, g, b))
        if contrast(d, CREAM) >= 4.5:
            return d


def _backdrop(node):
    """The sprite this node itself shows behind its children, or None when it shows nothing."""
    for comp in node.get("components", []):
        if comp.get("component") == "Image" and comp.get("sprite"):
            tint = comp.get("color", "#FFFFFF")
            if _alpha(tint) < 0.5:
                return None
            return "cream" if comp["sprite"] == "ui_dialog" and tint.upper() in ("#FFFFFF", "#FFFFFFFF") else "other"
    return None


def ink_on_cream(node, behind=None):
    own = _backdrop(node)
    here = own or behind
    if here == "cream":
        for comp in node.get("components", []):
            if comp.get("component") == "Text" and contrast(comp.get("color", "#FFFFFF")[:7], CREAM) < 4.5:
                comp["color"] = readable(comp.get("color", "#FFFFFF")[:7])
                comp.pop("outline", None)
    for child in node.get("children", []):
        ink_on_cream(child, here)
    for child in node.get("objects", []):
        ink_on_cream(child, here)
    return node
