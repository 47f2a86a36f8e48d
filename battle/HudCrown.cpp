/*
 * Shows both sides' crowns, hero health, cups, names and photos during a battle, and opens a small
 * stat panel when a photo is tapped. start fills everything once; afterwards the update methods
 * copy the current static values into the texts and bars, so they have to be called after those
 * values change. The two panels share the same opening and closing coroutines, each with its own
 * flag. In offline battles outside boat mode the whole object switches itself off.
 */
#include "battle/HudCrown.h"

#include <cmath>

#include "battle/Progressbar.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/PlayerProfileManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(HudCrown);

namespace {
// References left unassigned in the scene are skipped.
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (auto* p = t.get()) p->text = s;
}
}  // namespace

void HudCrown::fields(engine::Fields& f) {
    f("txtHeroCrownCount", txtHeroCrownCount);
    f("txtEnemyCrownCount", txtEnemyCrownCount);
    f("txtNameHero", txtNameHero);
    f("txtNameEnemy", txtNameEnemy);
    f("txtHealtCountHero", txtHealtCountHero);
    f("txtHealtCountEnemy", txtHealtCountEnemy);
    f("txtCupCountHero", txtCupCountHero);
    f("txtCupCountEnemy", txtCupCountEnemy);
    f("healthBarHero", healthBarHero);
    f("healthBarEnemy", healthBarEnemy);
    f("imgPhotoHero", imgPhotoHero);
    f("imgPhotoEnemy", imgPhotoEnemy);
    f("imgCrownHero", imgCrownHero);
    f("imgCrownEnemy", imgCrownEnemy);
    f("objOpponentHeroStat", objOpponentHeroStat);
    f("btnOpponentHeroStat", btnOpponentHeroStat);
    f("objOpponentHeroStatPanelGameObject", objOpponentHeroStatPanelGameObject);
    f("objHeroStat", objHeroStat);
    f("btnHeroStat", btnHeroStat);
    f("objHeroStatPanelGameObject", objHeroStatPanelGameObject);
}

void HudCrown::awake() {
    // The newest HUD takes over the shared pointer; onDestroy allows for that.
    instance = this;
    expose("OnOpponentPhotoclick", &HudCrown::OnOpponentPhotoclick);
    expose("OnHeroPhotoclick", &HudCrown::OnHeroPhotoclick);
}

void HudCrown::onDestroy() {
    // If a newer HUD has taken over, the pointer and the crown targets belong to it and must stay.
    if (instance != this) return;
    instance = nullptr;
    IMG_CROWN_HERO.reset();
    IMG_CROWN_ENEMY.reset();
}

void HudCrown::start() {
    // Set before the early return, so that a later onEnable knows start has run.
    started_ = true;
    // Campaign battles show their objectives instead (and never set the crown targets).
    if (LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode) {
        gameObject()->setActive(false);
        return;
    }
    SetTxtLAll();
    UpdateCrownCount();
    setText(txtCupCountEnemy, std::to_string(PlayerProfileManager::opponentCups));
    setText(txtCupCountHero, std::to_string(PlayerProfileManager::myDisplayCups));
    // Written as they stand here; only SetNames fills in empty names.
    setText(txtNameEnemy, PlayerProfileManager::opponentName);
    setText(txtNameHero, GloalConstants::getMyName());
    ResetPhoto();
    // Published only after the early return, so a HUD that hid itself offers no targets.
    IMG_CROWN_HERO = imgCrownHero;
    IMG_CROWN_ENEMY = imgCrownEnemy;
    const bool stats = !LoadingScene::IS_OFFLINE_MODE || GloalConstants::isOpponentBoatMode;
    for (auto* o : {&btnOpponentHeroStat, &objOpponentHeroStat, &btnHeroStat, &objHeroStat}) show(*o, stats);
    UpdateHealthCount();
}

// The first enable comes before start, which sets the fonts itself; later ones apply them again.
void HudCrown::onEnable() {
    if (started_) SetTxtLAll();
}

void HudCrown::SetTxtLAll() {
    StringConstants::SetFont(txtHeroCrownCount);
    StringConstants::SetFont(txtEnemyCrownCount);
    StringConstants::SetFont(txtHealtCountHero);
    StringConstants::SetFont(txtHealtCountEnemy);
    StringConstants::SetFont(txtCupCountHero);
    StringConstants::SetFont(txtCupCountEnemy);
}

void HudCrown::UpdateCrownCount() {
    setText(txtHeroCrownCount, std::to_string(EnemyMovement::HERO_STAR_COUNT));
    setText(txtEnemyCrownCount, std::to_string(EnemyMovement::ENEMY_STAR_COUNT));
}

// Share of the bar to fill: 50 of 200 gives 0.25. The negated test also catches a maximum that is
// not a number, besides zero and negative ones, so there is no division by zero. The result is not
// clamped: health above the maximum gives more than 1.
float HudCrown::fill(float health, float maxHealth) {
    if (!(maxHealth > 0) || !std::isfinite(health)) return 0;
    return health / maxHealth;
}

// Reads the static health values of HeroMovement, so it takes no arguments and can be called after
// a change to either hero.
void HudCrown::UpdateHealthCount() {
    setText(txtHealtCountHero, Progressbar::floatText(HeroMovement::SELF_HERO_HEALTH));
    setText(txtHealtCountEnemy, Progressbar::floatText(HeroMovement::ENEMY_HERO_HEALTH));
    if (auto* b = healthBarHero.get()) b->setProgress(fill(HeroMovement::SELF_HERO_HEALTH, HeroMovement::MAX_SELF_HERO_HEALTH));
    if (auto* b = healthBarEnemy.get())
        b->setProgress(fill(HeroMovement::ENEMY_HERO_HEALTH, HeroMovement::MAX_ENEMY_HERO_HEALTH));
}

// Replaces the names written by start and puts a placeholder where one is empty.
void HudCrown::SetNames(const std::string& nameHero, const std::string& nameEnemy) {
    setText(txtNameHero, nameHero.empty() ? "Hero" : nameHero);
    setText(txtNameEnemy, nameEnemy.empty() ? "Enemy" : nameEnemy);
}

void HudCrown::SetCupText() {
    setText(txtCupCountHero, std::to_string(PlayerProfileManager::myDisplayCups));
    setText(txtCupCountEnemy, std::to_string(PlayerProfileManager::opponentCups));
}

// An empty photo leaves the picture that is already there.
void HudCrown::ResetPhoto() {
    if (auto* i = imgPhotoEnemy.get(); i && !PlayerProfileManager::opponentPhoto.empty())
        i->sprite = PlayerProfileManager::opponentPhoto;
    if (auto* i = imgPhotoHero.get(); i && !PlayerProfileManager::playerPhoto.empty())
        i->sprite = PlayerProfileManager::playerPhoto;
}

// ---- stat pop-ups ------------------------------------------------------------------------------------

void HudCrown::OnOpponentPhotoclick() { photoTap(objOpponentHeroStatPanelGameObject.get(), &statAnimOpened); }
void HudCrown::OnHeroPhotoclick() { photoTap(objHeroStatPanelGameObject.get(), &herostatAnimOpened); }
void HudCrown::CloseOpponentStat() { closeStat(objOpponentHeroStatPanelGameObject.get(), &statAnimOpened); }
void HudCrown::CloseHeroStat() { closeStat(objHeroStatPanelGameObject.get(), &herostatAnimOpened); }

// A tap opens a closed panel and closes an open one. The flag turns true only when the opening
// animation ends, while the object is active from its start; in between the two disagree and a tap
// does nothing.
void HudCrown::photoTap(engine::GameObject* panel, bool* opened) {
    if (!panel) return;
    if (!*opened && !panel->activeSelf()) {
        startCoroutine(opening(panel, opened));
        // Started together with the opening, so its 3 s count from the tap.
        startCoroutine(autoClose(panel, opened));
    } else if (*opened && panel->activeSelf()) {
        startCoroutine(closing(panel, opened));
    }
}

// Unlike a tap, this never opens: a panel that is closed or still opening is left alone.
void HudCrown::closeStat(engine::GameObject* panel, bool* opened) {
    if (panel && *opened && panel->activeSelf()) startCoroutine(closing(panel, opened));
}

// The panel is held as a Ref because it may be gone when the coroutine resumes. The flag is a
// plain pointer to a member of this object, so it is valid only as long as the HUD is.
engine::Coroutine HudCrown::opening(engine::Ref<engine::GameObject> panel, bool* opened) {
    if (auto* p = panel.get()) {
        p->setActive(true);
        engine::Tweens::scale(p, 0.5f, 0.2f);
    }
    // Same length as the scaling, so the flag changes when the panel has reached its size.
    co_await engine::WaitForSeconds(0.2);
    *opened = true;
}

engine::Coroutine HudCrown::autoClose(engine::Ref<engine::GameObject> panel, bool* opened) {
    co_await engine::WaitForSeconds(3);
    // If the panel was closed by hand in the meantime, the flag is false and there is nothing to
    // do.
    if (*opened) startCoroutine(closing(panel, opened));
}

engine::Coroutine HudCrown::closing(engine::Ref<engine::GameObject> panel, bool* opened) {
    if (auto* p = panel.get()) engine::Tweens::scale(p, 0.0f, 0.2f);
    // The panel stays active until it has shrunk to nothing; switching it off earlier would cut
    // the animation short.
    co_await engine::WaitForSeconds(0.2);
    if (auto* p = panel.get()) p->setActive(false);
    *opened = false;
}
