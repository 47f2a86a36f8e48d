#pragma once
// The chest info popup: what a chest holds (coins, copies, at least so many rare and epic) and,
// by the slot's state, Start Unlock with the unlock time, Open now for gems while it unlocks (or
// while another chest unlocks), or the shop's Buy. The gem price is worked out once per showing.
// Face: the new-card gate of the game data reads the shop flag; the chest slots show the popup.
#include <memory>

#include "core/ChestType.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"

namespace engine {
class Text;
}

class Chest;

class MenuChestInfo : public engine::Component, public HomePage, public ChestInfoPage {
public:
    // The next shop chest brings a card not found yet.
    static inline bool isShopChestForNewCardOpen = false;
    static constexpr const char* PREF_COUNT_SHOP_CHEST = "countShopChestForNewCardOpen";
    static constexpr int64_t YEAR = 31536000;

    engine::Ref<engine::GameObject> pnlStartUnlock, pnlLockWithTimer, pnlLocked, pnlShop, objRare, objEpic, chest,
        objFTUEHandAnim;
    engine::Ref<engine::Text> txtTitle, txtGoldLabel, txtCoins, txtCardsLabel, txtCards, txtContainsAtLeast, txtRare,
        txtEpic, txtRareLabel, txtEpicLabel, txtUnlockingTakes, txtStartUnlock, txtBtnStartUnlock, txtTimerLeft, txtOpenNowPrice, txtOpenNow,
        txtAnotherUnlock, txtLockedPrice, txtLockedOpenNow, txtShopPrice;

    GameState previous = GameState::StateMenuBattle;
    Mode mode = Mode::SetStartUnlock;
    ChestType chestType = ChestType::Wood;
    int slotIndex = 0;
    int price = 0;
    bool shopMode = false;
    // Shown over the shop when a shop chest costs more gems than the player has (scene wiring).
    engine::Ref<engine::GameObject> menuNotEnoughGems;

    void fields(engine::Fields& f) override;
    void awake() override;

    void Entered(GameState previousState) override { previous = previousState; }
    void Back() override { OnClickBackFromChestInfo(); }
    void ShowChest(Mode m, ChestType type, int cardRere, int cardEpic, int slot) override;
    // The shop's chest for gems, with its own rare and epic counts and its shown price.
    void SetChestPurchesByGems(const Chest& chest, int cardRere, int cardEpic, int gemsPrice);

    void OnClickStartUnlock();
    void OnClickOpenNow();
    void OnClickShopBuy();
    void OnClickBackFromChestInfo();

    // Whether the shop chest bought as the count-th brings a new card: 1, 3, 6, 12, then every 4th from 16.
    static bool ShopCountBringsNewCard(int count);
    // The gem price of an unlock time left; at a year or more the slot's stored price.
    static int PriceFor(int64_t secondsLeft, int slot, bool& fetching);

private:
    std::shared_ptr<Chest> shopChest_;  // the shop's own chest object, rolled again on each purchase
    void fillContents(int cardRere, int cardEpic);
    void showPanel(engine::GameObject* panel);
    void hide();
};
