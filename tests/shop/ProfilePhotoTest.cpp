// The account photo after a Google sign-in, downloaded from a loopback server: a real picture
// becomes the player's photo (and, the first time, the account's name theirs); anything else keeps
// the photo and name the player has.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

#include "../core/GameDataFixture.h"
#include "../support/LoopbackServer.h"
#include "../support/TinyPng.h"
#include "core/PlayerProfile.h"
#include "core/SavingData.h"
#include "platform/assets/Art.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/http/Http.h"
#include "net/MenuSearchingTarvoent.h"
#include "shop/FirebaseGoogleSignIn.h"

using G = GloalConstants;

namespace {

// A PNG whose header claims a picture far larger than any photo.
std::string HugeClaimPng() {
    std::string png = TinyPng();
    png[16] = png[20] = 0x7f;
    return png;
}

class ProfilePhoto : public GameDataTest {
protected:
    LoopbackServer server;
    std::atomic<int> againHits{0};

    void SetUp() override {
        engine::Engine::reset();
        engine::Engine::setHeadless(true);
        engine::Settings::reset();
        engine::Settings::setJson(R"({"http":{"allowInsecureLoopback":true,"timeoutMs":5000}})");
        GameDataTest::SetUp();
        auto serve = [this](const std::string& path, int status, std::string body) {
            server.server.Get(path, [status, body](const httplib::Request&, httplib::Response& res) {
                res.status = status;
                res.set_content(body, "image/png");
            });
        };
        serve("/photo.png", 200, TinyPng());
        serve("/big.png", 200, TinyPng() + std::string(FirebaseGoogleSignIn::PhotoMaxBytes, 'x'));
        serve("/text.png", 200, "<html>not a picture</html>");
        serve("/cut.png", 200, TinyPng().substr(0, 40));
        serve("/huge.png", 200, HugeClaimPng());
        serve("/gone.png", 404, "");
        server.server.Get("/again.png", [this](const httplib::Request&, httplib::Response& res) {
            ++againHits;
            res.set_content(TinyPng(), "image/png");
        });
        server.start();
        PlayerProfile::instance.reset();
        PlayerProfile::getInstance()->googleProfileName = "Mira Stone of the Long Valley";
        G::SetMyName("Kestrel");
        G::SetMyPhotoId(4);
    }
    void TearDown() override {
        engine::Engine::reset();
        PlayerProfile::instance.reset();
        GameDataTest::TearDown();
    }
    // Frames until the download has been answered on this thread.
    void download(const std::string& url) {
        FirebaseGoogleSignIn::ProfilePhoto(url);
        settle();
    }
    static void settle() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (engine::Http::inFlight() > 0 && std::chrono::steady_clock::now() < until) {
            engine::Http::settle();
            engine::Engine::frame(engine::Time::FixedStep);
        }
        engine::Engine::frame(engine::Time::FixedStep);
    }
};

}  // namespace

TEST_F(ProfilePhoto, ARealPictureBecomesThePhotoAndTheFirstOneBringsTheAccountName) {
    download(server.base() + "photo.png");
    ASSERT_TRUE(G::MY_PHOTO) << "photo not adopted";
    EXPECT_TRUE(engine::Art::info(*G::MY_PHOTO));
    EXPECT_EQ(G::getMYPhotoID(), 0);
    EXPECT_EQ(G::getMyName(), G::getMaxLimitCharcterLength("Mira Stone of the Long Valley"));
    EXPECT_EQ(engine::Prefs::getString("ProfilePhotoSet", ""), "True");
    // Later photos leave the name and the chosen avatar alone.
    G::SetMyName("Kestrel");
    G::SetMyPhotoId(4);
    download(server.base() + "photo.png");
    EXPECT_EQ(G::getMyName(), "Kestrel");
    EXPECT_EQ(G::getMYPhotoID(), 4);
}

TEST_F(ProfilePhoto, AnythingButAPictureKeepsThePlayersPhotoAndName) {
    const std::string base = server.base();
    for (const std::string& url : {base + "big.png", base + "text.png", base + "cut.png", base + "huge.png", base + "gone.png",
                                  std::string("http://photos.example.com/me.png"), std::string("file:///etc/passwd")}) {
        SCOPED_TRACE(url);
        download(url);
        EXPECT_FALSE(G::MY_PHOTO);
        EXPECT_EQ(G::getMYPhotoID(), 4);
        EXPECT_EQ(G::getMyName(), "Kestrel");
        EXPECT_FALSE(engine::Prefs::hasKey("ProfilePhotoSet"));
        EXPECT_TRUE(logged("account photo not used")) << url;
        logLines.clear();
    }
}

// A player who signed in on an earlier run has the photo's address in the saved game: every start
// fetches the photo again (once per process), and it replaces the picture without touching the
// name or the photo choice the player made since.
TEST_F(ProfilePhoto, EachStartOfASignedInPlayerFetchesThePhotoOnce) {
    ASSERT_TRUE(gc->LoadStatSheets(StatSheets::DefaultDirectory()));
    ASSERT_TRUE(gc->LoadSceneCardLists(StatSheets::DefaultDirectory() + "/new-game.json"));
    gc->SetGameData(std::nullopt);  // the first run, long ago
    G::SetMyName("Kestrel");
    engine::Prefs::setString("ProfilePhotoSet", "True");
    G::setMyPhotoUrl(server.base() + "again.png");
    G::SetMyPhotoId(0);
    ASSERT_TRUE(G::SavingData());
    // A new process: statics back to their start values, the saved game read again.
    gc.reset();
    G::ResetStatics();
    gc = std::make_unique<GloalConstants>();
    gc->awake();
    gc->start();
    ASSERT_EQ(G::getMyPhotoUrl(), server.base() + "again.png");
    settle();
    EXPECT_EQ(againHits.load(), 1);
    ASSERT_TRUE(G::MY_PHOTO) << "photo not adopted at start";
    EXPECT_EQ(gc->GetMyPhoto(), *G::MY_PHOTO);
    EXPECT_EQ(G::getMyName(), "Kestrel");
    // Another start in the same process (the next visit home) finds the photo there.
    G::loadedGameData = true;
    gc->start();
    settle();
    EXPECT_EQ(againHits.load(), 1);
}

TEST_F(ProfilePhoto, AGuestsStartFetchesNothing) {
    ASSERT_TRUE(gc->LoadStatSheets(StatSheets::DefaultDirectory()));
    ASSERT_TRUE(gc->LoadSceneCardLists(StatSheets::DefaultDirectory() + "/new-game.json"));
    gc->SetGameData(std::nullopt);
    G::setMyPhotoUrl(std::nullopt);
    ASSERT_TRUE(G::SavingData());
    gc.reset();
    G::ResetStatics();
    gc = std::make_unique<GloalConstants>();
    gc->awake();
    gc->start();
    EXPECT_EQ(engine::Http::inFlight(), 0);
    EXPECT_FALSE(G::MY_PHOTO);
}

// The match-found card fetches the opponent's photo from its address by default.
TEST_F(ProfilePhoto, TheOpponentsPhotoIsFetchedFromItsAddress) {
    ASSERT_TRUE(MenuSearchingTarvoent::DownloadPhoto) << "the match-found card fetches by default";
    const std::string base = server.base();
    struct Case {
        std::string url;
        bool picture;
    } cases[] = {{base + "photo.png", true}, {base + "text.png", false}, {base + "gone.png", false},
                 {base + "big.png", false}, {"http://photos.example.com/p.png", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<std::optional<std::string>> got;
        MenuSearchingTarvoent::DownloadPhoto(c.url, [&](std::optional<std::string> sprite) { got = sprite; });
        settle();
        ASSERT_TRUE(got.has_value()) << "never answered";
        EXPECT_EQ(got->has_value(), c.picture);
        if (*got) { EXPECT_TRUE(engine::Art::info(**got)); }
    }
}
