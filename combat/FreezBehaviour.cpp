#include "combat/FreezBehaviour.h"

#include "combat/CombatRules.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider2D.h"

KR_COMPONENT(FreezBehaviour);

void FreezBehaviour::fields(engine::Fields& f) {
    SpellZone::fields(f);
    f("collsionStartPostion", collsionStartPostion);
    f("collsionSize", collsionSize);
    f("collisionChecked", collisionChecked);
}

void FreezBehaviour::awake() {
    if (!boxCollier) boxCollier = gameObject()->getComponent<engine::BoxCollider2D>();
    SpellZone::awake();
}

const char* FreezBehaviour::zoneTag() const { return CombatRules::TAG_FREEZ; }

void FreezBehaviour::applyUpgradeSystem() {
    if (GloalConstants* g = GloalConstants::instance) take(lifeTime, g->getLifeSpan(EnemyType::FREEZ_CARD));
}

void FreezBehaviour::onStart() {
    SoundManager::Play(SOUND::FREEZ_ATTACKE);
    if (boxCollier) boxCollier->setEnabled(true);
    startCoroutine(hideCollier());
}

engine::Coroutine FreezBehaviour::hideCollier() {
    co_await engine::WaitForSeconds(COLLIDER_WINDOW);
    if (boxCollier) boxCollier->setEnabled(false);
}
