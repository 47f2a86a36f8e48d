#pragma once
// The fire pit: the other side's objects that touch it burn once a second for its lifeTime,
// counted from the moment each one entered. Its side is its isMineUpdated.
#include "combat/SpellZone.h"
#include "platform/engine/Describable.h"

class FirePitAmount : public SpellZone, public engine::Describable {
public:
    int playerIndex = 0;  // names this zone's records in the fire-pit lists
    float firePitDamage = 0;    // per tick
    float crownTowerDamage = 1;  // per tick, to placed buildings

    void fields(engine::Fields& f) override;
    void applyUpgradeSystem() override;
    // The dump shows what each tick takes and how long the pit lasts.
    void describe(engine::Description& d) const override;

protected:
    EnemyType cardKind() const override { return EnemyType::FIRE_PIT; }
    const char* zoneTag() const override;
    SOUND loopSound() const override { return SOUND::FIRE_PIT_LOOP; }
    void onStart() override;
};
