#include "core/dev/TimeCalculater.h"

#include <charconv>
#include <string>

#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

KR_COMPONENT(TimeCalculater);

namespace {
// Shortest text that reads back as the same float, independent of the locale.
std::string num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
float now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

bool TimeCalculater::isBigGuy(engine::Collider2D* other) {
    if (!other) return false;
    engine::GameObject* body = other->attachedRigidbody() ? other->attachedRigidbody()->gameObject() : other->gameObject();
    return body && body->name == "bigguy";
}

void TimeCalculater::onTriggerEnter2D(engine::Collider2D* other) {
    if (!isBigGuy(other) || isStartTime) return;
    timeStart = now();
    isStartTime = true;
    GloalConstants::Log("======== start ========= " + num(timeStart) + " : " + "0");
}

void TimeCalculater::onTriggerStay2D(engine::Collider2D* other) {
    if (!isBigGuy(other) || !isStartTime) return;
    endTime = now();
    GloalConstants::Log("======== stay ========= " + num(endTime - timeStart));
}

void TimeCalculater::onTriggerExit2D(engine::Collider2D* other) {
    if (!isBigGuy(other) || !isStartTime) return;
    isStartTime = false;
    endTime = now();
    GloalConstants::Log("======== End ========= " + num(endTime) + "     totTime = " + num(endTime - timeStart));
}
