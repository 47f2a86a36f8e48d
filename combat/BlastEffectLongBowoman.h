#pragma once
// The long-bow arrow's blast: no damage and no sound; it falls until it touches the ground, then
// stays there, facing its side.
#include "combat/BlastEffect.h"

namespace engine {
class Collider2D;
}

class BlastEffectLongBowoman : public BlastEffect {
public:
    void start() override;
    void collisionCheck() override {}
    void onTriggerEnter2D(engine::Collider2D* other) override;

private:
    void applyFacing();
};
