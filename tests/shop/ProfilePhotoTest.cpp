// The account photo after a Google sign-in, downloaded from a loopback server: a real picture
// becomes the player's photo (and, the first time, the account's name theirs); anything else keeps
// the photo and name the player has.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../core/GameDataFixture.h"
#include "../support/LoopbackServer.h"
#include "../support/TinyPng.h"
#include "core/PlayerProfile.h"
#include "platform/assets/Art.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"
#include "platform/http/Http.h"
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
    for (const std::string url : {base + "big.png", base + "text.png", base + "cut.png", base + "huge.png", base + "gone.png",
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
