// The hub's rematch handshake and restart, and the profile re-send.
#include "battle/EnemySpwaner.h"
#include "battle/HudCrown.h"
#include "battle/MenuWinLose.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/PlayerProfileManager.h"
#include "core/SceneIndex.h"
#include "core/StringConstants.h"
#include "net/MatchSummary.h"
#include "net/OnlinePlayerData.h"
#include "net/PhotonLauncher.h"
#include "net/SceneResync.h"
#include "net/UtilSingleton.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "services/AnalyticsData.h"
#include "services/CustomAnalytics.h"
#include "units/EnemyMovement.h"

void UtilSingleton::Rematch() {
    GloalConstants::Log("====================Rematch : " + std::to_string(getViewId()));
    MatchSummary::Step("Rematch");
    // The first to ask sends at once. If a request is already listed, the answer goes out one
    // second later.
    if (listActorId.empty()) AskOpponentForRematch();
    else invoke("AskOpponentForRematch", 1);
    if (auto* m = menuWinLose.get()) {
        // Remembered so that SenderConfirmRematch can repeat the request when the opponent's
        // result screen opens.
        m->heroMsgShown = true;
        m->OpenHeroMsg(StringConstants::Lets_play_again);
    }
}

void UtilSingleton::AskOpponentForRematch() {
    // Sent to all, this client included, because its own id also has to enter its own list: the
    // start needs both ids there.
    callRPC("LetsPlayAgain", engine::room::RpcTarget::All, {engine::Value(PhotonLauncher::Client().localActor())});
}

void UtilSingleton::AskOnlyOpponentForRematch() {
    callRPC("LetsPlayAgain", engine::room::RpcTarget::Others, {engine::Value(PhotonLauncher::Client().localActor())});
}

void UtilSingleton::LetsPlayAgain(int actorId) {
    GloalConstants::Log("Rematch ActorNumber ------------- " + std::to_string(actorId));
    bool known = false;
    for (int a : listActorId) known = known || a == actorId;
    // A repeated request adds no second entry. With actors 1 and 2 the list grows from [1] to [1,
    // 2], while 1 asking twice leaves it at [1] and starts nothing.
    if (!known) {
        const size_t before = listActorId.size();
        listActorId.push_back(actorId);
        // The sender receives its own request too, and that one must not appear as the enemy's
        // message.
        if (actorId != PhotonLauncher::Client().localActor())
            if (auto* m = menuWinLose.get()) m->OpenEnemyMsg(StringConstants::Lets_play_again, true, false);
        if (before > 1) return;
    }
    if (listActorId.size() == 2) {
        // Sent before the start is scheduled, so an opponent whose list still lacks this client's
        // id can complete it.
        AskOnlyOpponentForRematch();
        invoke("StartRematch", 0.5f);
    }
}

void UtilSingleton::AskRematchConfirmationOnAdClose() {
    callRPC("SenderConfirmRematch", engine::room::RpcTarget::Others,
            {engine::Value(PhotonLauncher::Client().localActor())});
}

void UtilSingleton::SenderConfirmRematch(int) {
    // The opponent is about to open its result screen. If this client has already asked for a
    // rematch, it asks again, in case the first request came too early to be noticed.
    if (auto* m = menuWinLose.get())
        if (m->heroMsgShown) AskOnlyOpponentForRematch();
}

void UtilSingleton::StartRematch() {
    // Every confirmation schedules a start; only the first of this result screen restarts.
    if (rematchStarted_) return;
    auto& c = PhotonLauncher::Client();
    const auto* room = c.currentRoom();
    // A player who dropped out can remain in the list marked inactive, so the size of the list
    // would count a departed opponent. One active and one inactive player give 1, and the start is
    // refused.
    int active = 0;
    if (room)
        for (const auto& [a, p] : room->players) active += p.inactive ? 0 : 1;
    // The timers outlive the result screen's disable: an opponent who left meanwhile gets no battle.
    if (!GloalConstants::isOpponentBoatMode && (!room || active < 2 || !GloalConstants::isOpponentConnected)) {
        engine::log::warning("rematch: the opponent is no longer in the room; not restarting");
        return;
    }
    // Raised only after the checks, so a refused start does not block a later attempt.
    rematchStarted_ = true;
    // Without this the room would go on reporting the finished battle's result during the next
    // one.
    WriteResultProperties(false, 0, 0, 0, 0);
    GloalConstants::Log("Win Screen Reset Data HERO_STAR_COUNT " + std::to_string(EnemyMovement::HERO_STAR_COUNT) +
                        " ENEMY_STAR_COUNT " + std::to_string(EnemyMovement::ENEMY_STAR_COUNT));
    GameReStart();
}

void UtilSingleton::GameReStart() {
    if (LoadingScene::IS_OFFLINE_MODE) return;
    auto& c = PhotonLauncher::Client();
    LoadingScene::IsGameOver = false;
    ResendData();
    // The stored master flag is taken anew from the client, so a master switch during the last
    // battle counts from here on.
    GloalConstants::isMasterClient = c.isMasterClient();
    // Static values survive a scene load, so crowns, camera flags and the ownership tables have to
    // be reset by hand before the battle scene opens again.
    EnemySpwaner::Reset();
    HeroMovement::cameraInit = false;
    HeroMovement::isCameraFliped = false;
    SceneResync::Clear();
    EnemyMovement::Set_HERO_STAR_COLLECTED(0);
    EnemyMovement::Set_ENEMY_STAR_COLLECTED(0);
    // Called after both counts are back at zero, so the display does not keep the old crowns.
    if (HudCrown::instance) HudCrown::instance->UpdateCrownCount();
    GloalConstants::DestroyAllGameObjects = false;
    if (auto* analytics = CustomAnalytics::Instance()) {
        // The new match is reported as one above the stored count: 4 stored gives 5.
        analytics->OnlineMatch(1, AnalyticsData::OnlineMatchCount + 1, GloalConstants::isOpponentBoatMode);
        if (LoadingScene::IS_PLAY_WITH_FREIND) analytics->FriendMatchStarted(AnalyticsData::FriendMatchCount + 1);
    }
    // The room keeps every creation until its owner destroys it: a rejoin during the next battle
    // must not bring back this one's heroes, towers and units.
    c.destroyPlayerObjects(c.localActor());
    MatchSummary::Step("GameReStart");
    // The hold has to be in place before the load begins, because it covers the change of scene.
    PhotonLauncher::HoldDispatchUntilBattleScene();
    engine::SceneManager::loadScene(toIndex(SceneIndex::Battle));
    GloalConstants::Log("============== scene 2 : Ingame online");
}

void UtilSingleton::ResendData() {
    OnlinePlayerData own = OnlinePlayerData::Own();
    GloalConstants::Log("ResendData " + own.describe());
    MatchSummary::Step("sent receivedOppenetPlayerData");
    // The order of toArgs must match the ten parameters of receivedOppenetPlayerData.
    callRPC("receivedOppenetPlayerData", engine::room::RpcTarget::Others, own.toArgs());
}

void UtilSingleton::receivedOppenetPlayerData(std::string name, int photoId, int cups, int totalGames, int onlineWins,
                                              int highestTrophies, int cardsFound, int highestWinStreak,
                                              std::string photoUrl, int bgIndex) {
    GloalConstants::Log("======= receivedOppenetPlayerData :  O_name: " + name + " cups " + std::to_string(cups));
    MatchSummary::Step("got receivedOppenetPlayerData");
    PhotonLauncher::nowGameConnected = true;
    // The profile call takes cups before photoId, the reverse of the message. Both are int, so the
    // compiler would not notice a swap. Without a profile manager only the name is kept.
    if (auto* p = PlayerProfileManager::GetInstance())
        p->SetOpponentAllValues(name, cups, photoId, totalGames, onlineWins, highestTrophies, cardsFound,
                                highestWinStreak, photoUrl, bgIndex);
    else PlayerProfileManager::opponentName = name;
    // Comes last so that the HUD text is set after the new values are stored.
    if (HudCrown::instance) HudCrown::instance->SetCupText();
}
