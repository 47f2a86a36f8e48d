/*
 * Exercises the path an analytics event takes from CustomAnalytics to the recording outlets and to
 * the FireEvent callback, and the counters AnalyticsData keeps for matches and days. The fixture
 * swaps in recorders, so a test makes a call and then reads back what arrived. Event parameters
 * mix the call's arguments with shared static values such as coins, gems and XP level, so those
 * are set to known numbers beforehand. The counter tests work through Prefs, where the values are
 * stored as text.
 */
#include <gtest/gtest.h>

#include "ServerClientFixture.h"

using G = GloalConstants;
using engine::OutletKind;
using engine::RecordingOutlet;

class AnalyticsHubTest : public ServerClientTest {
protected:
    // These two pointers do not own anything: the recorders belong to engine::Services once moved
    // there, so they are valid only while those outlets stay installed.
    RecordingOutlet* engineOut = nullptr;
    RecordingOutlet* eventOut = nullptr;
    CustomAnalytics* hub = nullptr;
    // Copies of the JSON objects handed to FireEvent, in the order they came.
    std::vector<nlohmann::ordered_json> ownServer;

    void SetUp() override {
        ServerClientTest::SetUp();
        auto a = std::make_unique<RecordingOutlet>("engine", false);
        // The address has to be taken before the move, because the unique_ptr is null afterwards.
        engineOut = a.get();
        engine::Services::setOutlet(OutletKind::Engine, std::move(a));
        auto b = std::make_unique<RecordingOutlet>("eventAnalytics", false);
        eventOut = b.get();
        engine::Services::setOutlet(OutletKind::EventAnalytics, std::move(b));
        hub = CustomAnalytics::Instance();  // its set-up hooks up the analytics-server client; the test takes its place
        // The lambda holds the address of this fixture, so it must not be called once the test
        // object is gone.
        CustomAnalytics::FireEvent = [this](const nlohmann::ordered_json& e) { ownServer.push_back(e); };
        // These three numbers come back in the expected texts as "Coins":120, "Gems":7 and "xp":2.
        G::MY_COINS = 120;
        G::MY_GEMS = 7;
        G::MY_XP_LEVEL = 2;
    }
    // Needs at least one recorded event, since back() on an empty list is undefined. Comparing the
    // dumped text makes member order and value types count, which a comparison by key would let
    // slip.
    std::string lastParams() { return engineOut->events.back().params.dump(); }
};

// One call on the hub with the exact event name and parameter text it must produce.
struct EventRow {
    const char* name;
    std::function<void(CustomAnalytics&)> call;
    const char* params;
};

// The first argument of OfflineLevel and OnlineMatch picks the event: 1 is Started and 4 is
// Completed, while 2 and 3 give Win and Lost for the offline level. The second argument is passed
// on, so OfflineLevel(2, 4) gives "Offline Level Win" with "Level Index":4.
TEST_F(AnalyticsHubTest, EveryEventHasItsNameAndParametersInOrder) {
    // Source of "PhyscialDay":3 in the rows; the next two lines feed "Total_Purchases":2 and
    // "Dolar Value":5.
    AnalyticsData::PhysicalDay = 3;
    AnalyticsData::GemsTotalPurchases = 2;
    AnalyticsData::PackDolarValue = 5;
    // Names and keys are compared letter by letter, spelling included, so a respelled key counts
    // as a different one. Order matters too: the match events put Coins before Gems, the purchase
    // events Gems before Coins.
    const std::vector<EventRow> rows = {
        {"Game Opened", [](auto& h) { h.GameOpened(); }, R"({"PhyscialDay":3})"},
        {"Offline Level Started", [](auto& h) { h.OfflineLevel(1, 4); }, R"({"Level Index":4,"xp":2,"Coins":120,"Gems":7})"},
        {"Offline Level Win", [](auto& h) { h.OfflineLevel(2, 4); }, R"({"Level Index":4,"xp":2,"Coins":120,"Gems":7})"},
        {"Offline Level Lost", [](auto& h) { h.OfflineLevel(3, 4); }, R"({"Level Index":4,"xp":2,"Coins":120,"Gems":7})"},
        {"Offline Match Completed", [](auto& h) { h.OfflineLevel(4, 4); }, R"({"Level Index":4,"xp":2,"Coins":120,"Gems":7})"},
        {"Online Match Started", [](auto& h) { h.OnlineMatch(1, 9, true); },
         R"({"Match Count":9,"xp":2,"Coins":120,"Gems":7,"Boat Mode":true})"},
        {"Online Match Completed", [](auto& h) { h.OnlineMatch(4, 9, false); },
         R"({"Match Count":9,"xp":2,"Coins":120,"Gems":7,"Boat Mode":false})"},
        {"Friend Match Started", [](auto& h) { h.FriendMatchStarted(6); }, R"({"Match Count":6,"xp":2,"Coins":120,"Gems":7})"},
        {"FTUE Started", [](auto& h) { h.FTUE_Start(); }, R"({"PhyscialDay":3,"xp":2,"Coins":120,"Gems":7})"},
        {"FTUE Finished", [](auto& h) { h.FTUE_Finish(); }, R"({"PhyscialDay":3,"xp":2,"Coins":120,"Gems":7})"},
        {"Coins Purchased", [](auto& h) { h.logCoinPurchasedEvent(5, 100); },
         R"({"Gems For Coin Purchase":5,"Coins Value":100,"xp":2,"Gems":7,"Coins":120,"Total_Purchases":2})"},
        {"Gems Purchased", [](auto& h) { h.logGemsPurchasedEvent("GEM_PACK_1", 80); },
         R"({"Pack":"GEM_PACK_1","Dolar Value":5,"Gems Value":80,"xp":2,"Gems":7,"Coins":120,"Total_Purchases":2})"},
        {"Special Offer Purchased", [](auto& h) { h.SpecialOfferPurchasedEvent("SPECIAL_PACK_1", "Archer"); },
         R"({"Pack":"SPECIAL_PACK_1","Card Name":"Archer","Dolar Value":5,"xp":2,"Gems":7,"Coins":120})"},
        {"Value Offer Purchased", [](auto& h) { h.ValueOfferPurchasedEvent("VALUE_PACK_1", "Gold Chest", 10, 500); },
         R"({"Pack":"VALUE_PACK_1","Chest Name":"Gold Chest","Coins Value":500,"Gems Value":10,"xp":2,"Gems":7,"Coins":120})"},
        {"Daily Deal Purchased", [](auto& h) { h.DailyDealPurchasedEvent("Archer"); },
         R"({"Card Name":"Archer","xp":2,"Gems":7,"Coins":120})"},
        {"Chest Purchased", [](auto& h) { h.ChestPurchasedEvent("Gold Chest", 30); },
         R"({"Gem Prize":30,"Chest Name":"Gold Chest","xp":2,"Gems":7,"Coins":120})"},
        {"Chest Queued To Unlock", [](auto& h) { h.ChestQueuedToUnlockEvent("Wood Chest"); },
         R"({"Chest Name":"Wood Chest","xp":2,"Gems":7,"Coins":120})"},
        {"Chest Unlocked After Queue", [](auto& h) { h.ChestUnlockAfterQueuedEvent("Wood Chest"); },
         R"({"Chest Name":"Wood Chest","xp":2,"Gems":7,"Coins":120})"},
        {"Card Upgraded", [](auto& h) { h.CardUpgradedEvent("Archer", 3); }, R"({"Card Name":"Archer","Upgrade Level":3})"},
        {"Card Changed Online Deck", [](auto& h) { h.CardChangedOnlineDeckEvent("Archer", 3); },
         R"({"Card Name":"Archer","Upgrade Level":3})"},
        {"Video_Ad_Shown", [](auto& h) { h.VideoAdsShown("ShopMenuWatchVideoOpenChest"); },
         R"({"SourceLoc":"ShopMenuWatchVideoOpenChest"})"},
        {"Static_Ad_Shown", [](auto& h) { h.StaticAdsShown("MainMenu"); }, R"({"SourceLoc":"MainMenu"})"},
        {"Triger_Ad_Shown", [](auto& h) { h.TrigerAdsShown("X"); }, R"({"SourceLoc":"X"})"},
        {"House_Ad_Shown", [](auto& h) { h.HouseAdsShown("X"); }, R"({"SourceLoc":"X"})"},
        {"Language Selected", [](auto& h) { h.logGameLanguageSelectedEvent("Hindi"); }, R"({"Language":"Hindi"})"},
        {"Google Login Sucess", [](auto& h) { h.GoogleLoginSucess(); }, R"({"SourceLoc":"SettingScreen"})"},
        {"Google Login Attempt", [](auto& h) { h.GoogleLoginAttempt("ProfileScreen"); }, R"({"SourceLoc":"ProfileScreen"})"},
        {"Google Login Failed", [](auto& h) { h.GoogleLoginFailed(); }, R"({"SourceLoc":"ProfileScreen"})"},
        {"Google Login Canceled", [](auto& h) { h.GoogleLoginCancel(); }, R"({"SourceLoc":"ProfileScreen"})"},
        {"Google Logout", [](auto& h) { h.GoogleLogOut("SettingScreen"); }, R"({"SourceLoc":"SettingScreen"})"},
    };
    for (const auto& row : rows) {
        // The recorder is not cleared between rows, so each row is measured against the count just
        // before its call.
        size_t before = engineOut->events.size();
        row.call(*hub);
        // This must be an ASSERT: if nothing was added, the checks below would read the previous
        // row's event.
        ASSERT_EQ(engineOut->events.size(), before + 1) << row.name;
        EXPECT_EQ(engineOut->events.back().name, row.name);
        EXPECT_EQ(lastParams(), row.params) << row.name;
    }
    EXPECT_TRUE(ownServer.empty());  // analytics off by default: only the outlets
}

// FTUE_Start sends its event once however often it is called. GameStarted sends "Game Launched"
// the first time and "Game Opened" every time, so two calls of each give four events.
TEST_F(AnalyticsHubTest, OnlyOnceWhereTheCatalogueSaysSoAndUnknownIndicesSendNothing) {
    hub->FTUE_Start();
    hub->FTUE_Start();
    hub->GameStarted();
    hub->GameStarted();
    std::vector<std::string> names;
    for (auto& e : engineOut->events) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"FTUE Started", "Game Launched", "Game Opened", "Game Opened"}));
    // The launch flag is stored as the text "True", the same form loadEventValues reads back.
    EXPECT_EQ(engine::Prefs::getString("GameLaunched", ""), "True");
    // Index 5 is outside the known 1 to 4, so no event leaves, yet Level Index, xp, Coins and Gems
    // are still gathered, which makes the four entries below.
    hub->OfflineLevel(5, 2);
    EXPECT_EQ(engineOut->events.size(), names.size());
    EXPECT_EQ(hub->dictionaryToSend.size(), 4u);  // the parameters stay in the stores
}

// With the flag on, the callback gets the event as well as the engine outlet. The object begins
// with eventName and snapShotParams, then lists the parameters in their usual order, with numbers
// and booleans unquoted.
TEST_F(AnalyticsHubTest, TheOwnServerGetsTypedPairsAfterTheEventHead) {
    G::TARVO_ANALYTICS_ENABELED = true;
    hub->OnlineMatch(2, 3, false);
    ASSERT_EQ(ownServer.size(), 1u);
    EXPECT_EQ(ownServer[0].dump(),
              R"({"eventName":"Online Match Win","snapShotParams":false,"Match Count":3,"xp":2,"Coins":120,"Gems":7,"Boat Mode":false})");
    EXPECT_EQ(engineOut->events.size(), 1u);
}

TEST_F(AnalyticsHubTest, AFailingServiceDoesNotStopTheNext) {
    G::TARVO_ANALYTICS_ENABELED = true;
    // The throw must be caught inside the hub: the engine outlet still has its one event, and the
    // exception's text ends up in the log.
    CustomAnalytics::FireEvent = [](const nlohmann::ordered_json&) { throw std::runtime_error("sender down"); };
    hub->StaticAdsShown("MainMenu");
    EXPECT_EQ(engineOut->events.size(), 1u);
    EXPECT_TRUE(logged("Exception Get : sender down"));
}

// The match count before the increment, and the names each outlet must then receive, in order.
struct MilestoneRow {
    int before;
    std::vector<std::string> engineEvents;
    std::vector<std::string> milestones;
};

// The milestone is judged on the count after the increment: 9 becomes 10 and gives both events, 10
// becomes 11 and gives just the total.
TEST_F(AnalyticsHubTest, MatchMilestonesAtEveryMatchAndEveryTenth) {
    const MilestoneRow rows[] = {
        {9, {"Total Matches Over", "Ten Matches Over"}, {"Total_Matches_Over10", "Ten_Matches_Over10"}},
        {10, {"Total Matches Over"}, {"Total_Matches_Over11"}},
        {19, {"Total Matches Over", "Ten Matches Over"}, {"Total_Matches_Over20", "Ten_Matches_Over20"}},
    };
    for (const auto& row : rows) {
        // Cleared for each row so that the lists compared below hold this row's events alone.
        engineOut->events.clear();
        eventOut->events.clear();
        AnalyticsData::MatchCount = row.before;
        AnalyticsData::IncrementMatchCount();
        std::vector<std::string> e, m;
        for (auto& x : engineOut->events) {
            e.push_back(x.name);
            // Both engine events carry the new count as a parameter, while the event outlet has it
            // at the end of the name, as in Ten_Matches_Over10.
            EXPECT_EQ(x.params.dump(), R"({"Match Count":)" + std::to_string(row.before + 1) + "}");
        }
        for (auto& x : eventOut->events) m.push_back(x.name);
        EXPECT_EQ(e, row.engineEvents);
        EXPECT_EQ(m, row.milestones);
        EXPECT_EQ(engine::Prefs::getString("MatchCount", ""), std::to_string(row.before + 1));
    }
}

struct DayRow {
    const char* name;
    // The loop treats exactly -1 as nothing stored. Other negative values are stored and give a
    // first launch that lies ahead of now.
    int64_t firstLaunchAgoMs;  // < 0: no first launch stored
    int day;
};

// The day is the number of full 24-hour spans plus one, and not below 1: 47 hours hold one span
// and give day 2, 48 hours hold two and give day 3.
TEST_F(AnalyticsHubTest, PhysicalDayCountsWholeDaysSinceTheFirstLaunch) {
    const int64_t hour = 3600000;
    const DayRow rows[] = {
        {"first launch", -1, 1},
        {"47 hours later", 47 * hour, 2},
        {"48 hours later", 48 * hour, 3},
        {"clock set back two days", -49 * hour - 2, 1},
    };
    int64_t now = DateTimeText::ToMillis(G::GetSeverTime());
    for (const auto& row : rows) {
        // Without this a first launch stored by an earlier row would still be there for the row
        // that needs none.
        engine::Prefs::deleteAll();
        if (row.firstLaunchAgoMs != -1)
            engine::Prefs::setString("physicalDayInMill", std::to_string(now - row.firstLaunchAgoMs));
        AnalyticsData::getInstance()->CheckPhysicalDay();
        EXPECT_EQ(AnalyticsData::PhysicalDay, row.day) << row.name;
        if (row.firstLaunchAgoMs == -1) {
            // A first launch writes both keys with the same time. The two defaults differ on
            // purpose, so the comparison also fails when neither key was written.
            EXPECT_EQ(engine::Prefs::getString("physicalDayInMill", ""), engine::Prefs::getString("lastSeenInMill", "x"));
        }
    }
}

// Stored texts are turned back into values: "True" into true, "12" into 12, and "x1", which is no
// number, into 0.
TEST_F(AnalyticsHubTest, CountersReadBackFromTheirTexts) {
    engine::Prefs::setString("GameLaunched", "True");
    engine::Prefs::setString("OnlineMatchCount", "12");
    engine::Prefs::setString("FriendMatchCount", "x1");
    AnalyticsData::getInstance()->loadEventValues();
    EXPECT_TRUE(AnalyticsData::GameLaunched);
    EXPECT_EQ(AnalyticsData::OnlineMatchCount, 12);
    EXPECT_EQ(AnalyticsData::FriendMatchCount, 0);
    // The increments go on from the loaded values and save at once, so 0 becomes "1" and 12
    // becomes "13".
    AnalyticsData::IncrementFriendMatchCount();
    AnalyticsData::IncrementOnlineMatchCount();
    EXPECT_EQ(engine::Prefs::getString("FriendMatchCount", ""), "1");
    EXPECT_EQ(engine::Prefs::getString("OnlineMatchCount", ""), "13");
}
