#!/usr/bin/env python3
# Writes assets/scenes/01-Home.json: the home scene, laid out for a landscape 16:9 screen. The
# home canvas's reference height follows the screen's shape (1100 to 800), so at 16:9 the canvas is
# about 1650 x 930 units; everything hangs from anchors and stays inside that. Run after changing.
import json
import os

import menus
from contrast import readable_texts
from ui import CX, INK, button, full, hand, image, label, line, node, rect, text

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "scenes", "01-Home.json")


# ---- the world behind the canvas: the arena and the home hero --------------------------------------

def world():
    return [
        node("Main Camera", [{"component": "Camera", "orthographicSize": 5, "backgroundColor": "#22324F"}]),
        {"name": "Background", "position": [0, 0, 0],
         "components": [{"component": "SpriteRenderer", "sprite": "bg_home", "size": [24, 10], "sortingOrder": -100}]},
        {"name": "HomeHero", "position": [0.9, -1.75, 0], "scale": [2.1, 2.1, 1],
         "components": [{"component": "Skeleton", "skeleton": "home_hero", "skin": "Blue"},
                        {"component": "AnimPlayer"}]},
    ]


# ---- the Battle page ---------------------------------------------------------------------------------

SLOT_X = [CX - 345, CX - 115, CX + 115, CX + 345]
SLOT_Y = 150
SLOT_W, SLOT_H = 214, 244


def chest_slot(i):
    p = f"@Canvas/MenuBattle/ChestSlot{i}"
    small = dict(size=24)

    def lab(name, s, y, size=26, color="#FFFFFF", h=36):
        return label(name, s, rect((0, 0), (1, 0), (-16, h), (0, y)), size, color=color)

    fill = node("FillChest", [full()], [
        node("Chest", [rect((0.5, 1), (0.5, 1), (160, 128), (0, -82))]),
        node("ChestLocked", [full()], [
            node("Lock", [rect((0, 1), (0, 1), (40, 40), (30, -28)), image("icon_lock", aspect=True)]),
            lab("TxtLLocked", "Locked", 64, 26, "#C9D6EA"),
            lab("TxtLockChestTime", "", 32, 26),
        ], active=False),
        node("ChestOpen", [full()], [
            lab("TxtLOpen", "OPEN", 44, 40, h=52),
        ], active=False),
        node("ChesTapToUnlock", [full()], [
            lab("TxtLTapToUnlock", "Tap to Unlock", 64, 25, "#FFE58A"),
            lab("TxtTapToUnlockChestTime", "", 32, 26),
        ], active=False),
        node("ChestWaitTime", [full()], [
            line("TxtTimeRemaing", "", rect((0, 0), (1, 0), (-16, 36), (0, 74)), 24),
            node("OpenNow", [rect((0.5, 0), (0.5, 0), (190, 50), (0, 32)), image("ui_button_blue", sliced=True)], [
                node("Gem", [rect((0, 0.5), (0, 0.5), (30, 30), (22, 0)), image("icon_gem", aspect=True)]),
                label("TxtWaitTimeGems", "", rect((0, 0), (0, 1), (40, 0), (56, 0)), 24),
                line("TxtLOpennow", "Open now", rect((0, 0), (1, 1), (-84, 0), (36, 0)), 19),
            ]),
        ], active=False),
    ], active=False)
    blank = node("BlankChest", [full()], [
        node("Ghost", [rect((0.5, 1), (0.5, 1), (150, 116), (0, -86)), image("chest_Wood", color="#FFFFFF30", aspect=True)]),
        label("TxtLEmptyChest", "Empty Chest Slot", rect((0, 0), (1, 0), (-24, 64), (0, 46)), 24, color="#C9D6EA"),
    ])
    return node(f"ChestSlot{i}", [
        rect((0.5, 0), (0.5, 0), (SLOT_W, SLOT_H), (SLOT_X[i], SLOT_Y)),
        image("ui_chest_slot", sliced=True, ray=True),
        button(p, "OnClickChest"),
        {"component": "ChestRightHudBattle", "slotIndex": i, "chestBG": p,
         "chestLocked": p + "/FillChest/ChestLocked", "chestOpen": p + "/FillChest/ChestOpen",
         "chesTapToUnlock": p + "/FillChest/ChesTapToUnlock", "chestWaitTime": p + "/FillChest/ChestWaitTime",
         "chest": p + "/FillChest/Chest", "txtTimeRemaing": p + "/FillChest/ChestWaitTime/TxtTimeRemaing",
         "fillChest": p + "/FillChest", "blankChest": p + "/BlankChest",
         "txtTapToUnlockChestTime": p + "/FillChest/ChesTapToUnlock/TxtTapToUnlockChestTime",
         "txtLockChestTime": p + "/FillChest/ChestLocked/TxtLockChestTime",
         "txtWaitTimeGems": p + "/FillChest/ChestWaitTime/OpenNow/TxtWaitTimeGems",
         "txtLEmptyChest": p + "/BlankChest/TxtLEmptyChest", "txtLlocked": p + "/FillChest/ChestLocked/TxtLLocked",
         "txtLOpen": p + "/FillChest/ChestOpen/TxtLOpen",
         "txtLTapToUnlock": p + "/FillChest/ChesTapToUnlock/TxtLTapToUnlock",
         "txtLOpennow": p + "/FillChest/ChestWaitTime/OpenNow/TxtLOpennow"},
    ], [blank, fill])


def burst(name, target, sprite):
    icons = []
    ring = [(0, 60), (52, 30), (52, -30), (0, -60), (-52, -30), (-52, 30), (0, 0), (26, 0)]
    for k, (x, y) in enumerate(ring):
        icons.append(node(f"Icon{k}", [rect(size=(56, 56), pos=(x, y)), image(sprite, aspect=True),
                                       {"component": "ImgObjTraval"}]))
    me = f"@Canvas/MenuBattle/{name}"
    return node(name, [rect(size=(10, 10), pos=(CX, 560), amin=(0.5, 0)),
                       {"component": "CointTrail", "posStart": "@Canvas/MenuBattle/RewardSpot", "posEnd": target,
                        "img": sprite, "list": [f"{me}/Icon{k}" for k in range(len(ring))]}], icons, active=False)


def battle_page():
    b = "@Canvas/MenuBattle"
    campaign = node("BtnCampaign", [
        rect((0.5, 0), (0.5, 0), (350, 150), (CX - 440, 470)),
        image("ui_button_blue", sliced=True, ray=True),
        button(b, "OnClickOfflinePlay"),
    ], [
        node("ImgChallege", [rect((0, 0.5), (0, 0.5), (76, 76), (56, 4)), image("icon_crown_gold", aspect=True)]),
        label("TxtLOfflineMode", "Offline mode", rect((0, 0.5), (1, 1), (-116, 0), (50, -8)), 26),
        label("TxtLCampaign", "Campaign", rect((0, 0), (1, 0.55), (-116, 0), (50, 12)), 40),
    ])
    online = node("BtnOnline", [
        rect((0.5, 0), (0.5, 0), (380, 160), (CX + 440, 470)),
        image("ui_button_yellow", sliced=True, ray=True),
        {"component": "ImageMaterial", "lockedSprite": "ui_button_grey"},
        button(b, "OnClickOnlinePlay"),
    ], [
        node("ImgBattle", [rect((0, 0.5), (0, 0.5), (92, 92), (74, 4)), image("icon_battle", aspect=True),
                           {"component": "ImageMaterial", "locked": False}]),
        node("Lock", [rect((0, 0.5), (0, 0.5), (80, 80), (74, 4)), image("icon_lock", aspect=True)], active=False),
        label("TxtLOnlineMode", "Online mode", rect((0, 0.5), (1, 1), (-150, 0), (64, -8)), 26, outline="#7A4A0E"),
        label("TxtLBattle", "Battle", rect((0, 0), (1, 0.55), (-150, 0), (64, 12)), 54, outline="#7A4A0E"),
    ])
    friends = node("BtnPlayWithFriend", [
        rect((0.5, 0), (0.5, 0), (380, 80), (CX + 440, 331)),
        image("ui_button_green", sliced=True, ray=True),
        button(b, "OnClickPlayWithFriend"),
    ], [
        label("Text", "PLAY WITH FRIEND", rect((0, 0), (1, 1), (-20, 0), (0, 2)), 30, outline="#1E5A2A"),
    ])
    hint = node("ObjPlayOfflineLevel", [rect((0.5, 0), (0.5, 0), (560, 130), (CX + 440, 650)),
                                         image("ui_panel", sliced=True)], [
        label("TxtPlayOfflineLevel", "", rect((0, 0), (1, 1), (-40, -20)), 28),
    ], active=False)
    slots = [chest_slot(i) for i in range(4)]
    flights = []
    for i in range(4):
        flights.append(node(f"AfterWinChest{i}", [rect((0.5, 0), (0.5, 0), (160, 128), (CX, 560))], active=False))
        flights.append(node(f"GotoChest{i}", [rect((0.5, 0), (0.5, 0), (160, 128), (SLOT_X[i], SLOT_Y + 40))], active=False))
    children = [
        node("RewardSpot", [rect((0.5, 0), (0.5, 0), (10, 10), (CX, 560))]),
        node("ObjOnlineButtonShine", [rect((0.5, 0), (0.5, 0), (420, 420), (CX + 440, 470)),
                                      image("ui_shine", aspect=True)]),
        campaign,
        *slots,
        node("ObjMenuOnlineButtonFTUE", [full(), image("ui_shade", color="#FFFFFFA0", ray=True)], active=False),
        online,
        friends,
        hint,
        *flights,
        hand("FTUEHandAnimOnChest_1_2", (SLOT_X[0] + 70, SLOT_Y + 30)),
        hand("FTUEHandAnimOnChest_4", (215, 300), amin=(0, 0)),  # on the tab bar's Cards tab
        hand("ObjLastHandOnOfflineButton", (CX - 440 + 120, 400)),
        hand("ObjLastHandOnOnlineButton", (CX + 440 + 130, 400)),
        burst("CoinTrailForCoin", "@Canvas/MenuCommon/TopBar/Coins/coin", "icon_coin"),
        burst("CoinTrailForCoinOfflineWin", "@Canvas/MenuCommon/TopBar/Coins/coin", "icon_coin"),
        burst("CoinTrailForGems", "@Canvas/MenuCommon/TopBar/Gems/gem", "icon_gem"),
    ]
    comp = {"component": "MenuBattle",
            "chestRightHudBattle": [f"{b}/ChestSlot{i}" for i in range(4)],
            "heroObj": "@HomeHero", "skeletonGraphicHero": "@HomeHero",
            "coinTrailForCoin": f"{b}/CoinTrailForCoin", "coinTrailForCoinOfflineWin": f"{b}/CoinTrailForCoinOfflineWin",
            "coinTrailForGems": f"{b}/CoinTrailForGems",
            "afterWinChest": [f"{b}/AfterWinChest{i}" for i in range(4)],
            "gotoChest": [f"{b}/GotoChest{i}" for i in range(4)],
            "FTUEHandAnimOnChest_1_2": f"{b}/FTUEHandAnimOnChest_1_2", "FTUEHandAnimOnChest_4": f"{b}/FTUEHandAnimOnChest_4",
            "objPlayOfflineLevel": f"{b}/ObjPlayOfflineLevel",
            "imgButtonOnline": f"{b}/BtnOnline", "imgChallege": f"{b}/BtnCampaign/ImgChallege",
            "imgBattle": f"{b}/BtnOnline/ImgBattle",
            "txtPlayOfflineLevel": f"{b}/ObjPlayOfflineLevel/TxtPlayOfflineLevel",
            "prefebCoinTrail": "CoinTrail",
            "objLock": f"{b}/BtnOnline/Lock", "objOnlineButtonShine": f"{b}/ObjOnlineButtonShine",
            "objMenuOnlineButtonFTUE": f"{b}/ObjMenuOnlineButtonFTUE",
            "objLastHandOnOfflineButton": f"{b}/ObjLastHandOnOfflineButton",
            "objLastHandOnOnlineButton": f"{b}/ObjLastHandOnOnlineButton",
            "txtLOfflineMode": f"{b}/BtnCampaign/TxtLOfflineMode", "txtLCampaign": f"{b}/BtnCampaign/TxtLCampaign",
            "txtLOnlineMode": f"{b}/BtnOnline/TxtLOnlineMode", "txtLBattle": f"{b}/BtnOnline/TxtLBattle",
            "txtLPlayWithFriend": f"{b}/BtnPlayWithFriend/Text",
            "menuCheckNetwork": "@Canvas/MenuCheckNetwork", "menuUpdateOnline": "@Canvas/MenuUpdateOnline",
            "menuPlayWithFriend": "@Canvas/MenuPlayWithFriend",
            "objSpwan": f"{b}/RewardSpot", "endPos": "@Canvas/MenuCommon/TopBar/Coins/coin"}
    children.append(menus.free_chest(b)[0])  # scripts/scenes/menus.py
    return node("MenuBattle", [full(), comp], children, active=False)


# ---- the frame: top bar and tab bar ---------------------------------------------------------------------

def counter(name, target, sprite, x, txt, method=None):
    parts = [rect((1, 1), (1, 1), (230, 62), (x, -56), (1, 0.5)), image("ui_counter", sliced=True, ray=bool(method))]
    if method:
        parts.append(button("@Canvas/MenuCommon", method))
    return node(name, parts, [
        node(target, [rect((0, 0.5), (0, 0.5), (78, 78), (4, 0)), image(sprite, aspect=True)]),
        label(txt, "0", rect((0, 0), (1, 1), (-70, 0), (26, 0)), 36),
    ])


def tab(name, icon, text_name, s, y, method, icon_first=True, extra=()):
    ic = node("Icon", [rect(size=(84, 84), pos=(0, 16)), image(icon, aspect=True)])
    lb = label(text_name, s, rect((0, 0), (1, 0), (0, 40), (0, 24)), 28)
    kids = [ic, lb] if icon_first else [lb, ic]
    return node(name, [rect(size=(150, 150), pos=(4, y)), image("ui_tab_selected", sliced=True, ray=True),
                       button("@Canvas/MenuCommon", method)], kids + list(extra))


def menu_common():
    m = "@Canvas/MenuCommon"
    top = node("TopBar", [rect((0, 1), (1, 1), (0, 112), (0, 0), (0.5, 1)), image("ui_topbar", sliced=True)], [
        node("Photo", [rect((0, 1), (0, 1), (92, 92), (62, -56)), image("ProfilePhoto0", ray=True),
                       button(m, "OnClickEditProfile")]),
        label("TxtName", "", rect((0, 1), (0, 1), (330, 40), (285, -30)), 30, align=3),
        node("crown", [rect((0, 1), (0, 1), (64, 64), (148, -80)), image("icon_crown_gold", aspect=True)], [
            label("TxtLevelNo", "1", rect((0, 0), (1, 1), (0, 0), (0, -6)), 28),
        ]),
        node("XpBar", [rect((0, 1), (0, 1), (250, 34), (320, -80)), image("ui_bar_back", sliced=True),
                       {"component": "Scrollbar", "handleRect": m + "/TopBar/XpBar/Handle", "size": 0.05, "value": 0,
                        "interactable": False, "disabledColor": [1, 1, 1, 1]}], [
            node("Handle", [rect((0, 0), (0, 1), (0, 0)), image("ui_bar_fill_blue", sliced=True)]),
            label("TxtXp", "", rect((0, 0), (1, 1), (0, 0)), 22),
        ]),
        counter("Cups", "cup", "icon_trophy", -780, "TxtCups"),
        counter("Coins", "coin", "icon_coin", -530, "TxtCoinsCount", "OnClickCoinShop"),
        counter("Gems", "gem", "icon_gem", -280, "TxtGemsCount", "OnClickGemsShop"),
        node("BtnSetting", [rect((1, 1), (1, 1), (84, 84), (-64, -56)), image("icon_settings", ray=True, aspect=True),
                            button(m, "OnClickSetting")]),
    ])
    red = node("RedDot", [rect((1, 1), (1, 1), (30, 30), (-14, -14)), image("ui_button_red", sliced=True)], active=False)
    # The Shop tab's highlight: a gold rim drawn behind the tab.
    glow = node("ShopActive", [rect(size=(176, 176), pos=(4, 170)), image("ui_tab_selected", sliced=True, color="#FFD23C")],
                active=False)
    glow_on_shop = node("ShopActiveOnShop", [rect(size=(184, 184), pos=(4, 170)), image("ui_tab_selected", sliced=True,
                                                                                        color="#FFE58A")], active=False)
    badge = node("NewCards", [rect((1, 1), (1, 1), (44, 44), (-14, -14)), image("ui_button_red", sliced=True)], [
        label("TxtNewCardNo", "", rect((0, 0), (1, 1), (0, 0)), 24),
    ], active=False)
    left = node("LeftHud", [rect((0, 0.5), (0, 0.5), (180, 540), (0, -40), (0, 0.5)), image("ui_tabbar", sliced=True)], [
        glow_on_shop, glow,
        tab("BtnShop", "icon_shop", "TxtLShop", "Shop", 170, "OnClickShop", icon_first=False, extra=(red,)),
        tab("BtnBattle", "icon_battle", "TxtLBattle", "Battle", 0, "OnclickBattle"),
        tab("BtnCards", "icon_cards", "TxtLCards", "Cards", -170, "OnClickCards", extra=(badge,)),
    ])
    back = node("BtnBack", [rect((0, 0.5), (0, 0.5), (130, 130), (80, -40)), image("ui_button_blue", sliced=True, ray=True),
                            button(m, "OnClickBackForOnlineBattleDack")], [
        node("Icon", [rect(size=(70, 70)), image("icon_back", aspect=True)]),
    ], active=False)
    comp = {"component": "MenuCommon",
            "leftShop": m + "/LeftHud/BtnShop", "leftBattle": m + "/LeftHud/BtnBattle", "leftCards": m + "/LeftHud/BtnCards",
            "leftShopPnlActive": m + "/LeftHud/ShopActive", "leftShopPnlActiveOnShop": m + "/LeftHud/ShopActiveOnShop",
            "txtCoinsCount": m + "/TopBar/Coins/TxtCoinsCount", "txtGemsCount": m + "/TopBar/Gems/TxtGemsCount",
            "txtXp": m + "/TopBar/XpBar/TxtXp", "txtCups": m + "/TopBar/Cups/TxtCups", "txtName": m + "/TopBar/TxtName",
            "txtNewCardNo": m + "/LeftHud/BtnCards/NewCards/TxtNewCardNo", "txtLevelNo": m + "/TopBar/crown/TxtLevelNo",
            "imgMyPhoto": m + "/TopBar/Photo", "objNewCardNoShow": m + "/LeftHud/BtnCards/NewCards",
            "scrollbarXp": m + "/TopBar/XpBar", "objCoin": m + "/TopBar/Coins/coin", "objGem": m + "/TopBar/Gems/gem",
            "objLeftHud": m + "/LeftHud", "objBackButton": m + "/BtnBack", "objImgRedCotion": m + "/LeftHud/BtnShop/RedDot",
            "txtLShop": m + "/LeftHud/BtnShop/TxtLShop", "txtLBattle": m + "/LeftHud/BtnBattle/TxtLBattle",
            "txtLCards": m + "/LeftHud/BtnCards/TxtLCards"}
    comp.update(menus.free_chest()[1])  # scripts/scenes/menus.py
    return node("MenuCommon", [full(), comp], [top, left, back])


def dialog(page, comp, title_path_texts, buttons):
    me = f"@Canvas/{page}"
    kids = [node("Shade", [full(), image("ui_shade", ray=True)])]
    box_kids = []
    for name, r, size, color in title_path_texts:
        box_kids.append(label(name, "", r, size, color=color, outline=INK if color != INK else None))
    width = 300
    start = -(len(buttons) - 1) * (width + 40) / 2
    for k, (name, label_name, sprite, method) in enumerate(buttons):
        box_kids.append(node(name, [rect((0.5, 0), (0.5, 0), (width, 100), (start + k * (width + 40), 80)),
                                    image(sprite, sliced=True, ray=True), button(me, method)], [
            label(label_name, "", rect((0, 0), (1, 1), (0, 0), (0, 4)), 40),
        ]))
    kids.append(node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (860, 460), (0, -20)), image("ui_dialog", sliced=True, ray=True)],
                     box_kids))
    comp_fields = dict(comp)
    return node(page, [full(), comp_fields], kids, active=False)


def pages_below_frame():
    import cards
    b = "@Canvas/MenuBattle"
    return [
        battle_page(),
        __import__("shop").menu_shop(),  # scripts/scenes/shop.py
        cards.cards_page(),  # scripts/scenes/cards.py
        __import__("campaign").level_map(),
        *__import__("decks").pages(),  # scripts/scenes/decks.py
    ]


# ---- the online panels: play with a friend, the room code, the forced update ---------------------------

def panel(page, comp, box_kids):
    return node(page, [full(), comp, image("ui_shade", ray=True)], [
        node("Box", [rect(size=(1000, 620)), image("ui_dialog", sliced=True, ray=True)], box_kids),
    ], active=False)


def panel_button(name, s, sprite, pos, target, method, txt="Text", size=(380, 110), font=44):
    return node(name, [rect(size=size, pos=pos), image(sprite, sliced=True, ray=True), button(target, method)], [
        label(txt, s, rect((0, 0), (1, 1), (-20, 0), (0, 4)), font),
    ])


def close_button(target):
    return node("BtnBack", [rect(size=(80, 80), pos=(445, 255)), image("ui_button_red", sliced=True, ray=True),
                            button(target, "OnClickBack")], [
        label("Text", "X", rect((0, 0), (1, 1), (0, 0), (0, 2)), 44),
    ])


def online_panels():
    f = "@Canvas/MenuPlayWithFriend"
    j = "@Canvas/MenuPlayWithFriendJoinRoom"
    u = "@Canvas/MenuUpdateOnline"
    friend = panel("MenuPlayWithFriend", {
        "component": "MenuPlayWithFriend", "txtTitle": f + "/Box/txtTitle", "txtRoomCode": f + "/Box/txtRoomCode",
        "txtRoomCodeCounter": f + "/Box/txtRoomCodeCounter", "txtConnectFriendWith": f + "/Box/txtConnectFriendWith",
        "txtCreateRoom": f + "/Box/BtnCreateRoom/txtCreateRoom", "txtJoinRoom": f + "/Box/BtnJoinRoom/txtJoinRoom",
        "menuPlayWithFriendJoinRoom": j}, [
        label("txtTitle", "CONNECT/JOIN", rect(size=(900, 80), pos=(0, 240)), 56, color="#FFC83D"),
        label("txtConnectFriendWith", "Connect friends with room code", rect(size=(900, 60), pos=(0, 160)), 36,
              color=INK, outline=None),
        label("txtRoomCode", "Room Code", rect(size=(900, 50), pos=(0, 90)), 34, color=INK, outline=None),
        label("txtRoomCodeCounter", "", rect(size=(900, 80), pos=(0, 20)), 72, color="#2E6FD0", outline=None),
        panel_button("BtnCreateRoom", "Create Room", "ui_button_yellow", (-220, -110), f, "OnClick_CreateRoom",
                     "txtCreateRoom"),
        panel_button("BtnJoinRoom", "Join Room", "ui_button_blue", (220, -110), f, "OnClick_JoinRoom", "txtJoinRoom"),
        panel_button("BtnShare", "Share", "ui_button_green", (0, -235), f, "normalShare", size=(260, 80), font=34),
        close_button(f),
    ])
    join = panel("MenuPlayWithFriendJoinRoom", {
        "component": "MenuPlayWithFriendJoinRoom", "inputFieldCode": j + "/Box/inputFieldCode",
        "imgButtonBG": j + "/Box/BtnJoin", "txtJoinRoom": j + "/Box/txtJoinRoom", "txtRoomCode": j + "/Box/txtRoomCode",
        "txtEnterPrivetCodeHere": j + "/Box/inputFieldCode/Placeholder", "txtJoin": j + "/Box/BtnJoin/txtJoin"}, [
        label("txtJoinRoom", "Join Room", rect(size=(900, 80), pos=(0, 240)), 56, color="#FFC83D"),
        label("txtRoomCode", "Room Code", rect(size=(900, 50), pos=(0, 140)), 34, color=INK, outline=None),
        node("inputFieldCode", [rect(size=(600, 110), pos=(0, 40)), image("ui_counter", sliced=True, ray=True),
                                {"component": "InputField", "textComponent": j + "/Box/inputFieldCode/Text",
                                 "placeholder": j + "/Box/inputFieldCode/Placeholder", "characterLimit": 6,
                                 "contentType": 1}], [
            label("Placeholder", "Enter private code here", rect((0, 0), (1, 1), (-30, 0)), 32, color="#9AA8BC",
                  bold=False, outline=None),
            label("Text", "", rect((0, 0), (1, 1), (-30, 0)), 64),
        ]),
        panel_button("BtnJoin", "JOIN", "ui_button_grey", (0, -120), j, "OnClickJoin", "txtJoin", font=48),
        close_button(j),
    ])
    update = panel("MenuUpdateOnline", {
        "component": "MenuUpdateOnline", "txtUpdateGame": u + "/Box/txtUpdateGame",
        "txtPleaseUpdateGameFromPlayStore": u + "/Box/txtPleaseUpdateGameFromPlayStore",
        "txtUpdate": u + "/Box/BtnUpdate/txtUpdate", "txtCancle": u + "/Box/BtnCancel/txtCancle"}, [
        label("txtUpdateGame", "Update Game!", rect(size=(900, 90), pos=(0, 200)), 60, color="#FFC83D"),
        label("txtPleaseUpdateGameFromPlayStore", "Please update game from playstore to continue playing online.",
              rect(size=(820, 160), pos=(0, 40)), 38, color=INK, outline=None),
        panel_button("BtnUpdate", "Update", "ui_button_yellow", (-200, -180), u, "OnClickUpateOnline", "txtUpdate"),
        panel_button("BtnCancel", "Cancel", "ui_button_blue", (200, -180), u, "OnClickBack", "txtCancle"),
    ])
    return [friend, join, update]


def pages_above_frame():
    import chests
    import daily
    ex = "@Canvas/MenuExit"
    nn = "@Canvas/MenuCheckNetwork"
    return [
        chests.chest_info_page(),  # scripts/scenes/chests.py
        {"template": "MenuOpenChest", "name": "MenuOpenChest", "active": False},  # scripts/scenes/chests.py
        menus.settings(),
        menus.profile(),
        dialog("MenuExit", {"component": "MenuExit", "txtQuit": ex + "/Panel/TxtQuit",
                            "txtDoYouWantToQuitGame": ex + "/Panel/TxtDoYouWantToQuitGame",
                            "txtBQuit": ex + "/Panel/BtnQuit/TxtBQuit", "txtNo": ex + "/Panel/BtnNo/TxtNo"},
               [("TxtQuit", rect((0, 1), (1, 1), (-60, 80), (0, -62)), 52, "#FFC83D"),
                ("TxtDoYouWantToQuitGame", rect((0, 0.35), (1, 0.8), (-100, 0)), 36, INK)],
               [("BtnQuit", "TxtBQuit", "ui_button_red", "OnClickQuit"), ("BtnNo", "TxtNo", "ui_button_blue", "OnClickBack")]),
        chests.chest_full_page(),  # scripts/scenes/chests.py
        menus.login(),
        daily.daily_page(),  # scripts/scenes/daily.py
        menus.first_language(),
        dialog("MenuCheckNetwork", {"component": "MenuCheckNetwork", "txtTitle": nn + "/Panel/TxtTitle",
                                    "txtok": nn + "/Panel/BtnOk/TxtOk", "txtMsg1": nn + "/Panel/TxtMsg1",
                                    "txtMsg2": nn + "/Panel/TxtMsg2"},
               [("TxtTitle", rect((0, 1), (1, 1), (-60, 80), (0, -62)), 50, "#FFC83D"),
                ("TxtMsg1", rect((0, 0.55), (1, 0.75), (-100, 0)), 34, INK),
                ("TxtMsg2", rect((0, 0.38), (1, 0.56), (-100, 0)), 34, INK)],
               [("BtnOk", "TxtOk", "ui_button_green", "OnClickOk")]),
        *online_panels(),
        menus.force_update(),
        menus.fetching(),
        __import__("shop").store_confirm(),  # scripts/scenes/shop.py
        node("Splash", [full()], [
            node("SplashArt", [full(), image("splash_art", ray=True)], [
                label("Title", "Kolvane Royale", rect((0, 0.66), (1, 0.86), (0, 0)), 130, color="#FFC83D"),
            ]),
        ]),
    ]


def scene():
    c = "@Canvas"
    canvas = node("Canvas", [
        full(),
        {"component": "Canvas"},
        {"component": "MenuHomeCanvasChanger", "canvasScaler": c},
        {"component": "GameStateCanvas", "objGameState": c + "/MenuBattle", "objSplash": c + "/Splash",
         "objMenuBattle": c + "/MenuBattle", "objMenuShop": c + "/MenuShop", "objMenuCard": c + "/MenuCard",
         "objMenuChestInfo": c + "/MenuChestInfo", "objMenuCommon": c + "/MenuCommon",
         "objMenuOpenChest": c + "/MenuOpenChest", "objMenuChalleges": c + "/MenuChalleges",
         "objMenuSetting": c + "/MenuSetting", "objMenuLogin": c + "/MenuLogin",
         "objMenuDailyReword": c + "/MenuDailyReword", "objMenuEditProfile": c + "/MenuEditProfile",
         "objMenuExit": c + "/MenuExit", "objMenuChestSlotFull": c + "/MenuChestSlotFull",
         "objMenuOnlineBattleDeck": c + "/MenuOnlineBattleDeck", "objMenuForceUpdate": c + "/MenuForceUpdate",
         "objMenuFirstLanguage": c + "/MenuFirstLanguage"},
    ], pages_below_frame() + [menu_common(), menus.tutorial_overlay()] + pages_above_frame())
    return {"name": "Home", "objects": [
        {"template": "SoundManager"},
        node("GameData", [{"component": "GloalConstants"}, {"component": "PlayerProfileManager"},
                          {"component": "PurchaseRecovery"}]),
        node("HttpRequestHandler", [{"component": "HttpRequestHandler"}]),
        node("BackKey", [{"component": "BackKeyEventsHandler"}]),
        menus.sign_in(),
        *world(),
        canvas,
    ]}


if __name__ == "__main__":
    with open(OUT, "w") as fh:
        json.dump(readable_texts(scene()), fh, indent=2, ensure_ascii=False)
        fh.write("\n")
    print("wrote", os.path.relpath(OUT))
