#pragma once
// The watch-video chest's count: in the first phase one earned video gives a Wood chest (3600 s
// wait); ever after five earned videos give a Silver chest (18 000 s). Kept in the preferences
// "strRMSWatchVideoCounter" and "RMS1stVideoWatch".
#include <optional>
#include <string>

#include "core/ChestType.h"

class VideoChestCounter {
public:
    static constexpr const char* COUNTER_KEY = "strRMSWatchVideoCounter";
    static constexpr const char* FIRST_KEY = "RMS1stVideoWatch";

    static bool FirstPhase();
    static int Count();
    static int VideosPerChest();
    static float Wait();
    // "2/5" (or "0/1" in the first phase).
    static std::string Text();
    // One earned video: the chest it gives, if any (the count then restarts at 0).
    static std::optional<ChestType> Earned();
};
