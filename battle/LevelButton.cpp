/*
 * Draws one level's state on the map and passes a tap on to it. Refresh runs whenever the button
 * is enabled: it compares the level number with the newest unlocked level, reads the stars from
 * MenuChallenges and picks the red, grey or won look. An accepted tap goes to MenuChallenges with
 * a zero-based index, while the button itself counts from 1.
 */
#include "battle/LevelButton.h"

#include "battle/MenuChallenges.h"
#include "battle/OfflineLevels.h"
#include "core/LabelInk.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"

KR_COMPONENT(LevelButton);

namespace {
}  // namespace

void LevelButton::fields(engine::Fields& f) {
    f("levelNo", levelNo);
    f("txtlevelNo", txtlevelNo);
    f("imgRed", imgRed);
    f("imgGray", imgGray);
    f("imgStarGoldern1", imgStarGoldern1);
    f("imgStarGoldern2", imgStarGoldern2);
    f("imgStarGoldern3", imgStarGoldern3);
    f("objGlow", objGlow);
    f("isGrayButton", isGrayButton);
    f("objAllShild", objAllShild);
    f("objCard", objCard);
    f("objChestWood", objChestWood);
    f("objChestSilver", objChestSilver);
    f("objChestGold", objChestGold);
    f("objHand", objHand);
}

void LevelButton::awake() {
    expose("ButtonClick", &LevelButton::ButtonClick);
    expose("ZoomIn", &LevelButton::ZoomIn);
}

void LevelButton::onEnable() { Refresh(); }

void LevelButton::onDisable() {
    glowsRunning = 0;
    // A glow can be cut off anywhere between 1 and 1.35; the next showing has to begin at normal
    // size.
    if (auto* g = objGlow.get()) g->transform().setLocalScale({1, 1, 1});
}

void LevelButton::Refresh() {
    if (auto* t = txtlevelNo.get()) {
        StringConstants::SetFont(t);
        t->text = std::to_string(levelNo);
    }
    // Everything that depends on progress goes off first, so a level that was locked at the last
    // showing leaves no grey image behind.
    for (auto* go : {&objHand, &objCard, &objChestWood, &objChestSilver, &objChestGold, &imgRed, &imgGray}) show(*go, false);
    show(objAllShild, true);
    int stars = 0;
    const int newest = OfflineLevels::MAX_UNLOCK_LEVEL;
    // With 3 as the newest level, buttons 1 to 3 are open and 4 onwards are grey.
    isGrayButton = levelNo > newest;
    if (!isGrayButton) {
        // The star list starts at 0, so level 7 reads entry 6.
        stars = MenuChallenges::StarsOf(levelNo - 1);
        // A level never finished with a crown (no entry, or the 0 a gap was filled with).
        if (stars <= 0) {
            show(imgRed, true);
            SetCardAndChest();
            startCoroutine(GlowEffect());
            SoundManager::Play(SOUND::LEVEL_UNLOCK);
        }
        // Tested apart from the stars, because the newest level can already have some:
        // UPDATAE_LEVEL_STAR_ONLY records stars without unlocking the next level. It still gets
        // the red look and the hand.
        if (levelNo == newest) {
            show(imgRed, true);
            SetCardAndChest();
            startCoroutine(GlowEffect());
            SetActiveHand(true);
        }
    } else {
        show(imgGray, true);
        show(objAllShild, false);
        SetCardAndChest();
        LabelInk::onLight(txtlevelNo.get());
        return;
    }
    // White on the newest level's red, ink on a won level's gold.
    if (stars <= 0 || levelNo == newest) LabelInk::onDark(txtlevelNo.get());
    else LabelInk::onLight(txtlevelNo.get());
    // Stars fill from the first: a result of 2 shows the first two and hides the third.
    show(imgStarGoldern1, stars >= 1);
    show(imgStarGoldern2, stars >= 2);
    show(imgStarGoldern3, stars >= 3);
}

void LevelButton::SetCardAndChest() {
    using R = OfflineChallengesLevelReword;
    // Asking for the reward names the level's card; the map only draws it.
    const EnemyType card = OfflineLevels::NEW_UNLOCK_CARD;
    const R r = OfflineLevels::GetOfflineChallegesLevelReword(levelNo - 1);
    // Without this, drawing the map would replace the card that OnClickLevelBtn stored for the
    // picked level.
    OfflineLevels::NEW_UNLOCK_CARD = card;
    show(objChestGold, r == R::CHEST_GOLD);
    show(objChestSilver, r == R::CHEST_SILVER);
    show(objCard, r == R::CARD);
}

engine::Coroutine LevelButton::GlowEffect() {
    // Counts starts, not visible glows: it goes up even when there is no glow object to animate.
    ++glowsRunning;
    engine::GameObject* glow = objGlow.get();
    if (!glow) co_return;
    // One pulse takes 1.6 s, 0.8 s up to 1.35 and 0.8 s back. The loop has no exit of its own.
    while (true) {
        engine::Tweens::scale(glow, 1.35f, 0.8f);
        co_await engine::WaitForSeconds(0.8f);
        engine::Tweens::scale(glow, 1.0f, 0.8f);
        co_await engine::WaitForSeconds(0.8f);
    }
}

void LevelButton::SetActiveHand(bool isActive) { show(objHand, isActive); }

void LevelButton::ZoomIn() { engine::Tweens::punchScale(gameObject(), {0.5f, 0.5f, 0.5f}, 0.5f, 2, 1); }

void LevelButton::ButtonClick() {
    // Checked against the current unlock level, since isGrayButton only reflects the last Refresh.
    if (levelNo > OfflineLevels::MAX_UNLOCK_LEVEL) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    ZoomIn();
    if (auto* map = MenuChallenges::instance.get()) map->OnClickLevelBtn(levelNo - 1);
    // Needed here as well as in the map, whose own hand switch is not reached when IS_FTUE_ON
    // starts the level at once.
    SetActiveHand(false);
}
