#pragma once
// The common harness of the home-screen tests: a clean headless engine, a data folder with a saved
// game made to order (tutorial flags, campaign level, chest slots), the device clock tied to game
// time from a fixed start, scripted server time and ads through the settings, and the home scene
// loaded as the game enters it. Scripts run on a clock that starts at the home scene's first frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/MenuWinLose.h"
#include "battle/MenuWinLoseOffline.h"
#include "battle/OfflineLevels.h"
#include "cards/MenuChestInfo.h"
#include "cards/MenuChestSlotFull.h"
#include "cards/MenuDailyRewards.h"
#include "cards/MenuOnlineBattleDeck.h"
#include "core/DateTimeText.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/SaveGame.h"
#include "core/SoundManager.h"
#include "core/StatSheets.h"
#include "core/StringConstants.h"
#include "menus/ChestRightHudBattle.h"
#include "menus/GameStateCanvas.h"
#include "menus/MenuBattle.h"
#include "menus/MenuCommon.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "MenuPageStub.h"
#include "menus/SSTools.h"
#include "platform/services/Ads.h"
#include "platform/services/AnalyticsOutlet.h"
#include "platform/services/Services.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "net/PhotonSuperclass.h"
#include "platform/assets/Assets.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptRunner.h"
#include "platform/ui/EventSystem.h"
#include "platform/engine/ObjectDump.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiScripting.h"
#include "services/CustomAnalytics.h"
#include "services/HttpRequestHandler.h"
#include "shop/AdMobSdkManager.h"
#include "shop/AdsConstant.h"

// What the saved game and the preferences hold before the home scene starts.
struct HomeSave {
    bool tutorialsDone = true;
    bool onlineButtonTutorial = false;
    int maxUnlockLevel = 1;
    bool firstRun = false;                // no preference "StateMenuLogin"
    std::map<int, int> chestAddedList{};  // preference "CHEST_ADDED_LIST<i>"
    // Per slot: type, state and start (seconds before the start of the clock; empty for none).
    struct Slot {
        int slot;
        int type;
        int state;
        std::optional<double> startedSecondsBefore;
    };
    std::vector<Slot> slots{};
    // Slot starts count back from the real clock (a windowed run) instead of the fixed start.
    bool realClock = false;
    // Anything else the saved game should hold, set on the player state before it is written.
    std::function<void()> adjust{};
};

// The daily reward's window started 30 h before the run's clock, on day 1: the launch finds it due.
inline void makeDailyRewardDue() {
    engine::Prefs::setInt(MenuDailyRewards::PREF_CURRENT_DAY, 1);
    engine::Prefs::setInt(MenuDailyRewards::PREF_SAVED_DAY_STREAK, 1);
    engine::Prefs::setString(MenuDailyRewards::PREF_START, "2025-12-30T18:00:00Z");
}

class HomeTest : public ::testing::Test {
protected:
    // The device clock at the first frame of every run.
    static constexpr const char* START = "2026-01-01T00:00:00Z";

    std::vector<std::string> lines;
    std::vector<std::string> dumps;

    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
        listener_ = engine::log::addListener([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
        auto dir = std::filesystem::temp_directory_path() /
                   ("kr-home-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::Files::setDataDir(dir.string());
        engine::Prefs::load();
        // Settings merge: a test's own ("serverTime": "never") must not reach the next one.
        engine::Settings::reset();
        settings("{}");
        ResetAll();
        engine::Random::seed(7);
        engine::Audio::useRecording();
        engine::Audio::clearPlayed();
        engine::Input::reset();
        engine::Input::install();
        engine::EventSystem::install();
        realTransport_ = HttpRequestHandler::transport;
        auto a = std::make_unique<engine::ScriptedAds>();
        ads_ = a.get();
        engine::Services::setAds(std::move(a));
        auto o = std::make_unique<engine::RecordingOutlet>("engine", false);
        analytics_ = o.get();
        engine::Services::setOutlet(engine::OutletKind::Engine, std::move(o));
        AdMobSdkManager::Clock = [] { return static_cast<int64_t>(engine::Time::realtimeSinceStartup() * 1000); };
    }

    void TearDown() override {
        HttpRequestHandler::transport = realTransport_;
        engine::Engine::reset();
        engine::log::removeListener(listener_);
        DateTimeText::PinDeviceNow(std::nullopt);
        std::filesystem::remove_all(engine::Files::dataDir());
    }

    // Settings on top of the defaults: "ads.interstitial", "serverTime" and the like.
    static void settings(const std::string& extraJson) {
        auto j = nlohmann::json::parse(extraJson);
        j["startTime"] = START;
        engine::Settings::setJson(j.dump());
    }

    // Every static the home screen and its neighbours keep, as at process start.
    static void ResetAll() {
        GloalConstants::ResetStatics();
        SaveGame::Reset();
        LoadingScene::resetFlags();
        OfflineLevels::MAX_UNLOCK_LEVEL = 1;
        MenuFTUEBlackScreen::STEP_COUNTER = 0;
        MenuChestInfo::isShopChestForNewCardOpen = false;
        MenuChestSlotFull::IS_CHECK_CHEST_FULL = false;
        MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck = false;
        MenuDailyRewards::ResetStatics();
        MenuWinLose::IS_COLLECT_COINS_FROM_WIN = MenuWinLose::IS_COLLECT_GEMS_FROM_WIN = false;
        MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN = false;
        PhotonSuperclass::isOffline = true;
        HttpRequestHandler::DeviceOnline = true;
        HttpRequestHandler::GameHasFocus = true;
        HttpRequestHandler::WaitFor5Sec = false;
        MenuBattle::ResetStatics();
        GameStateCanvas::ResetStatics();
        MenuCommon::ResetStatics();
        Singleton<AdMobSdkManager>::resetForTests();
        AdMobSdkManager::Instance = nullptr;
        AdMobSdkManager::SourceLoc = "START";
        SoundManager::resetForTests();
        CustomAnalytics::resetForTests();
        StringConstants::ResetToDefaults();
    }

    // Writes the saved game and preferences a run starts from, as the game itself writes them.
    void prepare(const HomeSave& save) {
        {
            GloalConstants gc;
            gc.awake();
            ASSERT_TRUE(gc.LoadStatSheets(StatSheets::DefaultDirectory()));
            ASSERT_TRUE(gc.LoadSceneCardLists(StatSheets::DefaultDirectory() + "/new-game.json"));
            GloalConstants::SaveWriter = &SaveGame::Write;
            gc.SetGameData(std::nullopt);
            const bool on = !save.tutorialsDone;
            GloalConstants::IS_FTUE_ON = GloalConstants::IS_FTUE_ON_MENU = GloalConstants::IS_FTUE_ON_MENU_BATTLE = on;
            GloalConstants::IS_FTUE_ON_MENU_CARD_CHANGE = on;
            GloalConstants::IS_FTUE_ON_ONLINE_BUTTON = save.onlineButtonTutorial;
            OfflineLevels::MAX_UNLOCK_LEVEL = save.maxUnlockLevel;
            const auto start = save.realClock
                                   ? std::chrono::time_point_cast<std::chrono::milliseconds>(DateTimeText::Clock::now())
                                   : *DateTimeText::Parse(START);
            for (const auto& s : save.slots) {
                GloalConstants::SetStrRMSChestType(s.slot, std::to_string(s.type));
                GloalConstants::SetStrRMSChestState(s.slot, std::to_string(s.state));
                GloalConstants::SetStrRMSStartTime(
                    s.slot, s.startedSecondsBefore
                                ? DateTimeText::Format(start - std::chrono::milliseconds(
                                                                   static_cast<int64_t>(*s.startedSecondsBefore * 1000)))
                                : "");
            }
            if (save.adjust) save.adjust();
            ASSERT_TRUE(GloalConstants::SavingData());
        }
        ResetAll();
        if (save.firstRun) engine::Prefs::deleteKey("StateMenuLogin");
        else engine::Prefs::setInt("StateMenuLogin", 1);
        for (auto [i, v] : save.chestAddedList) engine::Prefs::setInt("CHEST_ADDED_LIST" + std::to_string(i), v);
        engine::Prefs::save();
        engine::Prefs::load();
    }

    // The scripted interstitial of the run, from the setting "ads.interstitial": "none" (no fill, the
    // default), "closes" (closes "ads.closeAfter" seconds after it opened), "fails" (the show fails),
    // "hangs" (opens and never reports back).
    static void scriptInterstitial() {
        const std::string mode = engine::Settings::getString("ads.interstitial", "none");
        closeAfter_ = mode == "closes" ? engine::Settings::getDouble("ads.closeAfter", 2) : -1;
        engine::ScriptedAds::Step step;
        step.fill = mode != "none";
        step.showFails = mode == "fails";
        step.holdsClose = mode == "closes" || mode == "hangs";
        auto& q = ads_->steps[static_cast<int>(engine::AdKind::Interstitial)];
        q.assign(16, step);
    }
    // Events the analytics hub sent by that name.
    static int analyticsCount(const std::string& name) {
        return static_cast<int>(std::count_if(analytics_->events.begin(), analytics_->events.end(),
                                              [&](const auto& e) { return e.name == name; }));
    }
    static bool adVisible() { return AdMobSdkManager::Instance && AdMobSdkManager::Instance->ISAdVisible; }

    // The game server of the run: it answers the server-time request from the device clock, unless
    // the setting "serverTime" is "never" (unreachable); every other request finds no server.
    static bool serverAnswersTime() { return engine::Settings::getString("serverTime", "answer") != "never"; }
    static void fakeGameServer() {
        const bool answers = serverAnswersTime();
        HttpRequestHandler::transport = [answers](const engine::HttpRequest& r, engine::Http::Done done) {
            engine::HttpResponse reply;
            if (answers && r.url.find(HttpRequestHandler::SERVICE_MAP[HTTP_STATE::GET_TARVO_CURRENT_TIME]) != std::string::npos) {
                reply.status = 200;
                reply.body = nlohmann::json{{"Time", DateTimeText::ToMillis(DateTimeText::DeviceNow())}}.dump();
            } else {
                reply.networkError = true;
                reply.error = "no server in this test";
            }
            done(reply);  // at once, as the home screen's first frame expects of a server on hand
        };
    }

    // The home scene as the game enters it; T0 is its first frame.
    void startHome() {
        scriptInterstitial();
        fakeGameServer();
        // The ad manager comes up before the home screen (the logo scene's time in the game), so
        // the launch interstitial has loaded by the time the home screen asks for it.
        Singleton<AdMobSdkManager>::Instance();
        engine::SceneManager::loadScene(1);
        engine::SceneManager::processPendingLoad();
        ASSERT_EQ(engine::SceneManager::activeSceneIndex(), 1) << engine::Assets::lastError();
        t0_ = engine::Time::time();
        frames(1);
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine::Engine::frame(engine::Time::FixedStep);
            closeDueAd();
        }
    }
    // A held interstitial of a "closes" run closes once its time is up.
    static void closeDueAd() {
        constexpr auto kind = engine::AdKind::Interstitial;
        if (!ads_ || !ads_->isHeld(kind)) {
            heldSince_ = -1;
            return;
        }
        const double now = engine::Time::realtimeSinceStartup();
        if (heldSince_ < 0) heldSince_ = now;
        if (closeAfter_ >= 0 && now + engine::Time::HalfStep >= heldSince_ + closeAfter_) ads_->closeHeld(kind);
    }
    // Runs until `offset` seconds after T0.
    void until(double offset) {
        while (engine::Time::time() - t0_ < offset - engine::Time::HalfStep) frames(1);
    }
    double sinceT0() const { return engine::Time::time() - t0_; }

    // A script whose times count from T0; dumps are kept in `dumps`.
    void runScript(const std::string& text) {
        engine::ScriptRunner runner;
        runner.parse(text, "home script");
        ASSERT_EQ(runner.errorCount(), 0);
        engine::UiScripting::bind(runner);
        runner.setOutput([this](const std::string& s) { dumps.push_back(s); });
        const double t0 = t0_;
        runner.setClock([t0] { return engine::Time::time() - t0; });
        runner.install();
        for (int guard = 0; guard < 100000 && !runner.finished() && !engine::Engine::quitRequested(); ++guard) frames(1);
        frames(2);
        runner.uninstall();
    }

    // ---- reading the screen ------------------------------------------------------------------------
    static engine::GameObject* at(const std::string& path) { return engine::ObjectDump::findByPath(path); }
    static bool visible(const std::string& path) {
        engine::GameObject* g = at(path);
        return g && g->activeInHierarchy();
    }
    static std::string textAt(const std::string& path) {
        engine::GameObject* g = at(path);
        auto* t = g ? g->getComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // The line of an object in a dump ("PATH active=...").
    static bool dumpSays(const std::string& dump, const std::string& path, bool active) {
        std::istringstream in(dump);
        std::string line;
        const std::string want = path + (active ? " active=true" : " active=false");
        while (std::getline(in, line))
            if (line == want) return true;
        return false;
    }
    // The lines a dump gives for one object: its own line and its components, not its children.
    static std::string block(const std::string& dump, const std::string& path) {
        const std::string head = path + " active=";
        size_t at = dump.rfind(head, 0) == 0 ? 0 : dump.find("\n" + head);
        if (at == std::string::npos) return "";
        if (at != 0) ++at;
        auto end = dump.find('\n', at);
        while (end != std::string::npos && dump.compare(end + 1, 2, "  ") == 0) end = dump.find('\n', end + 1);
        return dump.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    // Whether that object shows this text (or sprite) in the dump.
    static bool shows(const std::string& dump, const std::string& path, const std::string& text) {
        return block(dump, path).find("\"" + text + "\"") != std::string::npos;
    }
    static MenuPageStub* stub(const std::string& page) {
        engine::GameObject* g = at("Canvas/" + page);
        return g ? g->getComponent<MenuPageStub>() : nullptr;
    }
    static GameStateCanvas* canvas() { return GameStateCanvas::Instance(); }
    static GameState state() { return GameStateCanvas::CurrentState(); }
    static ChestRightHudBattle* slot(int i) {
        MenuBattle* b = MenuBattle::instance.get();
        return b && i < static_cast<int>(b->chestRightHudBattle.size()) ? b->chestRightHudBattle[i].get() : nullptr;
    }
    static bool heroShown() { return visible("HomeHero"); }

    bool logged(const std::string& s) const {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(s) != std::string::npos; });
    }
    // How often a sound was played (its source in the sound manager is named after it).
    static int plays(const std::string& sound) {
        const std::string suffix = "/" + sound;
        return static_cast<int>(std::count_if(engine::Audio::played().begin(), engine::Audio::played().end(), [&](const auto& p) {
            return p.source.size() >= suffix.size() && p.source.compare(p.source.size() - suffix.size(), suffix.size(), suffix) == 0;
        }));
    }

    // The scripted ad service of the run (rewarded videos are set up per test).
    static engine::ScriptedAds& scriptedAds() { return *ads_; }

private:
    int listener_ = 0;
    double t0_ = 0;
    static inline engine::ScriptedAds* ads_ = nullptr;
    HttpRequestHandler::Transport realTransport_;
    static inline engine::RecordingOutlet* analytics_ = nullptr;
    static inline double closeAfter_ = -1, heldSince_ = -1;
};
