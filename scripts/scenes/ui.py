# The building blocks every scene generator lays its nodes with: rect transforms, images, texts,
# buttons and nodes in the house's defaults, the home page's centre and the tutorial's hand. This
# module imports none of its siblings, so any generator can build on it.

INK = "#1D2230"
# The home pages' centre, right of the tab bar.
CX = 85


def rect(amin=(0.5, 0.5), amax=None, size=(100, 100), pos=(0, 0), pivot=(0.5, 0.5)):
    return {"component": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "sizeDelta": list(size), "anchoredPosition": list(pos), "pivot": list(pivot)}


def full():
    return rect((0, 0), (1, 1), (0, 0))


def image(sprite=None, sliced=False, color=None, ray=False, aspect=False):
    c = {"component": "Image", "raycastTarget": ray}
    if sprite:
        c["sprite"] = sprite
    if sliced:
        c["type"] = 1
    if color:
        c["color"] = color
    if aspect:
        c["preserveAspect"] = True
    return c


def text(s, size=32, color="#FFFFFF", align=4, bold=True, outline=INK, wrap=True):
    c = {"component": "Text", "text": s, "fontSize": size, "alignment": align, "color": color, "bold": bold,
         "raycastTarget": False}
    if not wrap:
        c["wrap"] = False
    if outline:
        c["outline"] = outline
    return c


def button(target, method):
    return {"component": "Button", "onClick": [{"target": target, "method": method}]}


def node(name, comps, children=None, active=True):
    n = {"name": name, "components": comps}
    if not active:
        n["active"] = False
    if children:
        n["children"] = children
    return n


def label(name, s, r, size=32, **kw):
    return node(name, [r, text(s, size, **kw)])


def line(name, s, r, size=32, **kw):
    return node(name, [r, text(s, size, wrap=False, **kw)])


def hand(name, pos, size=(84, 92), amin=(0.5, 0)):
    return node(name, [rect(amin, amin, size, pos), image("ui_hand", aspect=True)], active=False)
