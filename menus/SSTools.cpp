/*
 * Builds a toast from the Message template and sets it to remove itself. Both public calls go
 * through Show and differ only in the font; Show fills in the text, places the panel and passes
 * the copy to RemoveClone, which gives it a ToastLife. That component waits out its seconds and
 * destroys the whole copy.
 */
#include "menus/SSTools.h"

#include "core/StringConstants.h"
#include "platform/assets/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

KR_COMPONENT(ToastLife);

// The enum's values are not durations: oneSecond is 2 and threeSecond is 0, so a cast would give
// wrong times. A value outside the enum falls through to 3.
double SSTools::Seconds(Time time) {
    switch (time) {
        case Time::oneSecond: return 1;
        case Time::twoSecond: return 2;
        case Time::threeSecond: break;
    }
    return 3;
}

// The returned object destroys itself when its time is up, so a caller must not keep the pointer
// beyond that; it is null when no toast could be made.
engine::GameObject* SSTools::ShowMessage(const std::string& msg, Position position, Time time) {
    return Show(msg, position, time, StringConstants::GetEnglishFont());
}

engine::GameObject* SSTools::ShowLocalizeMessage(const std::string& msg, Position position, Time time) {
    return Show(msg, position, time, StringConstants::GetFont());
}

engine::GameObject* SSTools::Show(const std::string& msg, Position position, Time time, const std::string& font) {
    // The text goes on the copy; the template stays as it was loaded.
    engine::GameObject* copy = engine::Assets::instantiate("Message");
    if (!copy) return nullptr;
    // Follows the first child three levels down. Each step passes a null on, so a single check of
    // text below covers a break at any level, and past it panel is known to be set.
    engine::GameObject* panel = copy->children().empty() ? nullptr : copy->children()[0];
    engine::GameObject* holder = panel && !panel->children().empty() ? panel->children()[0] : nullptr;
    engine::GameObject* label = holder && !holder->children().empty() ? holder->children()[0] : nullptr;
    engine::Text* text = label ? label->getComponent<engine::Text>() : nullptr;
    if (!text) {
        engine::log::error("the Message template has no text at panel/child/child");
        // No ToastLife is attached yet, so without this the copy would stay for good.
        engine::destroy(copy);
        return nullptr;
    }
    text->setFont(font);
    text->setText(msg);
    SetPosition(panel->getComponent<engine::RectTransform>(), position);
    RemoveClone(copy, time);
    return copy;
}

// The offset points inwards from the chosen edge: 100 up from the bottom or 100 down from the top,
// centred across the parent.
void SSTools::SetPosition(engine::RectTransform* rt, Position position) {
    if (!rt) return;
    if (position == Position::bottom) {
        rt->anchorMin = rt->anchorMax = {0.5f, 0};
        rt->anchoredPosition = {0.5f, 100};
    } else {
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->anchoredPosition = {0.5f, -100};
    }
}

void SSTools::RemoveClone(engine::GameObject* clone, Time time) {
    if (!clone) return;
    // Reuses a timer already on the object, so one toast never gets two.
    auto* life = clone->getComponent<ToastLife>();
    if (!life) life = clone->addComponent<ToastLife>();
    life->seconds = Seconds(time);
}

void ToastLife::start() { startCoroutine(Expire()); }

engine::Coroutine ToastLife::Expire() {
    // seconds is read once, when the wait begins; changing it later does not move the end.
    co_await engine::WaitForSecondsRealtime(seconds);
    engine::destroy(gameObject());
}
