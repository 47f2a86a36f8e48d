#pragma once
// Stand-in for the freeze zone: what a unit entering it reads. Its timer and removal are not built yet.
// Its side is its isMineUpdated.
#include "net/PhotonSuperclass.h"
#include "platform/engine/Fields.h"

class FreezBehaviour : public PhotonSuperclass {
public:
    float lifeTime = 3;

    void fields(engine::Fields& f) override {
        f("lifeTime", lifeTime);
    }
};
