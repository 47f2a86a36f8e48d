// The battle controller's match rules: the clock's three phases with the hero-health tie-break on a
// minimal scene (controller and hub), and the draw and deployment on the real battle scene.
#include "BattleSceneFixture.h"

#include <set>

#include "battle/OfflineLevels.h"
#include "combat/PlayerProperties.h"
#include "core/StringConstants.h"
#include "net/UtilSingleton.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Text.h"

namespace {

using E = EnemyType;
using G = GloalConstants;

enum class Mode { Online, Bot, Campaign };

// A test calls begin, sets crowns and healths, then lets time run. The controller's clock does the
// rest, and the outcome is read from the static match flags and crown counts.
class ClockPhasesTest : public BattleScene {
protected:
    // A controller and a hub, nothing else; regular time and sudden death shortened.
    EnemySpwaner* begin(Mode m, float regular, float sudden = 1) {
        // Online leaves both flags false, a bot battle sets both, and the campaign sets only the
        // offline one.
        LoadingScene::IS_OFFLINE_MODE = m != Mode::Online;
        G::isOpponentBoatMode = m == Mode::Bot;
        engine::GameObject::create("Hub")->addComponent<UtilSingleton>();
        auto* c = engine::GameObject::create("Controller")->addComponent<EnemySpwaner>();
        // No scene wires the clock's text here, so it is attached by hand.
        c->remainingTimeText = engine::GameObject::create("Time")->addComponent<engine::Text>();
        frames(1);
        EnemySpwaner::Reset();
        // The two times are written last, so neither the first frame nor Reset can replace the
        // shortened values.
        c->timeWait3Sec = regular;
        c->timeWait2Sec = sudden;
        return c;
    }
    static void crowns(int hero, int enemy) {
        EnemyMovement::Set_HERO_STAR_COLLECTED(hero);
        EnemyMovement::Set_ENEMY_STAR_COLLECTED(enemy);
    }
    static void healths(float self, float enemy) {
        HeroMovement::SetSELF_HERO_HEALTH(self);
        HeroMovement::SetENEMY_HERO_HEALTH(enemy);
    }
};

// With 5 s of regular time and 1 s of sudden death, the first look at 5.1 s comes just after time
// is up and the second at 6.7 s after sudden death has run out. A lead must have ended the match
// by the first; a level score may end it only by the second.
TEST_F(ClockPhasesTest, TimeUpSuddenDeathAndTheHealthTieBreak) {
    struct Case {
        const char* name;
        Mode mode;
        int hero, enemy;
        float self, opp;
        bool suddenDeath, ended, heroWon;
        int heroAfter, enemyAfter;
    } cases[] = {
        {"bot 1-0", Mode::Bot, 1, 0, 500, 500, false, true, true, 1, 0},
        {"bot 0-1", Mode::Bot, 0, 1, 500, 500, false, true, false, 0, 1},
        {"bot 0-0, more health", Mode::Bot, 0, 0, 500, 300, true, true, true, 1, 0},
        {"bot 0-0, less health", Mode::Bot, 0, 0, 300, 500, true, true, false, 0, 1},
        {"bot 0-0, equal health goes on", Mode::Bot, 0, 0, 400, 400, true, false, false, 0, 0},
        {"online 0-0, equal health is a draw", Mode::Online, 0, 0, 400, 400, true, true, true, 0, 0},
        {"online 0-0, more health: the leader announces", Mode::Online, 0, 0, 500, 300, true, false, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFlags();
        // Five seconds of regular time: past the 4-second decided delay, so a lead ends at once.
        EnemySpwaner* s = begin(c.mode, 5);
        crowns(c.hero, c.enemy);
        healths(c.self, c.opp);
        seconds(5.1);
        EXPECT_FALSE(EnemySpwaner::isFirstWaitTime) << "time is up";
        EXPECT_EQ(EnemySpwaner::isSuddenDeathActive, c.suddenDeath);
        EXPECT_EQ(G::isWinLoseOccured, !c.suddenDeath && c.ended) << "a lead ends the next step";
        seconds(1.6);
        EXPECT_EQ(G::isWinLoseOccured, c.ended);
        // The winner is compared for bot battles only; heroWon in the online rows is not read.
        if (c.ended && c.mode == Mode::Bot) {
            EXPECT_EQ(G::IsHeroWin, c.heroWon);
        }
        // The tie-break is recorded as a crown: healths of 500 against 300 turn 0-0 into 1-0, and
        // equal healths leave 0-0.
        EXPECT_EQ(EnemyMovement::HERO_STAR_COUNT, c.heroAfter);
        EXPECT_EQ(EnemyMovement::ENEMY_STAR_COUNT, c.enemyAfter);
        // This depends on sudden death having been entered, not on the match being over: 400
        // against 400 with a bot plays on and still answers true, while a 1-0 lead ends the match
        // and answers false.
        EXPECT_EQ(EnemySpwaner::IsWinAfterSuddenDeath(), c.suddenDeath);
        engine::destroy(s->gameObject());
        engine::destroy(UtilSingleton::refrence->gameObject());
        frames(1);
    }
}

// After 3 s the campaign clock stands near -2, still inside the window, so there it is the mode
// that prevents the end. The bot row would end on time-up, but starts at -20, already below the
// window.
TEST_F(ClockPhasesTest, NoTimeUpOutsideItsWindowOrInTheCampaign) {
    struct Case {
        const char* name;
        Mode mode;
        float regular;
    } cases[] = {
        {"the first step already finds -10 or less", Mode::Bot, -20},
        {"the campaign clock runs out without ending", Mode::Campaign, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetFlags();
        EnemySpwaner* s = begin(c.mode, c.regular);
        seconds(3);
        EXPECT_TRUE(EnemySpwaner::isFirstWaitTime);
        EXPECT_FALSE(EnemySpwaner::isSuddenDeathActive);
        EXPECT_FALSE(G::isWinLoseOccured);
        engine::destroy(s->gameObject());
        engine::destroy(UtilSingleton::refrence->gameObject());
        frames(1);
    }
}

// 700 s is too long to be shown as a time. 125.7 s is 2 minutes and 5 seconds; the last digit is
// left out of the comparison because the clock has already run for a frame.
TEST_F(ClockPhasesTest, AnOnlineClockFarOutOfRangeShowsFetching) {
    EnemySpwaner* s = begin(Mode::Online, 700);
    frames(2);
    EXPECT_EQ(s->remainingTimeText->text, StringConstants::Fetching);
    s->timeWait3Sec = 125.7f;
    frames(1);
    EXPECT_EQ(s->remainingTimeText->text.substr(0, 5), "2 : 0");
}

// ---- the real battle scene: the draw and deployment -------------------------------------------

class HandTest : public BattleScene {
protected:
    // The game data must be in place before load builds the scene, because the hero's health comes
    // from it; bot() asserts exactly that.
    void SetUp() override {
        BattleScene::SetUp();
        giveGameData();
    }
    EnemySpwaner* c = nullptr;
    void bot() {
        load(Kind::Bot);
        seconds(4);  // the hand is dealt
        c = EnemySpwaner::GetEnemySpwaner();
        // The hero holds the lane with its sheet's health, not the bare template's.
        HeroMovement* hero = myHero();
        ASSERT_TRUE(hero && hero->properties && G::instance);
        ASSERT_EQ(hero->properties->maxHealth, G::instance->getHealth(E::HERO));
    }
    // Slot i holds kind k, affordable.
    void hold(int i, E k) {
        auto& s = c->buttonList[static_cast<size_t>(i)];
        // The catalogue entry is copied in first; price and enabled state follow, so the entry's
        // own values cannot overwrite them.
        s.setInfo(*c->GetSpwanButtonByEnemyType(k));
        s.info.prize = G::GetElixerEnemyType(k);
        s.info.isEnabled = true;
    }
    // Objects being destroyed are skipped because they can still be listed until the frame ends.
    // BuildingsStayBehindTheLine destroys huts and counts with no frame between, and would
    // otherwise count them.
    static int clones(const std::string& templ) {
        int n = 0;
        for (auto* g : engine::GameObject::all())
            if (g->name == templ + "(Clone)" && !g->isDestroying()) ++n;
        return n;
    }
    // A fresh hand from the given deck: the four slots and the preview dealt at once.
    void deal() {
        // Bag, remembered kinds and slots are all emptied before the new sequence is made, so
        // nothing from the hand that bot() waited for carries over.
        c->sequenceToGenerate.clear();
        c->lastAllieIndex = c->nextAllieIndex = E::Nun;
        for (auto& s : c->buttonList) s.info.enemytype = E::Nun;
        c->generateSequence();
        for (auto& s : c->buttonList) s.setInfo(*c->getRandomAllie());
    }
};

TEST_F(HandTest, TheDraw) {
    bot();
    // Eight distinct kinds: after the deal four in the slots, a fifth as the preview, the other three
    // of the first round in the bag; the card just played is never the next preview.
    const std::array<int, 8> deck{1, 5, 7, 14, 15, 19, 26, 36};
    G::GetRMSBattleDeck(1) = deck;
    // The deck was written under number 1, so number 1 has to be the active one.
    engine::Prefs::setInt("BATTLE_DECK_NO_ACTIVED", 1);
    for (uint32_t seed : {1u, 2u, 3u, 11u, 99u}) {
        SCOPED_TRACE(seed);
        // Fixed seeds give different shuffles that repeat from run to run, so a failing one can be
        // replayed.
        engine::Random::seed(seed);
        deal();
        std::set<E> seen{c->nextAllieIndex};
        for (auto& s : c->buttonList) seen.insert(s.info.enemytype);
        for (E k : c->sequenceToGenerate) seen.insert(k);
        EXPECT_EQ(seen.size(), 8u);
        EXPECT_EQ(c->sequenceToGenerate.size(), 3u);
        for (int play = 0; play < 40; ++play) {
            // The slots are played in the order 0, 3, 2, 1, so each is used ten times in the 40
            // plays.
            auto& s = c->buttonList[static_cast<size_t>((play * 3) % 4)];
            const E played = s.info.enemytype;
            // The draw is made while the played card is still in its slot; setInfo replaces it
            // only afterwards. Reversing the two would hide the played kind from the draw.
            auto card = c->getRandomAllie();
            ASSERT_TRUE(card.has_value());
            EXPECT_NE(c->nextAllieIndex, played);
            s.setInfo(*card);
            std::set<E> hand;
            for (auto& h : c->buttonList) hand.insert(h.info.enemytype);
            EXPECT_EQ(hand.size(), 4u) << "no kind twice in the hand";
            EXPECT_EQ(hand.count(c->nextAllieIndex), 0u);
        }
    }
}

TEST_F(HandTest, DecksThatCannotDealFallBackToLevelZero) {
    bot();
    const auto level0 = *OfflineLevels::GetOfflineCurrentLevelDeck(0);
    std::vector<E> fallback(level0.begin(), level0.end());
    // Empty places are dropped so that the list can be compared directly with what battleDeck
    // returns.
    std::erase(fallback, E::Nun);
    struct Case {
        const char* name;
        std::array<int, 8> deck;
        bool kept;
    } cases[] = {
        {"eight kinds", {1, 5, 7, 14, 15, 19, 26, 36}, true},
        {"five kinds", {1, 5, 7, 14, 15, 1, 5, 7}, false},
        {"empty slots", {1, 5, 7, 14, 15, -1, -1, -1}, false},
        {"a kind without a card", {1, 5, 7, 14, 15, 19, 26, 1000}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        G::GetRMSBattleDeck(1) = k.deck;
        auto d = c->battleDeck();
        EXPECT_EQ(d.size() == 8u && d != fallback, k.kept);
        if (!k.kept) {
            EXPECT_EQ(d, fallback);
        }
        // Six kinds are just enough: every draw finds a card.
        deal();
        // A new preview must differ from the four kinds then in the hand and from the card just
        // played. That excludes five, so with six kinds exactly one is left.
        for (int play = 0; play < 30; ++play) {
            auto& s = c->buttonList[static_cast<size_t>(play % 4)];
            auto card = c->getRandomAllie();
            ASSERT_TRUE(card.has_value()) << play;
            s.setInfo(*card);
        }
    }
}

TEST_F(HandTest, TheTutorialDealsInDeckOrder) {
    load(Kind::Tutorial);
    c = EnemySpwaner::GetEnemySpwaner();
    // Dealing takes cards out of the bag, so the order is checked on origionalRandomSequence,
    // which still has the full deck.
    c->generateSequence();
    const auto tutorial = *OfflineLevels::GetOfflineCurrentLevelDeck(-1);
    std::vector<E> order(tutorial.begin(), tutorial.end());
    std::erase(order, E::Nun);
    EXPECT_EQ(c->origionalRandomSequence, order);
}

// The limit depends on the side. The left player may build with the hero at 3.0 but not at 3.2;
// the right player may at 2.1 but not at 2.0.
TEST_F(HandTest, BuildingsStayBehindTheLine) {
    bot();
    struct Case {
        bool left;
        float heroX;
        bool placed;
    } cases[] = {{true, 3.0f, true}, {true, 3.2f, false}, {false, 2.0f, false}, {false, 2.1f, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.left ? "left " : "right ") + std::to_string(k.heroX));
        PhotonSuperclass::isImAtLeft = k.left;
        // The huts of the cases before and their soldiers leave, so no fight ends the match mid-table.
        for (auto* g : engine::GameObject::all())
            if (g->name == "HutSoldier(Clone)" || g->name == "SmallSoldier(Clone)") engine::destroy(g);
        // Full elixir and an enabled card leave the hero's position as the only reason to refuse.
        // A refused tap must cost nothing, so the elixir stays at 10.
        c->elixir = 10;
        hold(0, E::HUT_SOLDIER);
        const int before = clones("HutSoldier");
        UtilSingleton::refrence->heroPosition = {k.heroX, 0, 0};
        c->buttonClicked(0);
        EXPECT_EQ(clones("HutSoldier"), before + (k.placed ? 1 : 0));
        EXPECT_EQ(c->elixir, k.placed ? 10 - G::GetElixerEnemyType(E::HUT_SOLDIER) : 10);
        EXPECT_EQ(shown("Canvas/objTowerNotPlaceInfo"), !k.placed);
        if (!k.placed) {
            EXPECT_EQ(find("Canvas/objTowerNotPlaceInfo/txtYoucantplacebuildings")->getComponent<engine::Text>()->text,
                      StringConstants::You_cannot_place_buildings_on_opponent);
        }
        // Lets the refusal message time out, so the next row starts with it hidden.
        seconds(1.6);
        EXPECT_FALSE(shown("Canvas/objTowerNotPlaceInfo"));
    }
}

TEST_F(HandTest, TheDeploymentPointKeepsToTheLaneAndFindsAFreeSpot) {
    bot();
    struct Case {
        bool left;
        E kind;
        float heroX, x;
    } cases[] = {
        {true, E::SMALL_SOLDIER, 0, -1.0f},       {false, E::SMALL_SOLDIER, 0, 1.0f},
        {true, E::SMALL_SOLDIER, -11.5f, -12.0f}, {false, E::SMALL_SOLDIER, 11.5f, 12.0f},  // clamped to the lane's ends
    };
    for (const Case& k : cases) {
        PhotonSuperclass::isImAtLeft = k.left;
        // The point lies one unit behind the hero, towards the player's own end: from 0 that is -1
        // on the left and 1 on the right. From -11.5 it would be -12.5, which is held at -12.
        auto p = c->deploymentPoint(*c->GetSpwanButtonByEnemyType(k.kind), {k.heroX, 0.25f, 0});
        EXPECT_FLOAT_EQ(p.x, k.x) << k.heroX;
        EXPECT_FLOAT_EQ(p.y, 0.25f) << "on the hero's ground, not lifted by the box";
    }
    // A building clamped to its own limit meets the castle there and steps by 0.3 into the lane.
    const float limit = find("Lane/LeftLimitHut")->transform().position().x;
    auto atEnd = c->deploymentPoint(*c->GetSpwanButtonByEnemyType(E::HUT_SOLDIER), {limit + 0.5f, 0, 0});
    const float inward = (atEnd.x - limit) / 0.3f;
    EXPECT_GT(inward, 0.5f) << atEnd.x;
    EXPECT_NEAR(inward, std::round(inward), 1e-3) << atEnd.x;
    // A second tower at the same point steps by 0.3 towards the player's end until it is free.
    PhotonSuperclass::isImAtLeft = true;
    c->elixir = 10;
    hold(0, E::HUT_SOLDIER);
    UtilSingleton::refrence->heroPosition = {0, 0, 0};
    c->buttonClicked(0);
    // The first hut has to be standing in the lane before the second point is searched.
    frames(2);
    auto p = c->deploymentPoint(*c->GetSpwanButtonByEnemyType(E::HUT_SOLDIER), {0, 0, 0});
    // The search starts at -1, one unit behind the hero at 0. Four steps of 0.3 end at -2.2 and
    // six at -2.8, so the point must lie between those two.
    const float steps = (-1.0f - p.x) / 0.3f;
    EXPECT_NEAR(steps, std::round(steps), 1e-3) << p.x;
    EXPECT_GE(steps, 4) << "clear of the first hut's box";
    EXPECT_LE(steps, 6);
}

TEST_F(HandTest, TwoTapsInOneStepPayOnlyWhatIsThere) {
    bot();
    c->elixir = 5;
    hold(0, E::SMALL_SOLDIER);
    hold(1, E::ARCHER);
    // The asserts guard the set-up: the first card must be affordable and the pair must not. If
    // the costs change, the test stops here instead of passing without testing anything.
    const int cost0 = G::GetElixerEnemyType(E::SMALL_SOLDIER), cost1 = G::GetElixerEnemyType(E::ARCHER);
    ASSERT_LE(cost0, 5);
    ASSERT_GT(cost0 + cost1, 5);
    UtilSingleton::refrence->heroPosition = {-5, 0, 0};
    c->buttonClicked(0);
    // No frame runs between the taps and hold() left both cards enabled, so the second tap must
    // check the elixir already reduced by the first. At costs of 3 and 3, it would find 2 left and
    // be refused.
    c->buttonClicked(1);
    EXPECT_EQ(c->elixir, 5 - cost0);
    EXPECT_EQ(c->refusedTaps, 1);
}

TEST_F(HandTest, ACatalogueEntryWithoutACostIsRefusedAtLoad) {
    auto* go = engine::GameObject::create("Controller");
    // The object stays inactive while the list is filled, so the loading code runs at
    // setActive(true) with both entries present. The entry with no cost is then removed and the
    // archer moves to index 0.
    go->setActive(false);
    auto* s = go->addComponent<EnemySpwaner>();
    EnemySpwaner::SpwanButton free, archer;
    free.enemytype = E::COINS;
    archer.enemytype = E::ARCHER;
    s->list = {free, archer};
    go->setActive(true);
    ASSERT_EQ(s->list.size(), 1u);
    EXPECT_EQ(s->list[0].enemytype, E::ARCHER);
}

}  // namespace
