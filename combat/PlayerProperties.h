#pragma once
// Health and the four status effects (rage, fire pit, stun, freeze) of every damageable object.
// Every hit is a write through the Health setter; every change is announced by an event, so the
// object's own behaviour reacts without the attacker knowing what it hit.
// Face: the unit helpers read health and status.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Describable.h"
#include "platform/engine/Event.h"

// One rage effect in force: percentages added to damage and speed, and the zone that caused it.
struct RageRecord {
    int playerIndex = 0;
    float rageDamage = 0;
    float rageSpeed = 0;
    // Which application made it: its own timer acts on it alone, never on a later record of the
    // same zone (one stepping out and back in gets a fresh record and a fresh timer).
    unsigned serial = 0;
};

// One fire pit in force: health lost per tick, and the zone that caused it.
struct FirePitRecord {
    int playerIndex = 0;
    float firePitDamage = 0;
    unsigned serial = 0;  // as for rage
};

class PlayerProperties : public engine::Component, public engine::Describable {
public:
    // A status effect given this time has no timer (freeze excepted: every freeze is timed).
    static constexpr float NO_TIMER = -1;

    float health = 0;
    float maxHealth = 10;
    bool isFreezed = false;
    int freezCount = 0;
    bool isPlacableTower = false;  // a building: fire pits deal it their crown-tower damage
    std::vector<RageRecord> rageList;
    std::vector<FirePitRecord> firePitList;

    engine::Event<float> damageOccured;  // the new health, not the damage
    engine::Event<> rageApplied, rageRemoved;
    engine::Event<> firePitApplied, firePitRemoved;
    engine::Event<> stunApplied, stunRemoved;
    engine::Event<> feezedCallback, freezedOver;

    void fields(engine::Fields& f) override;
    // The dump shows where the object stands, its health and the effects on it.
    void describe(engine::Description& d) const override;

    float Health() const { return health; }
    // Ignored while the battle is paused. Stores max(value, 0) (a NaN stores 0, so it can still die)
    // and raises damageOccured on every write, even when the value did not change.
    void Health(float value);

    float getRageDamage() const;
    float getRageSpeed() const;
    float calculateTotalDamage(float damage) const;
    float calculateTotalSpeed(float speed) const;
    // An interval shortened by the rage speed; not bounded below, callers that loop on it clamp.
    float calculateTotalSpwanTime(float time) const;

    void applyRage(int playerIndex, float damage, float speed, float time);
    void removeRage(int playerIndex);
    void applyFirePit(int playerIndex, float damage, float time);
    void removeFirePit(int playerIndex);
    void applyStun(float time);
    void removeStun();
    void applyFreez(float time);

private:
    engine::Coroutine autoRageRemove(float time, unsigned serial);
    engine::Coroutine autoStunRemove(float time);
    engine::Coroutine freeFreezRoutine(float time);
    engine::Coroutine autoFirePitRemove(float time, unsigned serial);

    unsigned nextSerial_ = 0;
};
