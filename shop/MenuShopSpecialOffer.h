#pragma once
// The special offer: one of 24 packs (6 tiers by 4 variants) of chests with a bonus of cards,
// coins, gems or coins and gems, each tier with its own period on server time. The offer in view at
// the tap is the one granted; its chests are opened one by one, the last carrying the bonus.
#include <optional>

#include "core/ChestType.h"
#include "core/EnemyType.h"
#include "core/GloalConstants.h"
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "shop/GrantLedger.h"
#include "shop/PURCHASE_ID.h"
#include "shop/ShopTables.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class MenuShopSpecialOffer : public engine::Component, public IAPListner, public TextRefresh {
public:
    static inline engine::Ref<MenuShopSpecialOffer> instance;
    static constexpr const char* strRMSSpecialOfferStartTime = "strRMSSpecialOfferStartTime";
    static inline GloalConstants::Instant startDateTimeSpecialOffer{};
    static inline int64_t remaingTimeSpecialOffer = -1;
    static inline bool IS_SHOP_PURCHES_SPECIAL_OFFER = false;

    engine::Ref<engine::Text> txtSpecialOffer, txtSpecialOfferTime, txtCardName, txtCardType, txtChestName, txtPrice,
        txtCardCount1, txtCardCount2, txtCardCount3, txtCardCount4Coins, txtCardCount5Gems, txtCardCount6CoinsAndGmes,
        txtValueIn3X, txt2XChest;
    engine::Ref<engine::GameObject> CardSetType1, CardSetType2, CardSetType3, CardSetType4Coins, CardSetType5Gems,
        CardSetType6CoinsAndGems;
    engine::Ref<engine::Image> imgMainBg, img3XValueBG;
    std::vector<engine::Ref<engine::Image>> listImgCard;
    engine::Ref<engine::GameObject> objChestMagical, objChestLighting, objChestRuby, objButton;

    EnemyType enemyTypeCard = EnemyType::COINS;
    int countEnemyTypeCards = 0, countAditialGems = 0;
    ChestType chestType = ChestType::Magical;
    int countChestType = 0;
    int innerCounterOfferSet = 0, outerCounterOffersSets = 0;
    float timeFixedSpecialOffer = 86400;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

    void Reset();
    void CheckSpecialOfferState();
    void ReNewAfterTimerComplete();
    void ResetSpecialOfferTimerActive();
    void OnClickPurches();
    void onPurchaseSucess(PURCHASE_ID purchaseId, const std::string& purchaseKey) override;
    void SetTxtLAll() override;
    // The last chest of a taken offer has been closed: the next offer, with the period kept.
    void ChestsDone();

    static void ResetStatics();
    // The chests a taken offer opens, the last carrying its bonus.
    static GrantLedger::PendingChests ChestsOf(const ShopTables::SpecialOffer& offer);

private:
    void OffersSets();
    void SetImagesOnCardType();
    void ShowTime();
    engine::Coroutine StartWaitSpecialOffer();
    engine::CoroutineHandle tick_;
    bool started_ = false;
    // The offer as it stood at the tap.
    std::optional<ShopTables::SpecialOffer> taken_;
    PURCHASE_ID takenPack_ = PURCHASE_ID::NONE;
};
