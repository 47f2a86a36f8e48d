#pragma once
// A trigger that times how long the big guy stays inside it. Developer builds only.
#include "platform/engine/Component.h"

class TimeCalculater : public engine::Component {
public:
    bool isStartTime = false;
    float timeStart = 0;
    float endTime = 0;

    void onTriggerEnter2D(engine::Collider2D* other) override;
    void onTriggerStay2D(engine::Collider2D* other) override;
    void onTriggerExit2D(engine::Collider2D* other) override;

private:
    static bool isBigGuy(engine::Collider2D* other);
};
