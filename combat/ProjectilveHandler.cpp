/*
 * Runs an endless series of local test throws from a coroutine begun in start. The coroutine fixes
 * speed, gravity and debug line once, so later changes to range have no effect, while throwOnce
 * reads the positions and template afresh and follows a moved target.
 */
#include "combat/ProjectilveHandler.h"

#include <cmath>

#include "core/GloalConstants.h"
#include "platform/assets/Assets.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

KR_COMPONENT(ProjectilveHandler);

void ProjectilveHandler::fields(engine::Fields& f) {
    f("hitObjectPosition", hitObjectPosition);
    f("hitObjectPrefeb", hitObjectPrefeb);
    f("range", range);
    f("pos1", pos1);
    f("pos2", pos2);
    f("theta", theta);
}

void ProjectilveHandler::start() { startCoroutine(rounds()); }

std::optional<float> ProjectilveHandler::lowArc(engine::Vec3 from, engine::Vec3 to, float v, float g) {
    float dx = to.x - from.x, dy = to.y - from.y;
    float v2 = v * v;
    // There is no rounding allowance here, so a target right at the limit of reach may count as
    // out of reach.
    float d = v2 * v2 - g * (2 * dy * v2 + g * dx * dx);
    float a = std::atan2(v2 - std::sqrt(d), g * dx);
    // A negative d makes the square root NaN, and atan2 passes it on.
    if (std::isnan(a)) return std::nullopt;
    return a;
}

float ProjectilveHandler::calculateDistanceFromVelocity(float v) {
    float g3 = engine::Physics2D::gravity3D().length();
    return v * v / (2 * g3);
}

engine::Coroutine ProjectilveHandler::rounds() {
    pos1 = hitObjectPosition;
    pos2 = hitObjectPosition + engine::Vec3{range, 0, 0};
    const float g = engine::Physics2D::gravity().length();
    // A range of 0 or less throws nothing: the speed would not be a number.
    const float v = range > 0 ? std::sqrt(range * g / 0.99999994f) : NAN;
    while (true) {
        throwOnce(v, g);
        co_await engine::WaitForSeconds(ROUND);
    }
}

void ProjectilveHandler::throwOnce(float v, float g) {
    // The coroutine keeps ticking with a NaN speed when range is not above 0; this check makes
    // those rounds do nothing.
    if (!std::isfinite(v)) return;
    auto a = lowArc(hitObjectPosition, transform().position(), v, g);
    if (!a || hitObjectPrefeb.empty()) return;
    engine::GameObject* copy = engine::Assets::instantiate(hitObjectPrefeb.name, hitObjectPosition);
    if (!copy) return;
    engine::Vec2 vel{v * std::cos(*a), v * std::sin(*a)};
    if (auto* body = copy->getComponent<engine::Rigidbody2D>()) body->setVelocity(vel);
    copy->transform().setEulerAngles({0, 0, std::atan2(vel.y, vel.x) * engine::math::Rad2Deg});
    GloalConstants::Log("------------------ " + std::to_string(*a));
    // The delay equals the round, so copies do not pile up from one throw to the next.
    engine::destroy(copy, ROUND);
}
