# The battle scene's campaign pieces: the objectives bar (three objective icons, the countdown and
# their explanations), the campaign result screen, and the catalogue entries of every kind a wave
# script sends. make-battle-scene hangs them in its scene; h is its namespace of node helpers.

# kind, picture, template, offset behind the hero: the wave kinds the player's decks do not bring
WAVE_KINDS = [
    (20, "imgCardDragon", "Dragon", 1.5), (23, "imgCardSwaine", "Swine", 1.5),
    (28, "imgCardArmeredRifileMan", "RifileMan", 1.5), (29, "imgCardMiniIronRobo", "MiniPika", 1.0),
    (36, "imgCardCannon", "Cannon", 1.0), (2, "imgCardBallonArcher", "ArcherBalloon", 1.5),
    (35, "imgCardBombGiant", "BombGiant", 1.5), (42, "imgCardMagician", "Magician", 1.5),
    (37, "imgCardBattleRam", "BattleRam", 1.0), (34, "imgCardMotherDwarf", "MotherDwarf", 1.5),
    (25, "imgCardJuggernot", "Juggernot", 1.5), (9, "imgCardPointedArmeredBull", "PointedArmeredBull", 1.0),
]

UNEARNED = "#4A4F63"
# The objectives bar is dark itself: its unearned icons are a lighter grey, to be told apart.
UNEARNED_ON_BAR = "#9097AC"
GOLD = "#F4D35E"
# Text on the cream rewards panel: dark ink, outlined in the panel's own colour.
INK, PANEL = "#5A3A12", "#F6E7C4"


def wave_catalogue(catalogue):
    """The catalogue with an entry for every wave kind it lacks."""
    have = {k for k, *_ in catalogue}
    return catalogue + [row for row in WAVE_KINDS if row[0] not in have]


def objectives(h, canvas, online_timer):
    me = canvas + "/HudCrwonOffline"
    bar = me + "/Bar"

    def icon(name, sprite, x, method):
        return h["obj"](name, [h["rect"]((0.5, 0.5), (0.5, 0.5), (84, 84), (x, 0)),
                               h["image"](sprite, color=UNEARNED_ON_BAR, raycastTarget=True, preserveAspect=True),
                               {"component": "Button", "onClick": [{"target": me, "method": method}]}])

    def popup(name, y):
        return h["obj"](name, [h["rect"]((0.5, 1), (0.5, 1), (760, 84), (0, y), (0.5, 1)), h["image"]("ui_ribbon", type=1)],
                        [h["obj"]("Text", [h["fill"](), h["text"]("", 30)])], active=False)

    return h["obj"]("HudCrwonOffline", [h["fill"](),
        {"component": "HudCrwonOffline", "imgCrossbo": bar + "/IconCrossbo", "imgTower": bar + "/IconTower",
         "imgTimer": bar + "/IconTimer", "txtTimer": bar + "/txtTimer",
         "txtPopupCrossbo": me + "/PopupCrossbo/Text", "txtPopupTower": me + "/PopupTower/Text",
         "txtPopupTimer": me + "/PopupTimer/Text", "objPopupCrossbo": me + "/PopupCrossbo",
         "objPopupTower": me + "/PopupTower", "objPopupTimer": me + "/PopupTimer",
         "objBar": bar, "objOnlineTimer": online_timer}],
        [h["obj"]("Bar", [h["rect"]((0.5, 1), (0.5, 1), (520, 104), (0, -10), (0.5, 1)), h["image"]("ui_counter", type=1)],
                  [icon("IconCrossbo", "tower_red", -190, "OnClickIconCrossbo"),
                   icon("IconTower", "castle_red", -95, "OnClickIconCaselTower"),
                   icon("IconTimer", "icon_timer", 0, "OnClickIconTimer"),
                   h["obj"]("txtTimer", [h["rect"]((0.5, 0.5), (0.5, 0.5), (200, 80), (150, 0)), h["text"]("", 48)])]),
         popup("PopupCrossbo", -124), popup("PopupTower", -124), popup("PopupTimer", -124)])


def result(h, canvas):
    me = canvas + "/MenuWinLoseOffline"
    t, s, r, b = me + "/Title", me + "/Shields", me + "/Rewards", me + "/Buttons"
    rect, obj, image, text, fill = h["rect"], h["obj"], h["image"], h["text"], h["fill"]

    def shield(name, sprite, x):
        # The holder shows the unearned silhouette; the icon on it lights when the objective was met.
        return obj(name + "Holder", [rect((0.5, 0.5), (0.5, 0.5), (170, 170), (x, 0)),
                                     image(sprite, color=UNEARNED, preserveAspect=True)],
                   [obj(name, [fill(), image(sprite, preserveAspect=True)], active=False)])

    def button(name, label, sprite, x, method, active=True, icon=None):
        # The home button shows a house: there is no localised word for it.
        face = obj("Icon", [rect((0.5, 0.5), (0.5, 0.5), (80, 80)), image(icon, preserveAspect=True)]) if icon else \
            obj("Label", [fill(), text(label, 44)])
        return obj(name, [rect((0.5, 0.5), (0.5, 0.5), (330, 120), (x, 0)), image(sprite, type=1, raycastTarget=True),
                          {"component": "Button", "onClick": [{"target": me, "method": method}]}],
                   [face], active=active)

    def figure(name):
        # The player's hero beside the rewards, cheering after a win or downcast after a loss.
        return obj(name, [rect((0.5, 0.5), (0.5, 0.5), (320, 620), (-740, -150)),
                          {"component": "Skeleton", "skeleton": "home_hero", "skin": "Blue"},
                          {"component": "AnimPlayer"}, {"component": "SkeletonGraphic"}], active=False)

    video = obj("btnClaim2X", [rect((0.5, 0.5), (0.5, 0.5), (330, 120), (0, 0)), image("ui_button_blue", type=1, raycastTarget=True),
                               {"component": "Button", "onClick": [{"target": me, "method": "OnClickClaim2X"}]}],
                [obj("txtVideoCoinCount", [rect((0, 0.5), (1, 1), (0, 0), (0, -2)), text("", 36)]),
                 obj("Coin", [rect((0, 0), (0, 0.5), (54, 0), (40, 30)), image("icon_coin", preserveAspect=True)]),
                 obj("txtVideoCoins", [rect((0, 0), (1, 0.5), (0, 0), (14, 4)), text("", 30)])], active=False)

    return obj("MenuWinLoseOffline", [fill(), image("ui_shade", color="#0E1830F0", raycastTarget=True),
        {"component": "MenuWinLoseOffline",
         "imgCrossBo": s + "/CrossBoHolder/CrossBo", "imgTower": s + "/TowerHolder/Tower", "imgTimer": s + "/TimerHolder/Timer",
         "objWinVictory": t + "/txtVictory", "objLoseDefeated": t + "/txtLose", "objHeroTxtGroupForWin": t,
         "objBtnReplay": b + "/btnReplay", "objBtnContinue": b + "/btnContinue", "objBtnClaim2X": b + "/btnClaim2X",
         "imgBtnClaim2X": b + "/btnClaim2X", "objCoins": r + "/Coins", "txtCoins": r + "/Coins/txtCoins",
         "chest": r + "/Chest", "chestImage": r + "/Chest", "objChestFull": r + "/Chest/Full",
         "txtChestName": r + "/Chest/txtChestName", "txtRewards": r + "/txtRewards", "pnlCoin": r,
         "pnlButtonGroup": b, "objConfity": me + "/Confetti", "btnHome": b + "/btnHome",
         "txtVideoCoins": b + "/btnClaim2X/txtVideoCoins", "txtVideoCoinCount": b + "/btnClaim2X/txtVideoCoinCount",
         "txtReplay": b + "/btnReplay/Label", "txtContinue": b + "/btnContinue/Label",
         "txtVictory": t + "/txtVictory", "txtLose": t + "/txtLose",
         "imgCrossBoForRateUs": s + "/CrossBoHolder/CrossBo", "imgTowerForRateUs": s + "/TowerHolder/Tower",
         "imgTimerForRateUs": s + "/TimerHolder/Timer", "objMenuRateUs": me + "/MenuRateUs",
         "skeletonGraphicHero": me + "/HeroWin", "skeletonGraphicHeroLoose": me + "/HeroLoose",
         "imgRedBlueGradiant": me + "/Gradient"}],
        [obj("Gradient", [fill(), image("ui_shade", color="#050A18B0")], active=False),
         obj("Confetti", [rect((0.5, 1), (0.5, 1), (900, 900), (0, -160)), image("ui_shine", color="#FFFFFF90")], active=False),
         # Centre-anchored: the title opens in the middle of the screen (y 0) and rises to its place.
         figure("HeroWin"), figure("HeroLoose"),
         obj("Title", [rect((0.5, 0.5), (0.5, 0.5), (1000, 150), (0, 315))],
             [obj("txtVictory", [fill(), text("VICTORY", 110, GOLD, "#7A4A0E")], active=False),
              obj("txtLose", [fill(), text("DEFEATED", 110, "#FF8A80", "#4A1010")], active=False)]),
         obj("Shields", [rect((0.5, 0.5), (0.5, 0.5), (700, 180), (0, 150))],
             [shield("CrossBo", "tower_red", -230), shield("Tower", "castle_red", 0), shield("Timer", "icon_timer", 230)]),
         obj("Rewards", [rect((0.5, 0.5), (0.5, 0.5), (1000, 200), (0, -90)), image("ui_dialog", type=1)],
             [obj("txtRewards", [rect((0, 1), (1, 1), (0, 50), (0, -34)), text("Rewards", 36, INK, PANEL)], active=False),
              obj("Coins", [rect((0.5, 0.5), (0.5, 0.5), (90, 90), (-320, -16)), image("icon_coin", preserveAspect=True)],
                  [obj("txtCoins", [rect((1, 0.5), (1, 0.5), (200, 80), (110, 0)), text("+0", 50, INK, PANEL)])]),
              obj("Chest", [rect((0.5, 0.5), (0.5, 0.5), (140, 120), (60, -16)), image("chest_Wood", preserveAspect=True)],
                  [obj("txtChestName", [rect((1, 0.5), (1, 0.5), (360, 60), (190, 0)), text("", 34, INK, PANEL)]),
                   obj("Full", [rect((0.5, 0.5), (0.5, 0.5), (64, 64), (0, 0)), image("icon_lock")], active=False)],
                  active=False)], active=False),
         obj("Buttons", [rect((0.5, 0), (0.5, 0), (1200, 130), (0, 120))],
             [button("btnHome", "", "ui_button_blue", -380, "OnClickHome", icon="icon_home"),
              button("btnReplay", "Replay", "ui_button_yellow", 0, "OnClickReplay", active=False), video,
              button("btnContinue", "Continue", "ui_button_green", 380, "OnClickContinue")], active=False),
         # Last, so that it draws over everything on the screen.
         {"template": "MenuRateUs", "name": "MenuRateUs", "active": False}],  # scripts/scenes/menus.py
        active=False)
