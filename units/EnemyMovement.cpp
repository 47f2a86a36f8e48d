// The unit base's fields, small answers, creation and destruction, start-up, stats and template checks.
#include "units/EnemyMovement.h"

#include <algorithm>
#include <cmath>

#include "battle/MenuFTUEIngame.h"
#include "battle/Progressbar.h"
#include "combat/CombatRules.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "combat/RageAmount.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "net/PhotonCallbacks.h"
#include "net/ReconnectSync.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"
#include "units/SpineEventsAnim.h"
#include "units/EnemyMovementInternal.h"

KR_COMPONENT(EnemyMovement);

using engine::Vec3;
using enemy_movement::boolText;

namespace {

// What a stat sheet answers when it has no real value: never a stat.
constexpr float STAT_SENTINEL = 2147483648.0f;

}  // namespace

void TowerBehaviour::fields(engine::Fields& f) {
    f("enableChildrenSpwaning", enableChildrenSpwaning);
    f("stopMovement", stopMovement);
    f("spwanDuration", spwanDuration);
    f("charactorToSpwan", charactorToSpwan);
    f("enableAttackBehaviour", enableAttackBehaviour);
    f("lifeSpwan", lifeSpwan);
    f("enableAutoLifeReduction", enableAutoLifeReduction);
}

// Subclasses such as BombGiant call this first and then bind their own names, so a key added here
// reaches them too and must not clash with theirs.
void EnemyMovement::fields(engine::Fields& f) {
    f("enemyType", enemyType);
    f("levelUpgrade", levelUpgrade);
    f("directionToAttack", directionToAttack);
    f("movementSpeed", movementSpeed);
    f("delayAfterAttack", delayAfterAttack);
    f("delayBeforeAttack", delayBeforeAttack);
    f("delay1stAttacke", delay1stAttacke);
    f("attacksight", attacksight);
    f("rigidBody", rigidBody);
    f("animator", animator);
    f("nameOfweapon", nameOfweapon);
    f("weaponSpwaner", weaponSpwaner);
    f("properties", properties);
    f("healthBar", healthBar);
    f("collider", collider);
    f("isMillieAttack", isMillieAttack);
    f("milliBoxColliderSize", milliBoxColliderSize);
    f("milliBoxColliderStart", milliBoxColliderStart);
    f("millieDamage", millieDamage);
    f("isAreaDamage", isAreaDamage);
    f("arialCollsionStartPostion", arialCollsionStartPostion);
    f("arialCollsionSize", arialCollsionSize);
    f("isArialEnemy", isArialEnemy);
    f("isShootArialEnemy", isShootArialEnemy);
    f("enableFixAngleThrow", enableFixAngleThrow);
    f("doNotSyncXPosition", doNotSyncXPosition);
    f("towerProperties", towerProperties);
    f("spineEventAnim", spineEventAnim);
    f("isBlastAtDeath", isBlastAtDeath);
    f("dieAfterAttack", dieAfterAttack);
    f("groundPositionToCheck", groundPositionToCheck);
    f("groundAttackRange", groundAttackRange);
}

// ---- small answers ---------------------------------------------------------------------------

bool EnemyMovement::offline() { return LoadingScene::IS_OFFLINE_MODE; }
// Narrower than offline: the opponent flag must be set as well, so offline play without it is no
// bot match.
bool EnemyMovement::botMatch() { return LoadingScene::IS_OFFLINE_MODE && GloalConstants::isOpponentBoatMode; }
bool EnemyMovement::opponentConnected() { return GloalConstants::isOpponentConnected; }
int EnemyMovement::layerAllies() { return HeroMovement::LAYER_ALLIES; }
int EnemyMovement::layerEnemies() { return HeroMovement::LAYER_ENEMIES; }

Vec3 EnemyMovement::position() const { return transform().position(); }

int EnemyMovement::viewId() {
    findPhotonView();
    // 0 stands for no view. start uses the id as the key into the resync tables.
    return photonView ? photonView->viewId() : 0;
}

const engine::ValueArray& EnemyMovement::instantiationData() {
    // The function returns a reference, so the empty answer has to outlive the call.
    static const engine::ValueArray none;
    findPhotonView();
    engine::room::View* v = photonView ? photonView->view() : nullptr;
    return v ? v->instantiationData() : none;
}

engine::Skeleton* EnemyMovement::skeleton() const { return spineEventAnim ? spineEventAnim->animEnemy.get() : nullptr; }

void EnemyMovement::tint(engine::Color c) {
    // Keeps the current alpha, so tinting a unit that DoAlfaParts has hidden does not reveal it.
    if (engine::Skeleton* sk = skeleton()) sk->setColor({c.r, c.g, c.b, sk->alpha()});
}

void EnemyMovement::setAnimSpeed(float s) {
    if (animator) animator->setSpeed(s);
}

float EnemyMovement::animSpeed() const { return animator ? animator->speed() : 1; }

float EnemyMovement::rageScaled(float v) const { return properties ? properties->calculateTotalSpeed(v) : v; }

int EnemyMovement::targetLayer() const {
    if (offline()) return offlineTargetLayer();
    // While the opponent is away, this client also plays the opponent's units, and those must aim
    // at the local side. With the opponent present such a copy would get the enemy layer, but the
    // fixed steps of ChargingUnit and BuildingAttacker return before they ask.
    if (!isMineUpdated() && !opponentConnected()) return layerAllies();
    return layerEnemies();
}

bool EnemyMovement::ownsView() {
    findPhotonView();
    // A unit without a network view counts as owned, so it is not left without anyone to run it.
    return !photonView || photonView->isMine();
}

void EnemyMovement::ResetBattleStatics() {
    HERO_STAR_COUNT = 0;
    ENEMY_STAR_COUNT = 0;
    counterDrwaf = 0;
    // Far enough in the past that the first dwarf or bat of the next battle opens a new sound
    // window in SoundDeploy, whatever the engine time is then.
    counterDrwafStart = -1e9;
    warnedRpcs_.clear();
}

// ---- creation and destruction ------------------------------------------------------------------

engine::GameObject* EnemyMovement::networkCreate(const std::string& templ, Vec3 pos, Vec3 rot, engine::ValueArray data,
                                                 bool takeoverAllowed) {
    engine::GameObject* go = NetworkObjects::Instantiate(templ, pos, rot, std::move(data), takeoverAllowed);
    // The null is passed on after the warning, so callers have to test the result before using it.
    if (!go) engine::log::warning(gameObject()->name + ": creating " + templ + " made nothing; skipped");
    return go;
}

void EnemyMovement::networkDestroy() {
    // Several paths may ask for the removal, for example two delayed coroutines; only the first
    // request goes out.
    if (destroyRequested_) return;
    destroyRequested_ = true;
    NetworkObjects::Destroy(gameObject());
}

// Answers true once in the life of the unit. Callers ask before they create anything, so the claim
// is spent even if the creation then fails.
bool EnemyMovement::tryRelease() {
    if (released_) return false;
    released_ = true;
    return true;
}

void EnemyMovement::sendEffectRpc(const std::string& method, engine::ValueArray args) {
    findPhotonView();
    engine::room::View* view = photonView ? photonView->view() : nullptr;
    auto& client = view ? view->client() : engine::room::RoomService::client();
    if (client.offlineMode() || !client.inRoom()) {
        // insert reports true only for a name not seen before, which limits the warning to one per
        // method until ResetBattleStatics clears the set.
        if (warnedRpcs_.insert(method).second)
            engine::log::warning("room: remote call " + method + " not sent: this client is in no room (said once)");
        return;
    }
    // Goes to the others only, so the caller has to show the effect here itself, as
    // ChargingUnit::AttackImpl does before it sends.
    callRPC(method, engine::room::RpcTarget::Others, std::move(args));
}

// ---- start-up -------------------------------------------------------------------------------

void EnemyMovement::awake() {
    PhotonSuperclass::awake();
    // Stays off until start has set the stats and subscribed to the damage event; otherwise an
    // early hit could find no listener.
    if (collider) collider->setEnabled(false);
    expose("LooseDieAll", &EnemyMovement::LooseDieAll);
    // The remote name leads to reduceHealthFromPeer, not straight to the virtual reduceHealthRPC
    // that subclasses override.
    exposeRpc("reduceHealthRPC", &EnemyMovement::reduceHealthFromPeer);
    // The call is virtual, so a subclass's own checks are logged too. Problems are only reported;
    // the unit goes on starting.
    for (const std::string& p : templateProblems()) engine::log::error(p);
    // In a battle that can be rejoined, every unit, hut and tower resynchronises after a rejoin.
    if (PhotonCallbacks::instance && !gameObject()->getComponent<ReconnectSync>())
        gameObject()->addComponent<ReconnectSync>();
}

void EnemyMovement::subscribe() {
    // Without properties the unit hears nothing of damage, rage, freezing or stun.
    if (!properties) return;
    properties->damageOccured.add([this](float h) { onDamage(h); }, this);
    properties->rageApplied.add([this] { RageApplied(); }, this);
    properties->rageRemoved.add([this] { RageRemoved(); }, this);
    properties->feezedCallback.add([this] { FreezApplied(); }, this);
    properties->freezedOver.add([this] { FreezedRemoved(); }, this);
    properties->stunApplied.add([this] { StunApplied(); }, this);
    properties->stunRemoved.add([this] { StunRemoved(); }, this);
}

// The order matters here. The local card level is applied first, so that a level carried in the
// spawn data can replace it in spawnWait. The size spread comes before the mirroring, and the log
// tag comes after setSide, which writes the tag itself.
void EnemyMovement::start() {
    int id = viewId();
    UnitSpawnData data = UnitSpawnData::read(instantiationData());
    bool resynced = SceneResync::positions.count(id) != 0;

    // 1. A child handed over while its creator's opponent was away becomes this client's.
    if (!SceneResync::objectsOffline.count(id) && !resynced && data.count > 3 && data.takeOwnership.value_or(false)) {
        // Reached only when the spawn data has more than three entries and its ownership flag is
        // set; a missing flag counts as false. The new owner also marks that it needs the
        // position.
        engine::room::View* v = photonView ? photonView->view() : nullptr;
        if (v) v->requestOwnership();
        askForPosition = true;
        GloalConstants::Log("Resync issue EnemyMovement start owenerShip Set----------- " + std::to_string(id) +
                            " Ismine : " + boolText(photonView && photonView->isMine()) +
                            " OwnershipWasTransfered : " + boolText(v && v->ownerActor() != v->creatorActor()));
    }
    // 2. A re-created spawner keeps its rhythm.
    if (auto it = SceneResync::LastSpawnTimeDic.find(id); it != SceneResync::LastSpawnTimeDic.end())
        lastSpwanTime = it->second;
    // 3. The local player's own card level.
    if (GloalConstants::instance) {
        levelUpgrade = GloalConstants::instance->GetLevelUpgradeOfEnemyType(enemyType);
        applyUpgradeSystem();
    }
    subscribe();
    if (collider) collider->setEnabled(true);
    // 6. Each client draws its own small size spread.
    int k = toInt(enemyType);
    if (k == 1 || k == 15 || k == 19 || k == 21 || k == 28 || k == 27) {
        int i = engine::Random::range(1, 10);
        // The spread is 0.01 to 0.1 units: a draw of 5.0 gives 0.05, and an even i turns it into
        // -0.05.
        float s = engine::Random::range(1.0f, 10.0f) / 100;
        if (i % 2 == 0) s = -s;
        if (k == 27) {
            Vec3 p = transform().position();
            transform().setPosition({p.x, p.y + s, p.z});
            // Added before the mirroring, so the spread keeps its meaning on both sides: a range
            // of 1.0 with 0.05 becomes 1.05 and then -1.05, whereas adding it afterwards would
            // give -0.95.
            groundAttackRange += s;
            arialCollsionSize.x += s;
        } else {
            // Only the height of the collider changes, while the melee box takes the same amount
            // in its x size.
            if (collider) collider->setSize({collider->size().x, collider->size().y + s});
            milliBoxColliderSize.x += s;
        }
    }
    resetMovementDirection();
    spawnWait(data, resynced);
    setSide(isMineUpdated());
    if (offline()) {
        // Both sides keep direction (1, 0, 0); the computer's are mirrored and walk the other way.
        directionToAttack = {1, 0, 0};
        if (!isAllies_InOfflineMode) mirrorForComputerSide();
    }
    // setSide has just written the hero or enemy tag, so the log tag has to be set after it.
    // StartWait repeats this for the same reason.
    if (k == 39 || k == 46) gameObject()->tag = CombatRules::TAG_LOG;
}

// Flips the picture together with the offsets measured from it, so the checks stay on the side the
// unit faces. A second call would undo the first, so it may run only once per unit.
void EnemyMovement::mirrorX() {
    Vec3 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y, s.z});
    groundPositionToCheck.x = -groundPositionToCheck.x;
    arialCollsionStartPostion.x = -arialCollsionStartPostion.x;
    milliBoxColliderStart.x = -milliBoxColliderStart.x;
}

void EnemyMovement::mirrorForComputerSide() {
    mirrorX();
    // The direction stays (1, 0, 0) for the computer's units, so the reversal is carried by the
    // lengths: a sight of 4 becomes -4.
    groundAttackRange = -groundAttackRange;
    attacksight = -attacksight;
}

void EnemyMovement::resetMovementDirection() {
    // Offline units are turned by mirrorForComputerSide instead; running both would flip them
    // back.
    if (offline()) return;
    bool local = isMineUpdated();
    // Turns the units that start on the right: the player's own when the player is at the right,
    // the opponent's when the player is at the left. The other two cases keep the template's
    // direction.
    if (!((local && !isImAtLeft) || (!local && isImAtLeft))) return;
    directionToAttack = {-1, 0, 0};
    mirrorX();
}

void EnemyMovement::spawnWait(const UnitSpawnData& data, bool resynced) {
    // A resynchronised unit, or one without spawn data, gets no deployment delay. Offline it still
    // passes through StartWait, with no delay; online only its picture is made visible.
    if (resynced || data.count < 1) {
        engine::Skeleton* sk = skeleton();
        if (offline()) {
            if (sk && sk->alpha() == 0) sk->setAlpha(1);
            startCoroutine(StartWait(0));
        } else if (sk) {
            sk->setAlpha(1);
        }
        return;
    }
    isWaitToSpwan = true;
    float d = 0.1f;
    double t = 0;
    if (data.count < 2) {
        DoAlfaParts(true);
    } else {
        d = data.delay;
        t = data.sendTime;
        if (data.level) {
            levelUpgrade = *data.level;
            // Replaces the stats start took from the local card level, so the unit has the level
            // it was sent with.
            SetToApplyUpgradeSystem(*data.level);
        }
        if (d != 0) {
            DoAlfaParts(true);
        } else {
            // A delay of 0 shows the unit at once but still gives it a base wait of 0.1 s before
            // it is released.
            DoAlfaParts(false);
            d = 0.1f;
        }
    }
    // Time already spent on the way is taken off the delay. With a delay of 1.0 sent at 100.0 and
    // a server time of 100.4, 0.6 s remain; at 101.5 nothing is left. A send time of 0 means no
    // correction.
    double e = t != 0 ? engine::room::RoomService::client().serverTime() - t : 0;
    // A send time from the future must not keep the unit hidden longer than its own delay.
    double wait = std::clamp(static_cast<double>(d) - e, 0.0, static_cast<double>(d));
    startCoroutine(StartWait(d > 0 && wait > 0 ? static_cast<float>(wait) : 0));
}

void EnemyMovement::setSide(bool local) {
    gameObject()->setLayer(local ? layerAllies() : layerEnemies());
    gameObject()->tag = local ? CombatRules::TAG_HERO : CombatRules::TAG_ENEMY;
}

engine::Coroutine EnemyMovement::StartWait(float waitTime) {
    co_await engine::WaitForSeconds(waitTime);
    // Asked again after the wait, because ownership may have changed since start set the side.
    bool local = isMineUpdated();
    setSide(local);
    int k = toInt(enemyType);
    if (k == 39) {
        gameObject()->tag = CombatRules::TAG_LOG;
        if (rigidBody) rigidBody->setGravityScale(1);
    } else if (k == 46) {
        // Only kind 46 moves to the separate log layers; kind 39 keeps the layer setSide gave it
        // and changes its tag alone.
        gameObject()->setLayer(local ? HeroMovement::LAYER_ALLIES_LOG : HeroMovement::LAYER_ENEMIES_LOG);
        gameObject()->tag = CombatRules::TAG_LOG;
        if (rigidBody) rigidBody->setGravityScale(1);
    }
    isWaitToSpwan = false;
    DoAlfaParts(false);
    SoundDeploy();
}

void EnemyMovement::SetIsWaitToSpwan(bool wait) {
    isWaitToSpwan = wait;
    // Lifts only a fully hidden picture, whatever value is passed in; a partial alpha is left as
    // it is.
    if (engine::Skeleton* sk = skeleton(); sk && sk->alpha() == 0) sk->setAlpha(1);
}

void EnemyMovement::DoAlfaParts(bool enable) {
    engine::Skeleton* sk = skeleton();
    if (!sk) return;
    float scale = GetSpwanEffectScale(toInt(enemyType));
    // A kind with scale 0 has no effect to cover its arrival, so it is shown at once even when
    // hiding was asked for.
    if (enable && scale > 0) {
        sk->setAlpha(0);
        SpwanEffectManage(toInt(enemyType), scale);
    } else {
        sk->setAlpha(1);
    }
}

// An answer of 0 means that the kind has no spawn effect; DoAlfaParts depends on that.
float EnemyMovement::GetSpwanEffectScale(int kind) {
    switch (kind) {
        case 1: case 3: case 8: case 18: case 19: case 27: case 40: case 44: return 0.7f;
        case 17: case 22: case 29: case 30: case 32: return 0.9f;
        case 7: case 13: case 14: case 15: case 21: case 42: case 48: return 1.0f;
        case 28: case 47: return 1.1f;
        case 31: case 34: case 43: return 1.2f;
        case 2: case 20: case 25: case 26: case 45: case 51: return 1.4f;
        case 9: case 23: case 36: case 37: case 49: return 1.7f;
        case 5: case 10: case 35: case 38: case 41: return 2.0f;
        default: return 0;  // huts, placed towers, logs, the hulk, and anything outside 1..51
    }
}

void EnemyMovement::SpwanEffectManage(int kind, float scale) {
    // In a bot match the side belongs to the unit. Otherwise the side of this client decides for
    // both players' units.
    bool left = botMatch() ? isAllies_InOfflineMode : isImAtLeft;
    bool mirrored = !left;
    float back = left ? -1.0f : 1.0f;  // the x direction of "back"
    Vec3 pos = position();
    Vec3 size{scale, scale, scale};
    // Shifts the effect and widens it in x only. For kind 5 on the left at x 2.0, with scale 2.0,
    // the effect lands at 1.5 and measures 2.5 by 2.0; on the right it lands at 2.5.
    auto place = [&](float offset, float extraX) {
        pos.x += back * offset;
        size.x += extraX;
    };
    if (GloalConstants::IS_FTUE_ON && kind == 26 && MenuFTUEIngame::STEP_COUNTER <= 4) {
        mirrored = true;
    } else {
        switch (kind) {
            case 1: case 2: case 34: place(0.2f, 0); break;
            case 25: case 31: place(0.3f, 0); break;
            case 35: place(0.4f, 0); break;
            case 5: case 38: place(0.5f, 0.5f); break;
            case 9: case 23: case 36: case 49: place(0.2f, 0.6f); break;
            case 10: place(0.4f, 0.6f); break;
            case 20: case 45: place(0.4f, 0.5f); break;
            // The negative offset reverses the shift: on the left the effect moves 0.6 toward
            // positive x.
            case 37: place(-0.6f, 0.5f); break;  // in front
            default: break;
        }
    }
    if (UtilSingleton::refrence) UtilSingleton::refrence->PlayAndDesotrySpawnEffect(pos, 2, size, mirrored);
}

void EnemyMovement::SoundDeploy() {
    // Units without the allies flag arrive silently, except in test mode.
    if (!isAllies_InOfflineMode && !LoadingScene::IS_TEST_MODE_ON) return;
    auto play = [](std::initializer_list<SOUND> ids) {
        for (SOUND s : ids) SoundManager::Play(s);
    };
    switch (toInt(enemyType)) {
        case 1: play({SOUND::DEPLOY_ARCHER}); break;
        case 2: play({SOUND::DEPLOY_BALLON_ARCHER}); break;
        case 5: case 35: case 51: play({SOUND::DEPLOY_COMMON, SOUND::DEPLOY_GAINT}); break;
        case 6: case 11: case 12: case 33: play({SOUND::DEPLOY_HUT}); break;
        case 7: case 50: play({SOUND::DEPLOY_RAGE_MAN}); break;
        case 9: case 49: play({SOUND::DEPLOY_BULL}); break;
        case 10: case 36: play({SOUND::DEPLOY_CANNON, SOUND::DEPLOY_COMMON}); break;
        case 14: play({SOUND::DEPLOY_BALLON}); break;
        case 15: case 21: play({SOUND::DEPLOY_SOLIDER}); break;
        case 16: case 24: play({SOUND::DEPLOY_TOWER}); break;
        case 19: case 27: {
            // A squad of dwarves or a swarm of bats deployed together sounds once.
            double now = engine::Time::time();
            // Opens a new window 0.5 s after the last one began; half a step of tolerance keeps a
            // unit that lands right on the limit from missing it.
            if (now - counterDrwafStart >= 0.5 - engine::Time::HalfStep) {
                counterDrwaf = 0;
                counterDrwafStart = now;
            }
            // Five dwarfs at 10.0 count from 1 to 5 and only the first sounds. Both kinds share
            // the counter, so a bat arriving at 10.2 stays silent too.
            if (++counterDrwaf == 1)
                play({enemyType == EnemyType::DWARF ? SOUND::DEPLOY_KNIFE_MAN : SOUND::DEPLOY_FIRE_THROING_BAT});
            break;
        }
        case 8: case 22: play({SOUND::DEPLOY_KNIFE_MAN}); break;
        case 20: case 45: play({SOUND::DEPLOY_DRAGON}); break;
        case 23: play({SOUND::DEPLOY_SWINE}); break;
        case 25: case 28: case 47: play({SOUND::DEPLOY_RIFILE}); break;
        case 26: play({SOUND::DEPLOY_SOWRDMAN}); break;
        case 40: play({SOUND::DEPLOY_FIRE_THROING_BAT}); break;
        case 29: case 41: play({SOUND::DEPLOY_MINI_PIKA}); break;
        case 31: play({SOUND::DEPLOY_ICE_MAN}); break;
        case 32:
            // Several of this kind deployed close together do not start the sound again while it
            // plays.
            if (!SoundManager::isplaying(SOUND::DEPLOY_SOLIDER_BAREL)) play({SOUND::DEPLOY_SOLIDER_BAREL});
            break;
        case 34: play({SOUND::MOTHER_DRWAFT_CALL_KNIFE_MAN}); break;
        case 37: play({SOUND::DEPLOY_COMMON, SOUND::DEPLOY_BATTALRAM}); break;
        case 38: play({SOUND::DEPLOY_STONE_MAN}); break;
        case 39: play({SOUND::SOLIDER_BAREL}); break;
        case 42: play({SOUND::DEPLOY_MAGICIAN}); break;
        case 43: case 48: play({SOUND::DEPLOY_BLOWMAN}); break;
        default: break;
    }
}

// ---- stats ------------------------------------------------------------------------------------

void EnemyMovement::applyStats(float health, float damage, float lifeSpan, float spawnTime, const char* source) {
    auto usable = [&](float v, const char* what) {
        // A value absent from the sheet is ordinary and passes without a warning, so it is tested
        // before the check for numbers that cannot be stats.
        if (v == GloalConstants::MISSING_SHEET_VALUE) return false;
        if (!std::isfinite(v) || v >= STAT_SENTINEL) {
            engine::log::warning(gameObject()->name + ": " + what + " of kind " + std::to_string(toInt(enemyType)) +
                                 " from " + source + " is no stat; the template's value stays");
            return false;
        }
        return true;
    };
    // Sets the current health along with the maximum, so applying stats also heals the unit fully.
    // Use it at start-up, not on a unit that has already taken damage.
    if (usable(health, "health") && properties) properties->health = properties->maxHealth = health;
    if (usable(damage, "damage")) millieDamage = damage;
    if (usable(lifeSpan, "life span")) {
        // Zero and negative spans are refused, and the value from the template stays in force.
        if (lifeSpan > 0)
            towerProperties.lifeSpwan = lifeSpan;
        else
            engine::log::warning(gameObject()->name + ": a life span of " + Progressbar::floatText(lifeSpan) +
                                 " would never end; the template's value stays");
    }
    if (usable(spawnTime, "spawning time")) towerProperties.spwanDuration = spawnTime;
}

void EnemyMovement::applyUpgradeSystem() {
    GloalConstants* gc = GloalConstants::instance;
    // Without the constants object the template's stats remain unchanged.
    if (!gc) return;
    applyStats(gc->getHealth(enemyType), gc->getDamage(enemyType), gc->getLifeSpan(enemyType),
               gc->getSpwaningTime(enemyType), "the own card level");
}

void EnemyMovement::SetToApplyUpgradeSystem(int level) {
    GloalConstants* gc = GloalConstants::instance;
    if (!gc) return;
    // Same sheets as applyUpgradeSystem, but read at the given level instead of the local player's
    // own.
    applyStats(gc->getHealth(enemyType, level), gc->getDamage(enemyType, level), gc->getLifeSpan(enemyType, level),
               gc->getSpwaningTime(enemyType, level), "the sent card level");
}

// ---- template checks ------------------------------------------------------------------------------

std::string EnemyMovement::templatePlace() {
    std::string name = gameObject()->name;
    // A name such as Bull(Clone) is cut back to Bull, so that the message points to
    // templates/Bull.json. Anything after the marker goes too.
    if (auto pos = name.find("(Clone)"); pos != std::string::npos) name.erase(pos);
    return "templates/" + name + ".json: " + gameObject()->path() + ": ";
}

void EnemyMovement::requireTemplate(std::vector<std::string>& out, const std::string& name) {
    // Appends to the caller's list and goes on, so one pass can report several missing templates.
    if (!engine::Assets::templateExists(name)) out.push_back(templatePlace() + "no template named " + name);
}

std::vector<std::string> EnemyMovement::templateProblems() {
    std::vector<std::string> out;
    std::string where = templatePlace();
    auto problem = [&](const std::string& what) { out.push_back(where + what); };
    if (animator) {
        // If the animator's object has no skeleton, no clip can be found and each attack state is
        // reported below.
        engine::Skeleton* sk = animator->gameObject()->getComponent<engine::Skeleton>();
        std::vector<int> attacks = attackStates();
        for (const auto& st : animator->states) {
            // States driven by another parameter, or whose value is no attack state, are skipped.
            if (st.parameter != "state" || std::find(attacks.begin(), attacks.end(), st.value) == attacks.end()) continue;
            // A clone's root wakes before its skeleton child, so the skeleton may not have read its file yet.
            std::shared_ptr<const engine::SkeletonData> data;
            // The data loaded here serves this check only and is not handed to the skeleton.
            if (sk && !sk->data()) data = engine::SkeletonData::load(sk->skeletonName());
            const engine::AnimClip* clip = sk ? (data ? data->findClip(st.clip) : sk->findClip(st.clip)) : nullptr;
            if (!clip) {
                problem("the attack state names no clip of the skeleton");
                continue;
            }
            auto has = [&](const char* ev) {
                return std::any_of(clip->events.begin(), clip->events.end(), [&](auto& e) { return e.name == ev; });
            };
            if (!has("attack_event") || !has("end_event"))
                problem("attack clip " + clip->name + " must raise both attack_event and end_event");
            if (!clip->loop) problem("attack clip " + clip->name + " must loop while its state holds");
        }
    }
    if (!isMillieAttack) {
        // A negative sight is accepted, since only its size counts here. The negated comparison
        // also catches a value that is not a number.
        if (!(std::fabs(attacksight) > 0)) problem("a thrower needs an attacksight other than 0");
        requireTemplate(out, nameOfweapon.name);
    }
    // Written as not above 0, so a NaN life span is reported along with zero and negative ones.
    if (towerProperties.enableAutoLifeReduction && !(towerProperties.lifeSpwan > 0))
        problem("a decaying building needs a lifeSpwan above 0");
    if (towerProperties.enableChildrenSpwaning) {
        if (!(towerProperties.spwanDuration > 0)) problem("a spawner needs a spwanDuration above 0");
        // The child's template is checked at the spawner's own awake, before the first child is
        // due.
        requireTemplate(out, towerProperties.charactorToSpwan.name);
    }
    return out;
}
