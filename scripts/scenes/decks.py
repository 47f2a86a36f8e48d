#!/usr/bin/env python3
# The two read-only deck screens of the home scene: the online deck page (home.py hangs it below
# the frame) and the campaign deck preview the level map opens (campaign.py hangs it in the map).
# Both show eight read-only card tiles and share one view-only copy of the card info screen, which
# hangs above both (DeckCardInfo).
from ui import CX, INK, button, full, image, label, line, node, rect

GOLD = "#FFC83D"
PALE = "#C9D6EA"
TILE_W, TILE_H, GAP_X, GAP_Y = 156, 190, 20, 22
INFO = "@Canvas/DeckCardInfo"
# The two deck panels keep their close buttons inside their top right corners (CLOSE_IN), and the
# shared info screen's box reaches past both buttons (right edge 750, top 350), so neither shows,
# dimmed, beside the box's own close button. The box stays below the top bar.
CLOSE_IN = (-44, -44)
DECK_PANEL_SIZE, DECK_PANEL_POS = (1320, 780), (CX, -50)  # online deck: close up to (741, 336)
PREVIEW_PANEL_SIZE, PREVIEW_PANEL_POS = (1100, 780), (CX, -40)  # campaign preview: close up to (631, 346)
INFO_BOX_SIZE, INFO_BOX_POS = (1340, 800), (80, -50)


def read_only_tile(parent, k, pos):
    """Deck tile k (slot k + 1) under `parent`, centred at `pos`."""
    me = f"{parent}/Card{k}"
    comp = {"component": "CardOfflineBattleDeck", "imgCardBGEnemy": me + "/ImgCard", "txtCardName": me + "/TxtName",
            "txtElixerCount": me + "/Elixir/TxtElixir", "txtLevelCount": me + "/TxtLevel", "txtNew": me + "/NewStrip/TxtNew",
            "objElixir": me + "/Elixir", "objLock": me + "/Lock", "objShine": me + "/Shine", "objSparkle": me + "/Sparkle",
            "objNewStrip": me + "/NewStrip", "battleDeckCardNo": k + 1}
    return node(f"Card{k}", [rect(size=(TILE_W, TILE_H), pos=pos), image("ui_panel", sliced=True, ray=True),
                             button(me, "OnClickCharInfo"), comp], [
        node("Shine", [rect(size=(TILE_W + 70, TILE_H + 70)), image("ui_shine", color="#FFE58AD0")], active=False),
        node("ImgCard", [rect((0, 0), (1, 1), (-14, -68), (0, 8)), image("imgCardBlank", aspect=True)]),
        line("TxtLevel", "", rect((0, 1), (1, 1), (-50, 28), (22, -16)), 19, color="#FFE58A"),
        line("TxtName", "", rect((0, 0), (1, 0), (-8, 30), (0, 20)), 17, color=PALE),
        node("Elixir", [rect((0, 1), (0, 1), (44, 44), (14, -16)), image("icon_elixir", aspect=True)], [
            line("TxtElixir", "", rect((0, 0), (1, 1), (0, 0), (0, -2)), 24),
        ], active=False),
        node("Lock", [rect(size=(66, 66), pos=(0, 10)), image("icon_lock", aspect=True)], active=False),
        node("Sparkle", [rect((1, 1), (1, 1), (40, 40), (-8, -8)), image("icon_star", aspect=True)], active=False),
        node("NewStrip", [rect((0.5, 0), (0.5, 0), (96, 30), (0, 58)), image("ui_button_red", sliced=True)], [
            line("TxtNew", "NEW", rect((0, 0), (1, 1), (0, 0), (0, 1)), 20),
        ], active=False),
    ])


def tiles_block(parent, origin):
    """Eight tiles in two rows of four, the first tile's centre at `origin`."""
    x0, y0 = origin
    return [read_only_tile(parent, k, (x0 + (k % 4) * (TILE_W + GAP_X), y0 - (k // 4) * (TILE_H + GAP_Y)))
            for k in range(8)]


def deck_tab(prefix, n, x):
    me = f"{prefix}/Tab{n}"
    return node(f"Tab{n}", [rect((0, 0.5), (0, 0.5), (90, 56), (x, 0)), image("ui_tab", sliced=True, ray=True),
                            {"component": "BattleDeck", "battleDectNo": n, "PlaySound": True},
                            button(me, "OnClickBattleDeck")], [
        line("Text", str(n), rect((0, 0), (1, 1), (0, 0), (0, 2)), 32),
    ])


def big_button(name, sprite, pos, size, target, method, texts):
    kids = [line(t, s, rect((0, y0), (1, y1), (-16, 0), (0, 0)), f) for t, s, y0, y1, f in texts]
    return node(name, [rect(size=size, pos=pos), image(sprite, sliced=True, ray=True), button(target, method)], kids)


def close_button(target, method, pos):
    return node("BtnClose", [rect((1, 1), (1, 1), (80, 80), pos), image("ui_button_red", sliced=True, ray=True),
                             button(target, method)], [
        line("Text", "X", rect((0, 0), (1, 1), (0, 0), (0, 2)), 42),
    ])


def pages():
    """What home.py hangs below the frame: the online deck page and the shared info screen above it."""
    import cards
    return [online_deck_page(), cards.info_screen("@Canvas", "DeckCardInfo", INFO_BOX_SIZE, INFO_BOX_POS)]


def online_deck_page():
    me = "@Canvas/MenuOnlineBattleDeck"
    p = me + "/Panel"
    deck = p + "/Deck"
    tabs = deck + "/Tabs"
    comp = {"component": "MenuOnlineBattleDeck", "menuCheckNetwork": "@Canvas/MenuCheckNetwork",
            "txtAvgAlixerCost": deck + "/TxtAverage", "imgPhoto": p + "/Photo",
            "listCard": [f"{deck}/Card{k}" for k in range(8)], "menuCharactorInfo": INFO,
            "battleDecks": [f"{tabs}/Tab{n}" for n in (1, 2, 3)], "imgTrangle": tabs + "/Trangle", "objTabs": tabs,
            "menuPlayWithFriends": "@Canvas/MenuPlayWithFriend", "menuUpdateOnline": "@Canvas/MenuUpdateOnline",
            "menuPlayWithFriendJoinRoom": "@Canvas/MenuPlayWithFriendJoinRoom",
            "txtONLINEBATTLEDACKTITLE": p + "/TxtTitle", "txtOnlineBattleDeck": deck + "/TxtOnlineBattleDeck",
            "txtChange": p + "/BtnChange/TxtChange", "TextCards": p + "/BtnChange/TextCards",
            "txtPlayWith": p + "/BtnFriend/TxtPlayWith", "TextFriend": p + "/BtnFriend/TextFriend",
            "txtRandom": p + "/BtnBattle/TxtRandom", "TextBattle": p + "/BtnBattle/TextBattle",
            "imgButtonOnline": p + "/BtnBattle", "objBlastOnlineBtn": p + "/BtnBattle/Blast"}
    deck_node = node("Deck", [rect(size=(760, 560), pos=(-230, -40))], [
        line("TxtOnlineBattleDeck", "", rect((0, 1), (0, 1), (360, 50), (190, -30)), 32, color=GOLD, align=3),
        node("Tabs", [rect((1, 1), (1, 1), (320, 56), (-170, -30))], [
            deck_tab(tabs, 1, 50), deck_tab(tabs, 2, 155), deck_tab(tabs, 3, 260),
            node("Trangle", [rect((0, 0), (0, 0), (60, 8), (50, -6)), image("ui_bar_fill_green", sliced=True)]),
        ]),
        *tiles_block(deck, (-3 * (TILE_W + GAP_X) / 2, 90)),
        line("TxtAverage", "", rect((0.5, 0), (0.5, 0), (600, 44), (0, 24)), 28, color=INK, outline=None),
    ])
    panel = node("Panel", [rect(size=DECK_PANEL_SIZE, pos=DECK_PANEL_POS), image("ui_dialog", sliced=True, ray=True)], [
        label("TxtTitle", "", rect((0.5, 1), (0.5, 1), (800, 70), (0, -52)), 50, color=GOLD),
        node("PhotoFrame", [rect((0, 1), (0, 1), (116, 116), (84, -76)), image("ui_panel", sliced=True)]),
        node("Photo", [rect((0, 1), (0, 1), (100, 100), (84, -76)), image("ProfilePhoto0", aspect=True, ray=True),
                       button(me, "OnClickEditProfile")]),
        deck_node,
        big_button("BtnBattle", "ui_button_yellow", (420, 120), (360, 170), me, "OnClickBattleButton",
                   [("TxtRandom", "", 0.62, 0.95, 28), ("TextBattle", "", 0.08, 0.62, 60)]),
        big_button("BtnFriend", "ui_button_green", (420, -80), (360, 120), me, "OnClickPlayWithFriendBattleButton",
                   [("TxtPlayWith", "", 0.5, 0.95, 30), ("TextFriend", "", 0.05, 0.5, 36)]),
        big_button("BtnChange", "ui_button_blue", (420, -240), (360, 120), me, "OnClickChangeButton",
                   [("TxtChange", "", 0.5, 0.95, 30), ("TextCards", "", 0.05, 0.5, 36)]),
        close_button(me, "OnClickClose", CLOSE_IN),
    ])
    # The burst sits over the Battle button, drawn on top of its labels.
    panel["children"][4]["children"].append(
        node("Blast", [rect(size=(520, 320)), image("ui_shine", color="#FFF3B0C0")], active=False))
    return node("MenuOnlineBattleDeck", [full(), comp], [
        node("Shade", [full(), image("ui_shade", ray=True)]),
        panel,
    ], active=False)


def objective(parent, name, sprite, y, method):
    me = f"{parent}/{name}"
    return node(name, [rect(size=(96, 96), pos=(0, y)), image("ui_panel", sliced=True, ray=True), button(parent[:parent.rfind("/Panel")], method)], [
        node("Grey", [rect(size=(70, 70)), image(sprite, color="#6E7686", aspect=True)]),
        node("Color", [rect(size=(70, 70)), image(sprite, aspect=True)], active=False),
        node("Popup", [rect((0, 0.5), (0, 0.5), (400, 110), (-212, 0)), image("ui_panel", sliced=True)], [
            label("Text", "", rect((0, 0), (1, 1), (-30, -16)), 26, color="#FFE58A"),
        ], active=False),
    ])


def campaign_deck(page):
    """The campaign deck preview, hung in the level map `page` as DeckPreview."""
    me = f"{page}/DeckPreview"
    p = me + "/Panel"
    icons = p + "/Objectives"
    comp = {"component": "MenuOfflineBattleDeck", "txtLevelNo": p + "/TxtLevelNo",
            "txtPopupCrossbo": icons + "/Crossbow/Popup/Text", "txtPopupTower": icons + "/Tower/Popup/Text",
            "txtPopupTimer": icons + "/Timer/Popup/Text", "objPopupCrossbo": icons + "/Crossbow/Popup",
            "objPopupTower": icons + "/Tower/Popup", "objPopupTimer": icons + "/Timer/Popup",
            "objCrossBoColor": icons + "/Crossbow/Color", "objTowerColor": icons + "/Tower/Color",
            "objTimerColor": icons + "/Timer/Color", "cardOfflineBattleDecks": [f"{p}/Card{k}" for k in range(8)],
            "menuCharactorInfo": INFO, "txtOfflineBattleDeck": p + "/TxtTitle",
            "txtCardsFoundInOfflineLevels": p + "/TxtNote", "txtBattle": p + "/BtnFight/Label"}
    x0 = -470 + TILE_W / 2 + 30
    panel = node("Panel", [rect(size=PREVIEW_PANEL_SIZE, pos=PREVIEW_PANEL_POS), image("ui_dialog", sliced=True, ray=True)], [
        label("TxtTitle", "", rect((0.5, 1), (0.5, 1), (800, 64), (0, -48)), 44, color=GOLD),
        label("TxtLevelNo", "", rect((0.5, 1), (0.5, 1), (400, 60), (0, -108)), 46, color="#FFE58A"),
        *tiles_block(p, (x0, 150)),
        label("TxtNote", "", rect((0.5, 0), (0.5, 0), (700, 70), (-160, 150)), 24, color=INK, outline=None),
        node("Objectives", [rect((1, 0.5), (1, 0.5), (120, 400), (-130, 40))], [
            objective(icons, "Crossbow", "icon_crossbow", 130, "OnClickIconCrossbo"),
            objective(icons, "Tower", "castle_red", 0, "OnClickIconCaselTower"),
            objective(icons, "Timer", "icon_timer", -130, "OnClickIconTimer"),
        ]),
        node("BtnFight", [rect((0.5, 0), (0.5, 0), (320, 104), (0, 66)), image("ui_button_green", sliced=True, ray=True),
                          button(me, "OnClickFight")], [
            label("Label", "", rect((0, 0), (1, 1), (0, 0), (0, 4)), 46),
        ]),
        close_button(me, "OnClickCancle", CLOSE_IN),
    ])
    return node("DeckPreview", [full(), comp], [
        node("Shade", [full(), image("ui_shade", ray=True)]),
        panel,
    ], active=False)
