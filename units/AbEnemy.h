#pragma once
// The relay for skeletons played by the animation player itself: its attack and end events reach
// the unit, and each kind names the clip it plays for an animation state.
#include <string>

#include "platform/engine/Component.h"

class EnemyMovement;
namespace engine {
class AnimPlayer;
struct AnimTrackEntry;
struct AnimEventDef;
}  // namespace engine

class AbEnemy : public engine::Component {
public:
    engine::Ref<engine::AnimPlayer> animEnemy;
    engine::Ref<EnemyMovement> enemyMovement;
    int idAnimState = 0;

    void fields(engine::Fields& f) override;
    void start() override;

    void State_Event(const engine::AnimTrackEntry& track, const engine::AnimEventDef& ev);
    void SetSkin(const std::string& skinName);
    // Plays the clip this kind names for the state; the same state again changes nothing.
    void SetAnimationState(int state);
    // The clip name of a state for a unit.
    static std::string AnimationName(const EnemyMovement& unit, int state, bool local);
};
