#pragma once
// Next to the hero's skeleton: receives the five animation events of the hero's clips by name and
// passes them on to the hero, and sets the skeleton's skin.
#include <string>

#include "platform/engine/Component.h"

class HeroMovement;
namespace engine {
class Skeleton;
}

class SpineEventsAnimHero : public engine::Component {
public:
    engine::Ref<HeroMovement> heroMovement;
    engine::Ref<engine::Skeleton> animEnemy;

    void fields(engine::Fields& f) override;
    void awake() override;

    void attack_event();
    void end_event();
    void attack_event_arrow();
    void end_event_arrow();
    void Feet_Sound();
    // Does nothing without a skeleton.
    void SetSkin(const std::string& skin);
};
