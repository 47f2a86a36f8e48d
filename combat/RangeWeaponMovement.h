#pragma once
// Every thrown or dropped projectile: takes its damage for the thrower's card level, its launch
// sound and velocity, keeps its nose along its flight, may expire past its thrower's sight, and on
// contact damages what it hit, leaves a blast, or both, and is removed. Only the client that runs it
// (or the one left, or the one device of a local match) decides its hits; the other copy just flies.
#include <string>
#include <vector>

#include "combat/HeroMovement.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class EnemyMovement;
class PlayerProperties;
namespace engine {
class Collider2D;
class Rigidbody2D;
}  // namespace engine

class RangeWeaponMovement : public PhotonSuperclass {
public:
    // How far past its thrower's sight a projectile flies before it expires.
    static constexpr float EXPIRY_MARGIN = 1.5f;
    // A projectile that fell past the end of the ground is removed here, where it is decided.
    static constexpr float KILL_FLOOR_Y = -20;

    engine::Vec2 speed{12, 6};
    bool isGoingForward = false;
    engine::Ref<engine::Rigidbody2D> rigidBody;
    float damage = 1;
    bool isDamageToSingleEnemy = false;
    bool isSingleDamageDone = false;
    bool useExternalBlast = false;
    engine::TemplateRef prefebName;  // the blast (or, for the bottles, the zone) it leaves
    int associatedCharactorIndex = -1;
    engine::Ref<PlayerProperties> ownersProperties;
    bool manageDirectionByMyOwn = false;
    engine::Ref<EnemyMovement> enemyMovement;
    engine::Ref<HeroMovement> heroMovement;
    bool isOld = false;
    bool isBlastWithoutDamage = false;
    engine::Vec3 posStart;  // where the owner was bound; a copy never bound keeps the origin
    float moreSpeed = 0;
    std::vector<engine::Ref<PlayerProperties>> listSeeThrowArcher;
    bool isDistroy = false;  // local matches: already left its blast and was removed
    // Set by every removal; contacts and expiry after it do nothing, so a projectile touching two
    // things in one step, or expiring on several steps of one frame, leaves one blast.
    bool removalRequested = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onTriggerEnter2D(engine::Collider2D* other) override;
    void onDestroy() override;

    virtual void SetOwnerProperties(PlayerProperties* ownersProperties);
    void SetOwnerHeroProperties(PlayerProperties* ownersProperties);
    virtual void setAngle(float angle);
    virtual void FixedUpdateOfflineMode();
    virtual void setSpeed(engine::Vec2 speed);
    virtual void OnTriggerEnter2DOffLine(engine::Collider2D* other);

    float calculateDamage(float damage) const;
    void applyUpgradeSystem();
    void playArrowSound() const;
    // The sight the expiry falls back to when the projectile has no thrower.
    float GetAttackSight() const;
    void flipXVelocity();
    void destoryObj() { removeProjectile(); }

    static float GetAttackSight(int kind);

protected:
    bool isSeeThrowArcher() const;
    void removeProjectile();
    // Creates `prefebName` here; a bound blast gets this projectile's owner.
    void createBlast(bool bound);
    // Steps 2 and 3 of a contact with the other side (own: this client's projectile hit an "enemy";
    // else the other side's hit a "hero"). markDistroy: local matches note a bound blast made.
    void hitOtherSide(engine::Collider2D* other, bool ownSide, bool markDistroy);
    void contactGround(bool markDistroy);
    void faceFlight();
    bool expired() const;
    void forgetOfflineEntry();

private:
    int viewIdAtStart_ = 0;
};
