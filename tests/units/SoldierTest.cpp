// The plain soldiers: deploy sounds, the half-second hold, the hit effect and its remote call.
#include "UnitFixture.h"
#include "units/DumbSoldier.h"
#include "units/DwarfKnife.h"
#include "units/SmallSoldier.h"

namespace {

class SoldierTest : public UnitTest {};

TEST_F(SoldierTest, DeploySoundsByKindAndOnlyForThePlayersSide) {
    struct Case {
        const char* templ;
        std::vector<SOUND> sounds;
    };
    const Case cases[] = {
        {"SmallSoldier", {SOUND::DEPLOY_SOLIDER}},
        {"ArmedSoldier", {SOUND::DEPLOY_SOLIDER}},
        {"DwarfBomber", {SOUND::DEPLOY_KNIFE_MAN}},
        {"DumbSoldier", {SOUND::DEPLOY_COMMON, SOUND::DEPLOY_GAINT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        engine::Audio::clearPlayed();
        deploy(c.templ, 0, spawnNow(0.1f));
        deploy(c.templ, 5, spawnNow(0.1f), true);  // the computer's: silent offline
        seconds(0.2);
        for (SOUND s : c.sounds) EXPECT_EQ(plays(s), 1);
    }
    LoadingScene::IS_TEST_MODE_ON = true;
    engine::Audio::clearPlayed();
    deploy("SmallSoldier", 5, spawnNow(0.1f), true);
    seconds(0.2);
    EXPECT_EQ(plays(SOUND::DEPLOY_SOLIDER), 1) << "test mode sounds the computer's side too";
}

TEST_F(SoldierTest, DwarvesDeployedTogetherSoundOnceEvenIfTheFirstDiesAtOnce) {
    for (int i = 0; i < 3; ++i) deploy("DwarfKnife", float(i), spawnNow(0.1f));
    seconds(0.1);
    // The dwarf that opened the window is gone before the half second is over.
    engine::destroy(engine::GameObject::find("DwarfKnife(Clone)"));
    seconds(0.1);
    EXPECT_EQ(plays(SOUND::DEPLOY_KNIFE_MAN), 1);
    seconds(0.4);
    deploy("DwarfKnife", 4, spawnNow(0.1f));
    seconds(0.2);
    EXPECT_EQ(plays(SOUND::DEPLOY_KNIFE_MAN), 2) << "a dwarf 0.6 s later sounds again";
}

TEST_F(SoldierTest, SkinsBySide) {
    auto* a = deploy("SmallSoldier", 0);
    auto* b = deploy("SmallSoldier", 4, {}, true);
    auto* c = deploy("ArmedSoldier", 8, {}, true);
    frames(1);
    EXPECT_EQ(skel(a)->skin(), "Solder_blue");
    EXPECT_EQ(skel(b)->skin(), "solder_Red");
    EXPECT_EQ(skel(c)->skin(), "SolderArm_red");
    EXPECT_EQ(a->currentState, 0);
}

TEST_F(SoldierTest, TheHalfSecondHoldRunsFromTheStart) {
    // A short spawn wait: still holding 0.5 s after the start, then walking.
    auto* soldier = deploy("SmallSoldier", 0, spawnNow(0.2f));
    seconds(0.48);
    EXPECT_EQ(soldier->transform().position().x, 0);
    seconds(0.1);
    EXPECT_GT(soldier->transform().position().x, 0);
    // Re-created after a rejoin: the small soldier walks at once, the knife dwarf still holds.
    int next = soldier->gameObject()->getComponent<engine::room::NetworkView>()->viewId() + 1;
    SceneResync::positions[next] = true;
    SceneResync::positions[next + 1] = true;
    auto* again = deploy("SmallSoldier", 10, spawnNow(0.2f));
    auto* dwarf = deploy<DwarfKnife>("DwarfKnife", 20, spawnNow(0.2f));
    seconds(0.1);
    EXPECT_GT(again->transform().position().x, 10);
    EXPECT_EQ(dwarf->transform().position().x, 20);
    EXPECT_TRUE(dwarf->IsOnIDleState());
    dwarf->IsOnIDleState(false);  // the resynchronisation clears it
    frames(2);
    EXPECT_GT(dwarf->transform().position().x, 20);
}

TEST_F(SoldierTest, AStrikeShowsItsHitEffectOnlyWhenArmed) {
    auto* dumb = deploy<DumbSoldier>("DumbSoldier", 0);
    frames(2);
    dumb->AttackImpl();
    EXPECT_EQ(plays(SOUND::DUMB_SOLDIER_ATTACKED), 0);
    dumb->checkAttackImplDuplicacy = true;
    dumb->AttackImpl();
    EXPECT_EQ(plays(SOUND::DUMB_SOLDIER_ATTACKED), 1);
    auto* particles = dumb->gameObject()->findChild("HitParticles")->getComponent<engine::ParticleEffect>();
    EXPECT_TRUE(particles->isPlaying());
    // Offline the dumb soldier's call needs a connected opponent, so none is even tried.
    EXPECT_EQ(countStartingWith("room: remote call callAttckedAnimation"), 0);
    // The copy's receiver plays the same effect.
    std::string why;
    EXPECT_TRUE(dumb->rpcTable().call("callAttckedAnimation", {}, {}, &why)) << why;
    EXPECT_EQ(plays(SOUND::DUMB_SOLDIER_ATTACKED), 2);
}

}  // namespace
