#include <gtest/gtest.h>

#include "ServerClientFixture.h"
#include "core/CloudCopyBody.h"

using G = GloalConstants;

struct MergeRow {
    int L, C, M, SL, SC, SO;
    bool adopt;
};

TEST(CloudSaveChainDecision, LevelThenCountThenCampaignAndATieKeepsTheLocalGame) {
    const MergeRow rows[] = {
        {3, 100, 5, 4, 0, 0, true},     // the level decides first
        {3, 100, 5, 2, 999, 99, false},
        {3, 100, 5, 3, 101, 0, true},
        {3, 100, 5, 3, 99, 99, false},
        {3, 100, 5, 3, 100, 6, true},
        {3, 100, 5, 3, 100, 5, false},  // all equal: keep
    };
    for (const auto& r : rows)
        EXPECT_EQ(CloudSaveChain::ShouldAdopt(r.L, r.C, r.M, r.SL, r.SC, r.SO), r.adopt)
            << r.SL << "/" << r.SC << "/" << r.SO;
}

class MergeTest : public ServerClientTest {
protected:
    void SetUp() override {
        ServerClientTest::SetUp();
        loadLikeStartUp();
        profile().userid = "42";
        profile().mode = "Google";
        profile().google_id = "g-7";
        G::GoogleAutoGameStartEnable = true;
        G::loadedGameData = true;
        client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
    }
    void refuse208() { answerLast(R"({"Result":"Fail","Error":"taken","Code":208,"User Id Found":55})"); }
    static std::string profileReply(int level) {
        return R"({"Result":"OK","Data":{"userId":55,"XpLevel":)" + std::to_string(level) +
               R"(,"XpCount":0,"OfflineLevelCount":0}})";
    }
    // The fetch reply, with a backslash before every slash the way the server escapes them.
    static std::string fetchReply(const std::string& savedGame) {
        std::string data = CloudCopyBody::Encode(savedGame).data, escaped;
        for (char c : data) {
            if (c == '/') escaped += "\\\\";
            escaped += c;
        }
        return R"({"Result":"OK","Data":{"gameData":{"data":")" + escaped + R"("}}})";
    }
};

TEST_F(MergeTest, AdoptFetchesTheOtherSaveAndSwitchesIdentityOnlyOnceItIsApplied) {
    refuse208();
    EXPECT_EQ(HttpRequestHandler::FoundUserid, 55);
    ASSERT_EQ(client->queued.back(), HTTP_STATE::GET_PROFILE_API);
    EXPECT_NE(sent(1).body.find(R"("userId":55})"), std::string::npos);
    answerLast(profileReply(9));
    ASSERT_EQ(client->queued.back(), HTTP_STATE::FETCH_DATA_API);
    EXPECT_NE(sent(2).body.find(R"("userId":"55")"), std::string::npos);
    EXPECT_EQ(profile().userid, "42");  // not yet
    auto fetched = nlohmann::json::parse(G::getJSonString());
    fetched["MY_COINS"] = 4321;
    answerLast(fetchReply(fetched.dump()));
    EXPECT_EQ(G::MY_COINS, 4321);
    EXPECT_EQ(profile().userid, "55");
    EXPECT_EQ(profile().xpLevel, 9);
    EXPECT_FALSE(G::GoogleAutoGameStartEnable);
}

TEST_F(MergeTest, AnUnusableFetchLeavesThisDeviceOnItsOwnProfile) {
    refuse208();
    answerLast(profileReply(9));
    int coins = G::MY_COINS;
    answerLast(R"({"Result":"OK","Data":{"gameData":{"data":"not base64 !!"}}})");
    EXPECT_EQ(profile().userid, "42");
    EXPECT_EQ(G::MY_COINS, coins);
    EXPECT_TRUE(logged("Response Exception: "));
}

TEST_F(MergeTest, KeepDeletesTheOtherProfileThenStoresAndBindsAgain) {
    G::MY_XP_LEVEL = 5;
    refuse208();
    answerLast(profileReply(1));
    ASSERT_EQ(client->queued.back(), HTTP_STATE::DELETE_PROFILE_API);
    EXPECT_NE(sent(2).body.find(R"("userId":55})"), std::string::npos);
    answerLast(R"({"Result":"OK"})");
    EXPECT_EQ(client->queued, (std::vector<HTTP_STATE>{HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID, HTTP_STATE::GET_PROFILE_API,
                                                       HTTP_STATE::DELETE_PROFILE_API, HTTP_STATE::STORE_DATA_API,
                                                       HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID}));
    int completed = 0;
    CloudSaveChain::CompleteLogin = [&] { ++completed; };
    answerLast(R"({"Result":"OK"})");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(G::GoogleAutoGameStartEnable);
    EXPECT_EQ(profile().userid, "42");
}

TEST_F(MergeTest, OtherRefusalsEndTheChain) {
    answerLast(R"({"Result":"Fail","Code":207,"User Id Found":55})");
    EXPECT_EQ(HttpRequestHandler::FoundUserid, 55);
    EXPECT_EQ(sentCount(), 1u);
    client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
    answerLast(R"({"Result":"Fail","Code":"208","User Id Found":55})");  // a text code cannot be read
    EXPECT_EQ(sentCount(), 2u);
    EXPECT_TRUE(logged("Response Exception: "));
}
