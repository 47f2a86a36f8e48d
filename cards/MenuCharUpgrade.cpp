/*
 * Takes the price of an upgrade from the player first and plays the result afterwards. Reset notes
 * the old level and copies, lets Apply change the game data, puts the widgets in their starting
 * state and starts two coroutine chains side by side. Move leads to Bar and then Zoom for the card
 * and its bar, while Rows starts one CountRow for each growing value. isHitDone links them to
 * input: Bar sets it at the hit, and until then taps and the back key do nothing. close clears it,
 * stops whatever still runs and hands control back to the tile.
 */
#include "cards/MenuCharUpgrade.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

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
#include "platform/engine/Show.h"
#include "platform/render/ParticleEffect.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
    f("objParticleWaterFall", objParticleWaterFall);
    f("objParticleLoopEffect", objParticleLoopEffect);
    f("barGroup", barGroup);
    f("rows", rows);
}

void MenuCharUpgrade::awake() { expose("OnClickTap", &MenuCharUpgrade::OnClickTap); }

bool MenuCharUpgrade::Apply(Card& card) {
    G* gc = G::instance;
    const int k = toInt(card.enemyType);
    // The type number indexes both the level list and the copies list below, so it is checked
    // against both sizes before anything is changed.
    if (!gc || k < 0 || k >= static_cast<int>(gc->upgradeLavels.size()) ||
        k >= static_cast<int>(gc->cardCollectedCount.size()) || card.isMaxUpgraded())
        return false;
    // Both prices are held in locals, so the amounts checked are the amounts charged, even though
    // the level changes further down.
    const int copies = card.GetCARD_REQIRED_FOR_LEVEL_UPGRADE();
    const int coins = card.GetCOINS_REQIRED_FOR_LEVEL_UPGRDE();
    if (card.GetCardCollectedCount() < copies || G::GetMyCoins() < coins) return false;
    // XP is granted while the card still has its old level; the level is raised last.
    card.XpUpgrade();
    // SetMyCoins takes a change and not a new total, hence the minus sign.
    G::SetMyCoins(-coins);
    gc->cardCollectedCount[k] -= copies;
    ++gc->upgradeLavels[k];
    G::SavingData();
    return true;
}

// oldValue only sets the step; the count always starts at 90 % of newValue. From 90 to 100 the
// step is 1 and the list is 90, 91 and so on to 100, eleven entries. From 0 to 100 the step is 10
// and the list is just 90, 100. Small values repeat: with 4 and 5 the step is 0.1, so 4 appears
// many times before 5.
std::vector<int> MenuCharUpgrade::CountUpSteps(float oldValue, float newValue) {
    std::vector<int> out;
    if (!(newValue > 0) || !std::isfinite(newValue) || !std::isfinite(oldValue)) return {static_cast<int>(newValue)};
    const float step = (newValue - oldValue) / 10.0f;
    float v = std::floor(0.9f * newValue);
    // Without a positive step the loop could not climb to newValue, so the final value is returned
    // alone.
    if (!(step > 0)) return {static_cast<int>(std::trunc(newValue))};
    // Never more than a few dozen steps, however the two values lie.
    for (int guard = 0; v < newValue && guard < 64; ++guard) {
        out.push_back(static_cast<int>(std::trunc(v)));
        v += step;
    }
    // The end value is added separately because the running sum can stop short of it or step past
    // it.
    out.push_back(static_cast<int>(std::trunc(newValue)));
    return out;
}

namespace {
engine::RectTransform* rectOf(engine::Component* c) { return c ? c->getComponent<engine::RectTransform>() : nullptr; }

// A UI rect's anchored position towards `to` over `seconds`.
void slide(engine::RectTransform* r, engine::Vec2 to, float seconds) {
    if (!r) return;
    // Both lambdas hold the bare pointer, so the rect has to stay alive as long as the tween runs.
    engine::Tweens::to(r, std::function<engine::Vec2()>([r] { return r->anchoredPosition; }),
                       std::function<void(engine::Vec2)>([r](engine::Vec2 p) { r->anchoredPosition = p; }), to, seconds);
}

void particles(engine::ParticleEffect* p, bool on) {
    if (!p) return;
    p->gameObject()->setActive(on);
    if (on) p->play();
    else p->stop();
}
}  // namespace

bool MenuCharUpgrade::Reset(std::shared_ptr<Card> c, CardEnemySelected* fromTile) {
    if (!c) return false;
    // These must be read before Apply, which raises the level and takes the copies. With 25 copies
    // and a need of 20 the screen opens on 25/20, although only 5 are left in the data by then.
    oldLevel = c->GetLevelUpgradeOfEnemyType();
    oldHave = c->GetCardCollectedCount();
    need = c->GetCARD_REQIRED_FOR_LEVEL_UPGRADE();
    // On failure the card, the tile and the widgets are still as they were.
    if (!Apply(*c)) return false;

    card = std::move(c);
    tile = fromTile;
    isHitDone = false;
    gameObject()->setActive(true);
    // Coroutines left from an earlier showing would otherwise keep writing to the same widgets.
    stopAllCoroutines();
    SoundManager::Play(SOUND::CARD_UPGRADE_CARD);
    for (auto* t : {txtName.get(), txtLevel.get(), txtProgress.get(), txtTouchToContinue.get()}) S::SetFont(t);
    S::SetText(txtTouchToContinue.get(), S::Tap_to_Continue);
    show(txtTouchToContinue, false);
    for (auto& r : rows) show(r, false);
    particles(blast.get(), false);
    particles(objParticleWaterFall.get(), false);
    particles(objParticleLoopEffect.get(), false);

    // The card starts in the middle, the name and the bar unseen.
    engine::GameObject* cardObj = imgCardEnemy ? imgCardEnemy->gameObject()->parent() : nullptr;
    engine::RectTransform* cardRect = cardObj ? cardObj->getComponent<engine::RectTransform>() : nullptr;
    engine::RectTransform *nameRect = rectOf(txtName.get()), *barRect = rectOf(scrollbar.get());
    // The resting places are read on the first opening only, and before the lines below move
    // anything. A later reading could catch a widget partway through a slide.
    if (!homesKnown_) {
        homesKnown_ = true;
        if (cardRect) homeCard_ = cardRect->anchoredPosition;
        if (nameRect) homeName_ = nameRect->anchoredPosition;
        if (barRect) homeBar_ = barRect->anchoredPosition;
    }
    for (engine::RectTransform* r : {cardRect, nameRect, barRect})
        if (r) engine::Tweens::kill(r);
    if (cardRect) {
        cardRect->anchoredPosition = {0, homeCard_.y};
        cardRect->gameObject()->transform().setLocalScale({1, 1, 1});
        engine::Tweens::kill(cardRect->gameObject());
    }
    if (nameRect) nameRect->anchoredPosition = homeName_;
    if (barRect) barRect->anchoredPosition = homeBar_;
    if (txtName) txtName->color.a = 0;
    if (barGroup) barGroup->alpha = 0;
    if (imgCardEnemy) {
        imgCardEnemy->setSprite(MenuGlobal::GetImgBGCardTypeEnemy(card->enemyType));
        imgCardEnemy->SetFloat(BRIGHTNESS, 1);
    }
    S::SetText(txtName.get(), card->GetNameCardTypeEnemy());
    // The level is an index from zero, so index 4 is shown as level 5.
    S::SetText(txtLevel.get(), S::Level + " " + std::to_string(oldLevel + 1));
    setBar(static_cast<float>(oldHave), static_cast<float>(need));
    S::SetText(txtProgress.get(), S::Fraction(oldHave, need));
    startCoroutine(Rows());
    startCoroutine(Move());
    return true;
}

// The text uses whole numbers, but the image and its colour follow the exact count. With 0.5 of 5
// the text says 0/5 while the fill image stays on; it goes off only at zero. A count equal to the
// total already gets the green sprite.
void MenuCharUpgrade::setBar(float count, float total) {
    const int have = static_cast<int>(count), of = static_cast<int>(total);
    S::SetText(txtProgress.get(), S::Fraction(have, of));
    if (scrollbar) scrollbar->setSize(CardEnemySelected::BarFill(have, of));
    if (imgScrollBar) {
        imgScrollBar->setSprite(count < total ? CardEnemySelected::imgScrollBarBlue : CardEnemySelected::imgScrollBarGreen);
        imgScrollBar->gameObject()->setActive(count > 0);
    }
}

engine::Coroutine MenuCharUpgrade::Move() {
    engine::GameObject* cardObj = imgCardEnemy ? imgCardEnemy->gameObject()->parent() : nullptr;
    engine::RectTransform* cardRect = cardObj ? cardObj->getComponent<engine::RectTransform>() : nullptr;
    slide(cardRect, homeCard_, static_cast<float>(MOVE_SECONDS));
    co_await engine::WaitForSeconds(MOVE_SECONDS);
    if (txtName) engine::Tweens::fade(txtName.get(), 1.0f, 0.5f);
    // The name and the bar come out from under the card.
    engine::RectTransform *nameRect = rectOf(txtName.get()), *barRect = rectOf(scrollbar.get());
    // Both start at the card's resting x, keeping their own heights, and slide out to their
    // places.
    if (nameRect) nameRect->anchoredPosition = {homeCard_.x, homeName_.y};
    if (barRect) barRect->anchoredPosition = {homeCard_.x, homeBar_.y};
    slide(barRect, homeBar_, 0.3f);
    slide(nameRect, homeName_, 0.4f);
    if (barGroup) engine::Tweens::fade(barGroup.get(), 1.0f, 0.4f);
    // Bar waits half a second before it drains, which covers these slides and fades.
    startCoroutine(Bar());
}

engine::Coroutine MenuCharUpgrade::Bar() {
    co_await engine::WaitForSeconds(MOVE_SECONDS);
    particles(objParticleWaterFall.get(), true);
    engine::GameObject* cardObj = imgCardEnemy ? imgCardEnemy->gameObject()->parent() : nullptr;
    if (cardObj) engine::Tweens::scale(cardObj, 1.2f, 0.2f);
    const float total = static_cast<float>(need);
    // Surplus copies are cut off so the drain starts from a full bar: 25 of 20 starts at 20 and
    // loses 2 a tick.
    float count = static_cast<float>(std::min(oldHave, need)), b = 1;
    for (int tick = 0; tick < TICKS; ++tick) {
        count -= total / TICKS;
        // The last tick is forced to zero so that float rounding cannot leave a remainder.
        if (count < 0 || tick == TICKS - 1) count = 0;
        setBar(count, total);
        // Over the ten ticks the brightness goes 1.3, 1.6, 1.9, 2.2, then 4.2 and on up to 14.2.
        b = NextBrightness(b);
        if (imgCardEnemy) imgCardEnemy->SetFloat(BRIGHTNESS, b);
        co_await engine::WaitForSeconds(TICK_SECONDS);
    }
    particles(blast.get(), true);
    SoundManager::Play(SOUND::CARD_UPGRADE_HIT);
    if (cardObj) {
        engine::Tweens::kill(cardObj);
        cardObj->transform().setLocalScale({1, 1, 1});
    }
    // From here the card is read live, giving the new level, the leftover copies and the next
    // need.
    S::SetText(txtLevel.get(), S::Level + " " + std::to_string(card->GetLevelUpgradeOfEnemyType() + 1));
    setBar(static_cast<float>(card->GetCardCollectedCount()), static_cast<float>(card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE()));
    if (imgCardEnemy) imgCardEnemy->SetFloat(BRIGHTNESS, 1);
    // This has to be set before Zoom starts, since Zoom's loop ends as soon as it finds it false.
    // It comes about 1.3 seconds after opening, so the player can close while rows are still
    // arriving.
    isHitDone = true;
    show(txtTouchToContinue, true);
    startCoroutine(Zoom());
}

engine::Coroutine MenuCharUpgrade::Zoom() {
    particles(objParticleWaterFall.get(), false);
    particles(objParticleLoopEffect.get(), true);
    engine::GameObject* cardObj = imgCardEnemy ? imgCardEnemy->gameObject()->parent() : nullptr;
    for (bool up = true; isHitDone; up = !up) {
        if (cardObj) engine::Tweens::scale(cardObj, up ? 1.05f : 1.0f, static_cast<float>(ZOOM_SECONDS));
        co_await engine::WaitForSeconds(ZOOM_SECONDS);
    }
}

engine::Coroutine MenuCharUpgrade::Rows() {
    // Only the growing rows, one a second, at the new level's values.
    const auto kinds = MenuGlobal::GetCharatorPropertysTypeAvailable(card->enemyType);
    const int growing = MenuGlobal::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(card->enemyType);
    // The growing kinds stand first in the list, so one index serves both rows and kinds.
    for (size_t k = 0; k < rows.size() && static_cast<int>(k) < growing && k < kinds.size(); ++k) {
        co_await engine::WaitForSeconds(ROW_SECONDS);
        CharInfoPropertyElement* row = rows[k].get();
        if (!row) continue;
        row->gameObject()->setActive(true);
        row->Reset(kinds[k], card->enemyType, true);
        SoundManager::Play(SOUND::CARD_UPGRADE_STAT);
        const auto split = CharInfoPropertyElement::SplitGrowing(
            MenuGlobal::GetUpgradeInfoCharPropertyType(kinds[k], card->enemyType).value_or(""));
        // CountRow is not awaited, so the next row's one second wait runs alongside it. A missing
        // text parses as 0 and the row simply shows 0.
        startCoroutine(CountRow(row, std::strtof(split.value.c_str(), nullptr), split.gain));
    }
}

// The gain is taken by value because the caller's split goes out of scope while this coroutine is
// still waiting.
engine::Coroutine MenuCharUpgrade::CountRow(CharInfoPropertyElement* row, float newValue, std::string gain) {
    // The icon fades in with a punch, then the name and value show, then the value counts up.
    show(row->countCurrent, false);
    show(row->nameProperty, false);
    show(row->countUpgrade, false);
    if (engine::Image* icon = row->imgIcon.get()) {
        icon->color.a = 0;
        engine::Tweens::fade(icon, 1.0f, 0.5f);
        engine::Tweens::punchScale(icon->gameObject(), icon->gameObject()->transform().localScale(), 0.5f, 10, 1);
    }
    co_await engine::WaitForSeconds(0.5);
    show(row->countCurrent, true);
    show(row->nameProperty, true);
    const std::vector<int> steps = CountUpSteps(std::trunc(newValue * 0.9f), newValue);
    row->SetValue(std::to_string(steps.empty() ? 0 : steps.front()));
    co_await engine::WaitForSeconds(0.2);
    if (row->nameProperty) engine::Tweens::punchScale(row->nameProperty->gameObject(), {1, 0, 0}, 0.2f, 15, 0);
    if (row->countCurrent) engine::Tweens::punchScale(row->countCurrent->gameObject(), {1, 0, 0}, 0.4f, 30, 0);
    // The first step is already on show, so the loop begins at the second.
    for (size_t i = 1; i < steps.size(); ++i) {
        SoundManager::Play(SOUND::CARD_UPGRADE_COUNTER);
        row->SetValue(std::to_string(steps[i]));
        co_await engine::WaitForSeconds(0.02);
    }
    StringConstants::SetText(row->countUpgrade.get(), CharInfoPropertyElement::GainText(gain));
    show(row->countUpgrade, !gain.empty());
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
    // Clearing this first makes a further tap or back press do nothing.
    isHitDone = false;
    stopAllCoroutines();
    particles(blast.get(), false);
    particles(objParticleWaterFall.get(), false);
    particles(objParticleLoopEffect.get(), false);
    show(txtTouchToContinue, false);
    // The block changes both the step and the flag it tests, so later closings skip it.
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
