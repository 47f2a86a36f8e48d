#pragma once
// Base of the components that play a skeleton's clips. Every enabled driver advances once a frame, in
// the animation phase, by scaled game time (nothing moves while the time scale is 0).
#include "platform/engine/Component.h"

namespace engine {

class Skeleton;

class AnimDriver : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    virtual void advance(float dt) = 0;
    // Where the playing clip is, in seconds from its start; the skeleton poses its bones by it.
    virtual double clipTime() const { return 0; }

    // Drives every enabled driver by dt, in creation order (the engine does it each frame).
    static void advanceAll(float dt);

protected:
    // The skeleton on this object, or else the first one below it.
    Skeleton* skeleton();

private:
    Ref<Skeleton> skeleton_;
};

}  // namespace engine
