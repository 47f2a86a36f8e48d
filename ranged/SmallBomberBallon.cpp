/*
 * Climbs to its flying height before the base movement takes over, then releases a blast at each
 * accepted impact and at death. releaseBlast serves the online impact, the offline impact and
 * DieEffect; checkAttackImplDuplicacy guards the two impacts but not the death.
 */
#include "ranged/SmallBomberBallon.h"

#include <exception>

#include "battle/MenuFTUEIngame.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"

KR_COMPONENT(SmallBomberBallon);

void SmallBomberBallon::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("upSpeed", upSpeed);
    f.required("weaponSpwanerBallonBlast", weaponSpwanerBallonBlast);
    f.required("nameOfBallonBlast", nameOfBallonBlast);
}

void SmallBomberBallon::start() {
    EnemyMovement::start();
    setState(getRunState(), true);
}

void SmallBomberBallon::fixedUpdate() {
    if (TearDownStep() || HoldStep()) return;
    engine::Vec3 p = transform().position();
    if (p.y < FLYING_HEIGHT) {
        // Nothing else happens while it climbs: no search, no walk, no smoothing.
        transform().setPosition({p.x, p.y + upSpeed, p.z});
        return;
    }
    EnemyMovement::fixedUpdate();
}

void SmallBomberBallon::releaseBlast() {
    engine::Vec3 at = weaponSpwanerBallonBlast ? weaponSpwanerBallonBlast->transform().position() : position();
    if (engine::GameObject* blast = networkCreate(nameOfBallonBlast.name, at, {}, {})) SceneResync::Spwan(this, blast);
}

void SmallBomberBallon::tutorialStep() {
    // Moves on only from its own step, so a death after an impact that already advanced the
    // tutorial does not advance it twice.
    if (GloalConstants::IS_FTUE_ON && MenuFTUEIngame::STEP_COUNTER == TUTORIAL_STEP)
        MenuFTUEIngame::SetSTEP_COUNTER(TUTORIAL_STEP + 1);
}

void SmallBomberBallon::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    if (offline()) {
        AttackImplOffLine();
        return;
    }
    // A copy whose owner is connected makes no blast, since the owner creates the networked one.
    if (!isMineUpdated() && opponentConnected()) return;
    releaseBlast();
    ThrowStep();
    if (dieAfterAttack) networkDestroy();
}

void SmallBomberBallon::AttackImplOffLine() {
    try {
        releaseBlast();
        ThrowStep();
        // Comes last in the block, so the tutorial does not advance when the blast or the throw
        // raised an exception.
        tutorialStep();
    } catch (const std::exception& e) {
        engine::log::error(std::string("======Exception :- ") + e.what());
    }
    // Outside the try block, so the balloon still goes after a failed blast.
    if (dieAfterAttack) startCoroutine(Distroy());
}

void SmallBomberBallon::DieEffect(engine::Vec3) {
    // Another enemy type running this component leaves no blast, sound or tutorial step at its
    // death.
    if (enemyType != EnemyType::SMALL_BOMBER_BALLOON) return;
    SoundManager::Play(SOUND::BALLON_DISTROY);
    releaseBlast();  // at the blast point, not where it died; every death run makes one
    tutorialStep();
}
