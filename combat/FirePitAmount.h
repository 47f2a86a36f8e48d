#pragma once
// Stand-in for the fire-pit zone: what a unit entering it reads. Its ticks, timer and removal are not built yet.
// Its side is its isMineUpdated.
#include "net/PhotonSuperclass.h"
#include "platform/engine/Fields.h"

class FirePitAmount : public PhotonSuperclass {
public:
    int playerIndex = 0;
    float firePitDamage = 0;
    float crownTowerDamage = 0;
    float lifeTime = -1;

    void fields(engine::Fields& f) override {
        f("playerIndex", playerIndex);
        f("firePitDamage", firePitDamage);
        f("crownTowerDamage", crownTowerDamage);
        f("lifeTime", lifeTime);
    }
};
