#pragma once
// The bomber dwarf (kind 8): throws its bombs through the base projectile path.
#include "units/PlainSoldier.h"

class DwarfBomber : public PlainSoldier {
public:
    DwarfBomber();
};
