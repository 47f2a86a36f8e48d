/*
 * Runs the page ahead of online play: it shows the active deck, lets the player switch it and puts
 * both battle buttons behind the network and update checks. Entering calls Reset, which passes the
 * active deck number to SelectDeckTab; that saves the choice, has BattleDeck fill the empty slots
 * and redraws the tiles through showDeck. Leaving goes through OnClickCancleWithoutSound, which
 * closes whatever is open one layer at a time before it switches the home state, either directly
 * or after an interstitial handled by Leave. The active deck number is shared through
 * MenuCardSelection.
 */
#include "cards/MenuOnlineBattleDeck.h"

#include "cards/Card.h"
#include "cards/CardOfflineBattleDeck.h"
#include "cards/MenuCardSelection.h"
#include "cards/MenuCharactorInfo.h"
#include "core/GloalConstants.h"
#include "core/Singleton.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/HomeShortcuts.h"
#include "menus/LanguageFollow.h"
#include "menus/MenuBattle.h"
#include "net/MenuUpdateOnline.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Show.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shop/AdMobSdkManager.h"

KR_COMPONENT(MenuOnlineBattleDeck);

using G = GloalConstants;
using S = StringConstants;

void MenuOnlineBattleDeck::fields(engine::Fields& f) {
    f("menuCheckNetwork", menuCheckNetwork);
    f("txtAvgAlixerCost", txtAvgAlixerCost);
    f("imgPhoto", imgPhoto);
    f("listCard", listCard);
    f("menuCharactorInfo", menuCharactorInfo);
    f("battleDecks", battleDecks);
    f("imgTrangle", imgTrangle);
    f("objTabs", objTabs);
    f("menuPlayWithFriends", menuPlayWithFriends);
    f("menuUpdateOnline", menuUpdateOnline);
    f("menuPlayWithFriendJoinRoom", menuPlayWithFriendJoinRoom);
    f("txtONLINEBATTLEDACKTITLE", txtONLINEBATTLEDACKTITLE);
    f("txtOnlineBattleDeck", txtOnlineBattleDeck);
    f("txtChange", txtChange);
    f("TextCards", TextCards);
    f("txtPlayWith", txtPlayWith);
    f("TextFriend", TextFriend);
    f("txtRandom", txtRandom);
    f("TextBattle", TextBattle);
    f("imgButtonOnline", imgButtonOnline);
    f("objBlastOnlineBtn", objBlastOnlineBtn);
}

void MenuOnlineBattleDeck::awake() {
    instance = this;
    expose("Reset", &MenuOnlineBattleDeck::Reset);
    expose("OnClickBattleButton", &MenuOnlineBattleDeck::OnClickBattleButton);
    expose("OnClickPlayWithFriendBattleButton", &MenuOnlineBattleDeck::OnClickPlayWithFriendBattleButton);
    expose("OnClickChangeButton", &MenuOnlineBattleDeck::OnClickChangeButton);
    expose("OnClickClose", &MenuOnlineBattleDeck::OnClickClose);
    expose("OnClickEditProfile", &MenuOnlineBattleDeck::OnClickEditProfile);
}

// The page listens for language changes only while enabled, so the texts are set here first to
// catch a change made while it was off. languageSub_ ties this subscription to the Unsubscribe in
// onDisable.
void MenuOnlineBattleDeck::onEnable() {
    SetTxtLAll();
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuOnlineBattleDeck::onDisable() {
    LanguageFollow::Unsubscribe(languageSub_);
    // The card info hangs outside this page; it goes with it.
    if (menuCharactorInfo) menuCharactorInfo->Hide();
}

void MenuOnlineBattleDeck::onDestroy() {
    // Another copy of the page may have taken over the shared reference by now; only our own is
    // cleared.
    if (instance.get() == this) instance.reset();
}

// txtAvgAlixerCost gets just its font here, since SetAvrageElixerCount writes the number.
void MenuOnlineBattleDeck::SetTxtLAll() {
    for (auto* t : {txtAvgAlixerCost.get(), txtONLINEBATTLEDACKTITLE.get(), txtOnlineBattleDeck.get(), txtChange.get(),
                    TextCards.get(), txtPlayWith.get(), TextFriend.get(), txtRandom.get(), TextBattle.get()})
        S::SetFont(t);
    S::SetText(txtONLINEBATTLEDACKTITLE.get(), S::ONLINE_BATTLE_DECK);
    S::SetText(txtOnlineBattleDeck.get(), S::Online_Battle_Deck);
    S::SetText(txtRandom.get(), S::Online_mode);
    S::SetText(TextBattle.get(), S::Battle);
    // Hindi puts the two words of each button the other way round.
    const bool hindi = G::LANGUAGE_TYPE == 2;
    S::SetText(txtChange.get(), hindi ? S::Cards : S::CHANGE);
    S::SetText(TextCards.get(), hindi ? S::CHANGE : S::Cards);
    S::SetText(txtPlayWith.get(), hindi ? S::FRIEND : S::PLAY_WITH);
    S::SetText(TextFriend.get(), hindi ? S::PLAY_WITH : S::FRIEND);
}

void MenuOnlineBattleDeck::Reset() {
    SetTxtLAll();
    // Goes first because the log line and the tab selection below both read
    // BATTLE_DECK_NO_ACTIVED.
    MenuCardSelection::setBattleDeckActiveIndex();
    engine::log::info("online deck: showing deck " + std::to_string(MenuCardSelection::BATTLE_DECK_NO_ACTIVED));
    if (menuCharactorInfo) menuCharactorInfo->Hide();
    // The active deck's tab, clicked without a sound: its empty slots are filled.
    SelectDeckTab(MenuCardSelection::BATTLE_DECK_NO_ACTIVED, false);
    // With 8 found cards or fewer a single deck has room for all of them, so the tabs appear from
    // the ninth card on.
    show(objTabs, G::FOUND_CARDS > 8);
    showDeck();
    SetImgMyPhoto();
    if (!engine::Prefs::hasKey(PREF_FIRST_VISIT)) {
        // Saved before the animation starts, so leaving the page halfway through the pop does not
        // bring it back on the next visit.
        engine::Prefs::setInt(PREF_FIRST_VISIT, 1);
        engine::Prefs::save();
        stopAllCoroutines();
        startCoroutine(BattleButtonPop());
    }
}

void MenuOnlineBattleDeck::SelectDeckTab(int deck, bool playSound) {
    // Decks are numbered 1 to 3; a number outside that, such as 0 or 4, selects deck 1.
    if (deck < 1 || deck > 3) deck = 1;
    if (playSound) SoundManager::Play(SOUND::BUTTON_CLICK);
    selectedDeck = deck;
    for (auto& tab : battleDecks)
        if (BattleDeck* b = tab.get()) {
            if (auto* img = b->getComponent<engine::Image>()) img->setSprite(b->battleDectNo == deck ? "ui_tab_selected" : "ui_tab");
            // Only x is copied, so the triangle keeps its own height. This lines up as long as the
            // tabs and the triangle are anchored alike.
            if (b->battleDectNo == deck && imgTrangle)
                if (auto* r = b->getComponent<engine::RectTransform>()) imgTrangle->anchoredPosition.x = r->anchoredPosition.x;
        }
    // Must be set before showDeck runs, because showDeck passes no deck number and asks BattleDeck
    // for the active one.
    MenuCardSelection::BATTLE_DECK_NO_ACTIVED = deck;
    engine::Prefs::setInt(MenuCardSelection::PREF_BATTLE_DECK_NO_ACTIVED, deck);
    engine::Prefs::save();
    // The deck as stored, then its empty slots filled from the found cards (nothing goes to a grid here).
    const std::array<int, 8>& stored = G::GetRMSBattleDeck(deck);
    // A working list for AutoFill with one entry per tile. Nothing reads it after that call;
    // showDeck fetches the deck afresh.
    std::vector<BattleDeck::Tile> tiles;
    for (size_t i = 0; i < listCard.size(); ++i) {
        BattleDeck::Tile tile;
        CardOfflineBattleDeck* t = listCard[i].get();
        // A tile without a slot number of its own takes its place in the list, so index 0 becomes
        // slot 1. Slots count from 1 and the stored array from 0: slot 3 reads stored[2].
        tile.slot = t && t->battleDeckCardNo != BattleDeckCardNo::cardNun ? t->battleDeckCardNo
                                                                           : static_cast<BattleDeckCardNo>(i + 1);
        const int slot = static_cast<int>(tile.slot) - 1;
        // A slot outside the eight stored ones counts as empty, the same as a stored 0, and leaves
        // the tile at its default type.
        const int v = slot >= 0 && slot < 8 ? stored[slot] : 0;
        if (v > 0) tile.type = G::GetEnemyTypeFromInt(v);
        tiles.push_back(tile);
    }
    BattleDeck::AutoFill(tiles, deck);
    showDeck();
}

void MenuOnlineBattleDeck::showDeck() {
    const std::array<EnemyType, 8> deck = BattleDeck::GetEnemyTypeFromActiveBattleDeck();
    // Stops at the shorter of the tile list and the eight deck slots, so a page laid out with
    // fewer tiles still works.
    for (size_t i = 0; i < listCard.size() && i < deck.size(); ++i)
        if (CardOfflineBattleDeck* t = listCard[i].get()) t->Reset(deck[i]);
    // Comes after the loop because the average is taken from the tiles themselves, not from the
    // deck array.
    SetAvrageElixerCount();
}

// The number and its text are both worked out from the same list of kinds, so the stored average
// and the label belong to the same cards. Missing tiles are left out of the list.
void MenuOnlineBattleDeck::SetAvrageElixerCount() {
    std::vector<EnemyType> kinds;
    for (auto& t : listCard)
        if (t) kinds.push_back(t->enemyTypeRarity);
    avgCostElixer = BattleDeck::AverageElixir(kinds);
    S::SetText(txtAvgAlixerCost.get(), BattleDeck::AverageElixirText(kinds));
}

void MenuOnlineBattleDeck::SetImgMyPhoto() {
    if (imgPhoto && G::instance) imgPhoto->setSprite(G::instance->GetMyPhoto());
}

// The button shrinks to 0.8 over 0.1 s and then grows back over another 0.1 s. Both sounds and the
// blast start with the growing, and the blast is hidden about 1.1 s after the start.
engine::Coroutine MenuOnlineBattleDeck::BattleButtonPop() {
    engine::GameObject* btn = imgButtonOnline.get();
    if (btn) engine::Tweens::scale(btn, POP_SCALE, static_cast<float>(POP_SECONDS));
    co_await engine::WaitForSeconds(POP_SECONDS);
    if (btn) engine::Tweens::scale(btn, 1.0f, static_cast<float>(POP_SECONDS));
    SoundManager::Play(SOUND::SHIELD_PLACE);
    SoundManager::Play(SOUND::LEVEL_UNLOCK);
    show(objBlastOnlineBtn, true);
    co_await engine::WaitForSeconds(BLAST_SECONDS);
    show(objBlastOnlineBtn, false);
}

// True means the tap ends here because a dialog has taken over. A missing G instance counts as no
// network, and the update gate is asked only once the network is there.
bool MenuOnlineBattleDeck::onlineEntryStops() {
    if (!G::instance || !G::instance->IsNetWorkAvailable()) {
        // The dialog fills its texts itself when it is shown.
        show(menuCheckNetwork, true);
        return true;
    }
    return MenuUpdateOnline::Gate(menuUpdateOnline.get());
}

void MenuOnlineBattleDeck::OnClickBattleButton() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Both battle buttons pass through this check, so a new way into online play needs it as well.
    if (onlineEntryStops()) return;
    MenuBattle::OnlinePlay();
}

void MenuOnlineBattleDeck::OnClickPlayWithFriendBattleButton() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (onlineEntryStops()) return;
    show(menuPlayWithFriends, true);
}

void MenuOnlineBattleDeck::OnClickChangeButton() {
    // Set before the Cards tab opens, so that page already finds the flag when it is entered.
    IS_COME_FROM_MenuOnlineBattleDeck = true;
    // Passing false keeps the advertisement out, so the switch to the battle page is done before
    // the Cards tab is asked for. With Leave running, the switch would come later and pull the
    // player off the Cards tab again.
    OnClickCancleWithoutSound(false);
    HomeShortcuts::Cards();
}

void MenuOnlineBattleDeck::OnClickCancle(bool showAdvertisement) {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    OnClickCancleWithoutSound(showAdvertisement);
}

// Each call closes one layer at most: the update or network dialog, then the card info, then the
// friend dialogs, and only then the page. With the network dialog open over the friend panel, the
// first call closes the dialog, the second the panel and the third leaves.
void MenuOnlineBattleDeck::OnClickCancleWithoutSound(bool showAdvertisement) {
    // An open dialog closes first, and only it.
    for (engine::GameObject* dialog : {menuUpdateOnline.get(), menuCheckNetwork.get()})
        if (dialog && dialog->activeInHierarchy()) {
            dialog->setActive(false);
            return;
        }
    if (menuCharactorInfo && menuCharactorInfo->gameObject()->activeInHierarchy()) {
        menuCharactorInfo->OnClickBack();
        return;
    }
    for (engine::GameObject* dialog : {menuPlayWithFriends.get(), menuPlayWithFriendJoinRoom.get()})
        if (dialog && dialog->activeInHierarchy()) {
            dialog->setActive(false);
            return;
        }
    // While Leave waits for the advertisement, further closes are dropped; otherwise a second tap
    // would switch the state and raise EntryCounter twice.
    if (isShowAdCouroutineStarted) return;
    // The switch happens at once when no advertisement is due, so Change can open the Cards tab next.
    AdMobSdkManager* ads = showAdvertisement ? Singleton<AdMobSdkManager>::Instance() : nullptr;
    // ads is null for the back key and for Change, which pass false, so only a caller that passes
    // true, such as the close button, can get an interstitial.
    if (ads && ads->IsInterstialAdLoaded()) {
        startCoroutine(Leave(true));
        return;
    }
    // Leave ends with these same three steps, so a change here belongs there too.
    G::CHECK_FOR_CHEST_ANIM = true;
    if (MenuBattle* page = MenuBattle::instance.get()) ++page->EntryCounter;
    SwitchHomeState(GameState::StateMenuBattle);
}

// Shows the interstitial, waits frame by frame until ISAdVisible drops or the time limit runs out,
// and only then leaves the page.
engine::Coroutine MenuOnlineBattleDeck::Leave(bool) {
    AdMobSdkManager* ads = Singleton<AdMobSdkManager>::Instance();
    isShowAdCouroutineStarted = true;
    // Raised before the show call because the loop below waits for it to fall. Raised afterwards,
    // it could overwrite a close already reported and hold the page until the limit.
    ads->ISAdVisible = true;
    ads->ShowInterstitialAd("MainMenu", nullptr);
    // Measured in real time, so a paused or slowed game clock does not stretch the 30 s limit.
    const double giveUpAt = engine::Time::realtimeSinceStartup() + AD_WAIT_CAP_SECONDS;
    while (ads->ISAdVisible) {
        if (engine::Time::realtimeSinceStartup() >= giveUpAt - engine::Time::HalfStep) {
            engine::log::warning("online deck: the interstitial never closed; leaving without it");
            // Cleared by hand on giving up, so other readers of the flag do not go on seeing an
            // advertisement nobody waits for.
            ads->ISAdVisible = false;
            break;
        }
        co_await engine::WaitForNextFrame();
    }
    co_await engine::WaitForNextFrame();
    // Released before the state switch, so the close button works again on the next visit.
    isShowAdCouroutineStarted = false;
    G::CHECK_FOR_CHEST_ANIM = true;
    if (MenuBattle* page = MenuBattle::instance.get()) ++page->EntryCounter;
    SwitchHomeState(GameState::StateMenuBattle);
}

void MenuOnlineBattleDeck::OnClickEditProfile() {
    // Any one of these four flags blocks the profile page, and the tap is dropped before the click
    // sound.
    if (G::IS_FTUE_ON || G::IS_FTUE_ON_MENU_BATTLE || G::IS_FTUE_ON_MENU || MenuBattle::MenuOnlineButtonFtueOn) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    SwitchHomeState(GameState::StateMenuEditProfile);
}

void MenuOnlineBattleDeck::OnClickOnCard(std::shared_ptr<Card> card) {
    if (!card || !menuCharactorInfo) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // The same entry the campaign deck preview uses, so a change to it affects both screens. The
    // card is moved, so it must not be read after this call.
    menuCharactorInfo->ResetFromOfflineDeck(std::move(card));
}
