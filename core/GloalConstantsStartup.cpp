// The game-data component's start-up, its app events, the server-corrected clock and the timer
// rule, the version check and leaving the app.
#include <cmath>
#include <random>

#include "battle/OfflineLevels.h"
#include "core/GloalConstants.h"
#include "core/SaveGame.h"
#include "core/LanguagePicker.h"
#include "core/PlayerProfile.h"
#include "core/Localise.h"
#include "core/SoundManager.h"
#include "core/StatSheets.h"
#include "core/VersionText.h"
#include "net/MatchmakingSettings.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Settings.h"
#include "services/CustomAnalytics.h"
#include "services/HttpRequestHandler.h"
#include "shop/AccountPhoto.h"

KR_COMPONENT(GloalConstants);

namespace {
const char* PREF_HEALTH_POPUP = "SHOW_POPUP_HEALTH_25_PER";
const char* PREF_ROOM_CODE = "MY_PLAY_WITH_FRIEND_ROOM_CODE";
const char* PREF_LANGUAGE = "LANGUAGE_TYPE";
const char* PREF_VERSION = "VersionOnServer";

// The friend-room code is the only key to a friend room, so it comes from the system's random
// source rather than the seeded game one.
int drawRoomCode() {
    std::random_device rd;
    return std::uniform_int_distribution<int>(100000, 999998)(rd);
}
}  // namespace

void GloalConstants::Init() {
    if (pathSavingData.empty()) pathSavingData = engine::Files::pathOf(SaveGame::FileName);
}

void GloalConstants::start() {
    if (surplus_) return;
    // The engine log stays on whatever IsDebugLogOn says: recovery of a damaged saved game must
    // always be visible.
    IS_PAUSE = false;
    SHOW_POPUP_HEALTH_25_PER = engine::Prefs::getInt(PREF_HEALTH_POPUP, 0);
    if (engine::Prefs::hasKey(PREF_ROOM_CODE)) {
        MY_PLAY_WITH_FRIEND_ROOM_CODE = engine::Prefs::getInt(PREF_ROOM_CODE, 0);
    } else {
        MY_PLAY_WITH_FRIEND_ROOM_CODE = drawRoomCode();
        engine::Prefs::setInt(PREF_ROOM_CODE, MY_PLAY_WITH_FRIEND_ROOM_CODE);
    }
    if (engine::Prefs::hasKey(PREF_LANGUAGE)) {
        LANGUAGE_TYPE = LanguagePicker::GetLanguageType(engine::Prefs::getInt(PREF_LANGUAGE, 0));
    } else {
        LANGUAGE_TYPE = 0;
        engine::Prefs::setInt(PREF_LANGUAGE, 0);
    }
    if (MY_XP_COUNT == 0) SetMyXpCount(1);
    if (auto* sound = SoundManager::Instance()) sound->ResotreSoundSettings();

    if (!loadedGameData) {
        MatchmakingSettings::Load();
        if (upgradeSystem.empty()) {
            if (!LoadStatSheets(StatSheets::DefaultDirectory()))
                engine::log::error("game data: the stat sheets are missing or damaged; units keep template values");
            LoadSceneCardLists(StatSheets::DefaultDirectory() + "/new-game.json");
        }
        SaveGameLoaded loaded = RetriveFromJSON();
        SetGameData(loaded.record);
        if (loaded.record && loaded.repaired) SavingData();  // the repaired copy replaces the one kept aside
        else if (loaded.record) SaveGame::MarkInSync(::SavingData::FromState(*this));
        // Gains of a scene are on disk before the next one runs.
        engine::SceneManager::sceneLoaded().add([](int) { SaveIfChanged(); }, this);
    } else {
        Log("saved game already loaded in this run; kept in memory");
    }

    if (auto* texts = Localise::Instance()) texts->CustomAwake();
    ResetSeverTime();
    if (HttpRequestHandler::Instance) HttpRequestHandler::Instance->GetCountry();
    loadedGameData = true;
    // A player signed in on an earlier run gets the account photo again; until it arrives (or when
    // it cannot be had) the built-in picture shows.
    if (!setProfilePhoto && MY_PHOTO_URL && !MY_PHOTO_URL->empty()) DownloadAccountPhoto(*MY_PHOTO_URL);
    Inited = true;
}

void GloalConstants::lateUpdate() {
    if (!surplus_ && loadedGameData) SaveIfChanged();
}

void GloalConstants::onApplicationPause(bool paused) {
    if (surplus_) return;
    // A paused phone app may be ended without another event: save first.
    if (paused && loadedGameData) SaveIfChanged();
    if (!CustomAnalytics::IsAnalyticsStarted || CustomAnalytics::IsShowingAd ||
        engine::Prefs::getInt("gameAliveUserID", -1) == -1)
        return;
    try {
        if (auto* hub = CustomAnalytics::Instance()) paused ? hub->CloseSession(false) : hub->ResumeSession();
    } catch (const std::exception& e) {
        Log(std::string("Caught Exception : ") + e.what());
    }
}

void GloalConstants::onApplicationFocus(bool focused) {
    if (surplus_) return;
    SERVER_TIME_SET = false;
    HttpRequestHandler::GameHasFocus = focused;
    HttpRequestHandler::WaitFor5Sec = false;
    if (!focused) {
        if (loadedGameData) SavingData();
    } else if (HttpRequestHandler::Instance && Inited) {
        HttpRequestHandler::Instance->GetServerTimeAtFocus();
    }
}

void GloalConstants::onApplicationQuit() {
    if (!surplus_ && loadedGameData) SavingData();
}

// ---- time -----------------------------------------------------------------------------------

namespace {
double serverTimeArrivedAt = 0;  // the monotonic clock when TIME_GLOBAL arrived
}  // namespace

void GloalConstants::SetServerTime(int64_t serverMillis) {
    TIME_GLOBAL = DateTimeText::FromMillis(serverMillis);
    serverTimeArrivedAt = engine::Time::realtimeSinceStartup();
    TIME_DIFF_GLOBAL_AND_LOCAL =
        static_cast<double>(serverMillis - DateTimeText::ToMillis(DateTimeText::DeviceNow())) / 1000.0;
    SERVER_TIME_SET = true;
    Log("======== server : Diff " + DateTimeText::Format(TIME_GLOBAL) + "       :   " +
        std::to_string(TIME_DIFF_GLOBAL_AND_LOCAL));
}

void GloalConstants::ResetSeverTime() {
    if (HttpRequestHandler::Instance) HttpRequestHandler::Instance->GetServerTime();
}

GloalConstants::Instant GloalConstants::GetSeverTime() {
    // Once the server has answered, its time runs on the monotonic clock: a device clock moved back
    // or forward cannot finish or stretch a timer.
    if (SERVER_TIME_SET && TIME_GLOBAL != Instant{}) {
        const double since = engine::Time::realtimeSinceStartup() - serverTimeArrivedAt;
        return TIME_GLOBAL + std::chrono::milliseconds(static_cast<int64_t>(std::llround(since * 1000.0)));
    }
    return DateTimeText::DeviceNow() +
           std::chrono::milliseconds(static_cast<int64_t>(std::llround(TIME_DIFF_GLOBAL_AND_LOCAL * 1000.0)));
}

bool GloalConstants::CheckInternetConnectionNew() { return HttpRequestHandler::DeviceOnline; }

bool GloalConstants::IsServerTimeAvailable() { return CheckInternetConnectionNew() && SERVER_TIME_SET; }

int64_t GloalConstants::GetTimeRemaning(Instant start, double requiredSeconds) {
    double elapsed = std::chrono::duration<double>(GetSeverTime() - start).count();
    // Whole seconds first, so a fraction of a second left never reads as "done" without server time.
    double remaining = std::trunc(requiredSeconds - elapsed);
    if (remaining > 0 || IsServerTimeAvailable()) return static_cast<int64_t>(remaining);
    return static_cast<int64_t>(std::trunc(requiredSeconds));
}

GloalConstants::Instant GloalConstants::ReadTimerStart(const std::string& text) {
    if (auto t = DateTimeText::Parse(text)) return *t;
    Log("timer start time \"" + text.substr(0, 64) + "\" unreadable; the timer restarts now");
    return GetSeverTime();
}

// ---- version and leaving ----------------------------------------------------------------------

std::string GloalConstants::AppVersion() { return engine::Settings::getString("appVersion", "1.0"); }

void GloalConstants::setVersionOnServer(double version) {
    if (!(version > 0) || !std::isfinite(version)) return;
    VersionOnServer = version;
    engine::Prefs::setString(PREF_VERSION, VersionText::FromNumber(version));
    engine::Prefs::save();
    CONFIG_RECIEVED = true;
}

bool GloalConstants::IsForceUpdate() {
    static std::optional<std::vector<long>> lastServer;
    auto app = VersionText::Parse(AppVersion());
    auto server = VersionText::Parse(engine::Prefs::getString(PREF_VERSION, AppVersion()));
    if (server) {
        lastServer = server;
        char* end = nullptr;
        std::string text = engine::Prefs::getString(PREF_VERSION, AppVersion());
        double d = std::strtod(text.c_str(), &end);  // informational only; "C" locale in this program
        if (end && *end == '\0') VersionOnServer = d;
    } else {
        Log("< color = red > Error: on Version code not correct please chage</ color >");
    }
    if (!app || !lastServer) return false;
    return VersionText::Compare(*lastServer, *app) > 0;
}

void GloalConstants::CloseGame() {
    // The app ends when the session close ends; without a session at once.
    if (CustomAnalytics::IsAnalyticsStarted) {
        if (auto* hub = CustomAnalytics::Instance()) return hub->CloseSession(true);
    }
    Quit();
}

void GloalConstants::Quit() {
    if (loadedGameData) SavingData();
    engine::Engine::requestQuit();
}

// ---- pictures -------------------------------------------------------------------------------

std::string GloalConstants::GetOppenetPhoto(int photoId) const {
    if (photoId >= 1 && photoId <= 9 && photoId < static_cast<int>(ProfilePhotos.size())) return ProfilePhotos[photoId];
    if (photoId == 0 && OPPONENT_PHOTO) return *OPPONENT_PHOTO;
    return ProfilePhotos.empty() ? std::string() : ProfilePhotos[0];
}

std::string GloalConstants::GetMyPhoto() const {
    if (MY_PHOTO_ID >= 1 && MY_PHOTO_ID <= 9 && MY_PHOTO_ID < static_cast<int>(ProfilePhotos.size()))
        return ProfilePhotos[MY_PHOTO_ID];
    if (MY_PHOTO_ID == 0 && MY_PHOTO) return *MY_PHOTO;
    return ProfilePhotos.empty() ? std::string() : ProfilePhotos[0];
}

void GloalConstants::setMyProfilePhoto(const std::optional<std::string>& sprite) {
    if (!sprite || sprite->empty()) return;
    MY_PHOTO = sprite;
    setProfilePhoto = true;  // the start-up has no photo left to fetch in this process
    if (engine::Prefs::getString("ProfilePhotoSet", "") == "True") return;
    // An account without a display name keeps the player's own name.
    const std::string& name = PlayerProfile::getInstance()->googleProfileName;
    if (!name.empty()) SetMyName(getMaxLimitCharcterLength(name));
    SetMyPhotoId(0);
    engine::Prefs::setString("ProfilePhotoSet", "True");
}

void GloalConstants::setOpponentProfilePhoto(const std::optional<std::string>& sprite) {
    if (sprite && !sprite->empty()) OPPONENT_PHOTO = sprite;
}
