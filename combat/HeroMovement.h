#pragma once
// The hero of each side: set-up, touch or bot steering, the camera, the automatic sword and arrow
// attack on animation events, sounds and status tints; its damage, death and crowns; and, on the
// other client, the copy that follows the owner's position stream.
#include <string>

#include "net/PhotonSuperclass.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

class PlayerProperties;
class Progressbar;
class Parallaxing;
class SpineEventsAnimHero;
class HeroMovementBoat;
namespace engine {
class AnimController;
class BoxCollider2D;
class Rigidbody2D;
class Skeleton;
struct RaycastHit2D;
}  // namespace engine

class HeroMovement : public PhotonSuperclass {
public:
    // Physics layers: this client's side, the other side, and their rolling logs.
    static constexpr int LAYER_ALLIES = 8;
    static constexpr int LAYER_ENEMIES = 9;
    static constexpr int LAYER_ALLIES_LOG = 10;
    static constexpr int LAYER_ENEMIES_LOG = 11;
    static inline bool cameraInit = false;
    static inline bool isCameraFliped = false;  // the right-hand player of an online match sees a mirrored view

    // The own and the opponent's hero health as this client knows them; the HUD and result read them.
    static inline float ENEMY_HERO_HEALTH = 0;
    static inline float SELF_HERO_HEALTH = 0;
    static inline float MAX_ENEMY_HERO_HEALTH = 0;
    static inline float MAX_SELF_HERO_HEALTH = 0;

    static constexpr float xFixHero = 6.5f;  // camera centre ahead of the hero
    static constexpr float PLAYBACK_SPEED = 1.3f;
    static constexpr float LOW_HEALTH = 0.25f;
    // Stream positions outside the lane by more than this are refused.
    static constexpr float STREAM_MAX_X = 50;
    static constexpr float STREAM_MAX_Y = 20;

    enum ANIM_STATE {
        IDOL_ANIM = 0,
        HIT_SWORD_1_ANIM = 1,
        HIT_SWORD_2_ANIM = 2,
        HIT_SWORD_3_ANIM = 3,
        RUN_ANIMATION = 4,
        MOVE_BACK_ANIM = 5,
        HIT_ARROW = 6,
        LOST_ANIMATION = 10,
        WIN_ANIMATION = 11,
    };

    engine::Ref<SpineEventsAnimHero> spineEventAnim;
    engine::Ref<HeroMovementBoat> heroMovementBoat;
    int layerIdAttacked = 0;
    int levelUpgrade = 0;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    float speed = 1;
    engine::Vec3 cameraDiffrence;
    engine::Vec3 move;
    float heroSight = 5;
    int currentState = IDOL_ANIM;
    engine::Ref<engine::AnimController> animator;
    engine::Ref<engine::GameObject> rangeWeaponSpwanObject;    // muzzle for targets below 0
    engine::Ref<engine::GameObject> rangeWeaponSpwanObjectUp;  // muzzle for targets at 0 or above
    float damageSword = 2;
    engine::Ref<Parallaxing> paralaxingObject;
    engine::Vec3 directionToAttack{1, 0, 0};
    engine::Ref<Progressbar> helathBar;
    engine::Ref<PlayerProperties> properties;
    engine::Ref<engine::BoxCollider2D> collider;
    engine::Vec3 hitPosition;
    float m_Distance = 0;
    engine::Vec2 m_NetworkPosition;
    engine::Vec3 millieCollisionBoxSize{1.2f, 1.6f, 1};
    engine::Vec3 millieCollisionBoxPosition{1.2f, 1.6f, 1};
    engine::Vec3 arialCollsionStartPostion;
    engine::Vec3 arialCollsionSize;
    bool isOpponentBoatMode = false;
    engine::Event<> helthCotion;  // health at a quarter or below, on every such hit
    int counterRage = 0;
    bool isPlayForwodSound = false;
    bool isPlayBackSound = false;
    float xLeftHeroExtrimCameraMove = -20.6f;
    float xRightHeroExtrimCameraMove = 5.7f;
    bool isCameraMoveReady = true;
    int counterPlayAttackedSound = 2;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void serialize(engine::room::SerializeStream& stream, const engine::room::MessageInfo& info) override;

    void setState(int state);
    static void SetSELF_HERO_HEALTH(float h);
    static void SetENEMY_HERO_HEALTH(float h);
    void SetAnimationSpeed(float s);
    void applyUpgradeSystem();
    int getHorizontalAxies() const;
    engine::Vec3 positionToCheck() const;
    engine::Vec3 getCollisionBoxPosition() const;

    // Animation events, through the relay.
    void swordAttacked();
    void swordAnimOver();
    void triggerShootArrow();
    void shootAnimationOver();
    void PlayFootSound();
    void PlayAttackedSound();

    // Status reactions.
    void RageApplied();
    void RageRemoved();
    void FreezApplied();
    void FreezedRemoved();
    void StunApplied();
    void StunRemoved();
    void EffectParts(bool on);
    void StartHitEffect();

    // Damage, death and the network copy.
    void OnDamaged(float h);
    void otherGotDamaged(float h);
    void callFourceAnimation(int state);
    void setNetWorkPosition(engine::Vec2 position);

    // The bot brain's tests, along directionToAttack.
    bool isEnemyInAirAttackedSide() const;
    bool isEnemyInRangeAttackedSide() const;
    bool IsMyGardOnFront() const;

    int GetCurrentState() const { return currentState; }
    int GetLevelUpgrade() const { return levelUpgrade; }
    bool IsAtLeftSide() const { return isImAtLeft; }
    // The bot's hero of a bot match (both flags set).
    bool isBotHero() const;
    // This client runs the hero, or it is the bot's hero, so its attacks count here.
    bool actsHere() const;
    float playbackSpeed() const { return playbackSpeed_; }

    // Every class-wide value back to process start (battle start and tests).
    static void ResetStatics();

private:
    engine::Skeleton* skeleton() const;
    void tint(engine::Color c);
    engine::RaycastHit2D airTest(int mask) const;
    engine::RaycastHit2D rangeTest() const;
    void mirror();
    void playVoice(bool forward);
    void throwArrow(float angle);
    engine::Coroutine voiceLock(bool forward);
    engine::Coroutine hitEffect();
    float playbackSpeed_ = PLAYBACK_SPEED;
};
