/*
 * Turns one dying golem into several smaller ones. Death can be noticed in onDamage or in
 * reduceHealthRPC; both lead to split, where tryRelease decides whether the release goes ahead.
 * The coroutine then sets off the blasts, waits, puts out the small golems and at last removes the
 * big one.
 */
#include "units/GolemStoneManBig.h"

#include "battle/Progressbar.h"
#include "combat/BlastEffect.h"
#include "combat/PlayerProperties.h"
#include "core/SoundManager.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"

KR_COMPONENT(GolemStoneManBig);

void GolemStoneManBig::fields(engine::Fields& f) {
    StoneGolem::fields(f);
    f("spwanPosList", spwanPosList);
    f("nameOfSpwanSmallStoneMan", nameOfSpwanSmallStoneMan);
}

void GolemStoneManBig::onDamage(float h) {
    if (releaseAtDeath(h)) split();
}

void GolemStoneManBig::reduceHealthRPC(float health) {
    takeHealth(health);
    if (!properties) return;
    // Exactly 0 counts as death here; with any other value the method ends after takeHealth.
    if (health != 0) return;
    callDeadAnimation();
    gameObject()->setActive(true);
    split();
}

void GolemStoneManBig::split() {
    if (!tryRelease()) return;
    startCoroutine(SwpanStoneManSmall());
}

engine::Coroutine GolemStoneManBig::SwpanStoneManSmall() {
    // Blasts use the first two points, while the later loop takes the whole list: with three
    // points there are two blasts and three small golems, with one point a warning, one blast and
    // one small golem.
    for (size_t i = 0; i < 2; ++i) {
        engine::GameObject* point = i < spwanPosList.size() ? spwanPosList[i].get() : nullptr;
        if (!point) {
            engine::log::warning(gameObject()->name + ": release point " + std::to_string(i) + " is missing; no blast there");
            continue;
        }
        if (engine::GameObject* blast = networkCreate(nameOfweapon.name, point->transform().position(), {}, {})) {
            SceneResync::Spwan(this, blast);
            if (auto* b = blast->getComponent<BlastEffect>()) b->SetOwnerProperties(properties.get());
        }
    }
    co_await engine::WaitForSeconds(SPLIT_DELAY);
    for (size_t i = 0; i < spwanPosList.size(); ++i) {
        engine::GameObject* point = spwanPosList[i].get();
        if (!point) continue;
        // The third value hands this golem's level to the small one.
        engine::ValueArray data{engine::Value(0.0f), engine::Value(0.0), engine::Value(int32_t(levelUpgrade))};
        engine::GameObject* small = networkCreate(nameOfSpwanSmallStoneMan.name, point->transform().position(), {}, std::move(data));
        if (!small) continue;
        if (offline())
            if (auto* u = small->getComponent<EnemyMovement>()) u->isAllies_InOfflineMode = isAllies_InOfflineMode;
        SceneResync::Spwan(this, small);
    }
    // Removal comes last because the loop above still reads this object's points, level and side.
    networkDestroy();
}

void GolemStoneManBig::Feet_Sound() { SoundManager::Play(SOUND::STONE_MAN_WALK); }

std::vector<std::string> GolemStoneManBig::templateProblems() {
    std::vector<std::string> out = StoneGolem::templateProblems();
    if (spwanPosList.size() < 2) out.push_back(templatePlace() + "spwanPosList needs at least two release points");
    requireTemplate(out, nameOfweapon.name);
    requireTemplate(out, nameOfSpwanSmallStoneMan.name);
    return out;
}
