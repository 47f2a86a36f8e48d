/*
 * Keeps one object alive across scene loads and turns off device sleep; awake makes later copies
 * destroy themselves.
 */
#include "battle/GameDoneDestroy.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"

KR_COMPONENT(GameDoneDestroy);

void GameDoneDestroy::awake() {
    if (instance && instance != this) {
        engine::destroy(gameObject());
        return;
    }
    instance = this;
    engine::dontDestroyOnLoad(gameObject());
}

void GameDoneDestroy::start() { engine::Device::setNeverSleep(true); }

void GameDoneDestroy::onDestroy() {
    // A rejected copy is destroyed too and must not clear the survivor's pointer.
    if (instance == this) instance = nullptr;
}
