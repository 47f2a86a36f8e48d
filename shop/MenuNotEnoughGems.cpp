/*
 * Fills the shortage dialog with gem or coin wording and leads the player on to the packs. The
 * isCoinInfo flag picks the wording, and enabling the dialog refills the texts from it, so it has
 * to be set before activation. Going to the shop hides the dialog first, then picks the packs page
 * by which screen is still active underneath.
 */
#include "shop/MenuNotEnoughGems.h"

#include "cards/MenuCharactorInfo.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/LanguageFollow.h"
#include "menus/MenuCommon.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "shop/CardEnemyDailyDeals.h"
#include "shop/ShopUi.h"

KR_COMPONENT(MenuNotEnoughGems);

using SC = StringConstants;
using ShopUi::text;

void MenuNotEnoughGems::fields(engine::Fields& f) {
    f("txtTitle", txtTitle);
    f("txtInfo", txtInfo);
    f("txtGoToShop", txtGoToShop);
    f("isCoinInfo", isCoinInfo);
}

void MenuNotEnoughGems::awake() {
    instnce = this;
    expose("OnClickGoToShop", &MenuNotEnoughGems::OnClickGoToShop);
    expose("OnClickBack", &MenuNotEnoughGems::OnClickBack);
}

void MenuNotEnoughGems::onEnable() {
    Reset(isCoinInfo);
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuNotEnoughGems::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void MenuNotEnoughGems::onDestroy() {
    // Clears the reference only while it still points here, so a newer dialog that has taken it
    // over keeps it.
    if (instnce.get() == this) instnce.reset();
}

void MenuNotEnoughGems::Reset(bool coinInfo) {
    isCoinInfo = coinInfo;
    SetTxtLAll();
    text(txtTitle, ShopUi::Closed(coinInfo ? SC::Not_enough_Coins : SC::Not_enough_gems, "!"));
    text(txtInfo, ShopUi::Closed(coinInfo ? SC::Youre_out_of_Coins_Visit : SC::Youre_out_of_gems_Visit, "!"));
    text(txtGoToShop, SC::Go_to_shop);
}

void MenuNotEnoughGems::SetTxtLAll() {
    for (auto* t : {&txtTitle, &txtInfo, &txtGoToShop}) SC::SetFont(*t);
}

void MenuNotEnoughGems::Show(bool coinInfo) {
    // Set before setActive because onEnable fills the texts from this flag. The Reset below covers
    // a dialog that was already active.
    isCoinInfo = coinInfo;
    gameObject()->setActive(true);
    Reset(coinInfo);
}

void MenuNotEnoughGems::OnClickGoToShop() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
    GoToPacks();
}

void MenuNotEnoughGems::OnClickBack() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
}

void MenuNotEnoughGems::GoToPacks() {
    MenuCommon* top = MenuCommon::instance.get();
    // The screen decides here, not the currency that ran short: over an active card info screen
    // even a gem shortage leads to the coin packs.
    if (auto* info = engine::GameObject::findObjectOfType<MenuCharactorInfo>(); info && info->gameObject()->activeInHierarchy()) {
        info->gameObject()->setActive(false);
        if (top) top->OnClickCoinShop();
        return;
    }
    if (MenuPurchesCardsDailyDeals* deal = MenuPurchesCardsDailyDeals::instance.get();
        deal && deal->gameObject()->activeInHierarchy())
        deal->OnClickBack();
    if (top) top->OnClickGemsShop();
}
