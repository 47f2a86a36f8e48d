#pragma once
// The log and the barrel: they roll a fixed distance from where they touch the ground, strike what
// they pass (each victim once per roll with an area box), and end in their own way.
#include <vector>

#include "units/EnemyMovement.h"

class RollingUnit : public EnemyMovement {
public:
    static constexpr float STRIKE_INTERVAL = 0.2f;

    std::vector<engine::Ref<PlayerProperties>> damageDoneObjectList;
    engine::Vec3 posDefault{};
    float fixDistanceTravel = 9;

    void fields(engine::Fields& f) override;
    void fixedUpdate() override;
    void FixedUpdateOfflineMode() override;
    void AttackImpl() override;
    std::vector<std::string> templateProblems() override;

    // A roll is under way.
    bool rolling() const { return static_cast<bool>(roll_); }

protected:
    // Starts a roll from here; a roll still running is stopped first, so rolls never run side by side.
    void startRoll();
    // One victim of an area strike, struck once per roll.
    virtual void strikeVictim(PlayerProperties& victim) = 0;
    // What the unit leaves when its roll is over.
    virtual void endRoll() = 0;
    // The step after the hold and copy checks: a building or hero on the sight ray ends the unit,
    // otherwise it rolls on by sign.
    void rollStep(int layer, float sign);
    // A held log does nothing; a held barrel checks the end of the match.
    virtual bool checksWinWhileHeld() const { return true; }

private:
    engine::Coroutine WaitTimeToDistry();
    engine::CoroutineHandle roll_;
};
