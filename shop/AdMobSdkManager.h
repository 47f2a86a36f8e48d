#pragma once
// The one ad manager of the run: an interstitial shown at fixed placements behind a gate (server
// switch, premium, the player's ad flag, a 20-second gap), a rewarded video whose reward goes back
// to the screen that asked, and a trigger interstitial no screen shows. Every callback of the ad
// service is brought to the main thread before it touches anything.
// Face: the home screen asks for an interstitial and reads the ad flags.
#include <cstdint>
#include <functional>
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Object.h"
#include "shop/IAdListner.h"

class AdMobSdkManager : public Singleton<AdMobSdkManager> {
public:
    bool premiumVesion = false;
    bool AdEnable = false;
    int RewardedAdFailedCount = 0, InterstitialAdFailedCount = 0, TrigerAdFailedCount = 0;
    // On a monotonic clock (ms): server time corrections must not move the gap. "Long ago" at start.
    static constexpr int64_t NeverShown = INT64_MIN / 2;
    int64_t lastAdShownTime = NeverShown;
    RewardType rewardType = RewardType::None;
    int rewardAmount = 0;
    static inline std::string SourceLoc = "START";
    static AdMobSdkManager* Instance;
    bool ISAdVisible = false;
    bool getReward = false;
    static constexpr int MaxFailedLoads = 20;
    // An interstitial a caller waits on that has not opened by then is given up.
    static constexpr int64_t OpenWatchdogMs = 5000;

    // The monotonic milliseconds the gap is measured on; tests replace it.
    static std::function<int64_t()> Clock;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    bool IsInterstialAdLoaded();
    void ShowInterstitialAd(const std::string& Source, InterstialAdListner* listner);
    bool IsRewardedAdAvailable();
    void setReward(RewardType type, int amount, IAdListner* listner);
    void ShowRewardedAd(const std::string& src);
    bool IsAdEnable() const { return AdEnable; }
    void IsAdEnable(bool value);
    bool IsPremium() const { return premiumVesion; }
    void IsPremium(bool value);
    bool IsTrigerAdLoaded() const { return triggerLoaded_; }
    void ShowTrigerAd(const std::string& Source);

    void RequestAds();
    void RequestInterstitial();
    void RequestRewardedVideo();
    void RequestTriggerAd();
    void GiveReward();

    // The service's events, on the main thread.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdFailedToShow(const std::string& message);
    void HandleOnAdClosed();
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward();
    void HandleRewardedAdClosed();
    void HandleOnTiggerAdLoaded();
    void HandleOnTiggerAdFailedToLoad(const std::string& message);
    void HandleOnTiggerAdOpened();
    void HandleOnTiggerAdClosed();

private:
    bool GatePasses();
    void TryAdMobAd(const std::string& Source);
    void StartUp();
    void InitializationComplete();
    // Runs fn on the main thread at the next frame, while this manager still exists.
    std::function<void()> onMain(void (AdMobSdkManager::*fn)());
    std::function<void(const std::string&)> onMainMsg(void (AdMobSdkManager::*fn)(const std::string&));
    void notifyInterstitialListener();

    IAdListner* listner_ = nullptr;
    engine::Ref<engine::Object> listnerOwner_;
    bool listnerOwned_ = false;
    InterstialAdListner* interstitialAdlistner_ = nullptr;
    bool triggerLoaded_ = false;
    bool interstitialOpen_ = false;
    int64_t visibleSince_ = NeverShown;
};
