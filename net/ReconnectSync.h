#pragma once
// One on each unit, hut and tower beside its network view. When the object is created again for a
// client that rejoined (or was taken over from a departed owner), it hides it and asks the other
// client for its true position and health; the answer may only move a unit forward.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/room/RoomClient.h"
#include "platform/room/RoomListener.h"

class ReconnectSync : public engine::Component, public engine::room::RoomListener {
public:
    bool keepPhotonSyncOff = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onLeftRoom() override;

    void SendPositions();
    void ReceivedPosition(engine::Vec3 position, float health);
    // Whether a unit that moves right (or left) takes a received x.
    static bool acceptsX(bool movesRight, float currentX, float receivedX) {
        return movesRight ? receivedX > currentX : receivedX < currentX;
    }

private:
    void askForState();
    engine::room::RoomClient* client_ = nullptr;  // the client it listens to
    int awaitedView_ = 0;                         // hidden, and no answer yet (its view id)
};
