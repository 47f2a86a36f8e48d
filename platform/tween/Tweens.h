#pragma once
// The tween functions. Transform tweens target the object (kill them with kill(gameObject)); the
// others target the component they write. Every tween starts from the value its property has when
// it begins (after its delay), so tweens chained in a sequence pick up where the previous one ended.
#include <functional>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace engine {

class Tweens {
public:
    // Position: world or local, whole or one axis.
    static TweenHandle move(GameObject* go, Vec3 to, float duration);
    static TweenHandle moveX(GameObject* go, float to, float duration);
    static TweenHandle moveY(GameObject* go, float to, float duration);
    static TweenHandle localMove(GameObject* go, Vec3 to, float duration);
    static TweenHandle localMoveX(GameObject* go, float to, float duration);
    static TweenHandle localMoveY(GameObject* go, float to, float duration);
    // Local scale to a value, or by an amount added to the scale it starts from.
    static TweenHandle scale(GameObject* go, Vec3 to, float duration);
    static TweenHandle scale(GameObject* go, float to, float duration) { return scale(go, Vec3{to, to, to}, duration); }
    static TweenHandle scaleBy(GameObject* go, Vec3 by, float duration);
    // Local Euler angles.
    static TweenHandle rotate(GameObject* go, Vec3 euler, float duration);
    // Out to start + amount and back, vibrato times, the swings past the start shrunk by elasticity (0..1).
    static TweenHandle punchPosition(GameObject* go, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
    static TweenHandle punchScale(GameObject* go, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
    static TweenHandle punchRotation(GameObject* go, Vec3 amount, float duration, int vibrato = 10, float elasticity = 1);
    // Random jolts of up to strength, vibrato per second, each turned from the last by up to
    // randomness degrees, shrinking to nothing when fadeOut; it ends where it started.
    static TweenHandle shakePosition(GameObject* go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                                     bool fadeOut = true);
    static TweenHandle shakeScale(GameObject* go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                                  bool fadeOut = true);
    static TweenHandle shakeScale(GameObject* go, float duration, float strength, int vibrato = 10, float randomness = 90,
                                  bool fadeOut = true) {
        return shakeScale(go, duration, Vec3{strength, strength, strength}, vibrato, randomness, fadeOut);
    }
    // A float strength turns in the plane (about z).
    static TweenHandle shakeRotation(GameObject* go, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                                     bool fadeOut = true);
    static TweenHandle shakeRotation(GameObject* go, float duration, float strength, int vibrato = 10, float randomness = 90,
                                     bool fadeOut = true) {
        return shakeRotation(go, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut);
    }
    // Hops to a world position: `jumps` arcs `height` high on top of the move.
    static TweenHandle jump(GameObject* go, Vec3 to, float height, int jumps, float duration);

    // Any property through its getter and setter; the tween lives as long as `target`.
    static TweenHandle to(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                          float duration);
    static TweenHandle to(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                          float duration);
    static TweenHandle to(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                          float duration);
    static TweenHandle to(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                          float duration);

    // Alpha of anything that has one: a skeleton (alpha()/setAlpha), a UI graphic (color), a canvas group (alpha).
    template <class G>
    static TweenHandle fade(G* g, float alpha, float duration) {
        if constexpr (requires { g->setAlpha(alpha); g->alpha(); })
            return to(g, std::function<float()>([g] { return g->alpha(); }), std::function<void(float)>([g](float a) { g->setAlpha(a); }),
                      alpha, duration);
        else if constexpr (requires { g->color.a = alpha; })
            return to(g, std::function<float()>([g] { return g->color.a; }), std::function<void(float)>([g](float a) { g->color.a = a; }),
                      alpha, duration);
        else
            return to(g, std::function<float()>([g] { return g->alpha; }), std::function<void(float)>([g](float a) { g->alpha = a; }),
                      alpha, duration);
    }
    // A camera's orthographic size.
    template <class C>
    static TweenHandle orthoSize(C* cam, float size, float duration) {
        return to(cam, std::function<float()>([cam] { return cam->orthographicSize; }),
                  std::function<void(float)>([cam](float s) { cam->orthographicSize = s; }), size, duration);
    }
    // A scroll view's normalised position, both axes or one.
    template <class S>
    static TweenHandle scrollTo(S* scroll, Vec2 pos, float duration) {
        return to(scroll, std::function<Vec2()>([scroll] { return scroll->normalizedPosition(); }),
                  std::function<void(Vec2)>([scroll](Vec2 p) { scroll->setNormalizedPosition(p); }), pos, duration);
    }
    template <class S>
    static TweenHandle scrollVertical(S* scroll, float pos, float duration) {
        return to(scroll, std::function<float()>([scroll] { return scroll->verticalNormalizedPosition(); }),
                  std::function<void(float)>([scroll](float p) { scroll->setVerticalNormalizedPosition(p); }), pos, duration);
    }
    template <class S>
    static TweenHandle scrollHorizontal(S* scroll, float pos, float duration) {
        return to(scroll, std::function<float()>([scroll] { return scroll->horizontalNormalizedPosition(); }),
                  std::function<void(float)>([scroll](float p) { scroll->setHorizontalNormalizedPosition(p); }), pos, duration);
    }
    // A UI rect's size beyond its anchors.
    template <class R>
    static TweenHandle sizeDelta(R* rect, Vec2 size, float duration) {
        return to(rect, std::function<Vec2()>([rect] { return rect->sizeDelta; }),
                  std::function<void(Vec2)>([rect](Vec2 s) { rect->sizeDelta = s; }), size, duration);
    }

    static Sequence sequence();

    // Kills the running tweens of a target (an object for its transform tweens, else the component);
    // with complete they first jump to their end. Returns how many.
    static int kill(const Object* target, bool complete = false);
    // A sequence hands over each member it drives, so kill by target reaches it.
    static void adopt(const std::shared_ptr<Tween>& member);
    static int killAll();
    static bool isTweening(const Object* target);
    static size_t activeCount();

    // The engine runs this once a frame, in the animation phase.
    static void advanceAll(double scaledDt, double realDt);

    // Engine side: puts a tween into the running list.
    static TweenHandle start(std::shared_ptr<Tween> t);
};

}  // namespace engine
