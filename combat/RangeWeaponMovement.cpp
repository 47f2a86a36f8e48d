/*
 * Carries a projectile from launch to its end and settles what it hits. The owner setters record
 * the start point and the thrower, start takes damage and velocity from the balance sheet and the
 * spawn data, and fixedUpdate turns the object along its flight and removes it when it falls or
 * flies too far. Trigger contacts end it on the ground, pass damage to CombatRules or leave the
 * harm to a blast. Once removalRequested is set, flight steps and new hits are ignored, so one
 * projectile does not end twice. Offline play has its own paths, which also use isDistroy to mark
 * that a blast was made.
 */
#include "combat/RangeWeaponMovement.h"

#include <algorithm>
#include <cmath>

#include "combat/BlastEffect.h"
#include "combat/BlasteffectIceMagician.h"
#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "combat/ProjectileLaunchData.h"
#include "core/EnemyType.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/room/NetworkView.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(RangeWeaponMovement);

namespace {
constexpr float RAD_TO_DEG = 57.29578f;
constexpr int SEE_THREW_KIND = toInt(EnemyType::ARCHER_SEE_THREW);
}  // namespace

void RangeWeaponMovement::fields(engine::Fields& f) {
    f("speed", speed);
    f("isGoingForward", isGoingForward);
    f("damage", damage);
    f("isDamageToSingleEnemy", isDamageToSingleEnemy);
    f("useExternalBlast", useExternalBlast);
    f("prefebName", prefebName);
    f("associatedCharactorIndex", associatedCharactorIndex);
    f("manageDirectionByMyOwn", manageDirectionByMyOwn);
    f("isOld", isOld);
    f("isBlastWithoutDamage", isBlastWithoutDamage);
    f("moreSpeed", moreSpeed);
}

void RangeWeaponMovement::awake() {
    PhotonSuperclass::awake();
    // A body assigned beforehand is kept; the lookup only fills a gap.
    if (!rigidBody) rigidBody = gameObject()->getComponent<engine::Rigidbody2D>();
    // The view is unbound before the object goes, so its id is kept for the clean-up.
    viewIdAtStart_ = photonView ? photonView->viewId() : 0;
}

void RangeWeaponMovement::SetOwnerProperties(PlayerProperties* owner) {
    ownersProperties = owner;
    if (owner) {
        enemyMovement = owner->getComponent<EnemyMovement>();
        // The side is copied at launch, so the projectile keeps it even if the thrower is gone
        // before it lands.
        if (enemyMovement) isAllies_InOfflineMode = enemyMovement->isAllies_InOfflineMode;
    }
    // Recorded even for a null owner, because expired() measures the flight from this point.
    posStart = transform().position();
}

void RangeWeaponMovement::SetOwnerHeroProperties(PlayerProperties* owner) {
    ownersProperties = owner;
    if (owner) {
        heroMovement = owner->getComponent<HeroMovement>();
        // The hero's side is copied only in offline mode, whereas the unit setter copies it in
        // both modes.
        if (heroMovement && LoadingScene::IS_OFFLINE_MODE) isAllies_InOfflineMode = heroMovement->isAllies_InOfflineMode;
    }
    posStart = transform().position();
}

void RangeWeaponMovement::start() {
    isSingleDamageDone = false;
    applyUpgradeSystem();
    playArrowSound();
    // A fresh throw starts with no victims; a leftover entry would spare that target.
    if (isSeeThrowArcher()) listSeeThrowArcher.clear();

    engine::room::View* view = photonView ? photonView->view() : nullptr;
    // A named object, so that raw can refer to it when there is no view. All fields then read as
    // absent.
    const engine::ValueArray empty;
    const engine::ValueArray& raw = view ? view->instantiationData() : empty;
    ProjectileLaunchData data = ProjectileLaunchData::read(raw);
    // Old projectiles fly at the template's own speed and take only a direction from the data: an
    // angle turns the vector, while the fixed-angle mark keeps it and mirror 1 flips it to the
    // left. An absent mirror compares unequal to 1, so nothing is flipped.
    if (isOld) {
        if (data.angle) {
            if (*data.angle != ProjectileLaunchData::FIXED_ANGLE)
                setAngle(*data.angle);
            else if (data.mirror == 1)
                speed.x = -speed.x;
        }
        setSpeed(speed);
        return;
    }
    // Newer projectiles take the whole velocity. If it was absent or dropped, the body is left as
    // it is.
    if (data.velocity) {
        speed = *data.velocity;
        setSpeed(speed);
    }
}

void RangeWeaponMovement::applyUpgradeSystem() {
    // The index is checked before it is cast and looked up, so a template with no valid kind keeps
    // its own damage.
    if (!GloalConstants::instance || associatedCharactorIndex < 0 || associatedCharactorIndex >= ENEMY_TYPE_COUNT)
        return;
    float d = GloalConstants::instance->getArrowDamage(static_cast<EnemyType>(associatedCharactorIndex));
    // A missing sheet entry must not overwrite the template's damage with the marker value.
    if (d != GloalConstants::MISSING_SHEET_VALUE) damage = d;
}

void RangeWeaponMovement::playArrowSound() const {
    switch (static_cast<EnemyType>(associatedCharactorIndex)) {
        case EnemyType::HERO: SoundManager::Play(SOUND::HERO_ATTACKED_RANGE); break;
        case EnemyType::ARCHER:
        case EnemyType::ARCHER_BALLOON: SoundManager::Play(SOUND::ARCHER_ATTACKED); break;
        case EnemyType::TOWER_BOMBER_PLACABLE:
        case EnemyType::BOMBER_DWARF:
        case EnemyType::SMALL_BOMBER_BALLOON: SoundManager::Play(SOUND::ARROW_ATTACKED); break;
        case EnemyType::CATAPAULT:
            // The channelling sound is stopped first, so it does not run on under the shot.
            SoundManager::Stop(SOUND::CATAPULT_CHANALING);
            SoundManager::Play(SOUND::CATAPULT_HIT);
            break;
        case EnemyType::DRAGON: SoundManager::Play(SOUND::DRAGON_FIRE); break;
        case EnemyType::FIRE_THROWING_BAT: SoundManager::Play(SOUND::FIRE_THROING_BAT_ATTAKED); break;
        case EnemyType::ARMERED_RIFILE_MAN: SoundManager::Play(SOUND::PISTOL); break;
        case EnemyType::ICE_MEGICIAN: SoundManager::Play(SOUND::FREEZ_ALLIE_ATTACKED); break;
        case EnemyType::MOTHER_DWARF: SoundManager::Play(SOUND::MOTHER_DRWAFT_ATTACKED); break;
        case EnemyType::CANNON:
        case EnemyType::TOWER_CANNON: SoundManager::Play(SOUND::CANNON_SHOT); break;
        case EnemyType::MAGICIAN: SoundManager::Play(SOUND::MAGICAIN_THROW); break;
        case EnemyType::ARCHER_SEE_THREW: SoundManager::Play(SOUND::ARCHER_SEE_THREW); break;
        case EnemyType::LONG_BOWMAN: SoundManager::Play(SOUND::BLOWMAN_ATTAKCED); break;
        case EnemyType::TOWER_ARROW_PLACABLE: SoundManager::Play(SOUND::ARCHER_TOWER_FIRE); break;
        default: break;
    }
}

float RangeWeaponMovement::GetAttackSight() const { return GetAttackSight(associatedCharactorIndex); }

// Fallback distances for a projectile with neither a unit nor a hero bound; an unlisted kind gets
// 1.
float RangeWeaponMovement::GetAttackSight(int kind) {
    switch (static_cast<EnemyType>(kind)) {
        case EnemyType::HERO: return 7.5f;
        case EnemyType::ARCHER: return 5;
        case EnemyType::ARCHER_BALLOON: return 6;
        case EnemyType::TOWER_BOMBER_PLACABLE: return 5.66f;
        case EnemyType::BOMBER_DWARF: return 5;
        case EnemyType::CATAPAULT: return 5;
        case EnemyType::SMALL_BOMBER_BALLOON: return 3;
        case EnemyType::DRAGON: return 3.5f;
        case EnemyType::FIRE_THROWING_BAT: return 1.6f;
        case EnemyType::ARMERED_RIFILE_MAN: return 6;
        case EnemyType::ICE_MEGICIAN: return 5.5f;
        case EnemyType::MOTHER_DWARF: return 5;
        case EnemyType::CANNON: return 5.5f;
        case EnemyType::MAGICIAN: return 5.5f;
        case EnemyType::ARCHER_SEE_THREW: return 7;
        case EnemyType::LONG_BOWMAN: return 9;
        case EnemyType::TOWER_ARROW_PLACABLE: return 7.5f;
        case EnemyType::TOWER_CANNON: return 7.5f;
        default: return 1;
    }
}

void RangeWeaponMovement::setAngle(float angle) {
    // The length is taken before speed is overwritten, so turning never changes how fast it flies:
    // (3, 4) at 90 degrees becomes (0, 5).
    float magnitude = speed.length();
    transform().setEulerAngles({0, 0, angle});
    float rad = angle / RAD_TO_DEG;
    speed = {magnitude * std::cos(rad), magnitude * std::sin(rad)};
}

void RangeWeaponMovement::setSpeed(engine::Vec2 s) {
    // moreSpeed is a fraction added on top: 0.5 turns (4, 2) into (6, 3). The speed field itself
    // stays unscaled, so repeated calls do not compound.
    if (rigidBody) rigidBody->setVelocity(s + s * moreSpeed);
}

void RangeWeaponMovement::flipXVelocity() {
    // Changes the stored vector only. The body follows at the next setSpeed, so a flip meant for
    // launch must come before start.
    if (isOld) speed.x = -speed.x;
}

float RangeWeaponMovement::calculateDamage(float d) const {
    // The bonus is the thrower's rage at the moment of the call; with no owner the damage passes
    // through unchanged.
    return ownersProperties ? ownersProperties->calculateTotalDamage(d) : d;
}

bool RangeWeaponMovement::isSeeThrowArcher() const { return associatedCharactorIndex == SEE_THREW_KIND; }

void RangeWeaponMovement::faceFlight() {
    if (!rigidBody) return;
    engine::Vec2 v = rigidBody->velocity();
    transform().setEulerAngles({0, 0, std::atan2(v.y, v.x) * RAD_TO_DEG});
}

void RangeWeaponMovement::removeProjectile() {
    // Set before Destroy, so callbacks that arrive while the object is still going find it set.
    removalRequested = true;
    NetworkObjects::Destroy(gameObject());
}

void RangeWeaponMovement::createBlast(bool bound) {
    engine::GameObject* blast = NetworkObjects::Instantiate(prefebName.name, transform().position());
    if (!blast) return;
    SceneResync::Spwan(this, blast);
    // An unbound blast is created and registered like the others but is told no owner.
    if (!bound) return;
    // The template name decides which component to look for, since the ice blast has its own class
    // with its own owner setter.
    if (prefebName.name == "BlasteffectIceMagician") {
        if (auto* ice = blast->getComponent<BlasteffectIceMagician>()) ice->SetOwnerProperties(ownersProperties.get());
    } else if (auto* b = blast->getComponent<BlastEffect>()) {
        b->SetOwnerProperties(ownersProperties.get());
    }
}

bool RangeWeaponMovement::expired() const {
    float d = engine::Vec3::distance(posStart, transform().position());
    // A bound unit's current sight takes precedence over the fixed table, so a change to it also
    // affects shots in flight.
    if (enemyMovement) {
        float sight = LoadingScene::IS_OFFLINE_MODE ? std::fabs(enemyMovement->attacksight) : enemyMovement->attacksight;
        return d > sight + EXPIRY_MARGIN;
    }
    // Hero shots do not expire by distance; they end by contact, by the floor or by the general
    // clean-up.
    if (heroMovement) return false;
    float s = GetAttackSight();
    return d > (isImAtLeft ? s : -s) + EXPIRY_MARGIN;
}

void RangeWeaponMovement::fixedUpdate() {
    if (removalRequested) return;
    // The general clean-up comes first and makes no blast. It concerns only projectiles of this
    // side.
    if (isMineUpdated() && !GloalConstants::isOpponentBoatMode && GloalConstants::DestroyAllGameObjects) {
        removeProjectile();
        return;
    }
    faceFlight();
    // Only the device that decides for this projectile removes a fallen one, so the two do not
    // both act on it.
    if (CombatRules::decidesHere(*this) && transform().position().y < KILL_FLOOR_Y) {
        removeProjectile();
        return;
    }
    // From here on only expiry by distance remains. Projectiles flying on a sent velocity skip it,
    // unless they must end in a blast.
    if (!isOld && !isBlastWithoutDamage) return;
    if (LoadingScene::IS_OFFLINE_MODE) {
        FixedUpdateOfflineMode();
        return;
    }
    // The other side's projectile is left to its owner while the opponent is connected, and is
    // removed here only once that owner is absent.
    if (!expired() || (!isMineUpdated() && GloalConstants::isOpponentConnected)) return;
    if (isSeeThrowArcher()) listSeeThrowArcher.clear();
    removeProjectile();
    // createBlast still reads this object's position after the removal request, so Destroy must
    // not free the object at once.
    if (useExternalBlast || isBlastWithoutDamage) createBlast(true);
}

void RangeWeaponMovement::FixedUpdateOfflineMode() {
    faceFlight();
    if (!expired() || (!isMineUpdated() && GloalConstants::isOpponentConnected)) return;
    if (isSeeThrowArcher()) listSeeThrowArcher.clear();
    // Offline the blast is made first and the projectile removed after it.
    if (useExternalBlast || isBlastWithoutDamage) createBlast(true);
    removeProjectile();
}

void RangeWeaponMovement::onTriggerEnter2D(engine::Collider2D* other) {
    // Several colliders can be entered in one step; a single-target projectile that has dealt its
    // damage ignores the rest.
    if (isSingleDamageDone && isDamageToSingleEnemy) return;
    if (LoadingScene::IS_OFFLINE_MODE) {
        // A blast from an earlier contact already settled this projectile, so a further contact
        // only repeats the clean-up and deals nothing.
        if (isDistroy) {
            GloalConstants::Log("=========== is already play distroy blast");
            removeProjectile();  // already going: the repeat does nothing
            forgetOfflineEntry();
            return;
        }
        if (!removalRequested) OnTriggerEnter2DOffLine(other);
        return;
    }
    if (removalRequested) return;
    engine::GameObject* go = other->gameObject();
    if (go->compareTag(CombatRules::TAG_PLATFROM)) {
        // Ground contact is acted on by the deciding device alone, or both would make a blast.
        if (!CombatRules::decidesHere(*this)) return;
        contactGround(false);
    } else if (go->compareTag(CombatRules::TAG_ENEMY) && isMineUpdated()) {
        hitOtherSide(other, true, false);
    } else if (!GloalConstants::isOpponentConnected && go->compareTag(CombatRules::TAG_HERO) && !isMineUpdated()) {
        hitOtherSide(other, false, false);
    }
}

// Both sides live on this device offline, so neither the connection nor the deciding device is
// asked.
void RangeWeaponMovement::OnTriggerEnter2DOffLine(engine::Collider2D* other) {
    engine::GameObject* go = other->gameObject();
    if (go->compareTag(CombatRules::TAG_PLATFROM))
        contactGround(true);
    else if (go->compareTag(CombatRules::TAG_ENEMY) && isMineUpdated())
        hitOtherSide(other, true, true);
    else if (go->compareTag(CombatRules::TAG_HERO) && !isMineUpdated())
        hitOtherSide(other, false, true);
}

void RangeWeaponMovement::contactGround(bool markDistroy) {
    removeProjectile();
    // Without either blast flag the projectile simply vanishes on the ground.
    if (useExternalBlast || isBlastWithoutDamage) {
        createBlast(true);
        if (markDistroy) isDistroy = true;
    }
}

void RangeWeaponMovement::hitOtherSide(engine::Collider2D* other, bool ownSide, bool markDistroy) {
    // With an external blast no damage is dealt here; the blast gets the owner and the struck
    // object's health is not touched.
    if (useExternalBlast) {
        createBlast(true);
        if (markDistroy) isDistroy = true;
    } else if (auto* victim = other->gameObject()->getComponent<PlayerProperties>()) {
        // This kind pierces: it flies on through its victims and may enter one again, so it
        // remembers whom it struck. Meeting A, B and A again, it hurts A and B once each, provided
        // isDamageToSingleEnemy is off.
        if (isSeeThrowArcher()) {
            bool struck = std::any_of(listSeeThrowArcher.begin(), listSeeThrowArcher.end(),
                                      [victim](const engine::Ref<PlayerProperties>& r) { return r == victim; });
            if (!struck) {
                listSeeThrowArcher.push_back(victim);
                CombatRules::hit(CombatRules::HitSource::OwnSideProjectile, *victim, nullptr, damage);
                isSingleDamageDone = true;
            }
        } else {
            auto source = ownSide ? CombatRules::HitSource::OwnSideProjectile : CombatRules::HitSource::OtherSideProjectile;
            CombatRules::hit(source, *victim, ownersProperties.get(), damage);
            isSingleDamageDone = true;
        }
    }
    // Leaves before the removal below, so the piercing projectile ends on the ground, below the
    // floor or by distance, not by a hit.
    if (isSeeThrowArcher()) return;
    if (isBlastWithoutDamage) createBlast(false);
    // Reached even if the struck object has no PlayerProperties: the projectile is spent although
    // nobody was hurt.
    removeProjectile();
}

// Uses the id saved in awake, because the view may no longer be bound by now. This can run twice
// for one projectile, from a repeated contact and from onDestroy, so erasing an absent id must be
// harmless.
void RangeWeaponMovement::forgetOfflineEntry() { SceneResync::objectsOffline.erase(viewIdAtStart_); }

void RangeWeaponMovement::onDestroy() { forgetOfflineEntry(); }
