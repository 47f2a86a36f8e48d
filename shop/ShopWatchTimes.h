#pragma once
// Face: the top bar's shop watchers (menus/MenuCommon) read the shop's free-item and deal waits.
#include <cstdint>

namespace ShopWatchTimes {
// Loads the shop's start times from the preferences, starting the missing ones now.
void LoadOrStart();
// Seconds left of the free Silver chest, the free timer chest and the video chest: the least of them.
int64_t FreeItemsLeft();
// Seconds left of the daily-deal period.
int64_t DailyDealsLeft();
}  // namespace ShopWatchTimes
