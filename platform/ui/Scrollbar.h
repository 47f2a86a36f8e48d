#pragma once
// A bar with a handle: size is the handle's share of the bar (0..1), value its position (0..1).
// The handle rect's anchors follow both; dragging the handle moves the value.
#include "platform/engine/Event.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Scrollbar : public Selectable, public IDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    Event<float> onValueChanged;

    float size() const { return size_; }
    void setSize(float s);
    float value() const { return value_; }
    void setValue(float v);

    void fields(Fields& f) override;
    void describe(Description& d) const override;
    void awake() override;
    void onDrag(PointerEventData& e) override;

    void updateHandle();

private:
    float size_ = 0.2f;
    float value_ = 0;
};

}  // namespace engine
