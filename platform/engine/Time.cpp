/*
 * Turns real frame times into a number of fixed steps and keeps the clocks. The caller runs
 * beginFrame, then beginFixedStep and endFixedStep once for each step returned, then endFrame.
 * beginFrame takes those steps out of the accumulator at once and endFixedStep counts them one by
 * one, so skipping a step loses game time.
 */
#include "platform/engine/Time.h"

#include <algorithm>

namespace engine {

int64_t Time::steps_ = 0;
double Time::accumulator_ = 0;
double Time::realTime_ = Time::StartTime;
float Time::timeScale_ = 1;
float Time::deltaTime_ = 0;
float Time::unscaledDelta_ = 0;
int64_t Time::frames_ = 0;
int64_t Time::begun_ = 0;
bool Time::inFixed_ = false;

double Time::time() { return StartTime + static_cast<double>(steps_) * StepSeconds + (inFixed_ ? 0.0 : accumulator_); }
float Time::deltaTime() { return inFixed_ ? FixedStep * (timeScale_ > 0 ? 1.0f : 0.0f) : deltaTime_; }
float Time::unscaledDeltaTime() { return unscaledDelta_; }
double Time::realtimeSinceStartup() { return realTime_; }
float Time::timeScale() { return timeScale_; }
void Time::setTimeScale(float s) { timeScale_ = std::max(0.0f, s); }
int64_t Time::frameCount() { return frames_; }
int64_t Time::frameId() { return begun_; }
int64_t Time::fixedStepCount() { return steps_; }
bool Time::inFixedStep() { return inFixed_; }

void Time::reset() {
    steps_ = 0;
    accumulator_ = 0;
    realTime_ = StartTime;
    timeScale_ = 1;
    deltaTime_ = 0;
    unscaledDelta_ = 0;
    frames_ = 0;
    begun_ = 0;
    inFixed_ = false;
}

int Time::beginFrame(double realDt) {
    ++begun_;
    // A long stall (a breakpoint, a suspended laptop) must not unleash hundreds of steps.
    realDt = std::clamp(realDt, 0.0, 0.25);
    realTime_ += realDt;
    unscaledDelta_ = static_cast<float>(realDt);
    // The stall limit applies before scaling: 0.25 s at scale 4 still gives 50 steps.
    accumulator_ += realDt * timeScale_;
    deltaTime_ = static_cast<float>(realDt * timeScale_);
    int n = 0;
    // Allow a hair of rounding so 0.02 per frame gives exactly one step per frame.
    while (accumulator_ >= StepSeconds - 1e-9) {
        // With 0.05 waiting, two steps are taken and 0.01 stays for the next frame.
        accumulator_ -= StepSeconds;
        ++n;
    }
    // The tolerance can leave a remainder just below zero, which would put time() behind the step
    // boundary.
    if (accumulator_ < 1e-9) accumulator_ = 0;
    return n;
}

void Time::beginFixedStep() { inFixed_ = true; }

void Time::endFixedStep() {
    ++steps_;
    inFixed_ = false;
}

void Time::endFrame() {
    ++frames_;
}

}  // namespace engine
