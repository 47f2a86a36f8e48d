/*
 * Runs a small decision machine on each physics step, choosing whether the bot's hero stands,
 * advances or retreats. fixedUpdate reads the hero's animation state and its reach and guard
 * tests, then writes boatStateMode, which getHorizontalAxies turns into a walking direction. While
 * isStartContinue is false no decision is taken and the last mode keeps steering; a hit can still
 * change the mode then.
 */
#include "combat/HeroMovementBoat.h"

#include "combat/HeroMovement.h"
#include "core/Util.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"

KR_COMPONENT(HeroMovementBoat);

namespace {
constexpr int NO_MODE = -1;
}

void HeroMovementBoat::fields(engine::Fields& f) {
    f("boatStateMode", boatStateMode);
    f("heroMovement", heroMovement);
}

void HeroMovementBoat::awake() {
    if (!heroMovement) heroMovement = gameObject()->getComponent<HeroMovement>();
}

void HeroMovementBoat::start() {
    // Replaces a level passed to SetDefeandPer before start.
    defeandPer = PER100;
    boatStateMode = IDEAL;
    // The first seconds the hero stands and only fights what comes into reach.
    waitTime(4);
}

void HeroMovementBoat::SetBoatStateMode(int mode) {
    if (boatStateMode != mode) boatStateMode = mode;
}

int HeroMovementBoat::getHorizontalAxies() const {
    switch (boatStateMode) {
        case GO_ATTACKED_RANGE:
        case GO_ATTACKED_MILI: return -1;
        case GO_DEFEAND: return 1;
        default: return 0;
    }
}

// PER20 retreats on draws 0 and 1, PER50 on 0 to 4, PER70 on 0 to 6; PER100 retreats whatever is
// drawn.
void HeroMovementBoat::GotDamegeByEnemy() {
    int r = Util::getRandom(0, 10);
    bool retreat = (defeandPer == PER20 && r < 2) || (defeandPer == PER50 && r <= 4) ||
                   (defeandPer == PER70 && r <= 6) || defeandPer == PER100;
    if (retreat) boatStateMode = GO_DEFEAND;
}

void HeroMovementBoat::waitTime(float t) { startCoroutine(pause(t, NO_MODE)); }

void HeroMovementBoat::waitTime(float t, int mode) { startCoroutine(pause(t, mode)); }

// Pauses are not counted: the first one to end resumes decisions, even if another still runs.
engine::Coroutine HeroMovementBoat::pause(float t, int mode) {
    isStartContinue = false;
    co_await engine::WaitForSeconds(t);
    isStartContinue = true;
    // Overwrites a mode chosen during the pause, a retreat after a hit included.
    if (mode != NO_MODE) SetBoatStateMode(mode);
}

void HeroMovementBoat::fixedUpdate() {
    if (!isStartContinue || !heroMovement) return;
    HeroMovement& hero = *heroMovement;
    const bool per100 = defeandPer == PER100;
    switch (boatStateMode) {
        case IDEAL: {
            const int s = hero.currentState;
            if (s == HeroMovement::IDOL_ANIM) {
                // Staying in IDEAL keeps the axis at 0, so the hero holds its ground while a
                // target is in reach.
                if (hero.isEnemyInAirAttackedSide() || hero.isEnemyInRangeAttackedSide()) return;
                if (!per100) {
                    boatStateMode = GO_ATTACKED_RANGE;
                } else if (hero.IsMyGardOnFront()) {
                    waitTime(1, GO_ATTACKED_RANGE);
                }
            } else if ((s == HeroMovement::HIT_SWORD_1_ANIM || s == HeroMovement::HIT_SWORD_2_ANIM ||
                        s == HeroMovement::HIT_SWORD_3_ANIM || s == HeroMovement::HIT_ARROW) &&
                       per100 && !hero.IsMyGardOnFront()) {
                // Set before the pause, so the hero walks back for that second before it looks for
                // a guard again.
                boatStateMode = GO_DEFEAND;
                waitTime(1);
            }
            return;
        }
        case GO_ATTACKED_RANGE:
            if (per100 && !hero.IsMyGardOnFront()) {
                boatStateMode = IDEAL;
                return;
            }
            [[fallthrough]];
        case GO_ATTACKED_MILI:
            if (hero.isEnemyInAirAttackedSide() || hero.isEnemyInRangeAttackedSide()) boatStateMode = IDEAL;
            return;
        case GO_DEFEAND:
            if (hero.IsMyGardOnFront()) {
                boatStateMode = IDEAL;
                waitTime(1);
            }
            return;
        default: return;
    }
}
