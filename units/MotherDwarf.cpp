/*
 * Releases soldiers at a steady interval for as long as the match is undecided. start launches the
 * SwpanDwarf coroutine, which waits and then calls release to create a blast and a soldier at each
 * usable point. The soldiers take over the level and, offline, the side of the unit that released
 * them.
 */
#include "units/MotherDwarf.h"

#include "core/GloalConstants.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/physics/BoxCollider2D.h"
#include "units/SpineEventsAnim.h"

KR_COMPONENT(MotherDwarf);

void MotherDwarf::fields(engine::Fields& f) {
    EnemyMovement::fields(f);
    f("spwanPosList", spwanPosList);
    f("nameOfSpwanSolider", nameOfSpwanSolider);
    f("nameOfBlastSpwanSoliderBlast", nameOfBlastSpwanSoliderBlast);
    f("spwaningTime", spwaningTime);
}

void MotherDwarf::start() {
    EnemyMovement::start();
    if (spineEventAnim) spineEventAnim->SetSkin(isMineUpdated() ? "Blue" : "Red");
    setState(getIdolState(), true);
    // A copy on the other client does not run the timer; otherwise each round would be released
    // twice.
    if (isMineUpdated() || offline()) startCoroutine(SwpanDwarf());
}

engine::Vec3 MotherDwarf::posiitonToCehck() {
    engine::Vec3 p = position();
    // The full collider height above the position, or the position itself without a collider.
    return {p.x, p.y + (collider ? collider->size().y : 0), p.z};
}

engine::Coroutine MotherDwarf::SwpanDwarf() {
    while (!GloalConstants::isWinLoseOccured) {
        // Waiting comes first: at the default of 7 seconds, rounds fall at about 7, 14 and 21,
        // with none at the start.
        co_await engine::WaitForSeconds(spwaningTime);
        // No soldiers once the match is decided, even when it was decided during the wait.
        if (GloalConstants::isWinLoseOccured) break;
        release();
    }
}

void MotherDwarf::release() {
    for (const auto& ref : spwanPosList) {
        engine::GameObject* point = ref.get();
        if (!point) continue;
        engine::Vec3 at = point->transform().position();
        if (engine::GameObject* blast = networkCreate(nameOfBlastSpwanSoliderBlast.name, at, {}, {}))
            SceneResync::Spwan(this, blast);
        engine::ValueArray data{engine::Value(0.0f), engine::Value(0.0), engine::Value(int32_t(levelUpgrade))};
        engine::GameObject* soldier = networkCreate(nameOfSpwanSolider.name, at, {}, std::move(data));
        // A soldier that could not be created costs just this point; the loop goes on to the next.
        if (!soldier) continue;
        if (offline())
            if (auto* u = soldier->getComponent<EnemyMovement>()) u->isAllies_InOfflineMode = isAllies_InOfflineMode;
        SceneResync::Spwan(this, soldier);
    }
}

std::vector<std::string> MotherDwarf::templateProblems() {
    std::vector<std::string> out = EnemyMovement::templateProblems();
    if (spwanPosList.empty()) out.push_back(templatePlace() + "spwanPosList needs at least one release point");
    requireTemplate(out, nameOfSpwanSolider.name);
    requireTemplate(out, nameOfBlastSpwanSoliderBlast.name);
    return out;
}
