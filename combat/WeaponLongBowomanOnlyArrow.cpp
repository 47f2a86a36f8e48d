/*
 * Flies a projectile on the velocity found in its network view's instantiation data and ends it at
 * the ground. Contact comes in through onTriggerEnter2D, which splits online and offline play, and
 * both ways lead to landed. isSingleDamageDone is the shared latch: once it is up, further
 * contacts and BlastDone do nothing.
 */
#include "combat/WeaponLongBowomanOnlyArrow.h"

#include "combat/CombatRules.h"
#include "combat/ProjectileLaunchData.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/room/NetworkView.h"

KR_COMPONENT(WeaponLongBowomanOnlyArrow);

void WeaponLongBowomanOnlyArrow::start() {
    isSingleDamageDone = false;
    engine::room::View* view = photonView ? photonView->view() : nullptr;
    if (!view) return;
    // No damage and no sound of its own: only the thrown velocity.
    ProjectileLaunchData data = ProjectileLaunchData::read(view->instantiationData());
    // Data without a velocity leaves speed and the body as they were.
    if (data.velocity) {
        speed = *data.velocity;
        setSpeed(speed);
    }
}

void WeaponLongBowomanOnlyArrow::fixedUpdate() {
    if (removalRequested) return;
    faceFlight();
    fellPastTheGround();
}

void WeaponLongBowomanOnlyArrow::setSpeed(engine::Vec2 s) {
    if (rigidBody) rigidBody->setVelocity(s);
}

// The latch goes up before the blast and the removal, so a second contact finds the arrow already
// spent.
void WeaponLongBowomanOnlyArrow::landed(bool offline) {
    isSingleDamageDone = true;
    if (useExternalBlast) createBlast(true, false);
    if (offline) isDistroy = true;
    removeProjectile();
}

void WeaponLongBowomanOnlyArrow::onTriggerEnter2D(engine::Collider2D* other) {
    if (isSingleDamageDone) return;
    if (LoadingScene::IS_OFFLINE_MODE) {
        // landed and BlastDone raise isSingleDamageDone themselves, so this branch is met only
        // when isDistroy was set some other way.
        if (isDistroy) {
            GloalConstants::Log("=========== is already play distroy blast");
            removeProjectile();
            forgetOfflineEntry();
            return;
        }
        OnTriggerEnter2DOffLine(other);
        return;
    }
    if (other->gameObject()->compareTag(CombatRules::TAG_PLATFROM) && CombatRules::decidesHere(*this)) landed(false);
}

void WeaponLongBowomanOnlyArrow::OnTriggerEnter2DOffLine(engine::Collider2D* other) {
    if (other->gameObject()->compareTag(CombatRules::TAG_PLATFROM) && CombatRules::decidesHere(*this)) landed(true);
}

// Ends the arrow without a ground contact; unlike landed it blasts whatever useExternalBlast says
// and sets isDistroy online too.
void WeaponLongBowomanOnlyArrow::BlastDone() {
    if (isSingleDamageDone) return;
    isSingleDamageDone = true;
    createBlast(true, false);
    isDistroy = true;
    removeProjectile();
}
