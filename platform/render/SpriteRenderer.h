#pragma once
// A sprite in the world: the art assets/art/NAME.svg drawn size world units wide and high (times the
// object's scale) at the object's position, or a neutral plate where the art lacks it.
// Higher sortingOrder draws on top; equal orders draw in creation order.
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/Describable.h"

namespace engine {

class SpriteRenderer : public Component, public Describable {
public:
    std::string sprite;
    Color color = Color::white();
    int sortingOrder = 0;
    bool flipX = false;
    bool flipY = false;
    Vec2 size{1, 1};

    void fields(Fields& f) override;
    void describe(Description& d) const override;
};

}  // namespace engine
