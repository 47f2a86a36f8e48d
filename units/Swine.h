#pragma once
// The swine (kind 23): goes for buildings and heroes, online and offline.
#include "units/BuildingAttacker.h"

class Swine : public BuildingAttacker {
public:
    Swine() : BuildingAttacker(Row{false, true}) {}
    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void FixedUpdateOfflineMode() override;
    void AttackImpl() override;
    void Feet_Sound() override;
    void callAttckedAnimation();
};
