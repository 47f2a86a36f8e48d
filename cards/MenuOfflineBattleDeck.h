#pragma once
// The campaign deck preview the level map opens for a picked level: "Level-<n>", the level's own
// eight cards (locked where it deals none), the three objective icons coloured by the stars won in
// that level, each with a popup that hides itself after 2 s, and Fight.
// Face: the level map opens and closes it; the deck tiles report taps to it.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

class Card;
class CardOfflineBattleDeck;
class MenuCharactorInfo;
namespace engine {
class Text;
}  // namespace engine

class MenuOfflineBattleDeck : public engine::Component {
public:
    static inline engine::Ref<MenuOfflineBattleDeck> instance;
    static constexpr float POPUP_SECONDS = 2;

    engine::Ref<engine::Text> txtLevelNo, txtPopupCrossbo, txtPopupTower, txtPopupTimer, txtOfflineBattleDeck,
        txtCardsFoundInOfflineLevels, txtBattle;
    engine::Ref<engine::GameObject> objPopupCrossbo, objPopupTower, objPopupTimer, objCrossBoColor, objTowerColor,
        objTimerColor;
    std::vector<engine::Ref<CardOfflineBattleDeck>> cardOfflineBattleDecks;
    engine::Ref<MenuCharactorInfo> menuCharactorInfo;
    int currentLevel = 0;
    bool isPopupActive = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDisable() override;
    void onDestroy() override;

    // Shows the screen for a level index (0-based).
    void SelectCurrentLevelCards(int level);
    void Reset();
    void SetTxtLAll();
    bool isShown() const;
    void OnClickFight();
    void OnClickOnCard(std::shared_ptr<Card> card);
    // Close; the level map's back comes here too. An open card info closes first, and only it.
    void OnClickCancle();
    void OnClickIconCrossbo();
    void OnClickIconCaselTower();
    void OnClickIconTimer();
    void InActivePopup();

private:
    void showPopup(engine::GameObject* popup);
};
