#pragma once
// The card info screen: portrait, name, level, the copies toward the next level, type, rarity and
// elixir, the card's property rows (growing rows show what the next level adds) and its
// description. In full mode it upgrades (or, short of coins, goes to the coin shop) and offers
// Use; from a deck preview it only shows the card.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

class Card;
class CardEnemySelected;
class CharInfoPropertyElement;
namespace engine {
class Image;
class Scrollbar;
class Text;
}  // namespace engine

class MenuCharactorInfo : public engine::Component {
public:
    engine::Ref<engine::Image> imgCard, imgScrollBar, imgArrowUpgredOnScroll, imgBtnCoins;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::Text> txtName, txtLevel, txtProgress, txtType, txtRarity, txtElixir, txtPrice, txtUpgrade, txtMax,
        txtUse, txtGives, txtGivesCount, txtDescription, txtOfflineInfo;
    engine::Ref<engine::GameObject> btnUpgarde, btnMax, btnUse, btnCross, objPnlButton, objPnlGives, objPnlOfflineInfo,
        pnlInfoProperty;
    engine::Ref<engine::GameObject> objFTUEHandAnim_6;  // the menu tutorial's hand on the upgrade button
    std::vector<engine::Ref<CharInfoPropertyElement>> rows;
    engine::Color colorYello{1, 0.78f, 0.24f, 1}, colorRed{0.95f, 0.3f, 0.25f, 1};

    std::shared_ptr<Card> card;
    engine::Ref<CardEnemySelected> tile;
    bool isOfflineView = false;

    void fields(engine::Fields& f) override;
    void awake() override;

    // Full mode, from the collection.
    void Reset(std::shared_ptr<Card> c, bool isUseBtnActive, CardEnemySelected* fromTile);
    // View only, from a deck preview; the notice shows when the copies already suffice.
    void ResetFromOfflineDeck(std::shared_ptr<Card> c);
    void Hide();
    void OnClickUpgrade();
    void OnClickUse();
    void OnClickBack();
    // Hide, then the coin section of the shop.
    void OnClickGoToShop();

private:
    void fill();
};
