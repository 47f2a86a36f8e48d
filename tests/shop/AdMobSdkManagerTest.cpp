/*
 * Plays scripted ads through the ad manager and checks when it may show one, what it reports and
 * when it lets callers go on. SetUp installs the ad script, a recording event outlet and a
 * hand-moved clock; make() then creates the manager, so scripts and stored preferences have to be
 * in place before it. Two kinds of time are at work: fakeNow drives the 20 s gap and the 5 s
 * release, while frames() delivers queued callbacks and runs the short delay before a reward.
 */
#include <gtest/gtest.h>

#include "../services/ServerClientFixture.h"
#include "services/SmartLookScreenRecorder.h"
#include "shop/AdMobSdkManager.h"

using engine::AdKind;
using engine::ScriptedAds;
using G = GloalConstants;

namespace {
// In milliseconds. The start is large enough that going back by the longest gap in the gate table,
// 99999, still leaves a positive time.
int64_t fakeNow = 1000000;

// Keeps every call instead of the last one, so a reward handed over twice shows up as a second
// entry.
struct Listener : IAdListner {
    std::vector<std::pair<RewardType, int>> got;
    void onAdClosed(RewardType t, int v) override { got.emplace_back(t, v); }
};
}  // namespace

class AdManagerTest : public ServerClientTest {
protected:
    ScriptedAds* ads = nullptr;
    AdMobSdkManager* mgr = nullptr;
    engine::RecordingOutlet* outlet = nullptr;

    void SetUp() override {
        // Has to run first: it resets Services, which would drop fakes installed earlier.
        ServerClientTest::SetUp();
        auto a = std::make_unique<ScriptedAds>();
        // The raw pointer is taken before the move; Services owns the object from then on.
        ads = a.get();
        engine::Services::setAds(std::move(a));
        auto o = std::make_unique<engine::RecordingOutlet>("engine", false);
        outlet = o.get();
        engine::Services::setOutlet(engine::OutletKind::Engine, std::move(o));
        fakeNow = 1000000;
        // The lambda reads fakeNow at each call, so a test can move time after the manager exists.
        AdMobSdkManager::Clock = [] { return fakeNow; };
    }
    void make() {
        mgr = engine::GameObject::create("Ads")->addComponent<AdMobSdkManager>();
        frames(2);  // start, then the loads' callbacks
    }
    std::vector<std::string> events() {
        std::vector<std::string> n;
        for (auto& e : outlet->events) n.push_back(e.name);
        return n;
    }
};

struct GateRow {
    bool serverSwitch, premium, adEnable;
    int64_t sinceLast;
    bool loaded;
    bool passes;
};

TEST_F(AdManagerTest, InterstitialGateTruthTable) {
    // The first two rows fix the edge of the gap: 20000 ms passes, 19999 does not. Each later row
    // has a gap of 99999 and breaks exactly one other condition, so a failure points at that
    // condition.
    const GateRow rows[] = {
        {true, false, true, 20000, true, true},   {true, false, true, 19999, true, false},
        {false, false, true, 99999, true, false}, {true, true, true, 99999, true, false},
        {true, false, false, 99999, true, false}, {true, false, true, 99999, false, false},
    };
    for (const auto& r : rows) {
        // steps[0] scripts interstitials and steps[1] rewarded ads. The step goes in before
        // make(), whose frames already run the load.
        if (!r.loaded) ads->steps[0].push_back({.fill = false});
        make();
        // Set after make(), so that nothing the manager reads at its start can overwrite the row's
        // values.
        G::TARVO_AD_ENABELED = r.serverSwitch;
        mgr->premiumVesion = r.premium;
        mgr->AdEnable = r.adEnable;
        mgr->lastAdShownTime = fakeNow - r.sinceLast;
        EXPECT_EQ(mgr->IsInterstialAdLoaded(), r.passes) << r.serverSwitch << r.premium << r.adEnable << r.sinceLast << r.loaded;
        engine::destroy(mgr->gameObject());
        frames(1);
    }
}

TEST_F(AdManagerTest, TheFirstInterstitialOfARunNeedsNoGapAndClosingStartsTheNext) {
    make();
    mgr->AdEnable = true;
    ASSERT_TRUE(mgr->IsInterstialAdLoaded());
    // Raised by hand to stand for a caller waiting until the ad is gone.
    mgr->ISAdVisible = true;
    mgr->ShowInterstitialAd("MainMenu", nullptr);
    EXPECT_TRUE(mgr->ISAdVisible);  // nothing touched before the main thread hears of it
    frames(1);
    EXPECT_FALSE(mgr->ISAdVisible);
    EXPECT_EQ(events(), (std::vector<std::string>{"Static_Ad_Shown"}));
    EXPECT_EQ(outlet->events[0].params.dump(), R"({"SourceLoc":"MainMenu"})");
    frames(1);
    // The gap counts from the close at the old clock value: 19999 ms later the gate is shut, and
    // one more opens it. As the gate also wants a loaded ad, the next one must be ready by then.
    fakeNow += 19999;
    EXPECT_FALSE(mgr->IsInterstialAdLoaded());
    fakeNow += 1;
    EXPECT_TRUE(mgr->IsInterstialAdLoaded());
}

TEST_F(AdManagerTest, AnInterstitialThatFailsToShowOrNeverOpensReleasesItsWaitingCaller) {
    ads->steps[0].push_back({.showFails = true});
    make();
    mgr->AdEnable = true;
    mgr->ISAdVisible = true;
    mgr->ShowInterstitialAd("OnPause", nullptr);
    frames(1);
    EXPECT_FALSE(mgr->ISAdVisible);
    // A caller left waiting with nothing on screen is let go after 5 s.
    mgr->ISAdVisible = true;
    // Runs before the clock moves, so the manager meets the raised flag at the old time. It still
    // holds at 4999 ms and falls at 5000.
    frames(1);
    fakeNow += 4999;
    frames(1);
    EXPECT_TRUE(mgr->ISAdVisible);
    fakeNow += 1;
    frames(1);
    EXPECT_FALSE(mgr->ISAdVisible);
}

struct RewardRow {
    const char* name;
    ScriptedAds::Step step;
    size_t rewards;
};

TEST_F(AdManagerTest, AnEarnedRewardIsHandedOverOnceAfterTheCloseAndAShowingAdFlagNeverSticks) {
    const RewardRow rows[] = {
        {"earned then closed", {.earn = true}, 1},
        {"closed without earning", {.earn = false}, 0},
        {"failed to show", {.showFails = true}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ads->steps[1].push_back(row.step);
        make();
        // The manager gets this object's address, so it is destroyed at the end of the row while
        // the listener is still alive.
        Listener l;
        mgr->setReward(RewardType::COINS, 50, &l);
        ASSERT_TRUE(mgr->IsRewardedAdAvailable());
        mgr->ShowRewardedAd("OfflineWinLooseWatchVideoCoin");
        EXPECT_TRUE(CustomAnalytics::IsShowingAd);
        frames(1);  // the service's events reach the main thread
        // The close alone doesn't pay out: the reward comes after a short delay, which the next
        // six frames cover.
        EXPECT_TRUE(l.got.empty());
        frames(6);  // 0.1 s after the close
        EXPECT_EQ(l.got.size(), row.rewards);
        if (row.rewards) { EXPECT_EQ(l.got[0], std::make_pair(RewardType::COINS, 50)); }
        EXPECT_FALSE(CustomAnalytics::IsShowingAd);
        // Long enough for a second handover to show, if there were one.
        frames(30);
        EXPECT_EQ(l.got.size(), row.rewards);
        engine::destroy(mgr->gameObject());
        frames(1);
    }
}

TEST_F(AdManagerTest, ARewardedCloseHoldsInterstitialsForTwentySeconds) {
    make();
    mgr->AdEnable = true;
    // No listener is set, as only the close matters: it starts the same gap that holds back
    // interstitials.
    mgr->ShowRewardedAd("ShopMenuWatchVideoOpenChest");
    frames(2);
    EXPECT_FALSE(mgr->IsInterstialAdLoaded());
    fakeNow += 20000;
    EXPECT_TRUE(mgr->IsInterstialAdLoaded());
    EXPECT_EQ(events(), (std::vector<std::string>{"Video_Ad_Shown"}));
}

TEST_F(AdManagerTest, CallbacksFromAnotherThreadWaitForTheMainThread) {
    // Set before make(), so the load callbacks come from the other thread as well.
    ads->offThread = true;
    make();
    Listener l;
    mgr->setReward(RewardType::GEMS, 3, &l);
    mgr->ShowRewardedAd("DailyRewardWatchVideoCoin");
    // Right after the show neither the flag nor the event has changed; both wait for a frame on
    // the main thread.
    EXPECT_FALSE(mgr->getReward);
    EXPECT_TRUE(events().empty());
    frames(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"Video_Ad_Shown"}));
    frames(6);
    EXPECT_EQ(l.got.size(), 1u);
}

TEST_F(AdManagerTest, AnUnreadableStoredFlagKeepsItsDefaultAndAdsStillLoad) {
    engine::Prefs::setString("AdEnable", "yes please");
    engine::Prefs::setString("premiumVesion", "False");
    make();
    EXPECT_FALSE(mgr->AdEnable);
    EXPECT_TRUE(logged("preference AdEnable is not a bool"));
    // Rewarded ads don't depend on AdEnable, which is false here.
    EXPECT_TRUE(mgr->IsRewardedAdAvailable());
    // Despite its name this is a setter: it stores the flag as the text "True".
    mgr->IsAdEnable(true);
    EXPECT_EQ(engine::Prefs::getString("AdEnable", ""), "True");
}

TEST_F(AdManagerTest, TheRecorderStopsForAnAdAndStartsAfter) {
    auto* rec = engine::GameObject::create("Recorder")->addComponent<SmartLookScreenRecorder>();
    make();
    ASSERT_EQ(SmartLookScreenRecorder::Instance, rec);
    mgr->ShowRewardedAd("X");
    // Checked before any frame runs, so the stop has to happen inside ShowRewardedAd itself.
    EXPECT_EQ(rec->stops, 1);
    frames(1);
    EXPECT_EQ(rec->starts, 2);  // its own start, then after the close
}
