/*
 * Turns the first firing of the hero's helthCotion event into a bar effect that then keeps
 * playing. start subscribes HelthCotion and fills in unset pop-up references; HelthCotion sets a
 * latch, starts the blink coroutine and schedules the later steps. Those steps are invoked by
 * string, so the names exposed in awake must match the ones passed to invoke.
 */
#include "battle/ProgressbarHero.h"

#include "battle/MenuPause.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

KR_COMPONENT(ProgressbarHero);

void ProgressbarHero::fields(engine::Fields& f) {
    f("heroMovement", heroMovement);
    f("imgWhitTint", imgWhitTint);
    f("imgBlueBar", imgBlueBar);
    f("imgRedBar", imgRedBar);
    f("imgCostionBlink", imgCostionBlink);
    f("imgGrayBarBG", imgGrayBarBG);
    f("objHelthBar", objHelthBar);
    f("objPopupShow", objPopupShow);
    f("txtWelcomToKolvane", txtWelcomToKolvane);
}

void ProgressbarHero::awake() {
    expose("FadeOut", &ProgressbarHero::FadeOut);
    expose("DisableFTUE25Per", &ProgressbarHero::DisableFTUE25Per);
    expose("DisableObj", &ProgressbarHero::DisableObj);
}

void ProgressbarHero::start() {
    if (auto* h = heroMovement.get()) h->helthCotion.add([this] { HelthCotion(); }, this);
    // A reference that is already set is kept; only an empty one is looked up by name.
    if (!objPopupShow)
        if (auto* canvas = engine::GameObject::find("Canvas")) objPopupShow = canvas->findChild(PopupName);
    if (objPopupShow && !txtWelcomToKolvane)
        if (auto* t = objPopupShow->getComponentInChildren<engine::Text>(true)) txtWelcomToKolvane = t;
}

engine::Image* ProgressbarHero::bar() const {
    // Chosen afresh on each call; with no hero the red bar is used.
    const bool mine = heroMovement && heroMovement->isMineUpdated();
    return (mine ? imgBlueBar : imgRedBar).get();
}

void ProgressbarHero::HelthCotion() {
    // The latch keeps later firings from starting a second blink loop on the same bar.
    if (isHealthLessThan25Per) return;
    // A stored count of 3 or more skips only the pop-up; the bar effects below still run.
    if (LoadingScene::IS_OFFLINE_MODE && GloalConstants::GetSHOW_POPUP_HEALTH_25_PER() <= 2) {
        if (auto* p = objPopupShow.get()) p->setActive(true);
        if (auto* t = txtWelcomToKolvane.get()) {
            StringConstants::SetFont(t);
            t->text = StringConstants::Your_health_is_critically_low;
        }
        if (auto* h = heroMovement.get()) h->setState(HeroMovement::IDOL_ANIM);
        MenuPause::OnPauseHeroFTUEHealth25();
        GloalConstants::SetSHOW_POPUP_HEALTH_25_PER();
        invoke("DisableFTUE25Per", HaltSeconds);
    }
    isHealthLessThan25Per = true;
    if (auto* o = objHelthBar.get()) {
        o->transform().setLocalScale({1.5f, 1.5f, 1.5f});
        engine::Tweens::scale(o, 1.0f, 1.4f);
    }
    if (auto* i = imgCostionBlink.get()) i->gameObject()->setActive(true);
    if (auto* i = imgWhitTint.get()) {
        i->gameObject()->setActive(true);
        engine::Tweens::fade(i, 0.0f, 1.4f);
    }
    startCoroutine(blink());
    // By 2 s the tint has finished its 1.4 s fade, so switching it off cuts nothing short.
    invoke("DisableObj", 2);
}

engine::Coroutine ProgressbarHero::blink() {
    // One 1.4 s cycle: the bar dims to 0.3 by 0.7 s, FadeOut brings it back to 1.0 by 1.2 s, and
    // it rests until the next round.
    while (true) {
        if (auto* b = bar()) engine::Tweens::fade(b, 0.3f, 0.7f);
        if (auto* g = imgGrayBarBG.get()) engine::Tweens::fade(g, 0.5f, 0.5f);
        invoke("FadeOut", 0.7f);
        co_await engine::WaitForSeconds(1.4);
    }
}

void ProgressbarHero::FadeOut() {
    if (auto* b = bar()) engine::Tweens::fade(b, 1.0f, 0.5f);
    if (auto* g = imgGrayBarBG.get()) engine::Tweens::fade(g, 1.0f, 0.5f);
}

void ProgressbarHero::DisableFTUE25Per() {
    if (auto* p = objPopupShow.get()) p->setActive(false);
    MenuPause::OffPauseHeroFTUEHealth25();
}

void ProgressbarHero::DisableObj() {
    if (auto* i = imgWhitTint.get()) i->gameObject()->setActive(false);
}
