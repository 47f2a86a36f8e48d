# The level map of the home scene: a scrolling path of the 55 campaign levels, each button with its
# number, stars, lock, first-win reward, glow and hand, and the deck preview a picked level opens.
# home.py hangs the page below its frame.
from ui import CX, button, full, image, label, node, rect

GOLD = "#FFC83D"
LEVELS = 55
STEP = 200  # content units between two buttons


def level_button(page, n):
    me = f"{page}/Scroll/Content/Level{n}"
    x = 130 + (n - 1) * STEP
    y = 80 if n % 2 else -80
    comp = {"component": "LevelButton", "levelNo": n, "txtlevelNo": me + "/TxtLevelNo", "imgRed": me + "/Newest",
            "imgGray": me + "/Locked", "imgStarGoldern1": me + "/Stars/Star1", "imgStarGoldern2": me + "/Stars/Star2",
            "imgStarGoldern3": me + "/Stars/Star3", "objGlow": me + "/Glow", "objAllShild": me + "/Stars",
            "objCard": me + "/Card", "objChestWood": me + "/ChestWood", "objChestSilver": me + "/ChestSilver",
            "objChestGold": me + "/ChestGold", "objHand": me + "/Hand"}
    star = lambda i: node(f"Slot{i}", [rect(size=(46, 46), pos=(-52 + 52 * i, 0)),
                                       image("icon_star", color="#FFFFFF38", aspect=True)])
    gold = lambda i: node(f"Star{i + 1}", [rect(size=(46, 46), pos=(-52 + 52 * i, 0)), image("icon_star", aspect=True)],
                          active=False)
    reward = lambda name, sprite: node(name, [rect(size=(70, 62), pos=(0, 112)), image(sprite, aspect=True)], active=False)
    return node(f"Level{n}", [rect((0, 0.5), (0, 0.5), (150, 150), (x, y)), comp,
                              image("ui_button_yellow", sliced=True, ray=True), button(me, "ButtonClick")], [
        node("Glow", [rect(size=(230, 230)), image("ui_card_glow", color="#FFE58AA0")], active=False),
        node("Newest", [rect((0, 0), (1, 1), (0, 0)), image("ui_button_red", sliced=True)], active=False),
        node("Locked", [rect((0, 0), (1, 1), (0, 0)), image("ui_button_grey", sliced=True)], [
            node("Lock", [rect(size=(48, 48), pos=(50, -50)), image("icon_lock", aspect=True)]),
        ], active=False),
        label("TxtLevelNo", str(n), rect((0, 0), (1, 1), (0, 0), (0, 8)), 58),
        node("Stars", [rect(size=(160, 50), pos=(0, -98))], [star(i) for i in range(3)] + [gold(i) for i in range(3)]),
        reward("Card", "icon_cards"), reward("ChestWood", "chest_Wood"), reward("ChestSilver", "chest_Silver"),
        reward("ChestGold", "chest_Gold"),
        node("Hand", [rect(size=(84, 92), pos=(60, -60)), image("ui_hand", aspect=True)], active=False),
    ])


def level_map():
    page = "@Canvas/MenuChalleges"
    width = 2 * 130 + (LEVELS - 1) * STEP
    comp = {"component": "MenuChallenges", "menuOfflineBattleDake": page + "/DeckPreview", "scrollRect": page + "/Scroll",
            "objHandFTUE": page + "/HandFTUE", "listLevelButton": [page + f"/Scroll/Content/Level{n}" for n in range(1, LEVELS + 1)]}
    return node("MenuChalleges", [full(), comp], [
        node("Backdrop", [full(), image("ui_panel", sliced=True, color="#22324F", ray=True)]),
        label("Title", "Campaign", rect((0.5, 1), (0.5, 1), (700, 70), (CX, -150)), 54, color=GOLD),
        node("Scroll", [rect((0, 0), (1, 1), (-240, -330), (110, -60)),
                        {"component": "ScrollRect", "content": page + "/Scroll/Content", "viewport": page + "/Scroll",
                         "horizontal": True, "vertical": False},
                        {"component": "RectMask2D"}, image("ui_shade", color="#00000030", ray=True)], [
            node("Content", [rect((0, 0), (0, 1), (width, 0), (0, 0), (0, 0.5))],
                 [level_button(page, n) for n in range(1, LEVELS + 1)]),
        ]),
        node("HandFTUE", [rect((0, 0.5), (0, 0.5), (1, 1), (-2000, 0))], active=False),
        node("BtnBack", [rect((0, 0), (0, 0), (130, 130), (80, 80)), image("ui_button_blue", sliced=True, ray=True),
                         button(page, "OnClickBackButton")], [
            node("Icon", [rect(size=(70, 70)), image("icon_back", aspect=True)]),
        ]),
        __import__("decks").campaign_deck(page),  # scripts/scenes/decks.py
    ], active=False)
