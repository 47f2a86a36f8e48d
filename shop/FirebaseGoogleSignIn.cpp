/*
 * Carries a sign-in attempt from the button or the launch through to the saved profile. start()
 * restores the remembered status, then Init() configures the service before GoogleAutoSignIn() may
 * ask it for an account. The answer reaches Completed() through the main-thread queue; a failure
 * there only reports the end of the attempt, while a success updates the statics, the preferences,
 * the profile and the game server in turn. The state is static, shared by the component and the
 * screens, and SignOut() clears the remembered status.
 */
#include "shop/FirebaseGoogleSignIn.h"

#include "core/GloalConstants.h"
#include "core/PlayerProfile.h"
#include "core/SaveGame.h"
#include "menus/MenuCommon.h"
#include "menus/MenuEditProfile.h"
#include "menus/MenuSetting.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Settings.h"
#include "platform/http/Http.h"
#include "platform/render/PictureImport.h"
#include "platform/services/Services.h"
#include "services/CustomAnalytics.h"
#include "services/HttpRequestHandler.h"
#include "shop/AccountPhoto.h"

KR_COMPONENT(FirebaseGoogleSignIn);

using G = GloalConstants;

namespace {
CustomAnalytics* analytics() { return CustomAnalytics::Instance(); }

// The status is kept twice: the static serves this run, the preference the next one. The save also
// covers preferences set just before the call.
void storeStatus(int status) {
    FirebaseGoogleSignIn::SignInStatus = status;
    engine::Prefs::setString("SignInStatus", std::to_string(status));
    engine::Prefs::save();
}
}  // namespace

void FirebaseGoogleSignIn::awake() {
    // A second instance removes its own object and leaves the first one in place; start() and
    // onDestroy() test for the same case.
    if (Instance && Instance.get() != this) {
        engine::destroy(gameObject());
        return;
    }
    Instance = this;
    engine::dontDestroyOnLoad(gameObject());
    // The cloud copy goes up only for a signed-in player.
    SaveGame::IsSignedIn = [] { return IsSignIn(); };
}

void FirebaseGoogleSignIn::onDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void FirebaseGoogleSignIn::start() {
    if (Instance.get() != this) return;
    if (engine::Prefs::hasKey("SignInStatus")) {
        const std::string v = engine::Prefs::getString("SignInStatus", "0");
        // Any stored value but "1" counts as FAILED; with no key at all the static keeps its
        // value.
        SignInStatus = v == "1" ? SUCESS : FAILED;
    }
    if (!Inited) Init();
}

void FirebaseGoogleSignIn::Init() {
    // The identifier as configured, the service's own suffix included.
    engine::Services::signIn().configure(
        engine::Settings::getString("services.signIn.webClientId", "520837146283-k2rtv5wpzej9ydl31gsb77uapq2813kd"));
    Inited = true;
    GoogleAutoSignIn();
}

void FirebaseGoogleSignIn::GoogleAutoSignIn() {
    if (AutoSignInEnable() && !IsSignIn()) SignIn();
}

bool FirebaseGoogleSignIn::IsSignIn() { return IsFireBaseGoogleSignedIn; }

void FirebaseGoogleSignIn::SignIn() {
    G::GoogleAutoGameStartEnable = true;
    SignInWithGoogle();
}

void FirebaseGoogleSignIn::SignInWithGoogle() {
    // The service may answer on any thread; nothing is touched before the main thread has it.
    engine::Services::signIn().signIn([](const engine::SignInResult& r) {
        // The posted job may run after this callback has returned, so it carries its own copy
        // instead of the reference.
        engine::SignInResult copy = r;
        engine::Engine::postToMainThread([copy] { Completed(copy); });
    });
}

void FirebaseGoogleSignIn::Completed(const engine::SignInResult& r) {
    using O = engine::SignInOutcome;
    // Shared end of the failed attempts. The stored SignInStatus is left alone, so after a cancel
    // or fault a player signed in earlier is tried again at the next launch.
    auto ended = [] {
        G::GoogleAutoGameStartEnable = false;
        if (OnAttemptEnded) OnAttemptEnded();
    };
    switch (r.outcome) {
        case O::CancelledAtToken:
            if (auto* a = analytics()) a->GoogleLoginCancel();
            return ended();
        case O::FaultedAtToken:
            if (auto* a = analytics()) a->GoogleLoginFailed();
            engine::log::warning("Google sign-in failed: " + r.message);
            return ended();
        case O::CancelledAtAuth:
            if (auto* a = analytics()) a->GoogleLoginCancel();
            engine::log::error("SignInWithCredentialAsync was canceled.");
            return ended();
        case O::FaultedAtAuth:
            if (auto* a = analytics()) a->GoogleLoginFailed();
            engine::log::error("SignInWithCredentialAsync encountered an error: " + r.message);
            return ended();
        case O::NoUser: return ended();
        case O::Ok: break;
    }
    if (auto* a = analytics()) a->GoogleLoginSucess();
    IsFireBaseGoogleSignedIn = true;
    storeStatus(SUCESS);
    PlayerProfile& p = *PlayerProfile::getInstance();
    p.Mode("Google");
    p.Google_id(r.user.id);
    p.GoogleProfileName(r.user.name);
    // An empty address is stored as no address at all, and the download below is skipped for it.
    G::setMyPhotoUrl(r.user.photoUrl.empty() ? std::nullopt : std::optional<std::string>(r.user.photoUrl));
    // Written now, so a crash before the next save cannot lose the signed-in identity.
    p.saveData();
    MenuSetting::ResetGoogle = MenuEditProfile::ResetGoogle = false;
    if (!r.user.photoUrl.empty()) ProfilePhoto(r.user.photoUrl);
    if (HttpRequestHandler* h = HttpRequestHandler::Instance) h->addHttpRequest(HTTP_STATE::UPDATE_PROFILE_GOOGLE_ID);
    else engine::log::warning("Google sign-in: no game-server client to tell the identity");
}

void DownloadAccountPhoto(const std::string& url) { FirebaseGoogleSignIn::ProfilePhoto(url); }

// The player's photo changes only in the callback, after status 200 and a successful import under
// the new name.
void FirebaseGoogleSignIn::ProfilePhoto(const std::string& url) {
    engine::HttpRequest req;
    req.method = "GET";
    req.url = url;
    req.maxBytes = PhotoMaxBytes;
    // The address is the account's, not ours: it is not logged.
    engine::Http::send(req, [](const engine::HttpResponse& r) {
        auto keep = [](const std::string& why) {
            engine::log::warning("account photo not used (" + why + "); the player's photo stays");
        };
        if (r.networkError) return keep(r.error);
        if (r.status != 200) return keep("status " + std::to_string(r.status));
        // Counts the responses with status 200 in this run, whether or not the import works: the
        // first is account-photo-1, the next account-photo-2.
        static int downloads = 0;
        // A new name per download: a drawn picture is never swapped under a name already drawn.
        const std::string sprite = "account-photo-" + std::to_string(++downloads);
        std::string why;
        if (!engine::PictureImport::add(sprite, r.body, &why)) return keep(why);
        G::setMyProfilePhoto(sprite);
        engine::log::info("account photo adopted");
        if (MenuCommon* top = MenuCommon::instance.get()) top->NameEdited();
        MenuEditProfile::ResetPhoto();
    });
}

void FirebaseGoogleSignIn::SignOut() {
    engine::Services::signIn().signOut();
    IsFireBaseGoogleSignedIn = false;
    PlayerProfile& p = *PlayerProfile::getInstance();
    p.Mode("Guest");
    p.saveData();
    MenuSetting::ResetGoogle = MenuEditProfile::ResetGoogle = false;
    G::setMyPhotoUrl(std::nullopt);
    engine::Prefs::setString("ProfilePhotoSet", "False");
    // As the last step this saves the preferences, taking the ProfilePhotoSet change with it;
    // FAILED stops the automatic sign-in at the next launch.
    storeStatus(FAILED);
}

// The preferences stay as they are, so the next start() reads the stored status back.
void FirebaseGoogleSignIn::ResetStatics() {
    Instance.reset();
    SignInStatus = FAILED;
    Inited = IsFireBaseGoogleSignedIn = false;
    OnAttemptEnded = nullptr;
}
