// The online and bot result screen on the real battle scene: what a result settles (trophies with
// the start deduction given back, coins, statistics, the chest, the last-match preference), its
// presentation timeline, the figures, the loser marks, the rate-us popup and the interstitial before it.
#include "BattleSceneFixture.h"

#include "battle/MenuWinLose.h"
#include "battle/OfflineLevels.h"
#include "battle/Progressbar.h"
#include "cards/ChestAnimator.h"
#include "core/MenuGlobal.h"
#include "core/StringConstants.h"
#include "core/PlayerProfileManager.h"
#include "menus/MenuBattle.h"
#include "menus/MenuRateUs.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimPlayer.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/Prefs.h"
#include "platform/render/SkeletonGraphic.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/AdMobSdkManager.h"

namespace {

using G = GloalConstants;
// Drives the result screen with two helpers: battle() starts a bot match from known counters, and
// open() sets the crowns, activates the screen and calls Reset on it. What a result settles is
// checked straight after open() with no time stepped, while whatever appears or moves is checked
// after seconds() has run the clock on. Much of the state is static, so battle() writes its
// starting values anew for each table row and TearDown clears several flags that the tests set.
// The advertisement test goes through WonLoseOccured instead of open(), because the wait before
// the screen is what it examines.
const std::string W = "Canvas/MenuWinLose/";

std::string textAt(const std::string& path) {
    auto* g = engine::GameObject::find(path);
    auto* t = g ? g->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
}

class OnlineResultTest : public BattleScene {
protected:
    void SetUp() override {
        BattleScene::SetUp();
        // Four free places on the battle page let a won chest be displayed; the chest test lowers
        // the number to get the full-slots view.
        MenuBattle::CHEST_BLANK_AVAILABLE = 4;
        MenuRateUs::ResetStatics();
    }
    // These statics outlive the scene. Clearing them here, and not at the end of a test, keeps a
    // test that stops at a failed ASSERT from passing its flags on to the next one.
    void TearDown() override {
        MenuBattle::CHEST_BLANK_AVAILABLE = 0;
        MenuWinLose::DisableReMatchForcefully = false;
        MenuWinLose::IS_COLLECT_COINS_FROM_WIN = false;
        MenuRateUs::ResetStatics();
        BattleScene::TearDown();
    }
    // A bot battle begun with these trophies (the start takes the loss in advance).
    MenuWinLose* battle(int cups, int xpLevel = 1) {
        resetFlags();
        G::MY_CUPS = cups;
        G::MY_XP_LEVEL = xpLevel;
        G::MY_WIN_STREAK = G::MY_WINS = G::MY_THREE_SHILD_WIN = 0;
        G::MY_COINS = 100;
        OfflineLevels::MAX_UNLOCK_LEVEL = 1;
        G::CHEST_ADDED_LIST = {-1, -1, -1, -1};
        // The counters have to be set before loading: the match start reads the trophies and takes
        // the deduction from them. With 1300 trophies the count already stands at 1271 when
        // battle() returns.
        load(Kind::Bot);
        // The search includes inactive objects, since the screen stays inactive until open() or
        // the end sequence turns it on.
        return engine::GameObject::findObjectOfType<MenuWinLose>(true);
    }
    // The result screen opened on these crowns, as the end sequence opens it.
    static void open(MenuWinLose* s, int hero, int enemy) {
        EnemyMovement::HERO_STAR_COUNT = hero;
        EnemyMovement::ENEMY_STAR_COUNT = enemy;
        G::isWinLoseOccured = true;
        s->gameObject()->setActive(true);
        // A draw passes false just as a loss does, so this argument alone cannot tell the two
        // apart. The crowns must be in place before the call, because the settlement is checked as
        // soon as it returns.
        s->Reset(hero > enemy);
    }
};

TEST_F(OnlineResultTest, TheSettlementFollowsTheTables) {
    struct Case {
        int cups, hero, enemy, xp;
        int cupsAfter, coins, wins, streak, threeCrowns, lastMatchWin;
        bool chest;
        const char* cupText;
    } cases[] = {
        {0, 1, 0, 1, 30, 5, 1, 1, 0, 1, true, "+30"},           // first slab
        {0, 0, 1, 1, 0, 0, 0, 0, 0, 0, false, "0"},             // 0 trophies lose none
        {5, 1, 1, 2, 7, 7, 0, 1, 0, 1, false, "0"},             // draw: the whole slab back although the start cut at 0
        {1000, 3, 0, 13, 1029, 50, 1, 1, 1, 1, true, "+29"},    // three crowns
        {1300, 0, 3, 14, 1271, 0, 0, 0, 0, 0, false, "-29"},    // a loss keeps the start deduction
        {8000, 2, 1, 5, 8026, 12, 1, 1, 0, 1, true, "+26"},     // past the last slab: the fallbacks
        {300, 5, -2, 1, 330, 5, 1, 1, 1, 1, true, "+30"},       // crowns out of range are clamped
    };
    // Every row starts with 100 coins and an empty chest list. In the 1000-trophy row the start
    // deduction is given back and 29 added, making 1029. In the 300-trophy row 5 to -2 settles as
    // a three-crown win, with the same +30 and 5 coins as 1-0 at that experience level.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cups) + " trophies, " + std::to_string(c.hero) + "-" + std::to_string(c.enemy));
        MenuWinLose* s = battle(c.cups, c.xp);
        ASSERT_NE(s, nullptr);
        // The display value keeps the trophies from before the deduction, which the lowered count
        // can no longer tell once it was cut at 0.
        ASSERT_EQ(PlayerProfileManager::myDisplayCups, c.cups);
        // GetLoseCups returns a negative number, so it is added, and the max keeps a player near 0
        // from going below it.
        EXPECT_EQ(G::getMyCups(), std::max(0, c.cups + OfflineLevels::GetLoseCups(c.cups))) << "taken in advance";
        // Read after the battle has begun, so the increase of one checked below belongs to the
        // result and not to the start.
        const int totalGames = G::GetMY_TOTAL_GAMES();
        open(s, c.hero, c.enemy);
        EXPECT_EQ(G::getMyCups(), c.cupsAfter);
        EXPECT_EQ(G::GetMyCoins(), 100 + c.coins);
        EXPECT_EQ(G::GetMy_WINS(), c.wins);
        EXPECT_EQ(G::MY_WIN_STREAK, c.streak);
        EXPECT_EQ(G::GetMY_THREE_SHILD_WIN(), c.threeCrowns);
        EXPECT_EQ(G::GetMY_TOTAL_GAMES(), totalGames + 1);
        // A draw stores 1 as a win does; only a loss stores 0. The default of -1 tells a
        // preference that was never written from a stored loss.
        EXPECT_EQ(engine::Prefs::getInt("IS_LAST_MATCH_WIN", -1), c.lastMatchWin);
        EXPECT_EQ(s->chestWon >= 0, c.chest);
        if (c.chest) {
            // battle() emptied the list, so the won chest must land in the first place.
            EXPECT_EQ(G::CHEST_ADDED_LIST[0], s->chestWon);
        }
        EXPECT_EQ(s->txtCountCup->text, c.cupText);
        EXPECT_EQ(s->txtCountCoin->text, "+" + std::to_string(c.coins));
        EXPECT_TRUE(s->disableRematch) << "no rematch against the bot";
    }
}

TEST_F(OnlineResultTest, TheSceneHoldsEveryItemOfTheScreen) {
    MenuWinLose* s = battle(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->missingSceneItems(), std::vector<std::string>{});
    // A screen built outside the scene has nothing connected and must report missing items. This
    // shows that the empty list above is a real finding and not what the check returns regardless.
    MenuWinLose bare;
    EXPECT_FALSE(bare.missingSceneItems().empty());
}

// The won chest shows as its kind's own display object landing in the holder; with no room on the
// battle page the grey chest and "Chest Slots Full!" stand there, and a full list loses the chest
// although the cycle moves on.
TEST_F(OnlineResultTest, TheWonChestOrTheFullSlots) {
    struct Case {
        const char* name;
        std::array<int, 4> list;
        int blankSlots;
        bool stored, displayed;
    } cases[] = {
        {"room everywhere", {-1, -1, -1, -1}, 4, true, true},
        {"stored, but the battle page shows no free slot", {1, 2, -1, -1}, 0, true, false},
        {"list full", {1, 2, 3, 4}, 4, false, false},
    };
    // Two separate things decide the outcome: the list decides whether the chest is kept, and the
    // battle page's free count decides whether it is displayed. The second row has two empty
    // places in the list but a count of 0, so the chest is stored while the full-slots view stands
    // in the holder.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuWinLose* s = battle(0);
        // Set between battle() and open(): battle() empties the list again, and open() settles the
        // chest at once.
        G::CHEST_ADDED_LIST = c.list;
        MenuBattle::CHEST_BLANK_AVAILABLE = c.blankSlots;
        open(s, 1, 0);
        EXPECT_EQ(s->chestLost, !c.stored);
        if (!c.stored) {
            EXPECT_EQ(G::CHEST_ADDED_LIST, c.list);
        }
        // In a 1-0 win the chest appears 3.4 s after the opening, so 4 s leaves it time to land at
        // full size.
        seconds(4);
        auto* holder = find(W + "Rewards/Chest");
        ASSERT_NE(holder, nullptr);
        EXPECT_TRUE(holder->activeInHierarchy());
        EXPECT_EQ(shown(W + "Rewards/Chest/Full"), !c.displayed);
        ChestAnimator* chest = s->chestAnimator.get();
        // With the full-slots view no chest object is made, so the pointer itself tells the two
        // views apart.
        ASSERT_EQ(chest != nullptr, c.displayed);
        if (c.displayed) {
            const ChestType kind = MenuGlobal::GetChestTypeFromInt(s->chestWon);
            EXPECT_EQ(chest->gameObject()->parent(), holder);
            EXPECT_EQ(chest->type, kind);
            EXPECT_EQ(chest->GetInteger(), static_cast<int>(ChestAnimState::Box_AppearWithIdealForCard));
            EXPECT_NEAR(chest->gameObject()->transform().localScale().x, 1.0f, 0.01f) << "landed";
            EXPECT_EQ(textAt(W + "Rewards/Chest/txtChestName"), MenuGlobal::GetChestName(kind) + " " + StringConstants::Chest);
        } else {
            EXPECT_EQ(textAt(W + "Rewards/Chest/txtChestName"), StringConstants::Chest_Slots_Full);
        }
    }
}

TEST_F(OnlineResultTest, ARestoredResultGreysTheRematchOnceAndLeavingEarlyLosesNothing) {
    MenuWinLose* s = battle(0);
    // A one-time request, set before open() because Reset uses it up. The rematch is greyed
    // against the bot anyway, so the cleared flag below is what shows that the request was read.
    MenuWinLose::DisableReMatchForcefully = true;
    open(s, 2, 0);
    EXPECT_TRUE(s->disableRematch);
    EXPECT_FALSE(MenuWinLose::DisableReMatchForcefully) << "consumed";
    // Everything lasting is settled at once: the chest and the bot match's campaign record.
    EXPECT_GE(s->chestWon, 0);
    // battle() set this to 1, and the win moves it up by one.
    EXPECT_EQ(OfflineLevels::MAX_UNLOCK_LEVEL, 2);
    // No time has been stepped since the opening, so the player leaves before any reward or button
    // has appeared. The 30 trophies must already be there.
    s->OnClickNext();
    EXPECT_EQ(G::getMyCups(), 30);
    EXPECT_TRUE(MenuWinLose::IS_COLLECT_COINS_FROM_WIN);
}

// When the rewards, the chest and the buttons appear, counted from the screen's opening; each step
// is a delayed call of the one before.
TEST_F(OnlineResultTest, ThePresentationTimeline) {
    struct Case {
        int hero, enemy;
        double rewards, chest, buttons;  // seconds after the opening; -1 never
        int heroIcons, enemyIcons;
    } cases[] = {
        {1, 0, 2.9, 3.4, 3.9, 1, 0},
        {3, 0, 3.4, 3.9, 4.4, 3, 0},   // the timer crown delays the rewards
        {1, 1, 2.9, -1, 3.9, 1, 1},    // draw
        {0, 1, 2.9, -1, 2.8, 0, 1},    // a loss shows the buttons first
        {1, 3, 2.9, -1, 2.8, 1, 3},
    };
    // Each moment is bracketed by a check 0.06 s before and one 0.06 s after it, which leaves room
    // for the clock's fixed steps. The order of the checks follows the order of the times, as the
    // clock can only run forward.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero) + "-" + std::to_string(c.enemy));
        MenuWinLose* s = battle(0);
        open(s, c.hero, c.enemy);
        double t = 0;
        // Takes a time counted from the opening and steps only the difference: after until(1.2),
        // until(1.7) runs 0.5 s. Calls must not go back in time.
        auto until = [&](double at) {
            seconds(at - t);
            t = at;
        };
        EXPECT_FALSE(shown(W + "Buttons"));
        EXPECT_FALSE(shown(W + "Hero"));
        EXPECT_FALSE(shown(W + "Hero/Holder0"));
        until(1.2);
        EXPECT_TRUE(shown(W + "Hero")) << "the columns slide in";
        // At 1.2 s the column is still more than 200 units left of its resting place, so it is
        // caught while sliding.
        EXPECT_LT(find(W + "Hero")->getComponent<engine::RectTransform>()->anchoredPosition.x, s->xHero - 200);
        until(1.7);
        EXPECT_FALSE(shown(W + "Hero/Holder0"));
        // A loss shows the buttons at 2.8 s, before the rewards at 2.9 s. Taking the earlier of
        // the two gives 2.74 s for the next check, when neither may be visible.
        const double first = std::min(c.rewards, c.buttons);
        until(first - 0.06);
        EXPECT_TRUE(shown(W + "Hero/Holder0"));
        EXPECT_FALSE(shown(W + "Rewards"));
        EXPECT_FALSE(shown(W + "Buttons"));
        until(c.rewards + 0.06);
        EXPECT_TRUE(shown(W + "Rewards"));
        EXPECT_TRUE(shown(W + "Rewards/txtRewards"));
        // At this moment, 2.96 s for a loss, the buttons are already there; for a win or a draw
        // they are still to come.
        EXPECT_EQ(shown(W + "Buttons"), c.buttons < c.rewards);
        if (c.chest > 0) {
            until(c.chest - 0.06);
            EXPECT_FALSE(shown(W + "Rewards/Chest"));
            until(c.chest + 0.06);
            EXPECT_TRUE(shown(W + "Rewards/Chest"));
            EXPECT_FALSE(shown(W + "Rewards/Chest/Full"));
        }
        // For a loss this is the time already reached, so no step is run; for a 1-0 win it goes on
        // from 3.46 to 3.96 s.
        until(std::max(c.buttons, c.rewards) + 0.06);
        EXPECT_TRUE(shown(W + "Buttons/btnHome"));
        until(6);
        EXPECT_EQ(shown(W + "Rewards/Chest"), c.chest > 0) << "only a won chest shows";
        int heroIcons = 0, enemyIcons = 0;
        for (int i = 0; i < 3; ++i) {
            // Each visible crown adds 1 as a bool. By 6 s the number shown must equal the crowns
            // won.
            heroIcons += shown(W + "Hero/Holder" + std::to_string(i) + "/Crown");
            enemyIcons += shown(W + "Enemy/Holder" + std::to_string(i) + "/Crown");
        }
        EXPECT_EQ(heroIcons, c.heroIcons);
        EXPECT_EQ(enemyIcons, c.enemyIcons);
        auto anchored = [](const std::string& path) { return find(path)->getComponent<engine::RectTransform>()->anchoredPosition; };
        EXPECT_FLOAT_EQ(anchored(W + "Buttons").y, s->yPnlButtn) << "at rest";
        EXPECT_FLOAT_EQ(anchored(W + "Hero").x, s->xHero);
        EXPECT_FLOAT_EQ(anchored(W + "Enemy").x, s->xEnemyHero);
        // Different resting places make the two checks above meaningful: they could not both pass
        // with the columns lying on top of each other.
        EXPECT_NE(s->xHero, s->xEnemyHero);
    }
}

TEST_F(OnlineResultTest, FiguresMarksAndTitles) {
    struct Case {
        int hero, enemy;
        bool healthDecided;
        const char *heroFigure, *enemyFigure;  // "" for the tower figures
        bool heroTick;
    } cases[] = {
        {1, 0, false, "", "", true},          {0, 1, false, "", "", false},
        {2, 0, false, "win", "loose", false}, {1, 2, false, "loose", "win", false},
        {1, 0, true, "win", "loose", false},  {2, 2, false, "idal", "idal", false},
    };
    // A 1-0 result shows the towers, but the same crowns decided on health show the hero figures,
    // as do the rows with two crowns on a side. The tick column is read only in the tower rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hero) + "-" + std::to_string(c.enemy) + (c.healthDecided ? " on health" : ""));
        MenuWinLose* s = battle(0);
        // Must come after battle(), which resets the flags, and before open(), which chooses the
        // figures.
        EnemySpwaner::isWinAfterSuddenDeath = c.healthDecided;
        open(s, c.hero, c.enemy);
        seconds(2);  // the columns are in
        EXPECT_EQ(s->heroFigure, c.heroFigure);
        EXPECT_EQ(s->enemyFigure, c.enemyFigure);
        const bool towers = std::string(c.heroFigure).empty();
        // Skeletons on the canvas, each looping a clip its rig has.
        for (auto* figure : {s->skeletonGraphicHero.get(), s->skeletonGraphicEnemy.get(), s->skeletonGraphicTowerHero.get(),
                             s->skeletonGraphicTowerEnemy.get()}) {
            ASSERT_NE(figure, nullptr);
            ASSERT_NE(figure->getComponent<engine::SkeletonGraphic>(), nullptr);
        }
        if (!towers) {
            EXPECT_EQ(s->skeletonGraphicHero->currentClip(), c.heroFigure);
            EXPECT_EQ(s->skeletonGraphicEnemy->currentClip(), c.enemyFigure);
            EXPECT_TRUE(s->skeletonGraphicHero->isPlaying());
            // Only the enemy's skin is checked here, on the figure or on the tower, whichever the
            // row shows.
            EXPECT_EQ(s->skeletonGraphicEnemy->getComponent<engine::Skeleton>()->skin(), "Red");
        } else {
            EXPECT_TRUE(s->skeletonGraphicTowerHero->isPlaying());
            EXPECT_EQ(s->skeletonGraphicTowerEnemy->getComponent<engine::Skeleton>()->skin(), "Red");
        }
        EXPECT_EQ(shown(W + "Hero/Tower"), towers);
        EXPECT_EQ(shown(W + "Hero/Figure"), !towers);
        EXPECT_EQ(shown(W + "Hero/HealthBar"), !towers);
        if (towers) {
            EXPECT_EQ(shown(W + "Hero/Tower/Tick"), c.heroTick);
            // The marks mirror each other: the enemy's tower is crossed out exactly when the
            // hero's is ticked.
            EXPECT_EQ(shown(W + "Enemy/Tower/Cross"), c.heroTick);
            EXPECT_EQ(shown(W + "Hero/Tower/Cross"), !c.heroTick);
        }
        // In the 2-2 row both are false, so neither a loser mark nor a victory title may show on
        // either side.
        const bool won = c.hero > c.enemy, lost = c.hero < c.enemy;
        EXPECT_EQ(shown(W + "Hero/Loser"), lost);
        EXPECT_EQ(shown(W + "Enemy/Loser"), won);
        if (lost) {
            EXPECT_EQ(s->txtHeroLoser->text, StringConstants::DEFEATED) << "the loss mark reads";
        }
        EXPECT_EQ(shown(W + "HeroTitle/Victory"), won);
        EXPECT_EQ(shown(W + "EnemyTitle/Victory"), lost);
        if (won || lost) {
            EXPECT_EQ(textAt(W + (lost ? "EnemyTitle/Victory" : "HeroTitle/Victory")), StringConstants::VICTORY);
        }
        // The search includes inactive children, because 2 s after the opening the buttons are
        // still hidden.
        ASSERT_NE(s->btnNext->getComponentInChildren<engine::Text>(true), nullptr);
        EXPECT_EQ(s->btnNext->getComponentInChildren<engine::Text>(true)->text, StringConstants::Next)
            << "in the player's language";
    }
}

TEST_F(OnlineResultTest, AHealthDecisionZoomsTheBarsThenSettlesThem) {
    MenuWinLose* s = battle(0);
    // The health values are written after battle() and before open(), since the bar's text is
    // checked right after the opening without a step: 300 of 1000 reads "300/1000".
    HeroMovement::MAX_SELF_HERO_HEALTH = 1000;
    HeroMovement::MAX_ENEMY_HERO_HEALTH = 800;
    HeroMovement::SELF_HERO_HEALTH = 300;
    HeroMovement::ENEMY_HERO_HEALTH = 500;
    EnemySpwaner::isWinAfterSuddenDeath = true;
    open(s, 0, 1);
    EXPECT_EQ(s->healtBarHeroSelf->text->text, "300/1000");
    seconds(1.8 + 0.3);  // the bars zoom once the columns are in
    // About 2.1 s in, the bar stands enlarged at 0.5; half a second later it must be back at its
    // resting scale of 0.24. The hero's bar is read for the first and the enemy's for the second.
    EXPECT_NEAR(find(W + "Hero/HealthBar")->transform().localScale().x, 0.5f, 0.01f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(find(W + "Enemy/HealthBar")->transform().localScale().x, 0.24f);
}

TEST_F(OnlineResultTest, RateUsComesWithTheButtonsOfAWinAndGivesTheCrownsBack) {
    for (const bool win : {false, true}) {
        MenuWinLose* s = battle(0);
        // Set anew on each pass, so the loss and the win start from the same counter and only the
        // result differs.
        engine::Prefs::setInt("COUNTER_SHOW_RATEUS", 3);
        open(s, win ? 1 : 0, win ? 0 : 1);
        // Past the buttons in both cases, which come at 2.8 s for a loss and 3.9 s for a 1-0 win.
        seconds(4.5);
        ASSERT_TRUE(shown(W + "Buttons"));
        EXPECT_EQ(shown(W + "MenuRateUs"), win);
        // A loss has no popup to close, so the rest applies to the win alone.
        if (!win) continue;
        auto* crown = find(W + "Hero/Holder0/Crown")->getComponent<engine::Image>();
        EXPECT_FALSE(crown->enabled()) << "the popup covers the crowns";
        find(W + "MenuRateUs")->getComponent<MenuRateUs>()->Close();
        EXPECT_TRUE(crown->enabled());
        // The back key answers the popup first, then leaves.
        engine::Prefs::setInt("COUNTER_SHOW_RATEUS", 6);
    }
}

TEST_F(OnlineResultTest, TheInterstitialComesFirstAndTheResultWaitsForItsClose) {
    auto scripted = std::make_unique<engine::ScriptedAds>();
    // Services takes ownership of the scripted ads below, so this plain pointer is kept for
    // reading the show count and closing the advertisement. It is valid only until setAds is
    // called again at the end.
    engine::ScriptedAds* ads = scripted.get();
    engine::ScriptedAds::Step held;
    held.holdsClose = true;
    // Each scripted step keeps its advertisement open until closeHeld is called, so the test
    // decides when the result may appear.
    ads->steps[static_cast<int>(engine::AdKind::Interstitial)].assign(4, held);
    engine::Services::setAds(std::move(scripted));
    MenuWinLose* s = battle(0);
    auto* mgr = engine::GameObject::create("Ads")->addComponent<AdMobSdkManager>();
    G::TARVO_AD_ENABELED = true;
    mgr->AdEnable = true;
    frames(2);
    mgr->RequestInterstitial();
    frames(2);
    // Without a loaded advertisement there would be nothing to wait for, so the test stops here if
    // the request has not been filled.
    ASSERT_TRUE(mgr->IsInterstialAdLoaded());
    EnemyMovement::Set_HERO_STAR_COLLECTED(1);
    // False announces that the player has not lost; together with the one crown set above, the
    // screen must open as a win.
    UtilSingleton::refrence->WonLoseOccured(false);
    seconds(3.6);
    EXPECT_EQ(ads->shows[static_cast<int>(engine::AdKind::Interstitial)], 1);
    // The screen has to stay inactive for as long as the advertisement is held, even though the
    // battle behind it is already being cleared.
    EXPECT_FALSE(s->gameObject()->activeSelf()) << "behind the advertisement";
    EXPECT_TRUE(G::DestroyAllGameObjects) << "the battle clears itself under it";
    ads->closeHeld(engine::AdKind::Interstitial);
    frames(3);
    EXPECT_TRUE(s->gameObject()->activeSelf());
    EXPECT_TRUE(s->isWin);
    // The manager goes before its service is replaced. Putting the desktop ads back frees the
    // scripted ones and leaves later tests with an ordinary service.
    engine::destroy(mgr->gameObject());
    engine::Services::setAds(std::make_unique<engine::DesktopAds>());
}

}  // namespace
