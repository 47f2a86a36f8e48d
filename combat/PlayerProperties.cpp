/*
 * Holds a unit's health and its rage, fire pit, stun and freeze effects, and announces changes
 * through callbacks. Rages and fire pits are stacked records: their timers remove them by serial,
 * explicit calls by player index. Freezes are only counted, and stuns keep no record. Rage totals
 * are summed from the list on demand, so an expired record stops counting at once.
 */
#include "combat/PlayerProperties.h"

#include <algorithm>

#include "combat/CombatRules.h"
#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Time.h"

KR_COMPONENT(PlayerProperties);

void PlayerProperties::fields(engine::Fields& f) {
    f("health", health);
    f("maxHealth", maxHealth);
    f("isPlacableTower", isPlacableTower);
}

void PlayerProperties::describe(engine::Description& d) const {
    d.number("x", transform().position().x).number("health", health).flag("frozen", isFreezed);
    d.number("firePits", static_cast<double>(firePitList.size())).number("rages", static_cast<double>(rageList.size()));
}

// Takes the new health, not an amount to subtract. Values below 0 become 0, maxHealth is not
// enforced, and the callback runs even when the value is unchanged.
void PlayerProperties::Health(float value) {
    if (GloalConstants::IS_PAUSE) return;
    health = std::max(0.f, value);  // this order: a NaN compares false and stores 0
    damageOccured(health);
}

float PlayerProperties::getRageDamage() const {
    float sum = 0;
    for (const RageRecord& r : rageList) sum += r.rageDamage;
    return sum;
}

float PlayerProperties::getRageSpeed() const {
    float sum = 0;
    for (const RageRecord& r : rageList) sum += r.rageSpeed;
    return sum;
}

// Rages add up before scaling: 20 and 30 percent turn a damage of 10 into 15.
float PlayerProperties::calculateTotalDamage(float damage) const { return getRageDamage() * damage / 100 + damage; }

float PlayerProperties::calculateTotalSpeed(float speed) const { return getRageSpeed() * speed / 100 + speed; }

// Rage shortens the time: 25 percent turns 4 seconds into 3, and a sum of 100 gives 0.
float PlayerProperties::calculateTotalSpwanTime(float time) const { return time + getRageSpeed() * time / -100; }

namespace {
template <class List>
void removeFirstOf(List& list, int playerIndex) {
    // Records are appended, so this drops the player's oldest one and leaves the others.
    auto it = std::find_if(list.begin(), list.end(), [playerIndex](const auto& r) { return r.playerIndex == playerIndex; });
    if (it != list.end()) list.erase(it);
}
template <class List>
auto findSerial(List& list, unsigned serial) {
    return std::find_if(list.begin(), list.end(), [serial](const auto& r) { return r.serial == serial; });
}
template <class List>
void removeSerial(List& list, unsigned serial) {
    if (auto it = findSerial(list, serial); it != list.end()) list.erase(it);
}
}  // namespace

void PlayerProperties::applyRage(int playerIndex, float damage, float speed, float time) {
    rageList.push_back({playerIndex, damage, speed, ++nextSerial_});
    rageApplied();
    // The timer carries the serial because one player may have several rages running, and each
    // must end its own.
    if (time != NO_TIMER) startCoroutine(autoRageRemove(time, nextSerial_));
}

void PlayerProperties::removeRage(int playerIndex) {
    removeFirstOf(rageList, playerIndex);
    // Runs whenever the list is empty afterwards, even if this call removed nothing.
    if (rageList.empty()) rageRemoved();
}

void PlayerProperties::applyFirePit(int playerIndex, float damage, float time) {
    firePitList.push_back({playerIndex, damage, ++nextSerial_});
    firePitApplied();
    if (time != NO_TIMER) startCoroutine(autoFirePitRemove(time, nextSerial_));
}

void PlayerProperties::removeFirePit(int playerIndex) {
    removeFirstOf(firePitList, playerIndex);
    if (firePitList.empty()) firePitRemoved();
}

void PlayerProperties::applyStun(float time) {
    stunApplied();
    // On an inactive object the timer does not start and this stun never ends by itself.
    if (time != NO_TIMER) startCoroutine(autoStunRemove(time));
}

void PlayerProperties::removeStun() { stunRemoved(); }

void PlayerProperties::applyFreez(float time) {
    isFreezed = true;
    feezedCallback();
    ++freezCount;
    startCoroutine(freeFreezRoutine(time));
}

engine::Coroutine PlayerProperties::autoRageRemove(float time, unsigned serial) {
    co_await engine::WaitForSeconds(time);
    removeSerial(rageList, serial);
    if (rageList.empty()) rageRemoved();
}

// Stuns are not counted, so the first timer to run out ends the stun.
engine::Coroutine PlayerProperties::autoStunRemove(float time) {
    co_await engine::WaitForSeconds(time);
    removeStun();
}

engine::Coroutine PlayerProperties::freeFreezRoutine(float time) {
    co_await engine::WaitForSeconds(time);
    // Only the last freeze to expire thaws the unit: 3 seconds applied at 0 and 2 seconds applied
    // at 2 end together at 4.
    if (--freezCount <= 0) {
        freezCount = 0;
        isFreezed = false;
        freezedOver();
    }
}

engine::Coroutine PlayerProperties::autoFirePitRemove(float time, unsigned serial) {
    const double end = engine::Time::time() + time;
    for (;;) {
        // A pit of 3 seconds hits at 1, 2 and 3, then ends here. The half-step margin keeps a
        // clock slightly short of the end from adding a fourth hit.
        if (engine::Time::time() >= end - engine::Time::HalfStep) {
            removeSerial(firePitList, serial);
            if (firePitList.empty()) firePitRemoved();
            co_return;
        }
        co_await engine::WaitForSeconds(1);
        // Looked up again after each wait, since the list may have changed; a pit removed early
        // deals no more damage.
        auto it = findSerial(firePitList, serial);
        // The setter drops a tick that falls into a pause.
        if (it != firePitList.end()) CombatRules::hit(CombatRules::HitSource::FirePitTick, *this, nullptr, it->firePitDamage);
    }
}
