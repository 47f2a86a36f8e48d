#pragma once
// The instantiation data every unit, hut and building is network-created with:
// [0] delay (float, s), [1] send time on the room clock (double, 0 for none), [2] card level (int,
// optional), [3] take ownership (bool, optional). It comes from the peer, so its form is checked.
#include <optional>

#include "platform/engine/Value.h"

struct UnitSpawnData {
    static constexpr float MAX_DELAY = 10;
    static constexpr int MAX_LEVEL = 12;

    int count = 0;  // entries received
    float delay = 0;
    double sendTime = 0;
    std::optional<int> level;
    std::optional<bool> takeOwnership;

    // Reads the entries by position; an entry of the wrong kind or out of range is dropped with a log line.
    static UnitSpawnData read(const engine::ValueArray& data);
    // The entries with exactly the kinds the readers expect (an absent option is an empty entry).
    static engine::ValueArray make(float delay, double sendTime, std::optional<int> level = std::nullopt,
                                   std::optional<bool> takeOwnership = std::nullopt);
};
