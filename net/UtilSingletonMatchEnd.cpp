// The hub's end of the match: the result, the end sequence up to the result screen, the result
// handed to a returning opponent, the result room properties and the presence check.
#include <cmath>

#include "battle/EnemySpwaner.h"
#include "battle/MenuWinLose.h"
#include "battle/MenuWinLoseOffline.h"
#include "battle/OfflineLevels.h"
#include "combat/HeroMovement.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SceneIndex.h"
#include "core/SoundManager.h"
#include "net/MatchSummary.h"
#include "net/PhotonLauncher.h"
#include "net/UtilSingleton.h"
#include "platform/anim/AnimController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "shop/AdMobSdkManager.h"
#include "units/EnemyMovement.h"

namespace {
const char* tf(bool b) { return b ? "True" : "False"; }
// The end pose goes straight to the animator: the hero's own state changes stop once the result is fixed.
void heroState(const engine::Ref<engine::GameObject>& go, int state) {
    if (auto* g = go.get())
        if (auto* h = g->getComponent<HeroMovement>(); h && h->animator) h->animator->setInteger("state", state);
}
}  // namespace

// isMaster names the loser: with true, the master client sets IsHeroWin to false and the other
// client sets it to true.
void UtilSingleton::WonLoseOccured(bool isMaster) {
    GloalConstants::Log("==================== WonLoseOccured : " + std::string(tf(isMaster)));
    if (GloalConstants::isWinLoseOccured) return;
    // The battle's own copy of the master flag: after a master switch the live flag would invert it.
    GloalConstants::IsHeroWin = isMaster != MasterClientUpdated();
    // Raised before the coroutine starts, so a second report during the end sequence returns at
    // the guard above and starts nothing.
    GloalConstants::isWinLoseOccured = true;
    LoadingScene::IsGameOver = true;
    SoundManager::StopAllSoundExceptOne();
    MatchSummary::Step(std::string("WonLoseOccured ") + tf(isMaster));
    startCoroutine(WinLoseStopSoundWait(isMaster));
}

engine::Coroutine UtilSingleton::WinLoseStopSoundWait(bool flag) {
    co_await engine::WaitForSeconds(0.5);
    // Read after the half second, so a crown counted during that wait is still included.
    const int hero = EnemyMovement::HERO_STAR_COUNT, enemy = EnemyMovement::ENEMY_STAR_COUNT;
    const bool equal = hero == enemy;
    const bool won = hero >= enemy;  // equal crowns count as won
    if (hero > enemy) SoundManager::Play(SOUND::WIN_CHEER);
    // Replaces the value WonLoseOccured took from the flag with the outcome by crowns.
    GloalConstants::IsHeroWin = won;
    // The hero's end pose is 11 when ahead, 10 when behind and 0 on equal crowns. The bot's hero
    // gets the mirror image below: at 3 to 1 the player's hero takes 11 and the bot's takes 10.
    heroState(mineHeroObject, equal ? 0 : won ? 11 : 10);
    if (zoomOnLooseApplied.size() > 0 && mineHeroObject) {
        GloalConstants::Log("zoomOnLooseApplied " + mineHeroObject->name);
        zoomOnLooseApplied.invoke();
    }
    if (GloalConstants::isOpponentBoatMode) heroState(botHeroObject, equal ? 0 : won ? 10 : 11);
    // The outcome passed to the result screen comes from the flag, not from the crowns compared
    // above.
    const bool lost = flag == MasterClientUpdated();
    // Online this plays whichever side lost; in offline mode only when this side did.
    if (!LoadingScene::IS_OFFLINE_MODE || lost) SoundManager::Play(SOUND::DIE_HERO);
    co_await engine::WaitForSeconds(2);
    GloalConstants::Log("==================== setWonLose : " + std::string(tf(!lost)));
    setWonLose(!lost);
}

void UtilSingleton::setWonLose(bool iswon) { startCoroutine(WinLoseMenuActive(iswon)); }

engine::Coroutine UtilSingleton::WinLoseMenuActive(bool isWon) {
    // Together with the 0.5 and 2 seconds spent in WinLoseStopSoundWait, the result opens at least
    // 3.5 seconds after the match was decided.
    co_await engine::WaitForSeconds(1);
    const bool campaign = OfflineLevels::campaign();
    auto* ads = AdMobSdkManager::Instance;
    if (ads && ads->IsInterstialAdLoaded()) {
        // Raised before the ad is shown: set afterwards, it could overwrite a close reported
        // during the call, and the loop below would run to its limit.
        ads->ISAdVisible = true;
        ads->ShowInterstitialAd(campaign ? "OfflineWinLoose" : "OnlineWinLoose", nullptr);
        if (!campaign)
            if (auto* m = menuWinLose.get()) m->disablePleaseWaitPanel();
    }
    // An ad that never reports its close must not keep the result from the player for ever.
    const double since = engine::Time::realtimeSinceStartup();
    // Instance is looked up again on each pass because the manager may disappear during the wait.
    // The loop also holds for an ad that was already visible before this coroutine got here.
    while (AdMobSdkManager::Instance && AdMobSdkManager::Instance->ISAdVisible) {
        if (engine::Time::realtimeSinceStartup() - since >= AdWaitLimitSeconds) {
            engine::log::warning("result screen: the advertisement did not close within 30 s; showing the result");
            AdMobSdkManager::Instance->ISAdVisible = false;
            break;
        }
        co_await engine::WaitForNextFrame();
    }
    if (campaign) {
        if (auto* m = engine::GameObject::findObjectOfType<MenuWinLoseOffline>(true)) {
            m->gameObject()->setActive(true);
            m->Reset(isWon);
        } else {
            engine::log::warning("no campaign result screen in this battle scene");
        }
        // The campaign has no opponent to ask, so it leaves before the rematch handshake.
        co_return;
    }
    // An opponent who chose a rematch while this client was still in its ad is asked here to
    // repeat the request.
    AskRematchConfirmationOnAdClose();
    MatchSummary::Step("result screen");
    if (auto* m = menuWinLose.get()) {
        m->gameObject()->setActive(true);
        m->Reset(isWon);
    } else {
        engine::log::warning("no result screen in this battle scene");
    }
}

void UtilSingleton::OnDissConnectionAtResult() {
    // Only a result screen that is already open hears of the disconnection; otherwise the call
    // does nothing.
    if (auto* m = menuWinLose.get())
        if (m->gameObject()->activeInHierarchy()) m->OnDissConnectionAtResult();
}

void UtilSingleton::ReciveWonLoseOccuredDone(bool isWinOpponet, int collectedByOppenet, int loseByOppenet,
                                             float healthOppenetHero, float helthOppenetEnemy) {
    // The presence check waiting now has its answer.
    WaitforAck = false;
    // A result already fixed here stands, and the message then serves only to end the presence
    // check.
    if (GloalConstants::isWinLoseOccured) return;
    MatchSummary::Step("got ReciveWonLoseOccuredDone");
    // The values arrive from the sender's point of view and are stored crosswise, since the
    // sender's hero is the enemy here. A sender with 3 crowns against 1 leaves this client with
    // hero 1 and enemy 3. They are stored before WonLoseOccured because its coroutine compares the
    // crowns.
    HeroMovement::SetENEMY_HERO_HEALTH(healthOppenetHero);
    HeroMovement::SetSELF_HERO_HEALTH(helthOppenetEnemy);
    EnemyMovement::Set_HERO_STAR_COLLECTED(loseByOppenet);
    EnemyMovement::Set_ENEMY_STAR_COLLECTED(collectedByOppenet);
    const bool master = MasterClientUpdated();
    // WonLoseOccured expects the master status of the loser. If the sender won, that is this
    // client's own status; otherwise it is the opposite one.
    WonLoseOccured(isWinOpponet ? master : !master);
    GloalConstants::Log("ReciveWonLoseOccuredDone SELF_HERO_HEALTH " + std::to_string(HeroMovement::SELF_HERO_HEALTH) +
                        " ENEMY_HERO_HEALTH " + std::to_string(HeroMovement::ENEMY_HERO_HEALTH));
}

void UtilSingleton::SendWonLoseOccuredDone() {
    const int hero = EnemyMovement::HERO_STAR_COUNT, enemy = EnemyMovement::ENEMY_STAR_COUNT;
    MatchSummary::Step("sent ReciveWonLoseOccuredDone");
    callRPC("ReciveWonLoseOccuredDone", engine::room::RpcTarget::Others,
            {engine::Value(enemy < hero), engine::Value(hero), engine::Value(enemy),
             engine::Value(HeroMovement::SELF_HERO_HEALTH), engine::Value(HeroMovement::ENEMY_HERO_HEALTH)});
}

void UtilSingleton::WriteResultProperties(bool occurred, int heroStar, int enemyStar, int selfHealth, int enemyHealth) {
    // A bot has no client that could read the properties.
    if (GloalConstants::isOpponentBoatMode) return;
    auto& c = PhotonLauncher::Client();
    if (!c.currentRoom()) return;
    c.setCustomProperties({{"WIN_LOOSE_OCCURED", engine::Value(occurred)},
                           {"HERO_STAR_COUNT", engine::Value(heroStar)},
                           {"ENEMY_STAR_COUNT", engine::Value(enemyStar)},
                           {"SELF_HERO_HEALTH", engine::Value(selfHealth)},
                           {"ENEMY_HERO_HEALTH", engine::Value(enemyHealth)}});
    GloalConstants::Log("result properties written: WIN_LOOSE_OCCURED " + std::string(tf(occurred)) + " HERO_STAR_COUNT " +
                        std::to_string(heroStar) + " ENEMY_STAR_COUNT " + std::to_string(enemyStar) +
                        " SELF_HERO_HEALTH " + std::to_string(selfHealth) + " ENEMY_HERO_HEALTH " +
                        std::to_string(enemyHealth));
}

void UtilSingleton::WriteResultForOpponent() {
    // Hero and enemy change places because the opponent is the reader: 1 crown here against 3 is
    // written as HERO_STAR_COUNT 3 and ENEMY_STAR_COUNT 1. Health loses its fraction, so 12.7 is
    // written as 12.
    WriteResultProperties(true, EnemyMovement::ENEMY_STAR_COUNT, EnemyMovement::HERO_STAR_COUNT,
                          static_cast<int>(std::trunc(HeroMovement::ENEMY_HERO_HEALTH)),
                          static_cast<int>(std::trunc(HeroMovement::SELF_HERO_HEALTH)));
}

// ---- presence check

void UtilSingleton::CheckOpponentIsPresent() {
    WaitforAck = false;
    if (GloalConstants::isWinLoseOccured) return;
    // An earlier check must not live on: its two seconds would end first and could forfeit before
    // the new question has had its time.
    stopCoroutine(presenceCheck_);
    presenceCheck_ = startCoroutine(CheckOpponentAvailability());
}

engine::Coroutine UtilSingleton::CheckOpponentAvailability() {
    // Raised before the question goes out. YesIAmHere or ReciveWonLoseOccuredDone lowers it, so if
    // it is still up after two seconds, neither has arrived.
    WaitforAck = true;
    MatchSummary::Step("sent AreYouThere");
    callRPC("AreYouThere", engine::room::RpcTarget::Others);
    co_await engine::WaitForSeconds(2);
    // A result that arrived meanwhile stands: forfeiting now would overwrite it.
    if (WaitforAck && !GloalConstants::isOpponentBoatMode && !GloalConstants::isWinLoseOccured) {
        GloalConstants::Log("presence check: no answer; this client forfeits");
        MatchSummary::Step("forfeit");
        // Set before the next two calls, since the first writes this count to the room and the
        // second starts the sequence that compares it.
        EnemyMovement::ENEMY_STAR_COUNT = 3;
        WriteResultForOpponent();
        // Passing its own master status makes this client the loser. The call is local; the
        // opponent's copy of the result is in the room properties just written.
        WonLoseOccured(MasterClientUpdated());
    }
    WaitforAck = false;
}

void UtilSingleton::AreYouThere() {
    MatchSummary::Step("got AreYouThere");
    // The answer goes out only while the battle is undecided here.
    if (GloalConstants::isWinLoseOccured) return;
    callRPC("YesIAmHere", engine::room::RpcTarget::Others);
}

void UtilSingleton::YesIAmHere() {
    MatchSummary::Step("got YesIAmHere");
    WaitforAck = false;
}

void UtilSingleton::restartTheInGameToHome() {
    if (!LoadingScene::IS_OFFLINE_MODE) {
        PhotonLauncher::Client().disconnect();
        if (auto* s = EnemySpwaner::GetEnemySpwaner()) s->closeGame();
    }
    // Set before the load so that the next scene already finds it.
    LoadingScene::IS_COME_FROM_INGAME_TO_MENU = true;
    engine::SceneManager::loadScene(toIndex(SceneIndex::Loading));
    GloalConstants::Log("============== scene 3 : ");
}
