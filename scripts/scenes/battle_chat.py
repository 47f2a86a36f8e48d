# The battle's emoji chat panel: the chat button and its on/off switch under the player's portrait,
# the selector with the eight messages, and a speech bubble under each portrait. make-battle-scene
# calls add_to(scene) once, after the HUD is in.
from ui import button, full, image, node, rect, text

C = "@Canvas"
P = C + "/MenuChat"
INK_SOFT = "#33415C"
EMOJIS = [("Thumb", "emoji_thumb"), ("Laf", "emoji_laugh"), ("Angry", "emoji_angry"), ("Cry", "emoji_cry")]
TEXTS = [("WellPlayed", "Well played!"), ("Wow", "Wow"), ("GoodGame", "Good Game"), ("Opps", "Opps!")]
VIEW_ID = 6  # the panel's scene view, the same on both devices


def _bubble(side, right):
    # Two groups in one place, emojis and texts; a message shows one of them.
    sprite = "chat_bubble_right" if right else "chat_bubble"
    a = 1 if right else 0
    x = -130 if right else 30
    place = rect((a, 1), (a, 1), (320, 136), (x, -125), (a, 1))
    smiles = node("SmileGroup" + side, [place, image(sprite)],
                  [node("Smile" + n + side, [rect((0.5, 0.5), (0.5, 0.5), (84, 84), (0, -9)), image(s, aspect=True)],
                        active=False) for n, s in EMOJIS], active=False)
    texts = node("TxtGroup" + side, [dict(place), image(sprite)],
                 [node("Txt" + n + side, [rect((0, 0), (1, 1), (-30, -30), (0, -9)), text(t, 34, INK_SOFT, outline=None, wrap=False)],
                       active=False) for n, t in TEXTS], active=False)
    return [smiles, texts]


def _switch():
    s = P + "/Switch"
    knob = lambda name, sprite, y: node(name, [rect((0.5, 0.5), (0.5, 0.5), (48, 48), (0, y)), image(sprite, aspect=True)])
    return node("Switch", [rect((0, 1), (0, 1), (60, 112), (150, -340)), image("ui_bar_back", sliced=True, ray=True),
                           button(P, "SetMsgToggle")],
                [knob("UpTik", "chat_knob_on", 27), knob("UpBlock", "chat_slot", 27),
                 knob("DownTik", "chat_knob_off", -27), knob("DownBlock", "chat_slot", -27)])


def _selector():
    cells = []
    for i, (n, s) in enumerate(EMOJIS):
        cells.append(node("Btn" + n, [rect((0, 1), (0, 1), (104, 104), (72 + i * 122, -70)), image("ui_panel", sliced=True, ray=True),
                                      button(P, f"OnClickSmiles{i + 1}")],
                          [node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (80, 80)), image(s, aspect=True)])]))
    for i, (n, t) in enumerate(TEXTS):
        col, row = i % 2, i // 2
        cells.append(node("Btn" + n, [rect((0, 1), (0, 1), (230, 76), (135 + col * 246, -172 - row * 88)),
                                      image("ui_button_blue", sliced=True, ray=True), button(P, f"OnClickSmiles{i + 5}")],
                          [node("txt" + n, [full(), text(t, 30, wrap=False)])]))
    panel = node("Panel", [rect((0, 1), (0, 1), (520, 370), (30, -404), (0, 1)), image("ui_dialog", sliced=True, ray=True)], cells)
    # Anywhere else closes it.
    shade = node("Shade", [full(), image("ui_shade", color="#00000000", ray=True), button(P, "OnClickDisableSmiles")])
    return node("SelectSmiles", [full()], [shade, panel], active=False)


def chat_panel():
    fields = {"component": "MenuChat", "objUpTik": P + "/Switch/UpTik", "objUpBlock": P + "/Switch/UpBlock",
              "objDownTik": P + "/Switch/DownTik", "objDownBlock": P + "/Switch/DownBlock",
              "objSelectSmiles": P + "/SelectSmiles", "isMsgActive": True}
    smiles = {"component": "MenuChatInSmiles", "menuChat": P}
    for side in ("Hero", "Enemy"):
        smiles[f"objSmileGroup{side}"] = f"{P}/SmileGroup{side}"
        smiles[f"objTxtGroup{side}"] = f"{P}/TxtGroup{side}"
        for n, _ in EMOJIS:
            smiles[f"objSmile{n}{side}"] = f"{P}/SmileGroup{side}/Smile{n}{side}"
        for n, _ in TEXTS:
            smiles[f"objTxt{n}{side}"] = f"{P}/TxtGroup{side}/Txt{n}{side}"
    # Labels: the selector's buttons, then the player's bubble, then the opponent's.
    for suffix, where in (("", "/SelectSmiles/Panel/Btn{n}/txt{n}"), ("1", "/TxtGroupHero/Txt{n}Hero"), ("2", "/TxtGroupEnemy/Txt{n}Enemy")):
        for n, _ in TEXTS:
            smiles[f"txt{n}{suffix}"] = P + where.format(n=n)
    kids = [*_bubble("Hero", False), *_bubble("Enemy", True),
            node("BtnChat", [rect((0, 1), (0, 1), (96, 96), (80, -340)), image("icon_chat", ray=True, aspect=True),
                             button(P, "OnClickShowSmilies")]),
            _switch(), _selector()]
    return node("MenuChat", [full(), {"component": "NetworkView", "sceneViewId": VIEW_ID}, fields, smiles], kids)


def add_to(scene):
    canvas = next(o for o in scene["objects"] if o["name"] == "Canvas")
    kids = canvas["children"]
    # Over the top bar, under the banners, pop-ups and menus.
    at = next(i for i, k in enumerate(kids) if k["name"] == "HudCrown") + 1
    kids.insert(at, chat_panel())
