#!/usr/bin/env python3
# The chest screens of the home scene: the opening overlay, the chest info popup and the slots-full
# prompt (nodes home.py hangs in its frame), and the templates of the opening screen (the reveal
# cards and the summary tile), written to assets/templates. Run after changing.
import json
import os

from contrast import readable_texts
from ui import INK, button, full, image, label, line, node, rect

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
        # The count stands under the portrait, inside the panel's frame.
        node("MainCardImage", [rect((0.5, 0.5), (0.5, 0.5), (216, 270), (-230, 26)), image("imgPinkCard", aspect=True)]),
        line("TxtCount", "", rect((0.5, 0.5), (0.5, 0.5), (220, 64), (-230, -148)), 50, color=GOLD),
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


def gem_button(name, method, price_name, text_name, pos, size=(300, 96)):
    return node(name, [rect(size=size, pos=pos), image("ui_button_green", sliced=True, ray=True),
                       button("@Canvas/MenuChestInfo", method)], [
        line(text_name, "Open now", rect((0, 0.5), (1, 1), (0, 0), (0, -4)), 28, outline="#1E5A2A"),
        node("Gem", [rect((0.5, 0), (0.5, 0), (34, 34), (-58, 24)), image("icon_gem", aspect=True)]),
        line(price_name, "", rect((0.5, 0), (0.5, 0), (130, 40), (16, 24)), 32, align=3),
    ])


def chest_info_page():
    """The chest info popup: contents in the box, one bottom panel per mode."""
    m = "@Canvas/MenuChestInfo"
    b = m + "/Box"
    dark = dict(color=INK, outline=None)

    def row(name, icon, label_name, value_name, y, value_color=GOLD):
        return node(name, [rect((0.5, 1), (0.5, 1), (460, 60), (170, y))], [
            node("Icon", [rect((0, 0.5), (0, 0.5), (50, 50), (25, 0)), image(icon, aspect=True)]),
            line(label_name, "", rect((0, 0), (0.5, 1), (-60, 0), (90, 0)), 30, align=3, **dark),
            line(value_name, "", rect((0.5, 0), (1, 1), (0, 0)), 34, color=value_color, align=5),
        ])

    box = node("Box", [rect(size=(1000, 660), pos=(0, -10)), image("ui_dialog", sliced=True, ray=True)], [
        line("TxtTitle", "", rect((0, 1), (1, 1), (-80, 80), (0, -60)), 54, color=GOLD),
        node("Chest", [rect((0.5, 1), (0.5, 1), (280, 220), (-270, -250))]),
        row("Gold", "icon_coin", "TxtGoldLabel", "TxtCoins", -150),
        row("Cards", "icon_cards", "TxtCardsLabel", "TxtCards", -220),
        line("TxtContainsAtLeast", "", rect((0.5, 1), (0.5, 1), (460, 44), (170, -285)), 26, color="#5A6478",
             outline=None, align=3),
        node("Rare", [rect((0.5, 1), (0.5, 1), (220, 56), (55, -340)), image("ui_button_blue", sliced=True)], [
            line("TxtRareLabel", "Rare", rect((0, 0), (0.6, 1), (-10, 0), (5, 2)), 26, align=3),
            line("TxtRare", "", rect((0.6, 0), (1, 1), (-10, 0), (-5, 2)), 30, align=5),
        ]),
        node("Epic", [rect((0.5, 1), (0.5, 1), (220, 56), (285, -340)), image("ui_bar_fill_purple", sliced=True)], [
            line("TxtEpicLabel", "Epic", rect((0, 0), (0.6, 1), (-10, 0), (5, 2)), 26, align=3),
            line("TxtEpic", "", rect((0.6, 0), (1, 1), (-10, 0), (-5, 2)), 30, align=5),
        ]),
    ])

    def panel(name, kids):
        return node(name, [rect(size=(1000, 200), pos=(0, -230))], kids, active=False)

    start = panel("pnlStartUnlock", [
        line("TxtUnlockingTakes", "", rect(size=(420, 40), pos=(-230, 30)), 28, **dark),
        line("TxtStartUnlock", "", rect(size=(420, 50), pos=(-230, -20)), 38, color="#1A4FA8", outline=None),
        node("btnStartUnlock", [rect(size=(340, 100), pos=(230, 0)), image("ui_button_yellow", sliced=True, ray=True),
                                button(m, "OnClickStartUnlock")], [
            line("TxtBtnStartUnlock", "", rect((0, 0), (1, 1), (0, 0), (0, 3)), 36, outline="#7A4A0E"),
        ]),
    ])
    timer = panel("pnlLockWithTimer", [
        label("TxtTimerLeft", "", rect(size=(440, 110), pos=(-230, 0)), 34, color="#1A4FA8", outline=None),
        gem_button("btnOpenNow", "OnClickOpenNow", "TxtOpenNowPrice", "TxtOpenNow", (230, 0)),
    ])
    locked = panel("pnlLocked", [
        label("TxtAnotherUnlock", "", rect(size=(440, 100), pos=(-230, 0)), 30, **dark),
        gem_button("btnOpenNow", "OnClickOpenNow", "TxtLockedPrice", "TxtLockedOpenNow", (230, 0)),
    ])
    shop = panel("pnlShop", [
        node("btnBuy", [rect(size=(320, 100), pos=(0, 0)), image("ui_button_green", sliced=True, ray=True),
                        button(m, "OnClickShopBuy")], [
            node("Gem", [rect((0.5, 0.5), (0.5, 0.5), (50, 50), (-50, 0)), image("icon_gem", aspect=True)]),
            line("TxtShopPrice", "", rect((0.5, 0.5), (0.5, 0.5), (120, 60), (30, 0)), 40),
        ]),
    ])
    comp = {"component": "MenuChestInfo", "pnlStartUnlock": m + "/pnlStartUnlock", "pnlLockWithTimer": m + "/pnlLockWithTimer",
            "pnlLocked": m + "/pnlLocked", "pnlShop": m + "/pnlShop", "objRare": b + "/Rare", "objEpic": b + "/Epic",
            "chest": b + "/Chest", "objFTUEHandAnim": m + "/FTUEHand", "txtTitle": b + "/TxtTitle",
            "menuNotEnoughGems": "@Canvas/MenuShop/MenuNotEnoughGems",
            "txtGoldLabel": b + "/Gold/TxtGoldLabel", "txtCoins": b + "/Gold/TxtCoins",
            "txtCardsLabel": b + "/Cards/TxtCardsLabel", "txtCards": b + "/Cards/TxtCards",
            "txtContainsAtLeast": b + "/TxtContainsAtLeast", "txtRare": b + "/Rare/TxtRare", "txtEpic": b + "/Epic/TxtEpic",
            "txtRareLabel": b + "/Rare/TxtRareLabel", "txtEpicLabel": b + "/Epic/TxtEpicLabel",
            "txtUnlockingTakes": m + "/pnlStartUnlock/TxtUnlockingTakes", "txtStartUnlock": m + "/pnlStartUnlock/TxtStartUnlock",
            "txtBtnStartUnlock": m + "/pnlStartUnlock/btnStartUnlock/TxtBtnStartUnlock",
            "txtTimerLeft": m + "/pnlLockWithTimer/TxtTimerLeft",
            "txtOpenNowPrice": m + "/pnlLockWithTimer/btnOpenNow/TxtOpenNowPrice",
            "txtOpenNow": m + "/pnlLockWithTimer/btnOpenNow/TxtOpenNow",
            "txtAnotherUnlock": m + "/pnlLocked/TxtAnotherUnlock", "txtLockedPrice": m + "/pnlLocked/btnOpenNow/TxtLockedPrice",
            "txtLockedOpenNow": m + "/pnlLocked/btnOpenNow/TxtLockedOpenNow", "txtShopPrice": m + "/pnlShop/btnBuy/TxtShopPrice"}
    return node("MenuChestInfo", [full(), comp], [
        node("Shade", [full(), image("ui_shade", ray=True)]),
        box, start, timer, locked, shop,
        node("BtnClose", [rect(size=(84, 84), pos=(470, 300)), image("ui_button_red", sliced=True, ray=True),
                          button(m, "OnClickBackFromChestInfo")], [
            line("Text", "X", rect((0, 0), (1, 1), (0, 0), (0, 2)), 46),
        ]),
        node("FTUEHand", [rect(size=(84, 92), pos=(300, -290)), image("ui_hand", aspect=True)], active=False),
    ], active=False)


def chest_full_page():
    m = "@Canvas/MenuChestSlotFull"
    return node("MenuChestSlotFull", [full(), {"component": "MenuChestSlotFull", "txtTitle": m + "/Prompt/TxtTitle",
                                               "txtMessage": m + "/Prompt/TxtMessage", "txtOk": m + "/Prompt/BtnOk/TxtOk",
                                               "objPrompt": m + "/Prompt"}], [
        node("Shade", [full(), image("ui_shade", ray=True)]),
        node("Prompt", [rect(size=(860, 460), pos=(0, -20)), image("ui_dialog", sliced=True, ray=True)], [
            line("TxtTitle", "", rect((0, 1), (1, 1), (-60, 80), (0, -62)), 52, color=GOLD),
            label("TxtMessage", "", rect((0, 0.35), (1, 0.8), (-100, 0)), 34, color=INK, outline=None),
            node("BtnOk", [rect((0.5, 0), (0.5, 0), (300, 100), (0, 80)), image("ui_button_green", sliced=True, ray=True),
                           button(m, "OnClickOk")], [
                line("TxtOk", "", rect((0, 0), (1, 1), (0, 0), (0, 4)), 40, outline="#1E5A2A"),
            ]),
        ]),
    ], active=False)


def main():
    for name, root in templates().items():
        with open(os.path.join(TEMPLATES, name + ".json"), "w") as fh:
            fh.write(json.dumps(readable_texts(root), indent=2, ensure_ascii=False) + "\n")
        print("wrote", name)


if __name__ == "__main__":
    main()
