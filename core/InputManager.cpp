/*
 * Once per physics step the held state and the pointer's place on the screen go through steer
 * together with the last result, and the answer is kept in horizontalAxies for other code to read.
 * The previous value has to be passed in because some touches leave the steering as it was. steer
 * stores nothing itself, but a held touch also closes the two stat panels of HudCrown.
 */
#include "core/InputManager.h"

#include "battle/HudCrown.h"
#include "battle/MenuFTUEIngame.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/input/Input.h"

KR_COMPONENT(InputManager);

void InputManager::fields(engine::Fields& f) { f("reconnectPanel", reconnectPanel); }

void InputManager::awake() { refrence = this; }

void InputManager::onDestroy() {
    // Only the registered instance clears the pointer, so a component destroyed after a newer one
    // awoke leaves the newer one in place.
    if (refrence == this) refrence = nullptr;
}

bool InputManager::allowedInTutorial(int direction, int step) {
    if (step >= 10) return true;
    if (step == 3) return direction > 0;
    if (step == 5) return direction < 0;
    // Below step 10, steps other than 3 and 5 allow neither direction.
    return false;
}

int InputManager::steer(int previous, bool held, engine::Vec2 viewport, bool reconnectShowing) {
    int value;
    if (!held) {
        value = 0;
    } else {
        // While the panel shows online, a held touch freezes the steering instead of zeroing it;
        // letting go still gives 0.
        if (!LoadingScene::IS_OFFLINE_MODE && reconnectShowing) return previous;
        if (HudCrown::instance) {
            HudCrown::instance->CloseHeroStat();
            HudCrown::instance->CloseOpponentStat();
        }
        // The bottom strip (cards) and the top strip (HUD) do not steer, nor stop a steer.
        if (viewport.y < 0.2f || viewport.y > 0.85f) return previous;
        value = viewport.x > 0.5f ? 1 : -1;
        // The limit judges the side touched, before the camera flip: at step 5 a touch at x 0.7
        // gives 1, which is refused and becomes 0.
        if (GloalConstants::IS_FTUE_ON && !allowedInTutorial(value, MenuFTUEIngame::STEP_COUNTER)) value = 0;
    }
    // The early returns skip this line because previous already carries the flip; negating it
    // again would reverse the hero on every step.
    return HeroMovement::isCameraFliped ? -value : value;
}

void InputManager::fixedUpdate() {
    bool held = engine::Input::getMouseButton(0);
    engine::Vec2 p = engine::Input::mousePosition();
    float w = static_cast<float>(engine::Input::screenWidth());
    float h = static_cast<float>(engine::Input::screenHeight());
    // A screen size of zero yields 0 instead of a division by zero; a y of 0 lies in the bottom
    // strip, so a held touch then keeps the last value.
    engine::Vec2 viewport{w > 0 ? p.x / w : 0, h > 0 ? p.y / h : 0};
    bool reconnect = reconnectPanel && reconnectPanel->activeInHierarchy();
    horizontalAxies = steer(horizontalAxies, held, viewport, reconnect);
}
