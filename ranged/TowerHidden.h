#pragma once
// The hidden tower card: a building that stays closed, with a body of size zero that no cast can
// find, until its shapes find something; then it rises, and every attack of its clip strikes the
// locked target once through a beam that follows the lock until the attack ends.
#include "ranged/BeamUnit.h"

class TowerHidden : public BeamUnit {
public:
    static constexpr int STATE_CLOSED = 1;  // the run state
    static constexpr int STATE_RISING = 4;
    static constexpr float RISE_TIME = 0.6f;

    // The beam phase of an attack: from the attack event to the end of the attack clip.
    bool isRaseActive = false;
    // The body's size as authored, restored whenever the tower is not closed.
    engine::Vec2 colliderSizeDefoult{};

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void setState(int state, bool setAnim) override;
    void AttackImpl() override;
    void isAttackAnimOver() override;
    void callRaseActive(bool active) override;
    // The open or closed state goes to the copy, so the other side's casts find the tower there
    // exactly when they find it here.
    void serialize(engine::room::SerializeStream& stream, const engine::room::MessageInfo& info) override;
    // The sight ray leaves from the top of the open tower, closed or not.
    engine::Vec3 posiitonToCehck() override;
    std::vector<int> attackStates() override { return {getAttackState()}; }
    std::vector<std::string> templateProblems() override;

private:
    engine::Coroutine TowerOpenWait();
};
