#pragma once
// One button of the level map: the level number, locked or open, the stars earned, the reward of
// the first win, and a glow and the pointing hand on the newest level. It rebuilds its look each
// time it shows, so a return from a battle draws the new stars and unlocks.
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}  // namespace engine

class LevelButton : public engine::Component {
public:
    int levelNo = 1;  // 1..55
    engine::Ref<engine::Text> txtlevelNo;
    engine::Ref<engine::GameObject> imgRed, imgGray, imgStarGoldern1, imgStarGoldern2, imgStarGoldern3, objGlow;
    engine::Ref<engine::GameObject> objAllShild, objCard, objChestWood, objChestSilver, objChestGold, objHand;
    bool isGrayButton = false;
    // Glow sequences started since the button last showed.
    int glowsRunning = 0;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    void Refresh();
    void ButtonClick();
    void SetActiveHand(bool isActive);
    void ZoomIn();

private:
    void SetCardAndChest();
    engine::Coroutine GlowEffect();
};
