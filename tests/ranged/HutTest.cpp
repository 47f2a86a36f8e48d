// The spawner huts in the lane sandbox: which client releases when, the release cycle of each
// hut, a freeze over a due release, and the balloon hut's last step.
#include "LaneSandbox.h"
#include "battle/EnemySpwaner.h"
#include "platform/room/NetworkView.h"
#include "ranged/Hut.h"

namespace {

class HutTest : public LaneSandbox {
protected:
    template <class T>
    T* hut(const std::string& templ, bool computer = false) {
        T* h = deploy<T>(templ, -4, {}, computer, 0);
        return h;
    }
};

TEST_F(HutTest, TheOpponentsHutRunsHereOnlyThreeSecondsAfterTheOpponentLeft) {
    struct Case {
        const char* name;
        bool connected;
        double leftAgo;  // -1: never left
        int children;
    };
    const Case cases[] = {{"connected", true, -1, 0},
                          {"left 2.9 s ago", false, 2.9, 0},
                          {"left 3.0 s ago", false, 3.0, 1},
                          {"left long ago", false, 10, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* h = hut<HutDwarf>("HutDwarf", true);
        frames(2);
        h->towerProperties.enableChildrenSpwaning = false;
        int before = made("DwarfKnife");
        lines.clear();
        GloalConstants::isOpponentConnected = c.connected;
        GloalConstants::initialTimeCapturedOnPlayerLeftRoom =
            c.leftAgo < 0 ? -1 : EnemySpwaner::GetCurrentTime() - c.leftAgo;
        h->TowerSpwanCallBack();
        GloalConstants::isOpponentConnected = false;
        EXPECT_EQ(made("DwarfKnife") - before, c.children);
        if (c.children) {
            // The first child carries the take-ownership entry; with nobody else listed in the room it
            // stays here, and that is logged.
            const engine::ValueArray& data = dataOf(newest("DwarfKnife"));
            ASSERT_EQ(data.size(), 4u);
            EXPECT_TRUE(data[3].asBool());
            EXPECT_EQ(countStartingWith(h->gameObject()->name + ": no other player in the room"), 1);
        }
        engine::destroy(h->gameObject());
        frames(1);
    }
}

TEST_F(HutTest, EachHutReleasesItsChildrenOnItsCycle) {
    struct Case {
        const char* templ;
        const char* child;
        int children;
    };
    for (Case c : {Case{"HutSoldier", "SmallSoldier", 2}, Case{"HutSmallBombBalloon", "SmallBomberBallon", 2},
                   Case{"HutDwarf", "DwarfKnife", 1}}) {
        SCOPED_TRACE(c.templ);
        auto* h = hut<Hut>(c.templ);
        for (int i = 0; i < 10 && made(c.child) == 0; ++i) frames(1);
        ASSERT_EQ(made(c.child), 1);
        double first = engine::Time::time();
        EXPECT_EQ(dataOf(newest(c.child)).size(), 3u);
        for (int i = 0; i < 100 && made(c.child) < 2; ++i) frames(1);
        // A wait begun in a physics step ends in the frame whose time has reached it, so the steps
        // counted between the two children may be one short of the wait.
        if (c.children == 2)
            EXPECT_NEAR(engine::Time::time() - first, Hut::SECOND_CHILD_WAIT - engine::Time::HalfStep,
                        engine::Time::HalfStep + 1e-6);
        else
            EXPECT_EQ(made(c.child), 1);  // the next cycle only, after spwanDuration
        seconds(1);
        EXPECT_EQ(h->currentState, h->getIdolState());
        for (auto* g : engine::GameObject::all())
            if (g->name == std::string(c.child) + "(Clone)") engine::destroy(g);
        engine::destroy(h->gameObject());
        frames(1);
    }
}

TEST_F(HutTest, AFrozenHutReleasesInTheFirstStepAfterTheFreeze) {
    auto* h = hut<HutDwarf>("HutDwarf");
    h->towerProperties.spwanDuration = 1;
    frames(2);
    ASSERT_EQ(made("DwarfKnife"), 1);
    float health = props(h)->health;
    props(h)->isFreezed = true;
    seconds(1.5);
    EXPECT_EQ(made("DwarfKnife"), 1);
    EXPECT_EQ(props(h)->health, health);  // no decay either
    props(h)->isFreezed = false;
    frames(1);
    EXPECT_EQ(made("DwarfKnife"), 2);
}

TEST_F(HutTest, TheBalloonHutsLastStepLeavesItsFinalObjectThenItDiesOnce) {
    auto* h = hut<HutSmallBombBalloon>("HutSmallBombBalloon");
    h->towerProperties.enableChildrenSpwaning = false;
    h->towerProperties.lifeSpwan = 0.5f;
    seconds(1);
    EXPECT_EQ(made("HutSmallBombBalloon"), 0);
    EXPECT_EQ(made("SmallBomberBallon"), 1);
    EXPECT_EQ(dataOf(newest("SmallBomberBallon")).size(), 1u);
    EXPECT_EQ(made("BlastEffectHut"), 1);
}

TEST_F(HutTest, RageShortensTheReleaseCycle) {
    auto* h = hut<HutDwarf>("HutDwarf");
    h->towerProperties.spwanDuration = 3;
    frames(2);
    ASSERT_EQ(made("DwarfKnife"), 1);
    double first = engine::Time::time();
    props(h)->applyRage(0, 20, 20, 30);
    while (made("DwarfKnife") < 2 && engine::Time::time() - first < 4) frames(1);
    ASSERT_EQ(made("DwarfKnife"), 2);
    // 20 % off the 3 s: the first step past 2.4 s.
    EXPECT_GT(engine::Time::time() - first, 2.4 - engine::Time::HalfStep);
    EXPECT_LT(engine::Time::time() - first, 2.4 + engine::Time::FixedStep + 1e-6);
}

TEST_F(HutTest, OfflineTheSoldierHutsHandOverOfItsSecondChildChangesNothing) {
    auto* h = hut<HutSoldier>("HutSoldier");
    lines.clear();
    for (int i = 0; i < 100 && made("SmallSoldier") < 2; ++i) frames(1);
    ASSERT_EQ(made("SmallSoldier"), 2);
    for (auto* g : engine::GameObject::all()) {
        if (g->name != "SmallSoldier(Clone)") continue;
        auto* nv = g->getComponent<engine::room::NetworkView>();
        EXPECT_TRUE(nv && nv->isMine());
        EXPECT_TRUE(g->getComponent<EnemyMovement>()->isMineUpdated());
    }
    EXPECT_EQ(countStartingWith("room:"), 0);
    EXPECT_EQ(countStartingWith(h->gameObject()->name + ": no other player"), 0);
}

}  // namespace
