/*
 * Gives each test an isolated game: SetUp chooses a fresh data folder, loads preferences from it,
 * starts collecting log lines, resets the statics and only then creates and wakes the game-data
 * object. The data folder must be set before preferences are loaded, and the statics reset before
 * the object exists. TearDown destroys the object first, while the log listener and folder are
 * still there. The helpers fill in upgrade sheets and search the collected lines.
 */
#pragma once
// A fresh game-data object with process-start statics, an empty preference store in a temporary
// data folder, and the log lines written during the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/OfflineLevels.h"
#include "cards/MenuChestInfo.h"
#include "core/GloalConstants.h"
#include "core/StatSheets.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"

class GameDataTest : public ::testing::Test {
protected:
    std::unique_ptr<GloalConstants> gc;
    std::vector<std::string> logLines;
    int listener = 0;

    void SetUp() override {
        // Process id and test name keep test programs that run at the same time out of each
        // other's folders. Anything left there under the same name is deleted first.
        auto dir = std::filesystem::temp_directory_path() /
                   ("kr-gamedata-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        engine::Files::setDataDir(dir.string());
        engine::Prefs::load();
        engine::log::setStderr(false);
        // The listener holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is destroyed.
        listener = engine::log::addListener([this](engine::LogLevel, const std::string& l) { logLines.push_back(l); });
        engine::Random::seed(1234);
        GloalConstants::ResetStatics();
        OfflineLevels::MAX_UNLOCK_LEVEL = 1;
        MenuChestInfo::isShopChestForNewCardOpen = false;
        MenuFTUEBlackScreen::STEP_COUNTER = 0;
        gc = std::make_unique<GloalConstants>();
        gc->awake();
    }

    void TearDown() override {
        gc.reset();
        engine::log::removeListener(listener);
        std::filesystem::remove_all(engine::Files::dataDir());
    }

    // Sheets for every kind, each stat a simple ramp so a level is easy to read back.
    void giveRampSheets() {
        gc->upgradeSystem.clear();
        for (int k = 0; k < ENEMY_TYPE_COUNT; ++k) {
            auto s = std::make_shared<UpgradeSystem>(UpgradeSystem::NewSheet());
            // Level index 3, for example, gets 1300 hit points, 130 damage and 104 arrow damage.
            for (int l = 0; l < UpgradeSystem::LEVELS; ++l) {
                s->HIT_POINTS[l] = 1000.0f + 100.0f * l;
                s->DAMAGE[l] = 100.0f + 10.0f * l;
                s->ARROW_DAMAGE[l] = 80.0f + 8.0f * l;
            }
            gc->upgradeSystem.push_back(std::move(s));
        }
    }

    // Replaces the sheet with a copy before handing it out, so edits don't reach others that share
    // the old one. A sheet for this kind must already exist.
    UpgradeSystem& editableSheet(EnemyType kind) {
        auto copy = std::make_shared<UpgradeSystem>(*gc->upgradeSystem[toInt(kind)]);
        gc->upgradeSystem[toInt(kind)] = copy;
        return *copy;
    }

    bool logged(const std::string& line) const {
        for (const auto& l : logLines)
            if (l.find(line) != std::string::npos) return true;
        return false;
    }
};
