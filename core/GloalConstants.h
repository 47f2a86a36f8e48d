#pragma once
// The game data: the whole player state in statics (so it outlives scene changes), the card lists
// and stat sheets on the scene's game-data object, and the lookups every subsystem uses.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/DateTimeText.h"
#include "core/EnemyType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

// The saved-game types stand on top of this header (they read the state), so they are only named here.
class SavingData;
class UpgradeSystem;
struct SaveGameLoaded;

enum class PROFILE_PHOTO_ID : int32_t {
    DEFAULT_ID = 0, PHOTO_ID_1, PHOTO_ID_2, PHOTO_ID_3, PHOTO_ID_4, PHOTO_ID_5, PHOTO_ID_6, PHOTO_ID_7, PHOTO_ID_8,
    PHOTO_ID_9
};

class GloalConstants : public engine::Component {
public:
    // ---- the scene's game-data object -------------------------------------------------------
    static GloalConstants* instance;

    GloalConstants();
    ~GloalConstants() override;
    void awake() override;
    void onDestroy() override;
    // The start-up: preferences, sound, the saved game (read once per run), texts, server time.
    void start() override;
    // Saves whatever saved value changed this frame, so a gain survives a scene load or a crash.
    void lateUpdate() override;
    void onApplicationPause(bool paused) override;
    void onApplicationFocus(bool focused) override;
    void onApplicationQuit() override;

    // The saved game's full path in the data directory.
    std::string pathSavingData;
    void Init();
    // Sprite names of the default picture (0) and the nine built-in avatars.
    std::vector<std::string> ProfilePhotos{"ProfilePhoto0", "ProfilePhoto1", "ProfilePhoto2", "ProfilePhoto3",
                                           "ProfilePhoto4", "ProfilePhoto5", "ProfilePhoto6", "ProfilePhoto7",
                                           "ProfilePhoto8", "ProfilePhoto9"};

    // Stat sheets indexed by kind; an entry may be empty.
    std::vector<std::shared_ptr<const UpgradeSystem>> upgradeSystem;
    // Card lists indexed by kind (55 entries): level index, copies held, found flag (1/0).
    std::vector<int> upgradeLavels;
    std::vector<int> cardCollectedCount;
    std::vector<int> enemyCardFoundAndNotFound;
    // The chest bag in drawing order, and the campaign stars per level index.
    std::vector<int> chestSequence;
    std::vector<int> OfflineCollectedStar;

    // Loads the stat sheets (false and a logged message naming the kind when one is missing or short).
    bool LoadStatSheets(const std::string& dir);
    // Reads the scene's starting card lists (new-game.json); false leaves the built-in empty lists.
    bool LoadSceneCardLists(const std::string& file);
    // Makes loaded values safe to index: lists padded to 55, levels within the sheets, XP level 0..13,
    // bag entries 0..10, deck entries -1..54. The saved-game reader calls it after filling the fields.
    void SanitiseLoadedState();

    // ---- player values (saved unless noted) ----------------------------------------------------
    static int MY_GEMS, MY_COINS, MY_XP_LEVEL, MY_XP_COUNT;
    static int MY_DEFAULT_CUPS;  // not saved
    static int MY_CUPS;
    static std::string MY_NAME;
    static int MY_PHOTO_ID;
    static std::optional<std::string> MY_PHOTO_URL;
    static int MY_WINS, MY_TOTAL_GAMES, MY_THREE_SHILD_WIN, MY_HIGHEST_TROPHY_OR_CUP;
    static int MY_LOGIN_STREAK_DAY, MY_HIGHEST_LOGIN_STREAK, MY_WIN_STREAK, MY_HIGHEST_WIN_STREAK;
    // Not saved: the value before the last gain, for the top bar's count-up.
    static int MY_OLD_GEMS, MY_OLD_COINS, MY_OLD_XP_LEVEL, MY_OLD_XP_COUNT, MY_OLD_CUPS;

    static constexpr std::array<int, 13> XP_PROGRESSION{0, 20, 50, 100, 200, 400, 1000, 2000, 5000, 10000, 30000,
                                                        40000, 80000};
    static constexpr int MAX_XP_LEVEL = 13;

    static bool IS_FTUE_ON, IS_FTUE_ON_MENU, IS_FTUE_ON_MENU_BATTLE, IS_FTUE_ON_ONLINE_BUTTON,
        IS_FTUE_ON_MENU_CARD_CHANGE;
    static bool IsGoogleRewardGiven, IsFacebookRewardGiven;

    static int LANGUAGE_TYPE;  // a LanguageType value; 2 is Hindi
    static int SHOW_POPUP_HEALTH_25_PER;
    static constexpr int SHOW_POPUP_HEALTH_25_PER_MAX = 3;
    static int MY_PLAY_WITH_FRIEND_ROOM_CODE;
    static constexpr int NameMaxLimit = 13;
    static int PlayerBgIndex;
    static bool IsHeroWin;

    // ---- shared per-match flags (not saved) -----------------------------------------------------
    static bool isMasterClient, isOpponentConnected, isOpponentBoatMode, isWinLoseOccured, DestroyAllGameObjects,
        PauseUserGameInBoatMode, IsIngame, IS_PAUSE, CHECK_FOR_CHEST_ANIM;
    static double initialTimeCapturedOnPlayerLeftRoom;
    static float timeWait3Sec;
    static std::string ROOM_NAME;

    // ---- server configuration (defaults until the welcome reply) -----------------------------------
    static bool TARVO_ANALYTICS_ENABELED, TARVO_AD_ENABELED;
    static float OPPONENT_SEARCHING_TIME, OPPONENT_BOAT_TIME_MIN, OPPONENT_BOAT_TIME_MAX;
    static std::vector<int> cupsSlabs, cupsGapAllowed;  // the server may send any length
    static int cupsGapHardCapWaitTime;
    static double VersionOnServer;
    static bool CONFIG_RECIEVED, ServerDataLoaded, GoogleEnable, GoogleAutoGameStartEnable, IsDebugLogOn, IsDebugOn;
    static std::string CountryName;

    static constexpr int TOTAL_NON_DISPLAY_CARDS = 3;

    // Field names of the game server's JSON bodies.
    static constexpr const char* ATTRIBUTE_APP_ID = "appId";
    static constexpr const char* ATTRIBUTE_SECRET_KEY = "secretKey";
    static constexpr const char* ATTRIBUTE_USER_ID = "userId";
    static constexpr const char* FEEDBACK_MESSAGE = "message";
    static constexpr const char* GOOGLE_ID_ATTRIBUTE_STRING = "g_id";
    static constexpr const char* FB_ID_ATTRIBUTE_STRING = "fb_id";
    static constexpr const char* ATTRIBUTE_deviceId = "deviceId";
    static constexpr const char* ATTRIBUTE_gameAliveUserId = "gameAliveUserId";
    static constexpr const char* ATTRIBUTE_advtId = "advtId";
    static constexpr const char* ATTRIBUTE_deviceModel = "deviceModel";
    static constexpr const char* ATTRIBUTE_resolution = "resolution";
    static constexpr const char* ATTRIBUTE_referrer = "referrer";
    static constexpr const char* ATTRIBUTE_appVersion = "appVersion";
    static constexpr const char* ATTRIBUTE_utm_source = "utm_source";
    static constexpr const char* ATTRIBUTE_utm_term = "utm_term";
    static constexpr const char* ATTRIBUTE_utm_content = "utm_content";
    static constexpr const char* ATTRIBUTE_utm_campaign = "utm_campaign";
    static constexpr const char* ATTRIBUTE_Other_Users = "otherUsers";
    static constexpr const char* ATTRIBUTE_Expiry = "expiry";
    static constexpr const char* ATTRIBUTE_additionalData = "additionalData";
    static constexpr const char* ATTRIBUTE_Android_Notification_Id = "android_notificaion_id";
    static constexpr const char* ATTRIBUTE_Ios_Notification_Id = "ios_notificaion_id";
    static constexpr const char* ATTRIBUTE_type = "type";
    static constexpr const char* SAVE_STORAGE_KEY = "gameData";
    static constexpr const char* ATTRIBUTE_name = "name";
    static constexpr const char* XP_LEVEL_ATTRIBUTE_STRING = "XpLevel";
    static constexpr const char* XP_COUNT_ATTRIBUTE_STRING = "XpCount";
    static constexpr const char* OFFLINE_LEVEL_COUNT_ATTRIBUTE_STRING = "OfflineLevelCount";

    // ---- chest slots ------------------------------------------------------------------------
    static std::array<int, 4> CHEST_ADDED_LIST;
    static std::string strRMSStartTimeSlot1, strRMSStartTimeSlot2, strRMSStartTimeSlot3, strRMSStartTimeSlot4;
    static std::string strRMSChestTypeSlot1, strRMSChestTypeSlot2, strRMSChestTypeSlot3, strRMSChestTypeSlot4;
    static std::string strRMSChestStateSlot1, strRMSChestStateSlot2, strRMSChestStateSlot3, strRMSChestStateSlot4;
    static int strRMSChestGemSlot1, strRMSChestGemSlot2, strRMSChestGemSlot3, strRMSChestGemSlot4;

    // ---- decks and card counters ---------------------------------------------------------------
    static std::array<int, 8> battleDectNo1, battleDectNo2, battleDectNo3;
    static int TOTAL_CARDS, FOUND_CARDS, COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL, UPDATE_LEVEL_FOR_NEW_CARD,
        COUNTER_NEW_ENEMY;
    static constexpr std::array<EnemyType, 6> STARTER_CANDIDATES{EnemyType::DWARF_HUT, EnemyType::SMALL_SOLDIER,
                                                                  EnemyType::IRON_ROBO_MINI,
                                                                  EnemyType::ARMERED_RIFILE_MAN, EnemyType::SWINE,
                                                                  EnemyType::DRAGON};

    // Every static back to its value at process start (a new process, or a test).
    static void ResetStatics();

    // ---- saving -----------------------------------------------------------------------------
    // Builds the record once, hands it to the saved-game file, then queues the cloud copy when the
    // player is signed in. Never throws: a failure is logged, returns false and stays pending
    // (SaveDirty) for the next save.
    static bool SavingData();
    // The same, only when the saved part of the state differs from what was last written (cheap to
    // call every frame); a failed write is retried no sooner than SaveGame::RetryDelaySeconds later.
    static bool SaveIfChanged();
    // Tests: stands in for the file write (a full disk, say).
    static std::function<bool(const ::SavingData& record)> SaveWriter;
    static int SaveCount;  // saves requested since process start
    static bool SaveDirty;

    static void Log(const std::string& text);

    // ---- the saved game's text and its application ------------------------------------------------
    static std::string getJSonString();
    // Reads the file (with its recovery: kept aside, backup, key-by-key first-run values).
    SaveGameLoaded RetriveFromJSON();
    // Applies a record, or sets up a first run (which writes the file at once).
    void SetGameData(const std::optional<::SavingData>& record);
    // Applies a copy fetched from the server. False, with the state untouched, when it is unusable.
    static bool setJSonString(const std::string& json);
    static void ResetGame();
    // Completes the sign-in on the login screen after a fetched copy (the login flow sets this).
    static std::function<void(bool applied)> OnCloudCopyApplied;

    // ---- time -------------------------------------------------------------------------------
    using Instant = DateTimeText::Instant;
    static Instant TIME_GLOBAL;                 // the last server time received
    static double TIME_DIFF_GLOBAL_AND_LOCAL;   // seconds to add to the device clock for server time
    static bool SERVER_TIME_SET, loadedGameData, Inited, setProfilePhoto;
    // A server-time reply (milliseconds since 1970 UTC) sets the offset.
    static void SetServerTime(int64_t serverMillis);
    static void ResetSeverTime();
    static Instant GetSeverTime();
    static bool IsServerTimeAvailable();
    // Whole seconds left on a timer; never 0 or less while server time is unknown.
    static int64_t GetTimeRemaning(Instant start, double requiredSeconds);
    // A stored start time; an unreadable one restarts the timer at the corrected now (logged).
    static Instant ReadTimerStart(const std::string& text);
    static bool CheckInternetConnectionNew();
    bool IsNetWorkAvailable() const { return CheckInternetConnectionNew(); }

    // ---- app version and leaving ------------------------------------------------------------------
    // The app's own version text (setting "appVersion").
    static std::string AppVersion();
    static bool IsForceUpdate();
    static void setVersionOnServer(double version);
    static void CloseGame();
    static void Quit();
    // The app's store page and the privacy-policy page (settings "services.app.url" and
    // "services.app.privacyPolicy"), and opening one of them in the browser.
    static std::string appUrl();
    static std::string privacyPolicy();
    static bool OpenAddress(const std::string& url);

    // ---- the opponent's profile (not saved) -------------------------------------------------------
    static std::string opponentName, opponentPhotoUrl;
    static int opponentCups, opponentPhotoId, opponentTotalGames, opponentOnlineWins, opponentHighestTrophies,
        opponentCardFound, OpponentBgIndex, ENEMY_CUPS;
    static std::optional<std::string> MY_PHOTO, OPPONENT_PHOTO;  // downloaded photos (sprite names)
    static int getEnemyCups() { return ENEMY_CUPS; }
    static void SetEnemyCup(int cups) { ENEMY_CUPS = cups; }
    std::string GetOppenetPhoto(int photoId) const;
    std::string GetMyPhoto() const;
    static void setOpponentProfilePhoto(const std::optional<std::string>& sprite);
    static void resetOpponentProfilePhoto() { OPPONENT_PHOTO.reset(); }
    // The account photo has arrived as a sprite: it becomes the photo of id 0; the first time (pref
    // "ProfilePhotoSet" not "True") the account's name and that photo are also taken as the player's.
    static void setMyProfilePhoto(const std::optional<std::string>& sprite);

    // ---- player values ---------------------------------------------------------------------
    static int GetMyGems() { return MY_GEMS; }
    static int GetMyCoins() { return MY_COINS; }
    static int getMyXPCount() { return MY_XP_COUNT; }
    static int getMyCups() { return MY_CUPS; }
    static int getMY_HIGHEST_TROPHY_OR_CUP() { return MY_HIGHEST_TROPHY_OR_CUP; }
    static int GetMY_HIGHEST_LOGIN_STREAK() { return MY_HIGHEST_LOGIN_STREAK; }
    static int GetMY_LOGIN_STREAK_DAY() { return MY_LOGIN_STREAK_DAY; }
    static int GetMY_HIGHEST_WIN_STREAK() { return MY_HIGHEST_WIN_STREAK; }
    static int getMYPhotoID() { return MY_PHOTO_ID; }
    static int GetMy_WINS() { return MY_WINS; }
    static int GetMY_THREE_SHILD_WIN() { return MY_THREE_SHILD_WIN; }
    static int GetMY_TOTAL_GAMES() { return MY_TOTAL_GAMES; }
    static int GetMyXpLevel();

    static void SetMyGems(int amount);
    static void SetMyCoins(int amount);
    static void SetMyVideoCoins(int amount);
    static void SetMyXpCount(int amount);
    static void SetMyCups(int amount);
    static void SetMyLostCups(int amount);
    static void SetMy_WINS(int amount);
    static void SetMY_THREE_SHILD_WIN(int amount);
    static void SetMY_TOTAL_GAMES(int amount);
    static void SetMY_LOGIN_STREAK_DAY(int amount);
    static void SetMY_WIN_STREAK(bool won);

    static std::string getMyName();
    static void SetMyName(const std::string& name);
    // The text cut to its first NameMaxLimit characters (code points, never inside one).
    static std::string getMaxLimitCharcterLength(const std::string& text);
    // Valid UTF-8: broken bytes become U+FFFD, so no text can break the saved game's writer.
    static std::string MakeValidUtf8(const std::string& text);
    static void SetMyPhotoId(int id) { MY_PHOTO_ID = id; }
    static std::optional<std::string> getMyPhotoUrl() { return MY_PHOTO_URL; }
    static void setMyPhotoUrl(const std::optional<std::string>& url);

    static int GetSHOW_POPUP_HEALTH_25_PER() { return SHOW_POPUP_HEALTH_25_PER; }
    static void SetSHOW_POPUP_HEALTH_25_PER();
    static void SetLanguageType(int language);
    static int GetCoinFromGemsCalculate(int coins);

    // ---- catalogue lookups (any value is accepted) -----------------------------------------------
    static CardTypeRarity GetCardTypeRarity(EnemyType kind);
    static CardType GetCardType(EnemyType kind);
    static int GetElixerEnemyType(EnemyType kind);
    static std::string GetEnglishNameCardTypeEnemy(EnemyType kind);
    static std::string GetNameCardTypeEnemy(EnemyType kind);
    static EnemyType GetEnemyTypeFromInt(int value);
    static std::string GetEnemyTypeName(EnemyType kind);  // the enum member's name, "" when none
    int GetLevelStartOnCardType(EnemyType kind) const;

    // ---- stat lookups --------------------------------------------------------------------------
    int GetLevelUpgradeOfEnemyType(EnemyType kind) const;
    int getMaxUpgradeLevel(EnemyType kind) const;
    bool isMaxUpgraded(EnemyType kind) const;

    float getHealth(EnemyType kind) const;
    float getHealth(EnemyType kind, int levelUpgrade) const;
    float getMovementSpeed(EnemyType kind) const;
    float getDelayAfterAttack(EnemyType kind) const;
    float getDelayBeforeAttack(EnemyType kind) const;
    float getAttackSight(EnemyType kind) const;
    float getDamage(EnemyType kind) const;
    float getDamage(EnemyType kind, int levelUpgrade) const;
    float getArrowDamage(EnemyType kind) const;
    float getGroundAttackRange(EnemyType kind) const;
    float getSpwaningTime(EnemyType kind) const;
    float getSpwaningTime(EnemyType kind, int levelUpgrade) const;
    float getLifeSpan(EnemyType kind) const;
    float getLifeSpan(EnemyType kind, int levelUpgrade) const;
    float getDeathDamage(EnemyType kind) const;
    float getCrownTowerDamage(EnemyType kind) const;
    float getSpawnDamage(EnemyType kind) const;

    float getHealthNextLevel(EnemyType kind) const;
    float getDamageNextLevel(EnemyType kind) const;
    float getArrowDamageNextLevel(EnemyType kind) const;
    float getLifeSpanNextLevel(EnemyType kind) const;
    float getDeathDamageNextLevel(EnemyType kind) const;
    float getCrownTowerDamageNextLevel(EnemyType kind) const;
    float getSpawnDamageNextLevel(EnemyType kind) const;

    engine::Vec3 getBoxColliderSize(EnemyType kind) const;
    engine::Vec3 getMillieBoxColliderStart(EnemyType kind) const;
    engine::Vec3 getArialCollisionStart(EnemyType kind) const;
    engine::Vec3 getArialCollisionSize(EnemyType kind) const;
    engine::Vec3 getGroundPositionToCheck(EnemyType kind) const;

    // What a missing sheet answers: keep the template's value.
    static constexpr float MISSING_SHEET_VALUE = -1.0f;

    // ---- card collection -----------------------------------------------------------------------
    static std::array<int, 8>& GetRMSBattleDeck(int deckNumber);
    static void SetRMSBattleDeck(int deckNumber, int slot, EnemyType kind);
    void SetSaveUpgradeLevelUPEnemyType(EnemyType kind);
    void SetSaveCardCEnemyType(EnemyType kind, int copies);
    int GetCardCollectedCount(EnemyType kind) const;
    bool IsCardFound(EnemyType kind) const;
    static void SetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(int copies);
    static int GetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL();
    static int GetUPDATE_LEVEL_FOR_NEW_CARD();
    static bool IsReadyToUnlockNewCardBaseOnXpLevel();
    // The copies to collect before the next new card at a step; the last one past the end of the list.
    static int NewCardThreshold(int step);
    EnemyType GetNewCardEnemyTypeFromNewMethod();
    EnemyType GetNewCardEnemyTypeFromNewMethod(CardTypeRarity rarity);
    void SaveNewEnemyTypeFoundCard(EnemyType kind);
    void CalculateFoundCard();
    static EnemyType GetRandomEnemy();
    static bool Get_IS_FTUE_ON_MENU_CARD_CHANGE();
    static bool CheckedIS_FTUE_ON_MENU_CARD_CHANGE() { return Get_IS_FTUE_ON_MENU_CARD_CHANGE(); }
    static void Set_IS_FTUE_ON_MENU_CARD_CHANGE() { IS_FTUE_ON_MENU_CARD_CHANGE = false; }
    static void Set_IS_FTUE_ON_MENU_CARD_CHANGE(bool on) { IS_FTUE_ON_MENU_CARD_CHANGE = on; }

    // ---- chest slots -------------------------------------------------------------------------
    static void loadChestListRms();
    static void SetChestValue(int slot, int value);
    static bool addChest(int chestType);
    static bool IsChestSlotFull();
    static std::string GetStrRMSStartTime(int slot);
    static std::string GetStrRMSChestType(int slot);
    static std::string GetStrRMSChestState(int slot);
    static int GetStrRMSGem(int slot);
    static void SetStrRMSStartTime(int slot, const std::string& value);
    static void SetStrRMSChestType(int slot, const std::string& value);
    static void SetStrRMSChestState(int slot, const std::string& value);
    static void SetStrRMSGem(int slot, int gems);

private:
    static bool writeRecord(const ::SavingData& record);
    static void queueCloudCopy();
    bool surplus_ = false;  // a second game-data object of the run: does nothing
    static void refreshTopBar();
    const UpgradeSystem* sheet(EnemyType kind, bool isHealth) const;
    float statAt(EnemyType kind, std::vector<float> UpgradeSystem::*field, int level, bool isHealth) const;
    float statOwn(EnemyType kind, std::vector<float> UpgradeSystem::*field, bool isHealth = false) const;
    float statNext(EnemyType kind, std::vector<float> UpgradeSystem::*field) const;
    engine::Vec3 vecOwn(EnemyType kind, std::vector<engine::Vec3> UpgradeSystem::*field) const;
    void markFound(EnemyType kind);
    int countFound() const;
};
