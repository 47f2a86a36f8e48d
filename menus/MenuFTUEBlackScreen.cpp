/*
 * Darkens the menu and leaves one framed spot for the player to tap, with a hint panel for the
 * current step. A page sets STEP_COUNTER and then calls one of the two SetObj methods with the
 * object to highlight; that clears the previous step, picks the panel, moves the matching frame
 * onto the object and passes it to UseHole. UseHole chooses how touches are blocked, and
 * LayoutShade turns the frame's place into four dark pieces, again on each update. The static
 * methods reach the overlay through a shared instance and do nothing to it when there is none.
 */
#include "menus/MenuFTUEBlackScreen.h"

#include <algorithm>
#include <optional>

#include "core/EnemyType.h"
#include "core/GloalConstants.h"
#include "core/StringConstants.h"
#include "menus/LanguageFollow.h"
#include "menus/MenuBattle.h"
#include "menus/TouchShield.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Show.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

KR_COMPONENT(MenuFTUEBlackScreen);

using G = GloalConstants;

void MenuFTUEBlackScreen::fields(engine::Fields& f) {
    // The loops below run over the member arrays and index these name tables, so the two must keep
    // the same length: enlarging an array without adding a name would read past its table.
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
    f("objDim", objDim);
    static const char* shades[] = {"rectShadeBelow", "rectShadeAbove", "rectShadeLeft", "rectShadeRight"};
    for (size_t i = 0; i < rectShade.size(); ++i) f(shades[i], rectShade[i]);
    f("objShield", objShield);
    f("objCardPanelButtons", objCardPanelButtons);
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
        // The count is likewise passed as a change, so 3 collected cards become -3 to bring the
        // count to none.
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
    // Without a target the frame keeps its last place and size.
    if (!rect || !target) return;
    // The hole takes the target's place and size on the screen, whatever their parents, once the
    // layout groups have placed it.
    engine::LayoutGroup::layoutAll();
    const engine::Rect on = engine::RectTransform::frameOf(target).screenRect();
    const engine::RectTransform::Frame parent = engine::RectTransform::frameOf(rect->gameObject()->parent());
    const engine::Vec2 centre = parent.toLocal(on.center());
    // Both anchors sit at the parent's lower left corner and the pivot at the frame's middle, so
    // the local centre can be used directly as the position.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = centre;
    // Screen size is divided by the parent's scale, then 24 units are added, a margin of 12 on
    // each side: a target 200 wide on screen under a scale of 2 gives 100 + 24 = 124. A zero scale
    // would divide by zero, so the old size stays.
    if (parent.sx > 0 && parent.sy > 0) rect->sizeDelta = {on.w / parent.sx + 24, on.h / parent.sy + 24};
    if (logIt)
        engine::log::info("============ pos :  (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) + ")");
}

void MenuFTUEBlackScreen::SetObjForFTUE(engine::GameObject* obj) {
    MenuFTUEBlackScreen* me = instance.get();
    if (!me) return;
    me->Show();
    me->HideAllPanels();
    // Cleared before the step is examined, so a step with no frame of its own shows the whole
    // dimming instead of the last step's hole.
    me->UseHole(nullptr);
    if (!G::IS_FTUE_ON_MENU) return;
    const int step = STEP_COUNTER;
    // The panels are stored from index 0, so step 8 uses index 7; a step outside 1 to 8, such as
    // 9, gets no panel.
    if (step < 1 || step > 8) return;
    if (auto& panel = me->objShowFTUE[static_cast<size_t>(step - 1)]) panel->setActive(true);
    // The frame is moved before UseHole, because UseHole lays out the shade at once from wherever
    // the frame is.
    if (step == 1) SetRect1Pos(obj), me->UseHole(me->rectPos1);
    else if (step == 5) SetRect5Pos(obj), me->UseHole(me->rectPos5);
    // Step 6 frames the tapped card, but its panel's buttons below it are the way on: the frame is
    // shown over a dimming that lets only the card and those buttons take a touch.
    else if (step == 6) SetRect6Pos(obj), me->UseHole(me->rectPos6, false);
}

void MenuFTUEBlackScreen::SetObjForFTUECardChange(engine::GameObject* obj) {
    MenuFTUEBlackScreen* me = instance.get();
    if (!me) return;
    me->Show();
    me->HideAllPanels();
    me->UseHole(nullptr);
    const int step = STEP_COUNTER;
    if (step >= 1 && step <= 4) {
        if (auto& panel = me->objShowFTUECard[static_cast<size_t>(step - 1)]) panel->setActive(true);
        if (step == 4)
            StringConstants::SetText(me->txtYou_can_also_switch_Battle_Deck.get(),
                                     StringConstants::You_can_also_switch_Battle_Deck);
        SetRectCardPos(step, obj);
        me->UseHole(me->rectCardChangePos[static_cast<size_t>(step - 1)]);
    } else if (step == 5) {
        // Step 5 has nothing to show: it marks the card-change tutorial through GloalConstants and
        // hides the overlay that Show turned on above.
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
    // n becomes an array index below, so values outside 1 to 4 are dropped before anything is
    // shown.
    if (!me || n < 1 || n > 4) return;
    me->Show();
    MoveRect(me->rectCardChangePos[static_cast<size_t>(n - 1)], target, true);
}

void MenuFTUEBlackScreen::ResetStatics() {
    STEP_COUNTER = 0;
    instance.reset();
}

void MenuFTUEBlackScreen::HandOnCardsTab(bool on) {
    MenuBattle* page = MenuBattle::instance.get();
    if (!page) return;
    // Turning the Cards-tab hand off does not bring the slot hand back; that hand is only ever
    // hidden here.
    if (on) engine::show(page->FTUEHandAnimOnChest_1_2, false);
    engine::show(page->FTUEHandAnimOnChest_4, on);
}

void MenuFTUEBlackScreen::EndChestTutorial() { MenuBattle::MenuChestFtueOn = false; }

void MenuFTUEBlackScreen::UseHole(const engine::Ref<engine::RectTransform>& hole, bool cutOut) {
    hole_ = hole;
    cutOut_ = cutOut;
    // Exactly the frame equal to the hole stays visible; with a null hole they are all hidden.
    for (auto* r : {&rectPos1, &rectPos5, &rectPos6})
        if (*r) engine::show((*r)->gameObject(), *r == hole);
    for (auto& r : rectCardChangePos)
        if (r) engine::show(r->gameObject(), r == hole);
    if (TouchShield* shield = objShield.get()) {
        const bool on = hole && !cutOut;
        // Emptied on each call, so the openings of an earlier step cannot keep letting touches
        // through.
        shield->openings.clear();
        if (on) {
            shield->openings.push_back(hole->gameObject());
            shield->openings.insert(shield->openings.end(), objCardPanelButtons.begin(), objCardPanelButtons.end());
        }
        engine::show(shield->gameObject(), on);
    }
    LayoutShade();
}

// Repeated each frame so that the pieces follow any change in the overlay's size or the frame's
// place between steps.
void MenuFTUEBlackScreen::update() { LayoutShade(); }

void MenuFTUEBlackScreen::LayoutShade() {
    // The hole in the overlay's own units, (0, 0) at its lower left.
    const engine::RectTransform::Frame frame = engine::RectTransform::frameOf(gameObject());
    const engine::Rect area = frame.screenRect();
    std::optional<engine::Rect> cut;
    // The frame is converted from screen to overlay units by taking off the origin and dividing by
    // the scale: a left edge at 300 with origin 100 and scale 2 lands at 100. With cutOut_ false
    // no cut is made, so the dimming stays whole and the shield decides which touches pass.
    if (engine::RectTransform* h = hole_.get(); h && cutOut_ && frame.sx > 0 && frame.sy > 0) {
        const engine::Rect s = h->screenRect();
        // A hole never moved onto a target lies off the overlay: then there is nothing to cut.
        if (s.x < area.x + area.w && s.x + s.w > area.x && s.y < area.y + area.h && s.y + s.h > area.y)
            cut = engine::Rect{(s.x - frame.origin.x) / frame.sx, (s.y - frame.origin.y) / frame.sy, s.w / frame.sx,
                               s.h / frame.sy};
    }
    engine::show(objDim, !cut);
    const float W = frame.size.x, H = frame.size.y;
    auto place = [](engine::RectTransform* r, float x, float y, float w, float h) {
        if (!r) return;
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = {0, 0};
        r->anchoredPosition = {x, y};
        // A frame reaching over the overlay's edge would give a negative size: with its left edge
        // at -20, the left piece gets width 0 instead.
        r->sizeDelta = {std::max(0.0f, w), std::max(0.0f, h)};
    };
    for (auto& r : rectShade)
        if (r) engine::show(r->gameObject(), cut.has_value());
    if (!cut) return;
    const engine::Rect c = *cut;
    // The lower and upper pieces span the full width and the side pieces only the hole's height,
    // so they meet without overlapping. On a 1080 by 1920 overlay with a 200 by 300 hole at (400,
    // 600), the lower is 600 high, the upper starts at 900 and is 1020 high, the left is 400 wide,
    // and the right starts at 600 and is 480 wide.
    place(rectShade[0].get(), 0, 0, W, c.y);
    place(rectShade[1].get(), 0, c.y + c.h, W, H - (c.y + c.h));
    place(rectShade[2].get(), 0, c.y, c.x, c.h);
    place(rectShade[3].get(), c.x + c.w, c.y, W - (c.x + c.w), c.h);
}
