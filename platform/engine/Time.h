#pragma once
// Game time on a fixed 0.02 s step. Scaled time is counted in whole steps plus the part of a step
// waiting in the accumulator, so it never drifts; headless runs have no partial steps at all.
// Inside a fixed step (fixedUpdate, the starts and trigger callbacks that run in it, fixed-step
// coroutines) time stands at the beginning of that step, so it reads up to one step behind the update
// of the same frame: exactly 0.02 s headless. A time stamp taken in start or fixedUpdate and one taken
// in update differ by that step; compare stamps taken in the same kind of callback, or allow for it.
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr float FixedStep = 0.02f;
    static constexpr double StepSeconds = 0.02;  // the step in exact double arithmetic
    static constexpr double StartTime = 1.0;
    // Code comparing against an end time it computed allows half a step.
    static constexpr double HalfStep = 0.01;

    static double time();                  // scaled game time, seconds
    static float deltaTime();              // scaled time of this frame (the fixed step inside fixedUpdate)
    static float fixedDeltaTime() { return FixedStep; }
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();  // real time, unaffected by the time scale
    static float timeScale();
    static void setTimeScale(float s);
    static int64_t frameCount();
    // Rises as each frame begins: a value read now is lower than any a later frame reads.
    static int64_t frameId();
    static int64_t fixedStepCount();
    static bool inFixedStep();

    // Engine side.
    static void reset();
    static int beginFrame(double realDt);  // returns the number of fixed steps to run
    static void beginFixedStep();
    static void endFixedStep();
    static void endFrame();

private:
    static int64_t steps_;
    static double accumulator_;
    static double realTime_;
    static float timeScale_;
    static float deltaTime_;
    static float unscaledDelta_;
    static int64_t frames_;
    static int64_t begun_;
    static bool inFixed_;
};

}  // namespace engine
