#pragma once
// The combat rules every attacker shares: the tags that tell friend from foe, which client decides a
// hit, and whose rage scales it. Written once so every weapon answers them the same way.
#include "combat/HeroMovement.h"

class PhotonSuperclass;
class PlayerProperties;
namespace engine {
class GameObject;
}

class CombatRules {
public:
    static constexpr const char* TAG_HERO = "hero";    // this side's units, buildings and hero
    static constexpr const char* TAG_ENEMY = "enemy";  // the other side's
    static constexpr const char* TAG_LOG = "log";
    static constexpr const char* TAG_PLATFROM = "platfrom";  // the ground
    static constexpr const char* TAG_RAGE = "rage";
    static constexpr const char* TAG_FREEZ = "freez";
    static constexpr const char* TAG_FIREPIT = "firepit";

    // A cast mask with the single bit of the layer it attacks.
    static constexpr int maskOf(int layer) { return 1 << layer; }
    // The layer an object of `layer` attacks: allies attack enemies and the reverse.
    static constexpr int opposingLayer(int layer) {
        return layer == HeroMovement::LAYER_ALLIES ? HeroMovement::LAYER_ENEMIES : HeroMovement::LAYER_ALLIES;
    }
    // A cast counts a hit as a target only by these two tags; the mask alone picks the side.
    static bool isTarget(const engine::GameObject* go);

    // The client that runs the thrower decides its hits: the thrower's own client online, the one left
    // once the opponent has gone, the one device in a local match. Elsewhere the copy only flies.
    static bool decidesHere(const PhotonSuperclass& thrower);

    // How a hit was dealt decides whose rage raises it.
    enum class HitSource {
        BoxCast,              // sword and melee: the victim's rage
        FirePitTick,          // the victim's rage
        Blast,                // the thrower's rage
        OtherSideProjectile,  // a departed or AI opponent's projectile: the thrower's rage
        OwnSideProjectile,    // this client's own projectile: unscaled
        Missile,              // unscaled
    };
    // The health a hit takes off; a missing thrower leaves the damage unscaled.
    static float damageOf(HitSource source, const PlayerProperties& victim, const PlayerProperties* thrower,
                          float damage);
    // Deals it through the victim's Health setter.
    static void hit(HitSource source, PlayerProperties& victim, const PlayerProperties* thrower, float damage);
};
