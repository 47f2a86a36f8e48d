/*
 * Shows the deck and the star goals of one campaign level and starts that level.
 * SelectCurrentLevelCards is the way in: it activates the screen, keeps the level index and deals
 * the cards, then Reset colours the goal icons from the stars stored for that index. Fight and
 * close both hand control back to MenuChallenges when its instance exists. The three goal popups
 * share one pending hide call, so at most one of them stays open at a time.
 */
#include "cards/MenuOfflineBattleDeck.h"

#include "battle/MenuChallenges.h"
#include "battle/OfflineLevels.h"
#include "cards/CardOfflineBattleDeck.h"
#include "cards/MenuCharactorInfo.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Show.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuOfflineBattleDeck);

using G = GloalConstants;
using S = StringConstants;

void MenuOfflineBattleDeck::fields(engine::Fields& f) {
    f("txtLevelNo", txtLevelNo);
    f("txtPopupCrossbo", txtPopupCrossbo);
    f("txtPopupTower", txtPopupTower);
    f("txtPopupTimer", txtPopupTimer);
    f("txtOfflineBattleDeck", txtOfflineBattleDeck);
    f("txtCardsFoundInOfflineLevels", txtCardsFoundInOfflineLevels);
    f("txtBattle", txtBattle);
    f("objPopupCrossbo", objPopupCrossbo);
    f("objPopupTower", objPopupTower);
    f("objPopupTimer", objPopupTimer);
    f("objCrossBoColor", objCrossBoColor);
    f("objTowerColor", objTowerColor);
    f("objTimerColor", objTimerColor);
    f("cardOfflineBattleDecks", cardOfflineBattleDecks);
    f("menuCharactorInfo", menuCharactorInfo);
}

// showPopup passes the name "InActivePopup" to invoke, so renaming that handler means changing the
// string in both places.
void MenuOfflineBattleDeck::awake() {
    instance = this;
    expose("OnClickFight", &MenuOfflineBattleDeck::OnClickFight);
    expose("OnClickCancle", &MenuOfflineBattleDeck::OnClickCancle);
    expose("OnClickIconCrossbo", &MenuOfflineBattleDeck::OnClickIconCrossbo);
    expose("OnClickIconCaselTower", &MenuOfflineBattleDeck::OnClickIconCaselTower);
    expose("OnClickIconTimer", &MenuOfflineBattleDeck::OnClickIconTimer);
    expose("InActivePopup", &MenuOfflineBattleDeck::InActivePopup);
}

void MenuOfflineBattleDeck::onDisable() {
    // The card info hangs outside this screen; it goes with it.
    if (menuCharactorInfo) menuCharactorInfo->Hide();
}

void MenuOfflineBattleDeck::onDestroy() {
    // Clears the shared reference only while it still points here, so another copy of the screen
    // that registered itself in the meantime stays reachable.
    if (instance.get() == this) instance.reset();
}

void MenuOfflineBattleDeck::SelectCurrentLevelCards(int level) {
    gameObject()->setActive(true);
    if (menuCharactorInfo) menuCharactorInfo->Hide();
    // Has to be set before Reset, which looks up the stars by it, and it is what Fight later
    // loads.
    currentLevel = level;
    // The index counts from 0 and the label from 1, so index 4 reads as level 5. Language type 2
    // gets "&" between word and number in place of the hyphen.
    S::SetText(txtLevelNo.get(), S::Level + (G::LANGUAGE_TYPE == 2 ? "&" : "-") + std::to_string(level + 1));
    const auto deck = OfflineLevels::GetOfflineCurrentLevelDeck(level);
    if (!deck) G::Log("campaign deck: level " + std::to_string(level) + " has no deck; every slot is locked");
    // Walks the tiles, not the deck: with 8 tiles and a 6-card deck, tiles 6 and 7 are reset to
    // Nun, and deck cards beyond the last tile are not shown. With no deck at all the first half
    // of the test fails, so the empty result is never dereferenced.
    for (size_t i = 0; i < cardOfflineBattleDecks.size(); ++i)
        if (CardOfflineBattleDeck* t = cardOfflineBattleDecks[i].get())
            t->Reset(deck && i < deck->size() ? (*deck)[i] : EnemyType::Nun);
    Reset();
}

// All three colours go off first, so the early return for an unknown level leaves no icon lit from
// the level shown before.
void MenuOfflineBattleDeck::Reset() {
    SetTxtLAll();
    show(objCrossBoColor, false);
    show(objTowerColor, false);
    show(objTimerColor, false);
    // Without a G instance the list is empty, and the range test below then returns for any level.
    const auto& stars = G::instance ? G::instance->OfflineCollectedStar : std::vector<int>{};
    if (currentLevel < 0 || currentLevel >= static_cast<int>(stars.size())) return;
    const int s = stars[currentLevel];
    // The star count alone decides, in a fixed order: 2 stars light the crossbow and tower icons
    // and leave the timer dark.
    show(objCrossBoColor, s >= 1);
    show(objTowerColor, s >= 2);
    show(objTimerColor, s >= 3);
}

// txtLevelNo gets only its font here; its text depends on the level and is written by
// SelectCurrentLevelCards.
void MenuOfflineBattleDeck::SetTxtLAll() {
    for (auto* t : {txtLevelNo.get(), txtPopupCrossbo.get(), txtPopupTower.get(), txtPopupTimer.get(),
                    txtOfflineBattleDeck.get(), txtCardsFoundInOfflineLevels.get(), txtBattle.get()})
        S::SetFont(t);
    S::SetText(txtPopupCrossbo.get(), S::Destroy_the_Opponents_Crossbow_Tower + "!");
    S::SetText(txtPopupTower.get(), S::Take_Down_the_Opponent_Base + "!");
    S::SetText(txtPopupTimer.get(), S::Win_the_Battle_in_given_time + "!");
    S::SetText(txtOfflineBattleDeck.get(), S::OFFLINE_BATTLE_DECK);
    S::SetText(txtCardsFoundInOfflineLevels.get(), S::Cards_found_in_offline_levels_will);
    S::SetText(txtBattle.get(), S::Battle);
}

bool MenuOfflineBattleDeck::isShown() const { return gameObject()->activeInHierarchy(); }

// Hands over the 0-based index, not the number on the label.
void MenuOfflineBattleDeck::OnClickFight() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (auto* map = MenuChallenges::instance.get()) map->LoadLevel(currentLevel);
}

// A tap without a card or without the info panel is dropped before the click sound.
void MenuOfflineBattleDeck::OnClickOnCard(std::shared_ptr<Card> card) {
    if (!card || !menuCharactorInfo) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    menuCharactorInfo->ResetFromOfflineDeck(std::move(card));
}

void MenuOfflineBattleDeck::OnClickCancle() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (menuCharactorInfo && menuCharactorInfo->gameObject()->activeInHierarchy()) {
        menuCharactorInfo->OnClickBack();
        return;
    }
    // Runs before the screen goes off, so no hide call stays pending and the next opening starts
    // without a popup.
    InActivePopup();
    gameObject()->setActive(false);
    if (auto* map = MenuChallenges::instance.get()) map->SetActiveHandLevelButton();
}

void MenuOfflineBattleDeck::OnClickIconCrossbo() { showPopup(objPopupCrossbo.get()); }
void MenuOfflineBattleDeck::OnClickIconCaselTower() { showPopup(objPopupTower.get()); }
void MenuOfflineBattleDeck::OnClickIconTimer() { showPopup(objPopupTimer.get()); }

// InActivePopup has to come before the show: it hides all three popups, so called afterwards it
// would close the one just opened.
void MenuOfflineBattleDeck::showPopup(engine::GameObject* popup) {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    InActivePopup();
    show(popup, true);
    isPopupActive = true;
    // A delayed call, so a second tap restarts the 2 s.
    invoke("InActivePopup", POPUP_SECONDS);
}

void MenuOfflineBattleDeck::InActivePopup() {
    // Drops the pending hide, whoever called. With taps at 0 s and 1.5 s, the first timer would
    // otherwise close the second popup at 2 s; this way it stays until 3.5 s.
    cancelInvoke();
    show(objPopupCrossbo, false);
    show(objPopupTower, false);
    show(objPopupTimer, false);
    isPopupActive = false;
}
