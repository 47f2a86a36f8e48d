// A signed-in player's saves in the real program, against the fake game server: the automatic
// sign-in of a player who was signed in last run, then two saves close together while the server
// is slow. The stores go up one at a time, each followed by its progress update, and the last one
// carries the newest save.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../support/FakeGameServer.h"
#include "HomeRun.h"

namespace {

constexpr const char* Secret = "secret_6c6c6c6c6c6c6";
const std::string Store = "com/tarvo/api/client/storage/StoreData.php";
const std::string UpdateProfile = "com/tarvo/api/client/profile/UpdateProfile.php";

class CloudSaveE2E : public HomeRunTest {
protected:
    FakeGameServer fake{Secret};
    void TearDown() override {
        EXPECT_TRUE(fake.violations().empty()) << fake.violations().front();
        HomeRunTest::TearDown();
    }
};

}  // namespace

TEST_F(CloudSaveE2E, SavesCloseTogetherGoUpOneStoreAtATimeAndTheLastIsTheNewest) {
    // The first store is slow, so the second save comes while it is on its way.
    fake.override(Store, [](int n, const nlohmann::ordered_json&) -> std::optional<FakeGameServer::Answer> {
        if (n == 1) std::this_thread::sleep_for(std::chrono::milliseconds(800));
        return std::nullopt;
    });
    fake.start();
    prepare({});
    engine::Prefs::setString("SignInStatus", "1");
    engine::Prefs::save();
    auto s = SharedGameServer::clientSettings(fake.http.base(), Secret);
    s["startTime"] = START;
    s["headless"] = {{"settleNetwork", false}};  // the game runs on while the store is under way
    s["services"]["signIn"] = {{"provider", "scripted"}, {"accounts", {"g-901|Ada Brook|"}}, {"script", {"ok:0"}}};
    std::ofstream(work + "/settings.json") << s.dump();
    const std::string a = "Canvas/MenuEditProfile/Panel/Avatar/";
    script("at 10 click Canvas/MenuCommon/TopBar/Photo\n"
           "at 10.2 click Canvas/MenuEditProfile/Panel/Photo\n"
           "at 10.3 click " + a + "Avatar3\n"
           "at 10.4 click " + a + "BtnUse\n"
           "at 10.6 click Canvas/MenuEditProfile/Panel/Photo\n"
           "at 10.7 click " + a + "Avatar5\n"
           "at 10.8 click " + a + "BtnUse\n"
           "at 150 quit\n");  // game time runs far ahead of the slow store; this leaves its reply real time on a busy machine
    auto run = KolvaneRun::run("--headless " + args() + " --settings '" + work + "/settings.json'", work);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    auto stores = fake.stores();
    ASSERT_GE(stores.size(), 2u) << run.log;
    EXPECT_EQ(fake.maxInFlight(Store), 1);
    auto last = nlohmann::json::parse(stores.back().savedGame);
    EXPECT_EQ(last.value("MY_PHOTO_ID", -1), 5) << stores.back().savedGame;
    // Each store but the last is followed by its progress update. The update and the next store
    // leave together on separate connections, so either may reach the server first.
    auto j = fake.journal();
    auto isUpdate = [](const auto& e) { return e.path == UpdateProfile && e.body.find("\"XpLevel\"") != std::string::npos; };
    size_t lastStore = 0;
    for (size_t i = 0; i < j.size(); ++i)
        if (j[i].path == Store) lastStore = i;
    for (size_t i = 0; i < lastStore; ++i) {
        if (j[i].path != Store) continue;
        EXPECT_TRUE(std::any_of(j.begin() + static_cast<long>(i) + 1, j.end(), isUpdate)) << "no progress update after store " << i;
    }
}
