#pragma once
// What every area blast shares: the kind that caused it, its damage box, its owner, which copy runs
// its life, which layer it hits, and leaving the resynchronisation table when it goes.
#include <vector>

#include "core/EnemyType.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

class PlayerProperties;

class AreaBlast : public PhotonSuperclass {
public:
    static constexpr float LIFE_TIME = 1;

    EnemyType enemyType = EnemyType::Nun;
    engine::Vec3 boxColliderSize{0.2f, 1.3f, 1};
    engine::Ref<PlayerProperties> ownersProperties;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;

    // Binds the owner; its side becomes the blast's in local matches. An owner without a networked
    // base leaves the side as it is.
    void SetOwnerProperties(PlayerProperties* owner);
    // The centre of the damage box.
    engine::Vec3 getCollisionBoxPosition() const;
    // The damage check, made once by the running copy.
    virtual void collisionCheck() {}
    // Faces the other way: the yaw is set to a half turn, not added to, so a copy created already
    // turned (a tower's debris takes the tower's rotation) or turned twice stays turned once.
    void turnAround();
    // Whether the rotation is the half turn about the vertical axis (within rounding).
    bool isTurnedAround() const;

protected:
    // The copy that runs the life: the one this client runs, or any once the opponent is gone or the
    // match is local.
    bool runsLife() const;
    // Every health component in the box on the layer this blast hits (an object with two colliders
    // there comes twice); false when this copy must leave the damage to the owner's copy.
    bool victims(std::vector<PlayerProperties*>& out, int& layer) const;
    engine::Coroutine destroyAfter(float seconds);
    // A blast's life: the damage check at once, the networked destroy `seconds` later.
    engine::Coroutine damageThenDestroy(float seconds);

private:
    int viewIdAtStart_ = 0;
};
