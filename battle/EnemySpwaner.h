#pragma once
// Stand-in for the battle controller: the regular-time flag and the battle clock that units read.
// Hand, elixir, match timer, sudden death and deployment are not built yet.
// Face: units read the battle clock and the regular-time flag.
#include "core/LoadingScene.h"
#include "platform/engine/Time.h"
#include "platform/room/RoomService.h"

class EnemySpwaner {
public:
    // The regular match time still runs (cleared at time-up of an online or bot match).
    static inline bool isFirstWaitTime = true;
    // The x of the lane's two ends, which deployments stay within (the battle scene sets them).
    static inline float leftExtereme = -12;
    static inline float rightExtereme = 12;

    // Battle time in seconds: the local clock offline and in bot matches, the room's clock online.
    static double GetCurrentTime() {
        if (LoadingScene::IS_OFFLINE_MODE) return engine::Time::time();
        return engine::room::RoomService::client().serverTime();
    }
};
