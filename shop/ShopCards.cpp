/*
 * Sells coins for gems and gems for store money, and flies a picture of the reward to the top bar.
 * A coin card only opens the dialog with its pack type; the dialog shows the price and has
 * ShopPurchases make the exchange, sending the player to the gem packs when the gems fall short. A
 * gem card starts a StoreClient purchase and adds its gems when the answer comes back to it.
 * Amounts and labels are looked up by the card type set in the scene, from ShopTables for coins
 * and from the store's catalogue for gems.
 */
#include "shop/ShopCards.h"

#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/CointTrail.h"
#include "shop/MenuNotEnoughGems.h"
#include "menus/MenuCommon.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shop/MenuShop.h"
#include "shop/ShopPurchases.h"
#include "shop/ShopUi.h"
#include "shop/StoreClient.h"

KR_COMPONENT(ShopCoinCard);
KR_COMPONENT(MenuPurchesCoins);
KR_COMPONENT(ShopGemCard);

using G = GloalConstants;
using ShopUi::show;
using ShopUi::text;

// Outside the shop, or before the top bar exists, there is no fly-in. The purchase does not depend
// on it, so callers need not check.
void ShopFlyIn(engine::GameObject* from, bool coins) {
    MenuShop* shop = MenuShop::Instance.get();
    MenuCommon* top = MenuCommon::instance.get();
    if (!shop || !top) return;
    ShopFlyIn(shop->prefebCoinTrail, shop->gameObject()->parent(), from, coins ? top->objCoin.get() : top->objGem.get());
}

void ShopFlyIn(const engine::TemplateRef& trailTemplate, engine::GameObject* parent, engine::GameObject* from,
               engine::GameObject* end) {
    // A missing template or source only skips the effect. A null end is passed on to the trail,
    // which then keeps its own picture.
    if (trailTemplate.empty() || !from) return;
    engine::GameObject* go = trailTemplate.instantiate();
    auto* trail = go ? go->getComponent<CointTrail>() : nullptr;
    // An instance without a CointTrail is destroyed at once, or it would stay in the scene with
    // nothing to drive it.
    if (!trail) {
        if (go) engine::destroy(go);
        return;
    }
    // The parent comes first because the local scale set next is relative to it; the position is
    // then taken from the source object.
    trail->SetParent(parent);
    go->transform().setLocalScale({1, 1, 1});
    go->transform().setPosition(from->transform().position());
    trail->Reset(from, end);
    if (end)
        if (auto* img = end->getComponent<engine::Image>()) trail->SetImgSprite(img->sprite);
}

// ---- coin card ----

void ShopCoinCard::fields(engine::Fields& f) {
    f("name", name);
    f("Coins", Coins);
    f("price", price);
    f("coinCardType", coinCardType);
    f("menuPurchesCoins", menuPurchesCoins);
}

void ShopCoinCard::awake() { expose("OnClickCoinCard", &ShopCoinCard::OnClickCoinCard); }
void ShopCoinCard::onEnable() { Reset(); }

void ShopCoinCard::SetTxtLAll() {
    StringConstants::SetFont(name);
    StringConstants::SetFont(Coins);
    StringConstants::SetFont(price);
    const auto pack = ShopTables::Coins(coinCardType);
    text(name, ShopTables::CoinPackName(coinCardType));
    text(Coins, ShopUi::Sign() + std::to_string(pack.coins));
    text(price, std::to_string(pack.gems));
}

// The dialog is shown before Reset fills it with this card's pack, so it does not keep the texts
// of the card tapped before.
void ShopCoinCard::OnClickCoinCard() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (MenuPurchesCoins* dialog = menuPurchesCoins.get()) {
        dialog->gameObject()->setActive(true);
        dialog->Reset(coinCardType);
    }
}

// ---- coin dialog ----

void MenuPurchesCoins::fields(engine::Fields& f) {
    f("txtDoYouWantToPurches", txtDoYouWantToPurches);
    f("txtCoinCount", txtCoinCount);
    f("txtGemsCount", txtGemsCount);
    f("imgCoinSmall", imgCoinSmall);
    f("imgCoinBig", imgCoinBig);
    f("imgCoinTijori", imgCoinTijori);
}

void MenuPurchesCoins::awake() {
    instance = this;
    expose("OnClickBuyCoins", &MenuPurchesCoins::OnClickBuyCoins);
    expose("OnClickBack", &MenuPurchesCoins::OnClickBack);
}

void MenuPurchesCoins::onDestroy() {
    // Clears the shared reference only while it still names this dialog, so a dialog that
    // registered itself later is not dropped.
    if (instance.get() == this) instance.reset();
}

void MenuPurchesCoins::SetTxtLAll() { StringConstants::SetFont(txtDoYouWantToPurches); }

// Prepares the dialog for one pack. The coins and gems kept here serve the display; the purchase
// looks the pack up again by type, so type must be set before the buy button is used.
void MenuPurchesCoins::Reset(CoinCardType t) {
    SetTxtLAll();
    type = t;
    text(txtDoYouWantToPurches, StringConstants::Do_you_want_to_buy_coins);
    const auto pack = ShopTables::Coins(t);
    coins = pack.coins;
    gems = pack.gems;
    text(txtCoinCount, std::string("+").append(std::to_string(coins)));
    text(txtGemsCount, std::to_string(gems));
    // Red warns that the purchase would be refused, by the same comparison as BuyCoinPack. For the
    // Small pack at 150 gems, a balance of 149 shows red and 150 shows white.
    if (auto* g = txtGemsCount.get())
        g->color = G::GetMyGems() < gems ? engine::Color{1, 0.25f, 0.25f, 1} : engine::Color::white();
    show(imgCoinSmall, t == CoinCardType::Small);
    show(imgCoinBig, t == CoinCardType::Bag);
    // The third picture also stands for a type outside the enum, so one picture is shown whatever
    // the value.
    show(imgCoinTijori, t != CoinCardType::Small && t != CoinCardType::Bag);
}

void MenuPurchesCoins::OnClickBuyCoins() {
    if (ShopPurchases::BuyCoinPack(type)) {
        SoundManager::Play(SOUND::PURCHES);
        // Started while the dialog is still active, since its position is where the trail begins.
        ShopFlyIn(gameObject(), true);
    } else {
        SoundManager::Play(SOUND::BUTTON_CLICK);
        gameObject()->setActive(false);
        if (MenuShop* shop = MenuShop::Instance.get()) shop->GoToShopGems();
    }
    gameObject()->setActive(false);
}

void MenuPurchesCoins::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    // When the not-enough-gems screen is showing, the back tap goes to that screen, and this
    // dialog does not close itself.
    if (MenuNotEnoughGems* gems = MenuNotEnoughGems::instnce.get(); gems && gems->gameObject()->activeInHierarchy()) {
        gems->OnClickBack();
        return;
    }
    gameObject()->setActive(false);
}

// ---- gem card ----

void ShopGemCard::fields(engine::Fields& f) {
    f("name", name);
    f("gems", gems);
    f("price", price);
    f("gemCardType", gemCardType);
}

void ShopGemCard::awake() { expose("OnClickGemCard", &ShopGemCard::OnClickGemCard); }
void ShopGemCard::onEnable() { SetTxtLAll(); }

namespace {
bool inRange(GemCardType t) { return static_cast<int>(t) >= 0 && static_cast<int>(t) <= 5; }
// Relies on both enums counting the gem packs from 0 in the same order: Bowl is 3, which is
// GEM_PACK_4. Check inRange first, because 6 would already name a special pack.
PURCHASE_ID packOf(GemCardType t) { return static_cast<PURCHASE_ID>(static_cast<int>(t)); }
}  // namespace

// Gives 0 for a card type out of range and also for a pack the store's catalogue does not hold.
int ShopGemCard::GetGemCount() const { return inRange(gemCardType) ? StoreClient::Amount(packOf(gemCardType)) : 0; }
std::string ShopGemCard::GetGemPrice() const {
    return inRange(gemCardType) ? StoreClient::PriceLabel(packOf(gemCardType)) : std::string();
}

std::string ShopGemCard::GetGemName() const {
    using SC = StringConstants;
    switch (gemCardType) {
        case GemCardType::Smallest: return SC::Mini_Gems;
        case GemCardType::Small: return SC::Fistful_of_Gems;
        case GemCardType::Big: return SC::Pack_of_Gems;
        case GemCardType::Bowl: return SC::Bowl_of_Gems;
        case GemCardType::Bag: return SC::Bag_of_Gems;
        case GemCardType::Tijori: return SC::Chest_of_Gems;
    }
    return "";
}

// The price label is shown as the catalogue gives it and, unlike the other two texts, is not given
// the language's font here.
void ShopGemCard::SetTxtLAll() {
    StringConstants::SetFont(name);
    StringConstants::SetFont(gems);
    text(name, GetGemName());
    text(gems, ShopUi::Sign() + std::to_string(GetGemCount()));
    text(price, GetGemPrice());
}

void ShopGemCard::OnClickGemCard() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (!inRange(gemCardType)) return;
    // The card is passed twice: as the listener to call, and as the owner whose disappearance is
    // noticed. The currency is what StoreClient pays itself if the card is gone when the answer
    // arrives; its last value, the balance before the grant, is filled in then.
    StoreClient::Purchase(packOf(gemCardType), this, this, GrantLedger::Currency{true, GetGemCount(), 0});
}

// Adds the gems without saving, because StoreClient saves as soon as this returns.
void ShopGemCard::onPurchaseSucess(PURCHASE_ID, const std::string&) {
    // The card's own pack, whatever the answer names.
    SoundManager::Play(SOUND::PURCHES);
    ShopFlyIn(gameObject(), false);
    G::SetMyGems(GetGemCount());
}
