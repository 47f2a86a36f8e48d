/*
 * Launches a burst of icons, watches them land and keeps the matching top-bar counter in step.
 * Reset starts the flight, update recounts the landed icons on each call, and Finish settles the
 * counter and retires the burst. The target object's name selects the sounds, the growth and the
 * counter. The finished_ flag is shared by all of these and lets a flight settle once, whether it
 * lands or is disabled midway.
 */
#include "menus/CointTrail.h"

#include "cards/MenuDailyRewards.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "menus/ImgObjTraval.h"
#include "menus/MenuCommon.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"

KR_COMPONENT(CointTrail);

namespace {
constexpr double SOUND_GAP = 0.1;
}

void CointTrail::fields(engine::Fields& f) {
    f("posStart", posStart);
    f("posEnd", posEnd);
    f.sprite("img", img);
    f("list", list);
    f("cupsTrailObj", cupsTrailObj);
    f("parant", parant);
}

CointTrail::Kind CointTrail::KindOf(const std::string& name) {
    if (name == "coin") return {static_cast<int>(SOUND::COINS_BURST), static_cast<int>(SOUND::CUP_COUNT), true};
    if (name == "gem") return {static_cast<int>(SOUND::GEMS_BURST), -1, true};
    if (name == "cup") return {static_cast<int>(SOUND::CUP_BURST), static_cast<int>(SOUND::CUP_COUNT), false};
    if (name == "crown") return {static_cast<int>(SOUND::ADD_XP_SOUND), static_cast<int>(SOUND::ADD_XP_SOUND), true};
    return {-1, -1, false};
}

void CointTrail::start() { Reset(posStart.get(), posEnd.get()); }

void CointTrail::SetParent(engine::GameObject* parent) {
    parant = parent;
    gameObject()->setParent(parent, false);
}

// Clearing finished_ also lets a burst that has already landed fly again.
void CointTrail::Reset(engine::GameObject* start, engine::GameObject* end) {
    posStart = start;
    isWaitPlySound = false;
    finished_ = false;
    const Kind kind = KindOf(end ? end->name : "");
    if (kind.startSound >= 0) SoundManager::Play(static_cast<SOUND>(kind.startSound));
    posEnd = end;
    for (auto& icon : list)
        if (ImgObjTraval* i = icon.get()) {
            i->gameObject()->setActive(true);
            i->Reset(img, end, start, kind.growOnTheWay);
        }
}

void CointTrail::Counter(bool isOver) const {
    MenuCommon* top = MenuCommon::instance.get();
    engine::GameObject* end = posEnd.get();
    if (!top || !end) return;
    if (end->name == "coin") top->SetAnimCoins(isOver);
    else if (end->name == "gem") top->SetAnimGems(isOver);
    else if (end->name == "cup") top->SetAnimCups(isOver);
    else if (end->name == "crown") top->SetAnimXp(isOver);
}

void CointTrail::update() {
    if (finished_) return;
    // The half-step margin accepts a frame that falls a hair short of the due time, so the gap
    // does not stretch by a whole frame.
    if (isWaitPlySound && engine::Time::time() + engine::Time::HalfStep >= soundFreeAt_) isWaitPlySound = false;
    const Kind kind = KindOf(posEnd ? posEnd->name : "");
    size_t arrived = 0;
    for (auto& icon : list) {
        ImgObjTraval* i = icon.get();
        if (!i || !i->isTravalComplete()) continue;
        if (!isWaitPlySound) {
            isWaitPlySound = true;
            soundFreeAt_ = engine::Time::time() + SOUND_GAP;
            if (kind.arriveSound >= 0) SoundManager::Play(static_cast<SOUND>(kind.arriveSound));
        }
        // The count starts from zero on each call, so an icon has to keep reporting its landing
        // until the last one is in. An empty list finishes at once, since 0 < 0 is false.
        ++arrived;
    }
    if (arrived < list.size()) {
        Counter(false);
        return;
    }
    Finish();
}

void CointTrail::Finish() {
    // Set before anything is deactivated or destroyed, so that onDisable finds the burst settled
    // and leaves the counter alone.
    finished_ = true;
    Counter(true);
    // With a follow-up object and the flag clear, this burst is only hidden and can be used again.
    // Otherwise the flag is used up and the burst is destroyed.
    if (cupsTrailObj && !MenuDailyRewards::IS_COME_FROM_DAILY_REWORD_AND_OFFLINE_WIN) {
        cupsTrailObj->setActive(true);
        gameObject()->setActive(false);
    } else {
        MenuDailyRewards::IS_COME_FROM_DAILY_REWORD_AND_OFFLINE_WIN = false;
        engine::destroy(gameObject());
    }
}

// A burst hidden in flight would leave its counter on the old amount: it lands at once instead.
void CointTrail::onDisable() {
    // A burst disabled before its start has launched nothing, so there is no amount to settle.
    if (finished_ || !hasStarted()) return;
    finished_ = true;
    Counter(true);
    engine::destroy(gameObject());
}
