/*
 * Shows a chest with its open model and hands it, with its price, to the chest info screen when
 * tapped; nothing is charged here. The first enabling builds the chest and later ones only refresh
 * the texts. While enabled, the card is subscribed to language changes. The price is read from the
 * card's own label at each tap, so the label must hold plain digits.
 */
#include "shop/ShopChest.h"

#include <charconv>

#include "cards/ChestAnimator.h"
#include "cards/MenuChestInfo.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/GameStateCanvas.h"
#include "menus/LanguageFollow.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "shop/ShopUi.h"

KR_COMPONENT(ShopChest);

void ShopChest::fields(engine::Fields& f) {
    f("name", name);
    f("gems", gems);
    f("chest", chest);
    f("chestType", chestType);
}

void ShopChest::awake() { expose("OnClickShopChest", &ShopChest::OnClickShopChest); }

void ShopChest::onEnable() {
    if (!chestClass) Reset();
    SetTxtLAll();
    // Must be paired with the Unsubscribe in onDisable, which uses the id kept in languageSub_.
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void ShopChest::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void ShopChest::Reset() {
    chestClass.emplace(toInt(chestType));
    SetTxtLAll();
    if (engine::GameObject* holder = chest.get()) {
        // The old children go before the new model is created under the same holder; the other way
        // round, this loop would take the new model too.
        for (engine::GameObject* old : holder->children()) engine::destroy(old);
        // The model's "Box_Open_Idal" pose: the chest standing open.
        chestAnimator = ChestAnimator::Create(chestType, holder, static_cast<int>(ChestAnimState::ChestOpenIdeal));
        holder->setActive(true);
    }
}

void ShopChest::SetTxtLAll() {
    StringConstants::SetFont(name);
    StringConstants::SetFont(gems);
    if (chestClass) ShopUi::text(name, MenuGlobal::GetChestName(chestType));
}

int ShopChest::Price() const {
    const engine::Text* t = gems.get();
    if (!t) return 0;
    int value = 0;
    const std::string& s = t->text;
    // The whole label must be a number that fits an int. "500" gives 500, while "1,500" stops at
    // the comma and gives 0, as do "+500", an empty label and an overflowing one.
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), value);
    return err == std::errc() && end == s.data() + s.size() && value > 0 ? value : 0;
}

void ShopChest::OnClickShopChest() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    const int price = Price();
    // A price the scene got wrong must never sell the chest for nothing.
    if (price <= 0 || !chestClass) {
        engine::log::warning("ShopChest: no usable price on " + gameObject()->name + "; not sold");
        return;
    }
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    if (!canvas) return;
    canvas->SetGameState(GameState::StateMenuChestInfo);
    engine::GameObject* page = canvas->objMenuChestInfo.get();
    // A canvas without the page, or a page without the component, leaves the state switched but
    // passes no chest on.
    if (auto* info = page ? page->getComponent<MenuChestInfo>() : nullptr)
        info->SetChestPurchesByGems(*chestClass, chestClass->GetRare(), chestClass->GetEpic(), price);
    engine::log::info("=============== OnClickShopChest ================");
}
