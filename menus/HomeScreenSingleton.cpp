/*
 * Turns a tap on the start button into a connect request; awake() exposes the handler by name, and
 * the tap's time is stored in a static even when no launcher is set.
 */
#include "menus/HomeScreenSingleton.h"

#include "net/PhotonLauncher.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

KR_COMPONENT(HomeScreenSingleton);

void HomeScreenSingleton::fields(engine::Fields& f) { f("launcher", launcher); }

void HomeScreenSingleton::awake() { expose("StartClicked", &HomeScreenSingleton::StartClicked); }

void HomeScreenSingleton::StartClicked() {
    engine::log::info("Start clicked");
    if (PhotonLauncher* l = launcher.get()) l->ConnectToPhotonNew();
    time = static_cast<float>(engine::Time::time());
}
