#pragma once
// The card info screen: the card's figure, name, level, the copies toward the next level, type,
// rarity and elixir, and two pages: the property rows (growing rows show what the next level
// adds) and the description; a swipe of more than 50 px or the dots switch them. In full mode it
// upgrades (or, short of coins, goes to the coin shop) and offers Use; from a deck preview it
// only shows the card.
#include <array>
#include <memory>
#include <vector>

#include "core/EnemyType.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

class Card;
class CardEnemySelected;
class CharInfoPropertyElement;
namespace engine {
class Image;
class Scrollbar;
class Text;
}  // namespace engine

class MenuCharactorInfo : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    // One figure per kind HERO (0) .. DUMB_SOLDIER (51), named after the kind with "_Anim".
    static constexpr int FIGURES = 52;
    // A release this far (in screen pixels) from the press, or farther, switches the page.
    static constexpr float SWIPE_PIXELS = 50;

    engine::Ref<engine::Image> imgCard, imgScrollBar, imgArrowUpgredOnScroll, imgBtnCoins;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::Text> txtName, txtLevel, txtProgress, txtType, txtRarity, txtElixir, txtPrice, txtUpgrade, txtMax,
        txtUse, txtGives, txtGivesCount, txtInfo, txtOfflineInfo;
    engine::Ref<engine::GameObject> btnUpgarde, btnMax, btnUse, btnCross, objPnlButton, objPnlGives, objPnlOfflineInfo,
        pnlInfoProperty, objInfoPopup, objPropertyPopup, objDot1, objDot2;
    engine::Ref<engine::GameObject> objFTUEHandAnim_6;  // the menu tutorial's hand on the upgrade button
    std::vector<engine::Ref<CharInfoPropertyElement>> rows;
    std::array<engine::Ref<engine::GameObject>, FIGURES> figures;
    engine::Color colorYello{1, 0.78f, 0.24f, 1}, colorRed{0.95f, 0.3f, 0.25f, 1};

    std::shared_ptr<Card> card;
    engine::Ref<CardEnemySelected> tile;
    engine::Ref<engine::GameObject> activeEnemyAnim;
    bool isOfflineView = false;
    bool isDot1Active = true;
    bool isDragged = false;
    float xpos = 0;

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
    // The property page and the description page.
    void OnClickDot1();
    void OnClickDot2();
    // The figure of a kind: its own for 0..51, the flying crate's for the two placed towers, else none.
    engine::GameObject* GetEnemyAnim(EnemyType kind) const;

    // A press on either page arms the swipe; its release far enough sideways switches the page.
    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;

private:
    void fill();
    void showPage(bool first);
    bool onPage(engine::GameObject* g) const;
};
