/*
 * Builds platform services on demand and keeps them in one process-wide holder. A getter looks in
 * its slot, and if that is empty a factory reads the provider setting, copies further settings
 * into the new object and stores it there. The settings must therefore be in place before the
 * first use: later changes to them have no effect until the slot is emptied. Setters fill the same
 * slots, so a test's object is found by the same getters.
 */
#include "platform/services/Services.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"

namespace engine {
namespace {

struct Held {
    std::unique_ptr<AdService> ads;
    std::unique_ptr<SignInService> signIn;
    std::unique_ptr<NotificationService> notifications;
    std::unique_ptr<StoreService> store;
    std::unique_ptr<AnalyticsOutlet> outlets[3];
    std::unique_ptr<BrowserService> browser;
};

// Built on the first call, so use from another file's static initialiser does not depend on
// initialisation order.
Held& held() {
    static Held h;
    return h;
}

// For "ads" this reads services.ads.provider. Callers compare the answer with one exact word, and
// any other value gives the desktop version.
std::string provider(const std::string& service) {
    return Settings::getString("services." + service + ".provider", "desktop");
}

// A script setting is a JSON text list; read it through the string list accessor.
std::unique_ptr<AdService> makeAds() {
    if (provider("ads") != "scripted") return std::make_unique<DesktopAds>();
    auto ads = std::make_unique<ScriptedAds>();
    ads->offThread = Settings::getBool("services.ads.offThread", false);
    ads->pausesApp = Settings::getBool("services.ads.pauseDuringAd", false);
    // Words per kind: "interstitial:nofill", "rewarded:showfails", "rewarded:noearn", "trigger:fill".
    for (const auto& word : Settings::getStringList("services.ads.script")) {
        auto colon = word.find(':');
        // Without a colon the whole word is the kind and the outcome is empty, which gives a step
        // that fills, shows and earns.
        std::string kind = word.substr(0, colon), what = colon == std::string::npos ? "" : word.substr(colon + 1);
        // Kinds other than these two, misspelt ones too, land in slot 0 with the interstitials.
        int k = kind == "rewarded" ? 1 : kind == "trigger" ? 2 : 0;
        ScriptedAds::Step step;
        // Each flag depends on one word alone: "rewarded:noearn" goes to slot 1 with fill true,
        // showFails false and earn false.
        step.fill = what != "nofill";
        step.showFails = what == "showfails";
        step.earn = what != "noearn";
        ads->steps[k].push_back(step);
    }
    return ads;
}

std::unique_ptr<SignInService> makeSignIn() {
    if (provider("signIn") != "scripted") return std::make_unique<DesktopSignIn>();
    auto s = std::make_unique<ScriptedSignIn>();
    s->offThread = Settings::getBool("services.signIn.offThread", false);
    for (const auto& w : Settings::getStringList("services.signIn.script")) s->outcomes.push_back(w);
    // Accounts as "id|name|photoUrl".
    for (const auto& a : Settings::getStringList("services.signIn.accounts")) {
        SignInUser u;
        auto p1 = a.find('|');
        // p1 must be tested first, since npos + 1 wraps to 0 and would search from the start. For
        // "7|Ann|pic" p1 is 1 and p2 is 5, so the name takes 5 - 1 - 1 = 3 characters; missing
        // parts stay empty.
        auto p2 = p1 == std::string::npos ? p1 : a.find('|', p1 + 1);
        u.id = a.substr(0, p1);
        if (p1 != std::string::npos) u.name = a.substr(p1 + 1, p2 == std::string::npos ? p2 : p2 - p1 - 1);
        if (p2 != std::string::npos) u.photoUrl = a.substr(p2 + 1);
        s->accounts.push_back(u);
    }
    return s;
}

std::unique_ptr<NotificationService> makeNotifications() {
    if (provider("notifications") != "recording") return std::make_unique<DesktopNotifications>();
    auto n = std::make_unique<RecordingNotifications>();
    n->allowed = Settings::getBool("services.notifications.permitted", true);
    return n;
}

std::unique_ptr<StoreService> makeStore() {
    if (provider("store") != "scripted") {
        auto desktop = std::make_unique<DesktopStore>();
        desktop->testPurchases = Settings::getBool("services.store.testPurchases", false);
        return desktop;
    }
    auto s = std::make_unique<ScriptedStore>();
    for (const auto& w : Settings::getStringList("services.store.script")) s->outcomes.push_back(w);
    return s;
}

const char* outletName(int k) {
    // Indexed by OutletKind's integer values, so the order must match the enum and k must be 0 to
    // 2.
    static const char* names[] = {"engine", "general", "eventAnalytics"};
    return names[k];
}

std::unique_ptr<AnalyticsOutlet> makeOutlet(int k) {
    // Outside services only with consent; the recording version keeps everything on this machine.
    if (Settings::getString("services.analyticsOutlets.provider", "desktop") == "recording")
        return std::make_unique<RecordingOutlet>(outletName(k));
    return std::make_unique<DesktopOutlet>(outletName(k));
}

}  // namespace

// The reference holds only until setAds() or reset() replaces the object, so don't keep it across
// those calls.
AdService& Services::ads() {
    auto& h = held();
    if (!h.ads) h.ads = makeAds();
    return *h.ads;
}
SignInService& Services::signIn() {
    auto& h = held();
    if (!h.signIn) h.signIn = makeSignIn();
    return *h.signIn;
}
NotificationService& Services::notifications() {
    auto& h = held();
    if (!h.notifications) h.notifications = makeNotifications();
    return *h.notifications;
}
StoreService& Services::store() {
    auto& h = held();
    if (!h.store) h.store = makeStore();
    return *h.store;
}
AnalyticsOutlet& Services::outlet(OutletKind kind) {
    auto& slot = held().outlets[static_cast<int>(kind)];
    if (!slot) slot = makeOutlet(static_cast<int>(kind));
    return *slot;
}

BrowserService& Services::browser() {
    auto& h = held();
    if (!h.browser) {
        if (provider("browser") == "recording") h.browser = std::make_unique<RecordingBrowser>();
        else h.browser = std::make_unique<DesktopBrowser>();
    }
    return *h.browser;
}

// Storing null empties the slot, and the next getter call builds from the settings again.
void Services::setAds(std::unique_ptr<AdService> s) { held().ads = std::move(s); }
void Services::setSignIn(std::unique_ptr<SignInService> s) { held().signIn = std::move(s); }
void Services::setNotifications(std::unique_ptr<NotificationService> s) { held().notifications = std::move(s); }
void Services::setStore(std::unique_ptr<StoreService> s) { held().store = std::move(s); }
void Services::setOutlet(OutletKind kind, std::unique_ptr<AnalyticsOutlet> s) {
    held().outlets[static_cast<int>(kind)] = std::move(s);
}

void Services::setBrowser(std::unique_ptr<BrowserService> s) { held().browser = std::move(s); }

void Services::reset() {
    auto& h = held();
    h.browser.reset();
    h.ads.reset();
    h.signIn.reset();
    h.notifications.reset();
    h.store.reset();
    for (auto& o : h.outlets) o.reset();
}

}  // namespace engine
