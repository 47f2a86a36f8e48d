#pragma once
// The battle ram (kind 37): goes for buildings and heroes only, charges after 5 s of walking with
// an empty melee box, and breaks apart at its impact (or when damage destroys it where it decides
// its own end), releasing the soldiers it carries.
#include <vector>

#include "units/ChargingUnit.h"

class BattleRam : public ChargingUnit {
public:
    static constexpr float WAIT_TIME_FOR_CHARGE = 5.0f;

    BattleRam() : ChargingUnit(Row{"enemy_2", "hero_2", 3, WAIT_TIME_FOR_CHARGE, SOUND::BATTAL_RAM_CHARGE, SOUND::NONE, true}) {}
    void fields(engine::Fields& f) override;
    void awake() override;
    void onDamage(float newHealth) override;
    void AttackImpl() override;
    virtual void ChargeSoundRPC();

    std::vector<engine::Ref<engine::GameObject>> spwanPosList;
    engine::TemplateRef nameOfSpwanSolider;

protected:
    bool searchStep(int layer, bool online) override;
    void startCharge() override;

private:
    void SpawnSolider();
};
