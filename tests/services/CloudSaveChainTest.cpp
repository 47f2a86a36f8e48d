/*
 * Exercises the chain of requests that follows when a Google sign-in meets an id already bound to
 * another profile. A refusal with code 208 names that profile; its level and counts are fetched
 * and compared with the local game. If the other game is ahead, its save is fetched and applied
 * and the local user id switches; otherwise the other profile is deleted, the local save is stored
 * and the sign-in is bound again. A step goes on only after the reply it waits for, and the last
 * tests play each step against each kind of reply.
 */
#include <gtest/gtest.h>

#include "ServerClientFixture.h"
#include "core/CloudCopyBody.h"

using G = GloalConstants;

struct MergeRow {
    int L, C, M, SL, SC, SO;
    bool adopt;
};

// The values are compared in pairs from the left, and the first pair that differs decides. So 4
// against 3 adopts although the rest is 0, and 2 against 3 keeps although the other count is 999.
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
        // Sends the first request of the chain and leaves it unanswered, so a test begins by
        // choosing its reply.
        client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
    }
    // Code 208 starts the merge, and 55 is the profile that already holds the Google id.
    void refuse208() { answerLast(R"({"Result":"Fail","Error":"taken","Code":208,"User Id Found":55})"); }
    // Both counts are 0, so the level makes the choice: 9 leads to adopting, and 1 loses to a
    // local level of 5.
    static std::string profileReply(int level) {
        return R"({"Result":"OK","Data":{"userId":55,"XpLevel":)" + std::to_string(level) +
               R"(,"XpCount":0,"OfflineLevelCount":0}})";
    }
    // The fetch reply, with a backslash before every slash the way the server escapes them.
    static std::string fetchReply(const std::string& savedGame) {
        std::string data = CloudCopyBody::Encode(savedGame).data, escaped;
        for (char c : data) {
            // The literal is two backslashes, which JSON parsing reduces to one, so the client
            // meets a backslash before each slash inside the base64 text.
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
    // The other id is sent as the number 55 when asking for the profile, but as the text "55" when
    // fetching its save.
    EXPECT_NE(sent(1).body.find(R"("userId":55})"), std::string::npos);
    answerLast(profileReply(9));
    ASSERT_EQ(client->queued.back(), HTTP_STATE::FETCH_DATA_API);
    EXPECT_NE(sent(2).body.find(R"("userId":"55")"), std::string::npos);
    EXPECT_EQ(profile().userid, "42");  // not yet
    auto fetched = nlohmann::json::parse(G::getJSonString());
    // Just one value of a complete save is changed, so the copy stays usable and the 4321 proves
    // that it was applied.
    fetched["MY_COINS"] = 4321;
    answerLast(fetchReply(fetched.dump()));
    EXPECT_EQ(G::MY_COINS, 4321);
    EXPECT_EQ(profile().userid, "55");
    EXPECT_EQ(profile().xpLevel, 9);
    // The flag set in SetUp is cleared once the sign-in has run its course.
    EXPECT_FALSE(G::GoogleAutoGameStartEnable);
}

// The text cannot be decoded as base64, so nothing is applied: coins and user id stay as they were
// and the failure is logged.
TEST_F(MergeTest, AnUnusableFetchLeavesThisDeviceOnItsOwnProfile) {
    refuse208();
    answerLast(profileReply(9));
    int coins = G::MY_COINS;
    answerLast(R"({"Result":"OK","Data":{"gameData":{"data":"not base64 !!"}}})");
    EXPECT_EQ(profile().userid, "42");
    EXPECT_EQ(G::MY_COINS, coins);
    EXPECT_TRUE(logged("Response Exception: "));
}

// Level 999 wins the comparison each time, so the save itself has to be refused. The first copy
// lacks an XP level; the second is complete but has gems of -1000000000 and card counts of -1.
TEST_F(MergeTest, AServerClaimingToBeFarAheadCannotWipeThePlayerWithItsCopy) {
    G::MY_COINS = 12345;
    G::MY_GEMS = 777;
    G::MY_XP_LEVEL = 4;
    for (int k = 1; k <= 51; ++k) gc->cardCollectedCount[k] = 9;
    // Writes the local game to its file first, so the file checks at the end have something to
    // compare with.
    ASSERT_TRUE(G::SavingData());
    const std::string before = G::getJSonString();
    auto full = nlohmann::json::parse(before);
    full["MY_XP_LEVEL"] = 13;
    full["MY_GEMS"] = -1000000000;
    full["cardCollectedCount"] = std::vector<int>(55, -1);
    for (const std::string& copy : {std::string(R"({"MY_COINS":0,"MY_GEMS":0})"), full.dump()}) {
        // Each round opens a new chain; the refusal below answers this newest request.
        client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
        refuse208();
        answerLast(profileReply(999));
        ASSERT_EQ(client->queued.back(), HTTP_STATE::FETCH_DATA_API);
        answerLast(fetchReply(copy));
        // Compares the whole game rather than coins and gems, so a copy applied in part would show
        // as well.
        EXPECT_EQ(G::getJSonString(), before) << copy;
        EXPECT_EQ(profile().userid, "42");  // still bound to its own profile
        EXPECT_FALSE(CloudSaveChain::Pending());
    }
    EXPECT_EQ(fileJson()["MY_COINS"], 12345);
    EXPECT_EQ(fileJson()["MY_GEMS"], 777);
    EXPECT_TRUE(logged("holds no XP level"));
    EXPECT_TRUE(logged("its gems are negative"));
}

// Local level 5 beats 1, so the local game stays. One OK to the delete sends both the store and
// the new bind, without waiting for the store's reply.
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
    // Answers the second bind, the newest request; the store is still open, and the sign-in
    // completes regardless.
    answerLast(R"({"Result":"OK"})");
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(G::GoogleAutoGameStartEnable);
    EXPECT_EQ(profile().userid, "42");
}

TEST_F(MergeTest, OtherRefusalsEndTheChain) {
    answerLast(R"({"Result":"Fail","Code":207,"User Id Found":55})");
    // The id is noted for any refusal that names one, but code 207 sends no further request.
    EXPECT_EQ(HttpRequestHandler::FoundUserid, 55);
    EXPECT_EQ(sentCount(), 1u);
    client->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
    answerLast(R"({"Result":"Fail","Code":"208","User Id Found":55})");  // a text code cannot be read
    EXPECT_EQ(sentCount(), 2u);
    EXPECT_TRUE(logged("Response Exception: "));
}

// Every step of the chain against every kind of reply: which request comes next and what changed.
// The chain stops on anything but the one reply each step waits for.
enum class Reply { Ok, Refused, Refused208, Malformed, TimedOut };

// One step, one reply and what must follow; next lists just the requests sent after that reply.
struct ChainRow {
    HTTP_STATE step;
    Reply reply;
    std::vector<HTTP_STATE> next;
    std::string userid;  // the local identity afterwards
    bool completed;      // the sign-in was completed
};

class ChainStateTest : public MergeTest, public ::testing::WithParamInterface<ChainRow> {
protected:
    // Drives the chain to the given step (its request the last one sent).
    void reach(HTTP_STATE step) {
        if (step == HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID) return;
        // The delete step is reached only by a local game that is ahead, so the local level is
        // raised above the 1 in the profile reply.
        if (step == HTTP_STATE::DELETE_PROFILE_API) G::MY_XP_LEVEL = 5;
        refuse208();
        if (step == HTTP_STATE::GET_PROFILE_API) return;
        // Level 9 sends the chain on to the fetch, level 1 to the delete.
        answerLast(profileReply(step == HTTP_STATE::FETCH_DATA_API ? 9 : 1));
    }
    // A bare OK is enough for most steps, but the profile step needs levels to compare and the
    // fetch step a save it can apply.
    std::string okFor(HTTP_STATE step) {
        switch (step) {
            case HTTP_STATE::GET_PROFILE_API: return profileReply(9);
            case HTTP_STATE::FETCH_DATA_API: {
                auto fetched = nlohmann::json::parse(G::getJSonString());
                fetched["MY_COINS"] = 4321;
                return fetchReply(fetched.dump());
            }
            default: return R"({"Result":"OK"})";
        }
    }
    void play(HTTP_STATE step, Reply r) {
        switch (r) {
            case Reply::Ok: answerLast(okFor(step)); break;
            case Reply::Refused: answerLast(R"({"Result":"Fail","Error":"no"})"); break;
            case Reply::Refused208: answerLast(R"({"Result":"Fail","Error":"taken","Code":208,"User Id Found":55})"); break;
            // Cut off after "Data", so the text says OK but cannot be parsed, and the step must
            // not count as done.
            case Reply::Malformed: answerLast(R"({"Result":"OK","Data":)"); break;
            case Reply::TimedOut: failLast(); break;
        }
    }
};

using S = HTTP_STATE;
// Four steps times five replies. Code 208 moves the chain on at the first step alone; later it is
// a refusal like the others. Just the fetch with an OK changes the user id to 55.
const ChainRow ChainRows[] = {
    {S::UPDATE_PROFILE_GOOGLE_ID, Reply::Ok, {}, "42", true},
    {S::UPDATE_PROFILE_GOOGLE_ID, Reply::Refused, {}, "42", false},
    {S::UPDATE_PROFILE_GOOGLE_ID, Reply::Refused208, {S::GET_PROFILE_API}, "42", false},
    {S::UPDATE_PROFILE_GOOGLE_ID, Reply::Malformed, {}, "42", false},
    {S::UPDATE_PROFILE_GOOGLE_ID, Reply::TimedOut, {}, "42", false},
    {S::GET_PROFILE_API, Reply::Ok, {S::FETCH_DATA_API}, "42", false},
    {S::GET_PROFILE_API, Reply::Refused, {}, "42", false},
    {S::GET_PROFILE_API, Reply::Refused208, {}, "42", false},
    {S::GET_PROFILE_API, Reply::Malformed, {}, "42", false},
    {S::GET_PROFILE_API, Reply::TimedOut, {}, "42", false},
    {S::FETCH_DATA_API, Reply::Ok, {}, "55", true},
    {S::FETCH_DATA_API, Reply::Refused, {}, "42", false},
    {S::FETCH_DATA_API, Reply::Refused208, {}, "42", false},
    {S::FETCH_DATA_API, Reply::Malformed, {}, "42", false},
    {S::FETCH_DATA_API, Reply::TimedOut, {}, "42", false},
    {S::DELETE_PROFILE_API, Reply::Ok, {S::STORE_DATA_API, S::UPDATE_PROFILE_GOOGLE_ID}, "42", false},
    {S::DELETE_PROFILE_API, Reply::Refused, {}, "42", false},
    {S::DELETE_PROFILE_API, Reply::Refused208, {}, "42", false},
    {S::DELETE_PROFILE_API, Reply::Malformed, {}, "42", false},
    {S::DELETE_PROFILE_API, Reply::TimedOut, {}, "42", false},
};

TEST_P(ChainStateTest, TheReplyDecidesTheNextRequest) {
    const ChainRow& row = GetParam();
    reach(row.step);
    // Makes sure reach() arrived at the wanted step, since the reply would otherwise be played to
    // another request.
    ASSERT_EQ(client->queued.back(), row.step);
    int completed = 0;
    CloudSaveChain::CompleteLogin = [&] { ++completed; };
    // A sign-in can be completed through either callback, so both count into one number; ok adds 1
    // when true and 0 when false.
    G::OnCloudCopyApplied = [&](bool ok) { completed += ok; };
    const int coins = G::MY_COINS;
    // Marks where this step's own requests begin, leaving out those that reach() caused.
    const auto before = static_cast<long>(client->queued.size());
    play(row.step, row.reply);
    EXPECT_EQ(std::vector<HTTP_STATE>(client->queued.begin() + before, client->queued.end()), row.next);
    EXPECT_EQ(profile().userid, row.userid);
    EXPECT_EQ(completed > 0, row.completed);
    EXPECT_EQ(G::MY_COINS, row.step == S::FETCH_DATA_API && row.reply == Reply::Ok ? 4321 : coins);
    // A fetch that did not land leaves nothing pending for a later request to pick up.
    if (row.step != S::GET_PROFILE_API || row.reply != Reply::Ok) { EXPECT_FALSE(CloudSaveChain::Pending()); }
    // The lambda refers to a local of this test, so it must not stay installed after the test
    // returns.
    G::OnCloudCopyApplied = nullptr;
}

std::string ChainRowName(const ::testing::TestParamInfo<ChainRow>& info) {
    // Indexed by the value of Reply, so the order must match the enum. GoogleTest wants unique
    // names of letters, digits and underscores, which is why step and reply are joined this way.
    static const char* replies[] = {"Ok", "Refused", "Refused208", "Malformed", "TimedOut"};
    return std::string(HttpStateName(info.param.step)) + "_" + replies[static_cast<int>(info.param.reply)];
}

INSTANTIATE_TEST_SUITE_P(EveryStepEveryReply, ChainStateTest, ::testing::ValuesIn(ChainRows), ChainRowName);
