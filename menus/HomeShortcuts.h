#pragma once
// What the card, daily-reward and chest screens ask of the home frame: the current state, the
// shop's coin and gem sections, the Battle tab, and the way back to the online deck page.
// Face: the card and chest screens switch pages through the frame.
#include "menus/GameState.h"

namespace HomeShortcuts {
GameState CurrentState();
void CoinShop();
void GemShop();
void BattleTab();
// The Cards tab (from the online deck page: with a back button in place of the tab bar).
void Cards();
// Back from the Cards page when it was opened from the online deck page.
void BackToOnlineDeck();
}  // namespace HomeShortcuts
