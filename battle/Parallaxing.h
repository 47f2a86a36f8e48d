#pragma once
// Stand-in for the battle background's parallax and its holder: it remembers the hero it follows
// and adds up the background moves. The layers themselves and the tutorial steps are not built yet.
#include "platform/engine/Component.h"

class Parallaxing : public engine::Component {
public:
    engine::Ref<engine::GameObject> hero;
    float moved = 0;
    void setHeroPosition(engine::GameObject* h) { hero = h; }
    void BGMove(float displacement) { moved += displacement; }
};

class BgMovementSingleton : public engine::Component {
public:
    static inline BgMovementSingleton* refrence = nullptr;
    void awake() override { refrence = this; }
    void onDestroy() override {
        if (refrence == this) refrence = nullptr;
    }
};
