/*
 * Moves one icon in two legs and reports when it is done. Reset() puts it at its parent's point
 * with zero scale, grows it towards a random spot near its rest place, and queues the flight to
 * the target. The owner then asks isTravalComplete(), which also hides the image.
 */
#include "menus/ImgObjTraval.h"

#include <cmath>

#include "menus/UiPlace.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

KR_COMPONENT(ImgObjTraval);

void ImgObjTraval::fields(engine::Fields& f) {
    f("img", img);
    f("rectEnd", rectEnd);
    f("rectStart", rectStart);
}

void ImgObjTraval::awake() {
    if (!img) img = getComponent<engine::Image>();
}

void ImgObjTraval::Reset(const std::string& sprite, engine::GameObject* end, engine::GameObject* start, bool growOnTheWay) {
    engine::GameObject* self = gameObject();
    engine::Tweens::kill(self);
    engine::Tweens::kill(self->getComponent<engine::RectTransform>());
    if (engine::Image* i = img.get()) {
        if (!sprite.empty()) i->sprite = sprite;
        i->setEnabled(true);
    }
    rectEnd = end;
    rectStart = start;
    // The rest place has to be read before the icon is first moved; later calls go back to it.
    if (posStart.x == 0 && posStart.y == 0) posStart = UiPlace::PointOf(self);
    else UiPlace::MoveTo(self, posStart);
    UiPlace::MoveTo(self, UiPlace::PointOf(self->parent()));
    self->transform().setLocalScale({0, 0, 0});

    const float unit = UiPlace::Unit(self);
    const float d = engine::Random::range(0.0f, 1.5f);
    // With a unit of 100 and a rest x of 300, the scatter x falls between 200 and 400.
    const engine::Vec2 scatter{engine::Random::range(posStart.x - unit, posStart.x + unit),
                               engine::Random::range(posStart.y - unit, posStart.y + unit)};
    engine::Tweens::scale(self, 1.0f, d);
    UiPlace::Move(self, scatter, d);
    // The second leg starts by itself after d: a wait on a tween, not a step sequence that hiding stops.
    flying_ = end != nullptr;
    if (end) {
        // If d is 0.8, this leg starts at 0.8 s and lands at 1.8 s.
        flight_ = UiPlace::Move(self, UiPlace::PointOf(end), 1.0f);
        flight_.setDelay(d);
        if (growOnTheWay) engine::Tweens::scale(self, 1.6f, 1.0f).setDelay(d);
    }
}

bool ImgObjTraval::isTravalComplete() {
    engine::GameObject* end = rectEnd.get();
    bool arrived = !flying_;
    if (end) {
        engine::Vec2 a = UiPlace::PointOf(gameObject()), b = UiPlace::PointOf(end);
        float dist = std::hypot(a.x - b.x, a.y - b.y) / UiPlace::Unit(gameObject());
        // A gap of 40 at a unit of 100 is 0.4, so the icon has arrived; an ended flight counts at
        // any distance.
        arrived = dist <= ARRIVAL || (flying_ && !flight_.isActive());
    }
    if (arrived)
        if (engine::Image* i = img.get()) i->setEnabled(false);
    return arrived;
}
