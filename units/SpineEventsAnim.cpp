/*
 * Passes the skeleton's animation events on to the unit that owns it, and hides a new unit's
 * skeleton while its spawn effect is pending. Strikes, swing ends and footsteps each go to the
 * unit's matching method. A missing unit or skeleton makes these calls do nothing.
 */
#include "units/SpineEventsAnim.h"

#include "net/SceneResync.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/room/NetworkView.h"
#include "units/EnemyMovement.h"
#include "units/StoneGolem.h"

KR_COMPONENT(SpineEventsAnim);

void SpineEventsAnim::fields(engine::Fields& f) {
    f("enemyMovement", enemyMovement);
    f("animEnemy", animEnemy);
}

void SpineEventsAnim::awake() {
    expose("attack_event", &SpineEventsAnim::attack_event);
    expose("end_event", &SpineEventsAnim::end_event);
    expose("Bombend", &SpineEventsAnim::Bombend);
    expose("endjump", &SpineEventsAnim::endjump);
    expose("Feet_Sound", &SpineEventsAnim::Feet_Sound);
    // Hidden already on waking, so the skeleton does not show before the first start.
    hideWhileSpawning();
}

void SpineEventsAnim::start() {
    // Once the unit has started it has decided its own visibility.
    if (enemyMovement && !enemyMovement->hasStarted()) hideWhileSpawning();
}

void SpineEventsAnim::hideWhileSpawning() {
    if (!animEnemy || !enemyMovement) return;
    // A unit re-created after a rejoin is already on the lane.
    auto* nv = enemyMovement->gameObject()->getComponent<engine::room::NetworkView>();
    // A unit without a network view is looked up under id 0.
    int id = nv ? nv->viewId() : 0;
    if (SceneResync::positions.count(id)) return;
    // Types whose spawn effect has no scale are left visible.
    if (EnemyMovement::GetSpwanEffectScale(toInt(enemyMovement->enemyType)) > 0) animEnemy->setAlpha(0);
}

void SpineEventsAnim::attack_event() {
    if (enemyMovement) enemyMovement->AttackImpl();
}

void SpineEventsAnim::end_event() {
    if (!enemyMovement) return;
    // The swing is closed before the golem pays for it, because the payment may take its last
    // health.
    enemyMovement->isAttackAnimOver();
    // The cast gives null for other units, so they pay nothing here.
    if (auto* golem = dynamic_cast<StoneGolem*>(enemyMovement.get())) golem->TMPSelfDamage();
}

// Sends the unit back to idle; the jump's end event shares this path.
void SpineEventsAnim::Bombend() {
    if (enemyMovement) enemyMovement->setState(enemyMovement->getIdolState(), false);
}

void SpineEventsAnim::endjump() { Bombend(); }

void SpineEventsAnim::Feet_Sound() {
    if (enemyMovement) enemyMovement->Feet_Sound();
}

void SpineEventsAnim::SetSkin(const std::string& skinName) {
    if (animEnemy) animEnemy->setSkin(skinName);
}
