#pragma once
// The two value offers beside the special offer, each with a 12-hour period on server time and a
// rotation of eight: a sum of coins or gems, paid at once and renewed 2 s later, and a number of
// chests, opened one by one and renewed after the last. The entry in view at the tap is the one
// granted; the coin-or-gem buy button stays off from the grant until the renewal.
#include <optional>

#include "core/GloalConstants.h"
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "shop/GrantLedger.h"
#include "shop/PURCHASE_ID.h"
#include "shop/ShopTables.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class MenuShopValueOffer : public engine::Component, public IAPListner, public TextRefresh {
public:
    static inline engine::Ref<MenuShopValueOffer> instance;
    static constexpr const char* strRMSValueOfferGemsCoinsStartTime = "strRMSValueOfferGemsCoinsStartTime";
    static constexpr const char* strRMSValueOfferChestStartTime = "strRMSValueOfferChestStartTime";
    static inline GloalConstants::Instant startDateTimeValueOfferGemsCoins{}, startDateTimeValueOfferChest{};
    static inline int64_t remaingTimeValueOfferGemsCoins = -1, remaingTimeValueOfferChest = -1;
    static inline bool IS_SHOP_PURCHES_VALUE_OFFER = false;

    engine::Ref<engine::Text> txtGoldGemPrice, txtChestPrice, txtCountGoldGem, txtCountChest, txtNameChest,
        txtValueOfferTimeGemsCoins, txtValueOfferTimeChest, txtLValue1, txtLValue2, txtValueOffer;
    engine::Ref<engine::GameObject> objChestSilver, objChestMagical, objChestLighting, objChestRuby, objGoldCoin, objGems,
        objParticleBlast, objGemsCoinsMain, objGemsCoinsBlastPos, endPosCoinFly, endPosGemsFly;
    engine::Ref<engine::Button> btnCoinsGems;

    int counterValueOffersCoinsGemsSets = 0, counterValueOffersChestSets = 0;
    ChestType chestType = ChestType::Silver;
    int countGoldGems = 0, countChest = 0;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

    void Reset();
    void CheckValueOfferStateGemsCoins();
    void CheckValueOfferChestState();
    void ReNewAfterTimerCompleteCoinsGems();
    void ReNewAfterTimerCompleteChest();
    void ResetValueOfferGemsCoinsTimerActive();
    void ResetValueOfferChestTimerActive();
    void OnClickPurchesCoinsAndGems();
    void OnClickPurchesChest();
    void onPurchaseSucess(PURCHASE_ID purchaseId, const std::string& purchaseKey) override;
    void WaitAndReNew();
    void SetTxtLAll() override;
    void ChestsDone();

    static void ResetStatics();
    // The chests a taken chest offer opens.
    static GrantLedger::PendingChests ChestsOf(const ShopTables::ValueChest& offer);

private:
    void OffersSetsGemsCoins();
    void OffersSetsChest();
    static void LoadStart(GloalConstants::Instant& into, const char* key);
    engine::Coroutine Countdown(bool chest);
    std::string TimeText(int64_t left) const;
    engine::CoroutineHandle tickCoins_, tickChest_;
    bool started_ = false;
    bool renewing_ = false;  // from a coin-or-gem grant until its renewal
    std::optional<ShopTables::ValueCurrency> takenCurrency_;
    std::optional<ShopTables::ValueChest> takenChest_;
};
