#pragma once
// The one behaviour of every unit, hut and tower on the lane: deployment and spawn wait, stats of
// its card level, side and facing, target search, walking, the attack cycle driven by animation
// events, damage, status tints, death, crowns and the end of the match. Kinds replace a few of the
// virtual operations and reuse the protected steps instead of copying them.
// Face: the hero and the projectiles find, read and hit units.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "units/UnitSpawnData.h"

class PlayerProperties;
class Progressbar;
class SpineEventsAnim;
namespace engine {
class AnimController;
class BoxCollider2D;
class Collider2D;
class ParticleEffect;
class Rigidbody2D;
class Skeleton;
struct RaycastHit2D;
}  // namespace engine

// Child spawning, life decay and the behaviour switches of huts and buildings.
struct TowerBehaviour {
    bool enableChildrenSpwaning = false;
    bool stopMovement = false;
    float spwanDuration = 3;          // seconds between children, before rage
    engine::TemplateRef charactorToSpwan;
    bool enableAttackBehaviour = true;
    float lifeSpwan = 30;             // seconds a decaying building lives
    bool enableAutoLifeReduction = false;
    void fields(engine::Fields& f);
};

class EnemyMovement : public PhotonSuperclass {
public:
    EnemyType enemyType = EnemyType::Nun;
    int levelUpgrade = 0;
    engine::Vec3 directionToAttack{1, 0, 0};
    float movementSpeed = 1;
    float delayAfterAttack = 2;
    float delayBeforeAttack = 2;
    float delay1stAttacke = 0;
    float attacksight = 3;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    engine::Ref<engine::AnimController> animator;
    engine::TemplateRef nameOfweapon{"archerarrowweapon"};
    engine::Ref<engine::GameObject> weaponSpwaner;
    engine::Ref<PlayerProperties> properties;
    engine::Ref<Progressbar> healthBar;
    engine::Ref<engine::BoxCollider2D> collider;
    bool isMillieAttack = true;
    engine::Vec3 milliBoxColliderSize{0.2f, 1.3f, 1};
    engine::Vec3 milliBoxColliderStart{0.2f, 1.3f, 1};
    float millieDamage = 1;
    bool isAreaDamage = false;
    engine::Vec3 arialCollsionStartPostion{};
    engine::Vec3 arialCollsionSize{};
    bool isArialEnemy = false;
    bool isShootArialEnemy = false;
    bool enableFixAngleThrow = false;
    bool doNotSyncXPosition = false;
    TowerBehaviour towerProperties;
    bool checkAttackImplDuplicacy = false;
    engine::Vec2 m_NetworkPosition{};
    bool isWaitToSpwan = false;
    engine::Ref<SpineEventsAnim> spineEventAnim;
    int currentState = 0;
    static inline int HERO_STAR_COUNT = 0;
    static inline int ENEMY_STAR_COUNT = 0;
    bool askForPosition = false;
    int counterStune = 0;
    bool isBlastAtDeath = false;
    bool dieAfterAttack = false;
    float lastSpwanTime = -1;
    int counterRage = 0;
    bool isAttacking = false;
    engine::Vec3 groundPositionToCheck{};
    float groundAttackRange = 0;
    engine::Vec3 hitPoint{};
    float m_Distance = 0;
    bool DieEffectInstanitated = false;
    // Dwarf and fire-bat deploys in the current half second, and when that window opened (game
    // time). A time stamp rather than a reset timer on a unit, so a unit that dies at once cannot
    // leave the window open for the rest of the run.
    static inline int counterDrwaf = 0;
    static inline double counterDrwafStart = -1e9;

    // Received x positions further out than this are not a lane position.
    static constexpr float LANE_LIMIT_X = 40;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;  // the physics-step update
    void onTriggerEnter2D(engine::Collider2D* other) override;
    void onTriggerExit2D(engine::Collider2D* other, engine::TriggerExitCause cause) override;
    void serialize(engine::room::SerializeStream& stream, const engine::room::MessageInfo& info) override;

    // ---- the overridable operations --------------------------------------------------------
    virtual int getAttackState() { return 3; }
    virtual int getRunState() { return 1; }
    virtual int getIdolState() { return 0; }
    // A unit resynchronised after a rejoin stops holding still; only kinds that hold override it.
    virtual void leaveIdolState() {}
    virtual int getWinState() { return 11; }
    virtual void StartHitEffect();
    virtual void EffectParts(bool enable);
    virtual void onDamage(float newHealth);
    virtual void reduceHealthRPC(float health);
    virtual void applyUpgradeSystem();
    virtual void SetToApplyUpgradeSystem(int level);
    virtual void TowerSpwanCallBack();
    virtual void setState(int state, bool setAnim);
    virtual void AttackImpl();
    virtual void AttackImplOffLine();
    virtual void isAttackAnimOver();
    virtual engine::Vec3 posiitonToCehck();
    virtual void FixedUpdateOfflineMode();
    virtual float getMaxHealth();
    virtual void Feet_Sound() {}
    virtual void DieEffect(engine::Vec3 position);

    // The attack state the attack sequence ends in (kinds with several attacks choose here), and
    // every attack state whose clip must raise the attack and end events.
    virtual int attackStateNow() { return getAttackState(); }
    virtual std::vector<int> attackStates() { return {getAttackState()}; }

    int getDieState() const { return 2; }
    int GetLevelUpgrade() const { return levelUpgrade; }
    engine::Vec3 getHitPoint() const { return hitPoint; }
    engine::Vec3 getCollisionBoxPosition();
    // The unit's position raised by the full height of its collider: the sight origin of the
    // aiming kinds, the towers and the guns.
    engine::Vec3 topOfCollider();

    // ---- start-up --------------------------------------------------------------------------
    void SetIsWaitToSpwan(bool wait);
    void DoAlfaParts(bool enable);
    static float GetSpwanEffectScale(int kind);
    void SpwanEffectManage(int kind, float scale);
    void SoundDeploy();
    void resetMovementDirection();

    // ---- damage, death, crowns, end of match ---------------------------------------------------
    void callDeadAnimation();
    static void Set_HERO_STAR_COLLECTED(int starCollected);
    static void Set_ENEMY_STAR_COLLECTED(int starLose);
    void CheckWinState();
    void LooseDieAll();
    void FreezApplied();
    void FreezedRemoved();
    void StunApplied();
    void StunRemoved();
    void RageApplied();
    void RageRemoved();

    // ---- network position and children ----------------------------------------------------------
    void setNetWorkPosition(float x, float y);
    bool IsAtLeftSide() const { return isImAtLeft; }
    // The actor a child is handed to: the local player for a local spawner, else the first other
    // player; none (logged) when the room lists nobody else.
    std::optional<int> getPlayer();

    static float GetAnagleEnemy(float startAngle, float endAngle, float attacksight, float diff);

    // The per-match statics back to their battle-start values.
    static void ResetBattleStatics();
    // What is wrong with this unit as authored (attack clips, throw range, decay, spawning), one
    // line per problem naming the template and the path; logged as errors when the unit wakes.
    virtual std::vector<std::string> templateProblems();

    // True once a release (a split, an unload, a squad, a dropped bottle) has run; a unit releases
    // once however many paths reach it in one frame.
    bool released() const { return released_; }
    // True once this client asked for the unit's network destruction.
    bool destroyRequested() const { return destroyRequested_; }

protected:
    // ---- reusable steps of the physics-step update ----------------------------------------------
    // A local unit tears itself down while the battle's objects are being removed (not in bot matches).
    bool TearDownStep();
    // Frozen, waiting to spawn, paused or after the result: only the end-of-match check runs.
    bool HoldStep();
    bool isHeld() const;
    // A copy follows its owner's accepted position.
    void SmoothingStep();
    // Huts and buildings release children on their rhythm and decay over their life.
    void SpawnAndDecayStep(bool online);
    void SpawnStep(bool online);
    void DecayStep();
    // A decaying unit's life ran out on the client that runs it: the death presentation and the
    // network destruction. Kinds that go without the presentation replace it.
    virtual void lifeRanOut();
    // Looks for a target on the layer and starts the attack; false when nothing counts.
    bool SearchStep(int layer);
    // Moves along the lane by the rage-scaled speed; sign is +1 toward larger x.
    void WalkStep(float sign, bool forceAnim);
    // The layer this unit's searches and hits aim at.
    int targetLayer() const;
    int offlineTargetLayer() const { return isAllies_InOfflineMode ? layerEnemies() : layerAllies(); }
    // The hit of one attack on a layer: the melee box or a thrown projectile.
    void HitStep(int layer);
    // The melee box cast on a layer: the first body, or every body.
    engine::RaycastHit2D MeleeBoxCast(int layer);
    std::vector<engine::RaycastHit2D> MeleeBoxCastAll(int layer);
    // A found target starts the attack cycle.
    void BeginAttack();
    // One hit of this unit's damage on a body; false when the body has no health.
    bool StrikeBody(engine::GameObject* body, float damage);
    // The older projectile launch: the aim angle (or the fixed-angle flip) as the only data, bound
    // to this unit.
    void OldLaunchStep();
    // A building (a health component of a placed tower) or a hero.
    static bool isBuildingOrHero(const engine::GameObject* go);
    // A building or hero hit taken as the target (contact point as hitPoint); with tagBuildings a
    // building must also carry a side's tag, with tagAll anything must.
    bool takeBuildingOrHero(const engine::RaycastHit2D& hit, bool tagBuildings, bool tagAll);
    // The aerial box and the sight or ground ray of a thrower, taking the hit's contact point.
    bool RangedContactSearch(int layer, bool needTag);
    // A counting hit (tagged as a side) with its contact point as hitPoint.
    bool takeContactTarget(const engine::RaycastHit2D& hit, bool needTag);
    // A launcher variant: the shot from a muzzle at hitPoint with its launch data and range.
    using Launcher = void (*)(EnemyMovement& unit, engine::Transform& muzzle, const engine::ValueArray& launch, float range);
    // A throw at hitPoint from a muzzle (the unit's own by default), by the standard launcher unless
    // another is given.
    void ThrowStep(engine::GameObject* from = nullptr, Launcher launcher = nullptr, bool logFlip = true);
    // The launch data of a shot from `from` at hitPoint: the aim angle, or the fixed angle and flip.
    engine::ValueArray launchDataFrom(engine::Vec3 from, bool logFlip = true) const;
    // The physics step's online part after the early exits; forceWalkAnim rewrites the run state
    // on every walking step.
    void OnlineStep(bool forceWalkAnim);

    // A spawner that is not this client's releases only once the opponent has been gone for
    // timeWait3Sec of battle clock.
    bool mayRelease();
    // Network-creates charactorToSpwan at the exit with the data, hands it to getPlayer() when
    // asked and records it; nullptr when nothing was made.
    engine::GameObject* releaseChild(engine::ValueArray data, bool handOver);
    // The hit flash and the health bar of a damage event at health h.
    void showDamage(float h);
    // Online with the opponent there a copy hands its damage to the owner and hides at death; true
    // when it did.
    bool passDamageToOwner(float h);
    // The damage event of a kind that releases something at its death, up to the release: true when
    // this copy is to release now (offline, or a local unit with the opponent away); a copy of an
    // absent opponent's unit only hides.
    bool releaseAtDeath(float h);
    // Sets the health (a peer's word or the unit's own), with the flash and the bar.
    void takeHealth(float health);
    // "templates/NAME.json: path: " for a line of templateProblems.
    std::string templatePlace();
    // A line for out when no template is named `name`.
    void requireTemplate(std::vector<std::string>& out, const std::string& name);
    // Plays an effect again from its start; a missing one is skipped.
    static void restartEffect(engine::ParticleEffect* e);
    // A vector a peer sent is usable: finite and within the lane.
    static bool onLane(engine::Vec3 v);
    // Claims the unit's one release; false when it already ran.
    bool tryRelease();
    // Network-destroys the unit once; later calls do nothing.
    void networkDestroy();
    // This client owns the unit's network view.
    bool ownsView();
    // Network-creates a template; nullptr (logged) when the room service made nothing.
    engine::GameObject* networkCreate(const std::string& templ, engine::Vec3 position, engine::Vec3 rotation,
                                      engine::ValueArray data, bool takeoverAllowed = false);
    // An effect call to the other client. Outside a room nobody receives it: the first dropped call
    // of each name in a battle is logged, later ones are not.
    void sendEffectRpc(const std::string& method, engine::ValueArray args = {});
    engine::Skeleton* skeleton() const;
    void tint(engine::Color c);
    void setAnimSpeed(float s);
    float animSpeed() const;
    float rageScaled(float v) const;
    engine::Vec3 position() const;
    void setSide(bool local);
    engine::Coroutine StartWait(float waitTime);
    engine::Coroutine Attack(float delayBefore);
    engine::Coroutine attackOver();
    engine::Coroutine Distroy();
    engine::Coroutine hitFlash();

    static bool offline();
    static bool botMatch();
    static bool opponentConnected();
    static int layerAllies();
    static int layerEnemies();
    static bool isTower(EnemyType k) { return k == EnemyType::TOWER_ARROW_PLACABLE || k == EnemyType::TOWER_CANNON; }

    const engine::ValueArray& instantiationData();
    int viewId();
    // Listens to the health component's damage and status events.
    void subscribe();
    // The computer's side in offline play: mirrored, sight and ground range turned toward smaller x.
    void mirrorForComputerSide();

private:
    void reduceHealthFromPeer(float health);
    void applyStats(float health, float damage, float lifeSpan, float spawnTime, const char* source);
    void spawnWait(const UnitSpawnData& data, bool resynced);
    // Turns the unit and its cast offsets the other way along x.
    void mirrorX();
    bool countingHit(const engine::RaycastHit2D& hit, bool boxCenter);
    engine::Vec3 boundsCentre(const engine::RaycastHit2D& hit);
    void towerCrownsOnline(bool masterLost);
    void announceResult(bool masterLost, bool localToo);

    bool released_ = false;
    bool destroyRequested_ = false;
    static inline std::set<std::string> warnedRpcs_;
};
