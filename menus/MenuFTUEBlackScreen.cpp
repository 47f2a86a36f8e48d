#include "menus/MenuFTUEBlackScreen.h"

#include "core/EnemyType.h"
#include "core/GloalConstants.h"
#include "core/StringConstants.h"
#include "menus/LanguageFollow.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuFTUEBlackScreen);

using G = GloalConstants;

void MenuFTUEBlackScreen::fields(engine::Fields& f) {
    static const char* panels[] = {"objShowFTUE_1", "objShowFTUE_2", "objShowFTUE_3", "objShowFTUE_4",
                                   "objShowFTUE_5", "objShowFTUE_6", "objShowFTUE_7", "objShowFTUE_8"};
    static const char* cardPanels[] = {"objShowFTUECard_1", "objShowFTUECard_2", "objShowFTUECard_3", "objShowFTUECard_4"};
    static const char* cardRects[] = {"rectCardChangePos1", "rectCardChangePos2", "rectCardChangePos3",
                                      "rectCardChangePos4"};
    for (size_t i = 0; i < objShowFTUE.size(); ++i) f(panels[i], objShowFTUE[i]);
    for (size_t i = 0; i < objShowFTUECard.size(); ++i) f(cardPanels[i], objShowFTUECard[i]);
    f("objTMP", objTMP);
    f("rectPos1", rectPos1);
    f("rectPos5", rectPos5);
    f("rectPos6", rectPos6);
    for (size_t i = 0; i < rectCardChangePos.size(); ++i) f(cardRects[i], rectCardChangePos[i]);
    f("txtYou_can_also_switch_Battle_Deck", txtYou_can_also_switch_Battle_Deck);
}

void MenuFTUEBlackScreen::awake() { instance = this; }

void MenuFTUEBlackScreen::onDestroy() {
    if (instance.get() == this) instance.reset();
}

void MenuFTUEBlackScreen::start() {
    // The menu tutorial begins after the tutorial battle: a first run's login screen leaves the
    // starting coins alone.
    if (!G::IS_FTUE_ON_MENU || G::IS_FTUE_ON) {
        gameObject()->setActive(false);
        return;
    }
    Show();
    // The tutorial's first chest and upgrade are scripted around exactly these values.
    if (G::GetMyCoins() != 5) G::SetMyCoins(5 - G::GetMyCoins());
    if (G* gc = G::instance) {
        const int archers = gc->GetCardCollectedCount(static_cast<EnemyType>(1));
        if (archers > 0) gc->SetSaveCardCEnemyType(static_cast<EnemyType>(1), -archers);
    }
}

void MenuFTUEBlackScreen::onEnable() {
    SetTxtLAll();
    LanguageFollow::Subscribe(this, this, languageSub_);
}

void MenuFTUEBlackScreen::onDisable() { LanguageFollow::Unsubscribe(languageSub_); }

void MenuFTUEBlackScreen::SetTxtLAll() { StringConstants::SetFont(txtYou_can_also_switch_Battle_Deck.get()); }

void MenuFTUEBlackScreen::Show() { gameObject()->setActive(true); }

void MenuFTUEBlackScreen::HideAllPanels() {
    for (auto& p : objShowFTUE)
        if (p) p->setActive(false);
    for (auto& p : objShowFTUECard)
        if (p) p->setActive(false);
}

void MenuFTUEBlackScreen::MoveRect(const engine::Ref<engine::RectTransform>& rect, engine::GameObject* target, bool logIt) {
    if (!rect || !target) return;
    // The hole takes the target's place and size on the screen, whatever their parents.
    const engine::Rect on = engine::RectTransform::frameOf(target).screenRect();
    const engine::RectTransform::Frame parent = engine::RectTransform::frameOf(rect->gameObject()->parent());
    const engine::Vec2 centre = parent.toLocal(on.center());
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = centre;
    if (parent.sx > 0 && parent.sy > 0) rect->sizeDelta = {on.w / parent.sx + 24, on.h / parent.sy + 24};
    if (logIt)
        engine::log::info("============ pos :  (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + ")");
}

void MenuFTUEBlackScreen::SetObjForFTUE(engine::GameObject* obj) {
    MenuFTUEBlackScreen* me = instance.get();
    if (!me) return;
    me->Show();
    me->HideAllPanels();
    if (!G::IS_FTUE_ON_MENU) return;
    const int step = STEP_COUNTER;
    if (step < 1 || step > 8) return;
    if (auto& panel = me->objShowFTUE[static_cast<size_t>(step - 1)]) panel->setActive(true);
    if (step == 1) SetRect1Pos(obj);
    else if (step == 5) SetRect5Pos(obj);
    else if (step == 6) SetRect6Pos(obj);
}

void MenuFTUEBlackScreen::SetObjForFTUECardChange(engine::GameObject* obj) {
    MenuFTUEBlackScreen* me = instance.get();
    if (!me) return;
    me->Show();
    me->HideAllPanels();
    const int step = STEP_COUNTER;
    if (step >= 1 && step <= 4) {
        if (auto& panel = me->objShowFTUECard[static_cast<size_t>(step - 1)]) panel->setActive(true);
        if (step == 4)
            StringConstants::SetText(me->txtYou_can_also_switch_Battle_Deck.get(),
                                     StringConstants::You_can_also_switch_Battle_Deck);
        SetRectCardPos(step, obj);
    } else if (step == 5) {
        G::Set_IS_FTUE_ON_MENU_CARD_CHANGE();
        SetDesible();
    }
}

void MenuFTUEBlackScreen::SetDesible() {
    if (MenuFTUEBlackScreen* me = instance.get()) me->gameObject()->setActive(false);
}

// Each move shows the overlay first, so a hole is never moved on a hidden layer.
void MenuFTUEBlackScreen::SetRect1Pos(engine::GameObject* target) {
    if (MenuFTUEBlackScreen* me = instance.get()) me->Show(), MoveRect(me->rectPos1, target, true);
}
void MenuFTUEBlackScreen::SetRect5Pos(engine::GameObject* target) {
    if (MenuFTUEBlackScreen* me = instance.get()) me->Show(), MoveRect(me->rectPos5, target, true);
}
void MenuFTUEBlackScreen::SetRect6Pos(engine::GameObject* target) {
    if (MenuFTUEBlackScreen* me = instance.get()) me->Show(), MoveRect(me->rectPos6, target, false);
}
void MenuFTUEBlackScreen::SetRectCardPos(int n, engine::GameObject* target) {
    MenuFTUEBlackScreen* me = instance.get();
    if (!me || n < 1 || n > 4) return;
    me->Show();
    MoveRect(me->rectCardChangePos[static_cast<size_t>(n - 1)], target, true);
}

void MenuFTUEBlackScreen::ResetStatics() {
    STEP_COUNTER = 0;
    instance.reset();
}
