#pragma once
// The rage zone: its own side's objects that touch it get faster and stronger for its lifeTime,
// counted from the moment each one entered. Its side is its isMineUpdated.
#include "combat/SpellZone.h"

class RageAmount : public SpellZone {
public:
    int playerIndex = 0;  // names this zone's records in the rage lists
    float rageDamage = 0;  // percent
    float rageSpeed = 0;   // percent

    void fields(engine::Fields& f) override;
    void applyUpgradeSystem() override;

protected:
    EnemyType cardKind() const override { return EnemyType::RAGE_CARD; }
    const char* zoneTag() const override;
    SOUND loopSound() const override { return SOUND::RAGE_CARD_LOOP; }
    bool removedWhenOffline() const override { return true; }
    void onStart() override;
};
