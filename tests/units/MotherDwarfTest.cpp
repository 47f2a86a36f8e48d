// The mother dwarf: a blast and a soldier at each point every seven seconds, none after the result.
#include "UnitFixture.h"
#include "units/MotherDwarf.h"

namespace {

class MotherDwarfTest : public UnitTest {};

TEST_F(MotherDwarfTest, ReleasesEverySevenSecondsUntilTheResult) {
    auto* mother = deploy<MotherDwarf>("MotherDwarf", -6, spawnNow(0.1f));
    mother->towerProperties.stopMovement = true;
    int points = static_cast<int>(mother->spwanPosList.size());
    auto soldiers = [] { return liveCount("SmallSoldier(Clone)"); };
    seconds(6.9);
    EXPECT_EQ(soldiers(), 0);
    seconds(0.2);
    EXPECT_EQ(soldiers(), points);
    EXPECT_EQ(liveCount("BlastMothrerDwarfEntry(Clone)"), points);
    for (auto* g : engine::GameObject::all())
        if (auto* s = g->getComponent<EnemyMovement>(); s && g->name == "SmallSoldier(Clone)")
            s->towerProperties.stopMovement = true;
    seconds(7);
    EXPECT_EQ(soldiers(), 2 * points);
    // A third release would come at 21 s; its blast would still show a moment later.
    GloalConstants::isWinLoseOccured = true;
    seconds(7.1);
    EXPECT_EQ(liveCount("BlastMothrerDwarfEntry(Clone)"), 0);
}

}  // namespace
