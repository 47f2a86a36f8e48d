/*
 * Carries a damaging blast from start to removal. startBlast settles the damage from the stat
 * sheet, plays the sound on every copy, and where the life runs starts callMethods, which leads
 * through damageThenDestroy to collisionCheck. Derived blasts with their own start call startBlast
 * themselves and override callMethods to change how long they last.
 */
#include "combat/BlastEffect.h"

#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "net/NetworkObjects.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"

KR_COMPONENT(BlastEffect);

void BlastEffect::fields(engine::Fields& f) {
    AreaBlast::fields(f);
    f("damage", damage);
    f("isBlastEffectWithoutDamage", isBlastEffectWithoutDamage);
}

void BlastEffect::start() { startBlast(); }

void BlastEffect::startBlast() {
    // Comes before the life starts, because collisionCheck reads `damage` as soon as that
    // coroutine runs.
    applyUpgradeSystem();
    PlaySoundBlast();
    if (runsLife()) startCoroutine(callMethods());
}

void BlastEffect::applyUpgradeSystem() {
    // Nun is the field's default kind; such a blast keeps the damage set on its template.
    if (!GloalConstants::instance || enemyType == EnemyType::Nun) return;
    float d = GloalConstants::instance->getArrowDamage(enemyType);
    // One shower arrow carries a third of the sheet's figure: 90 becomes 30 per blast.
    if (enemyType == EnemyType::ARROW_SHOWER) d = d / 3;
    if (d != GloalConstants::MISSING_SHEET_VALUE) damage = d;
    if (isBlastEffectWithoutDamage) damage = 0;
}

void BlastEffect::SetIsAllies_InOfflineMode(bool allies) {
    isAllies_InOfflineMode = allies;
    GloalConstants::Log(std::string("======================== this.isAllies_InOfflineMode : ") + (allies ? "True" : "False"));
}

float BlastEffect::calculateDamage(float d) const {
    return ownersProperties ? ownersProperties->calculateTotalDamage(d) : d;
}

void BlastEffect::collisionCheck() {
    // Still needed although applyUpgradeSystem can zero the damage: that method returns early for
    // Nun, or without GloalConstants, and leaves the value unchanged.
    if (isBlastEffectWithoutDamage) return;
    bool mine = isMineUpdated();
    int layer = 0;
    std::vector<PlayerProperties*> hit;
    // victims decides for itself whether this copy may deal damage; `mine` here serves only the
    // log lines.
    if (!victims(hit, layer)) return;
    GloalConstants::Log(std::string(" ************************** isMineUpdated : ") + (mine ? "True" : "False"));
    GloalConstants::Log(std::to_string(layer) + " ************************** hit : " + std::to_string(hit.size()));
    for (PlayerProperties* victim : hit) {
        CombatRules::hit(CombatRules::HitSource::Blast, *victim, ownersProperties.get(), damage);
        GloalConstants::Log(std::to_string(victim->gameObject()->layer()) +
                            " = layer $$$$$$$$$$$$$$$$$$$$$$  isMineUpdated : " + (mine ? "True" : "False"));
    }
}

engine::Coroutine BlastEffect::callMethods() { return damageThenDestroy(LIFE_TIME); }

void BlastEffect::fixedUpdate() {
    // Only the copy this client runs asks for the networked destroy, and boat mode is exempt from
    // this tear-down.
    if (isMineUpdated() && !GloalConstants::isOpponentBoatMode && GloalConstants::DestroyAllGameObjects)
        NetworkObjects::Destroy(gameObject());
}

void BlastEffect::PlaySoundBlast() const { PlaySoundBlast(gameObject()->name, enemyType); }

void BlastEffect::PlaySoundBlast(const std::string& objectName, EnemyType kind) {
    // The name is tested before the kind and wins over it; both the plain name and the one with
    // the clone suffix match.
    if (objectName == "BlastMothrerDwarfEntry" || objectName == "BlastMothrerDwarfEntry(Clone)") {
        SoundManager::Play(SOUND::MAGICIAN_BLAST);
        return;
    }
    switch (kind) {
        case EnemyType::TOWER_BOMBER_PLACABLE:
            SoundManager::Play(SOUND::STONE_BREAK);
            SoundManager::Play(SOUND::BOMB_BLAST_BOMBER_TOWER);
            break;
        case EnemyType::STONE_MAN_BIG: SoundManager::Play(SOUND::BOMB_BLAST_BOMBER_TOWER); break;
        case EnemyType::BOMBER_DWARF:
        case EnemyType::SMALL_BOMBER_BALLOON:
        case EnemyType::BATTLE_RAM:
        case EnemyType::STONE_MAN_SMALL: SoundManager::Play(SOUND::BOMB_BLAST); break;
        case EnemyType::CATAPAULT:
        case EnemyType::SOLDIER_BAREL:
        case EnemyType::LOG: SoundManager::Play(SOUND::WOODEN_BREAK); break;
        case EnemyType::DRAGON: SoundManager::Play(SOUND::DRAGON_FIRE_ON_GROUND); break;
        case EnemyType::CASTLE_BREAKERS: SoundManager::Play(SOUND::CASTEL_BREAK); break;
        case EnemyType::MOTHER_DWARF:
        case EnemyType::MAGICIAN: SoundManager::Play(SOUND::MAGICIAN_BLAST); break;
        case EnemyType::BOMB_GIANT: SoundManager::Play(SOUND::BOMBGAINT_BLAST); break;
        // Kinds not listed make no sound here. ARROW_SHOWER is one of them: ArrowShowerScript
        // plays its sound once for the whole shower.
        default: break;
    }
}
