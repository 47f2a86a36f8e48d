/*
 * Builds tweens from getter and setter closures and advances the free-running ones once a frame.
 * Each factory hands its tween to Tweens::start, directly or through between, punch or shake;
 * start stamps its creation time and adds it to the running() list. advanceAll, registered for the
 * animation phase, steps that list and then drops tweens that are inactive, owned or without a
 * living target. Owned tweens are driven by their sequence's timeline instead, and
 * sequenceMembers() remembers them so that kill can still find them by target.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace engine {
namespace {

std::vector<std::shared_ptr<Tween>>& running() {
    // Built on first use, so a tween started while another file's statics are still being set up
    // finds a ready list.
    static std::vector<std::shared_ptr<Tween>> v;
    return v;
}

// Tweens a sequence drives: kill by target must reach them too.
std::vector<std::weak_ptr<Tween>>& sequenceMembers() {
    // Weak references: being listed here doesn't keep a member alive once its sequence lets go of
    // it. Expired entries stay until the next kill by target sweeps them out.
    static std::vector<std::weak_ptr<Tween>> v;
    return v;
}

// Registers advanceAll during static initialization, so no setup call is needed, but
// Engine::addSystem has to work that early.
const bool installed = [] {
    Engine::addSystem(Phase::Animation, [] { Tweens::advanceAll(Time::deltaTime(), Time::unscaledDeltaTime()); });
    return true;
}();

// t isn't clamped in the float and vector versions, so an ease that rises above 1 overshoots: from
// 0 to 10 at t = 1.1 gives 11.
float lerpOf(float a, float b, float t) { return a + (b - a) * t; }
Vec2 lerpOf(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 lerpOf(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Color lerpOf(Color a, Color b, float t) { return Color::lerp(a, b, t); }

// A tween from the value the getter gives when it begins to `end` (or to start + by when relative).
template <class V>
TweenHandle between(const Object* target, std::function<V()> get, std::function<void(V)> set, V end, float duration,
                    bool relative = false) {
    // Shared between the two closures: the begin step fills from (and goal when relative), and the
    // apply step reads them on later frames. Nothing is read from the property when the tween is
    // created.
    auto from = std::make_shared<V>();
    auto goal = std::make_shared<V>(end);
    auto t = std::make_shared<Tween>(
        target, duration,
        [get, from, goal, end, relative] {
            *from = get();
            // A value type without operator+ still compiles, but relative then has no effect on
            // it. Otherwise the goal is worked out from the fresh start value: a scale of 1 with
            // end 0.5 goes to 1.5.
            if constexpr (requires { *from + end; })
                if (relative) *goal = *from + end;
        },
        [set, from, goal](float e, float) { set(lerpOf(*from, *goal, e)); }, true);
    return Tweens::start(t);
}

// Transform accessors for one object.
std::function<Vec3()> worldPos(GameObject* go) { return [go] { return go->transform().position(); }; }
std::function<void(Vec3)> setWorldPos(GameObject* go) { return [go](Vec3 p) { go->transform().setPosition(p); }; }
std::function<Vec3()> localPos(GameObject* go) { return [go] { return go->transform().localPosition(); }; }
std::function<void(Vec3)> setLocalPos(GameObject* go) { return [go](Vec3 p) { go->transform().setLocalPosition(p); }; }
std::function<Vec3()> localScaleOf(GameObject* go) { return [go] { return go->transform().localScale(); }; }
std::function<void(Vec3)> setLocalScaleOf(GameObject* go) { return [go](Vec3 s) { go->transform().setLocalScale(s); }; }
std::function<Vec3()> eulerOf(GameObject* go) { return [go] { return go->transform().localEulerAngles(); }; }
std::function<void(Vec3)> setEulerOf(GameObject* go) { return [go](Vec3 e) { go->transform().setLocalEulerAngles(e); }; }

// One axis of a vector property.
TweenHandle axis(GameObject* go, std::function<Vec3()> get, std::function<void(Vec3)> set, int which, float to,
                 float duration) {
    // 0 picks x and any other value picks y; z can't be reached through here.
    auto pick = [which](Vec3 v) { return which == 0 ? v.x : v.y; };
    return between<float>(
        go, [get, pick] { return pick(get()); },
        [get, set, which](float v) {
            // The whole vector is read again at each step and just one component replaced, so
            // moveX and moveY can run on the same object together without undoing each other.
            Vec3 p = get();
            (which == 0 ? p.x : p.y) = v;
            set(p);
        },
        to, duration);
}

// The classic punch: half-sine swings that die away linearly; the swings back past the start are
// scaled by elasticity. Zero at both ends.
float punchCurve(float p, int vibrato, float elasticity) {
    if (p <= 0 || p >= 1) return 0;
    float swings = static_cast<float>(std::max(1, vibrato));
    // With vibrato 2 and elasticity 0.5, p = 0.25 gives sin = 1 times 0.75, so 0.75 of the amount;
    // p = 0.75 gives -1 times 0.5 times 0.25, so -0.125. An odd swing count ends on an outward
    // swing, an even one on a swing back.
    float s = std::sin(math::PI * swings * p);
    if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return (1 - p) * s;
}

TweenHandle punch(GameObject* go, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 amount, float duration,
                  int vibrato, float elasticity) {
    auto from = std::make_shared<Vec3>();
    auto t = std::make_shared<Tween>(
        go, duration, [get, from] { *from = get(); },
        [set, from, amount, vibrato, elasticity](float, float p) { set(*from + amount * punchCurve(p, vibrato, elasticity)); },
        false);
    return Tweens::start(t);
}

// The classic shake: a path of random jolts, each turned about half a circle from the last give or
// take `randomness` degrees, walked in straight lines and back to the start at the end.
TweenHandle shake(GameObject* go, std::function<Vec3()> get, std::function<void(Vec3)> set, float duration, Vec3 strength,
                  int vibrato, float randomness, bool fadeOut) {
    struct Path {
        Vec3 from;
        std::vector<Vec3> points;
    };
    auto path = std::make_shared<Path>();
    auto begin = [get, path, duration, strength, vibrato, randomness, fadeOut] {
        path->from = get();
        // n is the number of straight segments. Vibrato 10 over 0.5 seconds gives 5: the start,
        // four jolts and the return to the start. At least 2 keeps one jolt in very short shakes
        // and keeps the fade's division by n - 1 away from zero.
        int n = std::max(2, static_cast<int>(std::lround(static_cast<double>(vibrato) * duration)));
        float r = std::clamp(randomness, 0.0f, 180.0f);
        float angle = Random::lookRange(0.0f, 360.0f);
        path->points.assign(1, Vec3{});
        for (int i = 1; i < n; ++i) {
            // With randomness 90 the next jolt is turned by 90 to 270 degrees; with 0 it is
            // exactly opposite.
            if (i > 1) angle += 180 + Random::lookRange(-r, r);
            // The first jolt has full strength and later ones shrink evenly: with n = 5 the
            // factors are 1, 0.75, 0.5 and 0.25.
            float k = fadeOut ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(n - 1) : 1.0f;
            float a = angle * math::Deg2Rad;
            // z shares the cosine with x, so a strength on z alone, as the float form of
            // shakeRotation passes, still swings both ways.
            path->points.push_back({strength.x * std::cos(a) * k, strength.y * std::sin(a) * k, strength.z * std::cos(a) * k});
        }
        path->points.push_back(Vec3{});
    };
    auto apply = [set, path](float, float p) {
        size_t segments = path->points.size() - 1;
        float f = p * static_cast<float>(segments);
        // With 5 segments, p = 0.5 gives f = 2.5, halfway between points 2 and 3. At p = 1, f is
        // 5, and the cap keeps i at 4 so that i + 1 is still the last point.
        size_t i = std::min(segments - 1, static_cast<size_t>(f));
        Vec3 off = Vec3::lerp(path->points[i], path->points[i + 1], f - static_cast<float>(i));
        set(path->from + off);
    };
    return Tweens::start(std::make_shared<Tween>(go, duration, begin, apply, false));
}

}  // namespace

TweenHandle Tweens::start(std::shared_ptr<Tween> t) {
    (void)installed;
    // Both clocks are stamped because advanceAll picks one by ignoresTimeScale() at each step,
    // which may be set after the tween has started.
    t->createdAt = Time::time();
    t->createdAtReal = Time::realtimeSinceStartup();
    running().push_back(t);
    return TweenHandle(std::move(t));
}

TweenHandle Tweens::move(GameObject* go, Vec3 to, float d) { return between<Vec3>(go, worldPos(go), setWorldPos(go), to, d); }
TweenHandle Tweens::moveX(GameObject* go, float to, float d) { return axis(go, worldPos(go), setWorldPos(go), 0, to, d); }
TweenHandle Tweens::moveY(GameObject* go, float to, float d) { return axis(go, worldPos(go), setWorldPos(go), 1, to, d); }
TweenHandle Tweens::localMove(GameObject* go, Vec3 to, float d) { return between<Vec3>(go, localPos(go), setLocalPos(go), to, d); }
TweenHandle Tweens::localMoveX(GameObject* go, float to, float d) { return axis(go, localPos(go), setLocalPos(go), 0, to, d); }
TweenHandle Tweens::localMoveY(GameObject* go, float to, float d) { return axis(go, localPos(go), setLocalPos(go), 1, to, d); }

TweenHandle Tweens::scale(GameObject* go, Vec3 to, float d) {
    return between<Vec3>(go, localScaleOf(go), setLocalScaleOf(go), to, d);
}

TweenHandle Tweens::scaleBy(GameObject* go, Vec3 by, float d) {
    return between<Vec3>(go, localScaleOf(go), setLocalScaleOf(go), by, d, true);
}

// Each angle is interpolated as a plain number, with no shortest way round: from 350 to 10 turns
// back through 340 degrees.
TweenHandle Tweens::rotate(GameObject* go, Vec3 euler, float d) { return between<Vec3>(go, eulerOf(go), setEulerOf(go), euler, d); }

// Position punches and shakes work in local space, so the object still follows a parent that moves
// meanwhile.
TweenHandle Tweens::punchPosition(GameObject* go, Vec3 amount, float d, int vibrato, float elasticity) {
    return punch(go, localPos(go), setLocalPos(go), amount, d, vibrato, elasticity);
}

TweenHandle Tweens::punchScale(GameObject* go, Vec3 amount, float d, int vibrato, float elasticity) {
    return punch(go, localScaleOf(go), setLocalScaleOf(go), amount, d, vibrato, elasticity);
}

TweenHandle Tweens::punchRotation(GameObject* go, Vec3 amount, float d, int vibrato, float elasticity) {
    return punch(go, eulerOf(go), setEulerOf(go), amount, d, vibrato, elasticity);
}

TweenHandle Tweens::shakePosition(GameObject* go, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return shake(go, localPos(go), setLocalPos(go), d, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::shakeScale(GameObject* go, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return shake(go, localScaleOf(go), setLocalScaleOf(go), d, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::shakeRotation(GameObject* go, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return shake(go, eulerOf(go), setEulerOf(go), d, strength, vibrato, randomness, fadeOut);
}

TweenHandle Tweens::jump(GameObject* go, Vec3 to, float height, int jumps, float d) {
    auto from = std::make_shared<Vec3>();
    int n = std::max(1, jumps);
    auto t = std::make_shared<Tween>(
        go, d, [go, from] { *from = go->transform().position(); },
        [go, from, to, height, n](float e, float p) {
            // hop is the progress within the current jump, and 4 * hop * (1 - hop) is a parabola
            // that peaks at 1. With two jumps, p = 0.25 gives hop 0.5 and the full height; p = 0.5
            // gives 0, the landing between them. The arcs follow p while the travel follows the
            // eased e.
            float hop = p * static_cast<float>(n);
            hop -= std::floor(hop);
            if (p >= 1) hop = 0;
            Vec3 pos = Vec3::lerp(*from, to, e);
            pos.y += 4 * height * hop * (1 - hop);
            go->transform().setPosition(pos);
        },
        true);
    return start(t);
}

// get is first called when the tween begins, not here, so whatever the two functions capture has
// to stay valid until the tween is over.
TweenHandle Tweens::to(const Object* target, std::function<float()> get, std::function<void(float)> set, float end, float d) {
    return between<float>(target, std::move(get), std::move(set), end, d);
}

TweenHandle Tweens::to(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float d) {
    return between<Vec2>(target, std::move(get), std::move(set), end, d);
}

TweenHandle Tweens::to(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float d) {
    return between<Vec3>(target, std::move(get), std::move(set), end, d);
}

TweenHandle Tweens::to(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end, float d) {
    return between<Color>(target, std::move(get), std::move(set), end, d);
}

Sequence Tweens::sequence() {
    auto state = std::make_shared<Sequence::State>();
    // The timeline's own clock drives the members; its duration grows as they are added.
    auto self = std::make_shared<std::weak_ptr<Tween>>();
    auto t = std::make_shared<Tween>(
        nullptr, 0, nullptr,
        [state, self](float, float p) {
            if (auto me = self->lock()) Sequence::show(*state, static_cast<double>(p) * me->duration());
        },
        false);
    *self = t;
    return Sequence(start(t), state);
}

int Tweens::kill(const Object* target, bool complete) {
    // Sequence timelines have a null target, so without this check a null argument would match
    // them.
    if (!target) return 0;
    int n = 0;
    // A copy, so the walk stays valid if anything run by complete() or kill() starts another
    // tween. Killed entries stay in the real list until advanceAll sweeps it.
    for (auto& t : std::vector<std::shared_ptr<Tween>>(running())) {
        // An owned tween can still be in running() until the next sweep; it is left to the member
        // loop below so that it isn't counted twice.
        if (t->owned || !t->isActive() || t->target() != target) continue;
        if (complete) t->complete();
        t->kill();
        ++n;
    }
    // Members of a running sequence stop writing to the target; the sequence goes on with the rest.
    auto& members = sequenceMembers();
    std::erase_if(members, [](const std::weak_ptr<Tween>& w) { return w.expired(); });
    for (auto& w : members) {
        auto t = w.lock();
        if (!t || !t->isActive() || t->target() != target) continue;
        if (complete) t->complete();
        t->kill();
        ++n;
    }
    return n;
}

// Records the member only. It neither sets owned nor removes the tween from running(); advanceAll
// drops it there once owned is set.
void Tweens::adopt(const std::shared_ptr<Tween>& member) { sequenceMembers().push_back(member); }

// Members of a sequence are neither killed nor counted here; they stop because the timeline
// driving them is killed. A running sequence of three tweens adds 1 to the result.
int Tweens::killAll() {
    int n = 0;
    for (auto& t : running())
        if (!t->owned && t->isActive()) {
            t->kill();
            ++n;
        }
    running().clear();
    return n;
}

// Looks at free-running tweens only: an object animated just by a sequence's members gives false,
// as does a null target.
bool Tweens::isTweening(const Object* target) {
    for (auto& t : running())
        if (!t->owned && t->isActive() && target && t->target() == target) return true;
    return false;
}

size_t Tweens::activeCount() {
    size_t n = 0;
    // The target check leaves out tweens whose target has died since the last sweep.
    for (auto& t : running())
        if (!t->owned && t->isActive() && t->targetAlive()) ++n;
    return n;
}

void Tweens::advanceAll(double scaledDt, double realDt) {
    // Tweens made while this runs start on the next frame; the list is walked as it stood.
    auto now = running();
    for (auto& t : now) {
        if (t->owned || !t->isActive()) continue;
        bool real = t->ignoresTimeScale();
        double clock = real ? Time::realtimeSinceStartup() : Time::time();
        // A tween made earlier in this same frame carries the current time and waits for the next
        // one, so it isn't charged with a step that began before it existed. The small margin
        // absorbs rounding.
        if (clock <= (real ? t->createdAtReal : t->createdAt) + 1e-9) continue;
        t->advance(real ? realDt : scaledDt);
    }
    // Sweeps the live list and not the copy, so tweens started during the walk are kept.
    std::erase_if(running(), [](const std::shared_ptr<Tween>& t) { return t->owned || !t->isActive() || !t->targetAlive(); });
}

}  // namespace engine
