// The same seed gives the same battle: throws, blasts and hits replayed byte for byte.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "combat/ProjectileWeapon.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/ui/ObjectDump.h"
#include "tests/combat/ProjectileFixture.h"
#include "units/EnemyMovement.h"

namespace {

// Plays the same seeded fight twice in one process and compares the two text logs. Each run resets
// the engine, the match flags and the random generator, builds the same objects in the same order,
// then throws an arrow and a bomb at intervals while logging object dumps and target healths.
// Comparing whole strings also catches state that leaks from the first run into the second.
TEST_F(ProjectileTest, SameSeedSameDump) {
    auto run = [this] {
        engine::Engine::reset();
        resetMatch();
        // Seeded before the scene is built, so that any draw made during the building comes from
        // the same sequence in both runs.
        engine::Random::seed(1);
        campaign();
        ground(-0.5f);
        PlayerProperties* targets[] = {dummy("A", {5, 0.1f}, 9), dummy("B", {5.3f, 0.1f}, 9), dummy("C", {7, 0.1f}, 9)};
        auto* archer = thrower<EnemyMovement>("Archer", {0, 0}, true);
        auto* dwarf = thrower<EnemyMovement>("Dwarf", {0.5f, 0}, true);
        dwarf->enemyType = EnemyType::BOMBER_DWARF;
        std::ostringstream out;
        for (int step = 0; step < 200; ++step) {
            // Steps 0, 25 and so on up to 175 give eight volleys of two throws each.
            if (step % 25 == 0) {
                int i = engine::Random::range(0, 3);
                engine::Vec3 at = targets[i]->transform().position();
                auto& m1 = archer->gameObject()->findChild("Muzzle")->transform();
                auto& m2 = dwarf->gameObject()->findChild("Muzzle")->transform();
                ProjectileWeapon::ThrowObject(m1, at, "archerarrowweapon", {0.f}, 5, archer,
                                              archer->getComponent<PlayerProperties>(), false);
                ProjectileWeapon::ThrowObject(m2, at, "WeaponBombDwarf", {0.f}, 5, dwarf,
                                              dwarf->getComponent<PlayerProperties>(), false);
            }
            frames(1);
            if (step % 10 == 0) {
                out << engine::ObjectDump::dump();
                for (auto* t : targets) out << t->gameObject()->name << " " << t->Health() << "\n";
            }
        }
        return out.str();
    };
    std::string first = run();
    std::string second = run();
    EXPECT_FALSE(first.empty());
    // Two runs in which no bomb went off would also match, so a blast has to appear in at least
    // one of the logged steps.
    EXPECT_NE(first.find("BlastBombDwarf(Clone)"), std::string::npos);
    EXPECT_EQ(first, second);
}

}  // namespace
