/*
 * Keeps the player's profile, cards, chests and match flags as statics, plus one live component
 * that owns the stat sheets and card lists. ResetStatics sets the first values before main and
 * again when the live component is destroyed; awake chooses that component and runs Init. Stat
 * getters index a kind's sheet by the level in upgradeLavels, clamped to the sheet. Card, deck and
 * chest-text setters store through SavingData, while the won-chest list and several counters go to
 * Prefs.
 */
#include "core/GloalConstants.h"

#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "battle/OfflineLevels.h"
#include "cards/Card.h"
#include "cards/MenuChestInfo.h"
#include "core/CatalogueTexts.h"
#include "core/StatSheets.h"
#include "core/UnitCatalogue.h"
#include "core/Util.h"
#include "menus/TopBarRefresh.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

namespace {

// Adding setters add in 64 bits and saturate, so a huge grant or a corrupt balance never wraps.
int saturatingAdd(int a, int b) {
    int64_t s = static_cast<int64_t>(a) + b;
    // 2147483647 + 5 is 2147483652 in 64 bits and comes back as 2147483647.
    return static_cast<int>(std::clamp<int64_t>(s, INT32_MIN, INT32_MAX));
}

bool validSlot(int slot) { return slot >= 0 && slot < 4; }

const char* PREF_COUNTER_NEW_ENEMY = "COUNTER_NEW_ENEMY";
const char* PREF_UPDATE_LEVEL_FOR_NEW_CARD = "UPDATE_LEVEL_FOR_NEW_CARD";
const char* PREF_COUNTER_CARD_UPDATED = "COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL";
const char* MISSING_SHEET = "Upgrade System could not find the player";
const char* MISSING_SHEET_HEALTH = "Upgrade System could not find the player char Index = ";

// Lets the four separate statics be reached by slot number. A slot outside 0..3 gives null, so
// callers test either the slot or the pointer; the three helpers below work the same way.
std::string* startTimeSlot(int slot) {
    static std::string* s[4] = {&GloalConstants::strRMSStartTimeSlot1, &GloalConstants::strRMSStartTimeSlot2,
                                &GloalConstants::strRMSStartTimeSlot3, &GloalConstants::strRMSStartTimeSlot4};
    return validSlot(slot) ? s[slot] : nullptr;
}
std::string* chestTypeSlot(int slot) {
    static std::string* s[4] = {&GloalConstants::strRMSChestTypeSlot1, &GloalConstants::strRMSChestTypeSlot2,
                                &GloalConstants::strRMSChestTypeSlot3, &GloalConstants::strRMSChestTypeSlot4};
    return validSlot(slot) ? s[slot] : nullptr;
}
std::string* chestStateSlot(int slot) {
    static std::string* s[4] = {&GloalConstants::strRMSChestStateSlot1, &GloalConstants::strRMSChestStateSlot2,
                                &GloalConstants::strRMSChestStateSlot3, &GloalConstants::strRMSChestStateSlot4};
    return validSlot(slot) ? s[slot] : nullptr;
}
int* chestGemSlot(int slot) {
    static int* s[4] = {&GloalConstants::strRMSChestGemSlot1, &GloalConstants::strRMSChestGemSlot2,
                        &GloalConstants::strRMSChestGemSlot3, &GloalConstants::strRMSChestGemSlot4};
    return validSlot(slot) ? s[slot] : nullptr;
}

// Only lengthens: a list that is already long enough keeps its size and values, and new places
// read 0.
void padList(std::vector<int>& list) {
    if (list.size() < static_cast<size_t>(ENEMY_TYPE_COUNT)) list.resize(ENEMY_TYPE_COUNT, 0);
}

}  // namespace

// ---- statics ------------------------------------------------------------------------------------

GloalConstants* GloalConstants::instance = nullptr;

// The plain values here are zero until ResetStatics fills them in, so a first value belongs there,
// not at the definition.
int GloalConstants::MY_GEMS, GloalConstants::MY_COINS, GloalConstants::MY_XP_LEVEL, GloalConstants::MY_XP_COUNT;
int GloalConstants::MY_DEFAULT_CUPS, GloalConstants::MY_CUPS;
std::string GloalConstants::MY_NAME;
int GloalConstants::MY_PHOTO_ID;
std::optional<std::string> GloalConstants::MY_PHOTO_URL;
int GloalConstants::MY_WINS, GloalConstants::MY_TOTAL_GAMES, GloalConstants::MY_THREE_SHILD_WIN,
    GloalConstants::MY_HIGHEST_TROPHY_OR_CUP;
int GloalConstants::MY_LOGIN_STREAK_DAY, GloalConstants::MY_HIGHEST_LOGIN_STREAK, GloalConstants::MY_WIN_STREAK,
    GloalConstants::MY_HIGHEST_WIN_STREAK;
int GloalConstants::MY_OLD_GEMS, GloalConstants::MY_OLD_COINS, GloalConstants::MY_OLD_XP_LEVEL,
    GloalConstants::MY_OLD_XP_COUNT, GloalConstants::MY_OLD_CUPS;
bool GloalConstants::IS_FTUE_ON, GloalConstants::IS_FTUE_ON_MENU, GloalConstants::IS_FTUE_ON_MENU_BATTLE,
    GloalConstants::IS_FTUE_ON_ONLINE_BUTTON, GloalConstants::IS_FTUE_ON_MENU_CARD_CHANGE;
bool GloalConstants::IsGoogleRewardGiven, GloalConstants::IsFacebookRewardGiven;
int GloalConstants::LANGUAGE_TYPE, GloalConstants::SHOW_POPUP_HEALTH_25_PER, GloalConstants::MY_PLAY_WITH_FRIEND_ROOM_CODE,
    GloalConstants::PlayerBgIndex;
bool GloalConstants::IsHeroWin;
bool GloalConstants::isMasterClient, GloalConstants::isOpponentConnected, GloalConstants::isOpponentBoatMode,
    GloalConstants::isWinLoseOccured, GloalConstants::DestroyAllGameObjects, GloalConstants::PauseUserGameInBoatMode,
    GloalConstants::IsIngame, GloalConstants::IS_PAUSE, GloalConstants::CHECK_FOR_CHEST_ANIM;
double GloalConstants::initialTimeCapturedOnPlayerLeftRoom;
float GloalConstants::timeWait3Sec;
std::string GloalConstants::ROOM_NAME;
bool GloalConstants::TARVO_ANALYTICS_ENABELED, GloalConstants::TARVO_AD_ENABELED;
float GloalConstants::OPPONENT_SEARCHING_TIME, GloalConstants::OPPONENT_BOAT_TIME_MIN,
    GloalConstants::OPPONENT_BOAT_TIME_MAX;
std::vector<int> GloalConstants::cupsSlabs{300, 500, 1000, 1500}, GloalConstants::cupsGapAllowed{300, 500, 1500, 3500};
int GloalConstants::cupsGapHardCapWaitTime;
double GloalConstants::VersionOnServer;
bool GloalConstants::CONFIG_RECIEVED, GloalConstants::ServerDataLoaded, GloalConstants::GoogleEnable,
    GloalConstants::GoogleAutoGameStartEnable, GloalConstants::IsDebugLogOn, GloalConstants::IsDebugOn;
std::string GloalConstants::CountryName;
std::array<int, 4> GloalConstants::CHEST_ADDED_LIST;
std::string GloalConstants::strRMSStartTimeSlot1, GloalConstants::strRMSStartTimeSlot2,
    GloalConstants::strRMSStartTimeSlot3, GloalConstants::strRMSStartTimeSlot4;
std::string GloalConstants::strRMSChestTypeSlot1, GloalConstants::strRMSChestTypeSlot2,
    GloalConstants::strRMSChestTypeSlot3, GloalConstants::strRMSChestTypeSlot4;
std::string GloalConstants::strRMSChestStateSlot1, GloalConstants::strRMSChestStateSlot2,
    GloalConstants::strRMSChestStateSlot3, GloalConstants::strRMSChestStateSlot4;
int GloalConstants::strRMSChestGemSlot1, GloalConstants::strRMSChestGemSlot2, GloalConstants::strRMSChestGemSlot3,
    GloalConstants::strRMSChestGemSlot4;
std::array<int, 8> GloalConstants::battleDectNo1, GloalConstants::battleDectNo2, GloalConstants::battleDectNo3;
int GloalConstants::TOTAL_CARDS, GloalConstants::FOUND_CARDS, GloalConstants::COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL,
    GloalConstants::UPDATE_LEVEL_FOR_NEW_CARD, GloalConstants::COUNTER_NEW_ENEMY;
std::function<bool(const SavingData&)> GloalConstants::SaveWriter;
std::function<void(bool)> GloalConstants::OnCloudCopyApplied;
GloalConstants::Instant GloalConstants::TIME_GLOBAL;
double GloalConstants::TIME_DIFF_GLOBAL_AND_LOCAL;
bool GloalConstants::SERVER_TIME_SET, GloalConstants::loadedGameData, GloalConstants::Inited,
    GloalConstants::setProfilePhoto;
std::string GloalConstants::opponentName, GloalConstants::opponentPhotoUrl;
int GloalConstants::opponentCups, GloalConstants::opponentPhotoId, GloalConstants::opponentTotalGames,
    GloalConstants::opponentOnlineWins, GloalConstants::opponentHighestTrophies, GloalConstants::opponentCardFound,
    GloalConstants::OpponentBgIndex, GloalConstants::ENEMY_CUPS;
std::optional<std::string> GloalConstants::MY_PHOTO, GloalConstants::OPPONENT_PHOTO;
int GloalConstants::SaveCount;
bool GloalConstants::SaveDirty;

namespace {
// Runs before main so the statics hold their process-start values without a call.
const bool staticsReady = (GloalConstants::ResetStatics(), true);
}  // namespace

// First run through staticsReady, which must stay below the definitions it resets: within one
// source file dynamic initialisation follows definition order, so a string or vector defined after
// it would be touched before it is constructed. SaveWriter and OnCloudCopyApplied are left alone,
// so installed handlers outlive a reset.
void GloalConstants::ResetStatics() {
    MY_GEMS = 10;
    MY_COINS = 100;
    MY_XP_LEVEL = 0;
    MY_XP_COUNT = 0;
    // Must be set before MY_CUPS, which copies it on the next line.
    MY_DEFAULT_CUPS = 100;
    MY_CUPS = MY_DEFAULT_CUPS;
    MY_NAME.clear();
    MY_PHOTO_ID = 0;
    MY_PHOTO_URL.reset();
    MY_WINS = MY_TOTAL_GAMES = MY_THREE_SHILD_WIN = MY_HIGHEST_TROPHY_OR_CUP = 0;
    MY_LOGIN_STREAK_DAY = MY_HIGHEST_LOGIN_STREAK = MY_WIN_STREAK = MY_HIGHEST_WIN_STREAK = 0;
    MY_OLD_GEMS = 0;
    MY_OLD_COINS = 100;
    MY_OLD_XP_LEVEL = MY_OLD_XP_COUNT = MY_OLD_CUPS = 0;
    IS_FTUE_ON = IS_FTUE_ON_MENU = IS_FTUE_ON_MENU_BATTLE = IS_FTUE_ON_ONLINE_BUTTON = IS_FTUE_ON_MENU_CARD_CHANGE = true;
    IsGoogleRewardGiven = IsFacebookRewardGiven = false;
    LANGUAGE_TYPE = 0;
    SHOW_POPUP_HEALTH_25_PER = 0;
    MY_PLAY_WITH_FRIEND_ROOM_CODE = 0;
    PlayerBgIndex = 0;
    IsHeroWin = true;
    isMasterClient = false;
    isOpponentConnected = true;
    isOpponentBoatMode = isWinLoseOccured = DestroyAllGameObjects = PauseUserGameInBoatMode = false;
    IsIngame = IS_PAUSE = CHECK_FOR_CHEST_ANIM = false;
    initialTimeCapturedOnPlayerLeftRoom = -1.0;
    timeWait3Sec = 3.0f;
    ROOM_NAME.clear();
    TARVO_ANALYTICS_ENABELED = false;
    TARVO_AD_ENABELED = true;
    OPPONENT_SEARCHING_TIME = 40;
    OPPONENT_BOAT_TIME_MIN = 17;
    OPPONENT_BOAT_TIME_MAX = 23;
    cupsSlabs = {300, 500, 1000, 1500};
    cupsGapAllowed = {300, 500, 1500, 3500};
    cupsGapHardCapWaitTime = 3;
    VersionOnServer = -1.0;
    CONFIG_RECIEVED = ServerDataLoaded = false;
    GoogleEnable = true;
    GoogleAutoGameStartEnable = IsDebugLogOn = IsDebugOn = false;
    CountryName = "Default";
    // -1 marks a free slot; addChest searches for exactly this value.
    CHEST_ADDED_LIST = {-1, -1, -1, -1};
    // Slots 0..3 are valid, so the helpers cannot return null here.
    for (int s = 0; s < 4; ++s) {
        startTimeSlot(s)->clear();
        chestTypeSlot(s)->clear();
        chestStateSlot(s)->clear();
        *chestGemSlot(s) = 0;
    }
    // -1 stands for a deck place without a card; 0 would mean the hero.
    battleDectNo1.fill(-1);
    battleDectNo2.fill(-1);
    battleDectNo3.fill(-1);
    TOTAL_CARDS = FOUND_CARDS = COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL = UPDATE_LEVEL_FOR_NEW_CARD = 0;
    // One below the first category, so that the first advanceCategory lands on 0.
    COUNTER_NEW_ENEMY = -1;
    SaveCount = 0;
    SaveDirty = false;
    TIME_GLOBAL = Instant{};
    TIME_DIFF_GLOBAL_AND_LOCAL = 0;
    SERVER_TIME_SET = loadedGameData = Inited = setProfilePhoto = false;
    opponentName.clear();
    opponentPhotoUrl.clear();
    opponentCups = opponentPhotoId = opponentTotalGames = opponentOnlineWins = opponentHighestTrophies =
        opponentCardFound = OpponentBgIndex = ENEMY_CUPS = 0;
    MY_PHOTO.reset();
    OPPONENT_PHOTO.reset();
}

// ---- the component --------------------------------------------------------------------------

GloalConstants::GloalConstants()
    : upgradeLavels(ENEMY_TYPE_COUNT, 0), cardCollectedCount(ENEMY_TYPE_COUNT, 0),
      enemyCardFoundAndNotFound(ENEMY_TYPE_COUNT, 0) {}

// A surplus copy going away must not clear the pointer to the live one.
GloalConstants::~GloalConstants() {
    if (instance == this) instance = nullptr;
}

void GloalConstants::awake() {
    // One game-data object per run: a later scene's copy stays inert, so the loaded card lists are
    // never swapped for a scene's starting lists and the file is never read twice.
    if (instance && instance != this && loadedGameData) {
        surplus_ = true;
        Log("game data already loaded; this copy stays inactive");
        return;
    }
    // Also reached when an earlier instance exists but has not loaded its data; this one then
    // takes its place.
    instance = this;
    Init();
    if (gameObject()) engine::dontDestroyOnLoad(gameObject());
}

void GloalConstants::onDestroy() {
    // A surplus or replaced copy leaves here, so its end does not wipe the player state in use.
    if (instance != this) return;
    instance = nullptr;
    // The loaded game data (the stat sheets above all) lived on this object, and the player state
    // came with it: both go back to their first values, so the next game-data object loads them
    // again as a new run does, instead of standing empty beside a flag that says all is loaded.
    ResetStatics();
}

// Loads into a local set first, so a failure leaves the sheets already held untouched.
bool GloalConstants::LoadStatSheets(const std::string& dir) {
    std::string error;
    StatSheets::Sheets sheets;
    if (!StatSheets::LoadDirectory(dir, sheets, error)) {
        engine::log::error(error);
        return false;
    }
    upgradeSystem = std::move(sheets);
    return true;
}

// Takes all five lists or none: they are read into locals, and the members change only after the
// last one has passed. A file without a readable list leaves the present state as it was.
bool GloalConstants::LoadSceneCardLists(const std::string& file) {
    auto text = engine::Files::readFile(file, 1u << 20);
    if (!text) {
        engine::log::error("new-game card lists: cannot read " + file);
        return false;
    }
    // The false argument turns parse exceptions off; bad JSON comes back as a discarded value,
    // tested below.
    auto j = nlohmann::json::parse(*text, nullptr, false);
    auto readList = [&](const char* key, std::vector<int>& out) {
        // The object test has to come first, because contains and the key lookup make sense on an
        // object only.
        if (!j.is_object() || !j.contains(key) || !j[key].is_array()) return false;
        std::vector<int> v;
        for (auto& e : j[key]) {
            if (!e.is_number_integer()) return false;
            v.push_back(e.get<int>());
        }
        // Written only once each element has proved to be an integer, so a half-read list never
        // gets out.
        out = std::move(v);
        return true;
    };
    std::vector<int> levels, counts, found, bag, stars;
    if (j.is_discarded() || !readList("upgradeLavels", levels) || !readList("cardCollectedCount", counts) ||
        !readList("enemyCardFoundAndNotFound", found) || !readList("chestSequence", bag) ||
        !readList("OfflineCollectedStar", stars)) {
        engine::log::error("new-game card lists: " + file + " lacks one of its five lists");
        return false;
    }
    upgradeLavels = std::move(levels);
    cardCollectedCount = std::move(counts);
    enemyCardFoundAndNotFound = std::move(found);
    chestSequence = std::move(bag);
    OfflineCollectedStar = std::move(stars);
    SanitiseLoadedState();
    return true;
}

// Brings loaded values back into the ranges the rest of the class relies on. Level limits come
// from the stat sheets, so these should be loaded beforehand; a kind without a sheet is limited by
// UpgradeSystem::LEVELS instead.
void GloalConstants::SanitiseLoadedState() {
    padList(upgradeLavels);
    padList(cardCollectedCount);
    padList(enemyCardFoundAndNotFound);
    for (int k = 0; k < static_cast<int>(upgradeLavels.size()); ++k) {
        // Levels count from 0, so the top one is the number of levels less 1: 13 levels allow
        // 0..12. Positions past the known kinds have no sheet to ask.
        int top = (k < ENEMY_TYPE_COUNT) ? getMaxUpgradeLevel(toEnemyType(k)) - 1 : UpgradeSystem::LEVELS - 1;
        // An empty sheet would make top -1, and std::clamp needs its upper bound not below its
        // lower one, hence the max.
        upgradeLavels[k] = std::clamp(upgradeLavels[k], 0, std::max(top, 0));
    }
    // countFound looks for exactly 1 while IsCardFound takes any value but 0; after this the two
    // agree.
    for (int& f : enemyCardFoundAndNotFound) f = (f != 0) ? 1 : 0;
    // 0..10 are the ChestType values; other entries are removed, which shortens the sequence.
    std::erase_if(chestSequence, [](int c) { return c < 0 || c > 10; });
    // 0 stays allowed, as GetMyXpLevel turns it into 1 when first asked.
    MY_XP_LEVEL = std::clamp(MY_XP_LEVEL, 0, MAX_XP_LEVEL);
    for (auto* deck : {&battleDectNo1, &battleDectNo2, &battleDectNo3})
        for (int& slot : *deck)
            if (slot < -1 || slot >= ENEMY_TYPE_COUNT) slot = -1;
}

// ---- log ---------------------------------------------------------------------------

void GloalConstants::Log(const std::string& text) { engine::log::info(text); }

void GloalConstants::refreshTopBar() {
    RefreshTopBar();
}

// ---- player values --------------------------------------------------------------------------

int GloalConstants::GetMyXpLevel() {
    // Reading has a side effect: a level still at 0 is raised to 1 and kept.
    if (MY_XP_LEVEL == 0) MY_XP_LEVEL = 1;
    return MY_XP_LEVEL;
}

// amount is a change, not a new balance; a negative one spends. MY_OLD_GEMS takes the balance from
// before a gain, and spending leaves it as it is.
void GloalConstants::SetMyGems(int amount) {
    if (amount > 0) MY_OLD_GEMS = MY_GEMS;
    MY_GEMS = saturatingAdd(MY_GEMS, amount);
    refreshTopBar();
}

// Spending more than is held stops at 0: 30 coins less 50 gives 0, not -20. Nothing tells the
// caller, so the price must be checked beforehand.
void GloalConstants::SetMyCoins(int amount) {
    if (amount > 0) MY_OLD_COINS = MY_COINS;
    MY_COINS = std::max(0, saturatingAdd(MY_COINS, amount));
    refreshTopBar();
}

// Differs from SetMyCoins in leaving MY_OLD_COINS alone, even for a gain.
void GloalConstants::SetMyVideoCoins(int amount) {
    MY_COINS = std::max(0, saturatingAdd(MY_COINS, amount));
    refreshTopBar();
}

// Adds experience and turns it into levels. MY_XP_COUNT is the progress inside the present level,
// not a lifetime total, and one large gain can pass several levels.
void GloalConstants::SetMyXpCount(int amount) {
    if (amount > 0) {
        MY_OLD_XP_COUNT = MY_XP_COUNT;
        // Read through the getter, so a level of 0 has already become 1 when the thresholds are
        // looked up below.
        MY_OLD_XP_LEVEL = GetMyXpLevel();
    }
    MY_XP_COUNT = saturatingAdd(MY_XP_COUNT, amount);
    // Must come before the loop, which uses the level as an index into XP_PROGRESSION.
    MY_XP_LEVEL = std::clamp(MY_XP_LEVEL, 0, MAX_XP_LEVEL);
    // Level 13 is the top: the table has no threshold past it, so the count just accumulates there.
    while (MY_XP_LEVEL < MAX_XP_LEVEL && MY_XP_COUNT >= XP_PROGRESSION[MY_XP_LEVEL]) {
        // The remainder carries over: if the threshold were 20, a count of 25 would leave 5 for
        // the next level. The old level's threshold has to be taken off before the level goes up.
        MY_XP_COUNT -= XP_PROGRESSION[MY_XP_LEVEL];
        ++MY_XP_LEVEL;
    }
    refreshTopBar();
}

// The highest value follows the balance up and is never lowered here.
void GloalConstants::SetMyCups(int amount) {
    if (amount > 0) MY_OLD_CUPS = MY_CUPS;
    MY_CUPS = std::max(0, saturatingAdd(MY_CUPS, amount));
    if (MY_CUPS > MY_HIGHEST_TROPHY_OR_CUP) MY_HIGHEST_TROPHY_OR_CUP = MY_CUPS;
    refreshTopBar();
}

// The amount is added here too, so a loss has to be passed as a negative number. MY_OLD_CUPS and
// the highest value stay as they were.
void GloalConstants::SetMyLostCups(int amount) {
    MY_CUPS = std::max(0, saturatingAdd(MY_CUPS, amount));
    refreshTopBar();
}

void GloalConstants::SetMy_WINS(int amount) { MY_WINS = std::max(0, saturatingAdd(MY_WINS, amount)); }

void GloalConstants::SetMY_THREE_SHILD_WIN(int amount) {
    MY_THREE_SHILD_WIN = std::max(0, saturatingAdd(MY_THREE_SHILD_WIN, amount));
}

void GloalConstants::SetMY_TOTAL_GAMES(int amount) { MY_TOTAL_GAMES = std::max(0, saturatingAdd(MY_TOTAL_GAMES, amount)); }

void GloalConstants::SetMY_LOGIN_STREAK_DAY(int amount) {
    MY_LOGIN_STREAK_DAY = std::max(0, saturatingAdd(MY_LOGIN_STREAK_DAY, amount));
    if (MY_LOGIN_STREAK_DAY > MY_HIGHEST_LOGIN_STREAK) MY_HIGHEST_LOGIN_STREAK = MY_LOGIN_STREAK_DAY;
    refreshTopBar();
}

// A lost game sets the streak back to 0 but keeps the highest one.
void GloalConstants::SetMY_WIN_STREAK(bool won) {
    MY_WIN_STREAK = won ? std::max(0, saturatingAdd(MY_WIN_STREAK, 1)) : 0;
    if (MY_WIN_STREAK > MY_HIGHEST_WIN_STREAK) MY_HIGHEST_WIN_STREAK = MY_WIN_STREAK;
    refreshTopBar();
}

std::string GloalConstants::getMyName() {
    // The first read of an empty name fixes a guest name, so later reads return the same one.
    if (MY_NAME.empty()) SetMyName("Guest " + std::to_string(Util::getRandom(101, 1000)));
    return MY_NAME;
}

// "?" keeps the name from being empty; otherwise getMyName would replace it with a guest name.
void GloalConstants::SetMyName(const std::string& name) { MY_NAME = name.empty() ? "?" : MakeValidUtf8(name); }

void GloalConstants::setMyPhotoUrl(const std::optional<std::string>& url) {
    if (url) MY_PHOTO_URL = MakeValidUtf8(*url);
    else MY_PHOTO_URL.reset();
}

namespace {

// Decodes one UTF-8 sequence at i; 0 length for a broken one.
size_t decodeUtf8(const std::string& s, size_t i, char32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length: 0 is one byte, 110 two, 1110 three,
    // 11110 four. A stray continuation byte matches none and gives 0.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    // Keeps the payload bits of the first byte; the loop adds 6 more from each following byte. E2
    // 82 AC starts as 2, becomes 0x82 and ends as 0x20AC, the euro sign.
    cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < n; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + k]);
        // A following byte must begin with the bits 10.
        if ((cc >> 6) != 2) return 0;
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point that needs each length. Longer spellings of small values are refused: C0
    // 80 decodes to 0, which is below 0x80.
    static const char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
    // Values past U+10FFFF and the surrogate range D800..DFFF are not characters in UTF-8.
    if (cp < least[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

// Marks that belong to the character before them, so a cut never lands between the two.
bool joinsPrevious(char32_t cp) {
    // Covers combining marks, the zero-width joiners, variation selectors and the emoji skin
    // tones.
    return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x0483 && cp <= 0x0489) || (cp >= 0x0900 && cp <= 0x0903) ||
           (cp >= 0x093A && cp <= 0x094F) || (cp >= 0x0951 && cp <= 0x0957) || (cp >= 0x0962 && cp <= 0x0963) ||
           (cp >= 0x1AB0 && cp <= 0x1AFF) || (cp >= 0x1DC0 && cp <= 0x1DFF) || cp == 0x200C || cp == 0x200D ||
           (cp >= 0x20D0 && cp <= 0x20FF) || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xFE20 && cp <= 0xFE2F) ||
           (cp >= 0x1F3FB && cp <= 0x1F3FF) || (cp >= 0xE0100 && cp <= 0xE01EF);
}

}  // namespace

// Returns the text with broken bytes replaced. Text that is already valid comes back unchanged, so
// applying it twice does no harm.
std::string GloalConstants::MakeValidUtf8(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp;
        size_t n = decodeUtf8(text, i, cp);
        if (n == 0) {
            // These three bytes are U+FFFD, the replacement character. Moving on by a single byte
            // lets the decoder pick up at the next good character: a bad byte between "a" and "b"
            // leaves both letters standing.
            out += "\xEF\xBF\xBD";
            ++i;
        } else {
            out.append(text, i, n);
            i += n;
        }
    }
    return out;
}

// Cuts a name to NameMaxLimit code points, not bytes. Marks count towards the limit as well, so
// the result can come out shorter than the limit when the cut would split a character.
std::string GloalConstants::getMaxLimitCharcterLength(const std::string& text) {
    // Repairing first means decodeUtf8 cannot return 0 in the loop, which would otherwise never
    // move on.
    std::string s = MakeValidUtf8(text);
    size_t i = 0, count = 0, lastBase = 0;
    while (i < s.size()) {
        char32_t cp = 0;
        size_t n = decodeUtf8(s, i, cp);
        // Tested with another code point still to come, so a text of exactly the limit is returned
        // whole.
        if (count == static_cast<size_t>(NameMaxLimit)) {
            // Cutting here would strip a mark (or a joined emoji part) from its character: drop the whole cluster.
            if (joinsPrevious(cp)) return s.substr(0, lastBase);
            return s.substr(0, i);
        }
        // Remembers where the latest character began, which is the cut point if a mark follows
        // right at the limit.
        if (!joinsPrevious(cp)) lastBase = i;
        ++count;
        i += n;
    }
    return s;
}

// Counts one more showing and writes the count to Prefs at once.
void GloalConstants::SetSHOW_POPUP_HEALTH_25_PER() {
    SHOW_POPUP_HEALTH_25_PER = saturatingAdd(SHOW_POPUP_HEALTH_25_PER, 1);
    engine::Prefs::setInt("SHOW_POPUP_HEALTH_25_PER", SHOW_POPUP_HEALTH_25_PER);
}

void GloalConstants::SetLanguageType(int language) {
    LANGUAGE_TYPE = language;
    engine::Prefs::setInt("LANGUAGE_TYPE", language);
}

// Takes coins and returns gems, at 20 coins a gem with any part rounded up: 45 gives 2 whole and 1
// more, so 3, while 40 gives 2. The log line shows the whole part alone.
int GloalConstants::GetCoinFromGemsCalculate(int coins) {
    int whole = coins / 20;
    Log("============= gems : " + std::to_string(whole));
    return whole + (coins % 20 != 0 ? 1 : 0);
}

// ---- catalogue lookups --------------------------------------------------------------------------

CardTypeRarity GloalConstants::GetCardTypeRarity(EnemyType kind) {
    int k = toInt(kind);
    // Starts at 1, so the hero has no rarity; the elixir lookup below does accept 0.
    return (k >= 1 && k <= 54) ? UnitCatalogue::find(kind).rarity : CardTypeRarity::NUN;
}

CardType GloalConstants::GetCardType(EnemyType kind) {
    int k = toInt(kind);
    return (k >= 1 && k <= 54) ? UnitCatalogue::find(kind).cardType : CardType::NUN;
}

int GloalConstants::GetElixerEnemyType(EnemyType kind) {
    int k = toInt(kind);
    // -1 tells a kind without a cost apart from a cost of 0.
    return (k >= 0 && k <= 54) ? UnitCatalogue::find(kind).elixir : -1;
}

std::string GloalConstants::GetEnglishNameCardTypeEnemy(EnemyType kind) { return UnitCatalogue::find(kind).englishName; }

std::string GloalConstants::GetNameCardTypeEnemy(EnemyType kind) {
    const auto& row = UnitCatalogue::find(kind);
    // A catalogue row without a text field name gets this placeholder instead of a lookup by an
    // empty name.
    if (row.nameText[0] == '\0') return "TMP Name";
    return CatalogueTexts::Text(row.nameText);
}

EnemyType GloalConstants::GetEnemyTypeFromInt(int value) {
    // Reward values such as 1000 become Nun as well.
    return (value >= 0 && value <= 54) ? toEnemyType(value) : EnemyType::Nun;
}

std::string GloalConstants::GetEnemyTypeName(EnemyType kind) { return UnitCatalogue::find(kind).member; }

// Level number from which a card of each rarity starts. Commons and kinds without a rarity share
// the default of 1.
int GloalConstants::GetLevelStartOnCardType(EnemyType kind) const {
    switch (GetCardTypeRarity(kind)) {
        case CardTypeRarity::RARE_CARD: return 3;
        case CardTypeRarity::EPIC_CARD: return 6;
        case CardTypeRarity::LEGENDARY_CARD: return 9;
        default: return 1;
    }
}

// ---- stat lookups -------------------------------------------------------------------------------

int GloalConstants::GetLevelUpgradeOfEnemyType(EnemyType kind) const {
    int k = toInt(kind);
    // A kind without a place in the list is treated as being at the first level.
    if (k < 0 || k >= static_cast<int>(upgradeLavels.size())) return 0;
    return upgradeLavels[k];
}

// Returns null, after logging, when the kind is out of range or its place holds no sheet; callers
// must test for it. isHealth changes the log text and nothing else.
const UpgradeSystem* GloalConstants::sheet(EnemyType kind, bool isHealth) const {
    int k = toInt(kind);
    const UpgradeSystem* s =
        (k >= 0 && k < static_cast<int>(upgradeSystem.size())) ? upgradeSystem[k].get() : nullptr;
    if (!s) Log(isHealth ? MISSING_SHEET_HEALTH + std::to_string(k) : std::string(MISSING_SHEET));
    return s;
}

int GloalConstants::getMaxUpgradeLevel(EnemyType kind) const {
    const UpgradeSystem* s = sheet(kind, false);
    if (!s) return UpgradeSystem::LEVELS;
    // HIT_POINTS stands for the length of the whole sheet: its number of entries is the number of
    // levels.
    return static_cast<int>(s->HIT_POINTS.size());
}

bool GloalConstants::isMaxUpgraded(EnemyType kind) const {
    // The stored level counts from 0, so with 13 levels a stored 12 is the top: 12 + 1 >= 13.
    return GetLevelUpgradeOfEnemyType(kind) + 1 >= getMaxUpgradeLevel(kind);
}

// The field is a pointer to member, so one routine serves all the float stats. A missing sheet and
// an empty column both give MISSING_SHEET_VALUE, which callers can meet in place of a real figure.
float GloalConstants::statAt(EnemyType kind, std::vector<float> UpgradeSystem::*field, int level,
                             bool isHealth) const {
    const UpgradeSystem* s = sheet(kind, isHealth);
    if (!s) return MISSING_SHEET_VALUE;
    const auto& values = s->*field;
    if (values.empty()) return MISSING_SHEET_VALUE;
    // A level from the other device or a damaged save is kept inside the sheet.
    return values[std::clamp(level, 0, static_cast<int>(values.size()) - 1)];
}

// Uses the level this device's player has reached with the kind.
float GloalConstants::statOwn(EnemyType kind, std::vector<float> UpgradeSystem::*field, bool isHealth) const {
    return statAt(kind, field, GetLevelUpgradeOfEnemyType(kind), isHealth);
}

// Value after one more upgrade. At the top level there is no further step, so it equals the
// present value and a comparison shows no gain.
float GloalConstants::statNext(EnemyType kind, std::vector<float> UpgradeSystem::*field) const {
    const UpgradeSystem* s = sheet(kind, field == &UpgradeSystem::HIT_POINTS);
    if (!s) return MISSING_SHEET_VALUE;
    int level = GetLevelUpgradeOfEnemyType(kind);
    if (level + 1 < static_cast<int>(s->HIT_POINTS.size())) ++level;
    return statAt(kind, field, level, field == &UpgradeSystem::HIT_POINTS);
}

// The vector counterpart of statOwn: it clamps the level in the same way, but a missing sheet or
// empty column gives a default vector instead of the marker value.
engine::Vec3 GloalConstants::vecOwn(EnemyType kind, std::vector<engine::Vec3> UpgradeSystem::*field) const {
    const UpgradeSystem* s = sheet(kind, false);
    if (!s) return {};
    const auto& values = s->*field;
    if (values.empty()) return {};
    return values[std::clamp(GetLevelUpgradeOfEnemyType(kind), 0, static_cast<int>(values.size()) - 1)];
}

float GloalConstants::getHealth(EnemyType k) const { return statOwn(k, &UpgradeSystem::HIT_POINTS, true); }
// The forms that take a level leave upgradeLavels aside and read the sheet at the level given.
float GloalConstants::getHealth(EnemyType k, int l) const { return statAt(k, &UpgradeSystem::HIT_POINTS, l, true); }
float GloalConstants::getMovementSpeed(EnemyType k) const { return statOwn(k, &UpgradeSystem::MOVEMENT_SPEED); }
float GloalConstants::getDelayAfterAttack(EnemyType k) const { return statOwn(k, &UpgradeSystem::DELAY_AFTER_ATTACK); }
float GloalConstants::getDelayBeforeAttack(EnemyType k) const { return statOwn(k, &UpgradeSystem::DELAY_BEFORE_ATTACK); }
float GloalConstants::getAttackSight(EnemyType k) const { return statOwn(k, &UpgradeSystem::ATTACK_RANGE); }
float GloalConstants::getDamage(EnemyType k) const { return statOwn(k, &UpgradeSystem::DAMAGE); }
float GloalConstants::getDamage(EnemyType k, int l) const { return statAt(k, &UpgradeSystem::DAMAGE, l, false); }
float GloalConstants::getArrowDamage(EnemyType k) const { return statOwn(k, &UpgradeSystem::ARROW_DAMAGE); }
float GloalConstants::getGroundAttackRange(EnemyType k) const { return statOwn(k, &UpgradeSystem::GROUND_ATTACK_RANGE); }
float GloalConstants::getSpwaningTime(EnemyType k) const { return statOwn(k, &UpgradeSystem::SPWANING_TIME); }
float GloalConstants::getSpwaningTime(EnemyType k, int l) const {
    return statAt(k, &UpgradeSystem::SPWANING_TIME, l, false);
}
float GloalConstants::getLifeSpan(EnemyType k) const { return statOwn(k, &UpgradeSystem::LIFE_SPAN); }
float GloalConstants::getLifeSpan(EnemyType k, int l) const { return statAt(k, &UpgradeSystem::LIFE_SPAN, l, false); }
float GloalConstants::getDeathDamage(EnemyType k) const { return statOwn(k, &UpgradeSystem::DEATH_DAMAGE); }
float GloalConstants::getCrownTowerDamage(EnemyType k) const { return statOwn(k, &UpgradeSystem::CROWN_TOWER_DAMAGE); }
float GloalConstants::getSpawnDamage(EnemyType k) const { return statOwn(k, &UpgradeSystem::SPAWN_DAMAGE); }

float GloalConstants::getHealthNextLevel(EnemyType k) const { return statNext(k, &UpgradeSystem::HIT_POINTS); }
float GloalConstants::getDamageNextLevel(EnemyType k) const { return statNext(k, &UpgradeSystem::DAMAGE); }
float GloalConstants::getArrowDamageNextLevel(EnemyType k) const { return statNext(k, &UpgradeSystem::ARROW_DAMAGE); }
float GloalConstants::getLifeSpanNextLevel(EnemyType k) const { return statNext(k, &UpgradeSystem::LIFE_SPAN); }
float GloalConstants::getDeathDamageNextLevel(EnemyType k) const { return statNext(k, &UpgradeSystem::DEATH_DAMAGE); }
float GloalConstants::getCrownTowerDamageNextLevel(EnemyType k) const {
    return statNext(k, &UpgradeSystem::CROWN_TOWER_DAMAGE);
}
float GloalConstants::getSpawnDamageNextLevel(EnemyType k) const { return statNext(k, &UpgradeSystem::SPAWN_DAMAGE); }

engine::Vec3 GloalConstants::getBoxColliderSize(EnemyType k) const { return vecOwn(k, &UpgradeSystem::MILLIE_BOX_COLLIDER_SIZE); }
engine::Vec3 GloalConstants::getMillieBoxColliderStart(EnemyType k) const {
    return vecOwn(k, &UpgradeSystem::MILLIE_BOX_COLLIDER_START);
}
engine::Vec3 GloalConstants::getArialCollisionStart(EnemyType k) const {
    return vecOwn(k, &UpgradeSystem::ARIAL_COLLISION_START_POINT);
}
engine::Vec3 GloalConstants::getArialCollisionSize(EnemyType k) const { return vecOwn(k, &UpgradeSystem::ARIAL_COLLISION_SIZE); }
engine::Vec3 GloalConstants::getGroundPositionToCheck(EnemyType k) const {
    return vecOwn(k, &UpgradeSystem::GROUND_POSITION_TO_CHECK);
}

// ---- card collection ------------------------------------------------------------------------------

std::array<int, 8>& GloalConstants::GetRMSBattleDeck(int deckNumber) {
    if (deckNumber == 3) return battleDectNo3;
    if (deckNumber == 2) return battleDectNo2;
    return battleDectNo1;
}

void GloalConstants::SetRMSBattleDeck(int deckNumber, int slot, EnemyType kind) {
    // The deck number is checked here because GetRMSBattleDeck would send a wrong one to the first
    // deck and overwrite it.
    if (deckNumber >= 1 && deckNumber <= 3) {
        if (slot >= 0 && slot < 8) GetRMSBattleDeck(deckNumber)[slot] = toInt(kind);
        else Log("SetRMSBattleDeck: slot " + std::to_string(slot) + " is not a deck slot; ignored");
    }
    // Runs even when the change was ignored.
    SavingData();
}

// Raises the level by one step and saves. It takes off neither coins nor card copies.
void GloalConstants::SetSaveUpgradeLevelUPEnemyType(EnemyType kind) {
    int k = toInt(kind);
    if (k < 0 || k >= static_cast<int>(upgradeLavels.size())) {
        Log("SetSaveUpgradeLevelUPEnemyType: kind " + std::to_string(k) + " has no card; ignored");
        return;
    }
    // Keeps the stored level within the sheet; beyond it statAt would keep returning the top
    // values.
    if (isMaxUpgraded(kind)) {
        Log("SetSaveUpgradeLevelUPEnemyType: kind " + std::to_string(k) + " is fully upgraded; ignored");
        return;
    }
    ++upgradeLavels[k];
    SavingData();
}

void GloalConstants::SetSaveCardCEnemyType(EnemyType kind, int copies) {
    int k = toInt(kind);
    if (k < 0 || k >= static_cast<int>(cardCollectedCount.size())) {
        Log("SetSaveCardCEnemyType: kind " + std::to_string(k) + " has no card; ignored");
        return;
    }
    // Only gains count towards the next new card; a negative number of copies lowers the stock and
    // leaves that counter alone.
    if (copies > 0) SetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(copies);
    cardCollectedCount[k] = saturatingAdd(cardCollectedCount[k], copies);
    SavingData();
}

int GloalConstants::GetCardCollectedCount(EnemyType kind) const {
    int k = toInt(kind);
    if (k < 0 || k >= static_cast<int>(cardCollectedCount.size())) return 0;
    return cardCollectedCount[k];
}

bool GloalConstants::IsCardFound(EnemyType kind) const {
    int k = toInt(kind);
    return k >= 0 && k < static_cast<int>(enemyCardFoundAndNotFound.size()) && enemyCardFoundAndNotFound[k] != 0;
}

// 0 doubles as "not read yet", so it sends the getter to Prefs. That holds after a reset too,
// because the setter writes the 0 there.
int GloalConstants::GetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL() {
    if (COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL == 0)
        COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL = engine::Prefs::getInt(PREF_COUNTER_CARD_UPDATED, 0);
    return COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL;
}

// Reads Prefs on 0 in the same way as the counter above.
int GloalConstants::GetUPDATE_LEVEL_FOR_NEW_CARD() {
    if (UPDATE_LEVEL_FOR_NEW_CARD == 0)
        UPDATE_LEVEL_FOR_NEW_CARD = engine::Prefs::getInt(PREF_UPDATE_LEVEL_FOR_NEW_CARD, 0);
    return UPDATE_LEVEL_FOR_NEW_CARD;
}

// Passing 0 means start again from 0, not add nothing.
void GloalConstants::SetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(int copies) {
    if (copies != 0) {
        // Goes through the getter so that a count stored by an earlier run is loaded before the
        // addition; the bare static could still be 0.
        COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL = saturatingAdd(GetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(), copies);
    } else {
        COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL = 0;
    }
    engine::Prefs::setInt(PREF_COUNTER_CARD_UPDATED, COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL);
    Log("========= COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL : " + std::to_string(COUNTER_CARD_UPDATED_IN_CURRENT_LEVEL));
}

// Steps past the end keep using the last threshold. The list must not be empty, or the clamp would
// have no valid range.
int GloalConstants::NewCardThreshold(int step) {
    const auto& list = OfflineLevels::onlineNewCareUnlockCountList;
    return list[std::clamp(step, 0, static_cast<int>(list.size()) - 1)];
}

// More than a question: a true answer uses up the unlock. It clears the shop flag, moves on to the
// next step and sets the counter to 0, so ask once per unlock. Copies above the threshold are not
// carried over: 12 against a threshold of 10 also restarts at 0.
bool GloalConstants::IsReadyToUnlockNewCardBaseOnXpLevel() {
    int count = GetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL();
    int threshold = NewCardThreshold(GetUPDATE_LEVEL_FOR_NEW_CARD());
    // An opened shop chest grants the unlock whatever the count is.
    if (count < threshold && !MenuChestInfo::isShopChestForNewCardOpen) return false;
    MenuChestInfo::isShopChestForNewCardOpen = false;
    UPDATE_LEVEL_FOR_NEW_CARD = saturatingAdd(GetUPDATE_LEVEL_FOR_NEW_CARD(), 1);
    engine::Prefs::setInt(PREF_UPDATE_LEVEL_FOR_NEW_CARD, UPDATE_LEVEL_FOR_NEW_CARD);
    SetCOUNTER_CARD_UPDATED_IN_CURRENT_LEVEL(0);
    return true;
}

namespace {

// The value in Prefs takes precedence over the static, which serves only until a first value is
// stored. From -1 the first step gives 0.
void advanceCategory() {
    int base = engine::Prefs::hasKey(PREF_COUNTER_NEW_ENEMY) ? engine::Prefs::getInt(PREF_COUNTER_NEW_ENEMY)
                                                            : GloalConstants::COUNTER_NEW_ENEMY;
    GloalConstants::COUNTER_NEW_ENEMY = std::max(0, saturatingAdd(base, 1));
    engine::Prefs::setInt(PREF_COUNTER_NEW_ENEMY, GloalConstants::COUNTER_NEW_ENEMY);
}

// Each limit belongs to the lower band: 40 is common and 41 rare, 70 is rare and 71 epic, 90 is
// epic and 91 legendary.
CardTypeRarity rarityBand(int r) {
    if (r <= 40) return CardTypeRarity::COMMAN_CARD;
    if (r <= 70) return CardTypeRarity::RARE_CARD;
    if (r <= 90) return CardTypeRarity::EPIC_CARD;
    return CardTypeRarity::LEGENDARY_CARD;
}

}  // namespace

// Picks a card not yet found, favouring the common bands. Each round advances the category before
// asking for candidates, and a round with nothing new gives way to the next. After six rounds the
// answer is Nun, which callers must expect.
EnemyType GloalConstants::GetNewCardEnemyTypeFromNewMethod() {
    for (int round = 0; round < 6; ++round) {
        advanceCategory();
        const std::vector<EnemyType> candidates = Card::GetNewEnemyCard();
        // A drawn band may have no unfound candidate, so the draw is repeated up to ten times.
        // Within a band the first in list order wins.
        for (int draw = 0; draw < 10; ++draw) {
            CardTypeRarity band = rarityBand(Util::getRandom(0, 100));
            for (EnemyType c : candidates)
                if (GetCardTypeRarity(c) == band && !IsCardFound(c)) return c;
        }
        // If the draws all miss, any unfound candidate will do, so a round that has one cannot
        // come back without a card.
        for (EnemyType c : candidates)
            if (!IsCardFound(c)) return c;
    }
    return EnemyType::Nun;
}

// Searches for one fixed rarity. Unlike the overload above it tries the present category first and
// advances only after a miss.
EnemyType GloalConstants::GetNewCardEnemyTypeFromNewMethod(CardTypeRarity rarity) {
    for (int round = 0; round < 6; ++round) {
        // Before the first advance the counter is still -1; it is raised here so that candidates
        // are asked for with a valid category.
        if (COUNTER_NEW_ENEMY < 0) COUNTER_NEW_ENEMY = 0;
        for (EnemyType c : Card::GetNewEnemyCard())
            if (GetCardTypeRarity(c) == rarity && !IsCardFound(c)) return c;
        advanceCategory();
    }
    return EnemyType::Nun;
}

// Sets the flag and no more; saving and recounting are left to the caller.
void GloalConstants::markFound(EnemyType kind) {
    int k = toInt(kind);
    if (k < 0 || k >= static_cast<int>(enemyCardFoundAndNotFound.size())) {
        Log("SaveNewEnemyTypeFoundCard: kind " + std::to_string(k) + " has no card; ignored");
        return;
    }
    enemyCardFoundAndNotFound[k] = 1;
}

// The flag has to be set before the recount, which may itself find and save more starters.
void GloalConstants::SaveNewEnemyTypeFoundCard(EnemyType kind) {
    markFound(kind);
    SavingData();
    CalculateFoundCard();
}

int GloalConstants::countFound() const {
    int n = 0;
    // With 55 entries last is 51, so kinds 1..51 are counted. The hero at 0 and the kinds 52..54
    // are left out.
    int last = static_cast<int>(enemyCardFoundAndNotFound.size()) - 4;
    for (int k = 1; k <= last; ++k)
        if (enemyCardFoundAndNotFound[k] == 1) ++n;
    return n;
}

void GloalConstants::CalculateFoundCard() {
    // Worked out once, with the same reduction by 4 as countFound: 51 for a list of 55.
    if (TOTAL_CARDS == 0) TOTAL_CARDS = static_cast<int>(enemyCardFoundAndNotFound.size()) - 4;
    FOUND_CARDS = countFound();
    // The loop below depends on this test to end: once all starters are found, further picks could
    // not raise the count, and with fewer than eight cards it would run forever.
    auto starterMissing = [this] {
        for (EnemyType s : STARTER_CANDIDATES)
            if (!IsCardFound(s)) return true;
        return false;
    };
    // A new player is topped up to eight found cards from the starters.
    while (FOUND_CARDS <= 7 && starterMissing()) {
        EnemyType pick = GetRandomEnemy();
        // A random pick may repeat an earlier one; it is passed over and the loop draws again.
        if (!IsCardFound(pick)) {
            markFound(pick);
            SavingData();
            FOUND_CARDS = countFound();
        }
    }
}

// The remainder gives 0..5, so STARTER_CANDIDATES needs at least six entries.
EnemyType GloalConstants::GetRandomEnemy() { return STARTER_CANDIDATES[Util::getRandom(1, 100) % 6]; }

bool GloalConstants::Get_IS_FTUE_ON_MENU_CARD_CHANGE() {
    // Until enough levels are unlocked the tutorial step is reported as off, whatever the stored
    // flag says.
    if (OfflineLevels::MAX_UNLOCK_LEVEL <= OfflineLevels::BUTTON_ONLINE_ON_FROM_LEVEL) return false;
    return IS_FTUE_ON_MENU_CARD_CHANGE;
}

// ---- chest slots -------------------------------------------------------------------------------

void GloalConstants::loadChestListRms() {
    for (int i = 0; i < 4; ++i) {
        std::string key = "CHEST_ADDED_LIST" + std::to_string(i);
        // A slot never stored keeps its present value, which is -1 after ResetStatics.
        if (engine::Prefs::hasKey(key)) CHEST_ADDED_LIST[i] = engine::Prefs::getInt(key);
    }
}

// Writes to memory and Prefs together and flushes at once, without going through SavingData.
void GloalConstants::SetChestValue(int slot, int value) {
    if (!validSlot(slot)) {
        Log("SetChestValue: slot " + std::to_string(slot) + " is not a chest slot; ignored");
        return;
    }
    CHEST_ADDED_LIST[slot] = value;
    engine::Prefs::setInt("CHEST_ADDED_LIST" + std::to_string(slot), value);
    engine::Prefs::save();
}

// Puts the chest in the first free slot and returns false when there is none. An entry of -2 is
// not free.
bool GloalConstants::addChest(int chestType) {
    for (int i = 0; i < 4; ++i) {
        if (CHEST_ADDED_LIST[i] == -1) {
            SetChestValue(i, chestType);
            return true;
        }
    }
    return false;
}

bool GloalConstants::IsChestSlotFull() {
    // Looks for the same -1 as addChest, so a full list here means addChest would fail.
    return std::none_of(CHEST_ADDED_LIST.begin(), CHEST_ADDED_LIST.end(), [](int e) { return e == -1; });
}

// A wrong slot reads the same as a slot that was never filled: empty text, or 0 for gems.
std::string GloalConstants::GetStrRMSStartTime(int slot) { return validSlot(slot) ? *startTimeSlot(slot) : ""; }
std::string GloalConstants::GetStrRMSChestType(int slot) { return validSlot(slot) ? *chestTypeSlot(slot) : ""; }
std::string GloalConstants::GetStrRMSChestState(int slot) { return validSlot(slot) ? *chestStateSlot(slot) : ""; }
int GloalConstants::GetStrRMSGem(int slot) { return validSlot(slot) ? *chestGemSlot(slot) : 0; }

// Saves each time, even when the value is unchanged; the chest type and state setters do likewise.
void GloalConstants::SetStrRMSStartTime(int slot, const std::string& value) {
    if (auto* s = startTimeSlot(slot)) *s = value;
    SavingData();
}

void GloalConstants::SetStrRMSChestType(int slot, const std::string& value) {
    if (auto* s = chestTypeSlot(slot)) *s = value;
    SavingData();
}

void GloalConstants::SetStrRMSChestState(int slot, const std::string& value) {
    if (auto* s = chestStateSlot(slot)) *s = value;
    SavingData();
}

void GloalConstants::SetStrRMSGem(int slot, int gems) {
    // Has to be read before the write below replaces it. Unlike the text setters, this one skips
    // the save when the gem count stays the same.
    int before = GetStrRMSGem(slot);
    if (auto* s = chestGemSlot(slot)) *s = gems;
    if (gems != before) SavingData();
}
