/*
 * Flies a UI crown from a world position to an icon in the HUD. The two static announcements leave
 * the side and the position in shared statics, and the second one wakes the registered object and
 * runs flight() on it. flight() picks the picture and the target, tweens position and scale, then
 * clears the pending flag and puts the object to sleep again. Points travel between the helpers as
 * screen points and are turned into the parent's space only when applied.
 */
#include "battle/CrownMove.h"

#include "battle/HudCrown.h"
#include "battle/HudCrwonOffline.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "platform/engine/Show.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(CrownMove);

namespace {
// Offline alone is not enough: a bot match is offline too, but has isOpponentBoatMode set.
bool campaign() { return LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode; }
engine::Vec2 centreOf(const engine::GameObject* g) {
    auto r = engine::RectTransform::frameOf(g).screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
}
}  // namespace

void CrownMove::fields(engine::Fields& f) {
    f("crownHero", crownHero);
    f("crownEnemy", crownEnemy);
    f("crownCrossBo", crownCrossBo);
    f("crownTower", crownTower);
    f("crownTime", crownTime);
}

void CrownMove::awake() { instance_ = this; }

void CrownMove::onDestroy() {
    // If another instance has registered since, its pointer must stay.
    if (instance_ == this) instance_ = nullptr;
}

void CrownMove::start() {
    show(crownHero, false);
    show(crownEnemy, false);
    show(crownCrossBo, false);
    isSetHeroCrown = false;
    // The object sleeps between flights. awake() has already registered it, so the static calls
    // still reach it.
    gameObject()->setActive(false);
}

void CrownMove::Reset() {
    isSetHeroCrown = false;
    startPos = {};
}

void CrownMove::DoCrownMoveSetIsHero(bool hero) {
    isHero = hero;
    announced();
}

void CrownMove::DoCrownMoveStartPos(engine::Vec3 pos) {
    startPos = pos;
    announced();
}

void CrownMove::announced() {
    const bool second = isSetHeroCrown;
    isSetHeroCrown = true;  // before the flight, which clears it when it ends or is skipped
    if (second && instance_) {
        // Woken first, because the coroutine is to run on an active object.
        instance_->gameObject()->setActive(true);
        instance_->startCoroutine(instance_->flight());
    }
}

engine::Vec2 CrownMove::screenPoint() const {
    engine::Camera* cam = engine::Camera::main();
    return cam ? cam->worldToScreenPoint(startPos) : engine::Vec2{};
}

void CrownMove::placeAt(engine::Vec2 screen) {
    auto* rt = getComponent<engine::RectTransform>();
    if (!rt) return;
    // The flying crown is anchored at its parent's lower-left corner, so its position is the point.
    engine::GameObject* parent = gameObject()->parent();
    rt->anchoredPosition = engine::RectTransform::frameOf(parent).toLocal(screen);
}

// The opponent's crown is decided before the campaign check, so only the player's crown has a
// campaign target. On false, screen is left as it was.
bool CrownMove::target(engine::Vec2& screen) const {
    if (!isHero) {
        if (!HudCrown::IMG_CROWN_ENEMY) return false;
        screen = centreOf(HudCrown::IMG_CROWN_ENEMY.get());
        return true;
    }
    if (campaign()) {
        auto* icon = HudCrwonOffline::crownIcon();
        if (!icon) return false;
        screen = centreOf(icon);
        return true;
    }
    if (!HudCrown::IMG_CROWN_HERO) return false;
    screen = centreOf(HudCrown::IMG_CROWN_HERO.get());
    return true;
}

engine::Coroutine CrownMove::flight() {
    ++flights;
    // An earlier flight may have left another picture on.
    for (auto* c : {&crownHero, &crownEnemy, &crownCrossBo, &crownTower, &crownTime}) show(*c, false);
    transform().setLocalScale({StartScale, StartScale, StartScale});
    placeAt(screenPoint());
    engine::Vec2 to;
    if (!target(to)) {
        // A campaign HUD never sets the online crown targets: nothing to fly to.
        engine::log::warning(std::string("flying crown: no target for the ") + (isHero ? "player's" : "opponent's") +
                             " crown; skipped");
        // Cleared so that the next announcement counts as a first one again.
        isSetHeroCrown = false;
        gameObject()->setActive(false);
        co_return;
    }
    if (!isHero) {
        show(crownEnemy, true);
    } else if (campaign()) {
        // The campaign pictures add up: crownCrossBo shows at any star count, joined by crownTower
        // at exactly 2 or by crownTime at exactly 3.
        show(crownCrossBo, true);
        if (EnemyMovement::HERO_STAR_COUNT == 2) show(crownTower, true);
        if (EnemyMovement::HERO_STAR_COUNT == 3) show(crownTime, true);
    } else {
        show(crownHero, true);
    }
    if (auto* rt = getComponent<engine::RectTransform>()) {
        // Worked out once: an icon that moves during the flight is not followed.
        const engine::Vec2 local = engine::RectTransform::frameOf(gameObject()->parent()).toLocal(to);
        engine::Tweens::to(rt, std::function<engine::Vec2()>([rt] { return rt->anchoredPosition; }),
                           std::function<void(engine::Vec2)>([rt](engine::Vec2 v) { rt->anchoredPosition = v; }), local,
                           FlightSeconds);
    }
    // Shrinks from StartScale, 1.5, to normal size in the same second as the move.
    engine::Tweens::scale(gameObject(), 1.0f, FlightSeconds);
    SoundManager::Play(SOUND::SHIELD_TRAVEL);
    // As long as both tweens, so the landing sound and the clean-up meet the crown's arrival.
    co_await engine::WaitForSeconds(FlightSeconds);
    SoundManager::Play(SOUND::SHIELD_PLACE);
    // The campaign HUD is told on landing, not when the crown is announced.
    if (campaign()) HudCrwonOffline::SetActiveCrown();
    startPos = {};
    isSetHeroCrown = false;
    gameObject()->setActive(false);
}
