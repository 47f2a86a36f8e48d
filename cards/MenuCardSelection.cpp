/*
 * Runs the card collection screen: three deck tabs, the chosen deck's tiles, and grids of found
 * and not found cards. Choosing a tab stores it as the active deck, draws its tiles through
 * showDeckTiles, rebuilds both grids from what AutoFill returns and stacks the sections with
 * layout. To replace a card, ActiveMenuCardToReplace holds the new card and wobbles the deck tiles
 * until SetCardReplaceToUse swaps it in or OnClickCancelReplace drops it. Tutorial steps are
 * static counters, moved on only from the step expected.
 */
#include "cards/MenuCardSelection.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/CardEnemySelected.h"
#include "cards/MenuCardEnemySelectInfoAndUse.h"
#include "cards/MenuCharUpgrade.h"
#include "cards/MenuCharactorInfo.h"
#include "cards/MenuOnlineBattleDeck.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/HomeShortcuts.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "services/CustomAnalytics.h"

KR_COMPONENT(MenuCardSelection);

using G = GloalConstants;
using S = StringConstants;

namespace {
// Grid cell and gap of the tile grids; their rects grow to fit their rows.
constexpr float CELL_H = 206, GAP = 22;
constexpr int COLUMNS = 8;
}  // namespace

void MenuCardSelection::fields(engine::Fields& f) {
    f("cardUsed", cardUsed);
    f("battleDecks", battleDecks);
    f("imgTrangle", imgTrangle);
    f("pnlFound", pnlFound);
    f("pnlNotFound", pnlNotFound);
    f("objTabs", objTabs);
    f("objFoundHeader", objFoundHeader);
    f("SpaceObject", SpaceObject);
    f("CardsNotFound", CardsNotFound);
    f("prefebCardEnemySelected", prefebCardEnemySelected);
    f("prefebCoinTrail", prefebCoinTrail);
    f("objXpEndPos", objXpEndPos);
    f("txtFound", txtFound);
    f("txtAverage", txtAverage);
    f("txtCardsToBeFound", txtCardsToBeFound);
    f("txtBattleDeck", txtBattleDeck);
    f("txtSelectCardToReplace", txtSelectCardToReplace);
    f("txtThisCardNotFound", txtThisCardNotFound);
    f("scrollRect", scrollRect);
    f("content", content);
    f("CardToReplace", CardToReplace);
    f("objReplace", objReplace);
    f("menuCardEnemySelectInfoAndUse", menuCardEnemySelectInfoAndUse);
    f("menuCharactorInfo", menuCharactorInfo);
    f("menuCharUpgrade", menuCharUpgrade);
    f("objFTUEHand_5", objFTUEHand_5);
    f("objFTUEHand_5_Upgrade", objFTUEHand_5_Upgrade);
    f("FTUEHandAnimOnChest_6", FTUEHandAnimOnChest_6);
}

void MenuCardSelection::awake() {
    instance = this;
    expose("OnClickBack", &MenuCardSelection::OnClickBack);
    expose("OnClickCancelReplace", &MenuCardSelection::OnClickCancelReplace);
    expose("Reset", &MenuCardSelection::Reset);
    expose("DoFTUECounter5", &MenuCardSelection::DoFTUECounter5);
}

void MenuCardSelection::onDestroy() {
    // The check keeps an old screen, destroyed late, from clearing the pointer to a newer one.
    if (instance == this) instance = nullptr;
}

void MenuCardSelection::SetTxtLAll() {
    for (auto* t : {txtFound.get(), txtAverage.get(), txtCardsToBeFound.get(), txtBattleDeck.get(),
                    txtSelectCardToReplace.get(), txtThisCardNotFound.get()})
        S::SetFont(t);
    S::SetText(txtCardsToBeFound.get(), S::Cards_to_be_found);
    S::SetText(txtBattleDeck.get(), S::Online_Battle_Deck);
    S::SetText(txtSelectCardToReplace.get(), S::Select_card_to_be_replace);
    S::SetText(txtThisCardNotFound.get(), S::This_Card_Not_Found + "!!!");
}

void MenuCardSelection::Reset() {
    SetTxtLAll();
    // Cleared before SelectDeckTab below, which would otherwise run the cancel path for a
    // replacement left over from the last visit.
    isReplaceMode = false;
    SetStopCardsAnimate();
    waiting_.reset();
    show(objReplace, false);
    show(scrollRect ? scrollRect->gameObject() : nullptr, true);
    if (menuCardEnemySelectInfoAndUse) menuCardEnemySelectInfoAndUse->Close();
    if (menuCharactorInfo) menuCharactorInfo->Hide();
    if (txtThisCardNotFound) txtThisCardNotFound->gameObject()->setActive(false);
    isMessageShowing = false;
    // The remembered tab, or the active deck on the first visit, clicked without a sound: it
    // becomes the active deck again.
    setBattleDeckActiveIndex();
    // A selectedDeck of 0 means no tab has been chosen yet.
    SelectDeckTab(selectedDeck > 0 ? selectedDeck : BATTLE_DECK_NO_ACTIVED, false);
    HideTutorialHands();
    show(FTUEHandAnimOnChest_6, false);
    if (G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER == 4) {
        DoFTUECounter5();
        invoke("DoFTUECounter5", 0.1f);  // again once the deck tiles have their places
    }
    if (scrollRect) {
        scrollRect->stopMovement();
        scrollRect->setVerticalNormalizedPosition(1);
        // Scrolling is off during the menu tutorial, so the tile its hand points at cannot be
        // moved away.
        scrollRect->vertical = !G::IS_FTUE_ON_MENU;
    }
    // The card-change tutorial comes after the menu tutorial, never during it.
    if (G::IS_FTUE_ON_MENU_CARD_CHANGE && !G::IS_FTUE_ON_MENU && CARD_CHANGE_STEP == 0) CARD_CHANGE_STEP = 1;
}

void MenuCardSelection::showDeckTiles(int deck) {
    const std::array<int, 8>& stored = G::GetRMSBattleDeck(deck);
    std::vector<BattleDeck::Tile> tiles;
    for (size_t i = 0; i < cardUsed.size() && i < stored.size(); ++i) {
        CardEnemySelected* t = cardUsed[i].get();
        BattleDeck::Tile tile;
        // Slots count from 1 and the stored array from 0, so tile 0 is slot 1 and reads stored[0].
        // A missing tile takes its slot from its position.
        tile.slot = t ? t->battleDeckCardNo : static_cast<BattleDeckCardNo>(i + 1);
        const int slot = static_cast<int>(tile.slot) - 1;
        // A slot number outside 1..8 reads as 0, which means empty.
        const int v = slot >= 0 && slot < 8 ? stored[slot] : 0;
        // A slot holding a card not found (an odd save) counts as empty.
        if (v > 0 && G::instance && G::instance->IsCardFound(G::GetEnemyTypeFromInt(v))) tile.type = G::GetEnemyTypeFromInt(v);
        else if (v > 0) G::Log("deck " + std::to_string(deck) + " slot " + std::to_string(slot + 1) + ": card " + std::to_string(v) + " is not found, the slot counts as empty");
        // An entry is added even for a missing tile, so an index means the same in tiles and in
        // cardUsed.
        tiles.push_back(tile);
    }
    // Works on the deck as a whole, so it needs the complete list; the grids it returns go to
    // rebuildGrids.
    const BattleDeck::FillGrids grids = BattleDeck::AutoFill(tiles, deck);
    for (size_t i = 0; i < tiles.size(); ++i)
        if (CardEnemySelected* t = cardUsed[i].get()) {
            std::shared_ptr<Card> c = tiles[i].type == EnemyType::Nun ? nullptr : Card::searchCard(tiles[i].type);
            t->Reset(c, true);
        }
    rebuildGrids(grids);
    // Must follow the tile resets, because the average is taken from the cards the tiles now hold.
    refreshAverage();
}

void MenuCardSelection::SelectDeckTab(int deck, bool playSound) {
    // A deck number outside 1..3, such as 0 or 4 from a damaged setting, opens deck 1.
    if (deck < 1 || deck > 3) deck = 1;
    if (playSound) SoundManager::Play(SOUND::BUTTON_CLICK);
    // The waiting card was checked against the old deck and may already be in the new one, so the
    // replacement ends before the tiles change.
    if (isReplaceMode) OnClickCancelReplace();
    if (menuCardEnemySelectInfoAndUse) menuCardEnemySelectInfoAndUse->Close();
    selectedDeck = deck;
    BATTLE_DECK_NO_ACTIVED = deck;
    // Written to the preferences as well as the static, so the choice outlives the session.
    engine::Prefs::setInt(PREF_BATTLE_DECK_NO_ACTIVED, deck);
    engine::Prefs::save();
    for (auto& tab : battleDecks)
        if (BattleDeck* b = tab.get()) {
            if (b->battleDectNo == deck && imgTrangle) {
                // Only x is copied, so the marker slides along the tab row at its own height.
                if (auto* r = b->getComponent<engine::RectTransform>()) imgTrangle->anchoredPosition.x = r->anchoredPosition.x;
            }
            if (auto* img = b->gameObject()->getComponent<engine::Image>())
                img->setSprite(b->battleDectNo == deck ? "ui_tab_selected" : "ui_tab");
        }
    showDeckTiles(deck);
}

void MenuCardSelection::rebuildGrids(const BattleDeck::FillGrids& grids) {
    // Empties a holder, makes one tile per kind and sets the height for the rows; both grids share
    // it and differ only in the found flag given to the tiles.
    auto refill = [this](engine::GameObject* holder, const std::vector<EnemyType>& kinds, bool found) {
        if (!holder) return;
        for (engine::GameObject* child : holder->children()) engine::destroy(child);
        for (EnemyType k : kinds) {
            std::shared_ptr<Card> c = Card::searchCard(k);
            if (!c) continue;
            engine::GameObject* go = prefebCardEnemySelected.instantiate(holder);
            if (!go) continue;
            go->name = "Card" + std::to_string(toInt(k));  // a stable path for scripts and dumps
            if (auto* t = go->getComponent<CardEnemySelected>()) t->Reset(c, found);
        }
        // Rounds up to whole rows: 9 kinds make 2 rows, 2 * 206 + 22 = 434 high, while no kinds
        // make 0 rows and a height of 0.
        const int rows = (static_cast<int>(kinds.size()) + COLUMNS - 1) / COLUMNS;
        if (auto* r = holder->getComponent<engine::RectTransform>()) r->sizeDelta.y = rows * CELL_H + std::max(0, rows - 1) * GAP;
    };
    refill(pnlFound.get(), grids.found, true);
    refill(pnlNotFound.get(), grids.notFound, false);
    const int found = G::FOUND_CARDS;
    // A total of 0 or less is replaced by 51, so the text never shows a count out of nothing.
    const int total = G::TOTAL_CARDS > 0 ? G::TOTAL_CARDS : 51;
    S::SetText(txtFound.get(), S::Found + S::getColun() + " " + S::Fraction(found, total));
    // A deck takes 8 cards, so the tabs and the found grid appear from the ninth found card on.
    // With 8 or fewer, SpaceObject is shown instead.
    show(objTabs, found > 8);
    show(objFoundHeader, found > 8);
    show(pnlFound, found > 8);
    show(SpaceObject, found < 9);
    show(CardsNotFound, !grids.notFound.empty());
    // Runs last, since it needs the new grid heights and the sections' final visibility.
    layout();
}

void MenuCardSelection::layout() {
    if (!content) return;
    // The sections stack from the top of the scrolling content, each as tall as its rect.
    float y = 0;
    for (engine::GameObject* child : content->gameObject()->children()) {
        // Hidden sections and ones being destroyed take no room, so the next section moves up.
        if (!child->activeSelf() || child->isDestroying()) continue;
        auto* r = child->getComponent<engine::RectTransform>();
        if (!r) continue;
        if (child == CardsNotFound.get() && pnlNotFound) {
            auto* grid = pnlNotFound->getComponent<engine::RectTransform>();
            // This section's height comes from the grid inside it, so it is worked out before
            // being added to y. A grid starting 60 below the section's top and 434 high gives 60 +
            // 434 + 22 = 516.
            if (grid) r->sizeDelta.y = -grid->anchoredPosition.y + grid->sizeDelta.y + GAP;
        }
        // Positions go down as negative y: sections 100 and 434 high land at 0 and -100, and the
        // content becomes 534 + 22 = 556 high.
        r->anchoredPosition.y = -y;
        y += r->sizeDelta.y;
    }
    content->sizeDelta.y = y + GAP;
}

void MenuCardSelection::refreshAverage() {
    std::vector<EnemyType> kinds;
    for (auto& t : cardUsed)
        if (t) kinds.push_back(t->Type());
    S::SetText(txtAverage.get(), BattleDeck::AverageElixirText(kinds));
}

void MenuCardSelection::ReloadAll() {
    // Refreshes the existing tiles without rebuilding the grids, so the scroll position and layout
    // stay. The grid of cards not found is left alone.
    for (auto& t : cardUsed)
        if (t) t->Reload();
    if (pnlFound)
        for (engine::GameObject* child : pnlFound->children())
            if (auto* t = child->getComponent<CardEnemySelected>()) t->Reload();
}

void MenuCardSelection::DoFTUECounter5() {
    int& step = MenuFTUEBlackScreen::STEP_COUNTER;
    // The second run finds the card already tapped: the tutorial has moved on.
    if (!G::IS_FTUE_ON_MENU || (step != 4 && step != 5)) return;
    show(objFTUEHand_5, true);
    MenuFTUEBlackScreen::HandOnCardsTab(false);
    // Reset calls this method twice, and the second call finds step 5 already set. It then only
    // points the tutorial at the first tile again.
    step = 5;
    CardEnemySelected* first = cardUsed.empty() ? nullptr : cardUsed[0].get();
    MenuFTUEBlackScreen::SetObjForFTUE(first ? first->gameObject() : nullptr);
}

void MenuCardSelection::TutorialTileTapped(CardEnemySelected* tile) {
    // The hand moves on from the tile to the upgrade button, while the tile stays the object the
    // tutorial points out.
    show(objFTUEHand_5, false);
    show(objFTUEHand_5_Upgrade, true);
    MenuFTUEBlackScreen::HandOnCardsTab(false);
    MenuFTUEBlackScreen::SetObjForFTUE(tile ? tile->gameObject() : nullptr);
}

void MenuCardSelection::HideTutorialHands() {
    show(objFTUEHand_5, false);
    show(objFTUEHand_5_Upgrade, false);
}

void MenuCardSelection::ShowBattleTabHand() { show(FTUEHandAnimOnChest_6, true); }

void MenuCardSelection::OpenSelectPanel(CardEnemySelected* tile) {
    if (menuCardEnemySelectInfoAndUse) menuCardEnemySelectInfoAndUse->Open(tile);
}

void MenuCardSelection::ShowNotFoundMessage() {
    // A second run would take the half-risen position as its start, and the text would end up
    // higher each time.
    if (isMessageShowing) return;
    startCoroutine(FloatMessage());
}

engine::Coroutine MenuCardSelection::FloatMessage() {
    engine::Text* t = txtThisCardNotFound.get();
    // Leaves before the flag is set; otherwise a missing text would block the message for good.
    if (!t) co_return;
    isMessageShowing = true;
    auto* r = t->getComponent<engine::RectTransform>();
    const engine::Vec2 start = r ? r->anchoredPosition : engine::Vec2{};
    t->gameObject()->setActive(true);
    const double begin = engine::Time::time();
    for (;;) {
        // k goes from 0 to 1 with time, capped so a slow frame cannot overshoot. At k = 0.5 the
        // text has risen half of MESSAGE_RISE and is half transparent.
        const float k = std::min(1.0f, static_cast<float>((engine::Time::time() - begin) / MESSAGE_SECONDS));
        if (r) r->anchoredPosition = {start.x, start.y + MESSAGE_RISE * k};
        t->color.a = 1 - k;
        if (k >= 1) break;
        co_await engine::WaitForNextFrame();
    }
    t->gameObject()->setActive(false);
    // Position and opacity are put back while the text is hidden, ready for the next message.
    if (r) r->anchoredPosition = start;
    t->color.a = 1;
    isMessageShowing = false;
}

void MenuCardSelection::ActiveMenuCardToReplace(std::shared_ptr<Card> card) {
    if (!card) return;
    // A card already in the deck has nothing to replace.
    for (auto& t : cardUsed)
        if (t && t->Type() == card->enemyType) return;
    // From here on a tap on a deck tile can complete the swap, as SetCardReplaceToUse needs both
    // this card and the mode flag.
    waiting_ = card;
    isReplaceMode = true;
    if (menuCardEnemySelectInfoAndUse) menuCardEnemySelectInfoAndUse->Close();
    if (CardToReplace) CardToReplace->Reset(card, true);
    show(objReplace, true);
    // The grid sections are only hidden, not emptied; OnClickCancelReplace shows them again from
    // the found count.
    show(pnlFound, false);
    show(objFoundHeader, false);
    show(CardsNotFound, false);
    show(SpaceObject, false);
    layout();
    if (scrollRect) scrollRect->setVerticalNormalizedPosition(1);
    SetCardsAnimate();
    // Only step 2 moves on, so a replacement started at any other point leaves the tutorial where
    // it is.
    if (G::IS_FTUE_ON_MENU_CARD_CHANGE && CARD_CHANGE_STEP == 2) CARD_CHANGE_STEP = 3;
}

void MenuCardSelection::SetCardsAnimate() {
    // Stops a running wobble first, so two loops never turn the same tiles.
    SetStopCardsAnimate();
    wobble_ = startCoroutine(Wobble());
}

void MenuCardSelection::SetStopCardsAnimate() {
    stopCoroutine(wobble_);
    isRevers = false;
    // The loop may be stopped while the tiles are turned, so each is set straight again.
    for (auto& t : cardUsed)
        if (t) t->gameObject()->transform().setLocalEulerAngles({0, 0, 0});
}

engine::Coroutine MenuCardSelection::Wobble() {
    co_await engine::WaitForSeconds(WOBBLE_SECONDS);
    for (;;) {
        // Flips between turned and flat on each pass, with a separate random angle for each tile
        // so they do not move as one. The loop has no end of its own and runs until
        // SetStopCardsAnimate stops it.
        isRevers = !isRevers;
        for (auto& t : cardUsed)
            if (t) t->gameObject()->transform().setLocalEulerAngles({0, isRevers ? static_cast<float>(engine::Random::range(5, 10)) : 0.0f, 0});
        co_await engine::WaitForSeconds(WOBBLE_SECONDS);
    }
}

void MenuCardSelection::OnClickCancelReplace() {
    isReplaceMode = false;
    SetStopCardsAnimate();
    waiting_.reset();
    show(objReplace, false);
    // Uses the same limits as rebuildGrids, without building the grids again.
    const int found = G::FOUND_CARDS;
    show(pnlFound, found > 8);
    show(objFoundHeader, found > 8);
    show(SpaceObject, found < 9);
    // No kinds list is at hand here, so the tiles already in the grid tell whether the section has
    // anything to show.
    show(CardsNotFound, pnlNotFound && !pnlNotFound->children().empty());
    layout();
}

void MenuCardSelection::SetCardReplaceToUse(CardEnemySelected* deckTile) {
    // The target must be a filled deck tile; an empty slot or a grid tile leaves the mode on and
    // the card waiting.
    if (!isReplaceMode || !waiting_ || !deckTile || deckTile->IsEmpty() || !deckTile->IsDeckTile()) return;
    std::shared_ptr<Card> placed = waiting_;
    if (auto* a = CustomAnalytics::Instance())
        a->CardChangedOnlineDeckEvent(placed->GetEnglishNameCardTypeEnemy(), placed->GetLevelUpgradeOfEnemyType() + 1);
    // Taken before the tile is reset, since the reset puts the placed card in its place.
    std::shared_ptr<Card> old = deckTile->card;
    deckTile->Reset(placed, true);
    const int deck = selectedDeck > 0 ? selectedDeck : 1;
    for (auto& tab : battleDecks)
        if (BattleDeck* b = tab.get(); b && b->battleDectNo == deck) {
            // The tile shows the new card by now; this call on the matching tab's deck stores it
            // under the tile's slot.
            b->SaveAndDisplayCard(deckTile->battleDeckCardNo, placed->enemyType);
            break;
        }
    // The old card takes the placed card's place in the found grid.
    if (pnlFound && old)
        for (engine::GameObject* child : pnlFound->children())
            if (auto* t = child->getComponent<CardEnemySelected>(); t && t->Type() == placed->enemyType) {
                t->Reset(old, true);
                // The name follows the card, so a path by name still leads to the right tile.
                // Swapping inside one tile keeps the grid's length, so its height needs no update.
                child->name = "Card" + std::to_string(toInt(old->enemyType));
                break;
            }
    refreshAverage();
    // The cancel path also ends a finished swap: it clears the waiting card, stops the wobble and
    // brings the grids back.
    OnClickCancelReplace();
    if (G::IS_FTUE_ON_MENU_CARD_CHANGE && CARD_CHANGE_STEP == 3) CARD_CHANGE_STEP = 4;
}

void MenuCardSelection::ShowInfo(CardEnemySelected* tile, bool isUseBtnActive) {
    if (!tile || !tile->card || !menuCharactorInfo) return;
    menuCharactorInfo->Reset(tile->card, isUseBtnActive, tile);
}

void MenuCardSelection::SetMenuCharUpgrade(std::shared_ptr<Card> card, CardEnemySelected* tile) {
    if (!menuCharUpgrade) return;
    // The tiles are reloaded only when Reset reports true; otherwise they stay as drawn.
    if (menuCharUpgrade->Reset(std::move(card), tile)) ReloadAll();
}

void MenuCardSelection::OnClickBack() {
    // Each press closes one layer, in the order panel, info screen, upgrade screen. Only when none
    // of them is open does it leave the collection.
    if (menuCardEnemySelectInfoAndUse && menuCardEnemySelectInfoAndUse->gameObject()->activeSelf()) {
        menuCardEnemySelectInfoAndUse->Close();
        return;
    }
    if (menuCharactorInfo && menuCharactorInfo->gameObject()->activeSelf()) {
        menuCharactorInfo->OnClickBack();
        return;
    }
    if (menuCharUpgrade && menuCharUpgrade->gameObject()->activeSelf()) {
        menuCharUpgrade->Back();
        return;
    }
    // A player who came from the online deck screen returns there instead of to the battle tab.
    if (MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck) HomeShortcuts::BackToOnlineDeck();
    else HomeShortcuts::BattleTab();
}
