// The cannon war machine in the lane sandbox: the breakdown at half health on the damaging side and
// on the owner, the bars of both phases, the broken states, the decay, and its shot's muzzles.
#include <cmath>

#include "LaneSandbox.h"
#include "battle/Progressbar.h"
#include "net/UtilSingleton.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "ranged/Cannon.h"

namespace {

using engine::Vec3;

class CannonTest : public LaneSandbox {
protected:
    Cannon* cannon(float x = 0) {
        auto* c = ready<Cannon>("Cannon", x);
        props(c)->health = props(c)->maxHealth = 100;
        c->towerProperties.enableAttackBehaviour = false;
        return c;
    }
    static float bar(Cannon* c) { return c->healthBar->barFill->fillAmount; }
};

TEST_F(CannonTest, EachPhaseShowsAsAFullBarOnBothSides) {
    struct Row {
        float health, damaging, owner;
    };
    Cannon* hit = cannon();
    Cannon* owner = cannon(-3);
    auto onlineOwner = [](bool on) {
        // The owner of an online match hears of its health only through the peer's call.
        LoadingScene::IS_OFFLINE_MODE = !on;
        GloalConstants::isOpponentConnected = on;
    };
    for (Row r : {Row{80, 0.6f, 0.8f}, Row{50, 1, 1}, Row{25, 0.5f, 0.5f}}) {
        SCOPED_TRACE(r.health);
        props(hit)->Health(r.health);  // offline, the damaging side's event
        EXPECT_NEAR(bar(hit), r.damaging, 1e-5f);
        onlineOwner(true);
        ASSERT_TRUE(owner->isMineUpdated());
        owner->reduceHealthRPC(r.health);
        onlineOwner(false);
        EXPECT_NEAR(bar(owner), r.owner, 1e-5f);
        EXPECT_EQ(hit->broken(), r.health <= 50);
        EXPECT_EQ(owner->broken(), r.health <= 50);
    }
    // The damaging side sounds the breakdown and counts the wreck as a building; the owner does not.
    EXPECT_EQ(plays(SOUND::CATAPULT_DISTROY), 1);
    EXPECT_TRUE(props(hit)->isPlacableTower);
    EXPECT_FALSE(props(owner)->isPlacableTower);
    EXPECT_TRUE(owner->towerProperties.stopMovement && owner->towerProperties.enableAutoLifeReduction);
}

TEST_F(CannonTest, BrokenDownItShowsItsOwnStates) {
    Cannon* c = cannon();
    props(c)->Health(50);
    ASSERT_TRUE(c->broken());
    EXPECT_EQ(c->currentState, Cannon::BROKEN_IDLE);
    struct Row {
        int asked, shown;
    };
    for (Row r : {Row{0, 5}, Row{1, 5}, Row{3, 4}, Row{2, 2}}) {
        c->setState(r.asked, false);
        EXPECT_EQ(c->currentState, r.shown) << r.asked;
        EXPECT_EQ(anim(c)->getInteger("state"), r.shown) << r.asked;
    }
}

TEST_F(CannonTest, BrokenDownItStandsAndDecaysOverItsLife) {
    Cannon* c = cannon();
    c->towerProperties.lifeSpwan = 10;
    props(c)->Health(50);
    float x = at(c->gameObject()).x;
    seconds(1);
    EXPECT_NEAR(props(c)->health, 45, 0.05f);
    EXPECT_FLOAT_EQ(at(c->gameObject()).x, x);
}

TEST_F(CannonTest, AJumpToNothingBreaksItDownAndKillsItInOneEvent) {
    Cannon* c = cannon();
    props(c)->Health(60);
    props(c)->Health(0);
    EXPECT_TRUE(c->broken());
    EXPECT_TRUE(c->destroyRequested());
    EXPECT_EQ(made("DeadEffect"), 1);
}

TEST_F(CannonTest, TheBrokenGunFiresLowButAimsFromItsRollingMuzzle) {
    Cannon* c = cannon();
    props(c)->Health(40);
    Vec3 target{5, 2, 0};
    fireAt(c, target);
    engine::GameObject* ball = newest("WeaponCannonTower");
    ASSERT_NE(ball, nullptr);
    Vec3 low = at(c->weaponSpwaner1);
    EXPECT_FLOAT_EQ(at(ball).x, low.x);
    EXPECT_FLOAT_EQ(at(ball).y, low.y);
    EXPECT_FLOAT_EQ(c->hitPoint.y, low.y);  // the target point drops to the muzzle's height
    const engine::ValueArray& data = dataOf(ball);
    EXPECT_FLOAT_EQ(data[0].asFloat(), UtilSingleton::getAngle(at(c->weaponSpwaner), {5, low.y, 0}));
    EXPECT_TRUE(c->particleSystem->isPlaying());
    EXPECT_FLOAT_EQ(at(c->particleSystem->gameObject()).x, low.x);
}

TEST_F(CannonTest, AShortOrBadPositionFrameIsDroppedAndABrokenGunReadsNone) {
    Cannon* c = cannon();
    engine::room::MessageInfo info{};
    const float nan = std::nanf("");
    for (engine::ValueArray frame : {engine::ValueArray{engine::Value(1.0f)},
                                     engine::ValueArray{engine::Value(nan), engine::Value(0.0f)}}) {
        lines.clear();
        engine::room::SerializeStream s(false, frame);
        c->serialize(s, info);
        EXPECT_EQ(countStartingWith(c->gameObject()->name + ": a position that is not two finite floats dropped"), 1);
    }
    props(c)->Health(50);
    engine::room::SerializeStream out(true);
    c->serialize(out, info);
    EXPECT_EQ(out.count(), 0u);
}

}  // namespace
