/*
 * Checks the platform services in three forms: the desktop defaults that refuse, the scripted ones
 * that play a queue of outcomes from the settings, and the recording one that writes a file. Each
 * test that wants something other than the defaults sets its JSON before it first asks Services
 * for anything. Answers come through callbacks, and most tests read the results straight after the
 * call, so they also rely on the answer having arrived by the time the call returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/Services.h"

using namespace engine;

// Gives each test default settings, fresh services and an empty data directory of its own, so
// neither a provider chosen by one test nor a file it wrote reaches the next.
class ServicesTest : public ::testing::Test {
protected:
    std::string dir;
    void SetUp() override {
        Engine::reset();
        log::setStderr(false);
        Settings::reset();
        Services::reset();
        // The process id keeps test processes running at the same time out of each other's
        // directory.
        dir = (std::filesystem::temp_directory_path() / ("kr-services-" + std::to_string(::getpid()))).string();
        // A run that died before TearDown may have left files under the same process id; they must
        // go before the directory is used.
        std::filesystem::remove_all(dir);
        Files::setDataDir(dir);
    }
    void TearDown() override {
        // The services are dropped before the directory they may have written to is removed.
        Services::reset();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(ServicesTest, DesktopVersionsSayPlainlyWhatTheyCannotDo) {
    std::string failure;
    Services::ads().load(AdKind::Rewarded, "unit", {.failedToLoad = [&](const std::string& m) { failure = m; }});
    EXPECT_EQ(failure, "ads are not available on desktop");
    EXPECT_FALSE(Services::ads().isLoaded(AdKind::Rewarded));
    SignInResult r;
    Services::signIn().signIn([&](const SignInResult& x) { r = x; });
    EXPECT_EQ(r.outcome, SignInOutcome::FaultedAtToken);
    EXPECT_NE(r.message.find("not available on desktop"), std::string::npos);
    EXPECT_FALSE(Services::notifications().permitted());
    // Starts as Granted so that a callback that never comes fails the check below instead of
    // passing it.
    PurchaseResult p = PurchaseResult::Granted;
    Services::store().purchase("GEM_PACK_1", [&](PurchaseResult x, const std::string&, const std::string&) { p = x; });
    EXPECT_EQ(p, PurchaseResult::Failed);
}

TEST_F(ServicesTest, ScriptedAdsPlayTheirQueueAndCanAnswerFromAnotherThread) {
    // Each load takes up the next entry for its kind of ad. The first rewarded ad opens and closes
    // without earning, the second loads but fails to show, and the interstitial fails at the load.
    Settings::setJson(R"({"services":{"ads":{"provider":"scripted","offThread":true,
        "script":["rewarded:noearn","rewarded:showfails","interstitial:nofill"]}}})");
    auto& ads = Services::ads();
    std::vector<std::string> seen;
    std::thread::id caller = std::this_thread::get_id();
    // Stays true only if both loaded callbacks run on a thread other than the caller's.
    bool elsewhere = true;
    AdCallbacks cb{.loaded = [&] { seen.push_back("loaded"); elsewhere &= std::this_thread::get_id() != caller; },
                   .failedToLoad = [&](const std::string&) { seen.push_back("failedToLoad"); },
                   .opened = [&] { seen.push_back("opened"); },
                   .failedToShow = [&](const std::string&) { seen.push_back("failedToShow"); },
                   .earned = [&] { seen.push_back("earned"); },
                   .closed = [&] { seen.push_back("closed"); }};
    ads.load(AdKind::Rewarded, "u", cb);
    ads.show(AdKind::Rewarded);
    ads.load(AdKind::Rewarded, "u", cb);
    ads.show(AdKind::Rewarded);
    ads.load(AdKind::Interstitial, "u", cb);
    ads.show(AdKind::Interstitial);  // nothing loaded: nothing happens
    // The vector is read with no wait or lock, so this relies on every callback having finished
    // before load or show returns. No "earned" appears, because the first ad was scripted not to
    // earn and the second never opened.
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "opened", "closed", "loaded", "failedToShow", "failedToLoad"}));
    EXPECT_TRUE(elsewhere);
}

// A phone pauses the app while a full-screen ad shows and resumes it before the close comes: the
// pause arrives with the ad open, the resume before the close, each a frame later.
TEST_F(ServicesTest, ScriptedAdsThatPauseTheAppResumeItBeforeTheCloseArrives) {
    Settings::setJson(R"({"services":{"ads":{"provider":"scripted","pauseDuringAd":true}}})");
    auto& ads = Services::ads();
    std::vector<std::string> seen;
    int sub = Engine::appPaused().add([&](bool p) { seen.push_back(p ? "paused" : "resumed"); }, nullptr);
    AdCallbacks cb{.opened = [&] { seen.push_back("opened"); },
                   .earned = [&] { seen.push_back("earned"); },
                   .closed = [&] { seen.push_back("closed"); }};
    ads.load(AdKind::Rewarded, "u", cb);
    ads.show(AdKind::Rewarded);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened"}));
    // Only "opened" comes from show itself; the pause, the resume and the close need frames to
    // run, and three are enough for all of them.
    for (int i = 0; i < 3; ++i) Engine::frame(0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paused", "resumed", "earned", "closed"}));
    // The listener refers to the local vector, so it must be gone before the test returns.
    Engine::appPaused().remove(sub);
}

TEST_F(ServicesTest, ScriptedSignInAnswersWithTheNamedOutcome) {
    Settings::setJson(R"({"services":{"signIn":{"provider":"scripted",
        "accounts":["g-1|Asha|https://127.0.0.1/photo.png"],
        "script":["ok:0","cancel","cancel-auth","fault","fault-auth","nouser","ok:5"]}}})");
    // There is one more expected answer than there are script entries. The seventh entry, ok:5,
    // names an account beyond the single one listed and gives NoUser; the eighth call finds the
    // script used up and gives CancelledAtToken.
    const SignInOutcome expected[] = {SignInOutcome::Ok,           SignInOutcome::CancelledAtToken,
                                      SignInOutcome::CancelledAtAuth, SignInOutcome::FaultedAtToken,
                                      SignInOutcome::FaultedAtAuth, SignInOutcome::NoUser,
                                      SignInOutcome::NoUser,       SignInOutcome::CancelledAtToken};
    for (auto want : expected) {
        SignInResult r;
        Services::signIn().signIn([&](const SignInResult& x) { r = x; });
        EXPECT_EQ(r.outcome, want);
        if (want == SignInOutcome::Ok) {
            EXPECT_EQ(r.user.id, "g-1");
            EXPECT_EQ(r.user.name, "Asha");
            EXPECT_EQ(r.user.photoUrl, "https://127.0.0.1/photo.png");
        }
    }
}

TEST_F(ServicesTest, RecordingVersionsWriteTheirFilesAndTheStoreReadsItsCatalogue) {
    Settings::setJson(R"({"services":{"notifications":{"provider":"recording"},
        "store":{"provider":"scripted","script":["grant-twice"],"packs":{"GEM_PACK_1":{"amount":80,"price":"0.99"}}}}})");
    Services::notifications().cancelAll();
    Services::notifications().schedule({3, "KOLVANE", "Come back", 123});
    auto text = Files::read(RecordingNotifications::FileName).value_or("");
    // One JSON object per line, in call order, so the file can be compared as plain text.
    EXPECT_EQ(text, "{\"op\":\"cancelAll\"}\n{\"op\":\"schedule\",\"id\":3,\"title\":\"KOLVANE\",\"text\":\"Come back\",\"fireAtMs\":123}\n");
    auto item = StoreService::catalog("GEM_PACK_1");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->amount, 80);
    EXPECT_EQ(item->priceLabel, "0.99");
    EXPECT_FALSE(StoreService::catalog("GEM_PACK_9"));
    std::vector<std::string> tokens;
    Services::store().purchase("GEM_PACK_1", [&](PurchaseResult, const std::string&, const std::string& t) { tokens.push_back(t); });
    // Both grants carry the same token, which is how a receiver can tell the repeat from a second
    // purchase.
    EXPECT_EQ(tokens, (std::vector<std::string>{"token-1", "token-1"}));  // the duplicate a faulty store sends
}

TEST_F(ServicesTest, TheDeviceIdIsMadeOnceAndKept) {
    // SetUp has emptied the data directory, so no id from an earlier run can be found there. Both
    // calls happen in one process, so the test covers stability within a run, not across a
    // restart.
    std::string id = DeviceFacts::deviceId();
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(DeviceFacts::deviceId(), id);
}
