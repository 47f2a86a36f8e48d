#pragma once
// The dialog that tells the player gems (or coins) are missing and sends them to the shop's packs.
#include "core/TextRefresh.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}

class MenuNotEnoughGems : public engine::Component, public TextRefresh {
public:
    static inline engine::Ref<MenuNotEnoughGems> instnce;
    engine::Ref<engine::Text> txtTitle, txtInfo, txtGoToShop;
    bool isCoinInfo = false;  // the texts a showing starts with

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void Reset(bool coinInfo);
    void SetTxtLAll() override;
    void OnClickGoToShop();
    void OnClickBack();
    // Shows the dialog over the screen below, for gems or for coins.
    void Show(bool coinInfo);

    // The way to the packs both shortfall dialogs share: over the card info screen, the coin
    // packs; else the deal dialog closes if shown and the gem packs open.
    static void GoToPacks();

private:
    int languageSub_ = 0;
};
