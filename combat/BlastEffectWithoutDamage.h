#pragma once
// A blast that only sounds and lives its second: entry puffs and hut remains.
#include "combat/AreaBlast.h"

class BlastEffectWithoutDamage : public AreaBlast {
public:
    void start() override;
    void PlaySoundBlast() const;
};
