/*
 * Bridges named animation events to method calls on the hero. Waking fills in missing references
 * and registers the handlers; afterwards each event goes straight to one HeroMovement method,
 * which holds the actual combat logic. The melee and bow clips each have a pair of events, one for
 * the moment of the attack and one for the end of the clip.
 */
#include "combat/SpineEventsAnimHero.h"

#include "combat/HeroMovement.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(SpineEventsAnimHero);

void SpineEventsAnimHero::fields(engine::Fields& f) {
    f("heroMovement", heroMovement);
    f("animEnemy", animEnemy);
}

void SpineEventsAnimHero::awake() {
    // A reference set through the fields wins; the search up the parents runs only when it is
    // empty.
    if (!heroMovement) heroMovement = gameObject()->getComponentInParent<HeroMovement>();
    if (!animEnemy) animEnemy = gameObject()->getComponent<engine::Skeleton>();
    // The strings are the names the events are looked up by, so renaming one here without the
    // clips would cut that event off.
    expose("attack_event", &SpineEventsAnimHero::attack_event);
    expose("end_event", &SpineEventsAnimHero::end_event);
    expose("attack_event_arrow", &SpineEventsAnimHero::attack_event_arrow);
    expose("end_event_arrow", &SpineEventsAnimHero::end_event_arrow);
    expose("Feet_Sound", &SpineEventsAnimHero::Feet_Sound);
}

void SpineEventsAnimHero::attack_event() {
    // Without a hero the event is dropped, here and in the other handlers.
    if (heroMovement) heroMovement->swordAttacked();
}

void SpineEventsAnimHero::end_event() {
    if (heroMovement) heroMovement->swordAnimOver();
}

void SpineEventsAnimHero::attack_event_arrow() {
    if (heroMovement) heroMovement->triggerShootArrow();
}

void SpineEventsAnimHero::end_event_arrow() {
    if (heroMovement) heroMovement->shootAnimationOver();
}

void SpineEventsAnimHero::Feet_Sound() {
    if (heroMovement) heroMovement->PlayFootSound();
}

void SpineEventsAnimHero::SetSkin(const std::string& skin) {
    if (animEnemy) animEnemy->setSkin(skin);
}
