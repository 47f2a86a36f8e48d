#!/usr/bin/env python3
# The home scene's own menus: settings with its language picker, the profile editor with the avatar
# picker, the login screen and the menu tutorial overlay, plus the top bar's free chest. home.py
# hangs these nodes in its frame. Each overlay carries a full-screen blocker, so the top bar under
# it takes no taps while it is up.
from contrast import readable_texts
from ui import INK, button, full, image, label, line, node, rect

GOLD = "#FFC83D"
PALE = "#C9D6EA"
LANGS = ["English", "Deutsch", "Hindi", "Español", "Français", "Português", "Русский", "Indonesia"]
TICKS = ["objBtnActiveEnglish", "objBtnActiveGerman", "objBtnActiveHindi", "objBtnActiveSpanish",
         "objBtnActiveFrench", "objBtnActivePortuguese", "objBtnActiveRussian", "objBtnActiveLatin"]
LABELS = ["txtLEnglish", "TxtLGerman", "TextHindi", "TextSpanish", "TextFrench", "TextPortuguese", "TextRussian",
          "TextLatin"]


def btn(name, s, sprite, r, target, method, txt="Text", size=34, outline=INK):
    return node(name, [r, image(sprite, sliced=True, ray=True), button(target, method)], [
        line(txt, s, rect((0, 0), (1, 1), (-16, 0), (0, 3)), size, outline=outline),
    ])


def blocker():
    return node("Shade", [full(), image("ui_shade", ray=True)])


def box(size, kids, pos=(0, -20)):
    return node("Panel", [rect(size=size, pos=pos), image("ui_dialog", sliced=True, ray=True)], kids)


def close_x(target, method, pos):
    return node("BtnClose", [rect((1, 1), (1, 1), (80, 80), pos), image("ui_button_red", sliced=True, ray=True),
                             button(target, method)], [
        label("Text", "X", rect((0, 0), (1, 1), (0, 0), (0, 2)), 44),
    ])


# ---- settings ------------------------------------------------------------------------------------

def switch(name, y, method, on_txt, off_txt, me):
    return node(name, [rect(size=(230, 84), pos=(170, y)), image("ui_button_grey", sliced=True, ray=True),
                       button(me, method)], [
        line(off_txt, "OFF", rect((0, 0), (1, 1), (0, 0), (0, 3)), 34),
        node("On", [full(), image("ui_button_green", sliced=True)], [
            line(on_txt, "ON", rect((0, 0), (1, 1), (0, 0), (0, 3)), 34),
        ]),
    ])


def language_buttons(p, comp, at=None):
    """The eight language buttons of the picker at path p (hung at path at, p itself by default), two
    columns, each with its tick; their ticks and labels go into the picker's component."""
    at = at or p
    kids = []
    for i, lang in enumerate(LANGS):
        col, row = i % 2, i // 2
        x, y = -190 + col * 380, 150 - row * 100
        kids.append(node(f"BtnLanguage{i}", [rect(size=(340, 84), pos=(x, y)), image("ui_button_blue", sliced=True, ray=True),
                                             button(p, f"OnClickLanguage{i}")], [
            line("Label", lang, rect((0, 0), (1, 1), (-70, 0), (-20, 3)), 32),
            node("Tick", [rect((1, 0.5), (1, 0.5), (50, 50), (-36, 0)), image("ui_button_green", sliced=True)], [
                line("Mark", "✓", rect((0, 0), (1, 1), (0, 0)), 32),
            ], active=False),
        ]))
        comp[TICKS[i]] = f"{at}/BtnLanguage{i}/Tick"
        comp[LABELS[i]] = f"{at}/BtnLanguage{i}/Label"
    return kids


def redrawn_screens():
    """The home screens a language change redraws at once, in the pickers' order."""
    return {"menuCommon": "@Canvas/MenuCommon", "menuShop": "@Canvas/MenuShop", "menuSetting": "@Canvas/MenuSetting",
            "menuBattle": "@Canvas/MenuBattle",
            "menuCardEnemySelectInfoAndUse": "@Canvas/MenuCard/MenuCardEnemySelectInfoAndUse",
            "menuShopSpecialOffer": "@Canvas/MenuShop/Scroll/Viewport/Content/SpecialOffer",
            "menuShopValueOffer": "@Canvas/MenuShop/Scroll/Viewport/Content/ValueOffer",
            "menuCardSelection": "@Canvas/MenuCard",
            "chestRightHudBattles": [f"@Canvas/MenuBattle/ChestSlot{i}" for i in range(4)]}


def language_picker(me):
    p = me + "/Panel/LanguagePicker"
    comp = {"component": "MenuLanguageSelection", "txtLSelectLanguage": p + "/TxtLSelectLanguage", **redrawn_screens()}
    kids = [label("TxtLSelectLanguage", "Select Language", rect((0, 1), (1, 1), (-40, 70), (0, -50)), 44, color=GOLD)]
    kids += language_buttons(p, comp)
    kids.append(close_x(p, "OnClickCancel", (-20, -20)))
    return node("LanguagePicker", [full(), image("ui_dialog", sliced=True, ray=True), comp], kids, active=False)


def first_language():
    """The first launch's full-screen picker: the same eight buttons, and Ok keeps the shown choice."""
    me = "@Canvas/MenuFirstLanguage"
    p = me + "/Panel"
    comp = {"component": "MenuFirstLanguage", "txtLSelectLanguage": p + "/Title", **redrawn_screens(),
            "menuLogin": "@Canvas/MenuLogin"}
    kids = [label("Title", "Select Language", rect((0, 1), (1, 1), (-60, 80), (0, -62)), 50, color=GOLD)]
    kids += [node("Buttons", [rect(size=(800, 420), pos=(0, 20))], language_buttons(me, comp, p + "/Buttons"))]
    kids.append(node("BtnOk", [rect((0.5, 0), (0.5, 0), (300, 100), (0, 80)), image("ui_button_green", sliced=True, ray=True),
                               button(me, "OnClickCancel")], [
        label("Label", "Ok", rect((0, 0), (1, 1), (0, 0), (0, 4)), 40),
    ]))
    return node("MenuFirstLanguage", [full(), comp], [
        node("Backdrop", [full(), image("ui_panel", sliced=True, color="#22324F", ray=True)]),
        node("Panel", [rect((0.5, 0.5), (0.5, 0.5), (880, 720), (0, -10)), image("ui_dialog", sliced=True)], kids),
    ], active=False)


def settings():
    me = "@Canvas/MenuSetting"
    pp = me + "/Panel"
    left = [
        line("TxtLMusic", "Music", rect(size=(300, 60), pos=(-160, 190)), 38, align=3),
        switch("BtnMusic", 190, "OnMusicClick", "TxtLMOn", "TxtLMOff", me),
        line("TxtLSound", "Sound", rect(size=(300, 60), pos=(-160, 90)), 38, align=3),
        switch("BtnSound", 90, "OnSoundClick", "TxtLSOn", "TxtLSOff", me),
    ]
    kids = [
        line("TxtLSetting", "Settings", rect((0, 1), (1, 1), (-40, 80), (0, -56)), 52, color=GOLD),
        node("Left", [rect(size=(640, 520), pos=(-330, -20))], left + [
            btn("BtnLanguage", "English", "ui_button_blue", rect(size=(560, 84), pos=(0, -30)), me, "OnClickLanguage",
                "TxtLanguge", 34),
            line("TxtLSelectLanguage", "Select Language", rect(size=(560, 40), pos=(0, 30)), 26, color=PALE),
            btn("BtnRateUs", "Rate us", "ui_button_yellow", rect(size=(270, 84), pos=(-145, -140)), me, "OnClickRateUs",
                "TextRateus", 32, outline="#7A4A0E"),
            btn("BtnPrivacy", "Privacy Policy", "ui_button_blue", rect(size=(270, 84), pos=(145, -140)), me,
                "OnClickPrivacyPolicy", "TextPravaciPolicy", 28),
        ]),
        node("Right", [rect(size=(560, 520), pos=(330, -20)), image("ui_panel", sliced=True)], [
            label("TxtLConnectWithAnAccountBelow", "", rect((0, 1), (1, 1), (-50, 170), (0, -100)), 28),
            line("TxtGoogle", "Google", rect(size=(200, 50), pos=(-130, -40)), 34, align=3),
            btn("BtnGoogle", "Login", "ui_button_green", rect(size=(220, 84), pos=(130, -40)), me, "OnClickGoogleSighIn",
                "TxtGoogleLogin", 32),
            line("TxtFacebook", "Facebook", rect(size=(200, 50), pos=(-130, -150)), 34, align=3),
            btn("BtnFacebook", "Login", "ui_button_blue", rect(size=(220, 84), pos=(130, -150)), me, "OnClickFasebookSighIn",
                "TxtFbLogin", 32),
        ]),
        close_x(me, "OnCancel", (-24, -24)),
        language_picker(me),
    ]
    comp = {"component": "MenuSetting", "objMusicOn": pp + "/Left/BtnMusic/On", "objSoundOn": pp + "/Left/BtnSound/On",
            "objMenuLanguageSelection": pp + "/LanguagePicker", "txtLanguge": pp + "/Left/BtnLanguage/TxtLanguge",
            "txtFbLogin": pp + "/Right/BtnFacebook/TxtFbLogin", "txtGoogleLogin": pp + "/Right/BtnGoogle/TxtGoogleLogin",
            "txtLSetting": pp + "/TxtLSetting", "txtLMusic": pp + "/Left/TxtLMusic", "txtLSound": pp + "/Left/TxtLSound",
            "txtLSelectLanguage": pp + "/Left/TxtLSelectLanguage",
            "txtLConnectWithAnAccountBelow": pp + "/Right/TxtLConnectWithAnAccountBelow",
            "TextRateus": pp + "/Left/BtnRateUs/TextRateus", "TextPravaciPolicy": pp + "/Left/BtnPrivacy/TextPravaciPolicy",
            "txtLMOn": pp + "/Left/BtnMusic/On/TxtLMOn", "txtLSOn": pp + "/Left/BtnSound/On/TxtLSOn",
            "txtLMOff": pp + "/Left/BtnMusic/TxtLMOff", "txtLSOff": pp + "/Left/BtnSound/TxtLSOff"}
    return node("MenuSetting", [full(), comp], [blocker(), box((1360, 720), kids)], active=False)


# ---- profile ----------------------------------------------------------------------------------------

# The level and trophy rows have no label of their own to translate: their icons stand for them.
STATS = [("TxtCrounCount", "txtCrounCount", "icon_crown_gold", None), ("TxtCupsCount", "txtCupsCount", "icon_trophy", None),
         ("TxtWinsCount", "txtWinsCount", "Online Wins", "txtOnlineWin"),
         ("TxtCardFoundCound", "txtCardFoundCound", "Card Found", "txtCardFound"),
         ("TxtHighestWinStreakCount", "txtHighestWinStreakCount", "Highest Win Streak", "txtHighestWinStreak"),
         ("TxtHighestTropiesCount", "txtHighestTropiesCount", "Highest Trophies", "txtHighestTrophies"),
         ("TxtTotalGamesCount", "txtTotalGamesCount", "Total Games", "txtTotalGames"),
         ("TxtLevelsCopletedCount", "txtLevelsCopletedCount", "Levels Completed", "txtLevelsCompleted")]


def avatar_picker(me):
    a = me + "/Panel/Avatar"
    kids = [
        line("TxtAvatar", "Avatar", rect((0, 1), (1, 1), (-40, 70), (0, -50)), 46, color=GOLD),
        line("TxtAvatarMsg", "Choose your avatar", rect((0, 1), (1, 1), (-40, 44), (0, -108)), 30, color=PALE),
        node("Preview", [rect((0, 0.5), (0, 0.5), (170, 170), (130, 40)), image("ProfilePhoto0", aspect=True)]),
    ]
    for i in range(10):
        col, row = i % 5, i // 5
        kids.append(node(f"Avatar{i}", [rect(size=(140, 140), pos=(-140 + col * 160, 90 - row * 170)),
                                        image("ui_panel", sliced=True, ray=True), button(a, f"SelectImage{i}")], [
            node("Photo", [rect(size=(120, 120)), image(f"ProfilePhoto{i}", aspect=True)]),
            node("Tick", [rect((1, 0), (1, 0), (46, 46), (-14, 14)), image("ui_button_green", sliced=True)], [
                line("Mark", "✓", rect((0, 0), (1, 1), (0, 0)), 30),
            ], active=False),
        ]))
    kids.append(btn("BtnUse", "Use", "ui_button_green", rect((0.5, 0), (0.5, 0), (280, 90), (0, 70)), a, "OnClickUse",
                    "TxtUse", 40))
    kids.append(close_x(a, "OnClickCancel", (-20, -20)))
    comp = {"component": "MenuAvatar", "txtAvatar": a + "/TxtAvatar", "txtAvatarMsg": a + "/TxtAvatarMsg",
            "txtUse": a + "/BtnUse/TxtUse", "myPhoto": a + "/Preview", "imgTicks": [f"{a}/Avatar{i}/Tick" for i in range(10)]}
    return node("Avatar", [full(), image("ui_dialog", sliced=True, ray=True), comp], kids, active=False)


def profile():
    me = "@Canvas/MenuEditProfile"
    pp = me + "/Panel"
    stats = []
    for k, (name, field, lab, lab_field) in enumerate(STATS):
        col, row = k % 2, k // 2
        x, y = -190 + col * 380, 120 - row * 92
        stats.append(node(f"Stat{k}", [rect(size=(360, 82), pos=(x, y)), image("ui_panel", sliced=True)], [
            line(f"TxtL{k}", lab, rect((0, 0), (0.68, 1), (-16, 0), (14, 0)), 24, align=3, color=PALE) if lab_field else
            node(f"Icon{k}", [rect((0, 0.5), (0, 0.5), (60, 60), (50, 0)), image(lab, aspect=True)]),
            line(name, "0", rect((0.68, 0), (1, 1), (-12, 0)), 32, align=5),
        ]))
    kids = [
        line("TxtPlayerProfile", "Player Profile", rect((0, 1), (1, 1), (-40, 80), (0, -56)), 52, color=GOLD),
        node("Photo", [rect((0, 1), (0, 1), (170, 170), (140, -200)), image("ProfilePhoto0", ray=True, aspect=True),
                       button(me, "OnClickPhoto")]),
        node("InputName", [rect((0, 1), (0, 1), (470, 84), (510, -170)), image("ui_panel", sliced=True, ray=True),
                           {"component": "InputField", "textComponent": pp + "/InputName/Text",
                            "placeholder": pp + "/InputName/Placeholder", "characterLimit": 13}], [
            line("Placeholder", "Enter name here", rect((0, 0), (1, 1), (-30, 0)), 30, color="#9AA8BC", bold=False,
                 outline=None),
            line("Text", "", rect((0, 0), (1, 1), (-30, 0)), 36),
        ]),
        line("TxtMax9Characters", "Max 13 Characters", rect((0, 1), (0, 1), (470, 36), (510, -236)), 24, color=PALE),
        node("LogInStreak", [rect((1, 1), (1, 1), (400, 110), (-250, -190))], [
            node("Medal", [rect((0, 0.5), (0, 0.5), (90, 90), (50, 0)), image("medal_bronze", aspect=True)]),
            label("Txt12day", "", rect((0, 0), (1, 1), (-110, 0), (50, 0)), 28, align=3),
        ], active=False),
        line("TxtStatus", "Stats", rect((0.5, 1), (0.5, 1), (400, 50), (0, -300)), 36, color=GOLD),
        node("Stats", [rect(size=(780, 380), pos=(-150, -150))], stats),
        node("Accounts", [rect((1, 0), (1, 0), (300, 300), (-190, 200))], [
            line("TxtGoogle", "Google", rect(size=(260, 40), pos=(0, 120)), 28),
            btn("BtnGoogle", "Login", "ui_button_green", rect(size=(240, 80), pos=(0, 60)), me, "OnClickGoogleLogin",
                "TxtGoogleLogin", 32),
            line("TxtFacebook", "Facebook", rect(size=(260, 40), pos=(0, -20)), 28),
            btn("BtnFacebook", "Login", "ui_button_blue", rect(size=(240, 80), pos=(0, -80)), me, "OnClickFaceBookLogin",
                "TxtFbLogin", 32),
        ]),
        close_x(me, "OnClickCancel", (-24, -24)),
        avatar_picker(me),
    ]
    comp = {"component": "MenuEditProfile", "inputName": pp + "/InputName", "myPhoto": pp + "/Photo",
            "imgMedal": pp + "/LogInStreak/Medal", "txt12day": pp + "/LogInStreak/Txt12day",
            "objLogInStreak": pp + "/LogInStreak", "txtPlayerProfile": pp + "/TxtPlayerProfile",
            "txtMax9Characters": pp + "/TxtMax9Characters", "txtEnterNameHere": pp + "/InputName/Placeholder",
            "txtStatus": pp + "/TxtStatus", "txtFbLogin": pp + "/Accounts/BtnFacebook/TxtFbLogin",
            "txtGoogleLogin": pp + "/Accounts/BtnGoogle/TxtGoogleLogin", "avatarObject": pp + "/Avatar"}
    for k, (name, field, lab, lab_field) in enumerate(STATS):
        comp[field] = f"{pp}/Stats/Stat{k}/{name}"
        if lab_field:
            comp[lab_field] = f"{pp}/Stats/Stat{k}/TxtL{k}"
    return node("MenuEditProfile", [full(), comp], [blocker(), box((1400, 760), kids)], active=False)


# ---- login ------------------------------------------------------------------------------------------

def login():
    me = "@Canvas/MenuLogin"
    pp = me + "/Panel"
    kids = [
        line("TxtLogIn", "Log in", rect((0, 1), (1, 1), (-40, 90), (0, -70)), 60, color=GOLD),
        label("TxtSecureYourAccountByLoggin", "", rect((0, 1), (1, 1), (-80, 70), (0, -150)), 32, color=INK, outline=None),
        btn("BtnGoogle", "Sign in with google", "ui_button_green", rect(size=(560, 100), pos=(0, 40)), me,
            "OnClickSignInWithGoogle", "TxtSingWithGoole", 38),
        btn("BtnFacebook", "Login with facebook", "ui_button_blue", rect(size=(560, 100), pos=(0, -80)), me,
            "OnClickLoginWithFacebook", "TxtLoginWithFaceBook", 38),
        btn("BtnGuest", "Play as guest", "ui_button_yellow", rect(size=(560, 100), pos=(0, -200)), me, "OnClickPlayAsGuest",
            "TxtPlayAsGuest", 38, outline="#7A4A0E"),
    ]
    comp = {"component": "MenuLogin", "objMenuChallenges": "@Canvas/MenuChalleges", "txtLogIn": pp + "/TxtLogIn",
            "txtSecureYourAccountByLoggin": pp + "/TxtSecureYourAccountByLoggin",
            "txtPlayAsGuest": pp + "/BtnGuest/TxtPlayAsGuest", "txtLoginWithFaceBook": pp + "/BtnFacebook/TxtLoginWithFaceBook",
            "txtSingWithGoole": pp + "/BtnGoogle/TxtSingWithGoole"}
    return node("MenuLogin", [full(), comp], [
        node("Backdrop", [full(), image("splash_art", ray=True)]),
        box((900, 620), kids, pos=(0, -40)),
    ], active=False)


def sign_in():
    return node("FirebaseGoogleSignIn", [{"component": "FirebaseGoogleSignIn"}])


# ---- the menu tutorial overlay ---------------------------------------------------------------------

HINTS = ["Tap the chest to see what is inside.", "", "The chest is unlocking. Wait for it to open.",
         "Open the Cards tab to see your cards.", "Tap this card.", "Upgrade your card.", "", "Back to Battle!"]


def tutorial_overlay():
    me = "@Canvas/MenuFTUEBlackScreen"
    kids = [node("Dim", [full(), image("ui_shade", color="#FFFFFFB0")]),
            # Over the dimming of the step that frames a card without cutting it out: every touch but
            # the card's and its panel's buttons' stops here.
            node("Shield", [full(), {"component": "TouchShield"}], active=False)]
    # Around a hole, four pieces of the same shade that take every touch outside it.
    shades = ["ShadeBelow", "ShadeAbove", "ShadeLeft", "ShadeRight"]
    for name in shades:
        kids.append(node(name, [rect((0, 0), (0, 0), (0, 0), (0, 0), (0, 0)),
                                image("ui_shade", color="#FFFFFFB0", ray=True)], active=False))
    holes = {1: "Hole1", 5: "Hole5", 6: "Hole6"}
    for name in ["Hole1", "Hole5", "Hole6", "HoleCard1", "HoleCard2", "HoleCard3", "HoleCard4"]:
        kids.append(node(name, [rect(size=(250, 280), pos=(-2000, 0)),
                                image("ui_tab_selected", sliced=True, color="#FFE58A60")]))
    for i, hint in enumerate(HINTS, start=1):
        kids.append(node(f"Panel{i}", [rect((0.5, 0.5), (0.5, 0.5), (700, 120), (85, 60)), image("ui_ribbon", sliced=True)], [
            label("Text", hint, rect((0, 0), (1, 1), (-60, -10)), 32),
        ] if hint else [], active=False))
    for i in range(1, 5):
        kids.append(node(f"PanelCard{i}", [rect((0.5, 0.5), (0.5, 0.5), (700, 120), (85, 60)),
                                           image("ui_ribbon", sliced=True)], [
            label("Text", "" if i < 4 else "You can also switch Battle Deck", rect((0, 0), (1, 1), (-60, -10)), 32),
        ], active=False))
    comp = {"component": "MenuFTUEBlackScreen", "rectPos1": me + "/Hole1", "rectPos5": me + "/Hole5",
            "rectPos6": me + "/Hole6", "txtYou_can_also_switch_Battle_Deck": me + "/PanelCard4/Text", "objDim": me + "/Dim",
            "objShield": me + "/Shield",
            "objCardPanelButtons": [f"@Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/{b}"
                                    for b in ("btnUse", "btnInfo", "btnUpgrade", "btnBigInfo", "btnBigUpgrade")]}
    for name in shades:
        comp["rect" + name] = f"{me}/{name}"
    for i in range(1, 9):
        comp[f"objShowFTUE_{i}"] = f"{me}/Panel{i}"
    for i in range(1, 5):
        comp[f"objShowFTUECard_{i}"] = f"{me}/PanelCard{i}"
        comp[f"rectCardChangePos{i}"] = f"{me}/HoleCard{i}"
    return node("MenuFTUEBlackScreen", [full(), comp], kids)


# ---- the top bar's free chest ---------------------------------------------------------------------

def free_chest(page="@Canvas/MenuBattle"):
    """The free chest under the top bar's right end, on the Battle page only (other pages fill that
    corner), and the frame's fields that reach it."""
    m = "@Canvas/MenuCommon"
    f = page + "/FreeChest"
    node_ = node("FreeChest", [rect((1, 1), (1, 1), (320, 80), (-20, -172), (1, 0.5)),
                               image("ui_counter", sliced=True, ray=True), button(m, "OnClickTopHudFreeChest")], [
        node("Chest", [rect((0, 0.5), (0, 0.5), (70, 64), (40, 2)), image("chest_Wood", aspect=True)]),
        node("TopHudFreeChestOpen", [rect((0, 0), (1, 1), (-80, 0), (38, 0))], [
            line("TxtLFreeChest", "Free Chest", rect((0, 0.5), (1, 1), (0, 0), (0, -2)), 22, color="#5A3206", outline=None),
            line("TxtLOpen", "OPEN", rect((0, 0), (1, 0.55), (0, 0)), 32, color=INK, outline=None),
        ], active=False),
        node("TopHudFreeChestTimer", [rect((0, 0), (1, 1), (-80, 0), (38, 0))], [
            line("TxtLNextIn", "Next In", rect((0, 0.5), (1, 1), (0, 0), (0, -2)), 22, color=PALE),
            line("TxtFreeChestTimer", "", rect((0, 0), (1, 0.55), (-8, 0)), 20),
        ]),
    ])
    fields = {"imgTopHudFreeChest": f, "TopHudFreeChestOpen": f + "/TopHudFreeChestOpen",
              "TopHudFreeChestTimer": f + "/TopHudFreeChestTimer",
              "txtFreeChestTimer": f + "/TopHudFreeChestTimer/TxtFreeChestTimer",
              "txtLFreeChest": f + "/TopHudFreeChestOpen/TxtLFreeChest", "txtLNextIn": f + "/TopHudFreeChestTimer/TxtLNextIn",
              "txtLFreeChestOpen": f + "/TopHudFreeChestOpen/TxtLOpen", "chestState": 4, "requiredTimeToComplited": 7200}
    return node_, fields


# ---- the small panels: forced update, please wait, and the rate-us group (a template) --------------

def force_update():
    me = "@Canvas/MenuForceUpdate"
    pp = me + "/Panel"
    return node("MenuForceUpdate", [full(), {"component": "MenuForceUpdate", "txtUpdateGame": pp + "/TxtUpdateGame",
                                             "txtPleaseUpdateGameFromPlayStore": pp + "/TxtPleaseUpdateGameFromPlayStore",
                                             "txtUpdate": pp + "/BtnUpdate/TxtUpdate"}], [
        blocker(),
        box((900, 480), [
            line("TxtUpdateGame", "Update Game!", rect((0, 1), (1, 1), (-40, 90), (0, -70)), 56, color=GOLD),
            label("TxtPleaseUpdateGameFromPlayStore", "", rect((0, 0.3), (1, 0.78), (-100, 0)), 36, color=INK, outline=None),
            btn("BtnUpdate", "Update", "ui_button_yellow", rect((0.5, 0), (0.5, 0), (320, 100), (0, 80)), me,
                "OnClickUpateOnline", "TxtUpdate", 42, outline="#7A4A0E"),
        ]),
    ], active=False)


def fetching():
    return node("MenuFetching", [full(), {"component": "MenuFetching", "txtPleaseWait": "@Canvas/MenuFetching/Panel/TxtPleaseWait"}], [
        blocker(),
        box((640, 220), [line("TxtPleaseWait", "", rect((0, 0), (1, 1), (-40, 0)), 44)]),
    ], active=False)


def rate_us():
    """The rate-us popup with its feedback form and thank-you panel, for the result screens."""
    r, fb, th = "@.", "@Box/Feedback", "@Box/Thanks"
    feedback = node("Feedback", [full(), image("ui_dialog", sliced=True, ray=True),
                                 {"component": "MenuFeedBack", "menuFeedBackThanks": th, "txtFeedBack": fb + "/TxtFeedBack",
                                  "txtFeedBackNote": fb + "/TxtFeedBackNote", "txtFeedBackMsgHint": fb + "/Input/Hint",
                                  "txtFeedBackMsg": fb + "/Input", "txtSubmit": fb + "/BtnSubmit/TxtSubmit",
                                  "imgSubmit": fb + "/BtnSubmit"}], [
        line("TxtFeedBack", "Feedback", rect((0, 1), (1, 1), (-40, 80), (0, -56)), 50, color=GOLD),
        line("TxtFeedBackNote", "", rect((0, 1), (1, 1), (-40, 44), (0, -116)), 30, color=PALE),
        node("Input", [rect(size=(700, 200), pos=(0, 10)), image("ui_panel", sliced=True, ray=True),
                       {"component": "InputField", "textComponent": fb + "/Input/Text", "characterLimit": 500}], [
            label("Hint", "", rect((0, 0), (1, 1), (-40, -20)), 30, color="#9AA8BC", bold=False, outline=None, align=0),
            label("Text", "", rect((0, 0), (1, 1), (-40, -20)), 30, align=0),
        ]),
        btn("BtnSubmit", "Submit", "ui_button_green", rect((0.5, 0), (0.5, 0), (300, 90), (0, 70)), fb, "OnClickSumit",
            "TxtSubmit", 40),
        close_x(fb, "OnClickBack", (-20, -20)),
    ], active=False)
    thanks = node("Thanks", [full(), image("ui_dialog", sliced=True, ray=True),
                             {"component": "MenuFeedBackThanks", "menuFeedBack": fb, "menuRateus": r,
                              "txtFeedBack": th + "/TxtFeedBack", "txtFeedBackRec": th + "/TxtFeedBackRec",
                              "txtFeedBackThanks": th + "/TxtFeedBackThanks", "txtOk": th + "/BtnOk/TxtOk"}], [
        line("TxtFeedBack", "", rect((0, 1), (1, 1), (-40, 80), (0, -60)), 52, color=GOLD),
        line("TxtFeedBackRec", "", rect(size=(700, 60), pos=(0, 60)), 40),
        line("TxtFeedBackThanks", "", rect(size=(700, 50), pos=(0, -10)), 32, color=PALE),
        btn("BtnOk", "Ok", "ui_button_green", rect((0.5, 0), (0.5, 0), (280, 90), (0, 70)), th, "OnClickOk", "TxtOk", 40),
    ], active=False)
    box_ = node("Box", [rect(size=(860, 560)), image("ui_dialog", sliced=True, ray=True)], [
        line("TxtRateUs", "", rect((0, 1), (1, 1), (-40, 80), (0, -56)), 52, color=GOLD),
        line("TxtHavingFun", "", rect(size=(760, 60), pos=(0, 120)), 42),
        line("TxtLetUsKnow", "", rect(size=(760, 50), pos=(0, 60)), 32, color=PALE),
        btn("Btn1To4", "", "ui_button_blue", rect(size=(320, 100), pos=(-190, -80)), r, "OnClickRateUs1_4", "Txt1To4Star", 40),
        btn("Btn5", "", "ui_button_yellow", rect(size=(320, 100), pos=(190, -80)), r, "OnClickRateUs", "Txt5Star", 40,
            outline="#7A4A0E"),
        close_x(r, "OnClickBack", (-20, -20)),
        feedback, thanks,
    ])
    return node("MenuRateUs", [full(), image("ui_shade", ray=True),
                               {"component": "MenuRateUs", "menufeedback": fb, "txtRateUs": "@Box/TxtRateUs",
                                "txtHavingFun": "@Box/TxtHavingFun", "txtLetUsKnow": "@Box/TxtLetUsKnow",
                                "txt1To4Star": "@Box/Btn1To4/Txt1To4Star", "txt5Star": "@Box/Btn5/Txt5Star"}], [box_])


def write_templates():
    import json
    import os
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates", "MenuRateUs.json")
    with open(out, "w") as fh:
        fh.write(json.dumps(readable_texts(rate_us()), indent=2, ensure_ascii=False) + "\n")
    print("wrote MenuRateUs")


if __name__ == "__main__":
    write_templates()
