#pragma once
// A card that deploys several units: a short-lived networked spawner that releases `count` copies
// of one unit template, one every `spwanDelay` seconds, then removes itself. The dwarf pit's units
// land at random points near it, kept inside the lane, each with an entry effect. A group made again
// after a rejoin goes on from the number it had released.
#include <optional>

#include "core/EnemyType.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

class GoupOfAllies : public PhotonSuperclass {
public:
    // The dwarf pit's spread around the group, the margin kept from a lane end, and the band inside
    // the end a unit that came too close is moved to.
    static constexpr int PIT_SPREAD_CENTI = 200;
    static constexpr float PIT_EDGE_MARGIN = 1;
    static constexpr int PIT_INSIDE_MIN_CENTI = 200, PIT_INSIDE_MAX_CENTI = 300;

    engine::TemplateRef allietoSpwan;
    float spwanDelay = 1;
    int count = 1;
    EnemyType enemyType = EnemyType::Nun;
    engine::TemplateRef nameOfBlastSpwanSoliderBlast{"BlastMothrerDwarfEntry"};
    int spawnCount = 0;

    void fields(engine::Fields& f) override;
    void start() override;

    engine::Coroutine SpwanSmallBallons();
    // The actor a released unit is handed to: this client's when the group is its own, else the first
    // other player; none (logged) when the room lists nobody else.
    std::optional<int> getPlayer();
    // Where a dwarf-pit unit lands for a group at x.
    static float pitX(float groupX);

private:
    void release();
    void handOver(engine::GameObject* unit);
    bool destroyed_ = false;
};
