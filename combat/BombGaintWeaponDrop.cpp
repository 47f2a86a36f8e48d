/*
 * Takes the bomb from its fall to its blast. fixedUpdate watches for a fall past the ground, the
 * ground's trigger stops the body, and WaitToBlast waits before blasting and removing it. landed_
 * and removalRequested keep a second contact from starting another fuse.
 */
#include "combat/BombGaintWeaponDrop.h"

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

KR_COMPONENT(BombGaintWeaponDrop);

// A null owner is refused before the base sees it, so an owner set earlier stays.
void BombGaintWeaponDrop::SetOwnerProperties(PlayerProperties* owner) {
    if (!owner) {
        engine::log::error("the giant's bomb needs its owner");
        return;
    }
    RangeWeaponMovement::SetOwnerProperties(owner);
}

void BombGaintWeaponDrop::fixedUpdate() {
    if (!removalRequested && !landed_) fellPastTheGround();
}

std::string BombGaintWeaponDrop::ownerText() const {
    return ownersProperties ? ownersProperties->gameObject()->name : "";
}

void BombGaintWeaponDrop::onTriggerEnter2D(engine::Collider2D* other) {
    if (removalRequested || landed_ || !other->gameObject()->compareTag(CombatRules::TAG_PLATFROM)) return;
    auto* box = gameObject()->getComponent<engine::BoxCollider2D>();
    if (box) box->setIsTrigger(false);
    GloalConstants::Log("---------------- platfrom  BombGaintWeaponDrop : " + ownerText());
    // The copy of a connected opponent's bomb ends here: landed_ stays false, no fuse starts, and
    // only its box has turned solid.
    if (!LoadingScene::IS_OFFLINE_MODE && !isMineUpdated() && GloalConstants::isOpponentConnected) return;
    landed_ = true;
    GloalConstants::Log("---------------- wait to blast");
    if (rigidBody) {
        // The body is made static before its box is switched off; a moving body without a box
        // would sink through the ground.
        rigidBody->setBodyType(engine::RigidbodyType2D::Static);
        rigidBody->setConstraints(engine::FreezePosition);
    }
    if (box) box->setEnabled(false);
    startCoroutine(WaitToBlast());
}

engine::Coroutine BombGaintWeaponDrop::WaitToBlast() {
    GloalConstants::Log("======================== WaitToBlast " + ownerText());
    co_await engine::WaitForSeconds(FUSE);
    // Removal may have been requested during the fuse, and then neither blast nor second removal
    // may follow.
    if (removalRequested) co_return;
    if (useExternalBlast) createBlast(true, false);
    removeProjectile();
}
