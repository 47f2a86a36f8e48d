#pragma once
// The bot's decisions for its hero: stand and let the hero attack, advance behind its own units, or
// retreat. It pauses after some decisions and retreats whenever its hero is hit.
#include "platform/engine/Component.h"

class HeroMovement;

class HeroMovementBoat : public engine::Component {
public:
    enum BoatStateMode { IDEAL = 0, GO_ATTACKED_RANGE = 1, GO_ATTACKED_MILI = 2, GO_DEFEAND = 3 };
    enum DefeandPer { PER20 = 0, PER50 = 1, PER70 = 2, PER100 = 3 };

    int boatStateMode = IDEAL;
    int defeandPer = PER100;
    engine::Ref<HeroMovement> heroMovement;
    bool isStartContinue = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    void SetBoatStateMode(int mode);
    void SetDefeandPer(int per) { defeandPer = per; }
    // The steering of the current decision: -1 walks toward the player, +1 back.
    int getHorizontalAxies() const;
    void GotDamegeByEnemy();
    void waitTime(float t);
    void waitTime(float t, int mode);

private:
    engine::Coroutine pause(float t, int mode);
};
