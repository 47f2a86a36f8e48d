// The squad containers: exactly one member per release point 0.1 s after deployment, once however
// the release is reached, each member with this client's own card level.
#include "UnitFixture.h"
#include "units/DwarfArmy.h"
#include "units/ThreeRifileMan.h"

namespace {

class SquadsTest : public UnitTest {};

TEST_F(SquadsTest, ASquadReleasesOneMemberPerPointAfterATenthOfASecond) {
    struct Case {
        const char* templ;
        const char* member;
        int count;
    };
    for (Case c : {Case{"DwarfArmy", "DwarfKnife(Clone)", 5}, Case{"ThreeRifileMan", "RifileMan(Clone)", 3}}) {
        SCOPED_TRACE(c.templ);
        deploy<Squad>(c.templ, 0, spawnNow(1.0f));
        frames(3);
        EXPECT_EQ(liveCount(c.member), 0);
        seconds(0.1);
        EXPECT_EQ(liveCount(c.member), c.count);
        EXPECT_EQ(liveCount(std::string(c.templ) + "(Clone)"), 0);
        for (auto* g : engine::GameObject::all())
            if (g->name == c.member && !g->isDestroying()) {
                auto data = UnitSpawnData::read(g->getComponent<engine::room::NetworkView>()->view()->instantiationData());
                EXPECT_EQ(data.count, 1);
                EXPECT_FALSE(data.level.has_value());
                engine::destroy(g);
            }
        frames(1);
    }
}

// The timer and a peer's damage in one frame: one squad.
TEST_F(SquadsTest, ASquadIsReleasedOnce) {
    auto* squad = deploy<Squad>("ThreeRifileMan", 0, spawnNow(1.0f));
    frames(1);
    squad->reduceHealthRPC(0);
    squad->reduceHealthRPC(0.5f);
    frames(1);
    EXPECT_EQ(liveCount("RifileMan(Clone)"), 3);
    seconds(0.2);
    EXPECT_EQ(liveCount("RifileMan(Clone)"), 3);
}

}  // namespace
