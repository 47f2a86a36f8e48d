/*
 * Drops one networked blast for each entry in a list of times. start launches the release
 * coroutine on every copy, and each drop then asks whether this client decides the shower, so the
 * other copies run the same timing without creating anything. A new blast takes the shower's
 * health component as its owner.
 */
#include "combat/ArrowShowerEvent.h"

#include "combat/ArrowShowerScript.h"
#include "combat/BlastEffect.h"
#include "combat/CombatRules.h"
#include "combat/PlayerProperties.h"
#include "combat/TemplateProblem.h"
#include "core/GloalConstants.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"

KR_COMPONENT(ArrowShowerEvent);

void ArrowShowerEvent::fields(engine::Fields& f) {
    f("prefebName", prefebName);
    f("arrowShower", arrowShower);
    f("arrowTimes", arrowTimes);
}

void ArrowShowerEvent::awake() {
    if (!arrowShower) arrowShower = gameObject()->getComponent<ArrowShowerScript>();
    // Checked after the fallback lookup, so a missing shower is reported only when neither the
    // field nor the object supplies one. Problems are logged and the event still runs.
    for (const std::string& p : templateProblems()) engine::log::error(p);
}

void ArrowShowerEvent::start() { startCoroutine(release()); }

engine::Coroutine ArrowShowerEvent::release() {
    float elapsed = 0;
    for (float t : arrowTimes) {
        // The times count from the start, so each wait is the gap since the previous arrow: 0.2,
        // 0.5, 0.9 waits 0.2, 0.3 and 0.4 seconds.
        co_await engine::WaitForSeconds(t - elapsed);
        elapsed = t;
        SpwanArrowOnPlatForm();
    }
}

void ArrowShowerEvent::SpwanArrowOnPlatForm() {
    if (!arrowShower || !CombatRules::decidesHere(*arrowShower)) return;
    GloalConstants::Log("=================  SpwanArrowOnPlatForm : True");
    engine::Vec3 at = arrowShower->transform().position();
    float x = engine::Random::range(at.x - SPREAD, at.x + SPREAD);
    engine::GameObject* blast = NetworkObjects::Instantiate(prefebName.name, {x, at.y, at.z});
    if (!blast) return;
    SceneResync::Spwan(arrowShower.get(), blast);
    if (auto* b = blast->getComponent<BlastEffect>())
        b->SetOwnerProperties(arrowShower->gameObject()->getComponent<PlayerProperties>());
}

std::vector<std::string> ArrowShowerEvent::templateProblems() const {
    std::vector<std::string> out;
    if (!arrowShower) out.push_back(templateProblem(gameObject(), "an arrow event needs its ArrowShowerScript"));
    if (prefebName.empty()) out.push_back(templateProblem(gameObject(), "an arrow event needs the blast it drops"));
    float last = 0;
    for (float t : arrowTimes) {
        // Equal neighbours pass, while a negative first time or one of exactly LIFE fails. The
        // negated form also rejects NaN, which fails both comparisons.
        if (!(t >= last && t < ArrowShowerScript::LIFE))
            out.push_back(templateProblem(gameObject(), "arrowTimes must rise within the shower's life"));
        last = t;
    }
    if (arrowTimes.empty()) out.push_back(templateProblem(gameObject(), "a shower without arrowTimes deals nothing"));
    return out;
}
