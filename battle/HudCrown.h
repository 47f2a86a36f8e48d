#pragma once
// The top bar of online and bot matches: each side's crowns, name, photo, trophies and hero health,
// and the two photo buttons with their stat pop-ups. A pop-up closes itself 3 s after it was
// opened, even when that is a later opening's pop-up.
// Face: touch steering closes the stats pop-ups.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class ProgressbarWinScreen;

class HudCrown : public engine::Component {
public:
    static inline HudCrown* instance = nullptr;
    static inline engine::Ref<engine::GameObject> IMG_CROWN_HERO, IMG_CROWN_ENEMY;

    engine::Ref<engine::Text> txtHeroCrownCount, txtEnemyCrownCount, txtNameHero, txtNameEnemy;
    engine::Ref<engine::Text> txtHealtCountHero, txtHealtCountEnemy, txtCupCountHero, txtCupCountEnemy;
    engine::Ref<ProgressbarWinScreen> healthBarHero, healthBarEnemy;
    engine::Ref<engine::Image> imgPhotoHero, imgPhotoEnemy;
    engine::Ref<engine::GameObject> imgCrownHero, imgCrownEnemy;
    engine::Ref<engine::GameObject> objOpponentHeroStat, btnOpponentHeroStat, objOpponentHeroStatPanelGameObject;
    engine::Ref<engine::GameObject> objHeroStat, btnHeroStat, objHeroStatPanelGameObject;
    bool statAnimOpened = false;
    bool herostatAnimOpened = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

    void UpdateCrownCount();
    void UpdateHealthCount();
    void SetNames(const std::string& nameHero, const std::string& nameEnemy);
    void SetCupText();
    void ResetPhoto();
    void OnOpponentPhotoclick();
    void OnHeroPhotoclick();
    void CloseOpponentStat();
    void CloseHeroStat();
    void SetTxtLAll();

    // Health / max as a bar fill; 0 when there is no maximum (a hero that does not exist).
    static float fill(float health, float maxHealth);

private:
    void photoTap(engine::GameObject* panel, bool* opened);
    void closeStat(engine::GameObject* panel, bool* opened);
    engine::Coroutine opening(engine::Ref<engine::GameObject> panel, bool* opened);
    engine::Coroutine autoClose(engine::Ref<engine::GameObject> panel, bool* opened);
    engine::Coroutine closing(engine::Ref<engine::GameObject> panel, bool* opened);
    bool started_ = false;
};
