/*
 * Gives text tests a clean start and cleans up after them. The engine, the translations and the
 * text table are process-wide, so SetUp and TearDown both reset them and no test sees what another
 * left behind.
 */
#pragma once
// Process-start text state for every test: no translations read, English column, built-in
// defaults in the text table, language number 0, preferences in a fresh folder, log lines kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/GloalConstants.h"
#include "core/LocalizationManager.h"
#include "core/StringConstants.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

class TextsTest : public ::testing::Test {
protected:
    std::vector<std::string> logLines;
    int listener = 0;
    std::filesystem::path dir;

    void SetUp() override {
        // Process id and test name keep tests that run in parallel processes out of each other's
        // folders.
        dir = std::filesystem::temp_directory_path() /
              ("kr-texts-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "Localization");
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        // Must precede Prefs::load, so that the preferences come from the fresh folder.
        engine::Files::setDataDir((dir / "data").string());
        engine::Prefs::load();
        engine::log::setStderr(false);
        // The callback captures this fixture, so TearDown has to remove it before the object is
        // destroyed.
        listener = engine::log::addListener([this](engine::LogLevel, const std::string& l) { logLines.push_back(l); });
        LocalizationManager::Clear();
        StringConstants::ResetToDefaults();
        GloalConstants::LANGUAGE_TYPE = 0;
    }
    void TearDown() override {
        engine::log::removeListener(listener);
        engine::Engine::reset();
        LocalizationManager::Clear();
        StringConstants::ResetToDefaults();
        std::filesystem::remove_all(dir);
    }

    // Reads the given translation files (name -> text) as the only ones.
    void readFiles(const std::vector<std::pair<std::string, std::string>>& files) {
        // The names are joined to the Localization folder that SetUp created.
        for (const auto& [name, text] : files) engine::Files::writeFileAtomic((dir / "Localization" / name).string(), text, false);
        LocalizationManager::ReadDirectory((dir / "Localization").string());
    }
    // Counts log lines, not occurrences: a line that has the text twice adds one.
    int countLines(const std::string& part) const {
        return static_cast<int>(
            std::count_if(logLines.begin(), logLines.end(), [&](const auto& l) { return l.find(part) != std::string::npos; }));
    }
};
