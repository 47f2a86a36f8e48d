/*
 * Keeps the progress towards the next video chest in the preferences. The first phase lasts until
 * FIRST_KEY exists, whatever its value, and it selects the target, the wait and the chest.
 */
#include "shop/VideoChestCounter.h"

#include "platform/engine/Prefs.h"
#include "shop/ShopTables.h"

bool VideoChestCounter::FirstPhase() { return !engine::Prefs::hasKey(FIRST_KEY); }
int VideoChestCounter::Count() { return engine::Prefs::getInt(COUNTER_KEY, 0); }

int VideoChestCounter::VideosPerChest() {
    return FirstPhase() ? ShopTables::FIRST_VIDEO_CHEST_VIDEOS : ShopTables::VIDEO_CHEST_VIDEOS;
}

float VideoChestCounter::Wait() {
    return FirstPhase() ? ShopTables::FIRST_VIDEO_CHEST_WAIT : ShopTables::VIDEO_CHEST_WAIT;
}

std::string VideoChestCounter::Text() { return std::to_string(Count()) + "/" + std::to_string(VideosPerChest()); }

std::optional<ChestType> VideoChestCounter::Earned() {
    // With a target of 5, a stored 3 is saved as 4; a stored 4 pays out.
    const int count = Count() + 1;
    if (count < VideosPerChest()) {
        engine::Prefs::setInt(COUNTER_KEY, count);
        engine::Prefs::save();
        return std::nullopt;
    }
    // Read before FIRST_KEY is written, which would turn Wood into Silver.
    const bool first = FirstPhase();
    engine::Prefs::setInt(COUNTER_KEY, 0);
    if (first) engine::Prefs::setInt(FIRST_KEY, 1);
    engine::Prefs::save();
    return first ? ChestType::Wood : ChestType::Silver;
}
