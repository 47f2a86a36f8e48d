/*
 * Runs two offers side by side, one of coins or gems and one of chests, each with its own start
 * time, rotation position and countdown. One coroutine, Countdown, serves both and picks its slot
 * by a flag; when time runs out it moves that slot on and restarts its clock. A tap copies the row
 * on show, and onPurchaseSucess matches the grant against that copy. Currency then renews through
 * the delayed WaitAndReNew, chests through ChestsDone, which OfferChests calls. Both renewals pass
 * through Reset, which redraws both slots.
 */
#include "shop/MenuShopValueOffer.h"

#include "core/DateTimeText.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/ChestRightHudBattle.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "shop/OfferChests.h"
#include "shop/MenuShopValueOfferGemCoinTrail.h"
#include "shop/ShopCards.h"
#include "shop/ShopPurchases.h"
#include "shop/ShopUi.h"
#include "shop/StoreClient.h"

KR_COMPONENT(MenuShopValueOffer);

using G = GloalConstants;
using SC = StringConstants;
using ShopUi::show;
using ShopUi::text;

void MenuShopValueOffer::fields(engine::Fields& f) {
    f("txtGoldGemPrice", txtGoldGemPrice);
    f("txtChestPrice", txtChestPrice);
    f("txtCountGoldGem", txtCountGoldGem);
    f("txtCountChest", txtCountChest);
    f("txtNameChest", txtNameChest);
    f("txtValueOfferTimeGemsCoins", txtValueOfferTimeGemsCoins);
    f("txtValueOfferTimeChest", txtValueOfferTimeChest);
    f("txtLValue1", txtLValue1);
    f("txtLValue2", txtLValue2);
    f("txtValueOffer", txtValueOffer);
    f("objChestSilver", objChestSilver);
    f("objChestMagical", objChestMagical);
    f("objChestLighting", objChestLighting);
    f("objChestRuby", objChestRuby);
    f("objGoldCoin", objGoldCoin);
    f("objGems", objGems);
    f("objParticleBlast", objParticleBlast);
    f("objGemsCoinsBlastPos", objGemsCoinsBlastPos);
    f("endPosCoinFly", endPosCoinFly);
    f("endPosGemsFly", endPosGemsFly);
    f("objGemsCoinsMain", objGemsCoinsMain);
    f("btnCoinsGems", btnCoinsGems);
}

void MenuShopValueOffer::awake() {
    instance = this;
    expose("OnClickPurchesCoinsAndGems", &MenuShopValueOffer::OnClickPurchesCoinsAndGems);
    expose("OnClickPurchesChest", &MenuShopValueOffer::OnClickPurchesChest);
    // The string must match the one given to invoke in onPurchaseSucess, which names this method
    // by it.
    expose("WaitAndReNew", &MenuShopValueOffer::WaitAndReNew);
}

void MenuShopValueOffer::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void MenuShopValueOffer::start() {
    started_ = true;
    Reset();
    CheckValueOfferStateGemsCoins();
    CheckValueOfferChestState();
}

void MenuShopValueOffer::onEnable() {
    SetTxtLAll();
    if (!started_) return;
    CheckValueOfferStateGemsCoins();
    CheckValueOfferChestState();
}

// Fills into from Prefs, or on first use starts the period now and stores it, so that later calls
// count from the same moment.
void MenuShopValueOffer::LoadStart(GloalConstants::Instant& into, const char* key) {
    if (engine::Prefs::hasKey(key)) {
        into = G::ReadTimerStart(engine::Prefs::getString(key, ""));
    } else {
        into = G::GetSeverTime();
        engine::Prefs::setString(key, DateTimeText::Format(into));
    }
}

// A renewal of one slot runs this for both: the other slot's start is read back unchanged from
// Prefs, so its clock runs on. It also hides the particle burst that a currency grant turned on.
void MenuShopValueOffer::Reset() {
    LoadStart(startDateTimeValueOfferGemsCoins, strRMSValueOfferGemsCoinsStartTime);
    LoadStart(startDateTimeValueOfferChest, strRMSValueOfferChestStartTime);
    for (auto* o : {&objParticleBlast, &objChestSilver, &objChestMagical, &objChestLighting, &objChestRuby, &objGoldCoin,
                    &objGems})
        show(*o, false);
    OffersSetsGemsCoins();
    OffersSetsChest();
}

void MenuShopValueOffer::OffersSetsGemsCoins() {
    counterValueOffersCoinsGemsSets = ShopPurchases::ValueCoinsGemsNow();
    const auto& row = ShopTables::ValueCoinsGems(counterValueOffersCoinsGemsSets);
    text(txtGoldGemPrice, StoreClient::PriceLabel(row.pack));
    show(objGoldCoin, row.coins);
    show(objGems, !row.coins);
    countGoldGems = row.amount;
    text(txtCountGoldGem, std::to_string(countGoldGems));
}

// Sets each chest object on or off itself, so SetTxtLAll can call it without Reset. There is no
// fallback: a type other than these four shows no chest.
void MenuShopValueOffer::OffersSetsChest() {
    counterValueOffersChestSets = ShopPurchases::ValueChestNow();
    const auto& row = ShopTables::ValueChests(counterValueOffersChestSets);
    text(txtChestPrice, StoreClient::PriceLabel(row.pack));
    chestType = row.chest;
    show(objChestSilver, chestType == ChestType::Silver);
    show(objChestMagical, chestType == ChestType::Magical);
    show(objChestLighting, chestType == ChestType::Lightning);
    show(objChestRuby, chestType == ChestType::RubyFortune);
    countChest = row.chests;
    text(txtCountChest, std::to_string(countChest) + "x");
    text(txtNameChest, MenuGlobal::GetChestName(chestType) + "\n" + SC::Chest);
}

std::string MenuShopValueOffer::TimeText(int64_t left) const {
    return G::IsServerTimeAvailable() ? SC::Offer_ends_in + " " + ChestRightHudBattle::GetTimeOntxt(static_cast<double>(left))
                                      : SC::Fetching;
}

void MenuShopValueOffer::CheckValueOfferStateGemsCoins() {
    remaingTimeValueOfferGemsCoins = G::GetTimeRemaning(startDateTimeValueOfferGemsCoins, ShopTables::VALUE_OFFER_PERIOD);
    text(txtValueOfferTimeGemsCoins, TimeText(remaingTimeValueOfferGemsCoins));
    if (tickCoins_) stopCoroutine(tickCoins_);
    tickCoins_ = startCoroutine(Countdown(false));
}

void MenuShopValueOffer::CheckValueOfferChestState() {
    remaingTimeValueOfferChest = G::GetTimeRemaning(startDateTimeValueOfferChest, ShopTables::VALUE_OFFER_PERIOD);
    text(txtValueOfferTimeChest, TimeText(remaingTimeValueOfferChest));
    if (tickChest_) stopCoroutine(tickChest_);
    tickChest_ = startCoroutine(Countdown(true));
}

// Works through references to the slot's static times and its label, so a start time changed
// elsewhere is picked up on the next pass.
engine::Coroutine MenuShopValueOffer::Countdown(bool chest) {
    auto& start = chest ? startDateTimeValueOfferChest : startDateTimeValueOfferGemsCoins;
    auto& left = chest ? remaingTimeValueOfferChest : remaingTimeValueOfferGemsCoins;
    auto& label = chest ? txtValueOfferTimeChest : txtValueOfferTimeGemsCoins;
    for (;;) {
        if (start != GloalConstants::Instant{}) left = G::GetTimeRemaning(start, ShopTables::VALUE_OFFER_PERIOD);
        // A slot being paid out or opened renews when that is over.
        const bool held = chest ? OfferChests::BusyFor("value") : renewing_;
        // Without the hold, a currency grant made with 1 s left would renew twice: here, and again
        // when WaitAndReNew fires 2 s after the grant. The loop keeps ticking instead, and the
        // other path renews the slot and replaces this countdown.
        if (left <= 0 && !held) break;
        co_await engine::WaitForSeconds(1);
        text(label, TimeText(left));
    }
    // Move the slot on, then restart its clock. The second call stops this slot's handle and
    // starts a fresh countdown, so nothing should follow it here.
    if (chest) {
        ReNewAfterTimerCompleteChest();
        ResetValueOfferChestTimerActive();
    } else {
        ReNewAfterTimerCompleteCoinsGems();
        ResetValueOfferGemsCoinsTimerActive();
    }
}

void MenuShopValueOffer::ReNewAfterTimerCompleteCoinsGems() {
    ShopPurchases::ValueCoinsGemsRenew();
    Reset();
}

void MenuShopValueOffer::ReNewAfterTimerCompleteChest() {
    ShopPurchases::ValueChestRenew();
    Reset();
}

// Stores the new start in Prefs too, because Reset reads both starts from there and the other
// slot's renewal would otherwise bring back the old one.
void MenuShopValueOffer::ResetValueOfferGemsCoinsTimerActive() {
    if (tickCoins_) stopCoroutine(tickCoins_);
    startDateTimeValueOfferGemsCoins = G::GetSeverTime();
    engine::Prefs::setString(strRMSValueOfferGemsCoinsStartTime, DateTimeText::Format(startDateTimeValueOfferGemsCoins));
    engine::Prefs::save();
    CheckValueOfferStateGemsCoins();
}

void MenuShopValueOffer::ResetValueOfferChestTimerActive() {
    if (tickChest_) stopCoroutine(tickChest_);
    startDateTimeValueOfferChest = G::GetSeverTime();
    engine::Prefs::setString(strRMSValueOfferChestStartTime, DateTimeText::Format(startDateTimeValueOfferChest));
    engine::Prefs::save();
    CheckValueOfferChestState();
}

void MenuShopValueOffer::OnClickPurchesCoinsAndGems() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (renewing_) return;
    const auto& row = ShopTables::ValueCoinsGems(counterValueOffersCoinsGemsSets);
    // Copied before the store is asked, since the countdown may renew the slot and move the
    // counter before the grant arrives.
    takenCurrency_ = row;
    // The first value is true for gems, the reverse of row.coins: 500 coins go out as false, 500,
    // 0.
    StoreClient::Purchase(row.pack, this, this, GrantLedger::Currency{!row.coins, row.amount, 0});
}

void MenuShopValueOffer::OnClickPurchesChest() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Refused while chests of either offer are pending, as Start would overwrite their record.
    if (OfferChests::Busy()) return;
    takenChest_ = ShopTables::ValueChests(counterValueOffersChestSets);
    StoreClient::Purchase(takenChest_->pack, this, this, std::nullopt, ChestsOf(*takenChest_));
}

GrantLedger::PendingChests MenuShopValueOffer::ChestsOf(const ShopTables::ValueChest& offer) {
    GrantLedger::PendingChests p;
    p.owner = "value";
    p.chest = offer.chest;
    p.left = offer.chests;
    return p;
}

// Acts only when the pack fits both its kind and the copy taken at the tap, then empties that
// copy, so a repeated callback ends in the warning instead of a second payout.
void MenuShopValueOffer::onPurchaseSucess(PURCHASE_ID purchaseId, const std::string& purchaseKey) {
    auto* hub = CustomAnalytics::Instance();
    if (ShopTables::IsValueCurrencyPack(purchaseId) && takenCurrency_ && takenCurrency_->pack == purchaseId) {
        const auto got = *takenCurrency_;
        takenCurrency_.reset();
        // The last two values are gems, then coins: 500 coins report 0 and 500.
        if (hub) hub->ValueOfferPurchasedEvent(purchaseKey, "No Chest", got.coins ? 0 : got.amount, got.coins ? got.amount : 0);
        SoundManager::Play(SOUND::PURCHES);
        show(objParticleBlast, true);
        engine::GameObject* from = objGemsCoinsMain ? objGemsCoinsMain.get() : gameObject();
        // The trail component may be absent; ShopFlyIn then starts from the same object without
        // it.
        if (auto* trail = MenuShopValueOfferGemCoinTrail::instance.get())
            trail->GemsCoinsFly(got.coins, endPosCoinFly.get(), endPosGemsFly.get(), objGemsCoinsBlastPos.get(), from);
        else
            ShopFlyIn(from, got.coins);
        if (got.coins) G::SetMyCoins(got.amount);
        else G::SetMyGems(got.amount);
        // No second buy of this slot before it has renewed.
        renewing_ = true;
        if (auto* b = btnCoinsGems.get()) b->interactable = false;
        // Leaves the bought entry on view for 2 s before the renewal. Until then renewing_ blocks
        // both another tap and the countdown's own renewal.
        invoke("WaitAndReNew", 2);
    } else if (ShopTables::IsValueChestPack(purchaseId) && takenChest_ && takenChest_->pack == purchaseId) {
        const auto got = *takenChest_;
        takenChest_.reset();
        if (hub) hub->ValueOfferPurchasedEvent(purchaseKey, MenuGlobal::GetEnglishChestName(got.chest), 0, 0);
        IS_SHOP_PURCHES_VALUE_OFFER = true;
        OfferChests::Start(ChestsOf(got));
    } else {
        engine::log::warning("value offer: a grant for " + PurchaseIdName(purchaseId) + " that was not asked for here");
    }
}

// Shrinks the slot to a tenth and lets it grow back with the new row drawn, then starts a new
// period from this moment, however much of the old one was left.
void MenuShopValueOffer::WaitAndReNew() {
    if (engine::GameObject* body = objGemsCoinsMain.get()) {
        body->transform().setLocalScale({0.1f, 0.1f, 1});
        engine::Tweens::scale(body, 1.0f, 1);
    }
    renewing_ = false;
    if (auto* b = btnCoinsGems.get()) b->interactable = true;
    ReNewAfterTimerCompleteCoinsGems();
    ResetValueOfferGemsCoinsTimerActive();
}

// Unlike the special offer, this restarts the clock, so the next chest entry gets a full 12 hours
// even if the last was bought early.
void MenuShopValueOffer::ChestsDone() {
    IS_SHOP_PURCHES_VALUE_OFFER = false;
    ReNewAfterTimerCompleteChest();
    ResetValueOfferChestTimerActive();
}

void MenuShopValueOffer::SetTxtLAll() {
    for (auto* t : {&txtValueOffer, &txtLValue1, &txtLValue2, &txtCountGoldGem, &txtNameChest, &txtValueOfferTimeGemsCoins,
                    &txtValueOfferTimeChest})
        SC::SetFont(*t);
    text(txtLValue1, SC::Value);
    text(txtLValue2, SC::Value);
    text(txtValueOffer, SC::Value_Offer);
    // The chest name is built from StringConstants text, so the rows are drawn again; before
    // start, Reset has yet to load them.
    if (started_) {
        OffersSetsGemsCoins();
        OffersSetsChest();
    }
}

void MenuShopValueOffer::ResetStatics() {
    instance.reset();
    startDateTimeValueOfferGemsCoins = startDateTimeValueOfferChest = {};
    remaingTimeValueOfferGemsCoins = remaingTimeValueOfferChest = -1;
    IS_SHOP_PURCHES_VALUE_OFFER = false;
}
