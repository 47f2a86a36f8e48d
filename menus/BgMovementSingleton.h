#pragma once
// The battle background: registers itself so the hero finds the parallax on it.
#include "platform/engine/Component.h"

class BgMovementSingleton : public engine::Component {
public:
    static inline engine::Ref<BgMovementSingleton> refrence;
    void awake() override { refrence = this; }
};
