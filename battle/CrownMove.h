#pragma once
// The flying crown: a crown (in the campaign an objective icon) rises over a destroyed crown tower
// or castle and flies into the HUD. Two announcements, the side and the start position, meet
// through `isSetHeroCrown`; whichever comes second starts the flight.
// Face: units announce a crown won.
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

class CrownMove : public engine::Component {
public:
    static inline bool isHero = false;
    static inline bool isSetHeroCrown = false;
    static inline engine::Vec3 startPos{};
    static constexpr float StartScale = 1.5f;
    static constexpr float FlightSeconds = 1;

    engine::Ref<engine::GameObject> crownHero, crownEnemy, crownCrossBo, crownTower, crownTime;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    static void DoCrownMoveSetIsHero(bool hero);
    static void DoCrownMoveStartPos(engine::Vec3 pos);
    // Battle start: no announcement pending.
    static void Reset();
    static CrownMove* registered() { return instance_; }

    // Flights started this battle (skipped ones included).
    int flights = 0;

private:
    static void announced();
    engine::Coroutine flight();
    // Where the crown lands, as a screen point; false when the HUD has no such target.
    bool target(engine::Vec2& screen) const;
    void placeAt(engine::Vec2 screen);
    engine::Vec2 screenPoint() const;
    static inline CrownMove* instance_ = nullptr;
};
