# The battle scene's HUD pieces around the controller: the online top bar with its stat pop-ups,
# the crown-taken banner, the flying crown, the pause button and menu, the tutorial overlay, the
# low-health pop-up, the background parallax, touch steering and the back key. make-battle-scene
# calls add_to(scene) once.
from ui import button, full, image, node, rect, text

C = "@Canvas"
BLUE, RED, GOLD, INK_SOFT = "#2F7BEA", "#E0413A", "#FFC83D", "#33415C"


def _find(objects, name):
    return next(o for o in objects if o["name"] == name)


# ---- the online top bar ---------------------------------------------------------------------------

def _stat_panel(name, comp, x_anchor):
    # Built at twice its size: it opens to scale 0.5.
    p = f"{C}/HudCrown/{name}"
    rows = [("TotalGames", "Total Games"), ("Wins", "Online Wins"), ("Trophies", "Highest Trophies"),
            ("Streak", "Highest Win Streak")]
    kids = [node("txtStats", [rect((0, 1), (1, 1), (0, 90), (0, -60)), text("Stats", 64, "#D9921A", outline=None)])]
    for i, (key, label) in enumerate(rows):
        y = -170 - i * 110
        kids.append(node("lbl" + key, [rect((0, 1), (0, 1), (560, 90), (330, y)), text(label, 50, INK_SOFT, align=3, outline=None)]))
        kids.append(node("val" + key, [rect((1, 1), (1, 1), (220, 90), (-150, y)), text("0", 58, INK_SOFT, align=5, outline=None)]))
    fields = {"component": comp, "txtStats": p + "/txtStats",
              "txtTotalGames": p + "/lblTotalGames", "txtOnlineWin": p + "/lblWins",
              "txtHighestTrophies": p + "/lblTrophies", "txtHighestWinStreak": p + "/lblStreak",
              "txtTotalGamesCount": p + "/valTotalGames", "txtWinsCount": p + "/valWins",
              "txtHighestTropiesCount": p + "/valTrophies", "txtHighestWinStreakCount": p + "/valStreak"}
    panel = node(name, [rect((x_anchor, 1), (x_anchor, 1), (880, 640), (0, -120), (x_anchor, 1)),
                        image("ui_dialog", sliced=True), fields], kids, active=False)
    panel["scale"] = [0, 0, 1]
    return panel


def _side(name, hero):
    # One side of the bar: photo (the stat button), name, trophies, crowns and the hero's health.
    a = 0 if hero else 1
    sign = 1 if hero else -1
    color, crown = (BLUE, "icon_crown_blue") if hero else (RED, "icon_crown_red")
    p = f"{C}/HudCrown/{name}"
    photo_method = "OnHeroPhotoclick" if hero else "OnOpponentPhotoclick"
    align = 3 if hero else 5
    kids = [
        node("Photo", [rect((a, 0.5), (a, 0.5), (96, 96), (sign * 60, 0)), image("ProfilePhoto0", ray=True),
                       button(C + "/HudCrown", photo_method)]),
        node("Name", [rect((a, 1), (a, 1), (300, 40), (sign * 270, -28)), text("Player", 30, align=align, wrap=False)]),
        node("Cups", [rect((a, 1), (a, 1), (130, 36), (sign * 470, -28)), text("0", 28, GOLD, align=align, wrap=False)],
             [node("Icon", [rect((0 if hero else 1, 0.5), (0 if hero else 1, 0.5), (36, 36), (-24 * sign, 0)),
                            image("icon_trophy", aspect=True)])]),
        node("HealthBar", [rect((a, 0), (a, 0), (380, 30), (sign * 310, 26)), image("ui_bar_back", sliced=True),
                           {"component": "ProgressbarWinScreen", "bar": p + "/HealthBar/Fill", "barFill": p + "/HealthBar/Fill",
                            "isBlueActive": hero}],
             [node("Fill", [rect((0, 0), (1, 1), (-8, -8)),
                            {"component": "Image", "sprite": "ui_bar_fill_blue" if hero else "ui_shade", "type": 3,
                             "fillMethod": 0, "fillOrigin": 0 if hero else 1, "fillAmount": 1, "raycastTarget": False,
                             "color": "#FFFFFF" if hero else RED}]),
              node("Heart", [rect((0 if hero else 1, 0.5), (0 if hero else 1, 0.5), (40, 40), (-4 * sign, 0)),
                             image("icon_heart", aspect=True)]),
              node("Health", [full(), text("0", 24, wrap=False)])]),
        node("Crown", [rect((1 - a, 0.5), (1 - a, 0.5), (70, 70), (-sign * 60, 6)), image(crown, aspect=True)],
             [node("Count", [rect((0.5, 0), (0.5, 0), (70, 40), (0, -8)), text("0", 34, wrap=False)])]),
    ]
    return node(name, [rect((a, 1), (a, 1), (620, 110), (sign * 20 if hero else -130, -10), (a, 1)),
                       image("ui_panel", sliced=True, color="#FFFFFF" if hero else "#FFE4E0")], kids)


def hud_crown():
    h = C + "/HudCrown"
    comp = {"component": "HudCrown",
            "txtHeroCrownCount": h + "/Hero/Crown/Count", "txtEnemyCrownCount": h + "/Enemy/Crown/Count",
            "txtNameHero": h + "/Hero/Name", "txtNameEnemy": h + "/Enemy/Name",
            "txtHealtCountHero": h + "/Hero/HealthBar/Health", "txtHealtCountEnemy": h + "/Enemy/HealthBar/Health",
            "txtCupCountHero": h + "/Hero/Cups", "txtCupCountEnemy": h + "/Enemy/Cups",
            "healthBarHero": h + "/Hero/HealthBar", "healthBarEnemy": h + "/Enemy/HealthBar",
            "imgPhotoHero": h + "/Hero/Photo", "imgPhotoEnemy": h + "/Enemy/Photo",
            "imgCrownHero": h + "/Hero/Crown", "imgCrownEnemy": h + "/Enemy/Crown",
            "objHeroStat": h + "/Hero/Photo", "btnHeroStat": h + "/Hero/Photo",
            "objOpponentHeroStat": h + "/Enemy/Photo", "btnOpponentHeroStat": h + "/Enemy/Photo",
            "objHeroStatPanelGameObject": h + "/HeroStat", "objOpponentHeroStatPanelGameObject": h + "/EnemyStat"}
    return node("HudCrown", [full(), comp],
                [_side("Hero", True), _side("Enemy", False),
                 _stat_panel("HeroStat", "HudPlayerStat", 0), _stat_panel("EnemyStat", "HudOnlinePlayerStat", 1)])


# ---- crown banner and flying crown ---------------------------------------------------------------

def banner():
    b = C + "/HudTowerDistroy"
    strips = []
    # The strips carry their side's colour in the sprite: the banner fades them in from white.
    for side, ribbon in (("Blue", "ui_ribbon"), ("Red", "ui_ribbon_red")):
        strips.append(node(f"img{side}Strip1", [rect((0.5, 0.5), (0.5, 0.5), (1300, 120), (0, -14)),
                                                image(ribbon, sliced=True)], active=False))
        strips.append(node(f"img{side}Strip", [rect((0.5, 0.5), (0.5, 0.5), (1100, 170), (0, 0)),
                                               image(ribbon, sliced=True)], active=False))
    slots = []
    for i in range(3):
        x = -160 + 160 * i
        slots.append(node(f"imgCrownBlack{i + 1}", [rect((0.5, 0.5), (0.5, 0.5), (120, 120), (x, 0)),
                                                    image("icon_crown_gold", aspect=True, color="#00000000")]))
    crowns = []
    for i in range(3):
        x = -160 + 160 * i
        crowns.append(node(f"imgCrownBlue{i + 1}", [rect((0.5, 0.5), (0.5, 0.5), (120, 120), (x, 0)),
                                                    image("icon_crown_blue", aspect=True)], active=False))
        crowns.append(node(f"imgCrownRed{i + 1}", [rect((0.5, 0.5), (0.5, 0.5), (120, 120), (x, 0)),
                                                   image("icon_crown_red", aspect=True)], active=False))
    for i, (n, s) in enumerate((("imgCrossBo", "icon_crossbow"), ("imgTower", "castle_blue"), ("imgTimer", "icon_timer"))):
        crowns.append(node(n, [rect((0.5, 0.5), (0.5, 0.5), (120, 120), (-160 + 160 * i, 0)), image(s, aspect=True)],
                           active=False))
    comp = {"component": "HudTowerDistroy", "txtName": b + "/txtName",
            "defultColor": "#FFFFFF00", "defultClolorBlack": "#1D223000"}
    for n in ("imgBlueStrip", "imgBlueStrip1", "imgRedStrip", "imgRedStrip1", "imgCrossBo", "imgTower", "imgTimer"):
        comp[n] = f"{b}/{n}"
    for i in range(1, 4):
        for k in ("Black", "Blue", "Red"):
            comp[f"imgCrown{k}{i}"] = f"{b}/imgCrown{k}{i}"
    return node("HudTowerDistroy", [rect((0.5, 0.5), (0.5, 0.5), (1100, 260), (0, 170)), comp],
                strips + slots + crowns + [node("txtName", [rect((0.5, 0), (0.5, 0), (800, 40), (0, -10)), text("", 1)])])


def crown_move():
    m = C + "/CrownMove"
    kids = [node("crownHero", [full(), image("icon_crown_blue", aspect=True)], active=False),
            node("crownEnemy", [full(), image("icon_crown_red", aspect=True)], active=False),
            node("crownCrossBo", [rect((0.5, 0.5), (0.5, 0.5), (110, 110), (-90, 0)), image("icon_crossbow", aspect=True)],
                 active=False),
            node("crownTower", [rect((0.5, 0.5), (0.5, 0.5), (110, 110), (0, 0)), image("castle_blue", aspect=True)],
                 active=False),
            node("crownTime", [rect((0.5, 0.5), (0.5, 0.5), (110, 110), (90, 0)), image("icon_timer", aspect=True)],
                 active=False)]
    comp = {"component": "CrownMove"}
    for k in ("crownHero", "crownEnemy", "crownCrossBo", "crownTower", "crownTime"):
        comp[k] = f"{m}/{k}"
    return node("CrownMove", [rect((0, 0), (0, 0), (110, 110), (0, 0)), comp], kids)


# ---- pause --------------------------------------------------------------------------------------

def pause_button():
    """The HUD's pause button, the controller's objBtnPause."""
    return node("btnPause", [rect((1, 1), (1, 1), (96, 96), (-66, -60)), image("icon_pause", ray=True, aspect=True),
                             {"component": "PauseButton", "menuPause": C + "/MenuPause", "showAd": True},
                             button(C + "/btnPause", "OnClick")], active=False)


def _switch(name, y, on_obj, txt, off_txt, on_txt, method):
    p = f"{C}/MenuPause/Dialog/{name}"
    return node(name, [rect((0.5, 1), (0.5, 1), (640, 100), (0, y))],
                [node(txt, [rect((0, 0.5), (0, 0.5), (300, 80), (160, 0)), text(name, 46, align=3)]),
                 node("Switch", [rect((1, 0.5), (1, 0.5), (220, 90), (-120, 0)), image("ui_button_grey", sliced=True, ray=True),
                                 button(C + "/MenuPause", method)],
                      [node(off_txt, [full(), text("OFF", 40, wrap=False)]),
                       node(on_obj, [full(), image("ui_button_green", sliced=True)],
                            [node(on_txt, [full(), text("ON", 40, wrap=False)])])])])


def menu_pause():
    d = C + "/MenuPause/Dialog"
    comp = {"component": "MenuPause", "objPauseButton": C + "/btnPause",
            "objMusicOn": d + "/Music/Switch/MusicOn", "objSoundOn": d + "/Sound/Switch/SoundOn",
            "txtPause": d + "/txtPause", "txtMusic": d + "/Music/txtMusic", "txtSound": d + "/Sound/txtSound",
            "txtQuit": d + "/btnQuit/txtQuit", "txtRestart": d + "/btnRestart/txtRestart", "txtResume": d + "/btnResume/txtResume",
            "txtMOff": d + "/Music/Switch/txtMOff", "txtSOff": d + "/Sound/Switch/txtSOff",
            "txtMON": d + "/Music/Switch/MusicOn/txtMON", "txtSON": d + "/Sound/Switch/SoundOn/txtSON"}
    buttons = []
    for i, (n, sprite, label, method) in enumerate((("btnResume", "ui_button_green", "Resume", "OnResume"),
                                                     ("btnRestart", "ui_button_yellow", "Restart", "OnRestart"),
                                                     ("btnQuit", "ui_button_red", "Quit", "OnQuit"))):
        buttons.append(node(n, [rect((0.5, 0), (0.5, 0), (250, 110), (-270 + 270 * i, 80)), image(sprite, sliced=True, ray=True),
                                button(C + "/MenuPause", method)],
                            [node("txt" + n[3:], [full(), text(label, 42, wrap=False)])]))
    dialog = node("Dialog", [rect((0.5, 0.5), (0.5, 0.5), (880, 640), (0, 30)), image("ui_dialog", sliced=True)],
                  [node("txtPause", [rect((0, 1), (1, 1), (0, 100), (0, -70)), text("Paused", 72, GOLD)]),
                   _switch("Music", -190, "MusicOn", "txtMusic", "txtMOff", "txtMON", "OnMusicClick"),
                   _switch("Sound", -310, "SoundOn", "txtSound", "txtSOff", "txtSON", "OnSoundClick"),
                   *buttons])
    # Built shown: it sets itself up with the scene, then hides.
    return node("MenuPause", [full(), image("ui_shade", color="#0B1220C8", ray=True), comp], [dialog])


# ---- tutorial -----------------------------------------------------------------------------------

def _slot_tap(slot, step):
    # Over a hand slot: deploys that card and moves the tutorial on.
    return node("Tap", [rect((0.5, 0), (0.5, 0), (170, 196), (-330 + 200 * slot, 150)), image("ui_shade", color="#00000000", ray=True),
                        {"component": "Button", "onClick": [{"target": "@Controller", "method": f"buttonClicked{slot}"},
                                                            {"target": C + "/MenuFTUEIngame", "method": f"OnClickSetCounter{step}"}]}])


def _panel(name, txt, step=None, y=150, card=None, size=(1100, 220), x=0):
    kids = [node(txt, [rect((0, 0), (1, 1), (-60, -30)), text("", 46)])]
    body = node("Box", [rect((0.5, 0.5), (0.5, 0.5), size, (x, y)), image("ui_dialog", sliced=True)], kids)
    children = []
    if step is not None and card is None:
        children.append(node("Tap", [full(), image("ui_shade", color="#00000000", ray=True),
                                     button(C + "/MenuFTUEIngame", f"OnClickSetCounter{step}")]))
    children.append(body)
    if card is not None:
        children.append(_slot_tap(card, step))
        children.append(node("Hand", [rect((0.5, 0), (0.5, 0), (110, 110), (-330 + 200 * card + 40, 290)),
                                      image("ui_hand", aspect=True)]))
    return node(name, [full()], children, active=False)


def _place(name, x_anchor):
    hand_x = 0.75 if x_anchor else 0.25
    return node(name, [rect((x_anchor * 0.5, 0), (0.5 + x_anchor * 0.5, 1), (0, 0)), image("ui_shade", color="#FFFFFF26")],
                [node("Hand", [rect((0.5, 0.5), (0.5, 0.5), (150, 150), (0, -60)), image("ui_hand", aspect=True)])],
                active=False)


def tutorial():
    t = C + "/MenuFTUEIngame"
    comp = {"component": "MenuFTUEIngame", "gameStarter": "@GameStarter",
            "obBlackGredient": t + "/Dimmer", "objTapToContinue": t + "/TapToContinue",
            "objPlaceLeft": t + "/PlaceLeft", "objPlaceRight": t + "/PlaceRight",
            "txtTapToContinue": t + "/TapToContinue/txtTapToContinue"}
    panels = [("obj1WelCome", "txtWelcomToKolvane", dict(step=2, y=60)),
              ("obj2LetCover", "txtLetsCoversome", dict(step=3, y=60)),
              ("obj3RightClick", "txtTapRightSide", dict(y=230, size=(1000, 160))),
              ("obj4AttackAtomatic", "Txt4ChampionWillAttack", dict(y=230, size=(1000, 160))),
              ("obj5LeftClick", "txtTapAndHoldLeftSide", dict(y=230, size=(1000, 160))),
              ("obj6NoLetsCombine", "txtNowLetscombine", dict(step=8, y=60)),
              ("obj7Tap1stCard", "txtTapOnTheCARD", dict(step=9, y=20, card=0, size=(800, 140), x=-170)),
              ("obj8Tap2ndCard", "txtTapOnTheCARD1", dict(step=10, y=20, card=1, size=(800, 140), x=-170))]
    kids = [node("Dimmer", [full(), image("ui_shade", color="#000000A0")], active=False),
            _place("PlaceLeft", 0), _place("PlaceRight", 1)]
    for name, txt, kw in panels:
        comp[name] = f"{t}/{name}"
        comp[txt] = f"{t}/{name}/Box/{txt}"
        kids.append(_panel(name, txt, **kw))
    kids.append(node("TapToContinue", [rect((0.5, 0), (0.5, 0), (700, 70), (0, 330))],
                     [node("txtTapToContinue", [full(), text("Tap to Continue", 44)])], active=False))
    return node("MenuFTUEIngame", [full(), comp], kids)


def low_health_popup():
    return node("LowHealthPopup", [rect((0.5, 0.5), (0.5, 0.5), (900, 130), (0, 260)), image("ui_ribbon_red", sliced=True)],
                [node("Icon", [rect((0, 0.5), (0, 0.5), (90, 90), (80, 10)), image("icon_warning", aspect=True)]),
                 node("txtWelcomToKolvane", [rect((0, 0), (1, 1), (-220, -20), (30, 10)), text("", 42)])], active=False)


# ---- into the scene -----------------------------------------------------------------------------

def add_to(scene):
    objs = scene["objects"]
    bgs = _find(objs, "Backgrounds")
    layers, scales = [], []
    for arena in bgs["children"]:
        for layer, k in (("Far", 0.04), ("Mid", 0.08), ("Near", 0.14)):
            layers.append(f"@Backgrounds/{arena['name']}/{layer}")
            scales.append(k)
    bgs["components"] += [{"component": "Parallaxing", "backgrounds": layers, "parallaxScales": scales, "smoothing": 1},
                          {"component": "BgMovementSingleton"}]
    # The skies drift with the camera as it follows the hero, so they read as far away.
    skies = [f"@Backgrounds/{arena['name']}/Sky" for arena in bgs["children"]]
    objs.append(node("SkyParallax", [{"component": "ParallaxingUI", "backgrounds": skies,
                                      "parallaxScales": [-0.85] * len(skies), "smoothing": 50,
                                      "heroPostionObject": "@Main Camera"}]))
    objs.append(node("BackKey", [{"component": "BackKeyEventsHandler", "menuPause": C + "/MenuPause"}]))
    canvas = _find(objs, "Canvas")
    kids = canvas["children"]
    # The top bar under the timer; banner, crown and pop-up over the play; menus above everything.
    kids.insert(0, hud_crown())
    result = next(i for i, k in enumerate(kids) if k["name"] == "MenuWinLose")
    kids[result:result] = [banner(), low_health_popup(), crown_move(), tutorial()]
    kids.append(menu_pause())
