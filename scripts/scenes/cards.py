#!/usr/bin/env python3
# The Cards page of the home scene (home.py hangs it below the frame): the deck with its tabs, the
# found and not-found grids in one scroll view, the replace strip, the select panel, and the card
# info and upgrade overlays; plus the card tile template, written to assets/templates.
import json
import os
import re

from contrast import readable_texts
from ui import INK, button, full, image, label, line, node, rect

TEMPLATES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates")
GOLD = "#FFC83D"
PALE = "#C9D6EA"
TILE_W, TILE_H, GAP, COLS = 150, 206, 22, 8
ROW_W = COLS * TILE_W + (COLS - 1) * GAP
PAGE = "@Canvas/MenuCard"


def tile_body(me, slot=0):
    """The parts of a card tile; `me` is the path prefix of the tile's own object."""
    comp = {"component": "CardEnemySelected", "imgCard": me + "ImgCard", "imgScrollBar": me + "Bar/Handle",
            "txtLevel": me + "TxtLevel", "txtCount": me + "Bar/TxtCount", "txtElixir": me + "Elixir/TxtElixir",
            "txtEmpty": me + "TxtEmpty", "txtNew": me + "New/TxtNew", "scrollbar": me + "Bar", "objNew": me + "New",
            "objElixir": me + "Elixir", "objBar": me + "Bar", "battleDeckCardNo": slot}
    kids = [
        node("ImgCard", [rect((0, 0), (1, 1), (-8, -64), (0, 28)), image("imgCardBlank", aspect=True)]),
        node("Elixir", [rect((0, 1), (0, 1), (46, 46), (18, -18)), image("icon_elixir", aspect=True)], [
            line("TxtElixir", "", rect((0, 0), (1, 1), (0, 0), (0, -2)), 26),
        ], active=False),
        node("New", [rect((1, 1), (1, 1), (74, 30), (-34, -14)), image("ui_button_red", sliced=True)], [
            line("TxtNew", "NEW", rect((0, 0), (1, 1), (0, 0), (0, 1)), 20),
        ], active=False),
        line("TxtLevel", "", rect((0, 0), (1, 0), (0, 30), (0, 46)), 24, color="#FFE58A"),
        node("Bar", [rect((0, 0), (1, 0), (-12, 28), (0, 16)), image("ui_bar_back", sliced=True),
                     {"component": "Scrollbar", "handleRect": me + "Bar/Handle", "size": 0, "value": 0,
                      "interactable": False, "disabledColor": [1, 1, 1, 1]}], [
            node("Handle", [rect((0, 0), (0, 1), (0, 0)), image("ui_bar_fill_blue", sliced=True)]),
            line("TxtCount", "", rect((0, 0), (1, 1), (0, 0), (0, 1)), 20),
        ], active=False),
        label("TxtEmpty", "", rect((0, 0), (1, 0), (-10, 60), (0, 40)), 24, color=PALE),
    ]
    return comp, kids


def card_template():
    comp, kids = tile_body("@")
    return node("CardEnemySelected", [rect(size=(TILE_W, TILE_H)), image("ui_panel", sliced=True, ray=True),
                                      button("@.", "OnClickCard"), comp], kids)


def deck_tile(k, prefix):
    me = f"{prefix}/Card{k}/"
    comp, kids = tile_body(me, k + 1)
    x = -ROW_W / 2 + TILE_W / 2 + k * (TILE_W + GAP)
    return node(f"Card{k}", [rect((0.5, 1), (0.5, 1), (TILE_W, TILE_H), (x, -86 - TILE_H / 2)),
                             image("ui_panel", sliced=True, ray=True), button(me[:-1], "OnClickCard"), comp], kids)


def section(name, h, kids=(), comps=(), active=True):
    return node(name, [rect((0, 1), (1, 1), (0, h), (0, 0), (0.5, 1)), *comps], list(kids), active=active)


def grid(name):
    return node(name, [rect((0.5, 1), (0.5, 1), (ROW_W, TILE_H), (0, 0), (0.5, 1)),
                       {"component": "GridLayoutGroup", "cellSize": [TILE_W, TILE_H], "spacing": [GAP, GAP],
                        "constraint": 1, "constraintCount": COLS, "childAlignment": 0}])


def deck_tab(n, prefix):
    me = f"{prefix}/Tab{n}"
    return node(f"Tab{n}", [rect((0, 0.5), (0, 0.5), (96, 60), (56 + (n - 1) * 108, 0)), image("ui_tab", sliced=True, ray=True),
                            {"component": "BattleDeck", "battleDectNo": n, "PlaySound": True},
                            button(me, "OnClickBattleDeck")], [
        line("Text", str(n), rect((0, 0), (1, 1), (0, 0), (0, 2)), 34),
    ])


def kinds():
    """(kind, member, portrait) of the kinds 0..51, read from the unit catalogue's rows."""
    src = open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "core", "UnitCatalogue.cpp")).read()
    rows = re.findall(r'\{EnemyType::(\w+), "(\w+)", "[^"]*", "[^"]*", \w+, \w+, -?\d+, "(\w+)"', src)
    return [(k, m, p) for k, (_, m, p) in enumerate(rows[:52])]


def prop_row(name, w=340, path=None):
    me = path or f"@{name}"
    return node(name, [rect(size=(w, 64)), image("ui_panel", sliced=True),
                       {"component": "CharInfoPropertyElement", "nameProperty": f"{me}/Name", "imgIcon": f"{me}/Icon",
                        "countCurrent": f"{me}/Current", "countUpgrade": f"{me}/Gain", "BG": me,
                        "colorGreen": "#B6E8A8", "colorWhite": "#FFFFFF"}], [
        node("Icon", [rect((0, 0.5), (0, 0.5), (48, 48), (32, 0)), image("iconProDamage", aspect=True)]),
        line("Name", "", rect((0, 0.5), (1, 1), (-76, 0), (28, -2)), 20, color=PALE, align=3),
        line("Current", "", rect((0, 0), (1, 0.55), (-76, 0), (28, 2)), 26, align=3),
        line("Gain", "", rect((1, 0), (1, 0.55), (120, 0), (-70, 2)), 26, color="#8ED86B", align=5),
    ], active=False)


def rows_block(name, path, count, columns, w=340):
    kids = []
    paths = []
    for k in range(count):
        # Row paths inside a scene are absolute.
        kids.append(prop_row(f"Row{k}", w, f"{path}/Row{k}"))
        paths.append(f"{path}/Row{k}")
    return kids, paths


def figures():
    """One figure per kind, named after it; the kind's picture, breathing."""
    return [node(f"{member}_Anim", [rect((0, 0), (1, 1), (-24, -24)), image(portrait, aspect=True),
                                    {"component": "TweenAnimation", "animationType": 2, "endValue": [1.05, 1.05, 1],
                                     "duration": 0.9, "loops": -1, "loopType": 1, "ease": 9}], active=False)
            for _, member, portrait in kinds()]


def info_screen(page=PAGE, name="MenuCharactorInfo", box_size=(1260, 800), box_pos=(40, -40)):
    m = f"{page}/{name}"
    b = m + "/Box"
    rows, row_paths = rows_block("Rows", b + "/Pages/Properties/Rows", 10, 2)
    coin_face = node("btnUpgarde", [rect((0.5, 0), (0.5, 0), (320, 100), (200, 70)),
                                    image("ui_button_green", sliced=True, ray=True), button(m, "OnClickUpgrade")], [
        line("TxtUpgrade", "Upgrade", rect((0, 0.5), (1, 1), (0, 0), (0, -4)), 34, outline="#1E5A2A"),
        node("Coin", [rect((0.5, 0), (0.5, 0), (38, 38), (-40, 26)), image("icon_coin", aspect=True)]),
        line("TxtPrice", "", rect((0.5, 0), (0.5, 0), (120, 40), (26, 26)), 32, color=GOLD),
    ])
    pages = b + "/Pages"

    def dot(n, x):
        return node(f"Dot{n}", [rect((0.5, 0), (0.5, 0), (34, 34), (x, -26)), image("ui_counter", sliced=True, ray=True),
                                button(m, f"OnClickDot{n}")], [
            node("On", [rect(size=(22, 22)), image("ui_bar_fill_green", sliced=True)], active=False),
        ])

    # The two pages take presses (for the swipe), so each is a ray target of its own.
    page_box = node("Pages", [rect((0, 1), (0, 1), (720, 380), (760, -370))], [
        node("Properties", [full(), image("ui_shade", color="#00000000", ray=True)], [
            node("Rows", [rect((0, 0), (1, 1), (-20, -20)),
                          {"component": "GridLayoutGroup", "cellSize": [340, 64], "spacing": [16, 10], "constraint": 1,
                           "constraintCount": 2, "childAlignment": 0}], rows),
        ]),
        node("Description", [full(), image("ui_panel", sliced=True, ray=True)], [
            label("TxtInfo", "", rect((0, 0), (1, 1), (-60, -50)), 32, color="#F4EEDC", bold=False),
        ], active=False),
        dot(1, -26), dot(2, 26),
    ])
    box = node("Box", [rect(size=box_size, pos=box_pos), image("ui_dialog", sliced=True, ray=True)], [
        node("Portrait", [rect((0, 1), (0, 1), (300, 370), (210, -230)), image("ui_panel", sliced=True)], [
            node("Figures", [full()], figures()),
            node("Elixir", [rect((0, 1), (0, 1), (64, 64), (26, -26)), image("icon_elixir", aspect=True)], [
                line("TxtElixir", "", rect((0, 0), (1, 1), (0, 0), (0, -3)), 34),
            ]),
        ]),
        line("TxtLevel", "", rect((0, 1), (0, 1), (300, 50), (210, -450)), 36, color="#FFE58A"),
        node("Bar", [rect((0, 1), (0, 1), (300, 44), (210, -505)), image("ui_bar_back", sliced=True),
                     {"component": "Scrollbar", "handleRect": b + "/Bar/Handle", "size": 0, "value": 0,
                      "interactable": False, "disabledColor": [1, 1, 1, 1]}], [
            node("Handle", [rect((0, 0), (0, 1), (0, 0)), image("ui_bar_fill_blue", sliced=True)]),
            line("TxtProgress", "", rect((0, 0), (1, 1), (0, 0), (0, 1)), 28),
        ]),
        line("TxtName", "", rect((0, 1), (1, 1), (-460, 70), (190, -70)), 54, color=GOLD, align=3),
        line("TxtType", "", rect((0, 1), (0, 1), (340, 44), (580, -140)), 28, color=INK, outline=None, align=3),
        line("TxtRarity", "", rect((0, 1), (0, 1), (340, 44), (930, -140)), 28, color=INK, outline=None, align=3),
        page_box,
        node("Gives", [rect((0, 0), (0, 0), (300, 76), (210, 150)), image("ui_panel", sliced=True)], [
            line("TxtGives", "Upgrade gives", rect((0, 0.5), (1, 1), (-10, 0)), 22, color=PALE),
            line("TxtGivesCount", "", rect((0, 0), (1, 0.5), (-10, 0), (0, 4)), 28, color="#6FB0FF"),
        ]),
        node("Buttons", [rect((0.5, 0), (0.5, 0), (900, 140), (160, 0), (0.5, 0))], [
            node("btnUse", [rect((0.5, 0), (0.5, 0), (280, 100), (-170, 70)), image("ui_button_blue", sliced=True, ray=True),
                            button(m, "OnClickUse")], [
                line("TxtUse", "Use", rect((0, 0), (1, 1), (0, 0), (0, 3)), 40),
            ]),
            coin_face,
            node("btnMax", [rect((0.5, 0), (0.5, 0), (320, 100), (200, 70)), image("ui_button_grey", sliced=True)], [
                line("TxtMax", "Max", rect((0, 0), (1, 1), (0, 0), (0, 3)), 40),
            ], active=False),
        ]),
        node("OfflineInfo", [rect((0.5, 0), (0.5, 0), (760, 90), (160, 70)), image("ui_counter", sliced=True)], [
            label("TxtOfflineInfo", "", rect((0, 0), (1, 1), (-30, 0)), 28, color="#FFE58A"),
        ], active=False),
        node("btnCross", [rect((1, 1), (1, 1), (84, 84), (-20, -20)), image("ui_button_red", sliced=True, ray=True),
                          button(m, "OnClickBack")], [
            line("Text", "X", rect((0, 0), (1, 1), (0, 0), (0, 2)), 46),
        ]),
    ])
    comp = {"component": "MenuCharactorInfo", "imgScrollBar": b + "/Bar/Handle",
            "imgBtnCoins": b + "/Buttons/btnUpgarde", "scrollbar": b + "/Bar", "txtName": b + "/TxtName",
            "txtLevel": b + "/TxtLevel", "txtProgress": b + "/Bar/TxtProgress", "txtType": b + "/TxtType",
            "txtRarity": b + "/TxtRarity", "txtElixir": b + "/Portrait/Elixir/TxtElixir",
            "txtPrice": b + "/Buttons/btnUpgarde/TxtPrice", "txtUpgrade": b + "/Buttons/btnUpgarde/TxtUpgrade",
            "txtMax": b + "/Buttons/btnMax/TxtMax", "txtUse": b + "/Buttons/btnUse/TxtUse",
            "txtGives": b + "/Gives/TxtGives", "txtGivesCount": b + "/Gives/TxtGivesCount",
            "txtOfflineInfo": b + "/OfflineInfo/TxtOfflineInfo", "txtInfo": pages + "/Description/TxtInfo",
            "btnUpgarde": b + "/Buttons/btnUpgarde", "btnMax": b + "/Buttons/btnMax", "btnUse": b + "/Buttons/btnUse",
            "btnCross": b + "/btnCross", "objPnlButton": b + "/Buttons", "objPnlGives": b + "/Gives",
            "objPnlOfflineInfo": b + "/OfflineInfo", "pnlInfoProperty": pages + "/Properties/Rows", "rows": row_paths,
            "objInfoPopup": pages + "/Description", "objPropertyPopup": pages + "/Properties",
            "objDot1": pages + "/Dot1/On", "objDot2": pages + "/Dot2/On",
            "colorYello": "#FFFFFF", "colorRed": "#7A0F0F"}
    comp.update({f"{member}_Anim": f"{b}/Portrait/Figures/{member}_Anim" for _, member, _ in kinds()})
    return node(name, [full(), comp], [node("Shade", [full(), image("ui_shade", ray=True)]), box], active=False)


def upgrade_screen():
    m = PAGE + "/MenuCharUpgrade"
    rows, row_paths = rows_block("Rows", m + "/Rows", 6, 1, 420)
    comp = {"component": "MenuCharUpgrade", "imgCardEnemy": m + "/Card/ImgCard", "imgScrollBar": m + "/Bar/Handle",
            "scrollbar": m + "/Bar", "txtName": m + "/TxtName", "txtLevel": m + "/TxtLevel",
            "txtProgress": m + "/Bar/TxtProgress", "txtTouchToContinue": m + "/TxtTouchToContinue",
            "blast": m + "/Card/Blast", "objParticleWaterFall": m + "/Card/WaterFall",
            "objParticleLoopEffect": m + "/Card/Loop", "barGroup": m + "/Bar", "rows": row_paths}
    return node("MenuCharUpgrade", [full(), comp], [
        # The home's own picture, dimmed, with rays behind the card: the moment reads as a reward.
        node("btnTap", [full(), image("bg_home", color="#4E5C80", ray=True), button(m, "OnClickTap")]),
        node("Rays", [rect(size=(820, 820), pos=(-230, 40)), image("ui_shine", color="#FFE58A70", aspect=True)]),
        node("Card", [rect(size=(330, 410), pos=(-230, 40)), image("ui_card_glow", color="#FFE58AA0")], [
            node("ImgCard", [rect((0, 0), (1, 1), (-40, -40)), image("imgCardBlank", aspect=True)]),
            node("Blast", [rect(size=(10, 10)), {"component": "ParticleEffect", "playOnAwake": False, "count": 24,
                                                  "speed": 4}]),
            node("WaterFall", [rect(size=(10, 10), pos=(0, 160)),
                               {"component": "ParticleEffect", "playOnAwake": False, "loop": True, "count": 10, "speed": 1.5,
                                "color": "#8FD0FF"}], active=False),
            node("Loop", [rect(size=(10, 10)), {"component": "ParticleEffect", "playOnAwake": False, "loop": True,
                                                 "count": 8, "speed": 1, "color": "#FFE58A"}], active=False),
        ]),
        line("TxtName", "", rect(size=(700, 80), pos=(-230, 290)), 60, color=GOLD),
        line("TxtLevel", "", rect(size=(400, 60), pos=(-230, -210)), 46, color="#FFE58A"),
        node("Bar", [rect(size=(360, 46), pos=(-230, -270)), image("ui_bar_back", sliced=True), {"component": "CanvasGroup"},
                     {"component": "Scrollbar", "handleRect": m + "/Bar/Handle", "size": 0, "value": 0,
                      "interactable": False, "disabledColor": [1, 1, 1, 1]}], [
            node("Handle", [rect((0, 0), (0, 1), (0, 0)), image("ui_bar_fill_green", sliced=True)]),
            line("TxtProgress", "", rect((0, 0), (1, 1), (0, 0), (0, 1)), 28),
        ]),
        node("Rows", [rect(size=(420, 460), pos=(330, 40)),
                      {"component": "VerticalLayoutGroup", "spacing": 12, "childAlignment": 1}], rows),
        line("TxtTouchToContinue", "Tap to Continue", rect((0.5, 0), (0.5, 0), (600, 50), (0, 50)), 36, color=PALE),
    ], active=False)


def select_panel():
    m = PAGE + "/MenuCardEnemySelectInfoAndUse"

    def btn(name, txt, sprite, y, method, coins=None, h=62):
        kids = [line("Txt", txt, rect((0, 0), (1, 1), (0, 0), (0, 2)), 28)]
        if coins:
            kids = [line("Txt", txt, rect((0, 0.45), (1, 1), (0, 0), (0, -2)), 24),
                    node("Coin", [rect((0.5, 0), (0.5, 0), (26, 26), (-26, 18)), image("icon_coin", aspect=True)]),
                    line(coins, "", rect((0.5, 0), (0.5, 0), (80, 30), (18, 18)), 24, color=GOLD)]
        return node(name, [rect((0.5, 0), (0.5, 0), (176, h), (0, y)), image(sprite, sliced=True, ray=True),
                           button(m, method)], kids, active=False)

    comp = {"component": "MenuCardEnemySelectInfoAndUse", "btnUse": m + "/btnUse", "btnInfo": m + "/btnInfo",
            "btnUpgrade": m + "/btnUpgrade", "btnBigInfo": m + "/btnBigInfo", "btnBigUpgrade": m + "/btnBigUpgrade",
            "txtUse": m + "/btnUse/Txt", "txtInfo": m + "/btnInfo/Txt", "txtUpgrade": m + "/btnUpgrade/Txt",
            "txtBigInfo": m + "/btnBigInfo/Txt", "txtBigUpgrade": m + "/btnBigUpgrade/Txt",
            "txtUpgradeCoins": m + "/btnUpgrade/TxtCoins", "txtBigUpgradeCoins": m + "/btnBigUpgrade/TxtCoins"}
    return node("MenuCardEnemySelectInfoAndUse", [rect((0, 0), (0, 0), (186, TILE_H + 160), (0, 0), (0.5, 1)), comp], [
        node("Frame", [rect((0, 1), (1, 1), (0, TILE_H + 10), (0, 5), (0.5, 1)), image("ui_card_glow", color="#FFE58AB0")]),
        btn("btnUse", "Use", "ui_button_green", 76, "OnClickUse"),
        btn("btnInfo", "Info", "ui_button_blue", 6, "OnClickInfo"),
        btn("btnUpgrade", "Upgrade", "ui_button_yellow", 6, "OnClickUpgrade", "TxtCoins"),
        btn("btnBigInfo", "Info", "ui_button_blue", 40, "OnClickInfo", h=90),
        btn("btnBigUpgrade", "Upgrade", "ui_button_yellow", 40, "OnClickUpgrade", "TxtCoins", h=90),
    ], active=False)


def cards_page():
    m = PAGE
    v = m + "/Scroll"
    c = v + "/Content"
    deck = section("Deck", 86 + TILE_H + 30, [
        line("TxtBattleDeck", "Online Battle Deck", rect((0.5, 1), (0.5, 1), (420, 50), (-ROW_W / 2 + 210, -40)), 34,
             color=GOLD, align=3),
        line("TxtAverage", "", rect((0.5, 1), (0.5, 1), (480, 50), (40, -40)), 28, color=PALE),
        node("Tabs", [rect((0.5, 1), (0.5, 1), (330, 60), (ROW_W / 2 - 165, -40))], [
            deck_tab(1, c + "/Deck/Tabs"), deck_tab(2, c + "/Deck/Tabs"), deck_tab(3, c + "/Deck/Tabs"),
            node("Trangle", [rect((0, 0), (0, 0), (60, 8), (56, -6)), image("ui_bar_fill_green", sliced=True)]),
        ]),
        *[deck_tile(k, c + "/Deck") for k in range(8)],
    ])
    replace = section("Replace", 260, [
        node("CardToReplace", [rect((0.5, 1), (0.5, 1), (TILE_W, TILE_H), (-300, -130)), image("ui_panel", sliced=True),
                               tile_body(c + "/Replace/CardToReplace/")[0]],
             tile_body(c + "/Replace/CardToReplace/")[1]),
        label("TxtSelect", "Select card to be replace", rect((0.5, 1), (0.5, 1), (520, 120), (90, -110)), 36, color="#FFE58A"),
        node("BtnCancel", [rect((0.5, 1), (0.5, 1), (220, 80), (90, -200)), image("ui_button_red", sliced=True, ray=True),
                           button(m, "OnClickCancelReplace")], [
            line("Text", "Cancel", rect((0, 0), (1, 1), (0, 0), (0, 2)), 32),
        ]),
    ], active=False)
    found_header = section("FoundHeader", 70, [
        line("TxtFound", "", rect((0.5, 0.5), (0.5, 0.5), (600, 50), (-ROW_W / 2 + 300, 0)), 32, color=GOLD, align=3),
    ])
    found = grid("FoundGrid")
    space = section("SpaceObject", 40)
    not_found = section("CardsNotFound", 300, [
        line("TxtCardsToBeFound", "Cards to be found", rect((0.5, 1), (0.5, 1), (600, 50), (-ROW_W / 2 + 300, -35)), 32,
             color=PALE, align=3),
        {**grid("NotFoundGrid"), "components": [rect((0.5, 1), (0.5, 1), (ROW_W, TILE_H), (0, -70), (0.5, 1)),
                                                grid("x")["components"][1]]},
    ])
    scroll = node("Scroll", [rect((0, 0), (1, 1), (-206, -124), (95, -62)), {"component": "RectMask2D"},
                             image("ui_panel", sliced=True, color="#1A2740C0", ray=True),
                             {"component": "ScrollRect", "content": c, "horizontal": False, "vertical": True,
                              "inertia": True}], [
        node("Content", [rect((0, 1), (1, 1), (0, 1200), (0, 0), (0.5, 1))],
             [deck, replace, found_header, found, space, not_found]),
    ])
    comp = {"component": "MenuCardSelection",
            "cardUsed": [f"{c}/Deck/Card{k}" for k in range(8)],
            "battleDecks": [f"{c}/Deck/Tabs/Tab{n}" for n in (1, 2, 3)], "imgTrangle": c + "/Deck/Tabs/Trangle",
            "pnlFound": c + "/FoundGrid", "pnlNotFound": c + "/CardsNotFound/NotFoundGrid", "objTabs": c + "/Deck/Tabs",
            "objFoundHeader": c + "/FoundHeader", "SpaceObject": c + "/SpaceObject", "CardsNotFound": c + "/CardsNotFound",
            "prefebCardEnemySelected": "CardEnemySelected", "prefebCoinTrail": "CoinTrail",
            "objXpEndPos": "@Canvas/MenuCommon/TopBar/crown", "txtFound": c + "/FoundHeader/TxtFound",
            "txtAverage": c + "/Deck/TxtAverage", "txtCardsToBeFound": c + "/CardsNotFound/TxtCardsToBeFound",
            "txtBattleDeck": c + "/Deck/TxtBattleDeck", "txtSelectCardToReplace": c + "/Replace/TxtSelect",
            "txtThisCardNotFound": m + "/TxtThisCardNotFound", "scrollRect": v, "content": c,
            "CardToReplace": c + "/Replace/CardToReplace", "objReplace": c + "/Replace",
            "menuCardEnemySelectInfoAndUse": m + "/MenuCardEnemySelectInfoAndUse",
            "menuCharactorInfo": m + "/MenuCharactorInfo", "menuCharUpgrade": m + "/MenuCharUpgrade"}
    return __import__("tutorial_hands").card_pages(node("MenuCard", [full(), comp], [
        node("Backdrop", [full(), image("ui_panel", sliced=True, color="#22324F", ray=True)]),
        scroll,
        select_panel(),
        line("TxtThisCardNotFound", "This Card Not Found!!!", rect(size=(800, 70), pos=(95, -60)), 44, color="#FF7A6B"),
        info_screen(),
        upgrade_screen(),
    ], active=False))


def templates():
    return {"CardEnemySelected": card_template()}


def main():
    for name, root in templates().items():
        with open(os.path.join(TEMPLATES, name + ".json"), "w") as fh:
            fh.write(json.dumps(readable_texts(root), indent=2, ensure_ascii=False) + "\n")
        print("wrote", name)


if __name__ == "__main__":
    main()
