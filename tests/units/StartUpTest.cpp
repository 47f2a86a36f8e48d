// Deployment: reading the spawn data, the wait with its spawn effect, stats of the card level, and
// the side, facing and mirroring a unit takes.
#include <cmath>

#include "UnitFixture.h"
#include "core/StatSheets.h"
#include "units/SmallSoldier.h"

using engine::Value;

namespace {

// Each row gives raw spawn data and what read() makes of it. The count is the number of entries,
// even when some are refused. A delay is held between 0 and 10, so 1e9 becomes 10 and -4 becomes
// 0, while NaN also gives 0. A level outside the accepted range or of the wrong kind is dropped,
// not clamped: 99 reads as no level.
TEST(UnitSpawnDataRead, EntriesAreReadByCountAndKind) {
    struct Case {
        const char* what;
        engine::ValueArray data;
        int count;
        float delay;
        double sendTime;
        int level;  // -1: none
        int take;   // -1: none, 0/1
    };
    const Case cases[] = {
        {"empty", {}, 0, 0, 0, -1, -1},
        {"delay only", {Value(0.5f)}, 1, 0.5f, 0, -1, -1},
        {"delay and time", {Value(0.5f), Value(3.0)}, 2, 0.5f, 3.0, -1, -1},
        {"with level", {Value(0.5f), Value(3.0), Value(int32_t(3))}, 3, 0.5f, 3.0, 3, -1},
        {"empty level", {Value(0.5f), Value(3.0), Value()}, 3, 0.5f, 3.0, -1, -1},
        {"take over", {Value(0.0f), Value(0.0), Value(int32_t(2)), Value(true)}, 4, 0, 0, 2, 1},
        {"empty take over", {Value(0.0f), Value(0.0), Value(int32_t(2)), Value()}, 4, 0, 0, 2, -1},
        // The wire widens numbers; a double delay or a long level are still numbers.
        {"widened", {Value(0.25), Value(2.0f), Value(int64_t(4))}, 3, 0.25f, 2.0, 4, -1},
        // What a peer must not be able to do.
        {"NaN delay", {Value(std::nanf("")), Value(1.0)}, 2, 0, 1.0, -1, -1},
        {"huge delay", {Value(1e9f), Value(1.0)}, 2, 10, 1.0, -1, -1},
        {"negative delay", {Value(-4.0f), Value(1.0)}, 2, 0, 1.0, -1, -1},
        {"level 99", {Value(0.5f), Value(1.0), Value(int32_t(99))}, 3, 0.5f, 1.0, -1, -1},
        {"level -1", {Value(0.5f), Value(1.0), Value(int32_t(-1))}, 3, 0.5f, 1.0, -1, -1},
        {"text level", {Value(0.5f), Value(1.0), Value("3")}, 3, 0.5f, 1.0, -1, -1},
        {"int take over", {Value(0.5f), Value(1.0), Value(), Value(int32_t(1))}, 4, 0.5f, 1.0, -1, -1},
        {"infinite time", {Value(0.5f), Value(INFINITY)}, 2, 0.5f, 0, -1, -1},
    };
    engine::log::setStderr(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UnitSpawnData d = UnitSpawnData::read(c.data);
        EXPECT_EQ(d.count, c.count);
        EXPECT_FLOAT_EQ(d.delay, c.delay);
        EXPECT_DOUBLE_EQ(d.sendTime, c.sendTime);
        // An absent level or flag is folded to -1, so a plain int column can hold both the value
        // and its absence.
        EXPECT_EQ(d.level.value_or(-1), c.level);
        EXPECT_EQ(d.takeOwnership ? int(*d.takeOwnership) : -1, c.take);
    }
}

// The writer is pinned kind by kind because the reader is strict about some of them: an int in the
// fourth place is not taken as a bool. The size is asserted first, since the lines after it index
// up to entry 3.
TEST(UnitSpawnDataMake, WritesExactlyTheKindsTheReaderExpects) {
    auto a = UnitSpawnData::make(0, 0.0, 5, true);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_TRUE(a[0].is(Value::Kind::Float));
    EXPECT_TRUE(a[1].is(Value::Kind::Double));
    EXPECT_TRUE(a[2].is(Value::Kind::Int));
    EXPECT_TRUE(a[3].is(Value::Kind::Bool));
    // Without a level and a flag the array ends after the time; no empty entries pad it.
    EXPECT_EQ(UnitSpawnData::make(0.5f, 1.0).size(), 2u);
}

class StartUpTest : public UnitTest {};

TEST_F(StartUpTest, TheWaitIsTheDelayLessTheTimeSinceTheSend) {
    auto& client = engine::room::RoomService::client();
    struct Case {
        const char* what;
        engine::ValueArray data;
        double sentAgo;  // seconds before deployment (used when the data carries a time)
        double visibleAfter;
        bool effect;
        int level;
    };
    // [0.5, t, 3] read 0.2 s late waits 0.3 s; [0.5, t] read 0.7 s late waits until the next frame;
    // [0, 0, 2] waits 0.1 s in plain sight; [0] waits 0.1 s with the spawn effect.
    const Case cases[] = {
        {"late by 0.2", {}, 0.2, 0.3, true, 3},
        {"late by 0.7", {}, 0.7, 0, true, -1},
        {"no delay", {Value(0.0f), Value(0.0), Value(int32_t(2))}, 0, 0.1, false, 2},
        {"one entry", {Value(0.0f)}, 0, 0.1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::ValueArray data = c.data;
        // Empty data marks the rows whose send time depends on the current room clock and so can't
        // be written in the table.
        if (data.empty()) {
            // The send time lies sentAgo seconds back on the room clock when the unit starts, which is
            // in the next frame.
            data = UnitSpawnData::make(0.5f, client.serverTime() + engine::Time::FixedStep - c.sentAgo);
            // The level is added only if the row has one, so the 0.7 row stays at two entries and
            // its level goes unchecked below.
            if (c.level >= 0) data.push_back(Value(int32_t(c.level)));
        }
        // Taken before deployment, so that an effect left over from an earlier row can't pass for
        // this one's.
        int spawnsBefore = liveCount("SpwanEffect(Clone)");
        auto* u = deploy("SmallSoldier", 0, data);
        // The unit starts in the first frame; a wait of n steps ends in frame n.
        int n = static_cast<int>(std::lround(c.visibleAfter / engine::Time::FixedStep));
        // At the 0.02 s step a wait of 0.3 s gives n = 15, run as 1 + 13 + 1 frames: waiting after
        // the first, still waiting after the fourteenth, done after the fifteenth. Rounding to the
        // nearest step keeps a quotient such as 14.999 from losing a frame.
        if (n > 1) {
            frames(1);
            EXPECT_TRUE(u->isWaitToSpwan);
            // The unit is invisible during the wait only when the spawn effect covers it; the row
            // with no effect waits in plain sight.
            EXPECT_EQ(skel(u)->alpha(), c.effect ? 0 : 1);
            frames(n - 2);
            EXPECT_TRUE(u->isWaitToSpwan) << "still waiting just before";
            frames(1);
        } else {
            frames(2);  // a wait of 0 is over by the next frame
        }
        EXPECT_EQ(liveCount("SpwanEffect(Clone)") > spawnsBefore, c.effect);
        if (c.level >= 0) { EXPECT_EQ(u->levelUpgrade, c.level); }
        EXPECT_FALSE(u->isWaitToSpwan);
        EXPECT_EQ(skel(u)->alpha(), 1);
        // The extra frame lets the destruction finish before the next row deploys.
        engine::destroy(u->gameObject());
        frames(1);
    }
}

// Plain subtraction would turn a send time 1000 s ahead into a wait of about 1000.5 s. The wait is
// capped at the delay itself: 0.5 s is 25 frames, so the unit still waits after 24 and is released
// in the next.
TEST_F(StartUpTest, ASendTimeFromTheFutureDoesNotStretchTheWait) {
    auto* u = deploy("SmallSoldier", 0, UnitSpawnData::make(0.5f, engine::room::RoomService::client().serverTime() + 1000));
    frames(24);
    EXPECT_TRUE(u->isWaitToSpwan);
    frames(1);
    EXPECT_FALSE(u->isWaitToSpwan) << "never longer than its own delay";
}

// A scale of 0 stands for no spawn effect, and a unit without the effect must not be hidden, as
// nothing would cover its absence.
TEST_F(StartUpTest, KindsWithoutSpawnEffectNeverHide) {
    EXPECT_EQ(EnemyMovement::GetSpwanEffectScale(12), 0);
    EXPECT_EQ(EnemyMovement::GetSpwanEffectScale(50), 0);
    EXPECT_EQ(EnemyMovement::GetSpwanEffectScale(53), 0);
    EXPECT_EQ(EnemyMovement::GetSpwanEffectScale(0), 0);
    EXPECT_FLOAT_EQ(EnemyMovement::GetSpwanEffectScale(19), 0.7f);
    EXPECT_FLOAT_EQ(EnemyMovement::GetSpwanEffectScale(10), 2.0f);
    // With a delay of 0.5 s the wait is still running after one frame, so full alpha here shows
    // that the tower is visible while it waits.
    auto* tower = deploy("TestCrownTower", 0, {Value(0.5f), Value(0.0)});
    frames(1);
    EXPECT_EQ(skel(tower)->alpha(), 1);
}

// A unit whose view id is already in SceneResync::positions counts as started. The first unit is
// deployed only to learn which id comes next.
TEST_F(StartUpTest, ARecreatedUnitSkipsTheWaitAndTheHiding) {
    auto* u = deploy("SmallSoldier", 0, spawnNow());
    int id = u->gameObject()->getComponent<engine::room::NetworkView>()->viewId();
    engine::destroy(u->gameObject());
    frames(1);
    // The next view id the offline room hands out is the one after; mark it as already started.
    SceneResync::positions[id + 1] = true;
    auto* again = deploy("SmallSoldier", 0, spawnNow());
    // If the id were another one, the mark set above would belong to no unit and the checks below
    // would prove nothing.
    ASSERT_EQ(again->gameObject()->getComponent<engine::room::NetworkView>()->viewId(), id + 1);
    // Checked before a frame has run as well as after, so that the unit isn't hidden even for a
    // moment when it is created. One frame then ends the wait, where the 0.5 s delay would need
    // 25.
    EXPECT_EQ(skel(again)->alpha(), 1);
    frames(1);
    EXPECT_FALSE(again->isWaitToSpwan);
    EXPECT_EQ(skel(again)->alpha(), 1);
}

// Offline: the player's side and the computer's.
TEST_F(StartUpTest, OfflineSidesTakeLayerTagAndMirroring) {
    // Offline, the computer's unit keeps +x as its direction; its side shows in the signs of
    // attacksight, of the melee box start and of the x scale. Code that multiplies direction by
    // range depends on just one of the two being flipped.
    auto* mine = deploy("SmallSoldier", 0, spawnNow());
    auto* theirs = deploy("SmallSoldier", 3, spawnNow(), true);
    frames(1);
    EXPECT_EQ(mine->gameObject()->layer(), 8);
    EXPECT_EQ(mine->gameObject()->tag, "hero");
    EXPECT_GT(mine->transform().localScale().x, 0);
    EXPECT_GT(mine->attacksight, 0);
    EXPECT_EQ(theirs->gameObject()->layer(), 9);
    EXPECT_EQ(theirs->gameObject()->tag, "enemy");
    EXPECT_EQ(theirs->directionToAttack, (engine::Vec3{1, 0, 0}));
    EXPECT_LT(theirs->transform().localScale().x, 0);
    EXPECT_LT(theirs->attacksight, 0);
    EXPECT_LT(theirs->milliBoxColliderStart.x, 0);
}

// Online: left or right player, own unit or the other client's copy.
TEST_F(StartUpTest, OnlineFacingByEndOfTheLane) {
    // Online play needs the first two flags together. SetUp puts offline mode back for the next
    // test.
    LoadingScene::IS_OFFLINE_MODE = false;
    GloalConstants::isOpponentConnected = true;
    PhotonSuperclass::isOffline = true;  // the room runs offline here, so ownership is the static isMine
    struct Case {
        bool left, mine;
        float dir;
        int layer;
        const char* tag;
    };
    // The direction is +1 when left and mine agree and -1 when they differ: the left player's own
    // unit goes right, and so does the right player's view of the opponent. Layer and tag depend
    // on ownership alone.
    for (Case c : {Case{true, true, 1, 8, "hero"}, Case{true, false, -1, 9, "enemy"}, Case{false, true, -1, 8, "hero"},
                   Case{false, false, 1, 9, "enemy"}}) {
        SCOPED_TRACE(std::string(c.left ? "left " : "right ") + (c.mine ? "mine" : "theirs"));
        PhotonSuperclass::isImAtLeft = c.left;
        PhotonSuperclass::isMine = c.mine;
        auto* u = deploy("SmallSoldier", 0);
        // Read before the first frame, because starting the unit mirrors this value in place.
        float startX = u->milliBoxColliderStart.x;
        frames(1);
        EXPECT_EQ(u->directionToAttack.x, c.dir);
        EXPECT_EQ(u->transform().localScale().x > 0, c.dir > 0);
        EXPECT_FLOAT_EQ(u->milliBoxColliderStart.x, c.dir * startX);
        EXPECT_GT(u->attacksight, 0) << "online ranges are never negated";
        EXPECT_EQ(u->gameObject()->layer(), c.layer);
        EXPECT_EQ(u->gameObject()->tag, c.tag);
        engine::destroy(u->gameObject());
        frames(1);
    }
}

// Adds game data to the lane: a GloalConstants owned by the test and filled from the default stat
// sheets. The pristine sheets stay in a member, so tests compare units with the loaded numbers
// instead of copies typed in by hand.
class LevelStatsTest : public UnitTest {
protected:
    void SetUp() override {
        UnitTest::SetUp();
        owned = std::make_unique<GloalConstants>();
        owned->awake();
        gc = owned.get();
        std::string error;
        ASSERT_TRUE(StatSheets::LoadDirectory(StatSheets::DefaultDirectory(), sheets, error)) << error;
        // This copies the table but shares the sheets it points to, which is why sheet() must
        // clone before a test edits one.
        gc->upgradeSystem = sheets;
    }
    void TearDown() override {
        owned.reset();
        // The static pointer is cleared with the object it referred to; left set, it would dangle
        // into the next test.
        GloalConstants::instance = nullptr;
        UnitTest::TearDown();
    }
    std::unique_ptr<GloalConstants> owned;
    // Swaps in a private copy of one kind's sheet and returns it for editing, leaving the pristine
    // one untouched. A second call copies the already edited sheet, so successive edits add up.
    UpgradeSystem& sheet(EnemyType k) {
        auto copy = std::make_shared<UpgradeSystem>(*gc->upgradeSystem[toInt(k)]);
        gc->upgradeSystem[toInt(k)] = copy;
        return *copy;
    }
    GloalConstants* gc = nullptr;
    StatSheets::Sheets sheets;
};

// Both units read row 15 of the sheets, each at its own level. The unit sent with level 4 must
// take health and damage from index 4.
TEST_F(LevelStatsTest, TheSentLevelOverridesAndMinusOneKeepsTheTemplate) {
    auto* own = deploy("SmallSoldier", 0, spawnNow());
    auto* sent = deploy("SmallSoldier", 0, UnitSpawnData::make(0.5f, 0.0, 4));
    frames(1);
    EXPECT_FLOAT_EQ(props(own)->maxHealth, sheets[15]->HIT_POINTS[own->levelUpgrade]);
    EXPECT_EQ(sent->levelUpgrade, 4);
    EXPECT_FLOAT_EQ(props(sent)->health, sheets[15]->HIT_POINTS[4]);
    EXPECT_FLOAT_EQ(sent->millieDamage, sheets[15]->DAMAGE[4]);
    // The sheet's life span is -1: the template's 30 s stays.
    EXPECT_FLOAT_EQ(sent->towerProperties.lifeSpwan, 30);
}

// A level was sent, but with no instance there is no sheet to look it up in, so the template's 150
// health and 60 damage stand.
TEST_F(LevelStatsTest, NoGameDataKeepsTheTemplate) {
    GloalConstants::instance = nullptr;
    auto* u = deploy("SmallSoldier", 0, UnitSpawnData::make(0.5f, 0.0, 4));
    frames(1);
    EXPECT_FLOAT_EQ(props(u)->health, 150);
    EXPECT_FLOAT_EQ(u->millieDamage, 60);
}

// Three unusable entries at level 2, the level the unit is sent with. Each is refused by itself
// and leaves the template's value: 60 damage, 30 s of life and a spawn duration of 3.
TEST_F(LevelStatsTest, NoStatsFromASentinelOrANonPositiveLifeSpan) {
    sheet(EnemyType::SMALL_SOLDIER).DAMAGE[2] = 2147483648.0f;
    sheet(EnemyType::SMALL_SOLDIER).LIFE_SPAN[2] = 0;
    sheet(EnemyType::SMALL_SOLDIER).SPWANING_TIME[2] = std::nanf("");
    auto* u = deploy("SmallSoldier", 0, UnitSpawnData::make(0.5f, 0.0, 2));
    frames(1);
    EXPECT_FLOAT_EQ(u->millieDamage, 60);
    EXPECT_FLOAT_EQ(u->towerProperties.lifeSpwan, 30);
    EXPECT_FLOAT_EQ(u->towerProperties.spwanDuration, 3);
    // The refusal must not be silent: a captured log line has to carry this text.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](auto& l) { return l.find("would never end") != std::string::npos; }));
}

// Starting a soldier adds one random amount to both its collider height and its melee box width,
// 0.01 to 0.1 in size and of either sign. The sizes are therefore read before the first frame, and
// the 1e-6 margin absorbs float rounding. A tower keeps its exact height.
TEST_F(StartUpTest, SoldiersDrawASmallSizeSpreadEachSide) {
    auto* u = deploy("SmallSoldier", 0);
    float h = u->collider->size().y, x = u->milliBoxColliderSize.x;
    frames(1);
    float dh = u->collider->size().y - h, dx = u->milliBoxColliderSize.x - x;
    EXPECT_FLOAT_EQ(dh, dx);
    EXPECT_GE(std::fabs(dh), 0.01f - 1e-6f);
    EXPECT_LE(std::fabs(dh), 0.1f + 1e-6f);
    auto* tower = deploy("TestCrownTower", 0);
    float th = tower->collider->size().y;
    frames(1);
    EXPECT_EQ(tower->collider->size().y, th);
}

// Only a true flag makes the unit ask for its position. The second unit has four entries as well,
// but the last is empty, which shows that the length of the data alone doesn't trigger the
// takeover.
TEST_F(StartUpTest, TakingOverAChildHandedToThisClient) {
    auto* u = deploy("SmallSoldier", 0, UnitSpawnData::make(0, 0.0, 1, true));
    frames(1);
    EXPECT_TRUE(u->askForPosition);
    auto* v = deploy("SmallSoldier", 0, {Value(0.0f), Value(0.0), Value(int32_t(1)), Value()});
    frames(1);
    EXPECT_FALSE(v->askForPosition);
}

}  // namespace
