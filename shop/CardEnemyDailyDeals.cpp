/*
 * Runs the daily deal slots from the stored offer to the purchase. Each slot keeps its card, copy
 * count and bought flag in preferences under its own cardId, and reads them back when it is
 * enabled. A tap hands the slot to the shared purchase dialog, which holds it while the player
 * decides. With enough coins the dialog calls the slot's SetCardPurches; otherwise it leads to the
 * shop's coins or opens the missing-coins window. That window buys the coins with gems and then
 * presses the dialog's buy button again.
 */
#include "shop/CardEnemyDailyDeals.h"

#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "shop/DailyDealPick.h"
#include "shop/MenuNotEnoughGems.h"
#include "shop/MenuShop.h"
#include "shop/ShopPurchases.h"
#include "shop/ShopUi.h"

KR_COMPONENT(CardEnemyDailyDeals);
KR_COMPONENT(MenuPurchesCardsDailyDeals);
KR_COMPONENT(MenuNotEnoughCoins);

using G = GloalConstants;
using ShopUi::show;
using ShopUi::text;

namespace {
// Slot 2 keeps its count under "cardCount2", so cardId must differ between slots or they share one
// deal.
std::string key(const char* prefix, int id) { return prefix + std::to_string(id); }
constexpr engine::Color RED{1, 0.3f, 0.3f, 1};
}  // namespace

// ---- the slot ----

void CardEnemyDailyDeals::fields(engine::Fields& f) {
    f("cardId", cardId);
    f("imgCardBGEnemy", imgCardBGEnemy);
    f("scrollbar", scrollbar);
    f("txtnameEnemy", txtnameEnemy);
    f("txtProcessBar", txtProcessBar);
    f("txtCoins", txtCoins);
    f("txtXCount", txtXCount);
    f("coin", coin);
    f("objActiveSlot", objActiveSlot);
    f("txtLockInfo", txtLockInfo);
    f("txtUnlockLevel", txtUnlockLevel);
    f("txtUnlockNo", txtUnlockNo);
    f("unlockAtLevelNo", unlockAtLevelNo);
    f("txtHindiLockInfo", txtHindiLockInfo);
    f("txtHindiUnlockLevel", txtHindiUnlockLevel);
    f("txtHindiUnlockNo", txtHindiUnlockNo);
    f("objEnglishLock", objEnglishLock);
    f("objHindiLock", objHindiLock);
}

void CardEnemyDailyDeals::awake() { expose("OnClickEnemyPurches", &CardEnemyDailyDeals::OnClickEnemyPurches); }

void CardEnemyDailyDeals::onEnable() {
    Load();
    SetTxtLAll();
}

// Worked out from the card and count at each call, so it follows a new deal without being stored.
int CardEnemyDailyDeals::Price() const { return ShopPurchases::DealPrice(cardTypeEnemy, cardCount); }
bool CardEnemyDailyDeals::IsCoinsAvailable() const { return G::GetMyCoins() >= Price(); }
// A slot below its level, or with no card to sell (too few found cards), is locked.
bool CardEnemyDailyDeals::Locked() const {
    // A slot that was never filled reads a count of 0 from GetRmsData, so it stays locked until
    // Reset gives it a card.
    return G::GetMyXpLevel() < unlockAtLevelNo || cardTypeEnemy == DailyDealPick::NoCard || cardCount <= 0;
}

void CardEnemyDailyDeals::SetRMSSaveData(EnemyType enemyType) {
    cardTypeEnemy = enemyType;
    // NoCard has no rarity to look up, so its count is set to 0 directly.
    cardCount = enemyType == DailyDealPick::NoCard ? 0 : DailyDealPick::CopiesFor(G::GetCardTypeRarity(enemyType));
    isPurchesed = false;
    // The three values are written together, because GetRmsData reads them as one deal. An old
    // bought flag left beside a new card would show the new deal as sold.
    engine::Prefs::setInt(key("cardTypeEnemy", cardId), toInt(enemyType));
    engine::Prefs::setInt(key("cardCount", cardId), cardCount);
    engine::Prefs::setInt(key("isPurchesed", cardId), 0);
    engine::Prefs::save();
}

void CardEnemyDailyDeals::Reset(EnemyType enemyType) {
    SetRMSSaveData(enemyType);
    Draw();
}

void CardEnemyDailyDeals::GetRmsData() {
    // Without a stored type the slot keeps the one it already has.
    cardTypeEnemy = G::GetEnemyTypeFromInt(engine::Prefs::getInt(key("cardTypeEnemy", cardId), toInt(cardTypeEnemy)));
    cardCount = engine::Prefs::getInt(key("cardCount", cardId), 0);
    isPurchesed = engine::Prefs::getInt(key("isPurchesed", cardId), 0) == 1;
    // A stored 0 is a valid result for a slot with no card to sell. Only a missing key means that
    // no deal was ever saved, and only then is the shop's timer reset called.
    if (cardCount == 0 && !engine::Prefs::hasKey(key("cardCount", cardId)))
        if (MenuShop* shop = MenuShop::Instance.get()) shop->ResetDailyDealsTimerActive(false);
}

void CardEnemyDailyDeals::Load() {
    GetRmsData();
    Draw();
}

void CardEnemyDailyDeals::Draw() {
    const bool locked = Locked();
    show(objActiveSlot, !locked);
    if (auto* img = imgCardBGEnemy.get()) {
        // A locked slot shows the NoCard picture, slightly faded, whatever card is stored.
        img->sprite = MenuGlobal::GetImgBGCardTypeEnemy(locked ? DailyDealPick::NoCard : cardTypeEnemy);
        img->color.a = locked ? 0.7f : 1;
    }
    SetTxtLAll();
    // The lines below look up the card's collection and upgrade numbers, which a slot holding
    // NoCard cannot supply.
    if (locked) return;
    const int have = G::instance ? G::instance->GetCardCollectedCount(cardTypeEnemy) : 0;
    // At least 1, since the bar's size below divides by it.
    const int need = G::instance ? std::max(1, MenuGlobal::GetCARD_REQIRED_FOR_LEVEL_UPGRADE(cardTypeEnemy)) : 1;
    text(txtProcessBar, std::to_string(have) + "/" + std::to_string(need));
    if (auto* bar = scrollbar.get()) {
        bar->gameObject()->setActive(!isPurchesed);
        // The share is cut to whole percents: 3 of 8 cards give 300 / 8 = 37 and a size of 0.37.
        // More cards than needed, such as 12 of 8, stop at a full bar.
        bar->setSize(std::min(1.0f, static_cast<float>(have * 100 / need) / 100.0f));
    }
    if (auto* c = coin.get()) c->gameObject()->setActive(!isPurchesed);
}

// The lock line in the current language's layout; a slot with no card to sell shows none.
void CardEnemyDailyDeals::DrawLock(bool levelLocked) {
    const bool hindi = G::LANGUAGE_TYPE == 2;
    show(objEnglishLock, levelLocked && !hindi);
    show(objHindiLock, levelLocked && hindi);
    // Both layouts have been switched off by now, so a slot that is not level-locked needs no
    // text.
    if (!levelLocked) return;
    // References pick one language's three labels, so the texts below are written once for both
    // layouts.
    auto& info = hindi ? txtHindiLockInfo : txtLockInfo;
    auto& level = hindi ? txtHindiUnlockLevel : txtUnlockLevel;
    auto& number = hindi ? txtHindiUnlockNo : txtUnlockNo;
    text(info, StringConstants::Unlock_at);
    text(level, StringConstants::Level);
    text(number, std::to_string(unlockAtLevelNo));
}

void CardEnemyDailyDeals::SetTxtLAll() {
    for (auto* t : {&txtnameEnemy, &txtCoins, &txtLockInfo, &txtUnlockLevel, &txtUnlockNo, &txtHindiLockInfo,
                    &txtHindiUnlockLevel, &txtHindiUnlockNo})
        StringConstants::SetFont(*t);
    // Passes the level test alone instead of Locked(): a slot that is locked for want of a card
    // must not promise to open at a level.
    DrawLock(G::GetMyXpLevel() < unlockAtLevelNo);
    if (Locked()) return;
    text(txtnameEnemy, G::GetNameCardTypeEnemy(cardTypeEnemy));
    // The word takes the price's place once the deal is bought; Draw hides the coin picture to
    // match.
    text(txtCoins, isPurchesed ? StringConstants::Purchased : std::to_string(Price()));
    text(txtXCount, std::string("x").append(std::to_string(cardCount)));
}

void CardEnemyDailyDeals::OnClickEnemyPurches() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // A locked or sold slot still clicks but opens nothing.
    if (Locked() || isPurchesed) return;
    // The dialog wakes (and registers itself) when it is first shown.
    MenuShop* shop = MenuShop::Instance.get();
    engine::GameObject* go = shop ? shop->menuPurchesCardsDailyDeals.get() : nullptr;
    if (!go) return;
    go->setActive(true);
    if (auto* dialog = go->getComponent<MenuPurchesCardsDailyDeals>()) dialog->Reset(this);
}

engine::Coroutine CardEnemyDailyDeals::CardSounds() {
    for (int i = 0; i < 6; ++i) {
        // The wait comes first, so the six sounds fall at about 0.2 to 1.2 seconds, in step with
        // the 0.2-second spacing of the flying cards.
        co_await engine::WaitForSeconds(0.2);
        SoundManager::Play(SOUND::CARD_PLACE);
    }
}

void CardEnemyDailyDeals::SetCardPurches() {
    // A refused purchase leaves the slot for sale, with no sound played and nothing saved.
    if (!ShopPurchases::BuyDeal(cardTypeEnemy, cardCount)) return;
    startCoroutine(CardSounds());
    isPurchesed = true;
    // Keeps the deal sold when the slot is next enabled, until SetRMSSaveData writes a new one.
    engine::Prefs::setInt(key("isPurchesed", cardId), 1);
    engine::Prefs::save();
    Draw();
}

// ---- the purchase dialog ----

void MenuPurchesCardsDailyDeals::fields(engine::Fields& f) {
    f("imgCardBGEnemy", imgCardBGEnemy);
    f("txtnameEnemy", txtnameEnemy);
    f("txtCoins", txtCoins);
    f("txtXCount", txtXCount);
    f("txtPurechesed", txtPurechesed);
    f("listImgCards", listImgCards);
    f("objCardAnim", objCardAnim);
    f("objPurchesed", objPurchesed);
    f("objButton", objButton);
    f("menuNotEnoughCoins", menuNotEnoughCoins);
}

void MenuPurchesCardsDailyDeals::awake() {
    instance = this;
    // Two of these names, ShowPurchesed and DisableCardsAnim, are also used by the delayed calls
    // in OnClickButtonCoins and must match them.
    expose("OnClickButtonCoins", &MenuPurchesCardsDailyDeals::OnClickButtonCoins);
    expose("OnClickBack", &MenuPurchesCardsDailyDeals::OnClickBack);
    expose("ShowPurchesed", &MenuPurchesCardsDailyDeals::ShowPurchesed);
    expose("DisableCardsAnim", &MenuPurchesCardsDailyDeals::DisableCardsAnim);
}

void MenuPurchesCardsDailyDeals::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void MenuPurchesCardsDailyDeals::Reset(CardEnemyDailyDeals* slot) {
    cardEnemyDailyDeals = slot;
    if (!slot) return;
    const std::string portrait = MenuGlobal::GetImgBGCardTypeEnemy(slot->cardTypeEnemy);
    if (auto* img = imgCardBGEnemy.get()) img->sprite = portrait;
    for (auto& card : listImgCards)
        if (card) card->sprite = portrait;
    // The dialog is reused for every slot, so the animation, button, sold mark and coins window
    // are all put back to their unsold state here.
    show(objCardAnim, false);
    text(txtnameEnemy, G::GetNameCardTypeEnemy(slot->cardTypeEnemy));
    text(txtCoins, std::to_string(slot->Price()));
    // Red only warns of too few coins; the button still works and leads to the ways of getting
    // more.
    if (auto* t = txtCoins.get()) t->color = slot->IsCoinsAvailable() ? engine::Color::white() : RED;
    text(txtXCount, std::string("x").append(std::to_string(slot->cardCount)));
    show(objButton, true);
    show(objPurchesed, false);
    if (menuNotEnoughCoins) menuNotEnoughCoins->gameObject()->setActive(false);
}

void MenuPurchesCardsDailyDeals::OnClickButtonCoins() {
    CardEnemyDailyDeals* slot = cardEnemyDailyDeals.get();
    // The slot may be gone, or already bought by an earlier press, while the dialog is still open.
    if (!slot || slot->isPurchesed) return;
    if (slot->IsCoinsAvailable()) {
        PlayCardsAnim();
        show(objButton, false);
        // The calls run by time, not by the order written: the sold mark appears after 1.5 seconds
        // and the card animation is hidden after 4.
        invoke("DisableCardsAnim", 4);
        invoke("ShowPurchesed", 1.5);
        slot->SetCardPurches();
        return;
    }
    // Too few gems to make up the coins either, so the player is sent to the shop's coins. The gem
    // amount comes from the slot's price, as it does in MenuNotEnoughCoins::Reset, so this test
    // and the shown figure agree.
    if (G::GetMyGems() < G::GetCoinFromGemsCalculate(slot->Price())) {
        OnClickBack();
        if (MenuShop* shop = MenuShop::Instance.get()) shop->GoToShopCoins();
        return;
    }
    if (MenuNotEnoughCoins* missing = menuNotEnoughCoins.get()) {
        missing->gameObject()->setActive(true);
        missing->Reset(slot->Price());
    }
}

// The copies fly one after another from the buy button into the card and shrink into it.
void MenuPurchesCardsDailyDeals::PlayCardsAnim() {
    engine::GameObject* anim = objCardAnim.get();
    if (!anim) return;
    anim->setActive(true);
    // Without a portrait or a button the cards use the animation object's own position for that
    // end of the flight.
    const engine::Vec3 into = imgCardBGEnemy ? imgCardBGEnemy->gameObject()->transform().position()
                                             : anim->transform().position();
    const engine::Vec3 from = objButton ? objButton->transform().position() : anim->transform().position();
    float delay = 0;
    for (auto& card : listImgCards) {
        engine::GameObject* go = card ? card->gameObject() : nullptr;
        if (!go) continue;
        // Ends tweens left from an earlier run, which would otherwise pull against the new ones.
        engine::Tweens::kill(go);
        go->transform().setPosition(from);
        go->transform().setLocalScale({0.4f, 0.4f, 1});
        engine::Tweens::move(go, into, 0.45f).setDelay(delay);
        engine::Tweens::scale(go, 1.0f, 0.25f).setDelay(delay);
        // Shrinking starts as the flight ends. The third card has a delay of 0.4: it leaves at 0.4
        // s, arrives at 0.85 s and is gone at 1.05 s.
        engine::Tweens::scale(go, 0.0f, 0.2f).setDelay(delay + 0.45f);
        // Empty list entries skip this line, so they leave no pause between the cards.
        delay += 0.2f;
    }
}

void MenuPurchesCardsDailyDeals::DisableCardsAnim() { show(objCardAnim, false); }

void MenuPurchesCardsDailyDeals::ShowPurchesed() {
    show(objPurchesed, true);
    text(txtPurechesed, StringConstants::Purchased);
    SoundManager::Play(SOUND::PURCHES);
}

void MenuPurchesCardsDailyDeals::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // One press closes one layer: the missing-coins window first, then the gems window, and the
    // dialog itself only when neither is open.
    if (menuNotEnoughCoins && menuNotEnoughCoins->gameObject()->activeSelf()) {
        menuNotEnoughCoins->gameObject()->setActive(false);
        return;
    }
    if (MenuNotEnoughGems* gems = MenuNotEnoughGems::instnce.get(); gems && gems->gameObject()->activeInHierarchy()) {
        gems->OnClickBack();
        return;
    }
    gameObject()->setActive(false);
}

// ---- missing coins ----

void MenuNotEnoughCoins::fields(engine::Fields& f) {
    f("txtTitle", txtTitle);
    f("txtInfo", txtInfo);
    f("txtGems", txtGems);
}

void MenuNotEnoughCoins::awake() {
    instnce = this;
    expose("OnClickBuy", &MenuNotEnoughCoins::OnClickBuy);
    expose("OnClickGoToShop", &MenuNotEnoughCoins::OnClickGoToShop);
    expose("OnClickBack", &MenuNotEnoughCoins::OnClickBack);
}

void MenuNotEnoughCoins::onDestroy() {
    if (instnce.get() == this) instnce.reset();
}

void MenuNotEnoughCoins::Reset(int coins) {
    // Kept for OnClickBuy, so the purchase uses the same amount as the gem price shown here.
    coinsCount = coins;
    text(txtTitle, StringConstants::Not_enough_Coins + "!");
    text(txtInfo, ShopUi::Closed(StringConstants::Buy_missing_coins, "."));
    text(txtGems, std::to_string(G::GetCoinFromGemsCalculate(coins)));
}

void MenuNotEnoughCoins::OnClickBuy() {
    const bool bought = ShopPurchases::BuyMissingCoins(coinsCount);
    // Hidden before the deal is tried again. If that try ends in the dialog's OnClickBack, a
    // window still open here would take the close and the dialog would stay up.
    gameObject()->setActive(false);
    if (!bought) {
        MenuNotEnoughGems::GoToPacks();
        return;
    }
    // The retry goes through all the dialog's checks again, so the cards are paid for by the same
    // path as a direct purchase.
    if (MenuPurchesCardsDailyDeals* deal = MenuPurchesCardsDailyDeals::instance.get()) deal->OnClickButtonCoins();
}

void MenuNotEnoughCoins::OnClickGoToShop() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
    MenuNotEnoughGems::GoToPacks();
}

void MenuNotEnoughCoins::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
}
