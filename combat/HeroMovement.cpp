/*
 * Runs a hero on each client: steering, attacks, camera, damage and network position. fixedUpdate
 * picks a state for setState; the attack clips call back into swordAttacked or triggerShootArrow,
 * and their end events return to idle, from which the next attack can be chosen. Damage arrives
 * through callbacks that start adds to PlayerProperties; OnDamaged judges it and tells the peer,
 * whose otherGotDamaged takes over the result. A connected player's copy makes no choices here: it
 * follows streamed positions and attack messages.
 */
#include "combat/HeroMovement.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/HudCrown.h"
#include "battle/MenuChallenges.h"
#include "battle/OfflineLevels.h"
#include "battle/Parallaxing.h"
#include "battle/Progressbar.h"
#include "combat/BlasteffectIceMagician.h"
#include "combat/CombatRules.h"
#include "combat/HeroArrow.h"
#include "combat/HeroMovementBoat.h"
#include "combat/PlayerProperties.h"
#include "combat/SpineEventsAnimHero.h"
#include "combat/ZoneContactRule.h"
#include "core/GloalConstants.h"
#include "core/InputManager.h"
#include "core/LoadingScene.h"
#include "core/SoundManager.h"
#include "core/Util.h"
#include "menus/MenuBattle.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/room/RoomService.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(HeroMovement);

using engine::Vec2;
using engine::Vec3;

// Statics outlive a hero, so they need clearing between matches. With cameraInit left true, start
// would not flip the camera again, and old health figures would remain.
void HeroMovement::ResetStatics() {
    cameraInit = false;
    isCameraFliped = false;
    ENEMY_HERO_HEALTH = SELF_HERO_HEALTH = MAX_ENEMY_HERO_HEALTH = MAX_SELF_HERO_HEALTH = 0;
}

void HeroMovement::fields(engine::Fields& f) {
    f("speed", speed);
    f("heroSight", heroSight);
    f("damageSword", damageSword);
    f("millieCollisionBoxSize", millieCollisionBoxSize);
    f("millieCollisionBoxPosition", millieCollisionBoxPosition);
    f("arialCollsionStartPostion", arialCollsionStartPostion);
    f("arialCollsionSize", arialCollsionSize);
    f("rangeWeaponSpwanObject", rangeWeaponSpwanObject);
    f("rangeWeaponSpwanObjectUp", rangeWeaponSpwanObjectUp);
    f("helathBar", helathBar);
    f("spineEventAnim", spineEventAnim);
    f("xLeftHeroExtrimCameraMove", xLeftHeroExtrimCameraMove);
    f("xRightHeroExtrimCameraMove", xRightHeroExtrimCameraMove);
}

void HeroMovement::awake() {
    PhotonSuperclass::awake();
    engine::GameObject* go = gameObject();
    // Each reference is looked up only when the fields left it empty, so an assigned one is kept.
    if (!rigidBody) rigidBody = go->getComponent<engine::Rigidbody2D>();
    if (!properties) properties = go->getComponent<PlayerProperties>();
    if (!collider) collider = go->getComponent<engine::BoxCollider2D>();
    if (!animator) animator = go->getComponentInChildren<engine::AnimController>(true);
    if (!heroMovementBoat) heroMovementBoat = go->getComponent<HeroMovementBoat>();
    if (!spineEventAnim) spineEventAnim = go->getComponentInChildren<SpineEventsAnimHero>(true);
    if (!helathBar) helathBar = go->getComponentInChildren<Progressbar>(true);
    // These names must match the strings given to callRPC.
    exposeRpc("otherGotDamaged", &HeroMovement::otherGotDamaged);
    exposeRpc("callFourceAnimation", &HeroMovement::callFourceAnimation);
}

// Both must hold: the flag for the match and the hero's own, which start sets on the opposing
// hero.
bool HeroMovement::isBotHero() const { return GloalConstants::isOpponentBoatMode && isOpponentBoatMode; }

// Decides who may turn animation events into effects. Without this test a connected player's copy
// would strike here as well as on its own client.
bool HeroMovement::actsHere() const {
    return isMineUpdated() || !GloalConstants::isOpponentConnected || isBotHero();
}

engine::Skeleton* HeroMovement::skeleton() const {
    return spineEventAnim && spineEventAnim->animEnemy ? spineEventAnim->animEnemy.get() : nullptr;
}

void HeroMovement::tint(engine::Color c) {
    if (auto* s = skeleton()) s->setColor(c);
}

// Flips the drawing and both attack boxes together. The box offsets are added to the world
// position and do not follow the scale, so they must be negated too. A second call would undo the
// first; start reaches it at most once.
void HeroMovement::mirror() {
    Vec3 s = transform().localScale();
    transform().setLocalScale({-s.x, s.y, s.z});
    millieCollisionBoxPosition.x = -millieCollisionBoxPosition.x;
    arialCollsionStartPostion.x = -arialCollsionStartPostion.x;
}

void HeroMovement::applyUpgradeSystem() {
    GloalConstants* gc = GloalConstants::instance;
    if (!gc || !properties) return;
    float h = gc->getHealth(EnemyType::HERO, levelUpgrade);
    // The higher figure wins: a sheet value of 900 against a menu value of 1200 gives 1200. A
    // result of -1 leaves the health as it is.
    if (h < MenuBattle::HeroHealth) h = MenuBattle::HeroHealth;
    if (h != -1) properties->health = properties->maxHealth = h;
    float d = gc->getDamage(EnemyType::HERO, levelUpgrade);
    if (d != -1) damageSword = d;
}

void HeroMovement::onTriggerEnter2D(engine::Collider2D* other) {
    if (properties) ZoneContactRule::enter(*properties, *this, other);
}

void HeroMovement::onTriggerExit2D(engine::Collider2D* other, engine::TriggerExitCause cause) {
    if (properties) ZoneContactRule::exit(*properties, *this, other, cause);
}

void HeroMovement::start() {
    // (The desktop build keeps the screen awake on its own.)
    if (GloalConstants::instance) levelUpgrade = GloalConstants::instance->GetLevelUpgradeOfEnemyType(EnemyType::HERO);
    // Must come before the local match's override and before maxHealth is copied into the static
    // figures below.
    applyUpgradeSystem();
    if (LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode && properties) {
        int h = OfflineLevels::GetHealthHeroTowerCasel(MenuChallenges::levelCurrentSelected)[0];
        // A level's own figure replaces the upgraded health; -1 keeps it.
        if (h != -1) properties->health = properties->maxHealth = static_cast<float>(h);
    }
    // Status and damage reach the hero through these callbacks, so writing the health field
    // directly causes no reaction.
    if (properties) {
        properties->rageApplied.add([this] { RageApplied(); }, this);
        properties->rageRemoved.add([this] { RageRemoved(); }, this);
        properties->damageOccured.add([this](float h) { OnDamaged(h); }, this);
        properties->feezedCallback.add([this] { FreezApplied(); }, this);
        properties->freezedOver.add([this] { FreezedRemoved(); }, this);
        properties->stunApplied.add([this] { StunApplied(); }, this);
        properties->stunRemoved.add([this] { StunRemoved(); }, this);
    }

    const bool runs = isMineUpdated();
    const bool master = IsMasterClientUpdated();
    UtilSingleton* hub = UtilSingleton::refrence;
    engine::Camera* cam = engine::Camera::main();
    if (runs) {
        if (BgMovementSingleton::refrence)
            paralaxingObject = BgMovementSingleton::refrence->gameObject()->getComponent<Parallaxing>();
        if (hub) {
            hub->heroPosition = transform().position();
            hub->mineHeroObject = gameObject();
        }
        if (paralaxingObject) paralaxingObject->setHeroPosition(gameObject());
        // The client that is not master sees the lane mirrored. Flipping negates the scale, so a
        // second pass, for example by a re-created hero, would turn it back; the static flag
        // prevents that.
        if (!master && !cameraInit && cam) {
            Vec3 s = cam->transform().localScale();
            cam->transform().setLocalScale({-s.x, s.y, s.z});
            cameraInit = true;
            isCameraFliped = true;
        }
    } else {
        // The casts find this hero by its layer and isTarget accepts it by its tag, so both have
        // to change.
        gameObject()->setLayer(LAYER_ENEMIES);
        gameObject()->tag = CombatRules::TAG_ENEMY;
    }

    auto cameraToHero = [&] {
        if (!cam) return;
        Vec3 c = cam->transform().position();
        cam->transform().setPosition({transform().position().x, c.y, c.z});
    };
    // The fourth case, the master's hero seen by the other client, needs no branch: it stands at
    // the left, unmirrored and with its default attack direction.
    if (master && runs) {
        setIsIAMAtLeft(true);
        cameraToHero();
        cameraDiffrence = {xFixHero, 0, 0};
    } else if (master && !runs) {
        directionToAttack = {-1, 0, 0};
        mirror();
    } else if (!master && runs) {
        setIsIAMAtLeft(false);
        directionToAttack = {-1, 0, 0};
        cameraToHero();
        cameraDiffrence = {-xFixHero, 0, 0};
        mirror();
    }

    setState(IDOL_ANIM);
    if (helathBar) {
        helathBar->SetColor(runs);
        Vec3 p = helathBar->transform().position();
        if (p.y != 1.13f) helathBar->transform().setPosition({p.x, 1.13f, p.z});
    }

    // A hero rebuilt under a known view id must keep the current static figures; filling them
    // again would show full health in the middle of a match.
    const bool recreated = SceneResync::positions.count(getViewId()) != 0;
    const float maxH = properties ? properties->maxHealth : 0;
    if (runs) {
        if (heroMovementBoat) heroMovementBoat->setEnabled(false);
        if (spineEventAnim) spineEventAnim->SetSkin("Blue");
        if (!recreated) SELF_HERO_HEALTH = MAX_SELF_HERO_HEALTH = maxH;
        layerIdAttacked = LAYER_ENEMIES;
    } else {
        if (spineEventAnim) spineEventAnim->SetSkin("Red");
        if (!recreated) ENEMY_HERO_HEALTH = MAX_ENEMY_HERO_HEALTH = maxH;
        // In these modes the opposing hero is played on this device, so its casts must look for
        // the allies' layer and its steering component is switched on.
        if (GloalConstants::isOpponentBoatMode || LoadingScene::IS_OFFLINE_MODE) {
            isOpponentBoatMode = true;
            layerIdAttacked = LAYER_ALLIES;
            if (heroMovementBoat) heroMovementBoat->setEnabled(true);
            if (hub) hub->botHeroObject = gameObject();
        }
    }
    // Comes after the static figures are filled, so the HUD shows this hero's health.
    if (HudCrown::instance) HudCrown::instance->UpdateHealthCount();
    SetAnimationSpeed(1);
}

// ---- steering and attack choice ---------------------------------------------------------------

int HeroMovement::getHorizontalAxies() const {
    // A missing steering source gives 0, which fixedUpdate takes as standing still.
    if (isBotHero()) return heroMovementBoat ? heroMovementBoat->getHorizontalAxies() : 0;
    return InputManager::refrence ? InputManager::refrence->getHorizontalAxies() : 0;
}

// The sight point lies half the collider's height above the hero's position: y 1 with a collider 2
// high gives 2. The range ray and the arrow's angle both start here, so a target is aimed at from
// where it was seen.
Vec3 HeroMovement::positionToCheck() const {
    Vec3 p = transform().position();
    float half = collider ? collider->bounds().extents.y : 0;
    return {p.x, p.y + half, p.z};
}

Vec3 HeroMovement::getCollisionBoxPosition() const { return transform().position() + millieCollisionBoxPosition; }

engine::RaycastHit2D HeroMovement::airTest(int mask) const {
    Vec3 p = transform().position();
    // The cast has length 0, so it tests only the place where the box stands.
    return engine::Physics2D::boxCast({p.x + arialCollsionStartPostion.x, p.y + arialCollsionStartPostion.y},
                                      {arialCollsionSize.x, arialCollsionSize.y}, 0,
                                      {directionToAttack.x, directionToAttack.y}, 0, mask);
}

engine::RaycastHit2D HeroMovement::rangeTest() const {
    Vec3 from = positionToCheck();
    return engine::Physics2D::raycast({from.x, from.y}, {directionToAttack.x, directionToAttack.y}, heroSight,
                                      CombatRules::maskOf(layerIdAttacked));
}

bool HeroMovement::isEnemyInAirAttackedSide() const {
    return CombatRules::isTarget(airTest(CombatRules::maskOf(layerIdAttacked)).gameObject());
}

bool HeroMovement::isEnemyInRangeAttackedSide() const { return CombatRules::isTarget(rangeTest().gameObject()); }

// Looks for this hero's own side ahead, first in the air box, then along a ray of ten times the
// sight: a sight of 4 reaches 40.
bool HeroMovement::IsMyGardOnFront() const {
    const int mask = CombatRules::maskOf(gameObject()->layer());
    if (CombatRules::isTarget(airTest(mask).gameObject())) return true;
    Vec3 from = positionToCheck();
    auto hits = engine::Physics2D::raycastAll({from.x, from.y}, {directionToAttack.x, directionToAttack.y},
                                              10 * heroSight, mask);
    size_t i = 0;
    // The ray starts inside the hero's own body; that one is known by its name.
    if (!hits.empty() && hits[0].gameObject() && hits[0].gameObject()->name == "Hero(Clone)") i = 1;
    if (i >= hits.size()) return false;
    // Only the nearest hit left counts; if it is no target the answer is false, whatever stands
    // behind it.
    return CombatRules::isTarget(hits[i].gameObject());
}

void HeroMovement::fixedUpdate() {
    const bool runs = isMineUpdated();
    // Stands before the freeze and pause tests, so a frozen or paused hero is still removed.
    if (runs && !GloalConstants::isOpponentBoatMode && GloalConstants::DestroyAllGameObjects) {
        // Repeated on every step until the frame ends; a second destroy does nothing.
        engine::room::View* v = photonView ? photonView->view() : nullptr;
        // A hero with a network view is destroyed through the room, one without only on this
        // device.
        if (v) engine::room::RoomService::client().destroy(v);
        else engine::destroy(gameObject());
        return;
    }
    // A frozen hero neither walks nor picks an attack, and a connected player's copy also stops
    // following its streamed position.
    if (properties && properties->isFreezed) return;
    if (GloalConstants::isWinLoseOccured || GloalConstants::IS_PAUSE) return;
    if (!runs && GloalConstants::isOpponentConnected) {
        if (rigidBody) {
            int rate = engine::room::RoomService::client().serializationRate();
            // The pace is the gap measured at the last update divided by the send rate: 2 units at
            // rate 10 give 0.2 per step. Without a rate the whole gap is closed at once.
            float maxStep = rate > 0 ? m_Distance / static_cast<float>(rate) : m_Distance;
            Vec2 p = rigidBody->position();
            Vec2 to = m_NetworkPosition - p;
            float d = to.length();
            // Within one step of the goal the copy is set right on it, so it does not overshoot.
            rigidBody->setPosition(d <= maxStep || d == 0 ? m_NetworkPosition : p + to * (maxStep / d));
        }
        // A human opponent's choices are made on that player's client; only a bot goes on to
        // choose here.
        if (!isBotHero()) return;
    }
    UtilSingleton* hub = UtilSingleton::refrence;
    if (!InputManager::refrence || !hub) return;
    if (runs) hub->heroPosition = transform().position();

    const int mask = CombatRules::maskOf(layerIdAttacked);
    Vec3 box = getCollisionBoxPosition();
    // Cast once for two uses below: it stops a forward run and it selects a sword attack over an
    // arrow.
    engine::GameObject* front =
        engine::Physics2D::boxCast({box.x, box.y}, {millieCollisionBoxSize.x, millieCollisionBoxSize.y}, 0,
                                   {directionToAttack.x, directionToAttack.y}, 0, mask)
            .gameObject();

    int s;
    // The user's hero is held idle while paused in boat mode, and so is the opposing hero when no
    // opponent is connected outside a local match.
    if ((runs && GloalConstants::PauseUserGameInBoatMode) ||
        (!runs && !GloalConstants::isOpponentConnected && !LoadingScene::IS_OFFLINE_MODE)) {
        s = IDOL_ANIM;
    } else if (int a = getHorizontalAxies(); a != 0) {
        // Speed 3 with axis 1 and a fixed step of 0.02 s moves the hero 0.06 units.
        move = {speed * a * engine::Time::fixedDeltaTime(), 0, 0};
        // Backward means away from the opponent, which for a hero at the left is a negative axis.
        // Walking back skips the front test below, so a hero blocked by an enemy can still
        // retreat.
        const bool backward = isBotHero() ? (!isAllies_InOfflineMode && a > 0) : (isImAtLeft ? a < 0 : a > 0);
        if (backward) {
            s = MOVE_BACK_ANIM;
        } else {
            if (CombatRules::isTarget(front)) return;  // stands before the enemy, keeping its state
            s = RUN_ANIMATION;
        }
        transform().translate(move);
        const float x = transform().position().x;
        // The limits are written for the left side and mirrored for the right: -10 to 20 becomes
        // -20 to 10. The result also tells lateUpdate whether the camera follows.
        const bool inside = isImAtLeft ? (x >= xLeftHeroExtrimCameraMove && x <= xRightHeroExtrimCameraMove)
                                       : (x >= -xRightHeroExtrimCameraMove && x <= -xLeftHeroExtrimCameraMove);
        isCameraMoveReady = inside;
        if (inside && paralaxingObject) paralaxingObject->BGMove(move.x);
    } else if (currentState == IDOL_ANIM) {
        // An attack starts only from idle, and a target in sword reach takes precedence over any
        // shot.
        if (CombatRules::isTarget(front)) {
            int r = Util::getRandom(0, 100);
            // A roll of 20 picks the first swing, 50 the second and 90 the third.
            s = r < 33 ? HIT_SWORD_1_ANIM : r < 70 ? HIT_SWORD_2_ANIM : HIT_SWORD_3_ANIM;
        } else {
            engine::RaycastHit2D target = airTest(mask);
            // A target in the air box is preferred to one that only the ray reaches. With neither,
            // the hero stays idle.
            if (!CombatRules::isTarget(target.gameObject())) target = rangeTest();
            if (!CombatRules::isTarget(target.gameObject())) return;
            // The bounds of the collider that was hit: a flying target may have only a circle.
            Vec2 c = target.collider->bounds().center;
            // Kept for the clip's shoot event, which comes later; the arrow flies to where the
            // target was when the attack was chosen.
            hitPosition = {c.x, c.y, 0};
            s = HIT_ARROW;
        }
        // Sent once per attack, because the state set below is no longer idle on the next step.
        // Walking is not sent this way.
        callRPC("callFourceAnimation", engine::room::RpcTarget::Others, {engine::Value(int32_t(s))});
    } else if (currentState == HIT_SWORD_1_ANIM || currentState == HIT_SWORD_2_ANIM ||
               currentState == HIT_SWORD_3_ANIM || currentState == HIT_ARROW) {
        // The axis is tested earlier in this chain, so walking can still break off an attack.
        return;  // the attack runs until its end event
    } else {
        // After walking, the hero passes through idle for a step before it can choose an attack.
        s = IDOL_ANIM;
    }
    setState(s);
}

// Only x follows the hero: at 5 with an offset of 3 the camera goes to 8. Outside the limits it
// stays where it was.
void HeroMovement::lateUpdate() {
    if (!isMineUpdated() || !isCameraMoveReady || GloalConstants::isWinLoseOccured) return;
    if (engine::Camera* cam = engine::Camera::main()) {
        Vec3 c = cam->transform().position();
        cam->transform().setPosition({transform().position().x + cameraDiffrence.x, c.y, c.z});
    }
}

// Changes are refused once the match is decided, and for a connected player's copy, whose attack
// clips are set by callFourceAnimation instead.
void HeroMovement::setState(int state) {
    if (GloalConstants::isWinLoseOccured) return;
    const bool runs = isMineUpdated();
    if (!runs && GloalConstants::isOpponentConnected && !isBotHero()) return;
    currentState = state;
    if (animator) animator->setInteger("state", state);
    if (!runs || !gameObject()->activeInHierarchy()) return;
    // This runs on every step of a walk, so without the two flags a new line would start on each
    // one.
    if (state == MOVE_BACK_ANIM && !isPlayBackSound) playVoice(false);
    if (state == RUN_ANIMATION && !isPlayForwodSound) playVoice(true);
}

// ---- attacks on animation events --------------------------------------------------------------

void HeroMovement::swordAttacked() {
    if (!actsHere()) return;
    SoundManager::Play(SOUND::HERO_ATTACKED_MILI);
    PlayAttackedSound();
    Vec3 box = getCollisionBoxPosition();
    auto hits = engine::Physics2D::boxCastAll({box.x, box.y}, {millieCollisionBoxSize.x, millieCollisionBoxSize.y}, 0,
                                              {directionToAttack.x, directionToAttack.y}, 0,
                                              CombatRules::maskOf(layerIdAttacked));
    // One swing hits every object in the box, whatever its tag.
    std::vector<engine::Ref<PlayerProperties>> victims;
    for (const auto& hit : hits)
        if (auto* go = hit.gameObject())
            if (auto* p = go->getComponent<PlayerProperties>()) victims.emplace_back(p);
    // A hit can destroy other objects, so the victims are held as references and each is tested
    // again before its turn.
    for (auto& v : victims)
        if (v) CombatRules::hit(CombatRules::HitSource::BoxCast, *v, properties.get(), damageSword);
}

void HeroMovement::swordAnimOver() {
    // Leaving the attack state is what lets fixedUpdate choose again.
    if (actsHere()) setState(IDOL_ANIM);
}

void HeroMovement::shootAnimationOver() {
    if (actsHere()) setState(IDOL_ANIM);
}

void HeroMovement::triggerShootArrow() {
    // Narrower than actsHere: a departed player's hero throws no arrow here unless it is a bot.
    if (!isMineUpdated() && !isBotHero()) return;
    PlayAttackedSound();
    throwArrow(UtilSingleton::getAngle(positionToCheck(), hitPosition));
}

// The angle passed in is not used; HeroArrow works it out from the same two points.
void HeroMovement::throwArrow(float) {
    if (!properties || !rangeWeaponSpwanObject || !rangeWeaponSpwanObjectUp) return;
    HeroArrow::Shoot(*this, *properties, positionToCheck(), hitPosition, rangeWeaponSpwanObject->transform(),
                     rangeWeaponSpwanObjectUp->transform(), heroSight);
}

// ---- sounds ---------------------------------------------------------------------------------

void HeroMovement::playVoice(bool forward) {
    static constexpr std::array<SOUND, 5> forwardLines{SOUND::HERO_FORWORD_5, SOUND::HERO_FORWORD_1,
                                                       SOUND::HERO_FORWORD_2, SOUND::HERO_FORWORD_3,
                                                       SOUND::HERO_FORWORD_4};
    static constexpr std::array<SOUND, 3> backLines{SOUND::HERO_BACK_3, SOUND::HERO_BACK_1, SOUND::HERO_BACK_2};
    (forward ? isPlayForwodSound : isPlayBackSound) = true;
    if (forward) SoundManager::Play(forwardLines[Util::getRandom(1, 500) % 5]);
    else SoundManager::Play(backLines[Util::getRandom(1, 300) % 3]);
    startCoroutine(voiceLock(forward));
}

// Holds the line back for 5 seconds. Each direction has its own flag, so turning round can speak
// at once.
engine::Coroutine HeroMovement::voiceLock(bool forward) {
    co_await engine::WaitForSeconds(5);
    (forward ? isPlayForwodSound : isPlayBackSound) = false;
}

void HeroMovement::PlayAttackedSound() {
    // Sword and arrow share the counter, and only a count divisible by 3 speaks.
    if (++counterPlayAttackedSound % 3 != 0) return;
    int r = Util::getRandom(1, 500) % 5;
    // Needs the four values after HERO_ATTACKED_1 to follow it in the enum; one inserted between
    // them would play the wrong sound.
    SoundManager::Play(static_cast<SOUND>(static_cast<int>(SOUND::HERO_ATTACKED_1) + r));
}

void HeroMovement::PlayFootSound() {
    int r = Util::getRandom(1, 400) % 4;
    // The same holds for HERO_FOOT_STEP_1 and the three values after it.
    SoundManager::Play(static_cast<SOUND>(static_cast<int>(SOUND::HERO_FOOT_STEP_1) + r));
}

// ---- status reactions and the hit flash --------------------------------------------------------

void HeroMovement::SetAnimationSpeed(float s) {
    // The product is stored because EffectParts reads it to tell a slowed hero from a normal one.
    playbackSpeed_ = s * PLAYBACK_SPEED;
    if (animator) animator->setSpeed(playbackSpeed_);
}

namespace {
engine::Color pink() { return UtilSingleton::refrence ? UtilSingleton::refrence->PINK_COLOR : UtilSingleton::DEFAULT_PINK_COLOR; }
engine::Color freez() {
    return UtilSingleton::refrence ? UtilSingleton::refrence->FREEZ_COLOR : UtilSingleton::DEFAULT_FREEZ_COLOR;
}
engine::Color redLight() {
    return UtilSingleton::refrence ? UtilSingleton::refrence->RED_LIGHT_COLOR : UtilSingleton::DEFAULT_RED_LIGHT_COLOR;
}
}  // namespace

void HeroMovement::RageApplied() {
    tint(pink());
    SetAnimationSpeed(properties ? properties->calculateTotalSpeed(1) : 1);
    // Counted so that EffectParts can return to pink after a hit flash during rage.
    ++counterRage;
}

void HeroMovement::RageRemoved() {
    tint(engine::Color::white());
    SetAnimationSpeed(1);
    --counterRage;
}

void HeroMovement::FreezApplied() {
    tint(freez());
    // Speed 0 holds the clip where it is, so an attack caught by the freeze continues from there
    // afterwards.
    SetAnimationSpeed(0);
}

void HeroMovement::FreezedRemoved() {
    tint(engine::Color::white());
    SetAnimationSpeed(1);
}

void HeroMovement::StunApplied() {
    tint(freez());
    // A STUNE_SPEED of 0.45 leaves 0.55 of the normal rate. Only the clips slow down; the walking
    // speed is not changed here.
    SetAnimationSpeed(1 - BlasteffectIceMagician::STUNE_SPEED);
}

void HeroMovement::StunRemoved() {
    tint(engine::Color::white());
    SetAnimationSpeed(1);
}

// Ending a flash chooses the tint from the current status rather than a remembered colour. A
// slowed or frozen hero comes first, then rage, then white.
void HeroMovement::EffectParts(bool on) {
    if (on) tint(redLight());
    else if (playbackSpeed_ < 1) tint(freez());
    else if (counterRage > 0) tint(pink());
    else tint(engine::Color::white());
}

void HeroMovement::StartHitEffect() { startCoroutine(hitEffect()); }

// Shows two red flashes, on for 0.05 s, off for 0.05 s and on again for 0.05 s. The status is read
// at each off, so a freeze that begins during the flash keeps its tint.
engine::Coroutine HeroMovement::hitEffect() {
    SoundManager::Play(SOUND::SOUND_ATTACKED_GOT_HIT);
    EffectParts(true);
    co_await engine::WaitForSeconds(0.05);
    EffectParts(false);
    co_await engine::WaitForSeconds(0.05);
    EffectParts(true);
    co_await engine::WaitForSeconds(0.05);
    EffectParts(false);
    co_await engine::WaitForNextFrame();
}

// ---- health figures, damage and death -----------------------------------------------------------

void HeroMovement::SetSELF_HERO_HEALTH(float h) {
    SELF_HERO_HEALTH = h;
    // The setters refresh the HUD with the figure; start assigns the statics directly and
    // refreshes once itself.
    if (HudCrown::instance) HudCrown::instance->UpdateHealthCount();
}

void HeroMovement::SetENEMY_HERO_HEALTH(float h) {
    ENEMY_HERO_HEALTH = h;
    if (HudCrown::instance) HudCrown::instance->UpdateHealthCount();
}

namespace {
// A bar never divides by a maximum of 0 or less.
float fillOf(float h, float maxHealth) { return maxHealth > 0 ? h / maxHealth : 0; }
}  // namespace

// h is the health left after the hit, not the damage. This client judges both heroes in a local
// match, the opponent's hero online, and its own once no opponent is connected.
void HeroMovement::OnDamaged(float h) {
    const bool local = LoadingScene::IS_OFFLINE_MODE;
    const bool connected = GloalConstants::isOpponentConnected;
    const bool opponentsHero = gameObject()->layer() == LAYER_ENEMIES;
    // Online, the hero this client runs is hit here only by what both clients apply to their own
    // copies (a fire pit). The opponent's client computes that hit on its copy and sends the result,
    // so here it must neither decide the match nor send anything.
    if (!local && connected && isMineUpdated()) return;

    UtilSingleton* hub = UtilSingleton::refrence;
    if (h == 0) {
        // The top bar is refreshed once the crowns of this death are set, not before.
        if (local) {
            if (isAllies_InOfflineMode) EnemyMovement::Set_ENEMY_STAR_COLLECTED(3);
            else EnemyMovement::Set_HERO_STAR_COLLECTED(3);
            if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
            if (hub) hub->WonLoseOccured(isAllies_InOfflineMode);
        } else {
            bool decided = true;
            // The flag means the same on both clients: true when the master's hero fell. The
            // master sees the opponent fall as false, while the other client sees the same role
            // reversed as true.
            bool flag = false;
            if (opponentsHero) {
                EnemyMovement::Set_HERO_STAR_COLLECTED(3);
                flag = !IsMasterClientUpdated();
            } else if (gameObject()->layer() == LAYER_ALLIES && !connected) {
                EnemyMovement::Set_ENEMY_STAR_COLLECTED(3);
                flag = IsMasterClientUpdated();
            } else {
                decided = false;
            }
            if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
            if (decided && hub) {
                // The direct call settles the result here at once, and the message carries the
                // same flag to the room.
                hub->WonLoseOccured(flag);
                hub->callRPC("WonLoseOccured", engine::room::RpcTarget::All, {engine::Value(flag)});
            }
        }
    }

    if (local) {
        // A local match sets either figure here. Online only the opponent's is set here, and this
        // client's own is left to otherGotDamaged.
        if (isMineUpdated()) SetSELF_HERO_HEALTH(h);
        else SetENEMY_HERO_HEALTH(h);
        if (heroMovementBoat) heroMovementBoat->GotDamegeByEnemy();
    } else if (opponentsHero) {
        SetENEMY_HERO_HEALTH(h);
    }
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    const float fill = fillOf(h, properties ? properties->maxHealth : 0);
    if (helathBar) helathBar->setProgress(fill);
    if (fill <= LOW_HEALTH && !GloalConstants::isOpponentBoatMode) helthCotion();
    if (!local && connected && opponentsHero) {
        // The resulting health is sent, not the damage, so the peer does not scale the hit a
        // second time.
        callRPC("otherGotDamaged", engine::room::RpcTarget::Others, {engine::Value(h)});
    } else if (!local && !connected && !opponentsHero) {
        // With no peer to send the result back, this client takes that part for its own hero.
        otherGotDamaged(h);
    }
}

void HeroMovement::otherGotDamaged(float h) {
    // Tested before the clamp, because std::max(0.f, h) turns a NaN into 0 and the hero would
    // count as dead.
    if (!std::isfinite(h)) {
        engine::log::warning("otherGotDamaged: a health that is not a number was dropped");
        return;
    }
    // On the opponent's copy the value would end up in this client's own health figure.
    if (!isMineUpdated()) {
        engine::log::warning("otherGotDamaged: not for a hero this client runs; dropped");
        return;
    }
    h = std::max(0.f, h);
    if (gameObject()->activeInHierarchy()) StartHitEffect();
    if (helathBar) helathBar->setProgress(fillOf(h, properties ? properties->maxHealth : 0));
    if (properties) properties->health = h;  // no event: the peer has already judged this hit
    SetSELF_HERO_HEALTH(h);
    // Only the crowns are set here; the outcome itself is announced by the client that judged the
    // hit.
    if (h <= 0) {
        EnemyMovement::Set_ENEMY_STAR_COLLECTED(3);
        if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    }
    if (UtilSingleton::refrence && gameObject()->activeInHierarchy()) UtilSingleton::refrence->enableBlloodImage();
}

// A peer may start attack clips only. The animator is set directly, since setState refuses a
// connected player's copy, and currentState stays as it was.
void HeroMovement::callFourceAnimation(int state) {
    if (state != HIT_SWORD_1_ANIM && state != HIT_SWORD_2_ANIM && state != HIT_SWORD_3_ANIM && state != HIT_ARROW) {
        engine::log::warning("callFourceAnimation: state " + std::to_string(state) + " is not an attack; dropped");
        return;
    }
    if (animator) animator->setInteger("state", state);
}

void HeroMovement::setNetWorkPosition(Vec2 position) {
    m_NetworkPosition = position;
    // Measured once for each received position; fixedUpdate derives its pace from this gap, not
    // from the shrinking rest.
    m_Distance = rigidBody ? Vec2::distance(rigidBody->position(), position) : 0;
}

void HeroMovement::serialize(engine::room::SerializeStream& stream, const engine::room::MessageInfo&) {
    if (stream.isWriting()) {
        // A hero without a body sends its transform's position.
        Vec2 p = rigidBody ? rigidBody->position() : Vec2{transform().position().x, transform().position().y};
        stream.sendNext(engine::Value(p.x));
        stream.sendNext(engine::Value(p.y));
        return;
    }
    float x = 0, y = 0;
    // x is read before y, in the order they are sent. Nothing is stored until both pass, so a
    // dropped update leaves the last accepted goal in force.
    if (!stream.receiveFloat(x) || !stream.receiveFloat(y) || std::fabs(x) > STREAM_MAX_X ||
        std::fabs(y) > STREAM_MAX_Y) {
        engine::log::warning("hero stream: a position that is not two floats on the lane was dropped");
        return;
    }
    setNetWorkPosition({x, y});
}
