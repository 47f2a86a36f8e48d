// The horde and the pit in the lane sandbox: the horde's one release at every point, the pit's
// rhythm, a damage call on either, and a pit without spawn points.
#include "LaneSandbox.h"
#include "ranged/CupidHorde.h"
#include "ranged/DwarfPit.h"

namespace {

class HordeAndPitTest : public LaneSandbox {};

TEST_F(HordeAndPitTest, TheHordeReleasesAtEveryPointOnceOnItsOwner) {
    for (bool computer : {false, true}) {
        SCOPED_TRACE(computer ? "the other side's horde" : "own horde");
        auto* h = deploy<CupidHorde>("CupidHorde", 0, {}, computer);
        size_t points = h->SpwanPosition.size();
        ASSERT_GE(points, 1u);
        seconds(0.04);
        int before = made("FireThrowingBat");
        seconds(0.1);
        EXPECT_EQ(made("FireThrowingBat") - before, computer ? 0 : static_cast<int>(points));
        if (!computer) {
            EXPECT_EQ(made("CupidHorde"), 0);
            // A damage call and the timer in one frame release the horde once.
            auto* twice = deploy<CupidHorde>("CupidHorde", 0);
            frames(1);
            before = made("FireThrowingBat");
            twice->reduceHealthRPC(0);
            twice->reduceHealthRPC(0);
            EXPECT_EQ(made("FireThrowingBat") - before, static_cast<int>(points));
        } else {
            engine::destroy(h->gameObject());
        }
        frames(1);
    }
}

TEST_F(HordeAndPitTest, ThePitReleasesOneUnitASecondAndADamageCallEndsIt) {
    auto* pit = deploy<DwarfPit>("DwarfPit", 0);
    pit->SpwanPosition.resize(1);
    for (int second = 1; second <= 10; ++second) {
        seconds(1);
        EXPECT_EQ(made("DwarfKnife"), second);
    }
    frames(2);
    EXPECT_EQ(made("DwarfPit"), 0);

    auto* cut = deploy<DwarfPit>("DwarfPit", 0);
    seconds(2.1);
    int released = made("DwarfKnife");
    cut->reduceHealthRPC(0);
    seconds(3);
    EXPECT_EQ(made("DwarfKnife"), released);
    EXPECT_EQ(made("DwarfPit"), 0);
}

TEST_F(HordeAndPitTest, APitWithoutSpawnPointsReleasesNothingAndStillEnds) {
    auto* pit = deploy<DwarfPit>("DwarfPit", 0);
    pit->SpwanPosition.clear();
    std::string name = pit->gameObject()->name;
    seconds(10.1);
    EXPECT_EQ(made("DwarfKnife"), 0);
    EXPECT_EQ(countStartingWith(name + ": no spawn point"), 10);
    frames(2);
    EXPECT_EQ(made("DwarfPit"), 0);
}

}  // namespace
