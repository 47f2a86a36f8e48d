/*
 * Releases units one by one from a coroutine started on the owning client, then destroys the
 * group. Each release stores the running total in SceneResync::GroupEnemySpwanCount under the view
 * id, and start reads it back so a recreated group can resume. Ownership is read again at each
 * release, and a unit made while the group belongs to the other side goes through handOver.
 */
#include "ranged/GoupOfAllies.h"

#include "battle/EnemySpwaner.h"
#include "core/GloalConstants.h"
#include "net/NetworkObjects.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/room/RoomService.h"
#include "units/UnitSpawnData.h"

KR_COMPONENT(GoupOfAllies);

void GoupOfAllies::fields(engine::Fields& f) {
    f.required("allietoSpwan", allietoSpwan);
    f("spwanDelay", spwanDelay);
    f("count", count);
    f("enemyType", enemyType);
    f("nameOfBlastSpwanSoliderBlast", nameOfBlastSpwanSoliderBlast);
}

void GoupOfAllies::start() {
    // With 2 recorded out of a count of 5, the loop begins at 2 and releases three more. A group
    // without a view looks under key 0.
    if (auto it = SceneResync::GroupEnemySpwanCount.find(getPhotonView() ? photonView->viewId() : 0);
        it != SceneResync::GroupEnemySpwanCount.end())
        spawnCount = it->second;
    if (isMineUpdated()) startCoroutine(SpwanSmallBallons());
}

engine::Coroutine GoupOfAllies::SpwanSmallBallons() {
    // When the recorded number has already reached count, the loop does not run and the group is
    // just destroyed.
    for (int i = spawnCount; i < count; ++i) {
        release();
        // No wait follows the last unit, so three units with a delay of 1 take 2 s.
        if (i + 1 < count) co_await engine::WaitForSeconds(spwanDelay);
    }
    if (!destroyed_) {
        destroyed_ = true;
        NetworkObjects::Destroy(gameObject());
    }
}

float GoupOfAllies::pitX(float groupX) {
    // Drawn in hundredths, so a draw of -150 moves the unit 1.5 to the left.
    float x = groupX + engine::Random::range(-PIT_SPREAD_CENTI, PIT_SPREAD_CENTI) / 100.0f;
    auto inside = [] { return engine::Random::range(PIT_INSIDE_MIN_CENTI, PIT_INSIDE_MAX_CENTI) / 100.0f; };
    // With the left end at -10, a group at -9 and a draw of -150, x is -10.5, short of the -9
    // limit, so the unit lands between about -8 and -7 instead.
    if (x < EnemySpwaner::leftExteremeX + PIT_EDGE_MARGIN) {
        GloalConstants::Log("dwarf pit: " + std::to_string(x) + " too close to the left end");
        return EnemySpwaner::leftExteremeX + inside();
    }
    if (x > EnemySpwaner::rightExteremeX - PIT_EDGE_MARGIN) {
        GloalConstants::Log("dwarf pit: " + std::to_string(x) + " too close to the right end");
        return EnemySpwaner::rightExteremeX - inside();
    }
    return x;
}

void GoupOfAllies::release() {
    bool mine = isMineUpdated();
    bool pit = enemyType == EnemyType::DWARF_PIT;
    std::optional<int> level;
    if (GloalConstants::instance) level = GloalConstants::instance->GetLevelUpgradeOfEnemyType(enemyType);
    double sent = pit ? 0.0 : engine::room::RoomService::client().serverTime();
    engine::ValueArray data = UnitSpawnData::make(pit ? 0.0f : 1.0f, sent, level, mine ? std::nullopt : std::optional<bool>(true));
    if (data.size() < 3) data.push_back(engine::Value());  // the level entry stays, empty without game data

    engine::Vec3 at = transform().position();
    // Moved before either object is made, so the unit and its entry effect share one point.
    if (pit) at.x = pitX(at.x);
    engine::GameObject* unit = NetworkObjects::Instantiate(allietoSpwan.name, at, {}, std::move(data), !mine);
    if (!unit)
        engine::log::warning(gameObject()->name + ": releasing " + allietoSpwan.name + " made nothing; skipped");
    else if (!mine)
        handOver(unit);
    if (pit) {
        if (engine::GameObject* entry = NetworkObjects::Instantiate(nameOfBlastSpwanSoliderBlast.name, at))
            SceneResync::Spwan(this, entry);
    }
    // Counted even when nothing was made, so a failed creation is not tried again and the record
    // keeps in step with the loop index.
    ++spawnCount;
    SceneResync::GroupEnemySpwanCount[photonView ? photonView->viewId() : 0] = spawnCount;
}

void GoupOfAllies::handOver(engine::GameObject* unit) {
    auto* nv = unit->getComponent<engine::room::NetworkView>();
    std::optional<int> actor = getPlayer();
    // A transfer needs both a network view and another player; when either is lacking, the unit
    // stays with this client.
    if (nv && nv->view() && actor) {
        nv->view()->transferOwnership(*actor);
        return;
    }
    // Kept here, and recorded as the group's side so it still fights for the opponent.
    SceneResync::Spwan(this, unit);
}

std::optional<int> GoupOfAllies::getPlayer() {
    auto& client = engine::room::RoomService::client();
    if (isMineUpdated()) return client.localActor();
    for (const auto& p : client.players())
        if (p.actor != client.localActor()) return p.actor;
    engine::log::warning(gameObject()->name + ": no other player in the room to hand a unit to");
    return std::nullopt;
}
