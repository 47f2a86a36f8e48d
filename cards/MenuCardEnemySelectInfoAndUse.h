#pragma once
// The small panel a tap on a card tile opens over it: Use plus Upgrade (when the card can be
// upgraded) or Info for a grid tile; one big Upgrade or Info for a deck tile. It follows its tile.
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

class CardEnemySelected;
namespace engine {
class Text;
}

class MenuCardEnemySelectInfoAndUse : public engine::Component, public TextRefresh {
public:
    engine::Ref<engine::GameObject> btnUse, btnInfo, btnUpgrade, btnBigInfo, btnBigUpgrade;
    engine::Ref<engine::Text> txtUse, txtInfo, txtUpgrade, txtBigInfo, txtBigUpgrade, txtUpgradeCoins, txtBigUpgradeCoins;
    engine::Ref<CardEnemySelected> tile;

    void fields(engine::Fields& f) override;
    void awake() override;
    void lateUpdate() override;

    void Open(CardEnemySelected* forTile);
    // The labels and the upgrade price of the open tile, in the current language.
    void SetTxtLAll() override;
    void Close();
    void OnClickUse();
    void OnClickInfo();
    void OnClickUpgrade();

private:
    void follow();
};
