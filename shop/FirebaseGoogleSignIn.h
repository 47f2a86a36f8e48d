#pragma once
// Google sign-in for the whole run: the sign-in service's answer is brought onto the main thread,
// then the profile takes the account, the preference "SignInStatus" remembers it for the next
// run's automatic sign-in, and the game server is told the Google identity (which may bring a
// saved game back from another device). The first instance is kept across scenes.
// Face: the settings, profile and login screens sign in and out and read the state.
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace engine {
struct SignInResult;
}

class FirebaseGoogleSignIn : public engine::Component {
public:
    static inline engine::Ref<FirebaseGoogleSignIn> Instance;
    static constexpr int FAILED = 0;
    static constexpr int SUCESS = 1;
    static inline int SignInStatus = FAILED;
    static inline bool Inited = false;
    static inline bool IsFireBaseGoogleSignedIn = false;
    // Told on the main thread when an attempt ends without a signed-in user (cancel, fault, no user).
    static inline std::function<void()> OnAttemptEnded;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Statics, so the screens need no reference; without an instance they still work on the statics.
    static void Init();
    static void GoogleAutoSignIn();
    static bool AutoSignInEnable() { return SignInStatus == SUCESS; }
    static bool IsSignIn();
    static void SignIn();
    static void SignOut();
    // The main-thread half of an attempt; tests call it directly.
    static void Completed(const engine::SignInResult& result);
    // Downloads the account photo (https only, at most PhotoMaxBytes, no redirects) and makes it the
    // player's photo; any failure keeps the photo the player has, with a log line.
    static void ProfilePhoto(const std::string& url);
    static constexpr size_t PhotoMaxBytes = 2u << 20;

    static void ResetStatics();

private:
    static void SignInWithGoogle();
};

// The Facebook login is not available: nobody is ever logged in.
class FacebookLoginScript {
public:
    static bool IsFbLogin() { return false; }
    static void FBLogin(bool fromProfile) { fromProfile_ = fromProfile; }
    static void CallFBLogout() {}

private:
    static inline bool fromProfile_ = false;
};
