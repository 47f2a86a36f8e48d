#pragma once
// The catapult: a rolling siege engine on the base's steps whose sounds and channel particle follow
// its state. Every state change is told to the other client, whose copy replays the sounds by its
// own state. Its stone flies by the catapult launcher, and a life that runs out ends it quietly.
#include "units/EnemyMovement.h"

namespace engine {
class ParticleEffect;
struct Bone;
}  // namespace engine

class Catapault : public EnemyMovement {
public:
    static constexpr const char* BONE_NAME = "Particle";

    engine::Ref<engine::ParticleEffect> particleChakra;
    engine::Bone* armBone = nullptr;  // a bone of this unit's own skeleton, found at start

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void setState(int state, bool setAnim) override;
    void AttackImpl() override;

    // The sounds and the channel particle of the current state.
    void callRuningSound();

protected:
    void lifeRanOut() override;

private:
    void followBone();
    void callRuningSoundFromPeer();
};
