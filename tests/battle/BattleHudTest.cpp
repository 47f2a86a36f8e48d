// The online top bar, the crown-taken banner, the flying crown and the low-health warning.
#include "BattleSceneFixture.h"

#include "battle/HudCrown.h"
#include "battle/HudCrwonOffline.h"
#include "battle/HudTowerDistroy.h"
#include "battle/MenuPause.h"
#include "battle/ProgressbarHero.h"
#include "combat/PlayerProperties.h"
#include "core/Localise.h"
#include "core/PlayerProfileManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ObjectDump.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

std::string textAt(const std::string& path) {
    auto* g = engine::GameObject::find(path);
    auto* t = g ? g->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

class BattleHudTest : public BattleScene {};

TEST_F(BattleHudTest, TheBotMatchBarShowsNamesTrophiesCrownsAndHealth) {
    // Set before the load, because the bar copies the opponent's name and cups when the scene
    // starts. The empty name is expected to arrive as it is, while SetNames further down replaces
    // an empty name with a default.
    PlayerProfileManager::opponentName = "";
    PlayerProfileManager::opponentCups = 41;
    load(Kind::Bot);
    ASSERT_TRUE(shown("Canvas/HudCrown"));
    HudCrown* hud = HudCrown::instance;
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(textAt("Canvas/HudCrown/Enemy/Name"), "") << "written unchanged at start";
    EXPECT_EQ(textAt("Canvas/HudCrown/Enemy/Cups"), "41");
    EXPECT_EQ(textAt("Canvas/HudCrown/Hero/Cups"), std::to_string(PlayerProfileManager::myDisplayCups));
    // Each side has its own default for an empty name: "Hero" for the player here, "Enemy" for the
    // opponent in the next call. The name that is given must come through untouched.
    hud->SetNames("", "Rook");
    EXPECT_EQ(textAt("Canvas/HudCrown/Hero/Name"), "Hero");
    EXPECT_EQ(textAt("Canvas/HudCrown/Enemy/Name"), "Rook");
    hud->SetNames("Ann", "");
    EXPECT_EQ(textAt("Canvas/HudCrown/Enemy/Name"), "Enemy");
    // The test changes the static count directly, so it asks for the redraw itself.
    EnemyMovement::HERO_STAR_COUNT = 2;
    hud->UpdateCrownCount();
    EXPECT_EQ(textAt("Canvas/HudCrown/Hero/Crown/Count"), "2");
    // The maximum is set before the health because the fill is their ratio: 7.5 of 2000 fills
    // 0.00375 of the bar. The label must keep the fraction and read "7.5".
    HeroMovement::MAX_SELF_HERO_HEALTH = 2000;
    HeroMovement::SetSELF_HERO_HEALTH(7.5f);
    HeroMovement::MAX_ENEMY_HERO_HEALTH = 0;  // no opponent hero: an empty bar, not a division by 0
    HeroMovement::SetENEMY_HERO_HEALTH(2000);
    EXPECT_EQ(textAt("Canvas/HudCrown/Hero/HealthBar/Health"), "7.5");
    EXPECT_EQ(textAt("Canvas/HudCrown/Enemy/HealthBar/Health"), "2000");
    auto fillOf = [](const char* path) { return engine::GameObject::find(path)->getComponent<engine::Image>()->fillAmount; };
    EXPECT_FLOAT_EQ(fillOf("Canvas/HudCrown/Hero/HealthBar/Fill"), 7.5f / 2000);
    EXPECT_FLOAT_EQ(fillOf("Canvas/HudCrown/Enemy/HealthBar/Fill"), 0);
    EXPECT_TRUE(shown("Canvas/HudCrown/Hero/Photo"));
}

// The elixir-full notice reads the table's words in the language's font and sits clear of the hand
// (the next card and the four slots), in English and in Hindi.
TEST_F(BattleHudTest, TheElixirFullNoticeSitsClearOfTheHand) {
    // The notice is hidden until the bar fills: looked up by its path, which reaches hidden objects.
    auto at = [](const std::string& path) { return engine::ObjectDump::findByPath(path); };
    // Screen rectangles are compared because the notice sits under ElixirBar and the cards
    // directly under HudBottom, so their local positions have different origins.
    auto rectOf = [&](const std::string& path) { return engine::RectTransform::frameOf(at(path)).screenRect(); };
    // Two rectangles overlap when they cross on both axes. The comparisons are strict, so touching
    // edges pass: if one ends at x = 10 and the next begins at 10, 10 < 10 is false.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    const std::string hud = "Canvas/HudBottom/", notice = hud + "ElixirBar/txtElixerBarFull";
    for (int language : {0, 2}) {
        // The language is chosen and the table reloaded before the scene is, so that the notice is
        // built with the new words and font. The expected values come from the same
        // StringConstants, which the reload has changed as well.
        GloalConstants::LANGUAGE_TYPE = language;
        Localise::Instance()->CustomAwake();
        load(Kind::Bot);
        ASSERT_NE(at(notice), nullptr);
        auto* text = at(notice)->getComponent<engine::Text>();
        EXPECT_EQ(text->text, StringConstants::Elixer_Bar_is_Full) << language;
        EXPECT_EQ(text->font, StringConstants::GetFont()) << language;
        const engine::Rect r = rectOf(notice);
        for (const char* card : {"Next", "Slot0", "Slot1", "Slot2", "Slot3"})
            EXPECT_FALSE(overlap(r, rectOf(hud + card))) << card << " in language " << language;
        resetFlags();
    }
    // The language is static and outlives this test, so English is put back and its words reloaded
    // for the tests that follow.
    GloalConstants::LANGUAGE_TYPE = 0;
    Localise::Instance()->CustomAwake();
}

// Closing the panel by hand leaves the first opening's auto-close running, and that timer later
// shuts whichever opening it finds. At the last check the second opening is only 1.8 s old (3.3 -
// 1.5), so it has been cut short.
TEST_F(BattleHudTest, AStatPopUpsAutoCloseCanCloseALaterOpening) {
    load(Kind::Bot);
    HudCrown* hud = HudCrown::instance;
    auto* panel = find("Canvas/HudCrown");
    ASSERT_NE(panel, nullptr);
    auto isOpen = [] { return shown("Canvas/HudCrown/EnemyStat"); };
    hud->OnOpponentPhotoclick();
    seconds(0.2);
    EXPECT_TRUE(isOpen());
    EXPECT_TRUE(hud->statAnimOpened);
    EXPECT_EQ(textAt("Canvas/HudCrown/EnemyStat/lblWins"), "Online Wins");
    hud->CloseOpponentStat();  // a touch of the screen
    seconds(0.3);
    EXPECT_FALSE(isOpen());
    seconds(1);
    hud->OnOpponentPhotoclick();  // opened again 1.5 s after the first opening
    seconds(0.3);
    EXPECT_TRUE(isOpen());
    seconds(1.5);  // 3.3 s after the first opening: its auto-close has run
    EXPECT_FALSE(isOpen());
}

TEST_F(BattleHudTest, TheBannerShowsTheSidesCrownsAndHidesAfterAboutTwoSeconds) {
    struct Case {
        Kind kind;
        bool hero;
        int count;
        std::vector<std::string> lit;
    };
    // In a bot match the count lights that many crowns in the side's colour. In the campaign the
    // same call lights objective icons instead: a count of 1 gives the crossbow, a count of 3
    // gives crossbow, tower and timer.
    const Case cases[] = {
        {Kind::Bot, true, 1, {"imgCrownBlue1"}},
        {Kind::Bot, false, 2, {"imgCrownRed1", "imgCrownRed2"}},
        {Kind::Bot, true, 3, {"imgCrownBlue1", "imgCrownBlue2", "imgCrownBlue3"}},
        {Kind::Campaign, true, 3, {"imgCrossBo", "imgTower", "imgTimer"}},
        {Kind::Campaign, true, 1, {"imgCrossBo"}},
    };
    // Every icon is checked in every case, lit or not, so one that belongs to the other side or
    // the other mode and stays on is caught too.
    const char* all[] = {"imgCrownBlue1", "imgCrownBlue2", "imgCrownBlue3", "imgCrownRed1", "imgCrownRed2",
                         "imgCrownRed3",  "imgCrossBo",    "imgTower",      "imgTimer"};
    for (const auto& c : cases) {
        load(c.kind);
        HudTowerDistroy::SetActiveAndCrownCount(c.hero, c.count);
        seconds(0.62);
        for (const char* n : all) {
            const bool want = std::find(c.lit.begin(), c.lit.end(), n) != c.lit.end();
            EXPECT_EQ(shown(std::string("Canvas/HudTowerDistroy/") + n), want) << n << " count " << c.count;
        }
        EXPECT_EQ(shown("Canvas/HudTowerDistroy/imgBlueStrip"), c.hero);
        EXPECT_EQ(shown("Canvas/HudTowerDistroy/imgRedStrip"), !c.hero);
        // The two waits bracket the hide: 0.62 + 1.4 = 2.02 s after the call the banner is still
        // up, and at 2.14 s it is gone.
        seconds(1.4);
        EXPECT_TRUE(shown("Canvas/HudTowerDistroy"));
        seconds(0.12);
        EXPECT_FALSE(shown("Canvas/HudTowerDistroy")) << "hidden about 2.1 s after the call";
        resetFlags();
    }
}

TEST_F(BattleHudTest, ASecondBannerIsCutShortByTheFirstOnesHide) {
    load(Kind::Bot);
    HudTowerDistroy::SetActiveAndCrownCount(true, 1);
    seconds(1);
    HudTowerDistroy::SetActiveAndCrownCount(false, 1);
    // This is 2.12 s after the first call but only 1.12 s after the second. Left to its own hide,
    // the second banner would still be showing for about another second.
    seconds(1.12);
    EXPECT_FALSE(shown("Canvas/HudTowerDistroy")) << "the first banner's hide ends the second one early";
}

TEST_F(BattleHudTest, TheFlyingCrownStartsOnTheSecondAnnouncementAndLandsOnItsCrown) {
    load(Kind::Bot);
    // A flight needs two announcements, a position and a side, in either order. The first only
    // stores its half, so nothing shows until the second arrives.
    auto* flyer = CrownMove::registered();
    ASSERT_NE(flyer, nullptr);
    // Offline: the building's position first, then the side.
    CrownMove::DoCrownMoveStartPos({8.5f, 0, 0});
    EXPECT_FALSE(shown("Canvas/CrownMove"));
    CrownMove::DoCrownMoveSetIsHero(true);
    EXPECT_TRUE(shown("Canvas/CrownMove/crownHero"));
    EXPECT_FLOAT_EQ(flyer->transform().localScale().x, CrownMove::StartScale);
    // A third call during the flight starts a second one at once.
    seconds(0.5);
    CrownMove::DoCrownMoveSetIsHero(false);
    EXPECT_EQ(flyer->flights, 2);
    EXPECT_TRUE(shown("Canvas/CrownMove/crownEnemy"));
    // By now the second flight has landed, 1.02 s after its start and 1.52 s after the first
    // one's. Landing hides the crown and clears the stored side flag and position, so the next
    // crown has to announce both halves again. Before the landing they were still held, which is
    // why the single call above was enough to start a flight.
    seconds(1.02);
    EXPECT_FALSE(shown("Canvas/CrownMove"));
    EXPECT_FALSE(CrownMove::isSetHeroCrown);
    EXPECT_FLOAT_EQ(CrownMove::startPos.x, 0);
    // Online owner order: the side first, then the position; it lands on the player's crown.
    CrownMove::DoCrownMoveSetIsHero(true);
    CrownMove::DoCrownMoveStartPos({-8.5f, 0, 0});
    seconds(1.1);
    // flights counts starts, so 3 shows that this pair of calls, made in the reverse order, began
    // one new flight.
    EXPECT_EQ(flyer->flights, 3);
    EXPECT_FALSE(shown("Canvas/CrownMove"));
}

TEST_F(BattleHudTest, ACampaignCrownWithoutATargetIsSkipped) {
    load(Kind::Campaign);
    auto* flyer = CrownMove::registered();
    ASSERT_NE(flyer, nullptr);
    // The campaign announces no side for the opponent's crowns: the side left over is the opponent's,
    // whose online crown target a campaign never sets.
    CrownMove::isHero = false;
    // Two positions in a row also make two announcements, so the second call tries to start the
    // flight and finds no target.
    CrownMove::DoCrownMoveStartPos({-8.5f, 0, 0});
    CrownMove::DoCrownMoveStartPos({-11, 0, 0});
    EXPECT_FALSE(shown("Canvas/CrownMove"));
    // The skipped flight must still clear the side flag, or the next crown would begin with a
    // stale half. The log line shows that a flight was tried and dropped, not merely left waiting
    // for its second announcement.
    EXPECT_FALSE(CrownMove::isSetHeroCrown);
    EXPECT_GE(countStartingWith("flying crown: no target"), 1);
}

TEST_F(BattleHudTest, TheCampaignFlightCarriesTheObjectiveIconsOfTheCountAndLandsOnThem) {
    struct Case {
        int count;
        std::vector<std::string> carried;  // besides the crossbow icon
        const char* target;
        std::vector<std::string> lit;
    };
    // The count picks the newest objective. At 3 the flyer carries the crossbow and the clock but
    // not the tower, heads for IconTimer, and the bar ends with three icons lit. The lit icons add
    // up from count to count, while the carried ones do not.
    const Case cases[] = {
        {1, {}, "IconCrossbo", {"IconCrossbo"}},
        {2, {"crownTower"}, "IconTower", {"IconCrossbo", "IconTower"}},
        {3, {"crownTime"}, "IconTimer", {"IconCrossbo", "IconTower", "IconTimer"}},
    };
    const std::string bar = "Canvas/HudCrwonOffline/Bar/";
    // The centre is taken in screen space, so the flyer and an icon inside the bar can be compared
    // although they have different parents.
    auto centre = [](engine::GameObject* g) {
        auto r = engine::RectTransform::frameOf(g).screenRect();
        return engine::Vec2{r.x + r.w / 2, r.y + r.h / 2};
    };
    for (const auto& c : cases) {
        load(Kind::Campaign);
        auto* flyer = CrownMove::registered();
        ASSERT_NE(flyer, nullptr);
        // Set before the announcements, because the second of them starts the flight and the icons
        // are chosen from this count at that moment.
        EnemyMovement::HERO_STAR_COUNT = c.count;
        CrownMove::DoCrownMoveStartPos({8.5f, 0, 0});
        CrownMove::DoCrownMoveSetIsHero(true);
        for (const char* n : {"crownHero", "crownEnemy", "crownCrossBo", "crownTower", "crownTime"}) {
            // The crossbow icon is expected at every count, and the two online crowns, crownHero
            // and crownEnemy, at none.
            const bool want = std::string(n) == "crownCrossBo" ||
                              std::find(c.carried.begin(), c.carried.end(), n) != c.carried.end();
            EXPECT_EQ(shown(std::string("Canvas/CrownMove/") + n), want) << n << " count " << c.count;
        }
        // Measured 0.1 s before the landing, while the flyer is still visible and has a little way
        // to go; the 40 unit margin allows for that rest. The next wait of 0.12 s ends just past
        // the landing.
        seconds(CrownMove::FlightSeconds - 0.1);
        const engine::Vec2 at = centre(flyer->gameObject()), to = centre(find(bar + c.target));
        EXPECT_LT((at - to).length(), 40) << "count " << c.count << " flies to " << c.target;
        seconds(0.12);
        EXPECT_FALSE(shown("Canvas/CrownMove"));
        for (const char* n : {"IconCrossbo", "IconTower", "IconTimer"}) {
            const bool lit = std::find(c.lit.begin(), c.lit.end(), n) != c.lit.end();
            // White counts as lit, so an icon whose objective is not reached must have some other
            // colour.
            EXPECT_EQ(find(bar + n)->getComponent<engine::Image>()->color == engine::Color::white(), lit)
                << n << " count " << c.count;
        }
        resetFlags();
    }
}

TEST_F(BattleHudTest, AHerosDeathShowsItsThreeCrownsOnTheTopBarAtOnce) {
    for (const bool botHeroDies : {true, false}) {
        load(Kind::Bot);
        seconds(2);
        HeroMovement* dying = nullptr;
        // Picks the hero whose ally flag differs from botHeroDies: when the bot's hero is to die
        // (true), the one that is no ally; when it is false, the player's own.
        for (auto* h : engine::GameObject::findObjectsOfType<HeroMovement>())
            if (h->isAllies_InOfflineMode != botHeroDies) dying = h;
        ASSERT_NE(dying, nullptr);
        // No frame runs between this call and the checks, so the crowns must be counted and the
        // top bar's texts rewritten within the health change itself.
        dying->getComponent<PlayerProperties>()->Health(0);
        // A death pays the other side: the bot's hero falling raises HERO_STAR_COUNT, the player's
        // falling raises ENEMY_STAR_COUNT. The bar must then agree with both counters, not just
        // the one that changed.
        const int taken = botHeroDies ? EnemyMovement::HERO_STAR_COUNT : EnemyMovement::ENEMY_STAR_COUNT;
        EXPECT_GE(taken, 2) << "the death's crowns are set";
        EXPECT_EQ(textAt("Canvas/HudCrown/Hero/Crown/Count"), std::to_string(EnemyMovement::HERO_STAR_COUNT));
        EXPECT_EQ(textAt("Canvas/HudCrown/Enemy/Crown/Count"), std::to_string(EnemyMovement::ENEMY_STAR_COUNT));
        resetFlags();
    }
}

class LowHealthTest : public BattleScene {
protected:
    // The health bar is part of the hero's own object tree, so it is reached from the hero and not
    // by a canvas path.
    static ProgressbarHero* barOf(HeroMovement* h) { return h->gameObject()->getComponentInChildren<ProgressbarHero>(); }
};

TEST_F(LowHealthTest, AHitBelowAQuarterWarnsExceptInBotMatches) {
    for (Kind k : {Kind::Campaign, Kind::Bot}) {
        load(k);
        seconds(2);
        HeroMovement* hero = myHero();
        ASSERT_NE(hero, nullptr);
        auto* props = hero->getComponent<PlayerProperties>();
        // A fifth of the full bar is clearly under the quarter. The same hit is given in both
        // modes, so only the kind of match can make the flag differ.
        props->Health(props->maxHealth * 0.2f);
        frames(1);
        EXPECT_EQ(barOf(hero)->isHealthLessThan25Per, k == Kind::Campaign);
        resetFlags();
    }
}

TEST_F(LowHealthTest, TheCampaignPopUpHaltsThreeSecondsOncePerBarAndAtMostThreeTimes) {
    struct Case {
        Kind kind;
        int shownBefore;
        bool popup;
    };
    // The number is how many pop-ups the player has already seen. With 0 or 2 another one is due,
    // and the latter brings the total to 3; at 3 the limit is reached and no pop-up may come.
    for (const Case c : {Case{Kind::Campaign, 0, true}, Case{Kind::Campaign, 2, true}, Case{Kind::Campaign, 3, false}}) {
        GloalConstants::SHOW_POPUP_HEALTH_25_PER = c.shownBefore;
        load(c.kind);
        seconds(2);
        HeroMovement* hero = myHero();
        ASSERT_NE(hero, nullptr);
        ProgressbarHero* bar = barOf(hero);
        ASSERT_NE(bar, nullptr);
        // The warning is triggered directly, without lowering the health. The flag below must be
        // set in each case, since the limit holds back the pop-up and not the warning.
        hero->helthCotion();
        EXPECT_TRUE(bar->isHealthLessThan25Per);
        EXPECT_EQ(shown("Canvas/LowHealthPopup"), c.popup);
        EXPECT_EQ(GloalConstants::IS_PAUSE, c.popup);
        EXPECT_EQ(GloalConstants::GetSHOW_POPUP_HEALTH_25_PER(), c.shownBefore + (c.popup ? 1 : 0));
        if (c.popup) {
            EXPECT_EQ(textAt("Canvas/LowHealthPopup/txtWelcomToKolvane"), "Your health is critically low!");
            // The new total has to be in the preferences as well as in memory, so that the limit
            // of three carries over to later sessions.
            EXPECT_EQ(engine::Prefs::getInt("SHOW_POPUP_HEALTH_25_PER", 0), c.shownBefore + 1);
        }
        // Play is stopped by IS_PAUSE while the time scale stays at 1, so engine time keeps its
        // normal rate during the halt. The waits below bracket its end: still on at 2.9 s, over at
        // 3.02 s.
        EXPECT_EQ(engine::Time::timeScale(), 1) << "a halt, not a pause";
        seconds(2.9);
        EXPECT_EQ(GloalConstants::IS_PAUSE, c.popup);
        seconds(0.12);
        EXPECT_FALSE(GloalConstants::IS_PAUSE);
        EXPECT_FALSE(shown("Canvas/LowHealthPopup"));
        // A second fall below a quarter warns no more.
        hero->helthCotion();
        // The case that began at 0 proves most here: its total is 1, well below the limit, so only
        // the once-per-bar rule can have stopped a second pop-up.
        EXPECT_FALSE(GloalConstants::IS_PAUSE);
        EXPECT_EQ(GloalConstants::GetSHOW_POPUP_HEALTH_25_PER(), c.shownBefore + (c.popup ? 1 : 0));
        resetFlags();
    }
}

}  // namespace
