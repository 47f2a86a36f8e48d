// The home scene's own menus: the tutorial overlay, settings, the profile editor with its avatar
// picker, the top bar's free chest and the login screen with Google sign-in, driven headless as a
// player would and through their rules.
#include "HomeFixture.h"
#include <fstream>

#include "battle/MenuChallenges.h"
#include "core/PlayerProfile.h"
#include "core/SavingData.h"
#include "menus/MenuAvatar.h"
#include "menus/MenuBattle.h"
#include "menus/MenuEditProfile.h"
#include "menus/MenuFeedBack.h"
#include "menus/MenuRateUs.h"
#include "menus/MenuSetting.h"
#include "platform/services/Browser.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/services/SignIn.h"
#include "shop/FirebaseGoogleSignIn.h"
#include "shop/MenuLogin.h"

using S = GameState;
using G = GloalConstants;

namespace {

// Tests build a saved game with prepare(), add preferences or settings, then call startHome() and
// drive the scene with timed scripts, direct method calls or single frames. Checks read either the
// dumps a script took on the way or the live objects once it has ended. On top of HomeTest the
// fixture swaps in a browser that records addresses and a sign-in whose outcomes are scripted. It
// also clears the profile and sign-in statics, which HomeTest::ResetAll leaves alone.
class HomeMenus : public HomeTest {
protected:
    // Both pointers are borrowed: engine::Services owns the objects, and TearDown resets it. Tests
    // script outcomes and read results through them between SetUp and TearDown.
    engine::RecordingBrowser* browser = nullptr;
    engine::ScriptedSignIn* signIn = nullptr;
    // A first launch before the tutorial: the first-language picker comes first.
    void startFirstLaunch() {
        // firstRun removes the preference "StateMenuLogin" and tutorialsDone = false writes the
        // saved game with its tutorial flags on. Both are needed: a first run with the tutorials
        // done leads a guest to the Battle page instead of the tutorial battle.
        HomeSave s;
        s.firstRun = true;
        s.tutorialsDone = false;
        prepare(s);
        startHome();
    }
    // The base set-up comes first because it gives the test its own empty data folder and default
    // settings; the profile and sign-in state are cleared on top of that.
    void SetUp() override {
        HomeTest::SetUp();
        PlayerProfile::Unload();
        FirebaseGoogleSignIn::ResetStatics();
        MenuSetting::ResetGoogle = MenuEditProfile::ResetGoogle = false;
        auto b = std::make_unique<engine::RecordingBrowser>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        browser = b.get();
        engine::Services::setBrowser(std::move(b));
        auto s = std::make_unique<engine::ScriptedSignIn>();
        // The one account on hand. The scripted outcome "ok:0" signs it in, which is why later
        // checks look for the id "g-100".
        s->accounts.push_back({"g-100", "Mira Stone", ""});
        signIn = s.get();
        engine::Services::setSignIn(std::move(s));
    }
    void TearDown() override {
        FirebaseGoogleSignIn::ResetStatics();
        engine::Services::reset();
        HomeTest::TearDown();
        PlayerProfile::Unload();
        // Settings merge: a run without a time server must not reach the next test.
        settings(R"({"serverTime": "answer"})");
    }
    // Null when the path leads nowhere or the object has no Image. It finds hidden objects too, so
    // a closed page's pictures can still be read.
    static engine::Image* imageAt(const std::string& path) {
        engine::GameObject* g = at(path);
        return g ? g->getComponent<engine::Image>() : nullptr;
    }
};

// ---- the rules ----------------------------------------------------------------------------------

TEST(ProfileRules, NamesMedalsLevelsAndFreeChestTexts) {
    struct NameCase {
        const char* name;
        bool accepted;
    };
    // A name must pass both checks. " a b " is five characters long but is refused, so spaces do
    // not count towards the three needed; "Ми" is four bytes in UTF-8 and is refused, so
    // characters count, not bytes. "Ab  c" has its three letters and fails on the double space
    // alone.
    for (const NameCase& c : {NameCase{"Ab", false}, NameCase{"A b c", true}, NameCase{"Ab  c", false},
                              NameCase{"      ", false}, NameCase{"Мия", true}, NameCase{"Ми", false},
                              NameCase{" a b ", false}, NameCase{"Zoë Kraft", true}}) {
        const std::string n = c.name;
        EXPECT_EQ(MenuEditProfile::HasNormalCharcterLength(n) && !MenuEditProfile::HasConsecutiveSpaces(n), c.accepted)
            << n;
    }
    using M = MenuEditProfile::Medal;
    // Both edges of each band are listed: below 2 days no medal, 2 to 6 bronze, 7 to 14 silver, 15
    // and more gold.
    const std::pair<int, M> medals[] = {{0, M::None}, {1, M::None}, {2, M::Bronze}, {6, M::Bronze},
                                        {7, M::Silver}, {14, M::Silver}, {15, M::Gold}, {400, M::Gold}};
    for (auto [streak, medal] : medals) EXPECT_EQ(MenuEditProfile::MedalFor(streak), medal) << streak;
    // The argument is the highest unlocked level, which is itself not completed yet, so the text
    // shows one less: 13 unlocked gives 12 of 55.
    EXPECT_EQ(MenuEditProfile::LevelsCompletedText(1), "0/55");
    EXPECT_EQ(MenuEditProfile::LevelsCompletedText(13), "12/55");
    // Below a year the text is the chest slots' own time format, negative values included. The
    // switch comes at 365 * 24 * 3600 = 31536000 seconds: one second less is still a time, that
    // value itself reads "Fetching".
    EXPECT_EQ(MenuCommon::FreeChestText(7200), ChestRightHudBattle::GetTimeOntxt(7200));
    EXPECT_EQ(MenuCommon::FreeChestText(-3), ChestRightHudBattle::GetTimeOntxt(-3));
    EXPECT_EQ(MenuCommon::FreeChestText(31535999), ChestRightHudBattle::GetTimeOntxt(31535999));
    EXPECT_EQ(MenuCommon::FreeChestText(31536000), "Fetching");
}

TEST(BrowserAddresses, OnlyPlainHttpsAddressesOpen) {
    // The recording browser applies the address rule itself, so the rule can be tested without
    // opening anything.
    engine::RecordingBrowser b;
    EXPECT_TRUE(b.open("https://play.google.com/store/apps/details?id=x"));
    // One example per reason to refuse: a scheme other than https, a space, a quote with shell
    // text behind it, a script address, and https with no host.
    for (const char* bad : {"http://example.com", "file:///etc/passwd", "https://a b", "https://x\";rm -rf ~;\"",
                            "javascript:alert(1)", "https://"})
        EXPECT_FALSE(b.open(bad)) << bad;
    // A refused address leaves no record, so the list holds just the accepted one. Later tests
    // rely on this when they compare the whole list.
    EXPECT_EQ(b.opened.size(), 1u);
}

// ---- the menu tutorial overlay ---------------------------------------------------------------------

HomeSave tutorialSave(int coins, int archers) {
    HomeSave s;
    s.tutorialsDone = false;
    // prepare() runs this after it has set the tutorial flags and before it writes the save. So
    // IS_FTUE_ON goes off again while the menu flags stay on: the battle tutorial is over and the
    // menu tutorial is due. The numbers are captured by value because the function runs after
    // tutorialSave has returned.
    s.adjust = [coins, archers] {
        G::IS_FTUE_ON = false;
        G::MY_COINS = coins;
        if (G::instance) G::instance->cardCollectedCount[1] = archers;
    };
    return s;
}

// The parameter is the number of coins in the save, one value above and one below the 5 coins the
// tutorial starts with.
class TutorialStart : public HomeMenus, public ::testing::WithParamInterface<int> {};

TEST_P(TutorialStart, SetsCoinsAndArchersThenShowsTheFirstChestStep) {
    const int coins = GetParam();
    {
        prepare(tutorialSave(coins, 4));
        startHome();
        // The first dump is taken before the overlay's first step and the second after it, so
        // together they show that the step comes with a delay. The click then goes to the chest
        // slot the step points at.
        runScript(R"(
at 0.5 dump
at 1.3 dump
at 1.5 click Canvas/MenuBattle/ChestSlot0
at 1.6 dump
at 1.8 quit
)");
        ASSERT_EQ(dumps.size(), 3u);
        // The start of the menu tutorial sets these values rather than adding to them: 120 coins
        // and 3 coins both end at 5, and the 4 archers of the save at 0.
        EXPECT_EQ(G::GetMyCoins(), 5) << coins;
        EXPECT_EQ(G::instance->GetCardCollectedCount(static_cast<EnemyType>(1)), 0);
        EXPECT_NE(dumps[0].find("Canvas/MenuCommon/TopBar/Coins/TxtCoinsCount"), std::string::npos);
        EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuBattle/ChestSlot0/FillChest/ChesTapToUnlock", true));
        EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuFTUEBlackScreen/Panel1", false));
        EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuFTUEBlackScreen", true));
        EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuFTUEBlackScreen/Panel1", true));
        EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuFTUEBlackScreen/Panel3", false));
        EXPECT_TRUE(dumpSays(dumps[2], "Canvas/MenuChestInfo/pnlStartUnlock", true));
        // Tapping the chest hides the overlay while the chest's panel is open, and the step
        // counter has already moved on to 2.
        EXPECT_TRUE(dumpSays(dumps[2], "Canvas/MenuFTUEBlackScreen", false));
        EXPECT_EQ(MenuFTUEBlackScreen::STEP_COUNTER, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Coins, TutorialStart, ::testing::Values(120, 3));

TEST_F(HomeMenus, OverlayStepsShowOnePanelAndMoveOnlyTheirHoles) {
    prepare(tutorialSave(5, 0));
    startHome();
    frames(2);
    MenuFTUEBlackScreen* o = MenuFTUEBlackScreen::Instance();
    ASSERT_NE(o, nullptr);
    engine::GameObject* target = at("Canvas/MenuBattle/ChestSlot2");
    const engine::Vec2 away{-5000, -5000};
    auto centre = [](engine::GameObject* g) { return engine::RectTransform::frameOf(g).screenRect().center(); };
    // A hole counts as moved when its centre lies within one pixel of the target's on both axes.
    // Screen rectangles are compared because hole and target have different parents.
    auto moved = [&](engine::RectTransform* r) {
        const engine::Vec2 a = centre(r->gameObject()), b = centre(target);
        return std::abs(a.x - b.x) < 1 && std::abs(a.y - b.y) < 1;
    };
    // Steps 0 and 9 lie just outside the panels 1 to 8 and must show none of them, though the
    // overlay itself still comes up.
    for (int step = 0; step <= 9; ++step) {
        // The holes are parked far off before each step; otherwise a hole placed by step 1 would
        // still sit on the target and look moved in step 2.
        for (auto* r : {o->rectPos1.get(), o->rectPos5.get(), o->rectPos6.get()}) r->anchoredPosition = away;
        MenuFTUEBlackScreen::STEP_COUNTER = step;
        MenuFTUEBlackScreen::SetObjForFTUE(target);
        EXPECT_TRUE(o->gameObject()->activeSelf()) << step;
        for (int p = 1; p <= 8; ++p)
            EXPECT_EQ(o->objShowFTUE[p - 1]->activeSelf(), p == step) << "step " << step << " panel " << p;
        EXPECT_EQ(moved(o->rectPos1.get()), step == 1) << step;
        EXPECT_EQ(moved(o->rectPos5.get()), step == 5) << step;
        EXPECT_EQ(moved(o->rectPos6.get()), step == 6) << step;
    }
    // No target: the hole stays.
    o->rectPos1->anchoredPosition = away;
    MenuFTUEBlackScreen::STEP_COUNTER = 1;
    // Step 1 has a hole, so the null target is the one reason for it to stay where it was parked.
    MenuFTUEBlackScreen::SetObjForFTUE(nullptr);
    EXPECT_EQ(o->rectPos1->anchoredPosition, away);
    // Tutorial over: dimming with no panel.
    G::IS_FTUE_ON_MENU = false;
    MenuFTUEBlackScreen::SetObjForFTUE(target);
    for (auto& p : o->objShowFTUE) EXPECT_FALSE(p->activeSelf());

    // The card-change steps, on a scene that lacks their panels, then the end.
    for (auto& p : o->objShowFTUECard) p.reset();
    G::IS_FTUE_ON_MENU_CARD_CHANGE = true;
    // With the panel references emptied, each step must still run and bring up the overlay.
    for (int step = 1; step <= 4; ++step) {
        MenuFTUEBlackScreen::STEP_COUNTER = step;
        MenuFTUEBlackScreen::SetObjForFTUECardChange(target);
        EXPECT_TRUE(o->gameObject()->activeSelf());
    }
    // The reset dropped the overlay's references, not the objects, so the text that step 4 fills
    // in can still be read by path.
    EXPECT_EQ(textAt("Canvas/MenuFTUEBlackScreen/PanelCard4/Text"), StringConstants::You_can_also_switch_Battle_Deck);
    // Step 5 lies past the last card-change step: asking for it clears the tutorial flag and hides
    // the overlay.
    MenuFTUEBlackScreen::STEP_COUNTER = 5;
    MenuFTUEBlackScreen::SetObjForFTUECardChange(target);
    EXPECT_FALSE(G::IS_FTUE_ON_MENU_CARD_CHANGE);
    EXPECT_FALSE(o->gameObject()->activeSelf());
}

// A step with a hole takes touches only through the hole; a step without one dims the screen and
// leaves every button to the touch, since it waits for a tap somewhere the player is shown by a hand.
TEST_F(HomeMenus, OverlayHoleLetsTouchesThroughOnlyWhereItIs) {
    prepare(tutorialSave(5, 0));
    startHome();
    frames(2);
    engine::GameObject* slot = at("Canvas/MenuBattle/ChestSlot0");
    engine::GameObject* cardsTab = at("Canvas/MenuCommon/LeftHud/BtnCards");
    // Casts a ray at the object's centre and climbs from the topmost hit to the nearest click
    // handler. The result is true just when that handler sits on the object itself, so an overlay
    // in front makes it false.
    auto takes = [](engine::GameObject* g) {
        engine::GameObject* top = engine::EventSystem::raycast(engine::RectTransform::frameOf(g).screenRect().center());
        return top && engine::EventSystem::findHandler<engine::IPointerClickHandler>(top) == g;
    };
    MenuFTUEBlackScreen::STEP_COUNTER = 1;
    MenuFTUEBlackScreen::SetObjForFTUE(slot);
    frames(1);
    EXPECT_TRUE(takes(slot));
    EXPECT_FALSE(takes(cardsTab));
    EXPECT_FALSE(visible("Canvas/MenuFTUEBlackScreen/Dim"));
    // Step 4 has no hole. The same tab that was blocked a moment ago must answer again, although
    // the screen is now dimmed.
    MenuFTUEBlackScreen::STEP_COUNTER = 4;
    MenuFTUEBlackScreen::SetObjForFTUE(nullptr);
    frames(1);
    EXPECT_TRUE(takes(cardsTab));
    EXPECT_TRUE(visible("Canvas/MenuFTUEBlackScreen/Dim"));
    EXPECT_FALSE(visible("Canvas/MenuFTUEBlackScreen/Hole1")) << "a hole of an earlier step is not drawn";
}

// Step 6 frames the tapped card without cutting it out, since the way on is its panel's buttons below
// the frame: only the card and those buttons take a touch then; the tabs and the other cards do not.
TEST_F(HomeMenus, OverlayStepSixLetsOnlyTheCardAndItsPanelsButtonsTakeTouches) {
    prepare(tutorialSave(5, 0));
    startHome();
    // The menu tutorial sets coins and archers and shows its first step by itself during the first
    // second or so. Waiting until that is over keeps it from overwriting the cards, the coins and
    // the step set below.
    until(1.5);
    for (int k = 1; k <= 54; ++k) G::instance->cardCollectedCount[k] = 100;
    G::MY_COINS = 200;
    // Enters the tutorial at step 4, as if the first chest had just been opened. The two clicks of
    // the script then lead on: the Cards tab to step 5, the card to step 6.
    MenuFTUEBlackScreen::STEP_COUNTER = 4;
    MenuFTUEBlackScreen::HandOnCardsTab(true);
    MenuFTUEBlackScreen::SetObjForFTUE(nullptr);
    runScript(R"(
at 2.1 click Canvas/MenuCommon/LeftHud/BtnCards
at 2.5 click Canvas/MenuCard/Scroll/Content/Deck/Card0
at 2.7 quit
)");
    // The checks below make sense in step 6 alone, so the test stops here if the clicks did not
    // lead there.
    ASSERT_EQ(MenuFTUEBlackScreen::STEP_COUNTER, 6);
    // Besides the ray this asks that the object is shown, so a missing or hidden one counts as not
    // taking touches.
    auto takes = [](const std::string& path) {
        engine::GameObject* g = at(path);
        if (!g || !g->activeInHierarchy()) return false;
        engine::GameObject* top = engine::EventSystem::raycast(engine::RectTransform::frameOf(g).screenRect().center());
        return top && engine::EventSystem::findHandler<engine::IPointerClickHandler>(top) == g;
    };
    const std::string deck = "Canvas/MenuCard/Scroll/Content/Deck/", panel = "Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/";
    EXPECT_TRUE(visible("Canvas/MenuFTUEBlackScreen/Dim"));
    EXPECT_TRUE(takes(deck + "Card0"));
    // The card's panel need not show all five buttons, so those on screen are checked and counted.
    // The count keeps the test from passing when none is visible.
    int buttons = 0;
    for (const char* b : {"btnUse", "btnInfo", "btnUpgrade", "btnBigInfo", "btnBigUpgrade"})
        if (visible(panel + b)) {
            ++buttons;
            EXPECT_TRUE(takes(panel + b)) << b;
        }
    EXPECT_GT(buttons, 0);
    for (const std::string& other : {deck + "Card1", deck + "Card4", std::string("Canvas/MenuCommon/LeftHud/BtnBattle"),
                                     std::string("Canvas/MenuCommon/LeftHud/BtnShop")}) {
        // takes() is also false for a path that does not exist, so each object has to be found
        // before its refusal means anything.
        ASSERT_NE(at(other), nullptr) << other;
        EXPECT_FALSE(takes(other)) << other;
    }
    // A later step without a hole leaves every button to the touch again.
    MenuFTUEBlackScreen::STEP_COUNTER = 8;
    MenuFTUEBlackScreen::SetObjForFTUE(nullptr);
    frames(1);
    EXPECT_TRUE(takes("Canvas/MenuCommon/LeftHud/BtnBattle"));
}

// The menu tutorial after the first chest: the Cards tab, the first deck card, its info, the
// upgrade, and back to Battle, each step through the hole or the hand the step shows.
TEST_F(HomeMenus, MenuTutorialRunsThroughTheCardPagesToTheBattleTab) {
    prepare(tutorialSave(5, 0));
    startHome();
    until(1.5);  // the first chest step has come
    // The first chest has been opened: enough copies and coins for the first upgrade.
    for (int k = 1; k <= 54; ++k) G::instance->cardCollectedCount[k] = 100;
    G::MY_COINS = 200;
    MenuFTUEBlackScreen::STEP_COUNTER = 4;
    MenuFTUEBlackScreen::HandOnCardsTab(true);
    MenuFTUEBlackScreen::SetObjForFTUE(nullptr);
    const std::string o = "Canvas/MenuFTUEBlackScreen", card = "Canvas/MenuCard";
    // Each dump falls between two clicks and so catches one step: 2.0 s shows step 4, 2.4 step 5,
    // 2.7 step 6, 3.1 step 7 and 6.5 step 8. The click at 6.7 leads to step 9, which is read from
    // the live scene. The gap from 3.3 to 6.0 gives the upgrade screen time before it is tapped
    // away.
    runScript(R"(
at 2.0 dump
at 2.1 click Canvas/MenuCommon/LeftHud/BtnCards
at 2.4 dump
at 2.5 click Canvas/MenuCard/Scroll/Content/Deck/Card0
at 2.7 dump
at 2.8 click Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/btnBigUpgrade
at 3.1 dump
at 3.3 click Canvas/MenuCard/MenuCharactorInfo/Box/Buttons/btnUpgarde
at 6.0 click Canvas/MenuCard/MenuCharUpgrade/btnTap
at 6.5 dump
at 6.7 click Canvas/MenuCommon/LeftHud/BtnBattle
at 7.1 quit
)");
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuBattle/FTUEHandAnimOnChest_4", true));
    EXPECT_TRUE(dumpSays(dumps[0], o + "/Panel4", true));
    // Step 5: the hand and the hole on the first deck card.
    EXPECT_TRUE(dumpSays(dumps[1], card + "/Scroll/Content/Deck/Card0/FTUEHand5", true));
    EXPECT_TRUE(dumpSays(dumps[1], o + "/Panel5", true));
    EXPECT_TRUE(dumpSays(dumps[1], o + "/Hole5", true));
    // Step 6: the tapped card's panel, with the hand on its buttons.
    EXPECT_TRUE(dumpSays(dumps[2], card + "/Scroll/Content/Deck/Card0/FTUEHand5", false));
    EXPECT_TRUE(dumpSays(dumps[2], card + "/MenuCardEnemySelectInfoAndUse/FTUEHand5Upgrade", true));
    EXPECT_TRUE(dumpSays(dumps[2], o + "/Panel6", true));
    // Step 7: the card screen, with only the upgrade to press.
    EXPECT_TRUE(dumpSays(dumps[3], card + "/MenuCharactorInfo/Box/Buttons/btnUpgarde/FTUEHand6", true));
    // In step 7 the overlay is off altogether; the card screen points at the upgrade button with a
    // hand of its own.
    EXPECT_TRUE(dumpSays(dumps[3], o, false));
    // Step 8: the upgrade closed; the tutorial flag is saved clear and a hand shows the Battle tab.
    EXPECT_TRUE(dumpSays(dumps[4], card + "/FTUEHandOnBattleTab", true));
    EXPECT_TRUE(dumpSays(dumps[4], o, true));
    // The overlay is up here without its step panel; the hand on the Battle tab does the pointing.
    EXPECT_TRUE(dumpSays(dumps[4], o + "/Panel8", false));
    EXPECT_FALSE(MenuBattle::MenuChestFtueOn);
    // Step 9: the Battle tab ends the menu tutorial.
    EXPECT_EQ(MenuFTUEBlackScreen::STEP_COUNTER, 9);
    EXPECT_FALSE(G::IS_FTUE_ON_MENU);
    EXPECT_FALSE(G::IS_FTUE_ON_MENU_BATTLE);
    EXPECT_FALSE(visible(o));
    EXPECT_TRUE(visible("Canvas/MenuBattle"));
}

TEST_F(HomeMenus, OverlayHidesItselfOnceTheMenuTutorialIsDone) {
    prepare({});
    startHome();
    frames(2);
    EXPECT_FALSE(visible("Canvas/MenuFTUEBlackScreen"));
    // The tutorial's start would have set the coins to 5. Any other amount shows that it left the
    // save of a player who is past it alone.
    EXPECT_NE(G::GetMyCoins(), 5);
}

// ---- settings --------------------------------------------------------------------------------------

TEST_F(HomeMenus, SettingsSwitchesActAtOnceAndBackClosesThePickerFirst) {
    prepare({});
    startHome();
    // Sound is pressed twice and music once, so sound must end on and music off. The back at 1.7
    // may close the language picker alone; the one at 2.1 closes the settings. The last part opens
    // the settings over the shop, where back must return to the shop and not to the Battle page.
    runScript(R"(
at 1.0 click Canvas/MenuCommon/TopBar/BtnSetting
at 1.2 click Canvas/MenuSetting/Panel/Left/BtnMusic
at 1.3 click Canvas/MenuSetting/Panel/Left/BtnSound
at 1.4 click Canvas/MenuSetting/Panel/Left/BtnSound
at 1.5 dump
at 1.6 click Canvas/MenuSetting/Panel/Left/BtnLanguage
at 1.7 back
at 1.8 dump
at 1.9 click Canvas/MenuSetting/Panel/Left/BtnRateUs
at 2.0 click Canvas/MenuSetting/Panel/Left/BtnPrivacy
at 2.1 back
at 2.2 dump
at 2.5 click Canvas/MenuCommon/LeftHud/BtnShop
at 2.7 click Canvas/MenuCommon/TopBar/BtnSetting
at 2.9 back
at 3.0 dump
at 3.2 quit
)");
    ASSERT_EQ(dumps.size(), 4u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuSetting/Panel/Left/BtnMusic/On", false));
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuSetting/Panel/Left/BtnSound/On", true));
    EXPECT_FALSE(SoundManager::MusicOn());
    EXPECT_TRUE(SoundManager::SoundOn());
    // Each default is the opposite of the value expected, so a preference that was never written
    // fails the check instead of passing by chance.
    EXPECT_EQ(engine::Prefs::getInt("musicOn", 1), 0);
    EXPECT_EQ(engine::Prefs::getInt("soundOn", 0), 1);
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuSetting/Panel/LanguagePicker", false));
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuSetting", true));
    EXPECT_TRUE(dumpSays(dumps[2], "Canvas/MenuSetting", false));
    // The whole list is compared, so order and number count too: the store page first, then the
    // privacy page, each opened once.
    EXPECT_EQ(browser->opened, (std::vector<std::string>{G::appUrl(), G::privacyPolicy()}));
    EXPECT_TRUE(dumpSays(dumps[3], "Canvas/MenuSetting", false));
    EXPECT_TRUE(dumpSays(dumps[3], "Canvas/MenuShop", true));
    EXPECT_EQ(state(), S::StateMenuShop);
}

// Every tap in and around the settings language picker clicks once: the panel's own start, the
// language it applies and a back out of it sound no second click.
TEST_F(HomeMenus, SettingsLanguagePickerClicksOncePerTap) {
    prepare({});
    startHome();
    const std::string picker = "Canvas/MenuSetting/Panel/LanguagePicker";
    // The order of the taps matters. A chosen language leaves the picker open, so language 0 can
    // be tapped right after language 2, and the back after it closes the picker, which is then
    // opened again for its close button.
    struct Tap {
        const char* command;
        std::string path;
    } taps[] = {
        {"click", "Canvas/MenuCommon/TopBar/BtnSetting"}, {"click", "Canvas/MenuSetting/Panel/Left/BtnLanguage"},
        {"click", picker + "/BtnLanguage2"},                {"click", picker + "/BtnLanguage0"},
        {"back", ""},                                       {"click", "Canvas/MenuSetting/Panel/Left/BtnLanguage"},
        {"click", picker + "/BtnClose"},
    };
    // Script times count from the home scene's first frame, not from the call of runScript, so the
    // time has to grow from one tap to the next.
    double t = 1.0;
    for (const Tap& tap : taps) {
        // Cleared before each tap, so the count below belongs to that tap alone.
        engine::Audio::clearPlayed();
        runScript("at " + std::to_string(t) + " " + tap.command + " " + tap.path + "\n");
        EXPECT_EQ(plays("BUTTON_CLICK"), 1) << tap.command << " " << tap.path;
        t += 0.2;
    }
    EXPECT_FALSE(visible(picker));
    EXPECT_TRUE(visible("Canvas/MenuSetting"));
    EXPECT_EQ(G::LANGUAGE_TYPE, 0);
}

TEST_F(HomeMenus, SettingsGoogleButtonSignsInAndTheLabelFollowsOnTheNextFrame) {
    prepare({});
    // One outcome is enough: the first press signs in, and the second finds the player signed in
    // and logs out.
    signIn->outcomes = {"ok:0"};
    startHome();
    runScript(R"(
at 1.0 click Canvas/MenuCommon/TopBar/BtnSetting
at 1.2 dump
at 1.4 click Canvas/MenuSetting/Panel/Right/BtnGoogle
at 1.6 dump
at 1.8 click Canvas/MenuSetting/Panel/Right/BtnGoogle
at 2.0 dump
at 2.2 quit
)");
    ASSERT_EQ(dumps.size(), 3u);
    auto label = [](const std::string& d, const std::string& want) {
        return d.find("Canvas/MenuSetting/Panel/Right/BtnGoogle/TxtGoogleLogin") != std::string::npos &&
               d.find("\"" + want + "\"") != std::string::npos;
    };
    EXPECT_TRUE(label(dumps[0], "Login"));
    EXPECT_TRUE(label(dumps[1], "Logout"));
    EXPECT_EQ(analyticsCount("Google Login Attempt"), 1);
    EXPECT_EQ(analyticsCount("Google Logout"), 1);
    EXPECT_EQ(engine::Prefs::getString("SignInStatus", ""), "0");
    EXPECT_EQ(engine::Prefs::getString("ProfilePhotoSet", ""), "False");
    // Logging out turns the profile back to guest mode but keeps the Google id it had.
    EXPECT_EQ(PlayerProfile::getInstance()->Mode(), "Guest");
    EXPECT_EQ(PlayerProfile::getInstance()->Google_id(), "g-100");
}

// ---- profile --------------------------------------------------------------------------------------

TEST_F(HomeMenus, ProfileShowsTheRecordsAndKeepsNameAndAvatarInTheSavedGame) {
    HomeSave s;
    s.adjust = [] {
        G::MY_WINS = 7;
        G::MY_TOTAL_GAMES = 19;
        G::MY_PHOTO_ID = 2;
    };
    prepare(s);
    // A 9-day streak whose window is still open: the launch's check shows it without a new reward.
    engine::Prefs::setInt(MenuDailyRewards::PREF_CURRENT_DAY, 9);
    engine::Prefs::setInt(MenuDailyRewards::PREF_SAVED_DAY_STREAK, 9);
    // The window began two hours before the run's clock, while the fixture's due case lies 30
    // hours back. So no new reward comes up and the streak stays at 9, inside the silver band of 7
    // to 14.
    engine::Prefs::setString(MenuDailyRewards::PREF_START, "2025-12-31T22:00:00Z");
    startHome();
    // The avatar is chosen twice: first left with Close, which must change nothing, then confirmed
    // with Use. Of the three names typed, the first two break a rule each and the last is too
    // long, so it alone may reach the saved game, shortened.
    runScript(R"(
at 1.0 click Canvas/MenuCommon/TopBar/Photo
at 1.2 dump
at 1.3 click Canvas/MenuEditProfile/Panel/Photo
at 1.4 click Canvas/MenuEditProfile/Panel/Avatar/Avatar3
at 1.5 click Canvas/MenuEditProfile/Panel/Avatar/BtnClose
at 1.6 dump
at 1.7 click Canvas/MenuEditProfile/Panel/Photo
at 1.8 click Canvas/MenuEditProfile/Panel/Avatar/Avatar3
at 1.9 click Canvas/MenuEditProfile/Panel/Avatar/BtnUse
at 2.0 type Canvas/MenuEditProfile/Panel/InputName "Ab"
at 2.1 type Canvas/MenuEditProfile/Panel/InputName "Zoë  Kraft"
at 2.2 type Canvas/MenuEditProfile/Panel/InputName "Мира Звёздная Ночь"
at 2.3 dump
at 2.4 back
at 2.5 dump
at 2.7 quit
)");
    ASSERT_EQ(dumps.size(), 4u);
    const std::string p = "Canvas/MenuEditProfile/Panel/";
    // textAt reads the live scene after the script has ended. It does not ask whether the object
    // is shown, so the editor's texts can be read although the back at 2.4 has closed it.
    EXPECT_EQ(textAt(p + "Stats/Stat7/TxtLevelsCopletedCount"), "0/55");
    EXPECT_EQ(textAt(p + "Stats/Stat3/TxtCardFoundCound"),
              std::to_string(G::FOUND_CARDS) + "/" + std::to_string(G::TOTAL_CARDS));
    EXPECT_EQ(textAt(p + "Stats/Stat2/TxtWinsCount"), "7");
    EXPECT_EQ(textAt(p + "Stats/Stat6/TxtTotalGamesCount"), "19");
    EXPECT_TRUE(dumpSays(dumps[0], p + "LogInStreak", true));
    EXPECT_EQ(textAt(p + "LogInStreak/Txt12day"), "9 Day Logging Streak");
    EXPECT_EQ(imageAt(p + "LogInStreak/Medal")->sprite, "medal_silver");
    EXPECT_TRUE(dumpSays(dumps[0], p + "Avatar", false));
    // Cancel drops the choice; Use stores it and every photo changes.
    EXPECT_TRUE(dumpSays(dumps[1], p + "Avatar", false));
    EXPECT_NE(dumps[1].find("Canvas/MenuCommon/TopBar/Photo active=true"), std::string::npos);
    // The search for the sprite starts at the photo's own line, so a "ProfilePhoto2" further up in
    // the dump cannot satisfy it.
    EXPECT_NE(dumps[1].find("ProfilePhoto2", dumps[1].find("Canvas/MenuCommon/TopBar/Photo active=true")), std::string::npos);
    EXPECT_EQ(G::getMYPhotoID(), 3);
    EXPECT_EQ(imageAt("Canvas/MenuCommon/TopBar/Photo")->sprite, "ProfilePhoto3");
    EXPECT_EQ(imageAt(p + "Photo")->sprite, "ProfilePhoto3");
    // Names: too short and double spaces refused; a long Cyrillic one cut at 13 characters.
    EXPECT_EQ(G::getMyName(), "Мира Звёздная");
    // The name typed has 18 characters and keeps the first 13: four letters, a space and eight
    // letters. Those take 25 bytes in UTF-8, so the limit counts characters and no letter is
    // split.
    EXPECT_EQ(textAt("Canvas/MenuCommon/TopBar/TxtName"), "Мира Звёздная");
    EXPECT_TRUE(logged("============= OnEndEditName    Мира Звёздная"));
    EXPECT_TRUE(dumpSays(dumps[3], "Canvas/MenuEditProfile", false));
    EXPECT_EQ(state(), S::StateMenuBattle);
    frames(2);
    // Reads the save back instead of trusting the live state, which shows that avatar and name
    // would survive a restart.
    auto saved = SaveGame::Read(SavingData::FromState(*G::instance));
    ASSERT_TRUE(saved.record);
    EXPECT_EQ(saved.record->MY_PHOTO_ID, 3);
    EXPECT_EQ(saved.record->MY_NAME, "Мира Звёздная");
}

TEST_F(HomeMenus, AvatarPickerIgnoresIdsItHasNoTickFor) {
    prepare({});
    startHome();
    canvas()->SetGameState(S::StateMenuEditProfile);
    MenuEditProfile::Instance()->OnClickPhoto();
    MenuAvatar* a = MenuAvatar::instance.get();
    ASSERT_NE(a, nullptr);
    const int before = a->PhotoId();
    // One id below the range, one just past its end and one far outside. Each must leave both the
    // choice and the preview at the picture the player had.
    for (int bad : {-1, 10, 99}) a->SelectImage(bad);
    EXPECT_EQ(a->PhotoId(), before);
    EXPECT_EQ(imageAt("Canvas/MenuEditProfile/Panel/Avatar/Preview")->sprite, "ProfilePhoto0");
}

// ---- the free chest ------------------------------------------------------------------------------

struct FreeChestCase {
    const char* name;
    bool serverAnswers;
    // Counted back from the start of the run's clock; a negative value puts the stored start in
    // the future.
    double startedSecondsBefore;
    bool openAtStart;
    const char* timerAfterTap;  // "" when the tap opens nothing
};

class FreeChest : public HomeMenus, public ::testing::WithParamInterface<FreeChestCase> {};

TEST_P(FreeChest, StoredStartDecidesAndATapOpensAWoodChest) {
    const FreeChestCase& c = GetParam();
    prepare({});
    engine::Prefs::setString("strRMSStartTime",
                             DateTimeText::Format(*DateTimeText::Parse(START) -
                                                  std::chrono::milliseconds(static_cast<int64_t>(c.startedSecondsBefore * 1000))));
    // This has to come before startHome(), which reads the setting once when it sets up the
    // scripted server.
    if (!c.serverAnswers) settings(R"({"serverTime": "never"})");
    startHome();
    // The tap at 1.6 starts a wait of 7200 seconds. The dump at 1.7 still shows the full two
    // hours; the one at 2.75 comes 1.15 seconds after the tap, so one whole second has gone and
    // 7199 is shown.
    runScript(R"(
at 1.5 dump
at 1.6 click Canvas/MenuBattle/FreeChest
at 1.7 dump
at 2.75 dump
at 2.9 quit
)");
    ASSERT_EQ(dumps.size(), 3u);
    const std::string f = "Canvas/MenuBattle/FreeChest/";
    EXPECT_TRUE(dumpSays(dumps[0], f + "TopHudFreeChestOpen", c.openAtStart));
    EXPECT_TRUE(dumpSays(dumps[0], f + "TopHudFreeChestTimer", !c.openAtStart));
    const bool opened = *c.timerAfterTap != 0;
    // Either sign of an opened chest will do: the open-chest page is still up, or the log says
    // that the chest has already returned to the Battle page.
    EXPECT_EQ(state() == S::StateMenuOpenChest || logged("OpenChest 0 return StateMenuBattle"), opened);
    if (opened) {
        EXPECT_TRUE(dumpSays(dumps[1], f + "TopHudFreeChestTimer", true));
        EXPECT_NE(dumps[1].find("\"" + std::string(c.timerAfterTap) + "\""), std::string::npos) << dumps[1];
        EXPECT_NE(dumps[2].find("\"" + ChestRightHudBattle::GetTimeOntxt(7199) + "\""), std::string::npos) << dumps[2];
    } else {
        EXPECT_TRUE(dumpSays(dumps[1], f + "TopHudFreeChestOpen", c.openAtStart));
    }
    // The dialog belongs to a chest that looks open while the server's time is missing. None of
    // the starts listed below is both, so it stays hidden in them; a test further down sets up
    // that state by hand.
    EXPECT_EQ(visible("Canvas/MenuCheckNetwork"), c.openAtStart && !c.serverAnswers);
}

// The wait is 7200 seconds. A start 7300 seconds ago is over it by 100 and opens; one 60 seconds
// ago still has 7140 to go. The start 40000000 seconds ahead is about 463 days off, past the
// one-year limit of the timer text. Without the server's time even a start that is due stays
// closed.
INSTANTIATE_TEST_SUITE_P(
    Starts, FreeChest,
    ::testing::Values(FreeChestCase{"DueWithServerTime", true, 7300, true, "2 Hours "},
                      FreeChestCase{"WaitingWithServerTime", true, 60, false, ""},
                      FreeChestCase{"FarFutureReadsFetching", true, -40000000, false, ""},
                      FreeChestCase{"NoServerTimeNeverOpens", false, 7300, false, ""}),
    [](const ::testing::TestParamInfo<FreeChestCase>& i) { return std::string(i.param.name); });

TEST_F(HomeMenus, FreeChestReadsFetchingForAStartAYearAhead) {
    prepare({});
    // 400 days ahead is 34560000 seconds, more than the 31536000 from which the timer reads
    // "Fetching".
    engine::Prefs::setString("strRMSStartTime",
                             DateTimeText::Format(*DateTimeText::Parse(START) + std::chrono::hours(24 * 400)));
    startHome();
    until(1.5);
    EXPECT_EQ(textAt("Canvas/MenuBattle/FreeChest/TopHudFreeChestTimer/TxtFreeChestTimer"), "Fetching");
}

TEST_F(HomeMenus, OpenFreeChestWithoutServerTimeShowsTheNoNetworkDialog) {
    prepare({});
    settings(R"({"serverTime": "never"})");
    startHome();
    // The launch waits a few seconds for the server's time before it shows the Battle page.
    until(GameStateCanvas::SERVER_TIME_WAIT_SECONDS + 1);
    MenuCommon* top = MenuCommon::instance.get();
    // Without the server's time the chest does not turn open by itself, so the open state is set
    // by hand to reach the tap's own check for the server.
    top->chestState = ChestState::OPEN_ACTIVE;
    top->TopHudFreeChestOpenActive();
    top->OnClickTopHudFreeChest();
    EXPECT_TRUE(visible("Canvas/MenuCheckNetwork"));
    // The failed tap must not use the chest up: it stays open for another try, and the player
    // stays on the Battle page.
    EXPECT_EQ(top->chestState, ChestState::OPEN_ACTIVE);
    EXPECT_EQ(state(), S::StateMenuBattle);
}

// ---- the rate-us group ---------------------------------------------------------------------------

TEST_F(HomeMenus, RateUsCountsResultScreensUntilAStarIsChosen) {
    prepare({});
    // The shared reset of the fixture does not cover this class, so its statics are cleared here.
    MenuRateUs::ResetStatics();
    std::vector<bool> answers;
    for (int i = 0; i < 10; ++i) answers.push_back(MenuRateUs::CheckRateUpPopShow());
    // The popup is due on the 4th result screen and then on each third one after it, the 7th and
    // the 10th. The counter goes up on the calls that answer no as well, hence 10 below.
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false, true, false, false, true, false, false, true}));
    EXPECT_EQ(engine::Prefs::getInt("COUNTER_SHOW_RATEUS", 0), 10);
    startHome();
    engine::GameObject* popup = engine::Assets::instantiate("MenuRateUs", at("Canvas"));
    ASSERT_NE(popup, nullptr);
    // The popup is made under the canvas here, and the name is set because the path lookups below
    // depend on it.
    popup->name = "MenuRateUs";
    auto* rate = popup->getComponent<MenuRateUs>();
    int iconsBack = 0;
    // Counts the calls that pass true. The function holds a reference to a local variable, so it
    // is taken out again at the end of the test, before that variable is gone.
    MenuRateUs::EnableDisableShildsForRateUs = [&](bool on) { iconsBack += on; };
    frames(1);
    EXPECT_EQ(textAt("Canvas/MenuRateUs/Box/Btn1To4/Txt1To4Star"), "1-4 Star");
    // Back keeps the counting; five stars open the configured store page and end it for good.
    rate->OnClickBack();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_EQ(engine::Prefs::getInt("COUNTER_SHOW_RATEUS", 0), 10);
    popup->setActive(true);
    rate->OnClickRateUs();
    EXPECT_EQ(browser->opened, std::vector<std::string>{G::appUrl()});
    // One call came from the back button and one from the five stars: both ways of closing the
    // popup bring the icons back.
    EXPECT_EQ(iconsBack, 2);
    EXPECT_EQ(engine::Prefs::getInt("COUNTER_SHOW_RATEUS", 0), MenuRateUs::NEVER_AGAIN);
    // Six calls are two full rounds of three, so a counter still running would have asked again in
    // between.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(MenuRateUs::CheckRateUpPopShow());
    MenuRateUs::EnableDisableShildsForRateUs = nullptr;
}

TEST_F(HomeMenus, FeedbackGoesToTheServerAsDataAndEmptyIsSentToo) {
    prepare({});
    std::vector<std::string> feedbackBodies;
    startHome();
    // The wrapper goes in after startHome(), which installs a transport of its own and would
    // replace it. It notes the feedback bodies and passes each request on, so the rest of the game
    // sees the same server as before.
    auto inner = HttpRequestHandler::transport;
    HttpRequestHandler::transport = [&, inner](const engine::HttpRequest& r, engine::Http::Done done) {
        if (r.url.find("FeedBackAPI") != std::string::npos) feedbackBodies.push_back(r.body);
        inner(r, std::move(done));
    };
    engine::GameObject* popup = engine::Assets::instantiate("MenuRateUs", at("Canvas"));
    ASSERT_NE(popup, nullptr);
    popup->name = "MenuRateUs";
    frames(1);
    // Format marks, markup, a placeholder and quoting characters in one text: whatever treats the
    // message as more than plain data would change it on the way.
    const std::string evil = "%s %n <b>hi</b> {0} & '; DROP";
    // Script times count from the home scene's first frame, which lies behind us now.
    auto at_ = [t = sinceT0()](double d) { return "at " + std::to_string(t + d) + " "; };
    runScript(at_(0.2) + "click Canvas/MenuRateUs/Box/Btn1To4\n" + at_(0.4) + "dump\n" + at_(0.5) +
              "type Canvas/MenuRateUs/Box/Feedback/Input \"" + evil + "\"\n" + at_(0.7) + "dump\n" + at_(0.8) +
              "click Canvas/MenuRateUs/Box/Feedback/BtnSubmit\n" + at_(1.0) + "click Canvas/MenuRateUs/Box/Thanks/BtnOk\n" +
              at_(1.2) + "dump\n" + at_(1.4) + "quit\n");
    ASSERT_EQ(dumps.size(), 3u);
    // Choosing one to four stars ends the counting for good, just as five stars do.
    EXPECT_EQ(engine::Prefs::getInt("COUNTER_SHOW_RATEUS", 0), MenuRateUs::NEVER_AGAIN);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuRateUs/Box/Feedback", true));
    EXPECT_NE(dumps[0].find("\"" + StringConstants::Feedback_hint + "\""), std::string::npos);
    // While the field is empty the hint is shown and a grey button sprite is on screen; the next
    // dump, taken after the typing, no longer has the hint.
    EXPECT_NE(dumps[0].find("sprite=\"ui_button_grey\""), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[1].find("\"" + StringConstants::Feedback_hint + "\""), std::string::npos);
    EXPECT_TRUE(dumpSays(dumps[2], "Canvas/MenuRateUs", false));
    ASSERT_EQ(feedbackBodies.size(), 1u);
    const auto body = nlohmann::json::parse(feedbackBodies[0]);
    // The body is parsed before comparing, so the escaping inside the JSON is undone and the text
    // must match the typed one exactly.
    EXPECT_EQ(body.at("message").get<std::string>(), evil);
    EXPECT_EQ(engine::Prefs::getString("PlayerFeedbackMessage", ""), evil);

    // An empty message still thanks the player and goes out.
    popup = engine::Assets::instantiate("MenuRateUs", at("Canvas"));
    frames(1);
    // The form starts hidden, so the search has to include inactive children.
    auto* form = popup->getComponentsInChildren<MenuFeedBack>(true).front();
    form->gameObject()->setActive(true);
    form->OnClickSumit();
    // The thanks come up at once, before the request is looked for. The body is checked a frame
    // later, so the player does not wait for the server.
    EXPECT_TRUE(form->menuFeedBackThanks->gameObject()->activeSelf());
    frames(1);
    ASSERT_EQ(feedbackBodies.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(feedbackBodies[1]).at("message"), "");
}

// ---- login and Google sign-in -------------------------------------------------------------------

TEST_F(HomeMenus, LoginGuestPathStartsTheTutorialBattle) {
    startFirstLaunch();
    runScript(R"(
at 1.0 click Canvas/MenuFirstLanguage/Panel/BtnOk
at 1.5 dump
at 2.5 click Canvas/MenuLogin/Panel/BtnGuest
at 3.0 quit
)");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuLogin", true));
    EXPECT_NE(dumps[0].find("\"Play as guest\""), std::string::npos);
    EXPECT_EQ(analyticsCount("FTUE Started"), 1);
    // The guest's way ends in the tutorial battle: the log names scene 3, and the chosen level is
    // 0.
    EXPECT_TRUE(logged("============== scene 3 : "));
    EXPECT_EQ(MenuChallenges::levelCurrentSelected, 0);
}

// The first launch's picker offers every language; a choice goes on to the login screen in it.
TEST_F(HomeMenus, FirstLanguagePickerChoiceLeadsToTheLoginInThatLanguage) {
    startFirstLaunch();
    runScript(R"(
at 1.0 dump Canvas/MenuFirstLanguage
at 1.2 click Canvas/MenuFirstLanguage/Panel/Buttons/BtnLanguage2
at 1.5 dump
at 1.7 quit
)");
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuFirstLanguage", true));
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuFirstLanguage/Panel/Buttons/BtnLanguage" + std::to_string(i), true)) << i;
    // Language 0 is ticked before any choice, so the click on language 2 is a real change.
    EXPECT_TRUE(dumpSays(dumps[0], "Canvas/MenuFirstLanguage/Panel/Buttons/BtnLanguage0/Tick", true));
    EXPECT_EQ(G::LANGUAGE_TYPE, 2);
    EXPECT_EQ(state(), S::StateMenuLogin);
    EXPECT_TRUE(dumpSays(dumps[1], "Canvas/MenuFirstLanguage", false));
    EXPECT_EQ(textAt("Canvas/MenuLogin/Panel/TxtLogIn"), StringConstants::Log_in);
    EXPECT_EQ(at("Canvas/MenuLogin/Panel/TxtLogIn")->getComponent<engine::Text>()->font, StringConstants::GetFont());
    // The label equals the string table even if neither was switched; this check shows that the
    // table itself has left English.
    EXPECT_NE(StringConstants::Log_in, "Log in");
}

// The sign-in outcomes, each also answered from another thread: nothing changes before the main thread has it.
struct SignInCase {
    // The word scripts how the sign-in ends, and the event is what the game then reports to
    // analytics. The "-auth" words end the same way for the game as the plain ones.
    const char* word;
    bool signedIn;
    const char* event;
};

// Each outcome runs twice, answered on the calling thread and from another one, so five outcomes
// make ten runs with the same expectations.
class SignInFlow : public HomeMenus, public ::testing::WithParamInterface<std::tuple<SignInCase, bool>> {};

TEST_P(SignInFlow, OutcomeReachesTheGameOnlyOnTheMainThread) {
    const auto& [c, offThread] = GetParam();
    prepare({});
    signIn->outcomes = {c.word};
    signIn->offThread = offThread;
    startHome();
    frames(2);
    const int before = analyticsCount(c.event);
    FirebaseGoogleSignIn::SignIn();
    // Even an answer given at once may not show yet. It is held until the next frame, where the
    // main thread takes it, and the single frame below has to be enough.
    EXPECT_FALSE(FirebaseGoogleSignIn::IsSignIn());
    EXPECT_EQ(analyticsCount(c.event), before);
    frames(1);
    EXPECT_EQ(FirebaseGoogleSignIn::IsSignIn(), c.signedIn);
    EXPECT_EQ(analyticsCount(c.event), before + 1);
    // A failed or cancelled sign-in writes no preference at all, so the default "none" comes back
    // rather than a "0".
    EXPECT_EQ(engine::Prefs::getString("SignInStatus", "none"), c.signedIn ? "1" : "none");
    EXPECT_EQ(PlayerProfile::getInstance()->Mode(), c.signedIn ? "Google" : "Guest");
    EXPECT_EQ(G::GoogleAutoGameStartEnable, c.signedIn);
    if (c.signedIn) {
        // The identity is on disk at once.
        std::ifstream in(engine::Files::pathOf(PlayerProfile::FileName));
        const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(file.find("Google"), std::string::npos) << file;
        EXPECT_NE(file.find("g-100"), std::string::npos) << file;
        EXPECT_FALSE(MenuSetting::ResetGoogle);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SignInFlow,
    ::testing::Combine(::testing::Values(SignInCase{"ok:0", true, "Google Login Sucess"},
                                         SignInCase{"cancel", false, "Google Login Canceled"},
                                         SignInCase{"cancel-auth", false, "Google Login Canceled"},
                                         SignInCase{"fault", false, "Google Login Failed"},
                                         SignInCase{"fault-auth", false, "Google Login Failed"}),
                       ::testing::Bool()));

TEST_F(HomeMenus, LoginButtonsWhileGoogleSignInRunsAndAfterACancel) {
    HomeSave s;
    // A first run with the tutorials done: the login screen applies, but a guest goes on to the
    // Battle page rather than into the tutorial battle.
    s.firstRun = true;
    prepare(s);
    signIn->outcomes = {"cancel"};
    startHome();
    frames(2);
    canvas()->SetGameState(S::StateMenuLogin);
    MenuLogin* login = MenuLogin::instance.get();
    ASSERT_NE(login, nullptr);
    // Not configured yet: the first press only configures.
    FirebaseGoogleSignIn::Inited = false;
    login->OnClickSignInWithGoogle();
    EXPECT_TRUE(FirebaseGoogleSignIn::Inited);
    EXPECT_FALSE(login->GoogleLoginPressed);
    // The count is taken after the press that only configures, so the difference below covers the
    // real attempt alone.
    const int attempts = signIn->attempts;
    login->OnClickSignInWithGoogle();
    EXPECT_TRUE(login->GoogleLoginPressed);
    // While it runs, guest and a second Google press do nothing.
    login->OnClickPlayAsGuest();
    login->OnClickSignInWithGoogle();
    EXPECT_EQ(state(), S::StateMenuLogin);
    // The scripted cancel arrives with this frame. Up to here the sign-in was still running, which
    // is what made the two presses above do nothing.
    frames(1);
    EXPECT_EQ(signIn->attempts, attempts + 1);
    EXPECT_EQ(analyticsCount("Google Login Attempt"), 1);
    // The cancel frees the buttons: guest now leaves (tutorials done: to the Battle page).
    EXPECT_FALSE(login->GoogleLoginPressed);
    login->OnClickPlayAsGuest();
    EXPECT_EQ(state(), S::StateMenuBattle);
}

TEST_F(HomeMenus, SignedInLastRunSignsInAgainAtStart) {
    prepare({});
    // "1" is what a successful sign-in leaves behind. With it in place the start of the home scene
    // has to sign in by itself, without a press, and exactly once.
    engine::Prefs::setString("SignInStatus", "1");
    signIn->outcomes = {"ok:0"};
    startHome();
    frames(3);
    EXPECT_TRUE(FirebaseGoogleSignIn::IsSignIn());
    EXPECT_EQ(signIn->attempts, 1);
    EXPECT_NE(signIn->configuredClientId.find("520837146283-k2rtv5wpzej9ydl31gsb77uapq2813kd"), std::string::npos);
}

}  // namespace
