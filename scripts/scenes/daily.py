#!/usr/bin/env python3
# The daily reward page of the home scene (home.py hangs it above the frame): the week's seven day
# tiles, the login-streak strip, Collect and the double-reward video.
from ui import INK, button, full, image, label, line, node, rect

GOLD = "#FFC83D"
TILE_W, TILE_H, GAP = 196, 270, 18


def day_tile(k):
    me = f"@Canvas/MenuDailyReword/Panel/Days/CardDaily{k}"
    x = (k - 3) * (TILE_W + GAP)
    return node(f"CardDaily{k}", [
        rect((0.5, 0.5), (0.5, 0.5), (TILE_W, TILE_H), (x, 0)), image("ui_panel", sliced=True),
        {"component": "CardDaily", "imgBG": me, "imgIcon": me + "/Icon", "txtDay": me + "/TxtDay",
         "txtCount": me + "/TxtCount"},
    ], [
        line("TxtDay", "", rect((0, 1), (1, 1), (0, 50), (0, -34)), 32),
        node("Icon", [rect((0.5, 0.5), (0.5, 0.5), (120, 110), (0, 6)), image("icon_coin", aspect=True)]),
        label("TxtCount", "", rect((0, 0), (1, 0), (-10, 78), (0, 48)), 30, color=GOLD),
    ])


def daily_page():
    m = "@Canvas/MenuDailyReword"
    p = m + "/Panel"
    streak = node("Streak", [rect((0.5, 0.5), (0.5, 0.5), (900, 110), (0, -185)), image("ui_panel", sliced=True)], [
        node("Medal", [rect((0, 0.5), (0, 0.5), (86, 86), (60, 0)), image("imgBrowns", aspect=True)]),
        line("TxtStreak", "", rect((0, 0), (1, 1), (-320, 0), (-20, 0)), 36),
        node("Icon", [rect((1, 0.5), (1, 0.5), (64, 64), (-170, 0)), image("icon_coin", aspect=True)]),
        line("TxtStreakCount", "", rect((1, 0.5), (1, 0.5), (120, 60), (-80, 0)), 40, color=GOLD),
    ], active=False)
    collect = node("btnCollect", [rect((0.5, 0), (0.5, 0), (320, 100), (-190, 76)),
                                  image("ui_button_green", sliced=True, ray=True), button(m, "OnClickCollect")], [
        line("TxtCollect", "Collect", rect((0, 0), (1, 1), (0, 0), (0, 4)), 42, outline="#1E5A2A"),
    ])
    video = node("btnVideo", [rect((0.5, 0), (0.5, 0), (320, 100), (190, 76))], [
        node("btnClaim", [full(), image("ui_button_yellow", sliced=True, ray=True), button(m, "OnClickClaim")], [
            node("Play", [rect((0, 0.5), (0, 0.5), (56, 56), (48, 0)), image("icon_battle", aspect=True)]),
            line("TxtClaim", "Claim", rect((0, 0), (1, 1), (-70, 0), (30, 4)), 38, outline="#7A4A0E"),
            line("TxtTwice", "x2", rect((1, 1), (1, 1), (70, 44), (-10, 10)), 30, color=GOLD),
        ]),
    ], active=False)
    panel = node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (1560, 820), (0, -20)), image("ui_dialog", sliced=True, ray=True)], [
        line("TxtTitle", "Daily Gift", rect((0, 1), (1, 1), (-60, 90), (0, -66)), 62, color=GOLD),
        node("Days", [rect((0.5, 0.5), (0.5, 0.5), (1500, TILE_H), (0, 85))], [day_tile(k) for k in range(7)]),
        streak,
        collect,
        video,
    ])
    comp = {"component": "MenuDailyRewards",
            "cardDailies": [f"{p}/Days/CardDaily{k}" for k in range(7)],
            "objStreak": p + "/Streak", "btnVideo": p + "/btnVideo", "btnCollect": p + "/btnCollect", "txtTitle": p + "/TxtTitle",
            "txtStreak": p + "/Streak/TxtStreak", "txtStreakCount": p + "/Streak/TxtStreakCount",
            "txtCollect": p + "/btnCollect/TxtCollect", "txtClaim": p + "/btnVideo/btnClaim/TxtClaim",
            "imgStreakIcon": p + "/Streak/Icon", "imgMedal": p + "/Streak/Medal"}
    return node("MenuDailyReword", [full(), comp], [
        node("Backdrop", [full(), image("ui_panel", sliced=True, color="#22324F", ray=True)]),
        panel,
    ], active=False)
