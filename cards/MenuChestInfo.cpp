/*
 * Shows a chest's contents and sells or starts its opening, either for a chest slot or for the
 * shop. ShowChest and SetChestPurchesByGems are the two ways in: both set chestType and shopMode,
 * let fillContents write the common part, and then bring up one of four panels. The price stored
 * during the showing is the one the gem buttons later check and charge, so the player pays what
 * was on screen even if time has passed. Entered records the page to return to in previous, which
 * the back and shop paths use.
 */
#include "cards/MenuChestInfo.h"

#include "cards/Chest.h"
#include "cards/ChestAnimator.h"
#include "cards/MenuOpenChest.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/ChestSlotControl.h"
#include "menus/HomeShortcuts.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "services/CustomAnalytics.h"

KR_COMPONENT(MenuChestInfo);

using G = GloalConstants;
using S = StringConstants;

namespace {
}  // namespace

void MenuChestInfo::fields(engine::Fields& f) {
    f("pnlStartUnlock", pnlStartUnlock);
    f("pnlLockWithTimer", pnlLockWithTimer);
    f("pnlLocked", pnlLocked);
    f("pnlShop", pnlShop);
    f("objRare", objRare);
    f("objEpic", objEpic);
    f("chest", chest);
    f("objFTUEHandAnim", objFTUEHandAnim);
    f("txtTitle", txtTitle);
    f("txtGoldLabel", txtGoldLabel);
    f("txtCoins", txtCoins);
    f("txtCardsLabel", txtCardsLabel);
    f("txtCards", txtCards);
    f("txtContainsAtLeast", txtContainsAtLeast);
    f("txtRare", txtRare);
    f("txtEpic", txtEpic);
    f("txtRareLabel", txtRareLabel);
    f("txtEpicLabel", txtEpicLabel);
    f("txtUnlockingTakes", txtUnlockingTakes);
    f("txtStartUnlock", txtStartUnlock);
    f("txtBtnStartUnlock", txtBtnStartUnlock);
    f("txtTimerLeft", txtTimerLeft);
    f("txtOpenNowPrice", txtOpenNowPrice);
    f("txtOpenNow", txtOpenNow);
    f("txtAnotherUnlock", txtAnotherUnlock);
    f("txtLockedPrice", txtLockedPrice);
    f("txtLockedOpenNow", txtLockedOpenNow);
    f("txtShopPrice", txtShopPrice);
    f("menuNotEnoughGems", menuNotEnoughGems);
}

void MenuChestInfo::awake() {
    expose("OnClickStartUnlock", &MenuChestInfo::OnClickStartUnlock);
    expose("OnClickOpenNow", &MenuChestInfo::OnClickOpenNow);
    expose("OnClickShopBuy", &MenuChestInfo::OnClickShopBuy);
    expose("OnClickBackFromChestInfo", &MenuChestInfo::OnClickBackFromChestInfo);
}

// The first purchases bring new cards at widening gaps, then at a steady pace: 16, 20, 24 and so
// on. The lower bound of 16 matters, since 4 and 8 also divide by 4 but give false.
bool MenuChestInfo::ShopCountBringsNewCard(int count) {
    return count == 1 || count == 3 || count == 6 || count == 12 || (count >= 16 && count % 4 == 0);
}

// Each normal answer is also stored for the slot, and that stored price is what comes back when
// the time is a year (365 days of 86400 seconds) or more. Such a time is treated as not yet known,
// and fetching tells the caller to say so in place of a countdown.
int MenuChestInfo::PriceFor(int64_t secondsLeft, int slot, bool& fetching) {
    fetching = secondsLeft >= YEAR;
    if (fetching) return G::GetStrRMSGem(slot);
    const int p = ChestSlotControl::GemsFor(secondsLeft);
    G::SetStrRMSGem(slot, p);
    return p;
}

// Finds the panel by pointer, so showing one also hides the other three and no panel is left over
// from the last showing.
void MenuChestInfo::showPanel(engine::GameObject* panel) {
    for (auto* p : {&pnlStartUnlock, &pnlLockWithTimer, &pnlLocked, &pnlShop}) show(*p, p->get() == panel);
}

// chestType must be set before this call, because the numbers come from a Chest built from it. The
// two arguments only decide whether the rare and epic parts are visible: a count of 0 hides its
// part.
void MenuChestInfo::fillContents(int cardRere, int cardEpic) {
    // The counts keep the English font: the Hindi one draws "+" and "-" as Devanagari signs.
    for (auto* t : {txtTitle.get(), txtGoldLabel.get(), txtCardsLabel.get(),
                    txtContainsAtLeast.get(), txtRareLabel.get(), txtEpicLabel.get(),
                    txtUnlockingTakes.get(), txtStartUnlock.get(),
                    txtBtnStartUnlock.get(), txtTimerLeft.get(), txtOpenNowPrice.get(), txtOpenNow.get(),
                    txtAnotherUnlock.get(), txtLockedPrice.get(), txtLockedOpenNow.get(), txtShopPrice.get()})
        S::SetFont(t);
    const Chest c(toInt(chestType));
    auto plain = [](const engine::Ref<engine::Text>& t, const std::string& text) {
        if (t) t->setText(text);
    };
    S::SetText(txtTitle.get(), MenuGlobal::GetChestName(chestType) + " " + S::Chest);
    S::SetText(txtGoldLabel.get(), S::Gold);
    S::SetText(txtCardsLabel.get(), S::Cards);
    S::SetText(txtContainsAtLeast.get(), S::Contains_at_least);
    plain(txtCoins, std::to_string(c.GetGold()[0]) + " - " + std::to_string(c.GetGold()[1]));
    plain(txtCards, std::string("+").append(std::to_string(c.GetTotalCards())));
    S::SetText(txtRareLabel.get(), S::Rare);
    S::SetText(txtEpicLabel.get(), S::Epic);
    plain(txtRare, std::to_string(c.GetRare()) + "+");
    plain(txtEpic, std::to_string(c.GetEpic()) + "+");
    show(objRare, cardRere > 0);
    show(objEpic, cardEpic > 0);
    S::SetText(txtUnlockingTakes.get(), S::Unlocking_Takes);
    S::SetText(txtBtnStartUnlock.get(), S::Start_Unlock);
    S::SetText(txtOpenNow.get(), S::Open_now);
    S::SetText(txtLockedOpenNow.get(), S::Open_now);
    S::SetText(txtAnotherUnlock.get(), S::Another_unlock_is_still);
    if (engine::GameObject* holder = chest.get()) {
        // The popup is reused for one chest after another, so the old model goes before a new one
        // is created under the same holder; otherwise they would pile up.
        for (engine::GameObject* old : holder->children()) engine::destroy(old);
        ChestAnimator::Create(chestType, holder, 0);
    }
}

// shopMode is cleared here because OnClickOpenNow refuses to work while it is set, and the same
// popup may have served the shop before.
void MenuChestInfo::ShowChest(Mode m, ChestType type, int cardRere, int cardEpic, int slotNumber) {
    mode = m;
    chestType = type;
    slotIndex = slotNumber;
    shopMode = false;
    gameObject()->setActive(true);
    fillContents(cardRere, cardEpic);
    // The slot's own unlock time wins; the time of the chest type stands in when the slot has
    // none.
    const double required = ChestSlotControl::RequiredSeconds(slotIndex).value_or(MenuGlobal::GetChestTimeInSecond(type));
    bool fetching = false;
    switch (m) {
        case Mode::SetStartUnlock:
            showPanel(pnlStartUnlock.get());
            S::SetText(txtStartUnlock.get(), ChestSlotControl::TimeText(required));
            break;
        case Mode::SetLockTimerStarted: {
            showPanel(pnlLockWithTimer.get());
            // Without a running time for the slot, the whole unlock time counts as left, which
            // also gives the full price.
            const int64_t left = ChestSlotControl::SecondsLeft(slotIndex).value_or(static_cast<int64_t>(required));
            price = PriceFor(left, slotIndex, fetching);
            S::SetText(txtTimerLeft.get(), fetching ? S::Fetching : ChestSlotControl::RemainingText(left));
            S::SetText(txtOpenNowPrice.get(), std::to_string(price));
            break;
        }
        case Mode::SetLocked:
            showPanel(pnlLocked.get());
            // This chest has not begun to unlock, so the price covers its whole time rather than a
            // remainder.
            price = PriceFor(static_cast<int64_t>(required), slotIndex, fetching);
            S::SetText(txtStartUnlock.get(), ChestSlotControl::TimeText(required));
            S::SetText(txtLockedPrice.get(), std::to_string(price));
            break;
    }
    const bool tutorial = G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER == 2;
    show(objFTUEHandAnim, tutorial);
}

// The parameter chest hides the member of the same name; the member is the holder that
// fillContents puts the model under. The object is copied, so the caller's chest need not outlive
// the popup.
void MenuChestInfo::SetChestPurchesByGems(const Chest& chest, int cardRere, int cardEpic, int gemsPrice) {
    shopChest_ = std::make_shared<Chest>(chest);
    chestType = chest.chestType;
    price = gemsPrice;
    shopMode = true;
    gameObject()->setActive(true);
    fillContents(cardRere, cardEpic);
    showPanel(pnlShop.get());
    S::SetText(txtShopPrice.get(), std::to_string(price));
    show(objFTUEHandAnim, false);
}

void MenuChestInfo::hide() { gameObject()->setActive(false); }

// The tutorial moves from step 2 to 3 only here, and this is its way off the popup, as going back
// is blocked in step 2. Afterwards the battle page opens, not the previous one.
void MenuChestInfo::OnClickStartUnlock() {
    if (!ChestSlotControl::Exists(slotIndex)) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER == 2) MenuFTUEBlackScreen::STEP_COUNTER = 3;
    if (auto* a = CustomAnalytics::Instance()) a->ChestQueuedToUnlockEvent(MenuGlobal::GetEnglishChestName(chestType));
    ChestSlotControl::StartUnlock(slotIndex);
    hide();
    SwitchHomeState(GameState::StateMenuBattle);
}

void MenuChestInfo::OnClickOpenNow() {
    if (!ChestSlotControl::Exists(slotIndex) || shopMode) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Having exactly the price is enough: 30 gems pay for a chest of 30, while 29 lead to the
    // shop.
    if (G::GetMyGems() < price) {
        hide();
        HomeShortcuts::GemShop();
        return;
    }
    // SetMyGems takes a change, not a new balance, hence the minus sign.
    G::SetMyGems(-price);
    if (auto* a = CustomAnalytics::Instance()) a->ChestPurchasedEvent(MenuGlobal::GetEnglishChestName(chestType), price);
    hide();
    // Empties and saves the slot, then rolls and saves the contents, gems included.
    ChestSlotControl::OpenNow(slotIndex);
    G::SavingData();
}

void MenuChestInfo::OnClickShopBuy() {
    if (!shopMode) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (G::GetMyGems() < price) {
        hide();
        if (engine::GameObject* dialog = menuNotEnoughGems.get()) {
            // The page under the dialog is restored first, so that the dialog opens over the page
            // the player came from.
            SwitchHomeState(previous);
            dialog->setActive(true);
        } else {
            HomeShortcuts::GemShop();
        }
        return;
    }
    G::SetMyGems(-price);
    // The count is kept in the preferences, so the series goes on across launches. With nothing
    // stored the first purchase counts as 1, which already brings a new card.
    const int count = engine::Prefs::getInt(PREF_COUNT_SHOP_CHEST, 0) + 1;
    engine::Prefs::setInt(PREF_COUNT_SHOP_CHEST, count);
    engine::Prefs::save();
    // The flag must be up before the opening screen receives the chest below. This method only
    // raises it and does not clear it after other purchases.
    if (ShopCountBringsNewCard(count)) isShopChestForNewCardOpen = true;
    if (auto* a = CustomAnalytics::Instance()) a->ChestPurchasedEvent(MenuGlobal::GetEnglishChestName(chestType), price);
    hide();
    // Copied before the state switch, as Entered can overwrite previous; the opening screen gets
    // this page as the one to go back to.
    const GameState back = previous;
    SwitchHomeState(GameState::StateMenuOpenChest);
    if (MenuOpenChest* opening = MenuOpenChest::instance) opening->Reset(shopChest_ ? *shopChest_ : Chest(toInt(chestType)), back);
    G::SavingData();
}

// The back key arrives here too, through Back, so the tutorial block covers both it and the
// button.
void MenuChestInfo::OnClickBackFromChestInfo() {
    if (G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER == 2) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    hide();
    SwitchHomeState(previous);
}
