#include "units/EnemyMovement.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/CrownMove.h"
#include "battle/EnemySpwaner.h"
#include "battle/HudCrown.h"
#include "battle/HudCrwonOffline.h"
#include "battle/HudTowerDistroy.h"
#include "battle/MenuFTUEIngame.h"
#include "battle/Progressbar.h"
#include "combat/CombatRules.h"
#include "combat/HeroMovement.h"
#include "combat/PlayerProperties.h"
#include "combat/ProjectileWeapon.h"
#include "combat/ZoneContactRule.h"
#include "combat/RageAmount.h"
#include "combat/RangeWeaponMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "net/PhotonCallbacks.h"
#include "net/ReconnectSync.h"
#include "net/NetworkObjects.h"
#include "net/MatchSummary.h"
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
#include "platform/physics/Physics2D.h"
#include "platform/physics/RaycastHit2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/room/NetworkView.h"
#include "platform/room/RoomService.h"
#include "units/SpineEventsAnim.h"

KR_COMPONENT(EnemyMovement);

using engine::Vec2;
using engine::Vec3;

namespace {

const char* boolText(bool b) { return b ? "True" : "False"; }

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
bool EnemyMovement::botMatch() { return LoadingScene::IS_OFFLINE_MODE && GloalConstants::isOpponentBoatMode; }
bool EnemyMovement::opponentConnected() { return GloalConstants::isOpponentConnected; }
int EnemyMovement::layerAllies() { return HeroMovement::LAYER_ALLIES; }
int EnemyMovement::layerEnemies() { return HeroMovement::LAYER_ENEMIES; }

Vec3 EnemyMovement::position() const { return transform().position(); }

int EnemyMovement::viewId() {
    findPhotonView();
    return photonView ? photonView->viewId() : 0;
}

const engine::ValueArray& EnemyMovement::instantiationData() {
    static const engine::ValueArray none;
    findPhotonView();
    engine::room::View* v = photonView ? photonView->view() : nullptr;
    return v ? v->instantiationData() : none;
}

engine::Skeleton* EnemyMovement::skeleton() const { return spineEventAnim ? spineEventAnim->animEnemy.get() : nullptr; }

void EnemyMovement::tint(engine::Color c) {
    if (engine::Skeleton* sk = skeleton()) sk->setColor({c.r, c.g, c.b, sk->alpha()});
}

void EnemyMovement::setAnimSpeed(float s) {
    if (animator) animator->setSpeed(s);
}

float EnemyMovement::animSpeed() const { return animator ? animator->speed() : 1; }

float EnemyMovement::rageScaled(float v) const { return properties ? properties->calculateTotalSpeed(v) : v; }

int EnemyMovement::targetLayer() const {
    if (offline()) return offlineTargetLayer();
    if (!isMineUpdated() && !opponentConnected()) return layerAllies();
    return layerEnemies();
}

bool EnemyMovement::ownsView() {
    findPhotonView();
    return !photonView || photonView->isMine();
}

void EnemyMovement::ResetBattleStatics() {
    HERO_STAR_COUNT = 0;
    ENEMY_STAR_COUNT = 0;
    counterDrwaf = 0;
    counterDrwafStart = -1e9;
    warnedRpcs_.clear();
}

// ---- creation and destruction ------------------------------------------------------------------

engine::GameObject* EnemyMovement::networkCreate(const std::string& templ, Vec3 pos, Vec3 rot, engine::ValueArray data,
                                                 bool takeoverAllowed) {
    engine::GameObject* go = NetworkObjects::Instantiate(templ, pos, rot, std::move(data), takeoverAllowed);
    if (!go) engine::log::warning(gameObject()->name + ": creating " + templ + " made nothing; skipped");
    return go;
}

void EnemyMovement::networkDestroy() {
    if (destroyRequested_) return;
    destroyRequested_ = true;
    NetworkObjects::Destroy(gameObject());
}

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
        if (warnedRpcs_.insert(method).second)
            engine::log::warning("room: remote call " + method + " not sent: this client is in no room (said once)");
        return;
    }
    callRPC(method, engine::room::RpcTarget::Others, std::move(args));
}

// ---- start-up -------------------------------------------------------------------------------

void EnemyMovement::awake() {
    PhotonSuperclass::awake();
    if (collider) collider->setEnabled(false);
    expose("LooseDieAll", &EnemyMovement::LooseDieAll);
    exposeRpc("reduceHealthRPC", &EnemyMovement::reduceHealthFromPeer);
    for (const std::string& p : templateProblems()) engine::log::error(p);
    // In a battle that can be rejoined, every unit, hut and tower resynchronises after a rejoin.
    if (PhotonCallbacks::instance && !gameObject()->getComponent<ReconnectSync>())
        gameObject()->addComponent<ReconnectSync>();
}

void EnemyMovement::subscribe() {
    if (!properties) return;
    properties->damageOccured.add([this](float h) { onDamage(h); }, this);
    properties->rageApplied.add([this] { RageApplied(); }, this);
    properties->rageRemoved.add([this] { RageRemoved(); }, this);
    properties->feezedCallback.add([this] { FreezApplied(); }, this);
    properties->freezedOver.add([this] { FreezedRemoved(); }, this);
    properties->stunApplied.add([this] { StunApplied(); }, this);
    properties->stunRemoved.add([this] { StunRemoved(); }, this);
}

void EnemyMovement::start() {
    int id = viewId();
    UnitSpawnData data = UnitSpawnData::read(instantiationData());
    bool resynced = SceneResync::positions.count(id) != 0;

    // 1. A child handed over while its creator's opponent was away becomes this client's.
    if (!SceneResync::objectsOffline.count(id) && !resynced && data.count > 3 && data.takeOwnership.value_or(false)) {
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
        float s = engine::Random::range(1.0f, 10.0f) / 100;
        if (i % 2 == 0) s = -s;
        if (k == 27) {
            Vec3 p = transform().position();
            transform().setPosition({p.x, p.y + s, p.z});
            groundAttackRange += s;
            arialCollsionSize.x += s;
        } else {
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
    if (k == 39 || k == 46) gameObject()->tag = CombatRules::TAG_LOG;
}

void EnemyMovement::mirrorX() {
    Vec3 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y, s.z});
    groundPositionToCheck.x = -groundPositionToCheck.x;
    arialCollsionStartPostion.x = -arialCollsionStartPostion.x;
    milliBoxColliderStart.x = -milliBoxColliderStart.x;
}

void EnemyMovement::mirrorForComputerSide() {
    mirrorX();
    groundAttackRange = -groundAttackRange;
    attacksight = -attacksight;
}

void EnemyMovement::resetMovementDirection() {
    if (offline()) return;
    bool local = isMineUpdated();
    if (!((local && !isImAtLeft) || (!local && isImAtLeft))) return;
    directionToAttack = {-1, 0, 0};
    mirrorX();
}

void EnemyMovement::spawnWait(const UnitSpawnData& data, bool resynced) {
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
            SetToApplyUpgradeSystem(*data.level);
        }
        if (d != 0) {
            DoAlfaParts(true);
        } else {
            DoAlfaParts(false);
            d = 0.1f;
        }
    }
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
    bool local = isMineUpdated();
    setSide(local);
    int k = toInt(enemyType);
    if (k == 39) {
        gameObject()->tag = CombatRules::TAG_LOG;
        if (rigidBody) rigidBody->setGravityScale(1);
    } else if (k == 46) {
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
    if (engine::Skeleton* sk = skeleton(); sk && sk->alpha() == 0) sk->setAlpha(1);
}

void EnemyMovement::DoAlfaParts(bool enable) {
    engine::Skeleton* sk = skeleton();
    if (!sk) return;
    float scale = GetSpwanEffectScale(toInt(enemyType));
    if (enable && scale > 0) {
        sk->setAlpha(0);
        SpwanEffectManage(toInt(enemyType), scale);
    } else {
        sk->setAlpha(1);
    }
}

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
    bool left = botMatch() ? isAllies_InOfflineMode : isImAtLeft;
    bool mirrored = !left;
    float back = left ? -1.0f : 1.0f;  // the x direction of "back"
    Vec3 pos = position();
    Vec3 size{scale, scale, scale};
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
            case 37: place(-0.6f, 0.5f); break;  // in front
            default: break;
        }
    }
    if (UtilSingleton::refrence) UtilSingleton::refrence->PlayAndDesotrySpawnEffect(pos, 2, size, mirrored);
}

void EnemyMovement::SoundDeploy() {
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
            if (now - counterDrwafStart >= 0.5 - engine::Time::HalfStep) {
                counterDrwaf = 0;
                counterDrwafStart = now;
            }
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
        if (v == GloalConstants::MISSING_SHEET_VALUE) return false;
        if (!std::isfinite(v) || v >= STAT_SENTINEL) {
            engine::log::warning(gameObject()->name + ": " + what + " of kind " + std::to_string(toInt(enemyType)) +
                                 " from " + source + " is no stat; the template's value stays");
            return false;
        }
        return true;
    };
    if (usable(health, "health") && properties) properties->health = properties->maxHealth = health;
    if (usable(damage, "damage")) millieDamage = damage;
    if (usable(lifeSpan, "life span")) {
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
    if (!gc) return;
    applyStats(gc->getHealth(enemyType), gc->getDamage(enemyType), gc->getLifeSpan(enemyType),
               gc->getSpwaningTime(enemyType), "the own card level");
}

void EnemyMovement::SetToApplyUpgradeSystem(int level) {
    GloalConstants* gc = GloalConstants::instance;
    if (!gc) return;
    applyStats(gc->getHealth(enemyType, level), gc->getDamage(enemyType, level), gc->getLifeSpan(enemyType, level),
               gc->getSpwaningTime(enemyType, level), "the sent card level");
}

// ---- the physics step -------------------------------------------------------------------------

bool EnemyMovement::TearDownStep() {
    if (!(isMineUpdated() && !botMatch() && GloalConstants::DestroyAllGameObjects)) return false;
    networkDestroy();
    return true;
}

bool EnemyMovement::isHeld() const {
    return (properties && properties->isFreezed) || GloalConstants::isWinLoseOccured || isWaitToSpwan ||
           GloalConstants::IS_PAUSE;
}

bool EnemyMovement::HoldStep() {
    if (!isHeld()) return false;
    CheckWinState();
    return true;
}

void EnemyMovement::fixedUpdate() {
    if (TearDownStep() || HoldStep()) return;
    if (offline()) {
        FixedUpdateOfflineMode();
        return;
    }
    OnlineStep(true);
}

void EnemyMovement::OnlineStep(bool forceWalkAnim) {
    SmoothingStep();
    SpawnAndDecayStep(true);
    if ((!isMineUpdated() && opponentConnected()) || isAttacking) return;
    if (towerProperties.enableAttackBehaviour && SearchStep(targetLayer())) return;
    WalkStep(directionToAttack.x, forceWalkAnim);
}

void EnemyMovement::FixedUpdateOfflineMode() {
    SmoothingStep();
    SpawnAndDecayStep(false);
    if (isAttacking) return;
    if (towerProperties.enableAttackBehaviour && SearchStep(offlineTargetLayer())) return;
    // The computer side keeps direction (1, 0, 0) and walks toward smaller x.
    WalkStep(isAllies_InOfflineMode ? directionToAttack.x : -directionToAttack.x, false);
}

void EnemyMovement::SmoothingStep() {
    if (doNotSyncXPosition || isMineUpdated() || !opponentConnected()) return;
    int rate = engine::room::RoomService::client().serializationRate();
    float step = m_Distance / static_cast<float>(rate > 0 ? rate : 10);
    Vec3 p = position();
    Vec2 to = m_NetworkPosition;
    Vec2 d = to - p.xy();
    float len = d.length();
    Vec2 next = len <= step || len < 1e-6f ? to : p.xy() + d * (step / len);
    if (rigidBody)
        rigidBody->setPosition(next);
    else
        transform().setPosition({next.x, next.y, p.z});
}

void EnemyMovement::SpawnAndDecayStep(bool online) {
    SpawnStep(online);
    DecayStep();
}

void EnemyMovement::SpawnStep(bool online) {
    if (!towerProperties.enableChildrenSpwaning) return;
    double now = engine::Time::time();
    float due = properties ? properties->calculateTotalSpwanTime(towerProperties.spwanDuration)
                           : towerProperties.spwanDuration;
    // However strong the rage, at most one child per physics step.
    due = std::max(due, engine::Time::FixedStep);
    double since = now - lastSpwanTime;
    if (lastSpwanTime != -1 && !(since > due)) return;
    int id = viewId();
    if (online) {
        GloalConstants::Log("Spawn : lastSpwan Time : " + Progressbar::floatText(lastSpwanTime) + " id " +
                            std::to_string(id));
        GloalConstants::Log("Spawn : Current Time : " + Progressbar::floatText(static_cast<float>(since)) +
                            " Req Time : " + Progressbar::floatText(due) + " id " + std::to_string(id));
        GloalConstants::Log("Spawn : TowerSpwanCallBack " + std::to_string(id));
    }
    TowerSpwanCallBack();
    lastSpwanTime = static_cast<float>(now);
    SceneResync::LastSpawnTimeDic.erase(id);
    SceneResync::LastSpawnTimeDic[id] = lastSpwanTime;
}

void EnemyMovement::DecayStep() {
    if (!towerProperties.enableAutoLifeReduction || !properties) return;
    if (!(towerProperties.lifeSpwan > 0)) return;  // refused at load and at stat time; never divide by it
    properties->health -= getMaxHealth() / towerProperties.lifeSpwan * engine::Time::deltaTime();
    if (properties->health <= 0) {
        // The computer's buildings offline are this device's too: destroyed, not left hidden.
        if (isMineUpdated() || offline()) {
            lifeRanOut();
        } else if (!opponentConnected()) {
            gameObject()->setActive(false);
        }
        return;
    }
    if (healthBar) healthBar->setProgress(properties->health / getMaxHealth());
}

void EnemyMovement::lifeRanOut() {
    callDeadAnimation();
    networkDestroy();
}

Vec3 EnemyMovement::getCollisionBoxPosition() { return position() + milliBoxColliderStart; }

Vec3 EnemyMovement::topOfCollider() {
    Vec3 p = position();
    return {p.x, p.y + (collider ? collider->size().y : 0), p.z};
}

Vec3 EnemyMovement::posiitonToCehck() {
    Vec3 p = position();
    float h = collider ? collider->size().y : 0;
    return {p.x, p.y + h / 2, p.z};
}

Vec3 EnemyMovement::boundsCentre(const engine::RaycastHit2D& hit) {
    // A body hit through another shape still has a centre: the bounds of what was hit.
    engine::GameObject* go = hit.gameObject();
    auto* box = go ? go->getComponent<engine::BoxCollider2D>() : nullptr;
    Vec2 c = box ? box->bounds().center : hit.collider->bounds().center;
    return {c.x, c.y, 0};
}

bool EnemyMovement::countingHit(const engine::RaycastHit2D& hit, bool boxCenter) {
    if (!hit || !CombatRules::isTarget(hit.gameObject())) return false;
    hitPoint = boxCenter ? boundsCentre(hit) : Vec3{hit.point.x, hit.point.y, 0};
    return true;
}

bool EnemyMovement::SearchStep(int layer) {
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    bool found = false;
    if (isMillieAttack) {
        found = countingHit(MeleeBoxCast(layer), false);
    } else {
        if (isShootArialEnemy)
            found = countingHit(engine::Physics2D::boxCast((position() + arialCollsionStartPostion).xy(),
                                                           {arialCollsionSize.x, arialCollsionSize.y}, 0, dir, 0,
                                                           mask),
                                true);
        if (!found) {
            if (!isArialEnemy)
                found = countingHit(engine::Physics2D::raycast(posiitonToCehck().xy(), dir, attacksight, mask), true);
            else
                found = countingHit(engine::Physics2D::raycast((position() + groundPositionToCheck).xy(), dir,
                                                               groundAttackRange, mask),
                                    true);
        }
    }
    if (!found) return false;
    BeginAttack();
    return true;
}

void EnemyMovement::BeginAttack() {
    isAttacking = true;
    startCoroutine(Attack(rageScaled(delayBeforeAttack)));
}

engine::RaycastHit2D EnemyMovement::MeleeBoxCast(int layer) {
    return engine::Physics2D::boxCast(getCollisionBoxPosition().xy(), {milliBoxColliderSize.x, milliBoxColliderSize.y}, 0,
                                      directionToAttack.xy(), 0, CombatRules::maskOf(layer));
}

std::vector<engine::RaycastHit2D> EnemyMovement::MeleeBoxCastAll(int layer) {
    return engine::Physics2D::boxCastAll(getCollisionBoxPosition().xy(), {milliBoxColliderSize.x, milliBoxColliderSize.y},
                                         0, directionToAttack.xy(), 0, CombatRules::maskOf(layer));
}

bool EnemyMovement::takeContactTarget(const engine::RaycastHit2D& hit, bool needTag) {
    if (!hit || (needTag && !CombatRules::isTarget(hit.gameObject()))) return false;
    hitPoint = {hit.point.x, hit.point.y, 0};
    return true;
}

bool EnemyMovement::isBuildingOrHero(const engine::GameObject* go) {
    auto* p = go ? go->getComponent<PlayerProperties>() : nullptr;
    return p && (p->isPlacableTower || go->getComponent<HeroMovement>());
}

bool EnemyMovement::takeBuildingOrHero(const engine::RaycastHit2D& hit, bool tagBuildings, bool tagAll) {
    engine::GameObject* go = hit ? hit.gameObject() : nullptr;
    if (!isBuildingOrHero(go)) return false;
    bool tagged = CombatRules::isTarget(go);
    if (tagAll && !tagged) return false;
    if (tagBuildings && !tagged && !go->getComponent<HeroMovement>()) return false;
    return takeContactTarget(hit, false);
}

bool EnemyMovement::RangedContactSearch(int layer, bool needTag) {
    int mask = CombatRules::maskOf(layer);
    Vec2 dir = directionToAttack.xy();
    if (isShootArialEnemy &&
        takeContactTarget(engine::Physics2D::boxCast((position() + arialCollsionStartPostion).xy(),
                                                     {arialCollsionSize.x, arialCollsionSize.y}, 0, dir, 0, mask),
                          needTag))
        return true;
    auto ray = isArialEnemy ? engine::Physics2D::raycast((position() + groundPositionToCheck).xy(), dir, groundAttackRange, mask)
                            : engine::Physics2D::raycast(posiitonToCehck().xy(), dir, attacksight, mask);
    return takeContactTarget(ray, needTag);
}

void EnemyMovement::restartEffect(engine::ParticleEffect* e) {
    if (!e) return;
    e->stop();
    e->play();
}

bool EnemyMovement::onLane(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= LANE_LIMIT_X &&
           std::fabs(v.y) <= LANE_LIMIT_X;
}

bool EnemyMovement::StrikeBody(engine::GameObject* go, float damage) {
    auto* victim = go ? go->getComponent<PlayerProperties>() : nullptr;
    if (!victim) return false;
    CombatRules::hit(CombatRules::HitSource::BoxCast, *victim, properties.get(), damage);
    return true;
}

void EnemyMovement::OldLaunchStep() {
    engine::GameObject* muzzle = weaponSpwaner ? weaponSpwaner.get() : gameObject();
    Vec3 from = muzzle->transform().position();
    engine::ValueArray data;
    if (enableFixAngleThrow)
        data = {engine::Value(-1.0f), engine::Value(uint8_t(from.x > hitPoint.x ? 1 : 0))};
    else
        data = {engine::Value(UtilSingleton::getAngle(from, hitPoint))};
    engine::GameObject* shot = networkCreate(nameOfweapon.name, from, {}, std::move(data));
    if (!shot) return;
    SceneResync::Spwan(this, shot);
    if (auto* w = shot->getComponent<RangeWeaponMovement>()) w->SetOwnerProperties(properties.get());
}

void EnemyMovement::WalkStep(float sign, bool forceAnim) {
    if (towerProperties.stopMovement) return;
    Vec3 p = position();
    p.x += sign * rageScaled(movementSpeed) * engine::Time::deltaTime();
    transform().setPosition(p);
    setState(getRunState(), forceAnim);
}

void EnemyMovement::setState(int state, bool setAnim) {
    if (state >= 0 && state != currentState)
        currentState = state;
    else if (!setAnim)
        return;
    if (animator) animator->setInteger("state", currentState);
}

// ---- the attack cycle ---------------------------------------------------------------------------

engine::Coroutine EnemyMovement::Attack(float delayBefore) {
    float first = rageScaled(delay1stAttacke);
    if (delayBefore > 0 || (first > 0 && currentState == getRunState())) {
        setState(getIdolState(), false);
        co_await engine::WaitForSeconds(delayBefore > 0 ? delayBefore : first);
    }
    checkAttackImplDuplicacy = true;
    setState(attackStateNow(), false);
}

void EnemyMovement::isAttackAnimOver() {
    float after = rageScaled(delayAfterAttack);
    startCoroutine(attackOver());
    if (after > 0) setState(getIdolState(), false);
}

engine::Coroutine EnemyMovement::attackOver() {
    co_await engine::WaitForSeconds(rageScaled(delayAfterAttack));
    isAttacking = false;
}

void EnemyMovement::AttackImpl() {
    if (!checkAttackImplDuplicacy) return;
    checkAttackImplDuplicacy = false;
    if (offline()) {
        AttackImplOffLine();
        return;
    }
    if (!isMineUpdated() && opponentConnected()) return;  // only the owner deals hits
    HitStep(targetLayer());
    if (dieAfterAttack) networkDestroy();
}

void EnemyMovement::AttackImplOffLine() {
    try {
        HitStep(offlineTargetLayer());
    } catch (const std::exception& e) {
        engine::log::error(std::string("======Exception :- ") + e.what());
    }
    if (dieAfterAttack) startCoroutine(Distroy());
}

void EnemyMovement::HitStep(int layer) {
    if (!isMillieAttack) {
        ThrowStep();
        return;
    }
    if (isAreaDamage) {
        std::vector<engine::GameObject*> struck;
        for (const auto& hit : MeleeBoxCastAll(layer)) {
            engine::GameObject* go = hit.gameObject();
            if (std::find(struck.begin(), struck.end(), go) != struck.end()) continue;  // one hit per body
            struck.push_back(go);
            StrikeBody(go, millieDamage);
        }
    } else if (auto hit = MeleeBoxCast(layer)) {
        StrikeBody(hit.gameObject(), millieDamage);
    }
}

engine::ValueArray EnemyMovement::launchDataFrom(Vec3 from, bool logFlip) const {
    if (!enableFixAngleThrow) return {engine::Value(UtilSingleton::getAngle(from, hitPoint))};
    bool flip = from.x > hitPoint.x;
    if (flip && logFlip) GloalConstants::Log("sending instruction to flip");
    return {engine::Value(-1.0f), engine::Value(uint8_t(flip ? 1 : 0))};
}

void EnemyMovement::ThrowStep(engine::GameObject* from, Launcher launcher, bool logFlip) {
    engine::GameObject* muzzle = from ? from : weaponSpwaner ? weaponSpwaner.get() : gameObject();
    Vec3 start = muzzle->transform().position();
    float range = std::fabs(attacksight);
    if (!(range > 0) || !std::isfinite(hitPoint.x) || !std::isfinite(hitPoint.y)) {
        engine::log::warning(gameObject()->name + ": no throw with a range of " + Progressbar::floatText(range));
        return;
    }
    engine::ValueArray launch = launchDataFrom(start, logFlip);
    if (launcher) {
        launcher(*this, muzzle->transform(), launch, range);
        return;
    }
    ProjectileWeapon::ThrowObject(muzzle->transform(), hitPoint, nameOfweapon.name, launch, range, this,
                                  properties.get(), false);
}

engine::Coroutine EnemyMovement::Distroy() {
    if (animator) animator->gameObject()->setActive(false);
    co_await engine::WaitForSeconds(1);
    networkDestroy();
}

float EnemyMovement::GetAnagleEnemy(float startAngle, float endAngle, float sight, float diff) {
    return startAngle + (endAngle - startAngle) / 100 * (100 - std::min(diff / std::fabs(sight) * 100, 100.0f));
}

// ---- trigger zones ----------------------------------------------------------------------------

void EnemyMovement::onTriggerEnter2D(engine::Collider2D* other) {
    engine::GameObject* go = other ? other->gameObject() : nullptr;
    if (!go) return;
    if (go->compareTag(CombatRules::TAG_PLATFROM)) {
        if (rigidBody) rigidBody->setConstraints(engine::FreezePositionY);
        return;
    }
    if (properties) ZoneContactRule::enter(*properties, *this, other);
}

void EnemyMovement::onTriggerExit2D(engine::Collider2D* other, engine::TriggerExitCause cause) {
    if (properties) ZoneContactRule::exit(*properties, *this, other, cause);
}

// ---- damage and death ---------------------------------------------------------------------------

void EnemyMovement::onDamage(float newHealth) {
    bool local = isMineUpdated();
    bool connected = opponentConnected();
    // Online the owner learns its units' health only from "reduceHealthRPC".
    if (local && connected && !offline()) return;
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (healthBar && properties) healthBar->setProgress(newHealth / properties->maxHealth);
    if (!offline() && connected) {
        sendEffectRpc("reduceHealthRPC", {engine::Value(newHealth)});
        if (newHealth > 0) return;
        if (isTower(enemyType)) towerCrownsOnline(!IsMasterClientUpdated());
        if (ownsView())
            networkDestroy();
        else
            gameObject()->setActive(false);
        return;
    }
    if (offline()) {
        if (newHealth > 0) return;
        callDeadAnimation();
        if (isTower(enemyType)) {
            if (enemyType == EnemyType::TOWER_CANNON) {
                if (isAllies_InOfflineMode)
                    Set_ENEMY_STAR_COLLECTED(3);
                else
                    Set_HERO_STAR_COLLECTED(3);
                if (UtilSingleton::refrence) UtilSingleton::refrence->WonLoseOccured(isAllies_InOfflineMode);
            } else {
                if (isAllies_InOfflineMode)
                    Set_ENEMY_STAR_COLLECTED(1);
                else
                    Set_HERO_STAR_COLLECTED(1);
            }
            if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
            if (!EnemySpwaner::isFirstWaitTime) {
                // The call made here decides; the result is taken once.
                if (botMatch()) {
                    if (UtilSingleton::refrence) UtilSingleton::refrence->WonLoseOccured(isAllies_InOfflineMode);
                    announceResult(!isAllies_InOfflineMode, false);
                } else {
                    announceResult(!IsMasterClientUpdated(), true);
                }
            }
            networkDestroy();
            return;
        }
        if (ownsView())
            networkDestroy();
        else
            gameObject()->setActive(false);
        return;
    }
    // The opponent has left and this client runs both sides: no presentation, but a fallen tower
    // still counts, as the hero's death does, or a castle lost while away would decide nothing.
    if (newHealth > 0) return;
    if (isTower(enemyType) && !local) towerCrownsOnline(!IsMasterClientUpdated());
    if (isTower(enemyType) && local) {
        // This client's own tower, felled by the opponent's units it runs: the crowns go to the opponent.
        const bool masterLost = IsMasterClientUpdated();
        const bool castle = enemyType == EnemyType::TOWER_CANNON;
        Set_ENEMY_STAR_COLLECTED(castle ? 3 : 1);
        if (castle) announceResult(masterLost, true);
        if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
        if (!EnemySpwaner::isFirstWaitTime) announceResult(masterLost, false);
    }
    if (ownsView())
        networkDestroy();
    else
        gameObject()->setActive(false);
}

void EnemyMovement::towerCrownsOnline(bool masterLost) {
    if (enemyType == EnemyType::TOWER_CANNON) {
        Set_HERO_STAR_COLLECTED(3);
        GloalConstants::Log("###########################   :  winLose  :  " + std::string(boolText(masterLost)));
        GloalConstants::Log(std::string(boolText(opponentConnected())) +
                            "isOpponentConnected ============ SetENEMY_TOWER_CANNON_HEALTH : " +
                            Progressbar::floatText(properties ? properties->health : 0) + "    " +
                            (gameObject()->layer() == layerEnemies() ? "EnemyLyer" : "HeroLayer"));
        announceResult(masterLost, true);
    } else {
        Set_HERO_STAR_COLLECTED(1);
    }
    if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    if (!EnemySpwaner::isFirstWaitTime) announceResult(masterLost, false);
}

void EnemyMovement::announceResult(bool masterLost, bool localToo) {
    UtilSingleton* hub = UtilSingleton::refrence;
    if (!hub) {
        engine::log::warning(gameObject()->name + ": no battle hub to announce the result");
        return;
    }
    if (localToo) hub->WonLoseOccured(masterLost);
    auto& client = engine::room::RoomService::client();
    if (client.offlineMode() || !client.inRoom()) return;  // nobody else to tell
    hub->callRPC("WonLoseOccured", engine::room::RpcTarget::All, {engine::Value(masterLost)});
}

void EnemyMovement::reduceHealthFromPeer(float health) {
    if (!std::isfinite(health)) {
        engine::log::warning(gameObject()->name + ": reduceHealthRPC with a health that is no number dropped");
        return;
    }
    if (!ownsView()) {
        engine::log::warning(gameObject()->name + ": reduceHealthRPC for a unit this client does not own dropped");
        return;
    }
    if (released_ || destroyRequested_) return;
    reduceHealthRPC(std::max(health, 0.0f));
}

void EnemyMovement::showDamage(float h) {
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (healthBar && properties) healthBar->setProgress(h / properties->maxHealth);
}

bool EnemyMovement::passDamageToOwner(float h) {
    if (offline() || !opponentConnected()) return false;
    sendEffectRpc("reduceHealthRPC", {engine::Value(h)});
    if (h <= 0) gameObject()->setActive(false);
    return true;
}

bool EnemyMovement::releaseAtDeath(float h) {
    bool local = isMineUpdated();
    if (local && opponentConnected() && !offline()) return false;
    showDamage(h);
    if (passDamageToOwner(h) || h > 0) return false;
    if (!offline() && !local) {
        gameObject()->setActive(false);
        return false;
    }
    return true;
}

void EnemyMovement::takeHealth(float health) {
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (!properties) return;
    properties->Health(health);
    if (healthBar) healthBar->setProgress(properties->health / properties->maxHealth);
}

void EnemyMovement::reduceHealthRPC(float health) {
    takeHealth(health);
    if (!properties || health != 0) return;
    if (isTower(enemyType)) {
        Set_ENEMY_STAR_COLLECTED(enemyType == EnemyType::TOWER_CANNON ? 3 : 1);
        if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    }
    callDeadAnimation();
    networkDestroy();
}

void EnemyMovement::callDeadAnimation() {
    if ((isMineUpdated() || offline()) && isBlastAtDeath) {
        DieEffect(position());
        AttackImpl();
        return;
    }
    if (!dieAfterAttack) setState(getDieState(), false);
    DieEffect(position());
}

void EnemyMovement::DieEffect(Vec3 pos) {
    int k = toInt(enemyType);
    if (k < 1 || k > 54) return;
    auto once = [this] {
        if (DieEffectInstanitated) return false;
        DieEffectInstanitated = true;
        return true;
    };
    engine::ValueArray kindData{engine::Value(int32_t(k))};
    auto create = [&](const char* templ, engine::ValueArray data, Vec3 rot = {}) {
        if (engine::GameObject* go = networkCreate(templ, pos, rot, std::move(data))) SceneResync::Spwan(this, go);
    };
    auto deadPuff = [&](SOUND s, const char* templ) {
        if (!once()) return;
        SoundManager::Play(s);
        create(templ, kindData);
    };
    switch (k) {
        case 1: case 15: case 21: case 31: case 34: case 43: case 48: deadPuff(SOUND::GIRL_DIE, "DeadEffect"); return;
        case 2: deadPuff(SOUND::GIRL_DIE, "DeadEffectAir"); return;
        case 20: case 27: case 45: deadPuff(SOUND::DIE, "DeadEffectAir"); return;
        case 10: deadPuff(SOUND::CATAPULT_DISTROY, "CatapaultDismental"); return;
        case 51: deadPuff(SOUND::BOMB_BLAST_BOMBER_TOWER, "BlastDieDumbSolider"); return;
        case 26:
            if (!once()) return;
            SoundManager::Play(SOUND::DIE);
            create("DeadEffect", kindData);
            if (GloalConstants::IS_FTUE_ON && MenuFTUEIngame::STEP_COUNTER == 4) MenuFTUEIngame::SetSTEP_COUNTER(5);
            return;
        case 14:
            SoundManager::Play(SOUND::BALLON_DISTROY);
            if (GloalConstants::IS_FTUE_ON && MenuFTUEIngame::STEP_COUNTER == 6) MenuFTUEIngame::SetSTEP_COUNTER(7);
            return;
        case 6: case 11: case 12: case 16: case 24: case 33: case 44:
            SoundManager::Play(SOUND::BOMB_BLAST_BOMBER_TOWER);
            if (pos.y < -3) pos.y = -2.5f;
            create("BlastEffectHut", {});
            return;
        case 38: case 52: SoundManager::Play(SOUND::STONE_MAN_DIE); return;
        case 53:
        case 54: {
            if (k == 54 && !once()) return;
            bool local = isMineUpdated();
            if (!(isImAtLeft && local)) {
                Vec3 e = transform().eulerAngles();
                transform().setEulerAngles({e.x, e.y + 180, e.z});
            }
            Vec3 rot = transform().eulerAngles();
            if (k == 53) {
                SoundManager::Play(SOUND::BOMB_BLAST_BOMBER_TOWER);
                if (local)
                    SoundManager::Play(SOUND::DISTROY_CROSSBO_TOWER);
                else
                    SoundManager::Play(engine::Random::range(1, 200) % 2 == 0 ? SOUND::DISTROY_CROSSBO_TOWER_ENEMY
                                                                            : SOUND::DISTROY_CROSSBO_TOWER_ENEMY_2);
                create("BlastEffecDieTowerArcher", {}, rot);
            } else {
                bool plainOffline = offline() && !botMatch() && !local;
                create(plainOffline ? "BlastDieCannonTowerOffline" : "BlastDieCannonTower", {}, rot);
                SoundManager::Play(SOUND::BOMB_BLAST_CASEL_TOWER_DISTROY);
                LoadingScene::IsGameOver = true;
            }
            CrownMove::DoCrownMoveStartPos(pos);
            return;
        }
        case 3: case 4: case 13: case 17: case 18: case 30: case 32: case 37: case 39: case 40: case 46: case 47: return;
        default: deadPuff(SOUND::DIE, "DeadEffect"); return;
    }
}

// ---- crowns and the end of the match ---------------------------------------------------------------

void EnemyMovement::Set_HERO_STAR_COLLECTED(int n) {
    GloalConstants::Log("Set_HERO_STAR_COLLECTED : " + std::to_string(n));
    int v = n;
    if (offline() && v == 3) {
        if (HudCrwonOffline::GetTimeLeft() < 0)
            v = 2;
        else
            HudCrwonOffline::SetActiveCrownTowerOnly();
    }
    HERO_STAR_COUNT = v;
    GloalConstants::Log("HERO_STAR_COUNT : " + std::to_string(v));
    if (v != 0) {
        HudTowerDistroy::SetActiveAndCrownCount(true, v);
        CrownMove::DoCrownMoveSetIsHero(true);
    }
}

void EnemyMovement::Set_ENEMY_STAR_COLLECTED(int n) {
    GloalConstants::Log("Set_ENEMY_STAR_COLLECTED : " + std::to_string(n));
    ENEMY_STAR_COUNT = n;
    GloalConstants::Log("ENEMY_STAR_COUNT : " + std::to_string(n));
    if (n != 0 && (!offline() || botMatch())) {
        HudTowerDistroy::SetActiveAndCrownCount(false, n);
        CrownMove::DoCrownMoveSetIsHero(false);
    }
}

void EnemyMovement::CheckWinState() {
    if (!GloalConstants::isWinLoseOccured) return;
    bool win;
    if (!offline())
        win = GloalConstants::IsHeroWin ? gameObject()->layer() == layerAllies() : gameObject()->layer() == layerEnemies();
    else
        win = GloalConstants::IsHeroWin ? isAllies_InOfflineMode : !isAllies_InOfflineMode;
    if (win) {
        setState(getWinState(), false);
        return;
    }
    setState(getIdolState(), false);
    // Held units come here every step; one pending call is enough.
    if (!isInvoking("LooseDieAll")) invoke("LooseDieAll", 0.6f);
}

void EnemyMovement::LooseDieAll() {
    if (isTower(enemyType)) return;
    if (offline()) {
        if (properties) properties->Health(0);
        GloalConstants::Log("1 ********************************  " + std::string(boolText(GloalConstants::IsHeroWin)));
        return;
    }
    GloalConstants::Log(std::string(boolText(isAllies_InOfflineMode)) + " " + std::to_string(gameObject()->layer()));
    GloalConstants::Log(std::to_string(HERO_STAR_COUNT) + " " + std::to_string(ENEMY_STAR_COUNT) + " " +
                        boolText(GloalConstants::IsHeroWin));
    if (ENEMY_STAR_COUNT >= HERO_STAR_COUNT) {
        if (gameObject()->layer() != layerAllies()) return;
        if (properties) properties->Health(0);
        GloalConstants::Log(" ********************************loose  " + gameObject()->name);
        callDeadAnimation();
        networkDestroy();
        return;
    }
    setState(getWinState(), false);
    GloalConstants::Log(" ********************************win  ");
}

// ---- status tints and the hit flash ---------------------------------------------------------------

namespace {
engine::Color hubColor(engine::Color UtilSingleton::*c, engine::Color fallback) {
    return UtilSingleton::refrence ? UtilSingleton::refrence->*c : fallback;
}
const engine::Color FREEZ_FALLBACK{0.45f, 0.8f, 1, 1};
const engine::Color PINK_FALLBACK{1, 0.55f, 0.8f, 1};
const engine::Color RED_FALLBACK{1, 0.35f, 0.35f, 1};
engine::Color freezColor() { return hubColor(&UtilSingleton::FREEZ_COLOR, FREEZ_FALLBACK); }
engine::Color pinkColor() { return hubColor(&UtilSingleton::PINK_COLOR, PINK_FALLBACK); }
engine::Color redColor() { return hubColor(&UtilSingleton::RED_LIGHT_COLOR, RED_FALLBACK); }
constexpr float STUNE_SPEED = 0.45f;
}  // namespace

void EnemyMovement::FreezApplied() {
    tint(freezColor());
    setAnimSpeed(0);
}

void EnemyMovement::FreezedRemoved() {
    tint(engine::Color::white());
    setAnimSpeed(1);
}

void EnemyMovement::StunApplied() {
    tint(freezColor());
    ++counterStune;
    setAnimSpeed(1 - STUNE_SPEED);
}

void EnemyMovement::StunRemoved() {
    if (counterStune <= 1) {
        tint(engine::Color::white());
        setAnimSpeed(1);
    }
    --counterStune;
}

void EnemyMovement::RageApplied() {
    tint(pinkColor());
    ++counterRage;
    setAnimSpeed(rageScaled(1));
}

void EnemyMovement::RageRemoved() {
    tint(engine::Color::white());
    counterRage = std::max(0, counterRage - 1);
    setAnimSpeed(1);
}

void EnemyMovement::StartHitEffect() { startCoroutine(hitFlash()); }

engine::Coroutine EnemyMovement::hitFlash() {
    if (counterStune > 0) co_await engine::WaitForNextFrame();
    EffectParts(true);
    co_await engine::WaitForSeconds(0.05);
    EffectParts(false);
    co_await engine::WaitForSeconds(0.05);
    EffectParts(true);
    co_await engine::WaitForSeconds(0.05);
    EffectParts(false);
    co_await engine::WaitForNextFrame();
}

void EnemyMovement::EffectParts(bool enable) {
    if (counterStune > 0 || !skeleton()) return;
    if (enable)
        tint(redColor());
    else if (animSpeed() < 1)
        tint(freezColor());
    else if (counterRage > 0)
        tint(pinkColor());
    else
        tint(engine::Color::white());
}

float EnemyMovement::getMaxHealth() { return properties ? properties->maxHealth : 0; }

// ---- network position and children -----------------------------------------------------------------

void EnemyMovement::serialize(engine::room::SerializeStream& stream, const engine::room::MessageInfo&) {
    if (doNotSyncXPosition) return;
    if (stream.isWriting()) {
        Vec2 p = rigidBody ? rigidBody->position() : position().xy();
        stream.sendNext(engine::Value(p.x));
        stream.sendNext(engine::Value(p.y));
        return;
    }
    float x = 0, y = 0;
    if (!stream.receiveFloat(x) || !stream.receiveFloat(y)) {
        engine::log::warning(gameObject()->name + ": a position that is not two finite floats dropped");
        return;
    }
    if (std::fabs(x) > LANE_LIMIT_X || std::fabs(y) > LANE_LIMIT_X) {
        engine::log::warning(gameObject()->name + ": a position off the lane dropped");
        return;
    }
    setNetWorkPosition(x, y);
}

void EnemyMovement::setNetWorkPosition(float x, float y) {
    bool local = isMineUpdated();
    bool leftEnd = (isImAtLeft && local) || (!isImAtLeft && !local);
    float curX = position().x;
    GloalConstants::Log(std::to_string(viewId()) +
                        (isImAtLeft ? " Position Check At Left IsMineUpdated" : " Position Check At Right IsMineUpdated") +
                        boolText(local) + "  Current: " + Progressbar::floatText(curX) +
                        "Recieved: " + Progressbar::floatText(x));
    bool ahead = leftEnd ? x > curX : x < curX;
    if (!ahead) {
        m_Distance = 0;
        return;
    }
    m_NetworkPosition = {x, y};
    Vec2 body = rigidBody ? rigidBody->position() : position().xy();
    m_Distance = Vec2::distance(body, m_NetworkPosition);
}

std::optional<int> EnemyMovement::getPlayer() {
    auto& client = engine::room::RoomService::client();
    if (isMineUpdated()) return client.localActor();
    for (const auto& p : client.players())
        if (p.actor != client.localActor()) return p.actor;
    engine::log::warning(gameObject()->name + ": no other player in the room to hand a child to");
    return std::nullopt;
}

bool EnemyMovement::mayRelease() {
    if (isMineUpdated()) return true;
    // The opponent's spawner runs here only once the opponent has been gone for a while.
    if (opponentConnected()) return false;
    double left = GloalConstants::initialTimeCapturedOnPlayerLeftRoom;
    if (left == -1) return false;
    return EnemySpwaner::GetCurrentTime() - left >= GloalConstants::timeWait3Sec;
}

engine::GameObject* EnemyMovement::releaseChild(engine::ValueArray data, bool handOver) {
    engine::GameObject* muzzle = weaponSpwaner ? weaponSpwaner.get() : gameObject();
    engine::GameObject* child =
        networkCreate(towerProperties.charactorToSpwan.name, muzzle->transform().position(), {}, std::move(data), handOver);
    if (!child) return nullptr;
    if (handOver) {
        auto* nv = child->getComponent<engine::room::NetworkView>();
        std::optional<int> actor = getPlayer();
        if (nv && nv->view() && actor) nv->view()->transferOwnership(*actor);
    }
    // A spawner of the opponent's side running here while the opponent is away.
    if (!isMineUpdated()) MatchSummary::Step("released for the away side: " + towerProperties.charactorToSpwan.name);
    SceneResync::Spwan(this, child);
    return child;
}

void EnemyMovement::TowerSpwanCallBack() {
    if (!mayRelease()) return;
    bool local = isMineUpdated();
    engine::ValueArray data = UnitSpawnData::make(0, 0.0, levelUpgrade, local ? std::nullopt : std::optional<bool>(true));
    if (local) data.push_back(engine::Value());
    releaseChild(std::move(data), !local);
}

// ---- template checks ------------------------------------------------------------------------------

std::string EnemyMovement::templatePlace() {
    std::string name = gameObject()->name;
    if (auto pos = name.find("(Clone)"); pos != std::string::npos) name.erase(pos);
    return "templates/" + name + ".json: " + gameObject()->path() + ": ";
}

void EnemyMovement::requireTemplate(std::vector<std::string>& out, const std::string& name) {
    if (!engine::Assets::templateExists(name)) out.push_back(templatePlace() + "no template named " + name);
}

std::vector<std::string> EnemyMovement::templateProblems() {
    std::vector<std::string> out;
    std::string where = templatePlace();
    auto problem = [&](const std::string& what) { out.push_back(where + what); };
    if (animator) {
        engine::Skeleton* sk = animator->gameObject()->getComponent<engine::Skeleton>();
        std::vector<int> attacks = attackStates();
        for (const auto& st : animator->states) {
            if (st.parameter != "state" || std::find(attacks.begin(), attacks.end(), st.value) == attacks.end()) continue;
            // A clone's root wakes before its skeleton child, so the skeleton may not have read its file yet.
            std::shared_ptr<const engine::SkeletonData> data;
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
        if (!(std::fabs(attacksight) > 0)) problem("a thrower needs an attacksight other than 0");
        requireTemplate(out, nameOfweapon.name);
    }
    if (towerProperties.enableAutoLifeReduction && !(towerProperties.lifeSpwan > 0))
        problem("a decaying building needs a lifeSpwan above 0");
    if (towerProperties.enableChildrenSpwaning) {
        if (!(towerProperties.spwanDuration > 0)) problem("a spawner needs a spwanDuration above 0");
        requireTemplate(out, towerProperties.charactorToSpwan.name);
    }
    return out;
}
