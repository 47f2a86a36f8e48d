// Effect calls between two clients of one room (in memory, one process): the owner's aim and
// muzzle flash reach the other client's copy, which shoots nothing; nothing goes out while the
// opponent is away; and what a peer may call, and with what, is checked on arrival.
#include <limits>

#include "LaneSandbox.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/BeamEffect.h"
#include "ranged/CastleTower.h"
#include "ranged/Catapault.h"
#include "ranged/DragonRider.h"
#include "ranged/Magician.h"
#include "ranged/TowerArcher.h"
#include "tests/platform_room/RoomTestKit.h"

namespace {

using engine::Vec3;

// The room fixture's server and two clients, driven by this test's clock.
struct TwoClients : roomtest::MemoryRoomFixture {
    void TestBody() override {}
    using MemoryRoomFixture::client;
    using MemoryRoomFixture::pairInRoom;
    using MemoryRoomFixture::SetUp;
    using MemoryRoomFixture::settle;
};

class RemoteEffectsTest : public LaneSandbox {
protected:
    TwoClients room;

    void SetUp() override {
        LaneSandbox::SetUp();
        room.SetUp();
        room.pairInRoom();
        for (int i : {0, 1}) buildFromTemplates(room.client(i));
        LoadingScene::IS_OFFLINE_MODE = false;
        PhotonSuperclass::isOffline = false;
        GloalConstants::isOpponentConnected = true;
    }
    void TearDown() override {
        engine::Engine::reset();  // the objects go before the clients that hold their views
        PhotonSuperclass::isOffline = true;
        LaneSandbox::TearDown();
    }
    static void buildFromTemplates(engine::room::RoomClient& c) {
        c.setSpawner(
            [](engine::room::View& v) {
                engine::Assets::InstantiateOptions o;
                o.position = v.position();
                o.beforeAwake = [&v](engine::GameObject* go) {
                    go->getComponent<engine::room::NetworkView>()->bind(&v);
                };
                return engine::Assets::instantiate(v.templateName(), o) != nullptr;
            },
            [](engine::room::View& v) {
                if (v.gameObject) engine::destroy(v.gameObject);
            });
    }
    // The owner's object on client 0 and its copy on client 1.
    template <class T>
    std::pair<T*, T*> pair(const std::string& templ, Vec3 at) {
        engine::room::View* mine = room.client(0).instantiate(templ, at, {});
        room.settle();
        engine::room::View* theirs = room.client(1).view(mine->id());
        EXPECT_TRUE(mine->gameObject && theirs && theirs->gameObject);
        frames(2);
        return {mine->gameObject->getComponent<T>(), theirs->gameObject->getComponent<T>()};
    }
};

TEST_F(RemoteEffectsTest, TheAimReachesTheCopyWhichThrowsNothing) {
    auto [owner, copy] = pair<TowerArcher>("StaticArrowPlacableTower", {-8, TOWER_Y, 0});
    ASSERT_TRUE(owner->isMineUpdated());
    ASSERT_FALSE(copy->isMineUpdated());
    float before = copy->armBone()->localPosition.y;
    Vec3 aim{-3, 2.5f, 0};
    fireAt(owner, aim);
    room.settle();
    EXPECT_EQ(made("WeaponArrowTower"), 1);  // the owner's, on this device only
    float expected = EnemyMovement::GetAnagleEnemy(TowerArcher::AIR_BONE_START, TowerArcher::AIR_BONE_END, copy->attacksight,
                                                   Vec3::distance(at(copy->gameObject()), aim) - TowerArcher::BONE_DISTANCE_OFFSET);
    EXPECT_NE(copy->armBone()->localPosition.y, before);
    EXPECT_FLOAT_EQ(copy->armBone()->localPosition.y, expected);
    // The copy's own impact event throws nothing either.
    fireAt(copy, aim);
    EXPECT_EQ(made("WeaponArrowTower"), 1);
}

TEST_F(RemoteEffectsTest, TheMuzzleFlashReachesTheCopy) {
    auto [owner, copy] = pair<CastleTower>("StaticBomberPlacableTower", {-11, TOWER_Y, 0});
    owner->setState(CastleTower::ATTACK_AIR, false);
    fireAt(owner, {-6, 3, 0});
    ASSERT_FALSE(copy->particleSystemFire->isPlaying());  // not until the call arrives
    room.settle();
    EXPECT_TRUE(copy->particleSystemFire->isPlaying());
    Vec3 flash = at(copy->particleSystemFire->gameObject());
    Vec3 top = at(owner->weponSpownerTop);
    EXPECT_FLOAT_EQ(flash.x, top.x);
    EXPECT_FLOAT_EQ(flash.y, top.y);
    EXPECT_EQ(made("WeaponCannonTower"), 1);
}

TEST_F(RemoteEffectsTest, TheCopyDrawsTheRidersBeamFromTheCallsAlone) {
    auto [owner, copy] = pair<DragonRider>("DragonRider", {0, 0, 0});
    // Both clients share this process's physics world: the owner must not take its own copy.
    copy->collider->setEnabled(false);
    engine::GameObject* foe = target({2, 0.5f}, {0.6f, 1});
    for (int i = 0; i < 10 && owner->lockObj.get() != foe; ++i) frames(1);
    ASSERT_EQ(owner->lockObj.get(), foe);
    frames(1);
    room.settle();
    frames(1);
    EXPECT_FALSE(copy->isAttacking);
    EXPECT_TRUE(copy->laser->isOn());
    EXPECT_FLOAT_EQ(at(copy->endPos).x, 2);
    EXPECT_FLOAT_EQ(at(copy->endPos).y, 0.5f);
    // The copy's beam keeps itself drawn while the lock holds and goes off when it is lost.
    seconds(0.5);
    room.settle();
    EXPECT_TRUE(copy->laser->isOn());
    EXPECT_LT(foe->getComponent<PlayerProperties>()->health, 1000);
    foe->transform().setPosition({9, 0, 0});
    frames(1);
    room.settle();
    frames(1);
    EXPECT_FALSE(owner->isAttacking);
    EXPECT_FALSE(copy->laser->isOn());
}

TEST_F(RemoteEffectsTest, TheCatapultsCopyJudgesTheSoundCallByItsOwnState) {
    auto [owner, copy] = pair<Catapault>("Catapault", {0, 0, 0});
    room.settle();
    ASSERT_EQ(copy->currentState, 0);
    owner->setState(3, false);
    ASSERT_TRUE(owner->particleChakra->gameObject()->activeSelf());
    int channel = plays(SOUND::CATAPULT_CHANALING);
    room.settle();
    // The copy stands idle: the rolling loop stops and no channel particle shows.
    EXPECT_FALSE(copy->particleChakra->gameObject()->activeSelf());
    EXPECT_EQ(plays(SOUND::CATAPULT_CHANALING), channel);
    EXPECT_FALSE(SoundManager::isplaying(SOUND::CATAPULT_ROLL_LOOP));
    copy->currentState = 3;
    owner->setState(1, false);
    room.settle();
    EXPECT_TRUE(copy->particleChakra->gameObject()->activeSelf());
    EXPECT_EQ(plays(SOUND::CATAPULT_CHANALING), channel + 1);
}

TEST_F(RemoteEffectsTest, NothingGoesOutWhileTheOpponentIsAway) {
    auto [owner, copy] = pair<TowerArcher>("StaticArrowPlacableTower", {-8, TOWER_Y, 0});
    float before = copy->armBone()->localPosition.y;
    GloalConstants::isOpponentConnected = false;
    lines.clear();
    fireAt(owner, {-3, 2.5f, 0});
    room.settle();
    EXPECT_FLOAT_EQ(copy->armBone()->localPosition.y, before);
}

TEST_F(RemoteEffectsTest, PeersReachOnlyTheEffectCallsWithTheirExactArgumentsAndSaneValues) {
    auto [owner, copy] = pair<TowerArcher>("StaticArrowPlacableTower", {-8, TOWER_Y, 0});
    auto [mage, mageCopy] = pair<Magician>("Magician", {-2, 0, 0});
    auto names = [](const engine::Component* c) {
        std::vector<std::string> out;
        for (const auto& [name, entry] : c->rpcTable().entries()) out.push_back(name);
        return out;
    };
    EXPECT_EQ(names(owner), (std::vector<std::string>{"callBoneAnimation", "reduceHealthRPC"}));
    EXPECT_EQ(names(mage), (std::vector<std::string>{"callBoneAnimation", "callMagicEffectActive", "reduceHealthRPC"}));
    auto call = [](EnemyMovement* u, const char* method, engine::ValueArray args) {
        std::string why;
        return u->rpcTable().call(method, args, {}, &why);
    };
    EXPECT_FALSE(call(copy, "callBoneAnimation", {engine::Value(1.0f)}));  // a float is no point
    EXPECT_FALSE(call(copy, "AttackImpl", {}));
    float before = copy->armBone()->localPosition.y;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (Vec3 bad : {Vec3{nan, 1, 0}, Vec3{0, inf, 0}, Vec3{0, 1, -inf}}) {
        lines.clear();
        EXPECT_TRUE(call(copy, "callBoneAnimation", {engine::Value(bad)}));
        EXPECT_FLOAT_EQ(copy->armBone()->localPosition.y, before);
        EXPECT_EQ(countStartingWith(copy->gameObject()->name + ": callBoneAnimation with a point that is not finite"), 1);
    }
    // An effect call is for the copy: the owner's own object ignores it.
    float ownerBefore = owner->armBone()->localPosition.y;
    EXPECT_TRUE(call(owner, "callBoneAnimation", {engine::Value(Vec3{-3, 2.5f, 0})}));
    EXPECT_FLOAT_EQ(owner->armBone()->localPosition.y, ownerBefore);
    engine::GameObject* effect = mage->particleSystemMagicEffect->gameObject();
    EXPECT_TRUE(call(mage, "callMagicEffectActive", {engine::Value(false)}));
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(call(mageCopy, "callMagicEffectActive", {engine::Value(false)}));
    EXPECT_FALSE(mageCopy->particleSystemMagicEffect->gameObject()->activeSelf());
}

}  // namespace
