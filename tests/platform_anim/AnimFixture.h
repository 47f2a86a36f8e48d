/*
 * Supplies the shared ground for the animation tests: a component that logs clip events with their
 * game time, and a fixture that builds a unit from template data. The unit carries a Skeleton, an
 * AnimController and the recorder on one object, so events raised by the controller's clips reach
 * the recorder through the handlers it exposes in awake. Tests then drive the controller, run
 * frames and read the log.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/anim/AnimController.h"
#include "platform/anim/AnimPlayer.h"
#include "platform/anim/Skeleton.h"
#include "platform/assets/Assets.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/platform_engine/EngineFixture.h"

// Stands where a unit's event relay stands: records each event with the game time it came at.
class EventRecorder : public engine::Component {
public:
    std::vector<std::pair<std::string, double>> got;
    // The exposed names must match the event names in the clips exactly, since the name is what
    // connects an event to its handler.
    void awake() override {
        expose("attack_event", &EventRecorder::attackEvent);
        expose("end_event", &EventRecorder::endEvent);
        expose("Feet_Sound", &EventRecorder::feetSound);
    }
    void attackEvent() { got.emplace_back("attack_event", engine::Time::time()); }
    void endEvent() { got.emplace_back("end_event", engine::Time::time()); }
    void feetSound() { got.emplace_back("Feet_Sound", engine::Time::time()); }
    // Keeps the order of arrival, so index 1 is the second time the event came; an event not heard
    // gives an empty list.
    std::vector<double> times(const std::string& name) const {
        std::vector<double> out;
        for (auto& [n, t] : got)
            if (n == name) out.push_back(t);
        return out;
    }
};

class AnimTest : public EngineTest {
protected:
    // A unit skeleton with the usual state numbers, built from template data.
    static engine::GameObject* unit() {
        // Hit and Dead have no value, so no "state" number selects them: Hit comes from the
        // trigger and Dead follows when Die ends. The EventRecorder entry relies on the
        // KR_COMPONENT registration in AnimControllerTest.cpp.
        auto* go = engine::Assets::instantiateJson(R"({
            "name": "Unit",
            "components": [
                {"component": "Skeleton", "skeleton": "sample_unit", "skin": "Red"},
                {"component": "AnimController", "defaultState": "Idle",
                 "states": [
                    {"name": "Idle", "clip": "idal", "value": 0},
                    {"name": "Run", "clip": "walk", "value": 1},
                    {"name": "Die", "clip": "die", "value": 2, "next": "Dead"},
                    {"name": "Attack", "clip": "attack", "value": 3},
                    {"name": "Hit", "clip": "hit"},
                    {"name": "Dead", "clip": ""},
                    {"name": "Win", "clip": "win", "value": 11}],
                 "triggers": [{"trigger": "triggerAttacked", "state": "Hit"}]},
                {"component": "EventRecorder"}
            ]})", "unit.json");
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_NE(go, nullptr) << engine::Assets::lastError();
        return go;
    }
};
