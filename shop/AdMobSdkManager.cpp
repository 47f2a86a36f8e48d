/*
 * Loads an interstitial, a rewarded video and a trigger ad at start-up, and loads the next one of
 * a kind when an ad of that kind closes. The service's events pass through onMain or onMainMsg,
 * which post them to the main thread as calls of the Handle methods. The show methods store
 * SourceLoc before showing, because the opened handlers report it to the analytics. Closing an
 * interstitial or a rewarded video restarts lastAdShownTime, which GatePasses measures the gap
 * from. A reward needs setReward first; the earned event then raises getReward, and GiveReward
 * pays it shortly after the close.
 */
#include "shop/AdMobSdkManager.h"

#include <cmath>

#include "core/GloalConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "platform/services/Services.h"
#include "services/CustomAnalytics.h"
#include "services/SmartLookScreenRecorder.h"
#include "shop/AdsConstant.h"

KR_COMPONENT(AdMobSdkManager);

using engine::AdKind;
using engine::Services;

AdMobSdkManager* AdMobSdkManager::Instance = nullptr;
// Seconds since start become rounded whole milliseconds: 1.2346 s gives 1235.
std::function<int64_t()> AdMobSdkManager::Clock = [] {
    return static_cast<int64_t>(std::llround(engine::Time::realtimeSinceStartup() * 1000.0));
};

namespace {

void debugLog(const std::string& m) { GloalConstants::Log(m); }

// A stored "True"/"False"; anything else keeps the default (and says so) instead of stopping the start-up.
bool readFlag(const char* key, bool def) {
    if (!engine::Prefs::hasKey(key)) return def;
    std::string v = engine::Prefs::getString(key, "");
    // storeFlag writes the capitalised spelling; the lower-case one is accepted as well.
    if (v == "True" || v == "true") return true;
    if (v == "False" || v == "false") return false;
    engine::log::warning(std::string("AdMobSdkManager: preference ") + key + " is not a bool; " + (def ? "True" : "False") +
                         " serves");
    return def;
}

void storeFlag(const char* key, bool v) {
    engine::Prefs::setString(key, v ? "True" : "False");
    engine::Prefs::save();
}

// Does nothing until a recorder component has started, since its Instance is null before that.
void recorder(bool start) {
    if (auto* r = SmartLookScreenRecorder::Instance) start ? r->StartRecording() : r->StopRecording();
}

}  // namespace

std::function<void()> AdMobSdkManager::onMain(void (AdMobSdkManager::*fn)()) {
    // The service keeps the callback for an unknown time, so it holds a Ref instead of a bare
    // pointer. The Ref is checked inside the posted task, just before the call, and an event whose
    // manager is gone by then is dropped.
    engine::Ref<AdMobSdkManager> self(this);
    return [self, fn] {
        engine::Engine::postToMainThread([self, fn] {
            if (auto* me = self.get()) (me->*fn)();
        });
    };
}

std::function<void(const std::string&)> AdMobSdkManager::onMainMsg(void (AdMobSdkManager::*fn)(const std::string&)) {
    engine::Ref<AdMobSdkManager> self(this);
    return [self, fn](const std::string& m) {
        // The message is captured by value, because the reference may be dead by the time the
        // posted task runs.
        engine::Engine::postToMainThread([self, fn, m] {
            if (auto* me = self.get()) (me->*fn)(m);
        });
    };
}

void AdMobSdkManager::awake() {
    Instance = this;
    // Makes the method callable by the name that HandleRewardedAdClosed passes to invoke.
    expose("GiveReward", &AdMobSdkManager::GiveReward);
}

void AdMobSdkManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdMobSdkManager::start() { StartUp(); }

void AdMobSdkManager::StartUp() {
    // The current field values are the defaults, so a run without stored flags keeps them.
    premiumVesion = readFlag("premiumVesion", premiumVesion);
    AdEnable = readFlag("AdEnable", AdEnable);
    debugLog("Mobile Ads Initialization Called");
    Services::ads().initialize(onMain(&AdMobSdkManager::InitializationComplete));
    // The first loads are requested at once; InitializationComplete only logs, and nothing waits
    // for it.
    RequestAds();
}

void AdMobSdkManager::InitializationComplete() { debugLog("Mobile Ads Initialization complete"); }

void AdMobSdkManager::RequestAds() {
    RequestInterstitial();
    RequestRewardedVideo();
    RequestTriggerAd();
}

void AdMobSdkManager::RequestInterstitial() {
    Services::ads().load(AdKind::Interstitial, AdsConstant::getInterstitialId(),
                         {.loaded = onMain(&AdMobSdkManager::HandleOnAdLoaded),
                          .failedToLoad = onMainMsg(&AdMobSdkManager::HandleOnAdFailedToLoad),
                          .opened = onMain(&AdMobSdkManager::HandleOnAdOpened),
                          .failedToShow = onMainMsg(&AdMobSdkManager::HandleOnAdFailedToShow),
                          .earned = nullptr,
                          .closed = onMain(&AdMobSdkManager::HandleOnAdClosed)});
}

void AdMobSdkManager::RequestRewardedVideo() {
    Services::ads().load(AdKind::Rewarded, AdsConstant::getRewardedId(),
                         {.loaded = onMain(&AdMobSdkManager::HandleRewardedAdLoaded),
                          .failedToLoad = onMainMsg(&AdMobSdkManager::HandleRewardedAdFailedToLoad),
                          .opened = onMain(&AdMobSdkManager::HandleRewardedAdOpening),
                          .failedToShow = onMainMsg(&AdMobSdkManager::HandleRewardedAdFailedToShow),
                          .earned = onMain(&AdMobSdkManager::HandleUserEarnedReward),
                          .closed = onMain(&AdMobSdkManager::HandleRewardedAdClosed)});
}

void AdMobSdkManager::RequestTriggerAd() {
    // The show and the loaded check for this kind rely on this flag, not on the service's
    // isLoaded. It stays down until HandleOnTiggerAdLoaded, so ShowTrigerAd does nothing while the
    // next ad loads.
    triggerLoaded_ = false;
    Services::ads().load(AdKind::Trigger, AdsConstant::getTriggerAdKey(),
                         {.loaded = onMain(&AdMobSdkManager::HandleOnTiggerAdLoaded),
                          .failedToLoad = onMainMsg(&AdMobSdkManager::HandleOnTiggerAdFailedToLoad),
                          .opened = onMain(&AdMobSdkManager::HandleOnTiggerAdOpened),
                          .failedToShow = nullptr,
                          .earned = nullptr,
                          .closed = onMain(&AdMobSdkManager::HandleOnTiggerAdClosed)});
}

bool AdMobSdkManager::GatePasses() {
    // NeverShown is only half of INT64_MIN, so subtracting it gives a huge gap without overflow
    // and the first ad need not wait. After a last ad time of 50000 ms the gate opens again at
    // 70000 ms.
    return GloalConstants::TARVO_AD_ENABELED && !premiumVesion && AdEnable &&
           Clock() - lastAdShownTime >= AdsConstant::MIDDLE_AD_TIME_DELAY;
}

bool AdMobSdkManager::IsInterstialAdLoaded() { return GatePasses() && Services::ads().isLoaded(AdKind::Interstitial); }

void AdMobSdkManager::ShowInterstitialAd(const std::string& Source, InterstialAdListner* listner) {
    if (!GatePasses()) return;
    interstitialAdlistner_ = listner;
    TryAdMobAd(Source);
}

void AdMobSdkManager::TryAdMobAd(const std::string& Source) {
    if (!Services::ads().isLoaded(AdKind::Interstitial)) return;
    // Closes the gate from the moment of the request; HandleOnAdClosed sets the time again, so the
    // full gap runs from the close.
    lastAdShownTime = Clock();
    SourceLoc = Source;
    recorder(false);
    Services::ads().show(AdKind::Interstitial);
}

bool AdMobSdkManager::IsRewardedAdAvailable() { return Services::ads().isLoaded(AdKind::Rewarded); }

void AdMobSdkManager::setReward(RewardType type, int amount, IAdListner* listner) {
    rewardType = type;
    rewardAmount = amount;
    listner_ = listner;
    // A screen that goes away before its reward arrives is not called.
    auto* owner = dynamic_cast<engine::Object*>(listner);
    // listnerOwner_ is null both for a listener that is no engine object and for one whose object
    // has been destroyed. This flag tells them apart: GiveReward still calls the first and skips
    // the second.
    listnerOwned_ = owner != nullptr;
    listnerOwner_ = owner;
}

void AdMobSdkManager::ShowRewardedAd(const std::string& src) {
    if (!IsRewardedAdAvailable()) return;
    SourceLoc = src;
    // Raised before the show and lowered again when the video closes or fails to show.
    CustomAnalytics::IsShowingAd = true;
    recorder(false);
    Services::ads().show(AdKind::Rewarded);
}

void AdMobSdkManager::IsAdEnable(bool value) {
    AdEnable = value;
    storeFlag("AdEnable", value);
}

void AdMobSdkManager::IsPremium(bool value) {
    premiumVesion = value;
    storeFlag("premiumVesion", value);
}

void AdMobSdkManager::ShowTrigerAd(const std::string& Source) {
    if (!triggerLoaded_) return;
    SourceLoc = Source;
    recorder(false);
    Services::ads().show(AdKind::Trigger);
}

void AdMobSdkManager::GiveReward() {
    if (!getReward) return;
    // Cleared before the listener runs, so one earned event pays once. A video closed without a
    // reward leaves the flag down and ends at the test above.
    getReward = false;
    if (listner_ && (!listnerOwned_ || listnerOwner_.get())) listner_->onAdClosed(rewardType, rewardAmount);
}

void AdMobSdkManager::update() {
    // A caller waits while ISAdVisible is set; an interstitial that never opens must not hold it forever.
    if (!ISAdVisible || interstitialOpen_) {
        // Forgets the start time whenever nobody waits or the ad is open, so the next wait gets
        // the full five seconds.
        visibleSince_ = NeverShown;
        return;
    }
    int64_t now = Clock();
    // The first waiting frame only notes the time. A wait noted at 10000 ms is given up in the
    // first frame at or after 15000 ms.
    if (visibleSince_ == NeverShown) visibleSince_ = now;
    else if (now - visibleSince_ >= OpenWatchdogMs) {
        engine::log::warning("AdMobSdkManager: the interstitial did not open within 5 s; the waiting screen goes on");
        // Both fields are reset before the listener is told, so the next frame does not count the
        // same wait again.
        ISAdVisible = false;
        visibleSince_ = NeverShown;
        notifyInterstitialListener();
    }
}

void AdMobSdkManager::notifyInterstitialListener() {
    // A closed ad, a failed show and the watchdog's timeout all report the same true, so the
    // listener cannot tell them apart.
    if (auto* l = interstitialAdlistner_) l->onAdClosed(true);
}

void AdMobSdkManager::HandleOnAdLoaded() { debugLog("HandleAdLoaded event received"); }

void AdMobSdkManager::HandleOnAdFailedToLoad(const std::string& message) {
    debugLog("HandleFailedToReceiveAd event received with message: " + message);
    // The count stops at MaxFailedLoads and goes back to zero when an interstitial closes.
    if (InterstitialAdFailedCount < MaxFailedLoads) ++InterstitialAdFailedCount;
}

void AdMobSdkManager::HandleOnAdOpened() {
    // Holds off the watchdog in update(), so an open ad may stay up for longer than five seconds.
    interstitialOpen_ = true;
    if (auto* hub = CustomAnalytics::Instance()) hub->StaticAdsShown(SourceLoc);
}

void AdMobSdkManager::HandleOnAdFailedToShow(const std::string& message) {
    debugLog("Interstitial failed to show: " + message);
    ISAdVisible = false;
    notifyInterstitialListener();
    RequestInterstitial();
}

void AdMobSdkManager::HandleOnAdClosed() {
    // Both flags go down before the listener runs, so it already sees the ad as gone.
    interstitialOpen_ = false;
    ISAdVisible = false;
    notifyInterstitialListener();
    InterstitialAdFailedCount = 0;
    // An ad requested at 1000 ms and closed at 31000 ms keeps the gate shut until 51000 ms.
    lastAdShownTime = Clock();
    RequestInterstitial();
    recorder(true);
}

void AdMobSdkManager::HandleRewardedAdLoaded() { debugLog("HandleRewardedAdLoaded event received"); }

void AdMobSdkManager::HandleRewardedAdFailedToLoad(const std::string& message) {
    debugLog("HandleRewardedAdFailedToLoad event received with message: " + message);
    if (RewardedAdFailedCount < MaxFailedLoads) ++RewardedAdFailedCount;
}

void AdMobSdkManager::HandleRewardedAdOpening() {
    if (auto* hub = CustomAnalytics::Instance()) hub->VideoAdsShown(SourceLoc);
}

void AdMobSdkManager::HandleRewardedAdFailedToShow(const std::string& message) {
    debugLog("HandleRewardedAdFailedToShow event received with message: " + message);
    CustomAnalytics::IsShowingAd = false;
}

// Only notes the reward; the listener hears of it from GiveReward, once the video has closed.
void AdMobSdkManager::HandleUserEarnedReward() { getReward = true; }

void AdMobSdkManager::HandleRewardedAdClosed() {
    RewardedAdFailedCount = 0;
    // A rewarded video also delays the next interstitial, as both share this time.
    lastAdShownTime = Clock();
    CustomAnalytics::IsShowingAd = false;
    RequestRewardedVideo();
    recorder(true);
    // GiveReward reads getReward only after this delay, so an earned event handled just after the
    // close still counts.
    invoke("GiveReward", 0.1f);
}

void AdMobSdkManager::HandleOnTiggerAdLoaded() {
    triggerLoaded_ = true;
    debugLog("HandleOnTiggerAdLoaded event received");
}

void AdMobSdkManager::HandleOnTiggerAdFailedToLoad(const std::string& message) {
    debugLog("HandleOnTiggerAdFailedToLoad event received with message: " + message);
    if (TrigerAdFailedCount < MaxFailedLoads) ++TrigerAdFailedCount;
}

void AdMobSdkManager::HandleOnTiggerAdOpened() {
    if (auto* hub = CustomAnalytics::Instance()) hub->TrigerAdsShown(SourceLoc);
}

void AdMobSdkManager::HandleOnTiggerAdClosed() {
    TrigerAdFailedCount = 0;
    // Takes triggerLoaded_ down along with the new request. Unlike the other two closings, this
    // one leaves lastAdShownTime alone, so a trigger ad does not affect the interstitial's gap.
    RequestTriggerAd();
    recorder(true);
}
