#pragma once
// The battle controller: the battle clock and match timer with sudden death, the card catalogue,
// the hand of four slots with its preview card, elixir, and deployment of a tapped card.
// Face: units, towers and the match connection read the battle statics, the clock and the lane ends.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/EnemyType.h"
#include "core/LoadingScene.h"
#include "net/PhotonSuperclass.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"
#include "platform/engine/Time.h"
#include "platform/room/RoomService.h"

namespace engine {
class Image;
class Text;
class Scrollbar;
class Transform;
}  // namespace engine

class GameStarter;

class EnemySpwaner : public PhotonSuperclass {
public:
    // One card of the catalogue.
    struct SpwanButton {
        std::string enabledImage, disabledImage;
        int prize = 0;
        std::string name;
        bool isEnabled = false;
        EnemyType enemytype = EnemyType::Nun;
        engine::Vec2 spwanDistance{};
        engine::TemplateRef prefeb;
        void fields(engine::Fields& f);
    };
    // One hand slot.
    struct SpwanButtonInfo {
        engine::Ref<engine::GameObject> buttonObject;
        engine::Ref<engine::Image> image, imgClip;
        engine::Ref<engine::Text> text;
        int buttonIndex = 0;
        SpwanButton info;
        void fields(engine::Fields& f);
        void setEnabled(bool avail);
        void setInfo(const SpwanButton& b);
        void SetImageClip(float percentage);
        // Shakes the card's picture for `time` seconds (the hand shakes while elixir is full).
        void DoShakeImage(float time);
    };

    // ---- per-battle statics (read by units, towers and the match connection) ----
    static inline double initialTimeCaptured = 0;
    static inline double timeGameStarted = 0;
    static inline bool isFirstWaitTime = true;
    static inline bool isSuddenDeathActive = false;
    static inline bool isWinAfterSuddenDeath = false;
    static inline bool isWarm60Play = false;
    static inline bool IS_ONLINE_CONNECTION = true;
    static inline bool IS_ONLINE_BOTH_PLAYER_CONNECTED = false;
    static inline bool ResetBgImage = true;
    static inline bool isElixerBarFullTextVisible = false;
    static constexpr int MAX_ELIXIR = 10;
    static inline EnemySpwaner* enemySpwaner = nullptr;
    // The x of the lane's two ends as the scene sets them (units keep within them).
    static inline float leftExteremeX = -12;
    static inline float rightExteremeX = 12;

    // Battle time in seconds: the engine's scaled game time offline, the room's clock online.
    static double GetCurrentTime() {
        if (LoadingScene::IS_OFFLINE_MODE) return engine::Time::time();
        return engine::room::RoomService::client().serverTime();
    }
    static EnemySpwaner* GetEnemySpwaner() { return enemySpwaner; }
    static void Reset();
    static bool IsWinAfterSuddenDeath() { return isWinAfterSuddenDeath; }
    // Tests and a new process: every static back to its first value.
    static void ResetStatics();

    // ---- scene data ----
    std::vector<SpwanButton> list;
    std::vector<SpwanButtonInfo> buttonList;
    engine::Ref<engine::GameObject> leftExtereme, rightExtereme, leftExteremeForHut, rightExteremeForHut;
    engine::Ref<engine::GameObject> objTowerNotPlaceInfo;
    engine::Ref<engine::Text> txtYoucantplacebuildings;
    engine::Ref<engine::GameObject> leftAllieSpwaner, rightAllieSpwaner;
    engine::Ref<engine::Scrollbar> scrollbar, scrollbarInner;
    engine::Ref<engine::GameObject> barObjectOuter, imgBarShine;
    engine::Ref<engine::Text> txtElixer, txtElixerBarFull, txtNext, txtMax10, txtTimeLeft;
    engine::Ref<engine::Image> nextAllieToSpwan, imgMoveToButton, imgBlankBGCard;
    engine::Ref<engine::Text> remainingTimeText, txtCoundDownTime, txtSuddenDeath;
    engine::Ref<engine::GameObject> imgElixir;
    engine::Ref<engine::GameObject> objLoadingGame, objBtnPause, hudIngameButtom;
    std::vector<engine::Ref<engine::GameObject>> OnlineBgGameObjects;
    engine::Ref<engine::GameObject> OfflineBgGameObjects;
    engine::Ref<GameStarter> gameStarter;

    // ---- timer ----
    float timeWait3Sec = 180;
    float timeWait2Sec = 60;
    float timeWaitForSuddenDeathAnim = 4;
    bool isCoundDownTimeHold = false;
    bool isTimeLeft = false;

    // ---- hand and elixir ----
    int elixir = 0;
    bool isGameRunning = true;
    float timeBarUpdate = 0;
    double initialTimeBar = 0;
    std::vector<EnemyType> origionalRandomSequence, sequenceToGenerate;
    EnemyType lastAllieIndex = EnemyType::Nun;
    EnemyType nextAllieIndex = EnemyType::Nun;
    float yPosButtomHud = 0;
    // Start x of the shine streak, taken the first time it runs.
    float defaltX = 0;
    bool defaltXTaken = false;
    bool startProcessRan = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onDestroy() override;

    // Names of the scene items that are missing; a battle scene must have none.
    std::vector<std::string> missingSceneItems() const;

    // timer
    void CheckWinLooseCondition();
    void showTime(double timeLeft);
    void closeGame() { isGameRunning = false; }
    static std::string timeText(double v, bool clampNegative);
    // Charged part of the current elixir point; 0 until the first interval began.
    double chargeFraction() const;
    // Elixir interval for the elapsed regular time.
    float elixirInterval(double elapsed) const;

    // hand
    void setDefaultElixer();
    void fillAllButtons();
    void generateSequence();
    EnemyType spwanUniqueAllie();
    EnemyType findCorrectAllie();
    std::optional<SpwanButton> getRandomAllie();
    bool isAvailableOnScreen(EnemyType k) const;
    const SpwanButton* GetSpwanButtonByEnemyType(EnemyType k) const;
    std::string GetPrefabEnemy(EnemyType k) const;
    float GetEnemyPositionY(EnemyType k) const;
    void fillButton(int index);
    void hideAndFillButton(int index);
    void SetElixer();
    void setButtonsAvailability();
    void setButtonsClip(float elixer);
    void refreshBars();
    // Both bars to the whole points.
    void setBars();
    // Every slot's picture shakes for t seconds while elixir is full.
    void setDoShake(float time);
    // The deck this battle draws from, checked: every kind has a catalogue entry with a cost of 0
    // or more and at least six distinct kinds are left; otherwise the level-0 deck (logged).
    std::vector<EnemyType> battleDeck() const;

    // deployment
    void buttonClicked(int index);
    void buttonClicked0() { buttonClicked(0); }
    void buttonClicked1() { buttonClicked(1); }
    void buttonClicked2() { buttonClicked(2); }
    void buttonClicked3() { buttonClicked(3); }
    static bool isBuildingCard(EnemyType k);
    // Where a card tapped now lands (after the lane limits and the free-spot search).
    engine::Vec3 deploymentPoint(const SpwanButton& card, engine::Vec3 hero) const;
    void ShowTowerNotPlaceInfoOff();
    // The end sequence's last step: open the result screen and settle.
    void ShowResult();
    void SpwanEnemy(int index);

    // start
    void StartElixirProcess();
    void StartProcess();
    // The bottom HUD slides up to its place over 0.4 s; 0.6 s after the start it is put exactly there.
    void HudImageButtomActive();
    void SetDefoultPosButtomHud();
    // Closes and hides the room of a battle whose opponent never arrived.
    static void ResetPhotonNetwork();
    // Every 2 s from the start sequence: the slow-network icon of an online battle.
    void PingServer();
    static constexpr double SlowRoundTripMs = 300;
    static constexpr int BothPlayersDisconnectTimeoutMs = 3000;
    void setBg();
    void SetTxtLAll();

    // The deal and the refills run from these; the hand of a finished battle is left alone.
    engine::Coroutine StartElaxirCollection();
    // One interval's end: a point added (below the cap), the full-bar look (at the cap).
    void addElixirPoint();
    void elixirBarFullEffects();
    // The bar's effects: a punch per point (false), the frame's pulse while full (true).
    engine::Coroutine barEffect(bool isOuterObj);
    engine::Coroutine BarShineEffect();
    engine::Coroutine ElixerBarFull();
    engine::Coroutine ElixerBarFullAndDisable();
    // The preview card loses its grey after a moment.
    engine::Coroutine waitNextAllieColor();
    engine::Coroutine fillLater(int index, float wait);
    engine::Coroutine MoveImgToButton(int index);
    engine::Coroutine BattleStart();
    engine::Coroutine CoundDownWaitTime(int n);
    engine::Coroutine WaitTimeLeft(int n);
    // The double-elixir notice of the last minute.
    engine::Coroutine X2Alixer();
    engine::Coroutine ShowTextSuddenDeath(bool checkcondition);

    // Taps refused by the payment check this battle (a second tap in the same step).
    int refusedTaps = 0;

private:
    // A stand-in of a card's template for the free-spot search (none for a template that is no
    // placeable tower).
    engine::GameObject* placementProbe(const std::string& templ) const;
    mutable std::map<std::string, engine::Ref<engine::GameObject>> probes_;
    void regularTime(double v);
    void suddenDeath(double v);
    void showCenter(const std::string& text);
    SpwanButtonInfo* slot(int index);
    bool resultShown_ = false;
    int flights_ = 0;
};
