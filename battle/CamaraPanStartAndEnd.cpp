/*
 * Zooms the main camera from startPan to endPan when a battle opens, and back to startPan over the
 * hero's x when the hub raises zoomOnLooseApplied. Both zooms multiply cameraDefaultSize, which
 * start() captures, so they do not build on each other. The completed flag is static: while it is
 * set, a further instance neither pans nor subscribes.
 */
#include "battle/CamaraPanStartAndEnd.h"

#include "battle/MenuFTUEIngame.h"
#include "battle/OfflineLevels.h"
#include "combat/HeroMovement.h"
#include "net/UtilSingleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"

KR_COMPONENT(CamaraPanStartAndEnd);

void CamaraPanStartAndEnd::fields(engine::Fields& f) {
    f("startPan", startPan);
    f("endPan", endPan);
    f("heroMovement", heroMovement);
}

void CamaraPanStartAndEnd::awake() {
    expose("CallFTUE", &CamaraPanStartAndEnd::CallFTUE);
}

void CamaraPanStartAndEnd::start() {
    if (!IS_ONLINE_CAM_PAN_COMPLETED) {
        // Has to be read before StarPan scales the view, or the scaled size would become the
        // default.
        if (auto* cam = engine::Camera::main()) cameraDefaultSize = cam->orthographicSize;
        if (auto* hub = UtilSingleton::refrence) hub->zoomOnLooseApplied.add([this] { ZoomOnLooseApplied(); }, this);
        startCoroutine(StarPan());
        IS_ONLINE_CAM_PAN_COMPLETED = true;
    }
    if (!heroMovement) heroMovement = getComponent<HeroMovement>();
}

engine::Coroutine CamaraPanStartAndEnd::StarPan() {
    if (auto* cam = engine::Camera::main()) cam->orthographicSize = cameraDefaultSize * startPan;
    co_await engine::WaitForSeconds(0.5);
    // With a default size of 5, startPan 0.8 and endPan 1, the view widens from 4 to 5 in two
    // seconds.
    if (auto* cam = engine::Camera::main()) engine::Tweens::orthoSize(cam, cameraDefaultSize * endPan, 2);
    // Counted from the start of the zoom, so the first step comes half a second after the view has
    // settled.
    if (OfflineLevels::tutorialBattle()) invoke("CallFTUE", 2.5f);
}

void CamaraPanStartAndEnd::CallFTUE() { MenuFTUEIngame::SetSTEP_COUNTER(1); }

// Looks again on each call while the reference is empty, since the hub may get its hero only after
// start() has run.
HeroMovement* CamaraPanStartAndEnd::hero() {
    if (!heroMovement) heroMovement = getComponent<HeroMovement>();
    // On the camera rather than the hero: the hero this client plays.
    if (!heroMovement)
        if (auto* hub = UtilSingleton::refrence; hub && hub->mineHeroObject)
            heroMovement = hub->mineHeroObject->getComponent<HeroMovement>();
    return heroMovement.get();
}

void CamaraPanStartAndEnd::ZoomOnLooseApplied() {
    HeroMovement* h = hero();
    engine::Camera* cam = engine::Camera::main();
    if (!h || !cam) {
        engine::log::warning(std::string("end zoom skipped:") + (h ? "" : " no hero") + (cam ? "" : " no main camera"));
        return;
    }
    engine::Tweens::moveX(cam->gameObject(), h->transform().position().x, 1);
    engine::Tweens::orthoSize(cam, cameraDefaultSize * startPan, 1.5f);
}
