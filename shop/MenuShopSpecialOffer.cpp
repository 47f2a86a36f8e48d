/*
 * Keeps one timed chest offer on the shop screen, sells it, and moves to the next when its time
 * runs out or its chests have been opened. Reset loads the stored start time and the current row
 * and fills the views from them; CheckSpecialOfferState then starts a once-a-second countdown. A
 * tap copies the row before the store is asked, and the grant hands that copy to OfferChests,
 * which calls ChestsDone after the last chest. Start time, remaining time and purchase flag are
 * static, so they outlive the component.
 */
#include "shop/MenuShopSpecialOffer.h"

#include "cards/Card.h"
#include "core/DateTimeText.h"
#include "core/LabelInk.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/ChestRightHudBattle.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/CustomAnalytics.h"
#include "shop/OfferChests.h"
#include "shop/ShopPurchases.h"
#include "shop/ShopUi.h"
#include "shop/StoreClient.h"

KR_COMPONENT(MenuShopSpecialOffer);

using G = GloalConstants;
using SC = StringConstants;
using ShopUi::show;
using ShopUi::text;

void MenuShopSpecialOffer::fields(engine::Fields& f) {
    f("txtSpecialOffer", txtSpecialOffer);
    f("txtSpecialOfferTime", txtSpecialOfferTime);
    f("txtCardName", txtCardName);
    f("txtCardType", txtCardType);
    f("txtChestName", txtChestName);
    f("txtPrice", txtPrice);
    f("txtCardCount1", txtCardCount1);
    f("txtCardCount2", txtCardCount2);
    f("txtCardCount3", txtCardCount3);
    f("txtCardCount4Coins", txtCardCount4Coins);
    f("txtCardCount5Gems", txtCardCount5Gems);
    f("txtCardCount6CoinsAndGmes", txtCardCount6CoinsAndGmes);
    f("txtValueIn3X", txtValueIn3X);
    f("txt2XChest", txt2XChest);
    f("CardSetType1", CardSetType1);
    f("CardSetType2", CardSetType2);
    f("CardSetType3", CardSetType3);
    f("CardSetType4Coins", CardSetType4Coins);
    f("CardSetType5Gems", CardSetType5Gems);
    f("CardSetType6CoinsAndGems", CardSetType6CoinsAndGems);
    f("imgMainBg", imgMainBg);
    f("img3XValueBG", img3XValueBG);
    f("listImgCard", listImgCard);
    f("objChestMagical", objChestMagical);
    f("objChestLighting", objChestLighting);
    f("objChestRuby", objChestRuby);
    f("objButton", objButton);
}

void MenuShopSpecialOffer::awake() {
    instance = this;
    expose("OnClickPurches", &MenuShopSpecialOffer::OnClickPurches);
}

void MenuShopSpecialOffer::onDestroy() {
    // A newer screen may already have registered itself in awake; its pointer is kept.
    if (instance.get() == this) instance.reset();
}

void MenuShopSpecialOffer::start() {
    started_ = true;
    Reset();
    CheckSpecialOfferState();
}

// Until start has run, no row or start time is loaded, so only the fixed labels are set; later
// enables measure the time afresh and restart the countdown.
void MenuShopSpecialOffer::onEnable() {
    SetTxtLAll();
    if (started_) CheckSpecialOfferState();
}

// Reads everything back from storage, so it can run again after a renewal: the start time comes
// from Prefs, the row from the current place. OffersSets must come before SetImagesOnCardType,
// which draws the bonus and chest it leaves in the members.
void MenuShopSpecialOffer::Reset() {
    if (engine::Prefs::hasKey(strRMSSpecialOfferStartTime)) {
        startDateTimeSpecialOffer = G::ReadTimerStart(engine::Prefs::getString(strRMSSpecialOfferStartTime, ""));
    } else {
        startDateTimeSpecialOffer = G::GetSeverTime();
        engine::Prefs::setString(strRMSSpecialOfferStartTime, DateTimeText::Format(startDateTimeSpecialOffer));
    }
    // Taken from the pending chests rather than set to false, so chests left over from an earlier
    // run still count as a purchase in progress.
    IS_SHOP_PURCHES_SPECIAL_OFFER = OfferChests::BusyFor("special");
    countAditialGems = 0;
    // Hides all layouts first, because the drawing step only turns its one card layout on;
    // otherwise the previous offer's layout would stay visible alongside the new one.
    for (auto* o : {&CardSetType1, &CardSetType2, &CardSetType3, &CardSetType4Coins, &CardSetType5Gems,
                    &CardSetType6CoinsAndGems, &objChestMagical, &objChestLighting, &objChestRuby})
        show(*o, false);
    OffersSets();
    SetImagesOnCardType();
    SetTxtLAll();
}

void MenuShopSpecialOffer::OffersSets() {
    auto place = ShopPurchases::SpecialNow();
    outerCounterOffersSets = place.outer;
    innerCounterOfferSet = place.inner;
    const auto& row = ShopTables::Special(place.tier(), place.variant());
    enemyTypeCard = row.bonus;
    countEnemyTypeCards = row.amount;
    countAditialGems = row.extraGems;
    chestType = row.chest;
    countChestType = row.chests;
    timeFixedSpecialOffer = ShopTables::SpecialPeriod(place.tier());
    show(objChestLighting, chestType == ChestType::Lightning);
    show(objChestMagical, chestType == ChestType::Magical);
    // Ruby is the fallback: a type other than Lightning or Magical shows it, so exactly one of the
    // three is asked for.
    show(objChestRuby, chestType != ChestType::Lightning && chestType != ChestType::Magical);
    text(txtPrice, StoreClient::PriceLabel(ShopTables::SpecialPackOf(place.tier(), place.variant())));
}

void MenuShopSpecialOffer::SetImagesOnCardType() {
    for (auto& img : listImgCard)
        if (img) img->sprite = MenuGlobal::GetImgBGCardTypeEnemy(enemyTypeCard);
    text(txtCardName, G::GetNameCardTypeEnemy(enemyTypeCard));
    text(txtCardType, Card::GetTextCardTypeRarity(G::GetCardTypeRarity(enemyTypeCard)));
    text(txtChestName, MenuGlobal::GetChestName(chestType) + " " + SC::Chest);
    // Turns on one layout with its count, then tints the shared badge and background. A red badge
    // takes the ink for dark grounds, a yellow one the ink for light grounds; bg 'y' gives amber,
    // 'b' blue, other letters violet.
    auto look = [this](engine::Ref<engine::GameObject>& layout, engine::Ref<engine::Text>& count, const std::string& s,
                       bool pinkBadge, char bg) {
        show(layout, true);
        text(count, s);
        if (auto* b = img3XValueBG.get()) b->sprite = pinkBadge ? "ui_button_red" : "ui_button_yellow";
        if (pinkBadge) LabelInk::onDark(txtValueIn3X.get());
        else LabelInk::onLight(txtValueIn3X.get());
        if (auto* m = imgMainBg.get())
            m->color = bg == 'y' ? engine::Color{0.85f, 0.6f, 0.2f, 1}
                       : bg == 'b' ? engine::Color{0.3f, 0.45f, 0.85f, 1}
                                   : engine::Color{0.45f, 0.3f, 0.75f, 1};
    };
    const std::string x = "x " + std::to_string(countEnemyTypeCards);
    // Branch order matters: coins without extra gems must be caught before the plain COINS test.
    // 5000 coins with 0 gems show "x 5000" in the coin layout, while 5000 coins with 50 gems use
    // the combined layout, whose text starts with "+5000". These branches also blank the rarity
    // line set above, which only suits cards.
    if (enemyTypeCard == EnemyType::GEMS) {
        look(CardSetType5Gems, txtCardCount5Gems, x, false, 'p');
        text(txtCardType, "");
    } else if (enemyTypeCard == EnemyType::COINS && countAditialGems == 0) {
        look(CardSetType4Coins, txtCardCount4Coins, x, true, 'y');
        text(txtCardType, "");
    } else if (enemyTypeCard == EnemyType::COINS) {
        look(CardSetType6CoinsAndGems, txtCardCount6CoinsAndGmes,
             "+" + std::to_string(countEnemyTypeCards) + SC::Coins + " " + std::to_string(countAditialGems) + SC::Gems,
             false, 'p');
        text(txtCardName, G::GetNameCardTypeEnemy(EnemyType::COINS) + " " + SC::And + " " +
                              G::GetNameCardTypeEnemy(EnemyType::GEMS));
        text(txtCardType, "");
    } else {
        switch (G::GetCardTypeRarity(enemyTypeCard)) {
            case CardTypeRarity::EPIC_CARD: look(CardSetType2, txtCardCount2, x, true, 'y'); break;
            case CardTypeRarity::LEGENDARY_CARD: look(CardSetType3, txtCardCount3, x, false, 'b'); break;
            default: look(CardSetType1, txtCardCount1, x, false, 'p'); break;
        }
    }
    text(txt2XChest, std::to_string(countChestType) + "x");
}

void MenuShopSpecialOffer::ShowTime() {
    text(txtSpecialOfferTime, G::IsServerTimeAvailable()
                                  ? SC::Offer_ends_in + " " +
                                        ChestRightHudBattle::GetTimeOntxt(static_cast<double>(remaingTimeSpecialOffer))
                                  : SC::Fetching);
}

void MenuShopSpecialOffer::CheckSpecialOfferState() {
    remaingTimeSpecialOffer = G::GetTimeRemaning(startDateTimeSpecialOffer, timeFixedSpecialOffer);
    ShowTime();
    // Start, re-enabling and renewals all come through here, so the older countdown is stopped
    // before another begins.
    if (tick_) stopCoroutine(tick_);
    tick_ = startCoroutine(StartWaitSpecialOffer());
}

engine::Coroutine MenuShopSpecialOffer::StartWaitSpecialOffer() {
    for (;;) {
        if (startDateTimeSpecialOffer != GloalConstants::Instant{})
            remaingTimeSpecialOffer = G::GetTimeRemaning(startDateTimeSpecialOffer, timeFixedSpecialOffer);
        // A taken offer's chests are still opening: its renewal waits until they are all shown.
        if (remaingTimeSpecialOffer <= 0 && !OfferChests::BusyFor("special")) break;
        co_await engine::WaitForSeconds(1);
        ShowTime();
    }
    // The renewal comes first; the clock reset then stops tick_ and starts a new countdown through
    // CheckSpecialOfferState, so nothing should follow these two calls.
    ReNewAfterTimerComplete();
    ResetSpecialOfferTimerActive();
}

void MenuShopSpecialOffer::ReNewAfterTimerComplete() {
    ShopPurchases::SpecialRenew();
    Reset();
}

// Writes the new start to Prefs as well as to memory, since Reset reads it back from there and
// would otherwise bring back the old one.
void MenuShopSpecialOffer::ResetSpecialOfferTimerActive() {
    startDateTimeSpecialOffer = G::GetSeverTime();
    engine::Prefs::setString(strRMSSpecialOfferStartTime, DateTimeText::Format(startDateTimeSpecialOffer));
    engine::Prefs::save();
    CheckSpecialOfferState();
}

void MenuShopSpecialOffer::OnClickPurches() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // Chests of either offer block the tap, because OfferChests::Start would overwrite their
    // pending record.
    if (OfferChests::Busy()) return;
    auto place = ShopPurchases::SpecialNow();
    // Copied by value: the countdown goes on while the store answers, and with 1 s left it may
    // renew the offer before the grant arrives.
    taken_ = ShopTables::Special(place.tier(), place.variant());
    takenPack_ = ShopTables::SpecialPackOf(place.tier(), place.variant());
    StoreClient::Purchase(takenPack_, this, this, std::nullopt, ChestsOf(*taken_));
}

GrantLedger::PendingChests MenuShopSpecialOffer::ChestsOf(const ShopTables::SpecialOffer& offer) {
    GrantLedger::PendingChests p;
    p.owner = "special";
    p.chest = offer.chest;
    p.left = offer.chests;
    p.bonus = true;
    p.bonusKind = offer.bonus;
    p.bonusAmount = offer.amount;
    p.bonusGems = offer.extraGems;
    return p;
}

void MenuShopSpecialOffer::onPurchaseSucess(PURCHASE_ID purchaseId, const std::string& purchaseKey) {
    // The grant is the offer captured at the tap, whatever is in view now.
    if (!taken_ || purchaseId != takenPack_) {
        engine::log::warning("special offer: a grant for " + PurchaseIdName(purchaseId) + " that was not asked for here");
        return;
    }
    const auto offer = *taken_;
    // Emptied on use, so a second callback for the same tap fails the check above and is only
    // logged.
    taken_.reset();
    if (auto* hub = CustomAnalytics::Instance())
        hub->SpecialOfferPurchasedEvent(purchaseKey, G::GetEnglishNameCardTypeEnemy(offer.bonus));
    IS_SHOP_PURCHES_SPECIAL_OFFER = true;
    OfferChests::Start(ChestsOf(offer));
}

// Called by OfferChests once the pending record is cleared. The start time is not touched, so the
// next offer counts from the old start, with the period of its own tier.
void MenuShopSpecialOffer::ChestsDone() {
    IS_SHOP_PURCHES_SPECIAL_OFFER = false;
    ReNewAfterTimerComplete();
    CheckSpecialOfferState();
}

void MenuShopSpecialOffer::SetTxtLAll() {
    for (auto* t : {&txtSpecialOffer, &txtSpecialOfferTime, &txtCardName, &txtCardType, &txtChestName,
                    &txtCardCount6CoinsAndGmes, &txtValueIn3X})
        SC::SetFont(*t);
    text(txtSpecialOffer, SC::Special_Offer);
    text(txtValueIn3X, SC::Value);
}

void MenuShopSpecialOffer::ResetStatics() {
    instance.reset();
    startDateTimeSpecialOffer = {};
    remaingTimeSpecialOffer = -1;
    IS_SHOP_PURCHES_SPECIAL_OFFER = false;
}
