#pragma once
// The card collection page (the Cards tab): the active deck's eight tiles with its tabs and
// average elixir, the found cards outside the deck, and the cards still to be found, in one
// scrolling view. Use on a card starts the replace mode; a tap on a deck tile then puts the card
// in that slot, saved at once. The info, upgrade and select overlays hang in this page.
// Face: the game data and the matchmaking screen load the active deck number.
#include <memory>
#include <vector>

#include "cards/BattleDeck.h"
#include "core/TextRefresh.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

class Card;
class CardEnemySelected;
class MenuCardEnemySelectInfoAndUse;
class MenuCharactorInfo;
class MenuCharUpgrade;
namespace engine {
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class MenuCardSelection : public engine::Component, public HomePage, public DeckTabOwner, public TextRefresh {
public:
    // The active deck 1..3; 0 until loaded.
    static inline int BATTLE_DECK_NO_ACTIVED = 0;
    static constexpr const char* PREF_BATTLE_DECK_NO_ACTIVED = "BATTLE_DECK_NO_ACTIVED";
    // Loads the active deck number when it is not loaded yet (the preference, else 1). A stored
    // number outside 1..3 is taken as 1 and the preference corrected.
    static void setBattleDeckActiveIndex();
    // The card-change tutorial's step (0 when it does not run).
    static inline int CARD_CHANGE_STEP = 0;
    static inline MenuCardSelection* instance = nullptr;

    std::vector<engine::Ref<CardEnemySelected>> cardUsed;
    std::vector<engine::Ref<BattleDeck>> battleDecks;
    engine::Ref<engine::RectTransform> imgTrangle;
    engine::Ref<engine::GameObject> pnlFound, pnlNotFound, objTabs, objFoundHeader, SpaceObject, CardsNotFound;
    engine::TemplateRef prefebCardEnemySelected, prefebCoinTrail;
    // The top bar's XP counter, where an upgrade's XP flies.
    engine::Ref<engine::GameObject> objXpEndPos;
    engine::Ref<engine::Text> txtFound, txtAverage, txtCardsToBeFound, txtBattleDeck, txtSelectCardToReplace,
        txtThisCardNotFound;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<CardEnemySelected> CardToReplace;
    engine::Ref<engine::GameObject> objReplace;
    engine::Ref<MenuCardEnemySelectInfoAndUse> menuCardEnemySelectInfoAndUse;
    engine::Ref<MenuCharactorInfo> menuCharactorInfo;
    engine::Ref<MenuCharUpgrade> menuCharUpgrade;
    // Menu-tutorial hands: tap a deck card (step 5), open it (step 6), back to Battle (after the upgrade).
    engine::Ref<engine::GameObject> objFTUEHand_5, objFTUEHand_5_Upgrade, FTUEHandAnimOnChest_6;

    bool isReplaceMode = false;
    bool isMessageShowing = false;
    // The tab shown last (0 before the first visit).
    int selectedDeck = 0;

    static constexpr double MESSAGE_SECONDS = 1.5, WOBBLE_SECONDS = 0.1;
    // The deck tiles' wobble during the replace mode: every 0.1 s each turns about its vertical
    // axis to its own 5..9 degrees, or back.
    bool isRevers = false;
    void SetCardsAnimate();
    // Stops the wobble; the tiles stand straight again.
    void SetStopCardsAnimate();
    static constexpr float MESSAGE_RISE = 120;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;

    void Entered(GameState) override { Reset(); }
    void Back() override { OnClickBack(); }
    void Reset();
    void SetTxtLAll() override;
    void OnClickBack();
    // A tab: shows that deck, makes it the active one and fills its empty slots.
    void SelectDeckTab(int deck, bool playSound) override;

    void OpenSelectPanel(CardEnemySelected* tile);
    void ShowNotFoundMessage();
    // Menu tutorial on this page: step 5 (the first deck card), step 6 (a tapped card), the hands
    // hidden when the card screen opens, and the hand on the Battle tab once the upgrade is done.
    void DoFTUECounter5();
    void TutorialTileTapped(CardEnemySelected* tile);
    void HideTutorialHands();
    void ShowBattleTabHand();
    // Use: the card waits above the deck until a deck tile is tapped.
    void ActiveMenuCardToReplace(std::shared_ptr<Card> card);
    void OnClickCancelReplace();
    void SetCardReplaceToUse(CardEnemySelected* deckTile);
    // The info screen in full mode for a tile.
    void ShowInfo(CardEnemySelected* tile, bool isUseBtnActive);
    void SetMenuCharUpgrade(std::shared_ptr<Card> card, CardEnemySelected* tile);
    // Re-reads every tile (after an upgrade or a new card).
    void ReloadAll();

private:
    void rebuildGrids(const BattleDeck::FillGrids& grids);
    void layout();
    void showDeckTiles(int deck);
    void refreshAverage();
    engine::Coroutine FloatMessage();
    engine::Coroutine Wobble();
    engine::CoroutineHandle wobble_;
    std::shared_ptr<Card> waiting_;
};
