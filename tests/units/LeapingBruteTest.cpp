// The leaping brute: the leap decision, the launch arc, the landing strike and the drop over a target.
#include <cmath>

#include "UnitFixture.h"
#include "platform/physics/Rigidbody2D.h"
#include "units/GreenManHulk.h"

namespace {

class LeapingBruteTest : public UnitTest {
protected:
    // The brute rests at local height -3 of the lane, a little into the ground trigger, as in the
    // battle scene.
    engine::GameObject* lane() {
        if (!lane_) {
            lane_ = engine::GameObject::create("Lane");
            lane_->transform().setPosition({0, 2.8f, 0});
        }
        return lane_;
    }
    GreenManHulk* deployHulk(float x, bool computer = false) {
        auto* hulk = deploy<GreenManHulk>("GreenManHulk", x, spawnNow(0.1f), computer);
        hulk->gameObject()->setParent(lane(), true);
        return hulk;
    }
    // A computer unit that stands still and does not fight back.
    EnemyMovement* dummy(float x, float health = 5000) {
        auto* u = deploy("SmallSoldier", x, {}, true);
        u->towerProperties.stopMovement = true;
        u->towerProperties.enableAttackBehaviour = false;
        frames(1);
        props(u)->health = props(u)->maxHealth = health;
        return u;
    }
    engine::GameObject* lane_ = nullptr;
};

// The scripted scenario: a unit 5 units ahead is leapt at and struck on landing with the jump damage.
TEST_F(LeapingBruteTest, LeapsAtAUnitFiveUnitsAwayAndStrikesOnLanding) {
    auto* hulk = deployHulk(-5);
    auto* target = dummy(0);
    frames(5);
    // The arrival is a landing on empty ground: no damage, no hit effect.
    EXPECT_EQ(plays(SOUND::JUMP_GREEN_MAN_HULK), 1);
    EXPECT_EQ(plays(SOUND::ATTACKED_GREEN_MAN_HULK), 0);
    bool crouched = false, flew = false;
    for (int i = 0; i < 300 && props(target)->health == props(target)->maxHealth; ++i) {
        frames(1);
        crouched |= hulk->currentState == GreenManHulk::CROUCH_STATE;
        flew |= hulk->currentState == GreenManHulk::AIRBORNE_STATE;
    }
    EXPECT_TRUE(crouched);
    EXPECT_TRUE(flew);
    EXPECT_FLOAT_EQ(props(target)->maxHealth - props(target)->health, hulk->jumpDamage);
    EXPECT_EQ(plays(SOUND::JUMP_GREEN_MAN_HULK), 2);
    EXPECT_EQ(plays(SOUND::ATTACKED_GREEN_MAN_HULK), 1);
    EXPECT_GT(hulk->transform().position().x, -1.5f);
    EXPECT_NEAR(hulk->transform().localPosition().y, GreenManHulk::GROUND_LOCAL_Y, 0.05f);
    EXPECT_FALSE(hulk->isJumpAttacked);
    // Later strikes on the spot are plain ones with the melee damage.
    float before = props(target)->health;
    seconds(3);
    float lost = before - props(target)->health;
    EXPECT_GT(lost, 0);
    EXPECT_FLOAT_EQ(std::fmod(lost, hulk->millieDamage), 0);
}

// Within the near range nothing is leapt at, and anything on the layer there calls a leap off.
TEST_F(LeapingBruteTest, TheLeapDecision) {
    struct Case {
        const char* name;
        float target;   // x of the target, ahead of the brute at 0
        float blocker;  // x of an untagged body on the target layer, 0 for none
        bool leaps;
    };
    for (Case c : {Case{"beyond the near range", 4.5f, 0, true}, Case{"inside the near range", 2.5f, 0, false},
                   Case{"blocked by an untagged body", 4.5f, 2, false}}) {
        SCOPED_TRACE(c.name);
        auto* hulk = deployHulk(0);
        auto* target = dummy(c.target);
        engine::GameObject* blocker = nullptr;
        if (c.blocker != 0) {
            blocker = engine::GameObject::create("Crate");
            blocker->transform().setPosition({c.blocker, 0.5f, 0});
            blocker->setLayer(9);
            blocker->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 1});
            blocker->addComponent<engine::Rigidbody2D>()->setBodyType(engine::RigidbodyType2D::Static);
        }
        hulk->towerProperties.stopMovement = true;
        bool crouched = false;
        for (int i = 0; i < 100; ++i) {
            frames(1);
            crouched |= hulk->currentState == GreenManHulk::CROUCH_STATE;
        }
        EXPECT_EQ(crouched, c.leaps);
        for (auto* go : {hulk->gameObject(), target->gameObject(), blocker})
            if (go) engine::destroy(go);
        frames(1);
    }
}

// An aim out of reach even after the range grows twice gives no velocity.
TEST_F(LeapingBruteTest, AnUnreachableAimSetsNoVelocity) {
    auto* hulk = deployHulk(0);
    frames(3);
    auto* body = hulk->gameObject()->getComponent<engine::Rigidbody2D>();
    body->setVelocity({0, 0});
    hulk->JumpGreemManHulk(hulk->transform(), {0.5f, 30, 0}, 1);
    EXPECT_EQ(body->velocity().x, 0);
    EXPECT_EQ(body->velocity().y, 0);
    hulk->JumpGreemManHulk(hulk->transform(), hulk->transform().position() + engine::Vec3{5, 1, 0}, 11);
    EXPECT_GT(body->velocity().x, 0);
    EXPECT_GT(body->velocity().y, 0);
}

// A peer's aim that is not a lane position is dropped.
TEST_F(LeapingBruteTest, ANonFiniteAimFromThePeerIsDropped) {
    auto* hulk = deployHulk(0);
    frames(3);
    float y = hulk->transform().position().y;
    std::string why;
    EXPECT_TRUE(hulk->rpcTable().call("callJumpPos", {engine::Value(engine::Vec3{std::nanf(""), 1, 0})}, {}, &why)) << why;
    EXPECT_FLOAT_EQ(hulk->transform().position().y, y);
    EXPECT_EQ(countStartingWith("GreenManHulk(Clone): callJumpPos with an aim off the lane dropped"), 1);
}

// Flying over an opponent that only the melee box widened by one unit reaches drops the brute onto
// the ground there at once.
TEST_F(LeapingBruteTest, AnOpponentUnderTheWidenedBoxDropsItAtOnce) {
    struct Case {
        float ahead;  // the opponent's x ahead of the brute
        bool drops;
    };
    for (Case c : {Case{1.55f, true}, Case{2.2f, false}}) {
        SCOPED_TRACE(c.ahead);
        auto* hulk = deployHulk(0);
        frames(8);
        auto* body = hulk->gameObject()->getComponent<engine::Rigidbody2D>();
        body->setGravityScale(0);
        body->setVelocity({0, 0});
        body->setPosition({0, 4});
        hulk->setState(GreenManHulk::AIRBORNE_STATE, false);
        auto* foe = engine::GameObject::create("Foe");
        foe->tag = "enemy";
        foe->setLayer(9);
        foe->transform().setPosition({c.ahead, 3.1f, 0});
        foe->addComponent<engine::BoxCollider2D>()->setSize({0.2f, 0.5f});
        frames(1);
        if (c.drops)
            EXPECT_FLOAT_EQ(hulk->transform().localPosition().y, GreenManHulk::GROUND_LOCAL_Y);
        else
            EXPECT_GT(hulk->transform().localPosition().y, 0);
        engine::destroy(hulk->gameObject());
        engine::destroy(foe);
        frames(1);
    }
}

// The leap aims 3 above the brute, but online at another brute only 0.9.
TEST_F(LeapingBruteTest, TheAimHeightAtAnotherBruteOnline) {
    struct Case {
        bool online;
        const char* target;
        float above;
    };
    for (Case c : {Case{false, "GreenManHulk", GreenManHulk::AIM_ABOVE}, Case{true, "GreenManHulk", GreenManHulk::AIM_ABOVE_HULK},
                   Case{true, "SmallSoldier", GreenManHulk::AIM_ABOVE}}) {
        SCOPED_TRACE(std::string(c.target) + (c.online ? " online" : " offline"));
        // Online with the opponent not (yet) there: each side's units are its own by their side flag.
        LoadingScene::IS_OFFLINE_MODE = !c.online;
        PhotonSuperclass::isOffline = !c.online;
        auto* hulk = deployHulk(0);
        hulk->towerProperties.stopMovement = true;
        EnemyMovement* target = std::string(c.target) == "GreenManHulk" ? deployHulk(4.5f, true)
                                                                         : deploy(c.target, 4.5f, spawnNow(0.1f), true);
        frames(10);
        target->towerProperties.stopMovement = true;
        target->towerProperties.enableAttackBehaviour = false;
        float crouchY = 0;
        bool leapt = false;
        for (int i = 0; i < 200 && !leapt; ++i) {
            frames(1);
            if (hulk->currentState == GreenManHulk::CROUCH_STATE) crouchY = hulk->transform().position().y;
            leapt = hulk->currentState == GreenManHulk::AIRBORNE_STATE;
        }
        ASSERT_TRUE(leapt);
        EXPECT_NEAR(hulk->hitPoint.y - crouchY, c.above, 1e-4f);
        engine::destroy(hulk->gameObject());
        engine::destroy(target->gameObject());
        frames(1);
    }
    LoadingScene::IS_OFFLINE_MODE = true;
    PhotonSuperclass::isOffline = true;
}

}  // namespace
