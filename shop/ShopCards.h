#pragma once
// The currency packs of the shop: a coin card (gems into coins, through the coin dialog) and a gem
// card (a store pack, granted through the store's answer).
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "shop/PURCHASE_ID.h"
#include "shop/ShopTables.h"

namespace engine {
class Text;
}

class MenuPurchesCoins;

class ShopCoinCard : public engine::Component, public TextRefresh {
public:
    engine::Ref<engine::Text> name, Coins, price;
    CoinCardType coinCardType = CoinCardType::Small;
    engine::Ref<MenuPurchesCoins> menuPurchesCoins;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void SetTxtLAll() override;
    void OnClickCoinCard();
    void Reset() { SetTxtLAll(); }
};

class MenuPurchesCoins : public engine::Component, public TextRefresh {
public:
    static inline engine::Ref<MenuPurchesCoins> instance;
    engine::Ref<engine::Text> txtDoYouWantToPurches, txtCoinCount, txtGemsCount;
    engine::Ref<engine::GameObject> imgCoinSmall, imgCoinBig, imgCoinTijori;
    int coins = 0, gems = 0;
    CoinCardType type = CoinCardType::Small;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void SetTxtLAll() override;
    void Reset(CoinCardType t);
    void OnClickBuyCoins();
    void OnClickBack();
};

class ShopGemCard : public engine::Component, public TextRefresh, public IAPListner {
public:
    engine::Ref<engine::Text> name, gems, price;
    GemCardType gemCardType = GemCardType::Smallest;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void SetTxtLAll() override;
    void OnClickGemCard();
    void onPurchaseSucess(PURCHASE_ID purchaseId, const std::string& purchaseKey) override;
    int GetGemCount() const;
    std::string GetGemPrice() const;
    std::string GetGemName() const;
};

// A reward fly-in from `from` to the top bar's coin or gem icon.
void ShopFlyIn(engine::GameObject* from, bool coins);
// One trail from the template, hung under parent, from `from` to `end` with end's picture.
void ShopFlyIn(const engine::TemplateRef& trailTemplate, engine::GameObject* parent, engine::GameObject* from,
               engine::GameObject* end);
