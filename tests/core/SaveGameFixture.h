#pragma once
// The game-data fixture with the saved-game file wired in: real stat sheets and starting lists, a
// pinned device clock, and helpers to read and plant the file.
#include <nlohmann/json.hpp>

#include "GameDataFixture.h"
#include "core/DateTimeText.h"
#include "core/SaveGame.h"
#include "platform/engine/Engine.h"
#include "services/HttpRequestHandler.h"

// Stands in for the network: keeps each request with its reply callback until the test answers it.
struct HeldRequests {
    std::vector<std::pair<engine::HttpRequest, engine::Http::Done>> held;
    void install() {
        HttpRequestHandler::transport = [this](const engine::HttpRequest& r, engine::Http::Done d) {
            held.emplace_back(r, std::move(d));
        };
    }
    void answer(size_t i, const std::string& body, long status = 200) {
        engine::HttpResponse res;
        res.status = status;
        res.body = body;
        held.at(i).second(res);
    }
};

class SaveGameTest : public GameDataTest {
protected:
    HeldRequests network;
    void SetUp() override {
        GameDataTest::SetUp();
        network.install();
        SaveGame::Reset();
        DateTimeText::PinDeviceNow(*DateTimeText::Parse("2026-03-01T12:00:00Z"));
        HttpRequestHandler::DeviceOnline = true;
        HttpRequestHandler::GameHasFocus = true;
        HttpRequestHandler::WaitFor5Sec = false;
        ASSERT_TRUE(gc->LoadStatSheets(StatSheets::DefaultDirectory()));
        ASSERT_TRUE(gc->LoadSceneCardLists(StatSheets::DefaultDirectory() + "/new-game.json"));
    }
    void TearDown() override {
        DateTimeText::PinDeviceNow(std::nullopt);
        SaveGame::Reset();
        GameDataTest::TearDown();
    }

    // What the start-up does with the file: read it (with recovery) and apply it.
    void loadLikeStartUp() {
        auto loaded = gc->RetriveFromJSON();
        gc->SetGameData(loaded.record);
        if (loaded.record && loaded.repaired) GloalConstants::SavingData();
        else if (loaded.record) SaveGame::MarkInSync(SavingData::FromState(*gc));
    }
    // A new process: statics back to their start values, a fresh object with the scene lists.
    void restart() {
        gc.reset();
        GloalConstants::ResetStatics();
        OfflineLevels::MAX_UNLOCK_LEVEL = 1;
        SaveGame::Reset();
        gc = std::make_unique<GloalConstants>();
        gc->awake();
        ASSERT_TRUE(gc->LoadStatSheets(StatSheets::DefaultDirectory()));
        ASSERT_TRUE(gc->LoadSceneCardLists(StatSheets::DefaultDirectory() + "/new-game.json"));
    }
    static std::string fileText(const std::string& name = SaveGame::FileName) {
        auto t = engine::Files::read(name);
        return t ? *t : std::string();
    }
    static nlohmann::ordered_json fileJson() { return nlohmann::ordered_json::parse(fileText()); }
    static void plant(const std::string& text, const std::string& name = SaveGame::FileName) {
        ASSERT_TRUE(engine::Files::writeFileAtomic(engine::Files::pathOf(name), text, false));
    }
    static int keptAsideCount() {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(engine::Files::dataDir()))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
        return n;
    }
};
