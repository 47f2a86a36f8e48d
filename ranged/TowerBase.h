#pragma once
// What the crown tower and the castle share: the tower step (a search without tag tests online
// and with them offline, no walking unless the template allows it), the aim marker, the dust puff
// and scale shake that a hit shows instead of a red flash, the tutorial's destroy marker, the sight
// ray from the top of the tower and the level table's health in campaign battles.
#include "units/EnemyMovement.h"

namespace engine {
struct Bounds2D;
}

class TowerBase : public EnemyMovement {
public:
    static constexpr float WAIT_TIME_DUST = 1.0f;
    // The hit shake of the tower's scale.
    static constexpr float SHAKE_TIME = 0.05f;
    static constexpr float SHAKE_STRENGTH = 0.035f;
    static constexpr int SHAKE_VIBRATO = 10;
    static constexpr float SHAKE_RANDOMNESS = 90;

    engine::Ref<engine::GameObject> tmpObj;
    engine::Ref<engine::GameObject> dustEffect;
    engine::Ref<engine::GameObject> objDistroy;
    bool isDustEffectPlay = false;

    void fields(engine::Fields& f) override;
    void fixedUpdate() override;
    void FixedUpdateOfflineMode() override;
    engine::Vec3 posiitonToCehck() override;
    void EffectParts(bool enable) override;
    // Tutorial: the computer's tower shows the marker that asks the player to destroy it.
    void SetDistroyActive();

protected:
    struct Rules {
        int levelHealthEntry;    // the entry of the level health table this tower takes
        bool aerialAimTopLeft;   // an air target is aimed at its top-left corner, else its centre
        bool offlineMeleeTagged; // offline, the melee box needs a tagged hit too
        const char* aerialLog;   // written online on an air hit (nullptr: none)
    };
    explicit TowerBase(Rules rules) : rules_(rules) {}

    // The start both towers share: dust and marker hidden, the campaign level's health.
    void startTower();
    // Moves the aim marker to hitPoint and answers where it stands.
    engine::Vec3 markAim();
    engine::Transform& muzzleOr(const engine::Ref<engine::GameObject>& muzzle);

private:
    void towerStep(bool online);
    bool towerSearch(int layer, bool tagged);
    void found(engine::Vec3 aim);
    static engine::Bounds2D hitBounds(const struct engine::RaycastHit2D& hit);
    engine::Coroutine DustEffect();

    Rules rules_;
};
