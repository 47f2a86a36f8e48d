/*
 * Forwards page requests to the current MenuCommon, looked up again on each call so that callers
 * hold no reference to the frame; without a MenuCommon a request does nothing, while the state
 * comes from GameStateCanvas.
 */
#include "menus/HomeShortcuts.h"

#include "menus/GameStateCanvas.h"
#include "menus/MenuCommon.h"

namespace HomeShortcuts {

GameState CurrentState() { return GameStateCanvas::CurrentState(); }

void CoinShop() {
    if (MenuCommon* top = MenuCommon::instance.get()) top->OnClickCoinShop();
}

void GemShop() {
    if (MenuCommon* top = MenuCommon::instance.get()) top->OnClickGemsShop();
}

void BattleTab() {
    if (MenuCommon* top = MenuCommon::instance.get()) top->OnclickBattle(false);
}

void Cards() {
    if (MenuCommon* top = MenuCommon::instance.get()) top->OnClickCards();
}

void BackToOnlineDeck() {
    if (MenuCommon* top = MenuCommon::instance.get()) top->OnClickBackForOnlineBattleDack();
}

}  // namespace HomeShortcuts
