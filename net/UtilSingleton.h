#pragma once
// The battle scene's hub: the effect pool and the small services the battle code of every
// subsystem shares (spawn effect, tower placement, angles, the hit flash, the hero objects and the
// tints); the end of the match (the result, its end sequence, the result kept in the room for a
// player who is away, the presence check after a rejoin), the rematch and the profile re-send;
// the switch between the online and the campaign battle HUD and the slow-network icon.
#include <map>
#include <string>
#include <vector>

#include "net/PhotonSuperclass.h"
#include "platform/engine/Event.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

class MenuWinLose;

namespace engine {
class Text;
}

class UtilSingleton : public PhotonSuperclass {
public:
    static inline UtilSingleton* refrence = nullptr;

    static constexpr int CANNON_BALL_EFFECT_ID = 0;
    static constexpr int MISSILE_SMOKE_EFFECT_ID = 1;
    static constexpr int MISSILE_BLAST_EFFECT_ID = 2;
    static constexpr int ARROW_SHOWER_EFFECT_ID = 3;
    static constexpr int SPWAN_EFFECT = 4;
    static constexpr int CANNON_BALL_EFFECT_TIME = 1;

    engine::Vec3 heroPosition;
    // The tints of rage, freeze and stun, and hits; a scene may set its own.
    static constexpr engine::Color DEFAULT_PINK_COLOR{1, 0.55f, 0.8f, 1};
    static constexpr engine::Color DEFAULT_FREEZ_COLOR{0.45f, 0.8f, 1, 1};
    static constexpr engine::Color DEFAULT_RED_LIGHT_COLOR{1, 0.35f, 0.35f, 1};
    engine::Color PINK_COLOR = DEFAULT_PINK_COLOR;
    engine::Color FREEZ_COLOR = DEFAULT_FREEZ_COLOR;
    engine::Color RED_LIGHT_COLOR = DEFAULT_RED_LIGHT_COLOR;
    std::vector<engine::TemplateRef> particalPrefebsToInstantiate;
    // Idle instances per effect template, by template name.
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> pooledObjects;
    engine::Ref<engine::GameObject> bloodEffect;
    engine::Ref<engine::GameObject> mineHeroObject;
    engine::Ref<engine::GameObject> botHeroObject;
    // The match is decided and the player's hero stands: the camera zooms onto it.
    engine::Event<> zoomOnLooseApplied;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;

    // An inactive instance of effect n, from the pool or new; nullptr (logged) for an unknown n.
    engine::GameObject* getPooledObject(int n);
    void PlayAndDesotryEffect(int n, engine::Vec3 position, float seconds);
    void PlayAndDesotrySpawnEffect(engine::Vec3 position, float seconds, engine::Vec3 scale, bool flip);
    void PlayAndDesotrySpawnEffect(engine::Vec3 position, float seconds, float scale, bool flip) {
        PlayAndDesotrySpawnEffect(position, seconds, engine::Vec3{scale, scale, scale}, flip);
    }
    // Back to the pool of the first template with the object's tag; left alone when none has it.
    void destoryPooledObject(engine::GameObject* go);
    void destoryPooledSwanObject(engine::GameObject* go) { destoryPooledObject(go); }
    void PlayPooledEffect(engine::GameObject* go, engine::Vec3 position);

    // Where a placed tower may stand: slid in 0.3 steps until its box clears every placed tower.
    engine::Vec3 getPlacablePosition(engine::GameObject* templ, engine::Vec3 deployPoint, bool isLeft,
                                     bool isExtreamPos);
    // The angle of the vector from source to destination, in degrees.
    static float getAngle(engine::Vec3 source, engine::Vec3 destination);

    // The full-screen hit flash.
    void enableBlloodImage();

    // ---- battle HUD ----
    engine::Ref<engine::GameObject> hudCrwonOffline, hudCrown;
    engine::Ref<engine::GameObject> noNetIcon, OfflineObjTestTmp;
    engine::Ref<engine::Text> noNetIconText, textToChange;
    void start() override;
    void onEnable() override;
    // The campaign HUD in the campaign, the online HUD in online and bot matches.
    void TopHudActive();
    // The test marker shows exactly while the hub plays offline.
    void OfflinePlayTestObjTmp();
    void enableNetIcon(bool on);
    void SetTxtLAll();

    // ---- end of the match ----
    engine::Ref<MenuWinLose> menuWinLose;
    bool WaitforAck = false;
    // Longest wait for an advertisement to close before the result screen opens anyway (real time).
    static constexpr double AdWaitLimitSeconds = 30;

    // The result: the flag is the master status of the losing side. A battle ends once.
    void WonLoseOccured(bool isMaster);
    // A client whose result is fixed hands it to the returning opponent.
    void ReciveWonLoseOccuredDone(bool isWinOpponet, int collectedByOppenet, int loseByOppenet, float healthOppenetHero,
                                  float helthOppenetEnemy);
    void SendWonLoseOccuredDone();
    void CheckOpponentIsPresent();
    void AreYouThere();
    void YesIAmHere();
    void setWonLose(bool iswon);
    void OnDissConnectionAtResult();
    // Leaves the battle for the home scene (through the loading scene); online it disconnects first.
    void restartTheInGameToHome();
    // The result room properties, from the reader's point of view: none in a bot match or outside a room.
    static void WriteResultProperties(bool occurred, int heroStar, int enemyStar, int selfHealth, int enemyHealth);
    // What the opponent should read of this client's result.
    static void WriteResultForOpponent();

    // ---- rematch ----
    std::vector<int> listActorId;
    void Rematch();
    void AskOpponentForRematch();
    void AskOnlyOpponentForRematch();
    void LetsPlayAgain(int actorId);
    void AskRematchConfirmationOnAdClose();
    void SenderConfirmRematch(int actorId);
    void StartRematch();
    void GameReStart();
    void ResetList() { listActorId.clear(); }
    bool rematchStarted() const { return rematchStarted_; }

    void SendOfflineDictionary(engine::ValueIntMap) {}

    // ---- profile ----
    void ResendData();
    void receivedOppenetPlayerData(std::string name, int photoId, int cups, int totalGames, int onlineWins,
                                   int highestTrophies, int cardsFound, int highestWinStreak, std::string photoUrl,
                                   int bgIndex);

private:
    engine::Coroutine WinLoseStopSoundWait(bool flag);
    engine::Coroutine WinLoseMenuActive(bool isWon);
    engine::Coroutine CheckOpponentAvailability();
    engine::CoroutineHandle presenceCheck_;
    bool rematchStarted_ = false;
    engine::Coroutine returnAfter(engine::Ref<engine::GameObject> go, float seconds);
    engine::Coroutine bloodFlash();
    const std::string& templateTag(const std::string& templateName);
    std::map<std::string, std::string> templateTags_;
};
