# The online and bot result screen (MenuWinLose) of the battle scene: the two players' columns with
# their figures, crowns, trophies and health, the winner's title, the rewards, the buttons, the
# rematch bubbles and the rate-us popup.
BLUE_SHADE, RED_SHADE = "#2F7BEA40", "#E0413A40"


def result(obj, rect, fill, text, image, canvas):
    W = canvas + "/MenuWinLose"

    def centre(size, pos):
        return rect((0.5, 0.5), (0.5, 0.5), size, pos)

    def title(name, x, mine):
        g = f"{W}/{name}"
        return obj(name, [centre((600, 110), (x, 430))], [
            obj("Marker", [centre((10, 10), (0, -70))]),
            obj("Victory", [centre((600, 110), (0, 0)), text("VICTORY", 84, "#F4D35E", "#7A4A0E")]),
        ])

    def figure(rig, side):
        # A skeleton drawn on the canvas; the screen picks its clip.
        return [{"component": "Skeleton", "skeleton": rig, "skin": side.capitalize()},
                {"component": "AnimPlayer"}, {"component": "SkeletonGraphic"}]

    def column(name, x, side, mine):
        s = 1 if mine else -1
        p = f"{W}/{name}"
        crown = "icon_crown_blue" if mine else "icon_crown_red"
        bar = "#2F7BEA" if mine else "#E0413A"
        return obj(name, [centre((680, 560), (x, 50)), image("ui_panel", type=1)], [
            obj("Loser", [centre((460, 96), (0, 380)), image("ui_ribbon_red", type=1)],
                [obj("txtLoser", [fill(), text("DEFEATED", 54, "#FFFFFF", "#5A1010")])], active=False),
            obj("Photo", [centre((96, 96), (-s * 270, 220)), image("ProfilePhoto0", preserveAspect=True)]),
            obj("Name", [centre((440, 60), (s * 40, 220)), text("Player", 40)]),
            # The opponent's hero is mirrored so that the two face each other.
            obj("Figure", [centre((220, 264), (-s * 160, 10)), *figure("result_hero", side)], active=False,
                scale=[s, 1, 1]),
            obj("Tower", [centre((210, 250), (-s * 160, 10)), *figure("crown_tower", side)],
                [obj("Tick", [centre((96, 96), (88, 10)), image("result_tick")], active=False),
                 obj("Cross", [centre((96, 96), (88, 10)), image("result_cross")], active=False)], active=False),
            obj("HealthBar", [centre((260, 34), (-s * 160, -170)), image("ui_bar_back", type=1),
                              {"component": "ProgressbarWinScreen", "bar": p + "/HealthBar/Fill", "barFill": p + "/HealthBar/Fill",
                               "text": p + "/HealthBar/Value", "displayValues": True, "isBlueActive": mine,
                               "red": "#CC3A30", "blue": "#2A6FD6"}],
                [obj("Fill", [rect((0, 0), (1, 1), (-10, -10)),
                              image("", type=3, fillMethod=0, fillOrigin=0 if mine else 1, fillAmount=1, color=bar)]),
                 obj("Value", [fill(), text("0/0", 24)])], active=False),
            *[obj(f"Holder{i}", [centre((104, 104), (s * (40 + 110 * i), 70)), image("ui_chest_slot", preserveAspect=True)],
                  [obj("Crown", [centre((84, 84), (0, 0)), image(crown, preserveAspect=True)], active=False)])
              for i in range(3)],
            obj("Cups", [centre((220, 70), (s * 170, -70)), text("0", 48)],
                [obj("Icon", [rect((0, 0.5), (0, 0.5), (64, 64), (-20, 0)), image("icon_trophy", preserveAspect=True)])]),
        ])

    def bubble(name, x):
        # The panel turns upside down as it opens; its text turns back so it reads the right way up.
        return obj(name, [centre((420, 100), (x, -250)), image("ui_dialog", type=1)],
                   [obj("Upright", [fill()], [obj("txtMsg", [fill(), text("", 34, "#1D2230", "#FFFFFF")])],
                        scale=[1, -1, 1])], active=False)

    def button(name, label, sprite, x, method, icon=None):
        # The home button shows a house: there is no localised word for it.
        face = obj("Icon", [centre((72, 72), (0, 0)), image(icon, preserveAspect=True)]) if icon else \
            obj("Label", [fill(), text(label, 44)])
        return obj(name, [centre((320, 104), (x, 0)), image(sprite, type=1, raycastTarget=True),
                          {"component": "Button", "onClick": [{"target": W, "method": method}]}], [face])

    H, E = W + "/Hero", W + "/Enemy"
    component = {
        "component": "MenuWinLose",
        "imgHeroCrown": [f"{H}/Holder{i}/Crown" for i in range(3)], "imgEnemyCrown": [f"{E}/Holder{i}/Crown" for i in range(3)],
        "imgHeroCrownForRateUs": [f"{H}/Holder{i}/Crown" for i in range(3)],
        "imgEnemyCrownForRateUs": [f"{E}/Holder{i}/Crown" for i in range(3)],
        "txtHeroName": H + "/Name", "txtEnemyName": E + "/Name",
        "txtCountCup": H + "/Cups", "txtCountCupEnemy": E + "/Cups", "txtCountCoin": W + "/Rewards/Coins/txtCountCoin",
        "objHeroVicory": W + "/HeroTitle/Victory", "objEnemyVicory": W + "/EnemyTitle/Victory",
        "objHeroLoser": H + "/Loser", "objEnemyLoser": E + "/Loser",
        "txtHeroLoser": H + "/Loser/txtLoser", "txtEnemyLoser": E + "/Loser/txtLoser",
        "chest": W + "/Rewards/Chest", "objChestFull": W + "/Rewards/Chest/Full",
        "skeletonGraphicHero": H + "/Figure", "skeletonGraphicEnemy": E + "/Figure",
        "skeletonGraphicTowerHero": H + "/Tower", "skeletonGraphicTowerEnemy": E + "/Tower",
        "objTowerCrossHero": H + "/Tower/Cross", "objTowerTikHero": H + "/Tower/Tick",
        "objTowerCrossEnemy": E + "/Tower/Cross", "objTowerTikEnemy": E + "/Tower/Tick",
        "healtBarHeroSelf": H + "/HealthBar", "healtBarHeroEnemy": E + "/HealthBar",
        "imgHeroPhoto": H + "/Photo", "imgEnemyPhoto": E + "/Photo",
        "pnlCoin": W + "/Rewards", "pnlButtonOk": W + "/Buttons", "objConfity": W + "/Confetti",
        "imgRedBlueGradiant": W + "/Gradient",
        "imgTMPForVictoryPos": W + "/HeroTitle/Marker", "imgTMPForVictoryPosEnemy": W + "/EnemyTitle/Marker",
        "txtVictory": W + "/HeroTitle/Victory", "txtEnemyVictory": W + "/EnemyTitle/Victory",
        "txtChestName": W + "/Rewards/Chest/txtChestName", "txtRewards": W + "/Rewards/txtRewards",
        "txtRematch": W + "/Buttons/btnRematch/Label",
        "objHeroTxtGroupForWin": W + "/HeroTitle", "objEnemyHeroTxtGroupForWin": W + "/EnemyTitle",
        "heroGroupMove": H, "enemyHeroGroupMove": E,
        "objMenuRateUs": W + "/MenuRateUs", "objRewordCoinSparkleYellow": W + "/Rewards/Coins/Sparkle",
        "pleaseWaitPanel": W + "/PleaseWait",
        "heroMsgPanel": W + "/HeroMsg", "enemyMsgPanel": W + "/EnemyMsg",
        "txtHeroMsg": W + "/HeroMsg/Upright/txtMsg", "txtEnemyMsg": W + "/EnemyMsg/Upright/txtMsg",
        "rematchBtn": W + "/Buttons/btnRematch", "btnHome": W + "/Buttons/btnHome", "btnNext": W + "/Buttons/btnNext",
    }
    return obj("MenuWinLose", [fill(), image("", color="#101A30F4", raycastTarget=True), component], [
        obj("Gradient", [fill()], [
            obj("Blue", [rect((0, 0), (0.5, 1), (0, 0)), image("ui_shade", color=BLUE_SHADE)]),
            obj("Red", [rect((0.5, 0), (1, 1), (0, 0)), image("ui_shade", color=RED_SHADE)])]),
        obj("Confetti", [centre((560, 560), (-440, 430)), image("ui_shine", color="#FFE58A70", preserveAspect=True)],
            active=False),
        column("Hero", -440, "blue", True), column("Enemy", 440, "red", False),
        title("HeroTitle", -440, True), title("EnemyTitle", 440, False),
        obj("Rewards", [centre((1000, 120), (0, -318)), image("ui_dialog", type=1)], [
            obj("txtRewards", [rect((0, 1), (1, 1), (0, 44), (0, 4), (0.5, 0)), text("Rewards", 36, "#F4D35E")], active=False),
            obj("Coins", [centre((90, 90), (-300, 0)), image("icon_coin", preserveAspect=True)], [
                obj("Sparkle", [centre((150, 150), (0, 0)), image("ui_shine", color="#FFE58A90")], active=False),
                obj("txtCountCoin", [rect((1, 0.5), (1, 0.5), (200, 80), (110, 0)), text("+0", 48, "#1D2230", "#FFFFFF", align=3)])]),
            # The won chest's own display object is made under the holder; with no slot free a grey
            # chest stands there instead.
            obj("Chest", [centre((130, 110), (90, 0))], [
                obj("txtChestName", [rect((1, 0.5), (1, 0.5), (360, 60), (190, 0)), text("", 34, "#1D2230", "#FFFFFF", align=3)]),
                obj("Full", [fill(), image("chest_Wood", color="#8A8F9CB0", preserveAspect=True)], active=False)],
                active=False)], active=False),
        obj("Buttons", [centre((1100, 110), (0, -450))], [
            button("btnHome", "", "ui_button_blue", -370, "OnClickHome", icon="icon_home"),
            button("btnRematch", "Rematch", "ui_button_yellow", 0, "OnClickRematch"),
            button("btnNext", "Next", "ui_button_green", 370, "OnClickNext")], active=False),
        bubble("HeroMsg", -440), bubble("EnemyMsg", 440),
        obj("PleaseWait", [fill(), image("ui_shade", color="#0E1830", raycastTarget=True)]),
        {"template": "MenuRateUs", "name": "MenuRateUs", "active": False},
    ], active=False)
