// The campaign result screen: what a level's end settles from the crowns, the first-win chest, the
// video coins, a screen left before its presentation ends, and where the stars of a level land.
#include "CampaignFixture.h"

#include "battle/MenuFTUEIngame.h"
#include "core/ChestType.h"
#include "core/Localise.h"
#include "core/SavingData.h"
#include "core/StringConstants.h"
#include "menus/MenuRateUs.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <optional>

namespace {

using G = GloalConstants;

struct CrownCase {
    const char* name;
    int level, maxUnlock, crowns;
    bool tutorial;
    std::vector<int> starsBefore;
    // expected
    bool won;
    std::vector<int> stars;
    int maxUnlockAfter;
    bool replay, crossbowIcon, timerIcon;
};

class ResultByCrowns : public CampaignTest, public ::testing::WithParamInterface<CrownCase> {};

TEST_P(ResultByCrowns, SettlesStarsUnlockCoinsCounterAndShowsTheRightParts) {
    const CrownCase& c = GetParam();
    played(c.level, c.maxUnlock, c.crowns);
    G::IS_FTUE_ON = c.tutorial;
    gc->OfflineCollectedStar = c.starsBefore;
    const int coinsBefore = G::MY_COINS;
    auto* s = screen();
    std::vector<std::string> results;
    const int listener = engine::log::addListener([&results](engine::LogLevel, const std::string& l) {
        if (l.rfind("campaign result: ", 0) == 0) results.push_back(l);
    });
    s->Reset(false);
    engine::log::removeListener(listener);
    // The tutorial is played as level index 0 but is no level of the map.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].rfind(c.tutorial ? std::string("campaign result: tutorial crowns ")
                                          : "campaign result: level " + std::to_string(c.level + 1) + " crowns ",
                               0),
              0u)
        << results[0];

    EXPECT_EQ(s->isWin, c.won);
    EXPECT_EQ(gc->OfflineCollectedStar, c.stars);
    EXPECT_EQ(OfflineLevels::MAX_UNLOCK_LEVEL, c.maxUnlockAfter);
    const int coins = c.won ? OfflineLevels::campaignCoins[c.level] : 0;
    EXPECT_EQ(s->countCoins, coins);
    EXPECT_EQ(G::MY_COINS, coinsBefore + coins);
    EXPECT_EQ(OfflineLevels::GetCOUNTER_PLAY_DEFICALT_LEVEL(), c.won ? 0 : 1);
    EXPECT_FALSE(G::IS_FTUE_ON);
    if (c.tutorial) { EXPECT_EQ(MenuFTUEIngame::STEP_COUNTER, 0); }

    seconds(5);  // the presentation
    EXPECT_EQ(shown(s->objBtnReplay), c.replay);
    EXPECT_EQ(shown(s->imgCrossBo), c.crossbowIcon);
    EXPECT_EQ(shown(s->imgTower), c.won);
    EXPECT_EQ(shown(s->imgTimer), c.timerIcon);
    EXPECT_TRUE(shown(s->pnlButtonGroup));
    EXPECT_FALSE(shown(s->objBtnClaim2X));  // no rewarded video loaded
    EXPECT_EQ(s->EnableBackKey, !c.tutorial);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResultByCrowns,
    ::testing::Values(
        CrownCase{"NewestThreeCrowns", 4, 5, 3, false, {3, 3, 2, 1}, true, {3, 3, 2, 1, 3}, 6, false, true, true},
        CrownCase{"NewestTwoCrowns", 4, 5, 2, false, {3, 3, 2, 1}, true, {3, 3, 2, 1, 2}, 6, false, true, false},
        CrownCase{"NewestOneCrownIsALossWithAStar", 4, 5, 1, false, {3, 3, 2, 1}, false, {3, 3, 2, 1, 1}, 5, true, true,
                  false},
        CrownCase{"NewestNoCrown", 4, 5, 0, false, {3, 3, 2, 1}, false, {3, 3, 2, 1}, 5, true, false, false},
        CrownCase{"OlderBetterStarsNoUnlock", 2, 5, 3, false, {3, 3, 2, 1}, true, {3, 3, 3, 1}, 5, false, true, true},
        CrownCase{"OlderStarsNeverGoDown", 1, 5, 1, false, {3, 3, 2, 1}, false, {3, 3, 2, 1}, 5, true, true, false},
        CrownCase{"TutorialWonUnlocksNothing", 0, 1, 3, true, {}, true, {}, 1, false, true, true},
        CrownCase{"TutorialOneCrownRecordsNoStar", 0, 1, 1, true, {}, false, {}, 1, true, true, false}),
    [](const ::testing::TestParamInfo<CrownCase>& i) { return std::string(i.param.name); });

struct ChestCase {
    const char* name;
    int level, maxUnlock;
    bool tutorial;
    int chestsHeld;  // slots already taken
    int won;         // the ChestType stored or flagged, -1 none
    bool lost;
    bool goldFlag;
};

class FirstWinChest : public CampaignTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(FirstWinChest, OnlyTheNewestLevelsFirstWinBringsOne) {
    const ChestCase& c = GetParam();
    played(c.level, c.maxUnlock, 2);
    G::IS_FTUE_ON = c.tutorial;
    for (int i = 0; i < c.chestsHeld; ++i) G::addChest(static_cast<int>(ChestType::Wood));
    MenuBattle::CHEST_BLANK_AVAILABLE = 4 - c.chestsHeld;
    auto* s = screen();
    s->Reset(true);
    EXPECT_EQ(s->chestWon, c.won);
    EXPECT_EQ(s->chestLost, c.lost);
    EXPECT_EQ(MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN, c.goldFlag);
    const int stored = static_cast<int>(std::count(G::CHEST_ADDED_LIST.begin(), G::CHEST_ADDED_LIST.end(), c.won));
    if (c.won == static_cast<int>(ChestType::Silver)) { EXPECT_EQ(stored, 1); }
    seconds(5);
    EXPECT_EQ(shown(s->objChestFull), c.lost);
    EXPECT_EQ(shown(s->chest), c.won >= 0 || c.lost);
}

constexpr int Wood = static_cast<int>(ChestType::Wood), Silver = static_cast<int>(ChestType::Silver),
              Gold = static_cast<int>(ChestType::Gold);

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstWinChest,
    ::testing::Values(ChestCase{"LevelOneGoldEvenWithFullSlots", 0, 1, false, 4, Gold, false, true},
                      ChestCase{"SilverIntoAFreeSlot", 2, 3, false, 3, Silver, false, false},
                      ChestCase{"SilverLostToFullSlots", 2, 3, false, 4, -1, true, false},
                      ChestCase{"CardLevelGivesWood", 1, 2, false, 0, Wood, false, false},
                      ChestCase{"ReplayOfAnOlderLevelGivesNone", 1, 5, false, 0, -1, false, false},
                      ChestCase{"ReplayOfAnOlderLevelWithFullSlotsSaysSo", 1, 5, false, 4, -1, true, false},
                      ChestCase{"TutorialGivesWoodEvenWhenFull", 0, 1, true, 3, Wood, false, false}),
    [](const ::testing::TestParamInfo<ChestCase>& i) { return std::string(i.param.name); });

// Leaving drops the screen's delayed steps; the level must still be unlocked, its chest given and
// the game saved the moment the screen opened.
TEST_F(CampaignTest, LeavingBeforeTheButtonsShowLosesNothing) {
    std::optional<SavingData> saved;
    G::SaveWriter = [&saved](const SavingData& r) {
        saved = r;
        return true;
    };
    played(2, 3, 3);
    auto* s = screen();
    s->Reset(true);
    engine::destroy(s->gameObject());
    frames(1);
    EXPECT_EQ(OfflineLevels::MAX_UNLOCK_LEVEL, 4);
    EXPECT_EQ(gc->OfflineCollectedStar, (std::vector<int>{0, 0, 3}));
    EXPECT_EQ(G::CHEST_ADDED_LIST[0], Silver);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->MAX_UNLOCK_LEVEL, 4);
    EXPECT_EQ(saved->OfflineCollectedStar, (std::vector<int>{0, 0, 3}));
    seconds(6);
    EXPECT_EQ(OfflineLevels::MAX_UNLOCK_LEVEL, 4);
    G::SaveWriter = nullptr;
}

// The star list can be shorter than the level's index (the server raised the unlocked count): the
// stars land on their own level, the gap reads as never finished, and a worse result never lowers them.
TEST_F(CampaignTest, StarsLandOnTheirOwnLevelAfterAGap) {
    gc->OfflineCollectedStar = {3};
    played(3, 5, 2);
    MenuChallenges::UPDATAE_MAX_UNLOCK_LEVEL();
    EXPECT_EQ(gc->OfflineCollectedStar, (std::vector<int>{3, 0, 0, 2}));
    EXPECT_EQ(OfflineLevels::MAX_UNLOCK_LEVEL, 5);
    EXPECT_EQ(MenuChallenges::StarsOf(2), 0);
    EnemyMovement::HERO_STAR_COUNT = 1;
    MenuChallenges::UPDATAE_LEVEL_STAR_ONLY();
    EXPECT_EQ(MenuChallenges::StarsOf(3), 2);
    // Winning the last level leaves no newest level: 56.
    played(54, 55, 2);
    MenuChallenges::UPDATAE_MAX_UNLOCK_LEVEL();
    EXPECT_EQ(OfflineLevels::MAX_UNLOCK_LEVEL, 56);
    EXPECT_EQ(gc->OfflineCollectedStar.size(), 55u);
    // Outside offline play nothing is recorded.
    LoadingScene::IS_OFFLINE_MODE = false;
    played(1, 2, 3);
    MenuChallenges::UPDATAE_MAX_UNLOCK_LEVEL();
    EXPECT_EQ(OfflineLevels::MAX_UNLOCK_LEVEL, 2);
    EXPECT_EQ(MenuChallenges::StarsOf(1), 0);
}

// The video pays its coins once per screen; the tutorial offers none; a screen gone before the
// video closes is not called.
TEST_F(CampaignTest, VideoCoinsPayOnceAndNeverAGoneScreen) {
    adsWithVideo();
    played(2, 5, 2);
    auto* s = screen();
    s->Reset(true);
    ASSERT_TRUE(shown(s->objBtnClaim2X));
    const int before = G::MY_COINS;
    s->OnClickClaim2X();
    frames(10);
    EXPECT_EQ(G::MY_COINS, before + 50);
    s->OnClickClaim2X();  // disabled now
    s->onAdClosed(RewardType::COINS, 50);
    frames(10);
    EXPECT_EQ(G::MY_COINS, before + 50);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) { return l == "======== OnClickClaim2X"; }));

    auto* again = screen();
    again->Reset(true);
    const int settled = G::MY_COINS;
    again->OnClickClaim2X();
    engine::destroy(again->gameObject());
    frames(10);
    EXPECT_EQ(G::MY_COINS, settled);

    G::IS_FTUE_ON = true;
    played(0, 1, 3);
    auto* tutorial = screen();
    tutorial->Reset(true);
    EXPECT_FALSE(shown(tutorial->objBtnClaim2X));
}

// After a win the rate-us popup comes when its counter says so, and the objective icons' images are
// off while it is up; the back key closes the popup first and only then leaves the screen.
TEST_F(CampaignTest, TheRateUsPopupComesAfterAWinAndTheBackKeyClosesItFirst) {
    struct Case {
        int crowns, counter;
        bool popup;
    };
    // The popup's case last: its leaving loads another scene.
    for (const Case c : {Case{3, 2, false}, Case{1, 3, false}, Case{0, 3, false}, Case{2, 3, true}}) {
        engine::Prefs::setInt("COUNTER_SHOW_RATEUS", c.counter);
        played(2, 5, c.crowns);
        auto* s = screen();
        std::vector<engine::Image*> images;
        for (auto* icon : {&s->imgCrossBo, &s->imgTower, &s->imgTimer}) images.push_back((*icon)->addComponent<engine::Image>());
        s->imgCrossBoForRateUs = images[0];
        s->imgTowerForRateUs = images[1];
        s->imgTimerForRateUs = images[2];
        auto* popup = engine::GameObject::create("MenuRateUs");
        popup->setParent(s->gameObject());
        popup->addComponent<MenuRateUs>();
        popup->setActive(false);
        s->objMenuRateUs = popup;
        s->Reset(false);
        seconds(5);
        EXPECT_EQ(shown(s->objMenuRateUs), c.popup) << "crowns " << c.crowns << " counter " << c.counter;
        for (auto* i : images) EXPECT_EQ(i->enabled(), !c.popup);
        if (c.popup) {
            s->OnClickBack();
            EXPECT_FALSE(shown(s->objMenuRateUs));
            for (auto* i : images) EXPECT_TRUE(i->enabled());
            EXPECT_FALSE(engine::SceneManager::loadPending()) << "the first back only closes the popup";
            s->OnClickBack();
            EXPECT_TRUE(engine::SceneManager::loadPending());
        }
        engine::destroy(s->gameObject());
        frames(1);
    }
}

}  // namespace

namespace {

// Opened in Hindi, the screen's titles and labels draw in the Hindi font (the converted texts are
// unreadable in any other).
TEST_F(CampaignTest, TheScreenGivesItsLabelsTheLanguagesFontWhenItOpens) {
    G::LANGUAGE_TYPE = 2;
    Localise::Instance()->CustomAwake();
    auto* s = screen();
    s->gameObject()->setActive(false);
    std::vector<engine::Text*> labels;
    for (auto* field : {&s->txtVictory, &s->txtLose, &s->txtReplay, &s->txtContinue, &s->txtRewards}) {
        auto* t = engine::GameObject::create("label")->addComponent<engine::Text>();
        t->gameObject()->setParent(s->gameObject());
        *field = t;
        labels.push_back(t);
    }
    s->gameObject()->setActive(true);
    ASSERT_NE(StringConstants::GetFont(), StringConstants::GetEnglishFont());
    for (auto* t : labels) EXPECT_EQ(t->font, StringConstants::GetFont());
    G::LANGUAGE_TYPE = 0;
    Localise::Instance()->CustomAwake();
}

}  // namespace
