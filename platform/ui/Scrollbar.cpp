/*
 * Keeps a size and a value within 0..1 and shows them through the handle's anchors. updateHandle
 * turns the pair into anchors, and onDrag does the reverse, turning a pointer position into a
 * value for setValue, which alone raises onValueChanged.
 */
#include "platform/ui/Scrollbar.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

namespace engine {

KR_COMPONENT(Scrollbar);

void Scrollbar::fields(Fields& f) {
    Selectable::fields(f);
    f("handleRect", handleRect);
    f("direction", direction);
    f("size", size_);
    f("value", value_);
}

void Scrollbar::describe(Description& d) const {
    d.number("size", size_).number("value", value_);
    Selectable::describe(d);
}

void Scrollbar::awake() {
    Selectable::awake();
    // Fields can be filled with values outside the range, so both are clamped before the handle is
    // placed, without raising the event.
    size_ = math::clamp01(size_);
    value_ = math::clamp01(value_);
    updateHandle();
}

void Scrollbar::setSize(float s) {
    size_ = math::clamp01(s);
    updateHandle();
}

void Scrollbar::setValue(float v) {
    v = math::clamp01(v);
    // An unchanged value raises no event, so a listener that writes the same value back does not
    // start a loop.
    if (v == value_) return;
    value_ = v;
    updateHandle();
    onValueChanged.invoke(value_);
}

void Scrollbar::updateHandle() {
    RectTransform* h = handleRect.get();
    if (!h) return;
    bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    // Size 0.2 and value 0.5 give anchors 0.4 to 0.6. Reversed, value 0.25 starts at 0.2 from the
    // far end, giving 0.6 to 0.8.
    float start = value_ * (1 - size_);
    float lo = reversed ? 1 - start - size_ : start, hi = lo + size_;
    if (direction == Direction::LeftToRight || direction == Direction::RightToLeft) {
        h->anchorMin = {lo, 0};
        h->anchorMax = {hi, 1};
    } else {
        h->anchorMin = {0, lo};
        h->anchorMax = {1, hi};
    }
}

void Scrollbar::onDrag(PointerEventData& e) {
    if (!isInteractable()) return;
    RectTransform* rt = getComponent<RectTransform>();
    if (!rt) return;
    Vec2 local = rt->screenToLocal(e.position);
    Vec2 sz = rt->size();
    bool horizontal = direction == Direction::LeftToRight || direction == Direction::RightToLeft;
    float len = horizontal ? sz.x : sz.y;
    float free = len * (1 - size_);
    // A handle as long as the bar has no travel, and dividing by it would fail.
    if (free <= 0) return;
    // Half the handle is taken off so its centre follows the pointer: length 200, size 0.2 and
    // pointer at 100 give 80 / 160 = 0.5.
    float pos = (horizontal ? local.x : local.y) - len * size_ * 0.5f;
    float v = math::clamp01(pos / free);
    if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) v = 1 - v;
    setValue(v);
}

}  // namespace engine
