#pragma once
// A chest sold for gems on the shop page: its model and name, and a tap that hands the chest to the
// chest info screen, where the player buys it. The chest is built once, at the first showing, at the
// player's level of that moment.
#include <optional>

#include "cards/Chest.h"
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}
class ChestAnimator;

class ShopChest : public engine::Component, public TextRefresh {
public:
    engine::Ref<engine::Text> name, gems;  // gems: the price, a whole number set in the scene
    engine::Ref<engine::GameObject> chest;
    std::optional<Chest> chestClass;
    engine::Ref<ChestAnimator> chestAnimator;
    ChestType chestType = ChestType::Silver;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void Reset();
    void SetTxtLAll() override;
    void OnClickShopChest();
    // The price written on the card; 0 when it is not a whole number.
    int Price() const;

private:
    int languageSub_ = 0;
};
