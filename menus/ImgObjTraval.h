#pragma once
// One flying icon of a reward fly-in: from the burst's centre it grows to a scattered point near
// its rest position, then flies to the target.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/tween/Tween.h"

namespace engine {
class Image;
}

class ImgObjTraval : public engine::Component {
public:
    engine::Ref<engine::Image> img;
    // The icon's rest position on the canvas, recorded on first use; zero means not yet.
    engine::Vec2 posStart{};
    engine::Ref<engine::GameObject> rectEnd, rectStart;

    void fields(engine::Fields& f) override;
    void awake() override;

    void Reset(const std::string& sprite, engine::GameObject* end, engine::GameObject* start, bool growOnTheWay);
    // Within half a world unit of the target (or its flight ended): the image goes off.
    bool isTravalComplete();
    // The distance, in world units, within which an icon has arrived.
    static constexpr float ARRIVAL = 0.5f;

private:
    engine::TweenHandle flight_;
    bool flying_ = false;
};
