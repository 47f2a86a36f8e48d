#pragma once
// The daily deals: a slot sells copies of one found card for coins (its deal kept in the
// preferences "cardTypeEnemy"/"cardCount"/"isPurchesed" + the slot's id), the purchase dialog, and
// the dialog that buys a deal's missing coins with gems.
#include <vector>

#include "core/EnemyType.h"
#include "core/TextRefresh.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Image;
class Text;
class Scrollbar;
}  // namespace engine

class CardEnemyDailyDeals : public engine::Component, public TextRefresh {
public:
    int cardId = 0;
    engine::Ref<engine::Image> imgCardBGEnemy;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::Text> txtnameEnemy, txtProcessBar, txtCoins, txtXCount;
    EnemyType cardTypeEnemy = static_cast<EnemyType>(-1);
    engine::Ref<engine::Image> coin;
    bool isPurchesed = false;
    int cardCount = 0;
    engine::Ref<engine::GameObject> objActiveSlot;
    engine::Ref<engine::Text> txtLockInfo, txtUnlockLevel, txtUnlockNo;
    int unlockAtLevelNo = 0;
    engine::Ref<engine::Text> txtHindiLockInfo, txtHindiUnlockLevel, txtHindiUnlockNo;
    // The lock line's two layouts: the Hindi one puts its words in Hindi order.
    engine::Ref<engine::GameObject> objEnglishLock, objHindiLock;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;

    void Reset(EnemyType enemyType);
    void SetRMSSaveData(EnemyType enemyType);
    void GetRmsData();
    void Load();
    void SetTxtLAll() override;
    void OnClickEnemyPurches();
    void SetCardPurches();
    bool IsCoinsAvailable() const;
    int Price() const;
    bool Locked() const;

private:
    void Draw();
    void DrawLock(bool levelLocked);
    engine::Coroutine CardSounds();
};

class MenuNotEnoughCoins;

class MenuPurchesCardsDailyDeals : public engine::Component, public HomePage {
public:
    static inline engine::Ref<MenuPurchesCardsDailyDeals> instance;
    engine::Ref<engine::Image> imgCardBGEnemy;
    engine::Ref<engine::Text> txtnameEnemy, txtCoins, txtXCount, txtPurechesed;
    std::vector<engine::Ref<engine::Image>> listImgCards;
    // The copies flying into the card while it is bought.
    engine::Ref<engine::GameObject> objCardAnim, objPurchesed, objButton;
    engine::Ref<MenuNotEnoughCoins> menuNotEnoughCoins;
    engine::Ref<CardEnemyDailyDeals> cardEnemyDailyDeals;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void Entered(GameState) override {}
    void Back() override { OnClickBack(); }

    void Reset(CardEnemyDailyDeals* slot);
    void OnClickButtonCoins();
    void OnClickBack();
    void ShowPurchesed();
    void DisableCardsAnim();

private:
    void PlayCardsAnim();
};

class MenuNotEnoughCoins : public engine::Component {
public:
    static inline engine::Ref<MenuNotEnoughCoins> instnce;
    engine::Ref<engine::Text> txtTitle, txtInfo, txtGems;
    int coinsCount = 0;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void Reset(int coins);
    void OnClickBuy();
    void OnClickGoToShop();
    void OnClickBack();
};
