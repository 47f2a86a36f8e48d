// The catapult in the lane sandbox: sounds and the channel particle follow its state, the shot
// hides the particle, and its deaths: the wreck once, none when its life runs out.
#include "LaneSandbox.h"
#include "platform/render/ParticleEffect.h"
#include "ranged/Catapault.h"

namespace {

class CatapultTest : public LaneSandbox {
protected:
    Catapault* catapult(float x = 0) { return ready<Catapault>("Catapault", x); }
    static bool particleShown(Catapault* c) { return c->particleChakra->gameObject()->activeSelf(); }
};

TEST_F(CatapultTest, SoundsAndTheChannelParticleFollowTheState) {
    Catapault* c = catapult();
    frames(2);
    ASSERT_EQ(c->currentState, 1);  // rolling along the lane
    EXPECT_TRUE(SoundManager::isplaying(SOUND::CATAPULT_ROLL_LOOP));
    EXPECT_FALSE(particleShown(c));
    c->setState(3, false);
    EXPECT_TRUE(particleShown(c));
    EXPECT_TRUE(c->particleChakra->isPlaying());
    EXPECT_EQ(plays(SOUND::CATAPULT_CHANALING), 1);
    EXPECT_FALSE(SoundManager::isplaying(SOUND::CATAPULT_ROLL_LOOP));
    c->setState(3, false);  // unchanged: nothing replays
    EXPECT_EQ(plays(SOUND::CATAPULT_CHANALING), 1);
    // While shown, the particle follows the bone's x and keeps its own height.
    c->armBone->localPosition.x = 0.9f;
    float y = c->particleChakra->gameObject()->transform().localPosition().y;
    c->towerProperties.enableAttackBehaviour = false;
    frames(1);
    EXPECT_FLOAT_EQ(c->particleChakra->gameObject()->transform().localPosition().x, 0.9f);
    EXPECT_FLOAT_EQ(c->particleChakra->gameObject()->transform().localPosition().y, y);
}

TEST_F(CatapultTest, TheShotFliesByTheCatapultLauncherAndHidesTheParticle) {
    Catapault* c = catapult();
    c->setState(3, false);
    ASSERT_TRUE(particleShown(c));
    fireAt(c, {5, 0, 0});
    EXPECT_EQ(made("WeaponCatapult"), 1);
    EXPECT_FALSE(particleShown(c));
    c->dieAfterAttack = true;
    fireAt(c, {5, 0, 0});
    EXPECT_TRUE(c->destroyRequested());  // at once, offline too
}

TEST_F(CatapultTest, TheWreckComesOnceAndNotFromARunOutLife) {
    Catapault* c = catapult();
    c->callDeadAnimation();
    c->callDeadAnimation();
    ASSERT_EQ(made("CatapaultDismental"), 1);
    const engine::ValueArray& data = dataOf(newest("CatapaultDismental"));
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0].asInt(), 10);
    EXPECT_EQ(plays(SOUND::CATAPULT_DISTROY), 1);

    Catapault* d = catapult(-4);
    d->towerProperties.enableAutoLifeReduction = true;
    d->towerProperties.lifeSpwan = 0.2f;
    seconds(0.4);
    EXPECT_EQ(made("Catapault"), 1);
    EXPECT_EQ(made("CatapaultDismental"), 1);
}

}  // namespace
