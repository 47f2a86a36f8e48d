#pragma once
// The state of a chest slot (also of the top bar's free chest and the shop's free chests).
#include <cstdint>

enum class ChestState : int32_t { BLANK = 0, OPEN_ACTIVE = 1, TAP_TO_UNLOCK = 2, LOCK = 3, WAIT_TIME = 4 };

constexpr int toInt(ChestState s) { return static_cast<int>(s); }
