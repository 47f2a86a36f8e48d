#include "cards/MenuCharUpgrade.h"

#include <cmath>
#include <cstdlib>

#include "cards/Card.h"
#include "cards/CardEnemySelected.h"
#include "cards/CharInfoPropertyElement.h"
#include "cards/MenuCardSelection.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/render/ParticleEffect.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuCharUpgrade);

using G = GloalConstants;
using S = StringConstants;

void MenuCharUpgrade::fields(engine::Fields& f) {
    f("imgCardEnemy", imgCardEnemy);
    f("imgScrollBar", imgScrollBar);
    f("scrollbar", scrollbar);
    f("txtName", txtName);
    f("txtLevel", txtLevel);
    f("txtProgress", txtProgress);
    f("txtTouchToContinue", txtTouchToContinue);
    f("blast", blast);
    f("rows", rows);
}

void MenuCharUpgrade::awake() { expose("OnClickTap", &MenuCharUpgrade::OnClickTap); }

bool MenuCharUpgrade::Apply(Card& card) {
    G* gc = G::instance;
    const int k = toInt(card.enemyType);
    if (!gc || k < 0 || k >= static_cast<int>(gc->upgradeLavels.size()) ||
        k >= static_cast<int>(gc->cardCollectedCount.size()) || card.isMaxUpgraded())
        return false;
    const int copies = card.GetCARD_REQIRED_FOR_LEVEL_UPGRADE();
    const int coins = card.GetCOINS_REQIRED_FOR_LEVEL_UPGRDE();
    if (card.GetCardCollectedCount() < copies || G::GetMyCoins() < coins) return false;
    card.XpUpgrade();
    G::SetMyCoins(-coins);
    gc->cardCollectedCount[k] -= copies;
    ++gc->upgradeLavels[k];
    G::SavingData();
    return true;
}

std::vector<int> MenuCharUpgrade::CountUpSteps(float oldValue, float newValue) {
    std::vector<int> out;
    if (!(newValue > 0) || !std::isfinite(newValue) || !std::isfinite(oldValue)) return {static_cast<int>(newValue)};
    const float step = (newValue - oldValue) / 10.0f;
    float v = std::floor(0.9f * newValue);
    if (!(step > 0)) return {static_cast<int>(std::trunc(newValue))};
    // Never more than a few dozen steps, however the two values lie.
    for (int guard = 0; v < newValue && guard < 64; ++guard) {
        out.push_back(static_cast<int>(std::trunc(v)));
        v += step;
    }
    out.push_back(static_cast<int>(std::trunc(newValue)));
    return out;
}

bool MenuCharUpgrade::Reset(std::shared_ptr<Card> c, CardEnemySelected* fromTile) {
    if (!c) return false;
    oldLevel = c->GetLevelUpgradeOfEnemyType();
    oldHave = c->GetCardCollectedCount();
    need = c->GetCARD_REQIRED_FOR_LEVEL_UPGRADE();
    // The rows' values before the level goes up.
    const auto kinds = MenuGlobal::GetCharatorPropertysTypeAvailable(c->enemyType);
    const int growing = MenuGlobal::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(c->enemyType);
    std::vector<std::string> before;
    for (size_t k = 0; k < kinds.size(); ++k)
        before.push_back(MenuGlobal::GetUpgradeInfoCharPropertyType(kinds[k], c->enemyType).value_or(""));
    if (!Apply(*c)) return false;

    card = std::move(c);
    tile = fromTile;
    isHitDone = false;
    gameObject()->setActive(true);
    for (auto* t : {txtName.get(), txtLevel.get(), txtProgress.get(), txtTouchToContinue.get()}) S::SetFont(t);
    if (imgCardEnemy) imgCardEnemy->setSprite(MenuGlobal::GetImgBGCardTypeEnemy(card->enemyType));
    S::SetText(txtName.get(), card->GetNameCardTypeEnemy());
    S::SetText(txtLevel.get(), S::Level + " " + std::to_string(oldLevel + 1));
    S::SetText(txtProgress.get(), std::to_string(oldHave) + "/" + std::to_string(need));
    S::SetText(txtTouchToContinue.get(), S::Tap_to_Continue);
    if (txtTouchToContinue) txtTouchToContinue->gameObject()->setActive(false);
    if (scrollbar) scrollbar->setSize(CardEnemySelected::BarFill(oldHave, need));
    if (imgScrollBar) imgScrollBar->setSprite(CardEnemySelected::imgScrollBarGreen);
    for (size_t k = 0; k < rows.size(); ++k) {
        CharInfoPropertyElement* row = rows[k].get();
        if (!row) continue;
        const bool on = k < kinds.size() && static_cast<int>(k) < growing;
        row->gameObject()->setActive(on);
        if (!on) continue;
        row->Reset(kinds[k], card->enemyType, false);
        row->SetValue(CharInfoPropertyElement::SplitGrowing(before[k]).value);
    }
    stopAllCoroutines();
    startCoroutine(Play());
    return true;
}

engine::Coroutine MenuCharUpgrade::Play() {
    co_await engine::WaitForSeconds(MOVE_SECONDS);
    // The bar drains into the card.
    for (int i = TICKS - 1; i >= 0; --i) {
        const float left = static_cast<float>(i) / TICKS;
        if (scrollbar) scrollbar->setSize(CardEnemySelected::BarFill(oldHave, need) * left);
        S::SetText(txtProgress.get(), std::to_string(static_cast<int>(std::lround(oldHave * left))) + "/" + std::to_string(need));
        co_await engine::WaitForSeconds(TICK_SECONDS);
    }
    if (blast) blast->play();
    SoundManager::Play(SOUND::CARD_UPGRADE_HIT);
    S::SetText(txtLevel.get(), S::Level + " " + std::to_string(oldLevel + 2));
    S::SetText(txtProgress.get(), std::to_string(card->GetCardCollectedCount()) + "/" +
                                      std::to_string(card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE()));
    if (scrollbar)
        scrollbar->setSize(CardEnemySelected::BarFill(card->GetCardCollectedCount(), card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE()));
    isHitDone = true;
    if (txtTouchToContinue) txtTouchToContinue->gameObject()->setActive(true);

    // The growing rows count up to their new values, one a second.
    const auto kinds = MenuGlobal::GetCharatorPropertysTypeAvailable(card->enemyType);
    for (size_t k = 0; k < rows.size() && k < kinds.size(); ++k) {
        CharInfoPropertyElement* row = rows[k].get();
        if (!row || !row->gameObject()->activeSelf()) continue;
        co_await engine::WaitForSeconds(ROW_SECONDS);
        SoundManager::Play(SOUND::CARD_UPGRADE_STAT);
        const std::string now = MenuGlobal::GetUpgradeInfoCharPropertyType(kinds[k], card->enemyType).value_or("");
        const std::string value = CharInfoPropertyElement::SplitGrowing(now).value;
        const float target = std::strtof(value.c_str(), nullptr);
        if (!(target > 0)) {
            row->SetValue(value);
            continue;
        }
        const std::string oldText = row->countCurrent ? row->countCurrent->text : "";
        for (int v : CountUpSteps(std::strtof(oldText.c_str(), nullptr), target)) {
            row->SetValue(std::to_string(v));
            SoundManager::Play(SOUND::CARD_UPGRADE_COUNTER);
            co_await engine::WaitForSeconds(0.02);
        }
        row->SetValue(value);
    }
}

void MenuCharUpgrade::OnClickTap() {
    if (!isHitDone) return;
    close();
}

bool MenuCharUpgrade::Back() {
    if (!isHitDone) return true;  // held: the back key does nothing yet
    close();
    return true;
}

void MenuCharUpgrade::close() {
    stopAllCoroutines();
    if (G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER == 7) {
        MenuFTUEBlackScreen::STEP_COUNTER = 8;
        MenuFTUEBlackScreen::EndChestTutorial();
        G::IS_FTUE_ON_MENU = false;
        G::Log("======Data Saved At Card Upgrade");
        G::SavingData();
        if (MenuCardSelection* page = MenuCardSelection::instance) page->ShowBattleTabHand();
        MenuFTUEBlackScreen::SetObjForFTUE(nullptr);
    }
    gameObject()->setActive(false);
    if (CardEnemySelected* t = tile.get()) t->ReloadWithXpVisible();
}
