#pragma once
// How an object's own copy reacts to the spell zones it touches, the same on every client: rage
// helps its own side, freeze and fire pit hurt the other; sides are told by isMineUpdated. Run by
// the hero and the unit base.
#include "platform/engine/Component.h"

class PhotonSuperclass;
class PlayerProperties;
namespace engine {
class Collider2D;
}

class ZoneContactRule {
public:
    // True when the collider belonged to a zone (and so was dealt with here).
    static bool enter(PlayerProperties& properties, const PhotonSuperclass& self, engine::Collider2D* zone);
    // A zone that is removed or hidden while the object stands in it does not end the effect: that
    // runs on for its lifeTime from the entry.
    static bool exit(PlayerProperties& properties, const PhotonSuperclass& self, engine::Collider2D* zone,
                     engine::TriggerExitCause cause);
};
