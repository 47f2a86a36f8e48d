/*
 * Hut::fixedUpdate decides whether the building decays and runs its base step, while
 * TowerSpwanCallBack passes an allowed cycle to the kind's own release(). The kinds build their
 * releases from firstChild and the shared nextSpwan, and show the attack state before going back
 * to idle. They differ in the number of children, the particle effect and what lifeEnds leaves
 * behind.
 */
#include "ranged/Hut.h"

#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleEffect.h"
#include "platform/room/NetworkView.h"

KR_COMPONENT(HutDwarf);
KR_COMPONENT(HutSoldier);
KR_COMPONENT(HutSmallBombBalloon);

void Hut::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f.required("objRedSkin", objRedSkin);
}

void HutDwarf::fields(engine::Fields& f) {
    Hut::fields(f);
    f.required("particleSpwan", particleSpwan);
}

void HutSoldier::fields(engine::Fields& f) {
    Hut::fields(f);
    f.required("particleSpwan", particleSpwan);
}

void Hut::start() {
    EnemyMovement::start();
    // The effect stays hidden until playParticle turns it on at the first release; the balloon hut
    // does not register one, hence the null check.
    if (particleSpwan) particleSpwan->gameObject()->setActive(false);
    objRedSkin->setActive(!isMineUpdated());
}

void Hut::fixedUpdate() {
    if (TearDownStep()) return;
    // Frozen, decided, paused or still arriving: no decay and no release this step.
    if ((properties && properties->isFreezed) || GloalConstants::isWinLoseOccured || GloalConstants::IS_PAUSE ||
        isWaitToSpwan)
        return;
    if (towerProperties.enableAutoLifeReduction && isMineUpdated() && properties && towerProperties.lifeSpwan > 0) {
        // Looks one step ahead without writing the health, so lifeEnds runs before the base step.
        // With 200 health and a life of 40 the loss is 5 a second, or 0.1 in a step of 0.02 s; at
        // 0.08 health the result is -0.02 and the life ends.
        float next = properties->health - getMaxHealth() / towerProperties.lifeSpwan * engine::Time::deltaTime();
        if (next <= 0) lifeEnds();
    }
    EnemyMovement::fixedUpdate();
}

void Hut::TowerSpwanCallBack() {
    if (mayRelease()) release();
}

engine::GameObject* Hut::firstChild() {
    bool local = isMineUpdated();
    return releaseChild(UnitSpawnData::make(0, 0.0, levelUpgrade, local ? std::nullopt : std::optional<bool>(true)),
                        !local);
}

engine::Coroutine Hut::nextSpwan(bool handOver, bool log) {
    co_await engine::WaitForSeconds(SECOND_CHILD_WAIT);
    // Unlike the first child, this one carries no take-ownership entry, even when it is handed
    // over.
    engine::GameObject* child = releaseChild(UnitSpawnData::make(0, 0.0, levelUpgrade), handOver);
    if (log) printLog(child);
    // Idle follows 1.1 s after the coroutine began: 0.6 s to the second child and 0.5 s more.
    co_await engine::WaitForSeconds(IDLE_AFTER_SECOND);
    setState(getIdolState(), false);
}

void Hut::playParticle() {
    if (!particleSpwan) return;
    particleSpwan->gameObject()->setActive(true);
    particleSpwan->play();
}

void Hut::printLog(engine::GameObject* child) {
    auto mine = [](engine::GameObject* go) {
        auto* nv = go ? go->getComponent<engine::room::NetworkView>() : nullptr;
        // A null child, or one without a network view, is logged as "False".
        return nv && nv->isMine() ? "True" : "False";
    };
    GloalConstants::Log("Hut child IsMine : " + std::string(mine(child)) + " hut IsMine : " + mine(gameObject()));
}

void HutDwarf::release() {
    playParticle();
    startCoroutine(nextSpwan());
    printLog(firstChild());
}

// Makes no child: it hides the base coroutine of the same name and only times the attack state,
// which lasts 0.6 s.
engine::Coroutine HutDwarf::nextSpwan() {
    setState(getAttackState(), false);
    co_await engine::WaitForSeconds(ATTACK_SHOWN);
    setState(getIdolState(), false);
}

void HutSoldier::release() {
    playParticle();
    setState(getAttackState(), false);
    printLog(firstChild());
    startCoroutine(Hut::nextSpwan(true, true));
}

void HutSmallBombBalloon::release() {
    setState(getAttackState(), false);
    firstChild();
    startCoroutine(Hut::nextSpwan(false, false));
}

void HutSmallBombBalloon::lifeEnds() {
    // The hut still stands at this point, so its own position serves for the final object.
    engine::GameObject* last = networkCreate(nameOfweapon.name, position(), {}, {engine::Value(0.0f)});
    if (last) SceneResync::Spwan(this, last);
}
