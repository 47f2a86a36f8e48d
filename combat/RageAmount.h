#pragma once
// Stand-in for the rage zone: what a unit entering it reads. Its growth, timer and removal are not built yet.
// Its side is its isMineUpdated.
#include "net/PhotonSuperclass.h"
#include "platform/engine/Fields.h"

class RageAmount : public PhotonSuperclass {
public:
    int playerIndex = 0;
    float rageDamage = 0;
    float rageSpeed = 0;
    float lifeTime = -1;

    void fields(engine::Fields& f) override {
        f("playerIndex", playerIndex);
        f("rageDamage", rageDamage);
        f("rageSpeed", rageSpeed);
        f("lifeTime", lifeTime);
    }
};
