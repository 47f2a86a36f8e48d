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
// Back from the Cards page when it was opened from the online deck page.
void BackToOnlineDeck();
}  // namespace HomeShortcuts
