#pragma once
// The knife dwarf (kind 19): holds still half a second after it appears, also when re-created.
#include "units/PlainSoldier.h"

class DwarfKnife : public PlainSoldier {
public:
    DwarfKnife();
    void fields(engine::Fields& f) override;
    void awake() override;
    // The hit effect, shown on this copy when the owner strikes.
    void callAttackedRPC() { playHitEffect(); }
    void start() override;
};
