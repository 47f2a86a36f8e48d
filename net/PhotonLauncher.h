#pragma once
// Stand-in for the matchmaking controller: the loading scene calls it to start an online match.
// Connecting and matchmaking are not built yet; both calls only log, so the dispatch path can run.
// Face: the loading dispatch starts and ends online matchmaking.
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"

class PhotonLauncher : public engine::Component {
public:
    void ConnectToPhotonNew() {
        ++connectCalls;
        engine::log::warning("online matchmaking is not available in this build");
    }
    void disconnectPhoton() { ++disconnectCalls; }
    int connectCalls = 0;
    int disconnectCalls = 0;
};
