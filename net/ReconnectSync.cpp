/*
 * Brings a unit back in step after a rejoin by asking the other client for its position and
 * health. The start step looks the view id up in SceneResync::positions: an unknown id is recorded
 * with its ownership, while a known one in an online battle makes askForState stop the unit's
 * sync, hide it and call SendPositions. The other client's copy answers with ReceivedPosition,
 * which applies the state and shows the unit, or removes it when its health is gone. Until that
 * answer, awaitedView_ holds the view id.
 */
#include "net/ReconnectSync.h"

#include "combat/PlayerProperties.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "net/MatchSummary.h"
#include "net/NetworkObjects.h"
#include "net/PhotonLauncher.h"
#include "net/PhotonSuperclass.h"
#include "net/SceneResync.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/room/NetworkView.h"
#include "units/EnemyMovement.h"
#include "battle/Progressbar.h"

KR_COMPONENT(ReconnectSync);

namespace {
const char* tf(bool b) { return b ? "True" : "False"; }
}  // namespace

void ReconnectSync::fields(engine::Fields& f) { f("keepPhotonSyncOff", keepPhotonSyncOff); }

void ReconnectSync::awake() {
    exposeRpc("SendPositions", &ReconnectSync::SendPositions);
    exposeRpc("ReceivedPosition", &ReconnectSync::ReceivedPosition);
    // Added by the unit after its view was bound: join the view's call tables here.
    if (auto* nv = gameObject()->getComponent<engine::room::NetworkView>())
        if (nv->view()) nv->view()->addRpcTable(&rpcTable());
    // Kept so that onDestroy unsubscribes from this same client, even if Client() would return
    // another one by then.
    client_ = &PhotonLauncher::Client();
    client_->addListener(this);
}

void ReconnectSync::onDestroy() {
    // The owner's unit can fall between the rejoin and the question; its destroy then answers.
    if (awaitedView_) MatchSummary::Step("resync gone " + std::to_string(awaitedView_));
    if (client_) client_->removeListener(this);
    client_ = nullptr;
}

void ReconnectSync::start() {
    auto* nv = gameObject()->getComponent<engine::room::NetworkView>();
    const int id = nv ? nv->viewId() : 0;
    const bool mine = !nv || nv->isMine();
    engine::room::View* v = nv ? nv->view() : nullptr;
    GloalConstants::Log("Resync issue start " + std::to_string(id) + " IsMine : " + tf(mine) +
                        " OwnershipWasTransfered : " + tf(v && v->ownerActor() != v->creatorActor()));
    if (SceneResync::positions.count(id)) {
        if (LoadingScene::IS_OFFLINE_MODE) {
            SceneResync::positions[id] = mine;
            return;
        }
        GloalConstants::Log("Resync issue " + std::to_string(id) + "   Updated");
        askForState();
        return;
    }
    GloalConstants::Log("Resync issue " + std::to_string(id) + "   Newly Added");
    SceneResync::positions[id] = mine;
    auto* unit = gameObject()->getComponent<EnemyMovement>();
    if (unit && unit->askForPosition) {
        // A unit seen for the first time may still need the state, if askForPosition is raised;
        // the flag is lowered so that this request goes out once.
        unit->askForPosition = false;
        askForState();
    }
}

void ReconnectSync::askForState() {
    auto* nv = gameObject()->getComponent<engine::room::NetworkView>();
    awaitedView_ = nv ? nv->viewId() : 0;
    MatchSummary::Step("resync hidden " + std::to_string(awaitedView_));
    // Sync stays off while the unit is hidden, so that ordinary updates do not compete with the
    // awaited answer; ReceivedPosition turns it on again unless keepPhotonSyncOff is set.
    if (nv && nv->view()) nv->view()->syncMode = engine::room::SyncMode::Off;
    gameObject()->setActive(false);
    if (nv) nv->rpc("SendPositions", engine::room::RpcTarget::Others);
}

void ReconnectSync::SendPositions() {
    auto* props = gameObject()->getComponent<PlayerProperties>();
    const float health = props ? props->Health() : 0;
    GloalConstants::Log("SendPositions " + gameObject()->name + " health " + std::to_string(health));
    if (auto* nv = gameObject()->getComponent<engine::room::NetworkView>())
        nv->rpc("ReceivedPosition", engine::room::RpcTarget::Others,
                {engine::Value(transform().position()), engine::Value(health)});
}

void ReconnectSync::ReceivedPosition(engine::Vec3 position, float health) {
    auto* nv = gameObject()->getComponent<engine::room::NetworkView>();
    const int id = nv ? nv->viewId() : 0;
    GloalConstants::Log("ReceivedPosition " + std::to_string(id) + " health " + std::to_string(health));
    awaitedView_ = 0;
    auto* unit = gameObject()->getComponent<EnemyMovement>();
    const engine::Vec3 now = transform().position();
    if (unit) {
        // True for the left player's units on both clients: on the left one both sides of the
        // comparison are true, on the right one both are false, and two false values are equal as
        // well.
        const bool movesRight = PhotonSuperclass::isImAtLeft == unit->isMineUpdated();
        GloalConstants::Log(std::string(movesRight ? "Position Check At Left Receieve IsMineUpdated"
                                                   : " Position Check At Receieve Right IsMineUpdated") +
                            " " + std::to_string(now.x) + " " + std::to_string(position.x));
        if (acceptsX(movesRight, now.x, position.x)) transform().setPosition({position.x, position.y, 0});
    } else {
        transform().setPosition(position);
    }
    if (auto* props = gameObject()->getComponent<PlayerProperties>()) {
        // Directly: the owner already ran whatever this health did to the unit.
        props->health = health > 0 ? health : 0;
        // The bar is given a fraction, 30 of 120 being 0.25, and the test on maxHealth keeps out a
        // division by zero.
        if (unit && unit->healthBar && props->maxHealth > 0) unit->healthBar->setProgress(props->health / props->maxHealth);
    }
    if (!keepPhotonSyncOff && nv && nv->view()) nv->view()->syncMode = engine::room::SyncMode::UnreliableOnChange;
    gameObject()->setActive(true);
    if (health <= 0) {
        // The owner alone destroys the networked object; a client that does not own it just hides
        // its copy again, which the step above had made visible.
        const bool owner = nv && nv->ownerActor() == PhotonLauncher::Client().localActor();
        if (owner) NetworkObjects::Destroy(gameObject());
        else gameObject()->setActive(false);
    }
    GloalConstants::Log("inside ReceivedPosition DONE:");
    MatchSummary::Step("ReceivedPosition " + std::to_string(id));
    if (!unit) return;
    unit->SetIsWaitToSpwan(false);
    const EnemyType k = unit->enemyType;
    if (k == EnemyType::SMALL_SOLDIER || k == EnemyType::DWARF || k == EnemyType::STONE_MAN_SMALL) unit->leaveIdolState();
}

// Outside the room neither sync nor an answer can reach the unit, so it is hidden rather than left
// standing in an old state.
void ReconnectSync::onLeftRoom() { gameObject()->setActive(false); }
