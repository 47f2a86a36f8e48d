#pragma once
// A campaign battle's aftermath without the scene: a fresh game-data object in a temporary data
// folder, the offline flags of a campaign level, and the result screen on a bare object with the
// parts the settlement shows or hides.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "battle/MenuChallenges.h"
#include "battle/MenuWinLoseOffline.h"
#include "battle/OfflineLevels.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "menus/MenuBattle.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/services/Ads.h"
#include "platform/services/Services.h"
#include "shop/AdMobSdkManager.h"
#include "units/EnemyMovement.h"

class CampaignTest : public ::testing::Test {
protected:
    std::unique_ptr<GloalConstants> gc;
    std::vector<std::string> lines;
    int listener = 0;

    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::log::setStderr(false);
        listener = engine::log::addListener([this](engine::LogLevel, const std::string& l) { lines.push_back(l); });
        auto dir = std::filesystem::temp_directory_path() /
                   ("kr-campaign-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::Files::setDataDir(dir.string());
        engine::Prefs::load();
        GloalConstants::ResetStatics();
        OfflineLevels::ResetStatics();
        LoadingScene::resetFlags();
        LoadingScene::IS_OFFLINE_MODE = true;
        GloalConstants::isOpponentBoatMode = false;
        GloalConstants::IS_FTUE_ON = GloalConstants::IS_FTUE_ON_MENU = false;
        MenuBattle::CHEST_BLANK_AVAILABLE = 4;
        MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN = false;
        EnemyMovement::HERO_STAR_COUNT = EnemyMovement::ENEMY_STAR_COUNT = 0;
        gc = std::make_unique<GloalConstants>();
        gc->awake();
    }
    void TearDown() override {
        engine::Engine::reset();
        engine::Services::reset();
        gc.reset();
        engine::log::removeListener(listener);
        std::filesystem::remove_all(engine::Files::dataDir());
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::frame(engine::Time::FixedStep);
    }
    static void seconds(double s) { frames(static_cast<int>(s / engine::Time::FixedStep + 0.5)); }

    // The level just played, how many levels were open and the crowns the player took.
    static void played(int level, int maxUnlock, int crowns) {
        MenuChallenges::levelCurrentSelected = level;
        OfflineLevels::MAX_UNLOCK_LEVEL = maxUnlock;
        EnemyMovement::HERO_STAR_COUNT = crowns;
    }

    // A rewarded video that loads and pays when watched, and the ad manager that shows it.
    static AdMobSdkManager* adsWithVideo() {
        engine::Services::setAds(std::make_unique<engine::ScriptedAds>());
        auto* m = engine::GameObject::create("Ads")->addComponent<AdMobSdkManager>();
        frames(2);
        return m;
    }

    // The screen with the parts whose showing the tests read.
    static MenuWinLoseOffline* screen() {
        auto* go = engine::GameObject::create("MenuWinLoseOffline");
        auto* s = go->addComponent<MenuWinLoseOffline>();
        auto part = [go](const char* name) {
            auto* p = engine::GameObject::create(name);
            p->setParent(go);
            p->setActive(false);
            return engine::Ref<engine::GameObject>(p);
        };
        // The objective icons sit on holders, as in the scene.
        auto icon = [&](const char* holder, const char* name) {
            auto h = part(holder);
            auto* i = engine::GameObject::create(name);
            i->setParent(h.get());
            return engine::Ref<engine::GameObject>(i);
        };
        s->imgCrossBo = icon("CrossBoHolder", "CrossBo");
        s->imgTower = icon("TowerHolder", "Tower");
        s->imgTimer = icon("TimerHolder", "Timer");
        s->objBtnReplay = part("Replay");
        s->objBtnClaim2X = part("Claim2X");
        s->objBtnContinue = part("Continue");
        s->pnlButtonGroup = part("Buttons");
        s->chest = part("Chest");
        s->objChestFull = part("Full");
        return s;
    }
    static bool shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }
    bool logged(const std::string& s) const { return std::find(lines.begin(), lines.end(), s) != lines.end(); }
};
