/*
 * Sizes a death puff when it appears and removes it after LIFE_TIME. start reads the kind from the
 * network view's creation data, looks up its scale and starts the coroutine that destroys the
 * object through NetworkObjects.
 */
#include "combat/DeadEffect.h"

#include "core/GloalConstants.h"
#include "net/NetworkObjects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/room/NetworkView.h"

KR_COMPONENT(DeadEffect);

// Checks the type before reading the value. Empty data gives 0 silently, while a value of another
// type gives 0 with a warning.
int DeadEffect::kindOf(const engine::ValueArray& data) {
    if (data.empty()) return 0;
    if (!data[0].is(engine::Value::Kind::Int)) {
        engine::log::warning("death puff data is not a kind: " + data[0].describe());
        return 0;
    }
    return data[0].asInt();
}

void DeadEffect::start() {
    engine::room::View* view = photonView ? photonView->view() : nullptr;
    // A puff without a network view has no creation data and is treated as kind 0.
    int kind = view ? kindOf(view->instantiationData()) : 0;
    float scale = GetResizeEffect(GloalConstants::GetEnemyTypeFromInt(kind));
    // This replaces the object's own scale rather than multiplying it, so the factors below are
    // final sizes.
    transform().setLocalScale({scale, scale, scale});
    startCoroutine(destroyLater());
}

engine::Coroutine DeadEffect::destroyLater() {
    co_await engine::WaitForSeconds(LIFE_TIME);
    NetworkObjects::Destroy(gameObject());
}

// Factors run from 0.5 to 1.7. A kind that is not listed gets 1, so a new unit needs a case only
// when its puff should differ from that.
float DeadEffect::GetResizeEffect(EnemyType kind) {
    switch (kind) {
        case EnemyType::FIRE_THROWING_BAT: return 0.5f;
        case EnemyType::ARCHER:
        case EnemyType::BOMBER_DWARF:
        case EnemyType::DWARF:
        case EnemyType::NINJA: return 0.6f;
        case EnemyType::IRON_ROBO_MINI:
        case EnemyType::ICE_MEGICIAN:
        case EnemyType::MAGICIAN:
        case EnemyType::ARCHER_SEE_THREW:
        case EnemyType::LONG_BOWMAN:
        case EnemyType::STONE_MAN_SMALL: return 0.7f;
        case EnemyType::SWINE:
        case EnemyType::JUGGERNOT:
        case EnemyType::SWORD_MAN:
        case EnemyType::DUMB_SOLDIER: return 1.1f;
        case EnemyType::ARCHER_BALLOON:
        case EnemyType::ARMERED_RIFILE_MAN:
        case EnemyType::MOTHER_DWARF: return 1.2f;
        case EnemyType::POINTED_ARMERED_BULL:
        case EnemyType::DRAGON:
        case EnemyType::DRAGON_RIDER:
        case EnemyType::BULL: return 1.3f;
        case EnemyType::BIG_GUY:
        case EnemyType::BOMB_GIANT:
        case EnemyType::STONE_MAN_BIG:
        case EnemyType::IRON_ROBO:
        case EnemyType::GREEN_MAN_HULK: return 1.7f;
        default: return 1;
    }
}
