#pragma once
// Stands in for a particle system: it only keeps time (play, stop, isPlaying for duration
// seconds of game time, or until stopped when it loops). Headless it draws nothing; in the
// window it draws a simple burst of squares flying out and fading.
#include "platform/engine/Component.h"
#include "platform/engine/Describable.h"

namespace engine {

class ParticleEffect : public Component, public Describable {
public:
    float duration = 1;
    bool loop = false;
    bool playOnAwake = true;
    Color color{1, 0.85f, 0.3f, 1};
    int count = 12;
    float speed = 2;        // world units per second
    float startSize = 0.2f; // world units
    int sortingOrder = 0;

    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    float time() const { return elapsed_; }

    void fields(Fields& f) override;
    void describe(Description& d) const override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    bool playing_ = false;
    float elapsed_ = 0;
};

}  // namespace engine
