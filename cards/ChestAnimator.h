#pragma once
// The chest object of the opening and info screens: a kind's chest picture whose integer "State"
// (the ChestAnimState values, -1 once an entry is out) plays its move as a tween: landing, the
// lid's jolt for each card, the big open for the last one.
// Face: the battle's online result screen lands its won chest with it.
#include <string>

#include "core/ChestType.h"
#include "platform/engine/Component.h"

class ChestAnimator : public engine::Component {
public:
    ChestType type = ChestType::Wood;

    void fields(engine::Fields& f) override;
    void SetInteger(const std::string& parameter, int value);
    int GetInteger() const { return state_; }

    // A new chest object of the kind under parent, filling it; its "State" starts at value.
    static ChestAnimator* Create(ChestType type, engine::GameObject* parent, int state);
    static std::string SpriteOf(ChestType type);
    // An object named name under parent, filled by the kind's chest picture.
    static engine::GameObject* Picture(ChestType type, engine::GameObject* parent, const std::string& name);

private:
    int state_ = -1;
};
