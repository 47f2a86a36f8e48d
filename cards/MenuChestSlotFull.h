#pragma once
// The chest-slots-full prompt: a match won now could not keep its chest. Ok goes on with the press
// that raised it (online or campaign), which from then on no longer stops here in this run.
#include "menus/HomePage.h"
#include "platform/engine/Component.h"

namespace engine {
class Text;
}

class MenuChestSlotFull : public engine::Component, public HomePage {
public:
    // Set when the prompt is entered; from then on the match starts no longer stop at it.
    static inline bool IS_CHECK_CHEST_FULL = false;

    engine::Ref<engine::Text> txtTitle, txtMessage, txtOk;
    engine::Ref<engine::GameObject> objPrompt;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void Entered(GameState) override {}
    // The back key does nothing here; only Ok leaves.
    void Back() override {}
    void OnClickOk();
};
