/*
 * Maps a home-screen state to a fixed string literal, which lives as long as the program and must
 * not be freed by the caller.
 */
#include "menus/GameState.h"

const char* GameStateName(GameState s) {
    // Without a default case, a compiler that checks enum switches can point out a new state that
    // has no name here.
    switch (s) {
        case GameState::StateMenuBattle: return "StateMenuBattle";
        case GameState::StateMenuShop: return "StateMenuShop";
        case GameState::StateMenuCards: return "StateMenuCards";
        case GameState::StateMenuChestInfo: return "StateMenuChestInfo";
        case GameState::StateGamePlay: return "StateGamePlay";
        case GameState::StateMenuOpenChest: return "StateMenuOpenChest";
        case GameState::StateMenuChalleges: return "StateMenuChalleges";
        case GameState::StateMenuSetting: return "StateMenuSetting";
        case GameState::StateMenuLogin: return "StateMenuLogin";
        case GameState::StateMenuDailyReword: return "StateMenuDailyReword";
        case GameState::StateMenuEditProfile: return "StateMenuEditProfile";
        case GameState::StateMenuExit: return "StateMenuExit";
        case GameState::StateMenuChestFull: return "StateMenuChestFull";
        case GameState::StateMenuOnlineBattleDeck: return "StateMenuOnlineBattleDeck";
        case GameState::StateMenuFirstLanguage: return "StateMenuFirstLanguage";
    }
    // Reached only by a value that matches no member, such as 14 cast to GameState.
    return "?";
}
