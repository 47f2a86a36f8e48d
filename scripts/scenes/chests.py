#!/usr/bin/env python3
# The chest screens of the home scene: the opening overlay, the chest info popup and the slots-full
# prompt (nodes home.py hangs in its frame), and the templates of the opening screen (the reveal
# cards and the summary tile), written to assets/templates. Run after changing.
import json
import os

from home import button, full, image, line, node, rect

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates")
GOLD = "#FFC83D"
PALE = "#C9D6EA"


def glow(name, color):
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), (300, 380), (-230, 0)), image("ui_card_glow", color=color)], active=False)


def reveal_card(name, comp, extra=None):
    """A reveal card: portrait on the left, name, level, count and the bar toward the next level."""
    d = "@CardDetails"
    fields = {"component": comp, "mainCardImage": "@MainCardImage", "cardCounts": "@TxtCount",
              "cardNameText": d + "/TxtName", "cardLevelText": d + "/TxtLevel", "scrollbar": d + "/Bar",
              "imgScrollBar": d + "/Bar/Handle", "progressBarText": d + "/Bar/TxtProgress",
              "arrowImageObj": d + "/Arrow", "upgradeTextobject": d + "/Upgrade", "upgradeText": d + "/Upgrade",
              "CardDetailsObject": "@CardDetails", "objEffectOnNewCardUnlock": "@NewEffect",
              "objBlue": "@GlowBlue", "objPurple": "@GlowPurple", "objGreen": "@GlowGreen", "objOrenge": "@GlowOrange"}
    fields.update(extra or {})
    kids = [
        node("NewEffect", [rect((0.5, 0.5), (0.5, 0.5), (360, 440), (-230, 0)), image("ui_card_glow", color="#FFFFFFB0")],
             active=False),
        glow("GlowBlue", "#6FB0FFC0"), glow("GlowPurple", "#9B5BE0C0"), glow("GlowGreen", "#8ED86BC0"),
        glow("GlowOrange", "#FF8A2AC0"),
        node("MainCardImage", [rect((0.5, 0.5), (0.5, 0.5), (230, 290), (-230, 10)), image("imgPinkCard", aspect=True)]),
        line("TxtCount", "", rect((0.5, 0.5), (0.5, 0.5), (220, 64), (-230, -172)), 50, color=GOLD),
        node("CardDetails", [rect((0.5, 0.5), (0.5, 0.5), (440, 320), (140, 0))], [
            line("TxtName", "", rect((0, 1), (1, 1), (0, 64), (0, -40)), 46, color=GOLD),
            line("TxtLevel", "", rect((0, 1), (1, 1), (0, 44), (0, -100)), 32),
            node("Arrow", [rect((0, 0.5), (0, 0.5), (60, 60), (30, -30)), image("icon_cards", aspect=True)]),
            node("Bar", [rect((0, 0.5), (1, 0.5), (-80, 50), (40, -30)), image("ui_bar_back", sliced=True),
                         {"component": "Scrollbar", "handleRect": "@CardDetails/Bar/Handle", "size": 0, "value": 0,
                          "interactable": False, "disabledColor": [1, 1, 1, 1]}], [
                node("Handle", [rect((0, 0), (0, 1), (0, 0)), image("ui_bar_fill_blue", sliced=True)]),
                line("TxtProgress", "", rect((0, 0), (1, 1), (0, 0), (0, 2)), 30),
            ]),
            line("Upgrade", "Upgrade Available", rect((0, 0), (1, 0), (0, 44), (0, 36)), 30, color="#8ED86B"),
        ]),
    ]
    return node(name, [rect((0.5, 0.5), (0.5, 0.5), (820, 420), (0, 150)), image("ui_dialog", sliced=True), fields],
                kids)


def summary_tile():
    return node("prefebCard", [rect(size=(150, 200)), {"component": "CardInSideChest", "imgCardBGEnemy": "@Img",
                                                        "txtCardCount": "@TxtCount"}], [
        node("Img", [rect((0, 0.22), (1, 1), (0, 0)), image("imgCardBlank", aspect=True)]),
        line("TxtCount", "", rect((0, 0), (1, 0.22), (0, 0)), 34, color=GOLD),
    ])


def templates():
    new_fields = {"objSpineRotation": "@Spin"}
    spin = node("Spin", [rect((0.5, 0.5), (0.5, 0.5), (340, 340), (-230, 0)), image("ui_card_glow", color="#FFE58AC0")],
                active=False)
    new = reveal_card("prefebCardNew", "ChestCardNew", new_fields)
    new["children"].insert(0, spin)
    legendary = reveal_card("prefebCardNewLegendry", "ChestCardNew", new_fields)
    legendary["children"].insert(0, json.loads(json.dumps(spin)))
    legendary["components"][1]["color"] = "#FFE58A"
    return {"prefebCard": summary_tile(), "prefebChestCard": reveal_card("prefebChestCard", "ChestCard"),
            "prefebCardNew": new, "prefebCardNewLegendry": legendary, "MenuOpenChest": menu_open_chest()}


def menu_open_chest():
    """The opening overlay, a template of its own (home.py places it by name)."""
    p = "@PnlChestAndChestCards"
    return node("MenuOpenChest", [
        full(), image(color="#0F1A2ED8", ray=True), button("@.", "OnClickMenuOpenChest"),
        {"component": "MenuOpenChest", "pnlChestAndChestCards": p, "txtSingleTypeCardCount": p + "/Counter/TxtCount",
         "prefebCard": "prefebCard", "prefebChestCard": "prefebChestCard", "prefebCardNew": "prefebCardNew",
         "prefebCardNewLegendry": "prefebCardNewLegendry", "pnlAllCardHolder": "@PnlAllCardHolder",
         "pnlChest": p + "/PnlChest", "chestCardOpenParticle": p + "/Burst",
         "txtNewCardUnlock": "@TxtNewCardUnlock", "txtTouchToContinue": "@TxtTouchToContinue"},
    ], [
        node("PnlChestAndChestCards", [full()], [
            node("PnlChest", [rect((0.5, 0), (0.5, 0), (280, 200), (0, 210))]),
            node("Burst", [rect((0.5, 0), (0.5, 0), (10, 10), (0, 260)),
                           {"component": "ParticleEffect", "playOnAwake": False, "count": 16, "speed": 3}]),
            node("Counter", [rect((0.5, 0), (0.5, 0), (90, 90), (210, 250)), image("ui_counter", sliced=True)], [
                line("TxtCount", "", rect((0, 0), (1, 1), (0, 0)), 46),
            ]),
        ]),
        node("PnlAllCardHolder", [rect((0.5, 0.5), (0.5, 0.5), (1240, 480), (0, 60)),
                                  {"component": "GridLayoutGroup", "cellSize": [150, 200], "spacing": [24, 24],
                                   "childAlignment": 4}], active=False),
        line("TxtNewCardUnlock", "New Card Unlock!", rect((0.5, 1), (0.5, 1), (900, 80), (0, -70)), 60, color=GOLD),
        line("TxtTouchToContinue", "Tap to Continue", rect((0.5, 0), (0.5, 0), (600, 50), (0, 50)), 34, color=PALE),
    ])


def main():
    for name, root in templates().items():
        with open(os.path.join(TEMPLATES, name + ".json"), "w") as fh:
            fh.write(json.dumps(root, indent=2, ensure_ascii=False) + "\n")
        print("wrote", name)


if __name__ == "__main__":
    main()
