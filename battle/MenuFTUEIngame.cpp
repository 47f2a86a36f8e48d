/*
 * Runs the tutorial of the first battle as a small state machine. A step number arrives through
 * the static setter or a panel's button, and advance() closes the panel on screen, runs the action
 * of the new step and opens its panel. Steps 7 and 8 open theirs later, through a timed call by
 * name, so the names exposed in awake() must match those passed to invoke(). Two members carry the
 * state between steps: isTapHold, which makes a step change be dropped and not queued, and
 * objCurrentStep, the panel to close next.
 */
#include "battle/MenuFTUEIngame.h"

#include <string>

#include "battle/EnemySpwaner.h"
#include "battle/GameStarter.h"
#include "battle/OfflineWaveCreator.h"
#include "core/GloalConstants.h"
#include "core/StringConstants.h"
#include "net/NetworkObjects.h"
#include "net/UtilSingleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/room/RoomService.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "ranged/TowerArcher.h"
#include "ranged/TowerCannon.h"
#include "units/EnemyMovement.h"
#include "units/UnitSpawnData.h"

KR_COMPONENT(MenuFTUEIngame);

namespace {
// A tutorial opponent: created on this device, on the computer's side.
void createOpponent(const char* templ, engine::Vec3 at) {
    auto data = UnitSpawnData::make(0.2f, engine::room::RoomService::client().serverTime());
    engine::GameObject* go = NetworkObjects::Instantiate(templ, at, {}, data);
    // A failed creation is only logged, so the step still opens its panel, but with no opponent on
    // the field.
    if (!go) {
        engine::log::error(std::string("tutorial: could not create ") + templ);
        return;
    }
    // The side is kept on each component and not on the object, so all of them are switched; one
    // left out would stay on the side it already had.
    for (auto* c : go->getComponents<PhotonSuperclass>()) c->isAllies_InOfflineMode = false;
}
}  // namespace

void MenuFTUEIngame::fields(engine::Fields& f) {
    f("objCurrentStep", objCurrentStep);
    f("obj1WelCome", obj1WelCome);
    f("obj2LetCover", obj2LetCover);
    f("obj3RightClick", obj3RightClick);
    f("obj4AttackAtomatic", obj4AttackAtomatic);
    f("obj5LeftClick", obj5LeftClick);
    f("obj6NoLetsCombine", obj6NoLetsCombine);
    f("obj7Tap1stCard", obj7Tap1stCard);
    f("obj8Tap2ndCard", obj8Tap2ndCard);
    f("gameStarter", gameStarter);
    f("obBlackGredient", obBlackGredient);
    f("objTapToContinue", objTapToContinue);
    f("objPlaceLeft", objPlaceLeft);
    f("objPlaceRight", objPlaceRight);
    f("txtWelcomToKolvane", txtWelcomToKolvane);
    f("txtLetsCoversome", txtLetsCoversome);
    f("txtTapRightSide", txtTapRightSide);
    f("Txt4ChampionWillAttack", Txt4ChampionWillAttack);
    f("txtTapAndHoldLeftSide", txtTapAndHoldLeftSide);
    f("txtNowLetscombine", txtNowLetscombine);
    f("txtTapOnTheCARD", txtTapOnTheCARD);
    f("txtTapOnTheCARD1", txtTapOnTheCARD1);
    f("txtTapToContinue", txtTapToContinue);
}

void MenuFTUEIngame::awake() {
    instance = this;
    expose("ShowTapToContinue", &MenuFTUEIngame::ShowTapToContinue);
    expose("PlayFTUE", &MenuFTUEIngame::PlayFTUE);
    expose("ShowHand", &MenuFTUEIngame::ShowHand);
    // The panels' buttons, each naming the step it leads to.
    expose("OnClickSetCounter2", &MenuFTUEIngame::clickTo<2>);
    expose("OnClickSetCounter3", &MenuFTUEIngame::clickTo<3>);
    expose("OnClickSetCounter8", &MenuFTUEIngame::clickTo<8>);
    expose("OnClickSetCounter9", &MenuFTUEIngame::clickTo<9>);
    expose("OnClickSetCounter10", &MenuFTUEIngame::clickTo<10>);
}

// Clears the pointer only while it is still this object's, as the awake() of a newer tutorial may
// already have taken it over.
void MenuFTUEIngame::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuFTUEIngame::start() {
    started_ = true;
    SetTxtLAll();
    show(objPlaceLeft, false);
    show(objPlaceRight, false);
    // Outside the tutorial battle the object switches itself off here, once its texts and place
    // markers are set.
    gameObject()->setActive(GloalConstants::IS_FTUE_ON);
}

// Before start() has run there is nothing to do, as start() fills the texts itself; later enables
// write them again from what StringConstants then holds.
void MenuFTUEIngame::onEnable() {
    if (started_) SetTxtLAll();
}

void MenuFTUEIngame::SetTxtLAll() {
    auto put = [](const engine::Ref<engine::Text>& t, const std::string& s) {
        if (auto* p = t.get()) {
            StringConstants::SetFont(p);
            p->text = s;
        }
    };
    put(txtWelcomToKolvane, StringConstants::Welcome_to_Kolvane_Royale);
    put(txtLetsCoversome, StringConstants::Lets_cover_some);
    put(txtTapRightSide, StringConstants::Tap_And_hold_right);
    put(Txt4ChampionWillAttack, StringConstants::Champion_will_attack);
    put(txtTapAndHoldLeftSide, StringConstants::Tap_And_hold_left_side);
    put(txtNowLetscombine, StringConstants::Now_lets_combine_our);
    put(txtTapOnTheCARD, StringConstants::Tap_on_the_card_to_deploy);
    put(txtTapOnTheCARD1, StringConstants::Tap_on_the_card_to_deploy);
    put(txtTapToContinue, StringConstants::Tap_to_Continue);
}

// With an instance the counter moves inside advance() alone, so a step dropped by a hold leaves
// STEP_COUNTER as it was and the caller gets no sign of it.
void MenuFTUEIngame::SetSTEP_COUNTER(int counter) {
    if (!GloalConstants::IS_FTUE_ON) return;
    if (!instance) {
        STEP_COUNTER = counter;
        return;
    }
    instance->advance(counter);
}

// The hold is tested here as well as in advance(), as otherwise a tap that advance() drops would
// still remove the dimmer. A step that holds, such as 2, turns the dimmer on again within the same
// call.
void MenuFTUEIngame::OnClickSetCounter(int counter) {
    if (!GloalConstants::IS_FTUE_ON || isTapHold) return;
    show(obBlackGredient, false);
    SetSTEP_COUNTER(counter);
}

void MenuFTUEIngame::hold() {
    show(obBlackGredient, true);
    isTapHold = true;
    invoke("ShowTapToContinue", HoldSeconds);
}

void MenuFTUEIngame::ShowTapToContinue() {
    isTapHold = false;
    show(objTapToContinue, true);
}

// Second half of step 7, run 0.5 s after it. It sets objCurrentStep itself, so that step 8 finds
// this panel and closes it.
void MenuFTUEIngame::PlayFTUE() {
    objCurrentStep = obj6NoLetsCombine;
    hold();
    show(objCurrentStep, true);
}

// Second half of step 8, one second after it; step 9 closes this panel through objCurrentStep.
void MenuFTUEIngame::ShowHand() {
    objCurrentStep = obj7Tap1stCard;
    show(objCurrentStep, true);
}

void MenuFTUEIngame::advance(int counter) {
    if (isTapHold) return;
    show(objTapToContinue, false);
    STEP_COUNTER = counter;
    // Steps 6, 7 and 8 choose no panel in the switch, so after step 6 the reference still names
    // the panel of step 5, and step 7 merely hides it once more.
    show(objCurrentStep, false);
    engine::log::info("tutorial step " + std::to_string(counter));
    engine::Ref<engine::GameObject> panel;
    switch (counter) {
        case 1:
            hold();
            panel = obj1WelCome;
            break;
        case 2:
            hold();
            panel = obj2LetCover;
            break;
        case 3:
            show(objPlaceRight, true);
            panel = obj3RightClick;
            break;
        case 4:
            show(objPlaceRight, false);
            // On the lane the hero walks (this scene's ground is at the hero's height, not at -2.5).
            createOpponent("SwordManKinght", {5.5f, UtilSingleton::refrence ? UtilSingleton::refrence->heroPosition.y : 0, 0});
            panel = obj4AttackAtomatic;
            break;
        case 5:
            show(objPlaceLeft, true);
            panel = obj5LeftClick;
            break;
        case 6:
            show(objPlaceLeft, false);
            createOpponent("SmallBomberBallon", {4, 0, 0});
            break;
        case 7: invoke("PlayFTUE", 0.5f); break;
        case 8:
            EnemySpwaner::initialTimeCaptured = EnemySpwaner::GetCurrentTime();
            invoke("ShowHand", 1);
            if (auto* s = EnemySpwaner::GetEnemySpwaner()) s->StartElixirProcess();
            break;
        case 9:
            // The starter and both towers may each be absent; a missing one skips its own call and
            // the panel still opens.
            if (auto* g = gameStarter.get()) {
                if (auto* t = g->objTowerArcherOnlyFTUE.get()) t->SetDistroyActive();
                if (auto* t = g->objTowerCannonOnlyFTUE.get()) t->SetDistroyActive();
            }
            panel = obj8Tap2ndCard;
            break;
        // The last step hides the whole tutorial and returns before the panel code below;
        // STEP_COUNTER stays at 10.
        case 10:
            if (auto* w = OfflineWaveCreator::instance) w->WaveStartInFTUEModeOnly();
            gameObject()->setActive(false);
            return;
        default: break;
    }
    if (panel) {
        objCurrentStep = panel;
        show(objCurrentStep, true);
    }
}
