#!/usr/bin/env python3
# The shop page of the home scene (home.py hangs it below the frame): one vertical scroll with the
# free chests, the special and value offers, the daily deals, the gem packs and the coin packs, and
# the dialogs shown over it (the coin pack, the deal and its missing coins).
from ui import CX, INK, button, full, image, label, line, node, rect

P = "@Canvas/MenuShop"
C = P + "/Scroll/Viewport/Content"
GOLD = "#FFC83D"
GOLD_LIGHT = "#FFE58A"  # gold labels on the green chest tiles
PALE = "#C9D6EA"
# The gem counter scrolls to 0.12 and the coin counter to 0: the gem view opens on the Gems title below
# the whole chest row and the coin view on the whole gem row, so neither cuts a card's name.
CONTENT_H = 2765


def at(y, x=0, size=(100, 100)):
    """A rect hung from the content's top centre, y going down."""
    return rect((0.5, 1), (0.5, 1), size, (x, -y))


def title(name, s, y):
    return line(name, s, at(y, 0, (1300, 60)), 46, color=GOLD)


def card_box(name, pos, size, sprite="ui_tab", color=None, method=None, target=P, kids=()):
    comps = [at(pos[1], pos[0], size), image(sprite, sliced=True, color=color, ray=bool(method))]
    if method:
        comps.append(button(target, method))
    return node(name, comps, list(kids))


def icon(name, sprite, y=0, size=(150, 150), active=True, x=0):
    return node(name, [rect(size=size, pos=(x, y)), image(sprite, aspect=True)], active=active)


def free_chest(key, label_no, title_text, icons, extra=()):
    """One free chest card: its title, chest pictures, the open panel and the timer panel."""
    base = f"{C}/FreeChests/{key}"
    opened = node("PnlOpen", [rect((0, 0), (1, 0), (0, 70), (0, 50))], [
        label(f"TxtLFree{label_no}" if label_no else "TxtLWatchVideo", "", rect((0, 0), (1, 1), (0, 0)), 38,
              color="#8ED86B"),
    ])
    timer = node("PnlTimer", [rect((0, 0), (1, 0), (0, 90), (0, 58))], [
        line(f"TxtLNextIn{label_no or 3}", "", rect((0, 0.5), (1, 1), (0, 0)), 26),
        line("TxtTimer", "", rect((0, 0), (1, 0.5), (0, 0)), 32),
    ], active=False)
    kids = [line(f"TxtLFreeChest{label_no or 3}", title_text, rect((0, 1), (1, 1), (0, 50), (0, -34)), 32, color=GOLD_LIGHT)]
    kids += list(icons) + list(extra) + [opened, timer]
    return card_box(key, (0, 0), (380, 330), sprite="ui_chest_slot_wait", color=None, kids=kids), base


def free_chests():
    silver, s = free_chest("SilverChest", 1, "Free Chest", [icon("Chest", "chest_Silver", 45, (120, 120))])
    timer, t = free_chest("TimerChest", 2, "Free Chest",
                          [icon("Wood", "chest_Wood", 45, (120, 120), False), icon("Silver", "chest_Silver", 45, (120, 120), False),
                           icon("Gold", "chest_Gold", 45, (120, 120), False)],
                          [label("TxtName", "", rect((0, 0.5), (1, 0.5), (0, 60), (0, -28)), 24)])
    video, v = free_chest("WatchVideo", 0, "Free Chest",
                          [icon("Wood", "chest_Wood", 45, (120, 120), False), icon("Silver", "chest_Silver", 45, (120, 120), False),
                           line("TxtCounter", "", rect((1, 1), (1, 1), (90, 44), (-56, -80)), 30, color="#FFFFFF")])
    for n, (c, method) in enumerate([(silver, "OnClickSilverChest"), (timer, "OnClickTimerChest"),
                                     (video, "OnClickWatchVideo")]):
        c["components"][0] = rect((0.5, 0.5), (0.5, 0.5), (380, 330), ((n - 1) * 420, 0))
        c["components"][1]["raycastTarget"] = True
        c["components"].append(button(P, method))
    row = node("FreeChests", [at(230, 0, (1300, 340))], [silver, timer, video])
    refs = {
        "imgSilverChestFree": s, "imgTimerChestFree": t, "imgWatchVideo": v,
        "pnlSilverChestOpen": s + "/PnlOpen", "pnlSilverChestTimer": s + "/PnlTimer",
        "pnlTimerChestOpen": t + "/PnlOpen", "pnlTimerChestTimer": t + "/PnlTimer",
        "pnlWatchVideoOpen": v + "/PnlOpen", "pnlWatchVideoTimer": v + "/PnlTimer",
        "txtFreeSilverChestTimer": s + "/PnlTimer/TxtTimer", "txtFreeTimerChestTimer": t + "/PnlTimer/TxtTimer",
        "txtWatchVideoChestTimer": v + "/PnlTimer/TxtTimer", "txtWatchVideoCounter": v + "/TxtCounter",
        "txtFreeTimerChestName": t + "/TxtName",
        "objTimerWoodChest": t + "/Wood", "objTimerSilverChest": t + "/Silver", "objTimerGoldChest": t + "/Gold",
        "objVideoWoodChest": v + "/Wood", "objVideoSilverChest": v + "/Silver",
        "txtLFree1": s + "/PnlOpen/TxtLFree1", "txtLFree2": t + "/PnlOpen/TxtLFree2",
        "txtLWatchVideo": v + "/PnlOpen/TxtLWatchVideo",
        "txtLFreeChest1": s + "/TxtLFreeChest1", "txtLFreeChest2": t + "/TxtLFreeChest2",
        "txtLFreeChest3": v + "/TxtLFreeChest3",
        "txtLNextIn1": s + "/PnlTimer/TxtLNextIn1", "txtLNextIn2": t + "/PnlTimer/TxtLNextIn2",
        "txtLNextIn3": v + "/PnlTimer/TxtLNextIn3",
    }
    return row, refs


def card_frame(color):
    """A card bonus: the portrait inside a frame of its rarity's colour."""
    return node("Card", [rect((0.5, 1), (0.5, 1), (170, 200), (0, -100)), image("ui_tab", sliced=True, color=color)], [
        node("Portrait", [rect((0, 0), (1, 1), (-16, -16)), image("imgCardBlank", aspect=True)]),
    ])


def special_offer():
    o = C + "/SpecialOffer"
    layouts = []
    names = ["CardSetType1", "CardSetType2", "CardSetType3", "CardSetType4Coins", "CardSetType5Gems",
             "CardSetType6CoinsAndGems"]
    counts = ["txtCardCount1", "txtCardCount2", "txtCardCount3", "txtCardCount4Coins", "txtCardCount5Gems",
              "txtCardCount6CoinsAndGmes"]
    comp = {"component": "MenuShopSpecialOffer", "txtSpecialOffer": o + "/TxtTitle", "txtSpecialOfferTime": o + "/TxtTime",
            "txtCardName": o + "/TxtCardName", "txtCardType": o + "/TxtCardType", "txtChestName": o + "/TxtChestName",
            "txtPrice": o + "/BtnBuy/TxtPrice", "txtValueIn3X": o + "/Badge/TxtValue", "txt2XChest": o + "/TxtChests",
            "imgMainBg": o, "img3XValueBG": o + "/Badge", "listImgCard": [o + "/Bonus/Portrait"],
            "objChestMagical": o + "/Magical", "objChestLighting": o + "/Lightning", "objChestRuby": o + "/Ruby",
            "objButton": o + "/BtnBuy"}
    # Each bonus layout draws its own picture: a card of its rarity's frame, a coin pile, a gem pile,
    # or coins and gems side by side; the count sits under it.
    looks = {
        "CardSetType1": [card_frame("#5AA0E8")],
        "CardSetType2": [card_frame("#B05AE0")],
        "CardSetType3": [card_frame("#FFB43D")],
        "CardSetType4Coins": [icon("Coins", "icon_coin", 40, (150, 150))],
        "CardSetType5Gems": [icon("Gems", "icon_gem", 40, (150, 150))],
        "CardSetType6CoinsAndGems": [icon("Coins", "icon_coin", 60, (110, 110), x=-50),
                                     icon("Gems", "icon_gem", 20, (110, 110), x=50)],
    }
    for n, c in zip(names, counts):
        wide = n == "CardSetType6CoinsAndGems"
        layouts.append(node(n, [full()], looks[n] + [
            line("TxtCount", "", rect((0.5, 0), (0.5, 0), (420 if wide else 230, 50), (40 if wide else 0, 10)),
                 30 if wide else 40, color=GOLD),
        ], active=False))
        comp[n] = f"{o}/Bonus/{n}"
        comp[c] = f"{o}/Bonus/{n}/TxtCount"
    comp["listImgCard"] = [f"{o}/Bonus/{n}/Card/Portrait" for n in names[:3]]
    return node("SpecialOffer", [at(610, -300, (760, 420)), image("ui_dialog", sliced=True, color="#7350BF"), comp], [
        line("TxtTitle", "", rect((0, 1), (1, 1), (0, 56), (0, -36)), 44, color=GOLD),
        line("TxtTime", "", rect((0, 1), (1, 1), (0, 34), (0, -84)), 26, color=PALE),
        node("Bonus", [rect((0, 0.5), (0, 0.5), (230, 260), (150, -10))], layouts),
        line("TxtCardName", "", rect((0.5, 0.5), (0.5, 0.5), (400, 50), (150, 60)), 34),
        line("TxtCardType", "", rect((0.5, 0.5), (0.5, 0.5), (400, 40), (150, 16)), 26, color=PALE),
        icon("Magical", "chest_Magical", -50, (110, 110), False, 0),
        icon("Lightning", "chest_Lightning", -50, (110, 110), False, 0),
        icon("Ruby", "chest_RubyFortune", -50, (110, 110), False, 0),
        line("TxtChests", "", rect((0.5, 0.5), (0.5, 0.5), (80, 50), (85, -50)), 40, color=GOLD),
        line("TxtChestName", "", rect((0.5, 0.5), (0.5, 0.5), (220, 40), (245, -50)), 26),
        node("Badge", [rect((0, 1), (0, 1), (120, 50), (80, -40)), image("ui_button_yellow", sliced=True)], [
            line("TxtValue", "", rect((0, 0), (1, 1), (0, 0)), 26),
        ]),
        node("BtnBuy", [rect((1, 0), (1, 0), (240, 84), (-150, 60)), image("ui_button_green", sliced=True, ray=True),
                        button(o, "OnClickPurches")], [
            line("TxtPrice", "", rect((0, 0), (1, 1), (0, 0), (0, 2)), 36),
        ]),
    ])


def value_offers():
    o = C + "/ValueOffer"
    comp = {"component": "MenuShopValueOffer", "txtGoldGemPrice": o + "/CoinsGems/BtnBuy/TxtPrice",
            "txtChestPrice": o + "/Chests/BtnBuy/TxtPrice", "txtCountGoldGem": o + "/CoinsGems/TxtCount",
            "txtCountChest": o + "/Chests/TxtCount", "txtNameChest": o + "/Chests/TxtName",
            "txtValueOfferTimeGemsCoins": o + "/CoinsGems/TxtTime", "txtValueOfferTimeChest": o + "/Chests/TxtTime",
            "txtLValue1": o + "/CoinsGems/TxtLValue", "txtLValue2": o + "/Chests/TxtLValue",
            "txtValueOffer": o + "/TxtTitle",
            "objChestSilver": o + "/Chests/Silver", "objChestMagical": o + "/Chests/Magical",
            "objChestLighting": o + "/Chests/Lightning", "objChestRuby": o + "/Chests/Ruby",
            "objGoldCoin": o + "/CoinsGems/Coin", "objGems": o + "/CoinsGems/Gem",
            "objParticleBlast": o + "/CoinsGems/Blast", "objGemsCoinsMain": o + "/CoinsGems",
            "objGemsCoinsBlastPos": P + "/FlyLayer/BlastPos",
            "endPosCoinFly": "@Canvas/MenuCommon/TopBar/Coins/coin", "endPosGemsFly": "@Canvas/MenuCommon/TopBar/Gems/gem",
            "btnCoinsGems": o + "/CoinsGems/BtnBuy"}

    def slot(name, x, pictures, method):
        return node(name, [rect((0.5, 0), (0.5, 0), (250, 340), (x, 180)), image("ui_tab", sliced=True)], [
            line("TxtLValue", "", rect((0, 1), (1, 1), (0, 40), (0, -28)), 28, color=GOLD),
            label("TxtTime", "", rect((0, 1), (1, 1), (-16, 48), (0, -72)), 19, color=PALE),
        ] + pictures + [
            node("BtnBuy", [rect((0.5, 0), (0.5, 0), (200, 70), (0, 48)), image("ui_button_green", sliced=True, ray=True),
                            button(o, method)], [
                line("TxtPrice", "", rect((0, 0), (1, 1), (0, 0), (0, 2)), 30),
            ]),
        ])

    coins = slot("CoinsGems", -135, [
        icon("Coin", "icon_coin", 14, (100, 100), False), icon("Gem", "icon_gem", 14, (100, 100), False),
        node("Blast", [rect(size=(10, 10), pos=(0, 30)), {"component": "ParticleEffect", "playOnAwake": True,
                                                          "count": 16, "speed": 3}], active=False),
        line("TxtCount", "", rect((0, 0), (1, 0), (0, 44), (0, 112)), 34, color=GOLD),
    ], "OnClickPurchesCoinsAndGems")
    chests = slot("Chests", 135, [
        icon("Silver", "chest_Silver", 20, (100, 100), False), icon("Magical", "chest_Magical", 20, (100, 100), False),
        icon("Lightning", "chest_Lightning", 20, (100, 100), False),
        icon("Ruby", "chest_RubyFortune", 20, (100, 100), False),
        line("TxtCount", "", rect((1, 1), (1, 1), (70, 40), (-40, -120)), 32, color=GOLD),
        line("TxtName", "", rect((0, 0), (1, 0), (0, 44), (0, 112)), 22),
    ], "OnClickPurchesChest")
    return node("ValueOffer", [at(610, 400, (560, 420)), comp], [
        line("TxtTitle", "", rect((0, 1), (1, 1), (0, 50), (0, -26)), 36, color=GOLD),
        coins, chests,
    ])


def lock_line(name, hindi):
    """A locked deal's line: "Unlock at" over "Level N"; the Hindi layout puts the level first."""
    top, bottom = (58, 18) if not hindi else (18, 58)
    return node(name, [rect((0, 0), (1, 0), (0, 90), (0, 80))], [
        line("TxtLockInfo", "", rect((0, 0), (1, 0), (0, 40), (0, top)), 28, color=PALE),
        line("TxtUnlockLevel", "", rect((0.5, 0), (0.5, 0), (140, 40), (-72, bottom)), 30, color=GOLD, align=5),
        line("TxtUnlockNo", "", rect((0.5, 0), (0.5, 0), (80, 40), (44, bottom)), 30, color=GOLD, align=3),
    ], active=False)


def deals():
    kids, refs = [], []
    for i, unlock in enumerate([1, 1, 3]):
        d = f"{C}/Deals/Deal{i}"
        refs.append(d)
        kids.append(node(f"Deal{i}", [
            rect((0.5, 0.5), (0.5, 0.5), (300, 380), ((i - 1) * 340, 0)), image("ui_tab", sliced=True, ray=True),
            button(d, "OnClickEnemyPurches"),
            {"component": "CardEnemyDailyDeals", "cardId": i, "unlockAtLevelNo": unlock, "imgCardBGEnemy": d + "/Portrait",
             "scrollbar": d + "/Active/Bar", "txtnameEnemy": d + "/Active/TxtName", "txtProcessBar": d + "/Active/Bar/TxtProgress",
             "txtCoins": d + "/Active/TxtCoins", "txtXCount": d + "/Active/TxtCount", "coin": d + "/Active/Coin",
             "objActiveSlot": d + "/Active", "txtLockInfo": d + "/LockEnglish/TxtLockInfo",
             "txtUnlockLevel": d + "/LockEnglish/TxtUnlockLevel", "txtUnlockNo": d + "/LockEnglish/TxtUnlockNo",
             "txtHindiLockInfo": d + "/LockHindi/TxtLockInfo", "txtHindiUnlockLevel": d + "/LockHindi/TxtUnlockLevel",
             "txtHindiUnlockNo": d + "/LockHindi/TxtUnlockNo",
             "objEnglishLock": d + "/LockEnglish", "objHindiLock": d + "/LockHindi"},
        ], [
            node("Portrait", [rect((0.5, 1), (0.5, 1), (170, 210), (0, -120)), image("imgCardBlank", aspect=True)]),
            node("Active", [full()], [
                line("TxtCount", "", rect((1, 1), (1, 1), (80, 40), (-50, -30)), 30, color=GOLD),
                line("TxtName", "", rect((0, 0), (1, 0), (0, 36), (0, 128)), 26),
                node("Bar", [rect((0, 0), (1, 0), (-40, 30), (0, 90)), image("ui_bar_back", sliced=True),
                             {"component": "Scrollbar", "handleRect": d + "/Active/Bar/Handle", "size": 0, "value": 0,
                              "interactable": False, "disabledColor": [1, 1, 1, 1]}], [
                    node("Handle", [rect((0, 0), (0, 1), (0, 0)), image("ui_bar_fill_blue", sliced=True)]),
                    line("TxtProgress", "", rect((0, 0), (1, 1), (0, 0)), 20),
                ]),
                node("Coin", [rect((0.5, 0), (0.5, 0), (40, 40), (-60, 44)), image("icon_coin", aspect=True)]),
                line("TxtCoins", "", rect((0.5, 0), (0.5, 0), (200, 44), (20, 44)), 32, color=GOLD),
            ]),
            lock_line("LockEnglish", hindi=False), lock_line("LockHindi", hindi=True),
        ]))
    return node("Deals", [at(1110, 0, (1300, 380))], kids), refs


def gem_packs():
    kids, refs = [], []
    sprites = ["icon_gem"] * 6
    for i in range(6):
        g = f"{C}/GemPacks/Gem{i}"
        refs.append(g)
        kids.append(node(f"Gem{i}", [
            rect((0.5, 0.5), (0.5, 0.5), (200, 280), ((i - 2.5) * 215, 0)), image("ui_tab", sliced=True, ray=True),
            button(g, "OnClickGemCard"),
            {"component": "ShopGemCard", "gemCardType": i, "name": g + "/TxtName", "gems": g + "/TxtGems",
             "price": g + "/BtnPrice/TxtPrice"},
        ], [
            line("TxtName", "", rect((0, 1), (1, 1), (0, 40), (0, -28)), 22, color=GOLD),
            icon("Icon", sprites[i], 20, (70 + i * 10, 70 + i * 10)),
            line("TxtGems", "", rect((0, 0), (1, 0), (0, 40), (0, 92)), 30),
            node("BtnPrice", [rect((0.5, 0), (0.5, 0), (170, 56), (0, 40)), image("ui_button_green", sliced=True)], [
                line("TxtPrice", "", rect((0, 0), (1, 1), (0, 0), (0, 2)), 26),
            ]),
        ]))
    return node("GemPacks", [at(2122, 0, (1300, 300))], kids), refs


def coin_packs():
    kids, refs = [], []
    for i in range(3):
        c = f"{C}/CoinPacks/Coin{i}"
        refs.append(c)
        kids.append(node(f"Coin{i}", [
            rect((0.5, 0.5), (0.5, 0.5), (300, 290), ((i - 1) * 340, 0)), image("ui_tab", sliced=True, ray=True),
            button(c, "OnClickCoinCard"),
            {"component": "ShopCoinCard", "coinCardType": i, "name": c + "/TxtName", "Coins": c + "/TxtCoins",
             "price": c + "/BtnPrice/TxtPrice", "menuPurchesCoins": P + "/MenuPurchesCoins"},
        ], [
            line("TxtName", "", rect((0, 1), (1, 1), (0, 44), (0, -30)), 28, color=GOLD),
            icon("Icon", "icon_coin", 24, (80 + i * 20, 80 + i * 20)),
            line("TxtCoins", "", rect((0, 0), (1, 0), (0, 40), (0, 96)), 32),
            node("BtnPrice", [rect((0.5, 0), (0.5, 0), (200, 58), (0, 42)), image("ui_button_blue", sliced=True)], [
                node("Gem", [rect((0, 0.5), (0, 0.5), (40, 40), (30, 0)), image("icon_gem", aspect=True)]),
                line("TxtPrice", "", rect((0, 0), (1, 1), (-40, 0), (20, 2)), 28),
            ]),
        ]))
    return node("CoinPacks", [at(2537, 0, (1300, 300))], kids), refs


def dialog_box(name, comp, kids, active=False):
    return node(name, [full(), comp], [
        node("Shade", [full(), image("ui_shade", ray=True)]),
        node("Panel", [rect(size=(760, 460), pos=(0, -20)), image("ui_dialog", sliced=True, ray=True)], kids),
    ], active=active)


def dialog_button(name, target, method, s="", txt="Label", sprite="ui_button_green", x=0, size=(280, 96)):
    return node(name, [rect((0.5, 0), (0.5, 0), size, (x, 76)), image(sprite, sliced=True, ray=True), button(target, method)], [
        line(txt, s, rect((0, 0), (1, 1), (0, 0), (0, 3)), 36),
    ])


def close_x(target):
    return node("BtnClose", [rect((1, 1), (1, 1), (76, 76), (-30, -30)), image("ui_button_red", sliced=True, ray=True),
                             button(target, "OnClickBack")], [line("Text", "X", rect((0, 0), (1, 1), (0, 0)), 40)])


def coin_dialog():
    d = P + "/MenuPurchesCoins"
    comp = {"component": "MenuPurchesCoins", "txtDoYouWantToPurches": d + "/Panel/TxtQuestion",
            "txtCoinCount": d + "/Panel/TxtCoins", "txtGemsCount": d + "/Panel/BtnBuy/TxtGems",
            "imgCoinSmall": d + "/Panel/Small", "imgCoinBig": d + "/Panel/Big", "imgCoinTijori": d + "/Panel/Tijori"}
    return dialog_box("MenuPurchesCoins", comp, [
        line("TxtQuestion", "", rect((0, 1), (1, 1), (0, 60), (0, -60)), 38, color=INK, outline=None),
        icon("Small", "icon_coin", 40, (110, 110), False, -120), icon("Big", "icon_coin", 40, (140, 140), False, -120),
        icon("Tijori", "icon_coin", 40, (170, 170), False, -120),
        line("TxtCoins", "", rect(size=(300, 60), pos=(110, 40)), 46, color="#E0A200"),
        node("BtnBuy", [rect((0.5, 0), (0.5, 0), (280, 96), (0, 76)), image("ui_button_green", sliced=True, ray=True),
                        button(d, "OnClickBuyCoins")], [
            # A dark tag under the price: it turns red when the gems fall short, which reads on no green.
            node("PriceTag", [rect((0, 0.5), (1, 0.5), (-28, 64), (0, 4)), image("ui_counter", sliced=True)]),
            node("Gem", [rect((0, 0.5), (0, 0.5), (52, 52), (50, 0)), image("icon_gem", aspect=True)]),
            line("TxtGems", "", rect((0, 0), (1, 1), (-60, 0), (30, 3)), 38),
        ]),
        close_x(d),
    ])


def deal_dialog():
    d = P + "/MenuPurchesCardsDailyDeals"
    m = d + "/MenuNotEnoughCoins"
    missing = dialog_box("MenuNotEnoughCoins", {"component": "MenuNotEnoughCoins", "txtTitle": m + "/Panel/TxtTitle",
                                                "txtInfo": m + "/Panel/TxtInfo", "txtGems": m + "/Panel/BtnBuy/TxtGems"}, [
        line("TxtTitle", "", rect((0, 1), (1, 1), (0, 60), (0, -60)), 44, color="#E05030", outline=None),
        line("TxtInfo", "", rect((0, 0.5), (1, 0.5), (0, 50), (0, 40)), 34, color=INK, outline=None),
        node("BtnBuy", [rect((0.5, 0), (0.5, 0), (280, 96), (0, 76)), image("ui_button_green", sliced=True, ray=True),
                        button(m, "OnClickBuy")], [
            node("Gem", [rect((0, 0.5), (0, 0.5), (52, 52), (50, 0)), image("icon_gem", aspect=True)]),
            line("TxtGems", "", rect((0, 0), (1, 1), (-60, 0), (30, 3)), 38),
        ]),
        close_x(m),
    ])
    comp = {"component": "MenuPurchesCardsDailyDeals", "imgCardBGEnemy": d + "/Panel/Portrait",
            "txtnameEnemy": d + "/Panel/TxtName", "txtCoins": d + "/Panel/BtnBuy/TxtCoins",
            "txtXCount": d + "/Panel/TxtCount", "txtPurechesed": d + "/Panel/Purchased/Text",
            "objPurchesed": d + "/Panel/Purchased", "objButton": d + "/Panel/BtnBuy", "menuNotEnoughCoins": m,
            "objCardAnim": d + "/Panel/CardAnim", "listImgCards": [f"{d}/Panel/CardAnim/Card{k}" for k in range(6)]}
    box = dialog_box("MenuPurchesCardsDailyDeals", comp, [
        node("Portrait", [rect((0.5, 1), (0.5, 1), (170, 210), (-180, -150)), image("imgCardBlank", aspect=True)]),
        line("TxtName", "", rect((0.5, 1), (0.5, 1), (380, 60), (120, -110)), 40, color=INK, outline=None),
        line("TxtCount", "", rect((0.5, 1), (0.5, 1), (380, 60), (120, -180)), 44, color="#E0A200"),
        node("BtnBuy", [rect((0.5, 0), (0.5, 0), (280, 96), (0, 76)), image("ui_button_green", sliced=True, ray=True),
                        button(d, "OnClickButtonCoins")], [
            node("Coin", [rect((0, 0.5), (0, 0.5), (52, 52), (50, 0)), image("icon_coin", aspect=True)]),
            line("TxtCoins", "", rect((0, 0), (1, 1), (-60, 0), (30, 3)), 38),
        ]),
        node("CardAnim", [full()], [
            node(f"Card{k}", [rect(size=(120, 150)), image("imgCardBlank", aspect=True)]) for k in range(6)
        ], active=False),
        node("Purchased", [rect((0.5, 0), (0.5, 0), (360, 80), (0, 80))], [
            line("Text", "", rect((0, 0), (1, 1), (0, 0)), 44, color="#3C9A2E", outline=None),
        ], active=False),
        close_x(d),
    ])
    box["children"].append(missing)
    return box


def menu_shop():
    free_row, free_refs = free_chests()
    deal_row, deal_refs = deals()
    gem_row, gem_refs = gem_packs()
    coin_row, coin_refs = coin_packs()
    chest_row, chest_refs = shop_chests()
    comp = {"component": "MenuShop", "prefebCoinTrail": "CoinTrail", "scrollRect": P + "/Scroll",
            "txtDailyCardsTime": C + "/TxtDealsTime", "listCardEnemyDailyDeals": deal_refs,
            "listShopGemsCard": gem_refs, "listShopCoinsCard": coin_refs, "listShopChest": chest_refs,
            "menuNotEnoughGems": P + "/MenuNotEnoughGems",
            "txtLDailyDeals": C + "/TxtLDailyDeals", "txtLChest": C + "/TxtLChest", "txtLGems": C + "/TxtLGems",
            "txtLCoins": C + "/TxtLCoins", "txtSilverChest": C + "/FreeChests/SilverChest/TxtName",
            "menuPurchesCoins": P + "/MenuPurchesCoins", "menuPurchesCardsDailyDeals": P + "/MenuPurchesCardsDailyDeals"}
    comp.update(free_refs)
    free_row["children"][0]["children"].append(
        label("TxtName", "", rect((0, 0.5), (1, 0.5), (0, 60), (0, -28)), 24, color=PALE))
    content = node("Content", [rect((0, 1), (1, 1), (0, CONTENT_H), (0, 0), (0.5, 1))], [
        free_row,
        special_offer(), value_offers(),
        title("TxtLDailyDeals", "", 870), line("TxtDealsTime", "", at(915, 0, (1300, 40)), 28, color=PALE), deal_row,
        title("TxtLChest", "", 1350), chest_row,
        title("TxtLGems", "", 1932), gem_row,
        title("TxtLCoins", "", 2332), coin_row,
    ])
    scroll = node("Scroll", [rect((0, 0), (1, 1), (-200, -130), (CX + 10, -60)),
                             {"component": "ScrollRect", "content": C, "viewport": P + "/Scroll/Viewport",
                              "horizontal": False, "vertical": True}], [
        node("Viewport", [full(), image(color="#00000001", ray=True), {"component": "RectMask2D"}], [content]),
    ])
    return node("MenuShop", [full(), comp], [
        node("Backdrop", [full(), image("ui_panel", sliced=True, color="#22324F", ray=True)]),
        scroll, coin_dialog(), deal_dialog(), not_enough_gems(),
        # The value offer's fly-in is hung here, above the scroll's mask, so it reaches the top bar.
        node("FlyLayer", [full(), {"component": "MenuShopValueOfferGemCoinTrail", "prefebCoinTrail": "CoinTrail"}], [
            node("BlastPos", [rect(size=(10, 10))]),
        ]),
    ], active=False)


def store_confirm():
    """The desktop's test purchase card, over every page (only shown when test purchases are on)."""
    d = "@Canvas/StoreConfirm"
    return node("StoreConfirm", [full(), {"component": "StoreConfirmCard", "objCard": d + "/Card",
                                          "txtTitle": d + "/Card/Panel/TxtTitle", "txtInfo": d + "/Card/Panel/TxtInfo"}], [
        node("Card", [full()], [
            node("Shade", [full(), image("ui_shade", ray=True)]),
            node("Panel", [rect(size=(860, 460), pos=(0, -20)), image("ui_dialog", sliced=True, ray=True)], [
                line("TxtTitle", "", rect((0, 1), (1, 1), (0, 70), (0, -62)), 48, color="#E0A200", outline=None),
                label("TxtInfo", "", rect((0, 0.35), (1, 0.8), (-100, 0)), 34, color=INK, outline=None),
                dialog_button("BtnGrant", d, "OnClickGrant", "Grant", x=-170),
                dialog_button("BtnCancel", d, "OnClickCancel", "Cancel", sprite="ui_button_red", x=170),
            ]),
        ], active=False),
    ])


def not_enough_gems():
    g = P + "/MenuNotEnoughGems"
    comp = {"component": "MenuNotEnoughGems", "txtTitle": g + "/Panel/TxtTitle", "txtInfo": g + "/Panel/TxtInfo",
            "txtGoToShop": g + "/Panel/BtnGoToShop/Label"}
    return dialog_box("MenuNotEnoughGems", comp, [
        line("TxtTitle", "", rect((0, 1), (1, 1), (0, 60), (0, -60)), 44, color="#E05030", outline=None),
        node("Gem", [rect(size=(110, 110), pos=(0, 70)), image("icon_gem", aspect=True)]),
        label("TxtInfo", "", rect((0, 0.5), (1, 0.5), (-80, 90), (0, -40)), 32, color=INK, outline=None),
        dialog_button("BtnGoToShop", g, "OnClickGoToShop", size=(320, 96)),
        close_x(g),
    ])


def shop_chests():
    """The chests sold for gems: each shows its chest standing open, its name and its price."""
    kids, refs = [], []
    for i, (kind, price) in enumerate([(9, "250"), (10, "500"), (6, "1000")]):  # Lightning, RubyFortune, DimondMegaLightning
        c = f"{C}/ShopChests/Chest{i}"
        refs.append(c)
        kids.append(node(f"Chest{i}", [
            rect((0.5, 0.5), (0.5, 0.5), (300, 320), ((i - 1) * 340, 0)), image("ui_tab", sliced=True, ray=True),
            button(c, "OnClickShopChest"),
            {"component": "ShopChest", "chestType": kind, "name": c + "/TxtName", "gems": c + "/BtnPrice/TxtGems",
             "chest": c + "/Chest"},
        ], [
            line("TxtName", "", rect((0, 1), (1, 1), (-16, 44), (0, -32)), 22, color=GOLD),
            node("Chest", [rect(size=(180, 180), pos=(0, 18))]),
            node("BtnPrice", [rect((0.5, 0), (0.5, 0), (200, 58), (0, 42)), image("ui_button_blue", sliced=True)], [
                node("Gem", [rect((0, 0.5), (0, 0.5), (40, 40), (30, 0)), image("icon_gem", aspect=True)]),
                line("TxtGems", price, rect((0, 0), (1, 1), (-40, 0), (20, 2)), 28),
            ]),
        ]))
    return node("ShopChests", [at(1560, 0, (1300, 320))], kids), refs
