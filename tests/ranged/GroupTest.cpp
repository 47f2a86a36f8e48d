// Group cards in the lane sandbox: the release rhythm, resuming after a rejoin, the spawn data the
// released units carry, and where a dwarf pit puts them.
#include "LaneSandbox.h"
#include "battle/EnemySpwaner.h"
#include "ranged/GoupOfAllies.h"

namespace {

class GroupTest : public LaneSandbox {
protected:
    GoupOfAllies* group(int count, float delay, float x = 0) {
        auto* g = deploy<GoupOfAllies>("Archers", x);
        g->count = count;
        g->spwanDelay = delay;
        return g;
    }
};

TEST_F(GroupTest, ReleasesOnItsRhythmAndGoesAfterTheLast) {
    auto* g = group(3, 1);
    engine::Ref<engine::GameObject> go = g->gameObject();
    std::vector<double> releasedAt;
    size_t seen = 0;
    for (int step = 1; step <= 160 && go; ++step) {
        frames(1);
        int n = SceneResync::GroupEnemySpwanCount.empty() ? 0 : SceneResync::GroupEnemySpwanCount.begin()->second;
        for (; static_cast<int>(seen) < n; ++seen) releasedAt.push_back(engine::Time::time());
    }
    ASSERT_EQ(releasedAt.size(), 3u);
    // The first goes when the group starts, ahead of that frame's step; the others on the second.
    EXPECT_NEAR(releasedAt[1] - releasedAt[0], 1.0, engine::Time::FixedStep + 1e-9);
    EXPECT_NEAR(releasedAt[2] - releasedAt[1], 1.0, 1e-9);
    EXPECT_FALSE(go);  // gone right after the third
    EXPECT_EQ(liveCount("ArcherAllie(Clone)"), 3);
}

TEST_F(GroupTest, AGroupMadeAgainResumesFromItsCount) {
    auto* g = group(3, 1);
    SceneResync::GroupEnemySpwanCount[g->getPhotonView()->viewId()] = 2;
    frames(2);
    EXPECT_EQ(liveCount("ArcherAllie(Clone)"), 1);
    seconds(2);
    EXPECT_EQ(liveCount("ArcherAllie(Clone)"), 1);
    EXPECT_EQ(SceneResync::GroupEnemySpwanCount.begin()->second, 3);
}

TEST_F(GroupTest, SpawnDataOfTheReleasedUnits) {
    auto* g = group(2, 1);
    frames(1);  // the first release, while the group is this client's
    engine::GameObject* first = newest("ArcherAllie");
    ASSERT_NE(first, nullptr);
    const engine::ValueArray& a = dataOf(first);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0].kind(), engine::Value::Kind::Float);
    EXPECT_EQ(a[0].asFloat(), 1.0f);
    EXPECT_EQ(a[1].kind(), engine::Value::Kind::Double);
    EXPECT_EQ(a[2].kind(), engine::Value::Kind::Null);  // no game data: no level
    g->isAllies_InOfflineMode = false;                   // no longer this client's
    seconds(1.02);
    engine::GameObject* second = newest("ArcherAllie");
    ASSERT_NE(second, first);
    const engine::ValueArray& b = dataOf(second);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[2].kind(), engine::Value::Kind::Null);
    EXPECT_EQ(b[3].kind(), engine::Value::Kind::Bool);
    EXPECT_TRUE(b[3].asBool());
    // Offline there is nobody to hand it to: it stays here, recorded as the group's side.
    EXPECT_TRUE(logged("Archers(Clone): no other player in the room to hand a unit to"));
    int id = second->getComponent<engine::room::NetworkView>()->viewId();
    ASSERT_EQ(SceneResync::objectsOffline.count(id), 1u);
    EXPECT_FALSE(SceneResync::objectsOffline[id]);
}

TEST_F(GroupTest, DwarfPitPointsStayInsideTheLane) {
    EnemySpwaner::leftExteremeX = -10;
    EnemySpwaner::rightExteremeX = 10;
    struct Case {
        float groupX;
        float lo, hi;  // where every point must fall
    };
    const Case cases[] = {{-9.5f, -9, -7}, {9.5f, 7, 9}, {0, -2, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupX);
        lines.clear();
        bool clamped = false;
        for (int i = 0; i < 200; ++i) {
            float x = GoupOfAllies::pitX(c.groupX);
            EXPECT_GE(x, c.lo);
            EXPECT_LE(x, c.hi);
            clamped = clamped || (c.groupX < 0 ? x >= -8 && x < -7 : x <= 8 && x > 7);
        }
        EXPECT_EQ(countStartingWith("dwarf pit: ") > 0, c.groupX != 0);
        if (c.groupX != 0) { EXPECT_TRUE(clamped); }
    }
}

TEST_F(GroupTest, DwarfPitGroupReleasesWithAnEntryEffectAndNoTimeStamp) {
    auto* g = group(1, 1);
    g->enemyType = EnemyType::DWARF_PIT;
    frames(1);
    engine::GameObject* unit = newest("ArcherAllie");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(dataOf(unit)[0].asFloat(), 0.0f);
    EXPECT_EQ(dataOf(unit)[1].asDouble(), 0.0);
    engine::GameObject* entry = newest("BlastMothrerDwarfEntry");
    ASSERT_NE(entry, nullptr);
    EXPECT_FLOAT_EQ(at(entry).x, at(unit).x);
}

}  // namespace
