#pragma once
// The spawner huts: buildings that stand, decay over their life and release units on their cycle.
// The dwarf hut releases one unit a cycle, the soldier and balloon huts two, the second 0.6 s after
// the first; the balloon hut also leaves a final object when its life runs out. The opponent's hut
// runs here only once the opponent has been gone for a while.
#include "units/EnemyMovement.h"

namespace engine {
class ParticleEffect;
}

class Hut : public EnemyMovement {
public:
    static constexpr float SECOND_CHILD_WAIT = 0.6f;
    static constexpr float IDLE_AFTER_SECOND = 0.5f;

    engine::Ref<engine::ParticleEffect> particleSpwan;
    engine::Ref<engine::GameObject> objRedSkin;

    void fields(engine::Fields& f) override;
    void start() override;
    void fixedUpdate() override;
    void TowerSpwanCallBack() override;

protected:
    // One release after the gate has opened.
    virtual void release() = 0;
    // The last step of a decaying hut's life, before the base runs its death.
    virtual void lifeEnds() {}
    // The first child: handed over, with the take-ownership entry, when the hut is not this client's.
    engine::GameObject* firstChild();
    // The second child 0.6 s later, then idle.
    engine::Coroutine nextSpwan(bool handOver, bool log);
    void playParticle();
    void printLog(engine::GameObject* child);
};

class HutDwarf : public Hut {
public:
    static constexpr float ATTACK_SHOWN = 0.6f;
    void fields(engine::Fields& f) override;

protected:
    void release() override;

private:
    engine::Coroutine nextSpwan();
};

class HutSoldier : public Hut {
public:
    void fields(engine::Fields& f) override;

protected:
    void release() override;
};

class HutSmallBombBalloon : public Hut {
protected:
    void release() override;
    void lifeEnds() override;
};
