/*
 * Runs a ram that charges while its path is clear and breaks up into soldiers on impact or death.
 * The search step either finds a target or may start the charge, and the charge raises the damage
 * of the next strike. A strike that lands and a killing hit both lead to SpawnSolider, which
 * releases the crew once and then removes the ram.
 */
#include "units/BattleRam.h"

#include "battle/Progressbar.h"
#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/physics/RaycastHit2D.h"

KR_COMPONENT(BattleRam);

void BattleRam::fields(engine::Fields& f) {
    ChargingUnit::fields(f);
    f("spwanPosList", spwanPosList);
    f("nameOfSpwanSolider", nameOfSpwanSolider);
}

void BattleRam::awake() {
    ChargingUnit::awake();
    expose("ChargeSoundRPC", &BattleRam::ChargeSoundRPC);
    exposeRpc("ChargeSoundRPC", &BattleRam::ChargeSoundRPC);
}

void BattleRam::ChargeSoundRPC() { SoundManager::Play(SOUND::BATTAL_RAM_CHARGE); }

// The sound is played here directly and sent only when an opponent is connected. The flag makes
// AttackImpl use dashDamage.
void BattleRam::startCharge() {
    ChargeSoundRPC();
    if (opponentConnected()) sendEffectRpc("ChargeSoundRPC");
    isDashAttacked = true;
}

bool BattleRam::searchStep(int layer, bool online) {
    if (!isMillieAttack) return RangedContactSearch(layer, !online);
    auto hit = MeleeBoxCast(layer);
    if (!hit) {
        maybeCharge();
        return false;
    }
    // Offline a building must carry a side's tag; a hero counts either way.
    return takeBuildingOrHero(hit, !online, false);
}

void BattleRam::AttackImpl() {
    // A one-time permit: it is used up at once, so a repeated attack event can't strike twice.
    // Online, only the owner's copy goes on to strike.
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    if (!isMineUpdated() && opponentConnected() && !offline()) return;
    if (!isMillieAttack || isAreaDamage) return;
    auto hit = MeleeBoxCast(targetLayer());
    if (!StrikeBody(hit.gameObject(), isDashAttacked ? dashDamage : millieDamage)) return;
    SpawnSolider();
}

void BattleRam::SpawnSolider() {
    // The impact and a killing hit can both reach here in one frame.
    if (!tryRelease()) return;
    SoundManager::Play(SOUND::WOODEN_BREAK);
    int level = levelUpgrade;
    bool off = offline();
    // Offline the soldiers inherit the ram's level, online they get this client's own level for
    // the kind, and without game data the entry stays empty.
    std::optional<int> sentLevel;
    if (off)
        sentLevel = level;
    else if (GloalConstants::instance)
        sentLevel = GloalConstants::instance->GetLevelUpgradeOfEnemyType(enemyType);
    for (size_t i = 0; i < spwanPosList.size(); ++i) {
        engine::GameObject* point = spwanPosList[i].get();
        // A missing point is skipped without shifting the others, so index 2 keeps its special
        // role.
        if (!point) {
            engine::log::warning(gameObject()->name + ": release point " + std::to_string(i) + " is missing; skipped");
            continue;
        }
        engine::Vec3 at = point->transform().position();
        // The third point receives the object named by nameOfweapon, the others a soldier: with
        // four points, 0, 1 and 3 are soldiers.
        if (i == 2) {
            engine::ValueArray data;
            if (!off) data.push_back(engine::Value(0.0f));
            if (engine::GameObject* go = networkCreate(nameOfweapon.name, at, {}, std::move(data))) SceneResync::Spwan(this, go);
            continue;
        }
        engine::ValueArray data{engine::Value(0.0f), engine::Value(0.0), sentLevel ? engine::Value(int32_t(*sentLevel)) : engine::Value()};
        engine::GameObject* soldier = networkCreate(nameOfSpwanSolider.name, at, {}, std::move(data));
        if (!soldier) continue;
        // Set right after creation, before the soldier starts and takes its side.
        if (off)
            if (auto* u = soldier->getComponent<EnemyMovement>()) u->isAllies_InOfflineMode = isAllies_InOfflineMode;
        SceneResync::Spwan(this, soldier);
    }
    // Comes last, because the loop still reads the ram's release points and passes the ram to
    // SceneResync.
    networkDestroy();
}

void BattleRam::onDamage(float h) {
    if (releaseAtDeath(h)) SpawnSolider();
}
