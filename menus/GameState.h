#pragma once
// The screens of the home scene. 14 was never used.
#include <cstdint>

enum class GameState : int32_t {
    StateMenuBattle = 0,
    StateMenuShop = 1,
    StateMenuCards = 2,
    StateMenuChestInfo = 3,
    StateGamePlay = 4,
    StateMenuOpenChest = 5,
    StateMenuChalleges = 6,
    StateMenuSetting = 7,
    StateMenuLogin = 8,
    StateMenuDailyReword = 9,
    StateMenuEditProfile = 10,
    StateMenuExit = 11,
    StateMenuChestFull = 12,
    StateMenuOnlineBattleDeck = 13,
    StateMenuFirstLanguage = 15,
};

constexpr int toInt(GameState s) { return static_cast<int>(s); }
// The member's name, for logs and tests.
const char* GameStateName(GameState s);
