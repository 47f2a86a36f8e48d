/*
 * start() launches both coroutines at once, so each wait counts from the same moment and the
 * splash stays up for 8 - 4 = 4 seconds before the scene changes.
 */
#include "core/Logo.h"

#include "core/SceneIndex.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

KR_COMPONENT(Logo);

void Logo::fields(engine::Fields& f) {
    f("objTarvoLogo", objTarvoLogo);
    f("objSplash", objSplash);
}

void Logo::start() {
    // Hidden first, so a splash left active in the scene does not show during the logo's wait.
    if (objSplash) objSplash->setActive(false);
    startCoroutine(WaitTimeForSpash());
    startCoroutine(WaitTime());
}

engine::Coroutine Logo::WaitTimeForSpash() {
    co_await engine::WaitForSeconds(4);
    if (objTarvoLogo) objTarvoLogo->setActive(false);
    if (objSplash) objSplash->setActive(true);
    engine::log::info("logo: splash shown");
}

engine::Coroutine Logo::WaitTime() {
    co_await engine::WaitForSeconds(8);
    engine::SceneManager::loadScene(toIndex(SceneIndex::Home));
    engine::log::info("============== scene 1 : home");
}
