#pragma once
// Stand-in for the flying crown: the two announcements of a crown won. Side and position are kept
// in statics even with no flying crown in the scene; whichever comes second starts a flight, which a
// registered crown counts (the flight itself is not drawn yet).
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class CrownMove : public engine::Component {
public:
    static inline bool isHero = false;
    static inline engine::Vec3 startPos{};

    void awake() override { instance_ = this; }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

    static void DoCrownMoveSetIsHero(bool hero) {
        isHero = hero;
        sideKnown_ = true;
        tryStart();
    }
    static void DoCrownMoveStartPos(engine::Vec3 pos) {
        startPos = pos;
        posKnown_ = true;
        tryStart();
    }
    // Battle start: no announcement pending.
    static void Reset() { sideKnown_ = posKnown_ = false; }

    int flights = 0;

private:
    static void tryStart() {
        if (!sideKnown_ || !posKnown_) return;
        sideKnown_ = posKnown_ = false;
        if (instance_) ++instance_->flights;
    }
    static inline CrownMove* instance_ = nullptr;
    static inline bool sideKnown_ = false;
    static inline bool posKnown_ = false;
};
