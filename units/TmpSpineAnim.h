#pragma once
// Animation test tools of the test scenes: a button that steps a skeleton's state through run,
// attack and idle, and a state behaviour that does nothing.
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class AnimController;
class AnimPlayer;
}  // namespace engine

class TmpSpineAnim : public engine::Component {
public:
    engine::Ref<engine::AnimController> animator;
    int counter = 0;

    void fields(engine::Fields& f) override;
    void OnClickChangeAnim();
};

class TmpSpineAnimState : public engine::Component {
public:
    std::string animName;
    float speed = 1;
    engine::Ref<engine::AnimPlayer> anim;

    void fields(engine::Fields& f) override;
};
