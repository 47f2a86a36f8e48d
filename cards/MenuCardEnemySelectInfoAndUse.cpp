/*
 * Opens a small button panel on a card tile and keeps it placed there until a button is used or
 * the tile disappears. Open stores the tile, writes the labels and price, picks the buttons and
 * places the panel; lateUpdate repeats the placing as the tile moves. The stored tile is the
 * shared state: Close clears it, and the click handlers pass the choice on to MenuCardSelection.
 */
#include "cards/MenuCardEnemySelectInfoAndUse.h"

#include "cards/Card.h"
#include "cards/CardEnemySelected.h"
#include "cards/MenuCardSelection.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"

KR_COMPONENT(MenuCardEnemySelectInfoAndUse);

void MenuCardEnemySelectInfoAndUse::fields(engine::Fields& f) {
    f("btnUse", btnUse);
    f("btnInfo", btnInfo);
    f("btnUpgrade", btnUpgrade);
    f("btnBigInfo", btnBigInfo);
    f("btnBigUpgrade", btnBigUpgrade);
    f("txtUse", txtUse);
    f("txtInfo", txtInfo);
    f("txtUpgrade", txtUpgrade);
    f("txtBigInfo", txtBigInfo);
    f("txtBigUpgrade", txtBigUpgrade);
    f("txtUpgradeCoins", txtUpgradeCoins);
    f("txtBigUpgradeCoins", txtBigUpgradeCoins);
}

void MenuCardEnemySelectInfoAndUse::awake() {
    expose("OnClickUse", &MenuCardEnemySelectInfoAndUse::OnClickUse);
    expose("OnClickInfo", &MenuCardEnemySelectInfoAndUse::OnClickInfo);
    expose("OnClickUpgrade", &MenuCardEnemySelectInfoAndUse::OnClickUpgrade);
    expose("Close", &MenuCardEnemySelectInfoAndUse::Close);
}

void MenuCardEnemySelectInfoAndUse::SetTxtLAll() {
    using S = StringConstants;
    for (auto* t : {txtUse.get(), txtInfo.get(), txtUpgrade.get(), txtBigInfo.get(), txtBigUpgrade.get(),
                    txtUpgradeCoins.get(), txtBigUpgradeCoins.get()})
        S::SetFont(t);
    S::SetText(txtUse.get(), S::Use);
    S::SetText(txtInfo.get(), S::Info);
    S::SetText(txtBigInfo.get(), S::Info);
    S::SetText(txtUpgrade.get(), S::Upgrade);
    S::SetText(txtBigUpgrade.get(), S::Upgrade);
    CardEnemySelected* t = tile.get();
    // The labels do not depend on a tile, so a call with nothing open still updates them and
    // leaves only the prices alone.
    if (!t || !t->card) return;
    const std::string price = std::to_string(t->card->GetCOINS_REQIRED_FOR_LEVEL_UPGRDE());
    S::SetText(txtUpgradeCoins.get(), price);
    S::SetText(txtBigUpgradeCoins.get(), price);
}

void MenuCardEnemySelectInfoAndUse::Open(CardEnemySelected* forTile) {
    // Stored before SetTxtLAll, which reads the upgrade price from it.
    tile = forTile;
    if (!forTile || !forTile->card) return;
    SetTxtLAll();
    const bool deck = forTile->IsDeckTile();
    // Having exactly the needed copies is enough: 10 of 10 offers Upgrade and 9 of 10 offers Info.
    // A card at its top level offers Info however many copies it has.
    const bool upgradable = forTile->card->GetCardCollectedCount() >= forTile->card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE() &&
                            !forTile->card->isMaxUpgraded();
    show(btnUse, !deck);
    show(btnUpgrade, !deck && upgradable);
    show(btnInfo, !deck && !upgradable);
    show(btnBigUpgrade, deck && upgradable);
    show(btnBigInfo, deck && !upgradable);
    gameObject()->setActive(true);
    // Placed at once, so the panel does not wait for lateUpdate at the last tile's position. If
    // the tile is hidden, this call closes the panel again.
    follow();
}

void MenuCardEnemySelectInfoAndUse::Close() {
    tile.reset();
    gameObject()->setActive(false);
}

void MenuCardEnemySelectInfoAndUse::lateUpdate() { follow(); }

void MenuCardEnemySelectInfoAndUse::follow() {
    CardEnemySelected* t = tile.get();
    auto* me = getComponent<engine::RectTransform>();
    engine::GameObject* parent = gameObject()->parent();
    if (!t || !me || !parent) return;
    // Checks the whole hierarchy, so hiding a parent of the tile, such as its grid, closes the
    // panel too.
    if (!t->gameObject()->activeInHierarchy()) {
        Close();
        return;
    }
    auto* tileRect = t->getComponent<engine::RectTransform>();
    if (!tileRect) return;
    const engine::Rect r = tileRect->screenRect();
    // The y axis points up, so the top edge is y plus height: a tile at 100, 300 that is 160 wide
    // and 206 high gives 180, 506.
    const engine::Vec2 topCentre{r.x + r.w * 0.5f, r.y + r.h};
    // Pivot at the panel's top centre, on the tile's top edge.
    me->anchorMin = me->anchorMax = {0, 0};
    me->pivot = {0.5f, 1};
    // With both anchors at the parent's lower left corner, the converted point can be used
    // directly as the position.
    me->anchoredPosition = engine::RectTransform::frameOf(parent).toLocal(topCentre);
}

void MenuCardEnemySelectInfoAndUse::OnClickUse() {
    // Read before Close, which clears the stored tile.
    CardEnemySelected* t = tile.get();
    SoundManager::Play(SOUND::BUTTON_CLICK);
    Close();
    if (t && MenuCardSelection::instance) MenuCardSelection::instance->ActiveMenuCardToReplace(t->card);
}

void MenuCardEnemySelectInfoAndUse::OnClickInfo() {
    CardEnemySelected* t = tile.get();
    SoundManager::Play(SOUND::BUTTON_CLICK);
    Close();
    // A grid tile's info screen offers Use; a deck tile's does not, as that card is already in the
    // deck.
    if (t && MenuCardSelection::instance) MenuCardSelection::instance->ShowInfo(t, !t->IsDeckTile());
}

void MenuCardEnemySelectInfoAndUse::OnClickUpgrade() {
    // Upgrade opens the info screen too, where the upgrade is paid; not during the card-change tutorial.
    // (The menu tutorial, which comes first, leads through this button.)
    if (!GloalConstants::IS_FTUE_ON_MENU && GloalConstants::IS_FTUE_ON_MENU_CARD_CHANGE &&
        MenuCardSelection::CARD_CHANGE_STEP > 0)
        return;
    OnClickInfo();
}
