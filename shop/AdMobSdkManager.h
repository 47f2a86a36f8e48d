#pragma once
// Stand-in for the ad manager until the shop and ads are built: the four members the home screen
// needs (the ad flag, the interstitial gate, the visible flag, the show), and no ad at all. What an
// interstitial would do is scripted by the settings, so runs and tests can take each road:
//   "ads.interstitial": "none" (nothing loaded, the default), "closes" (loaded; closes after
//   "ads.closeAfter" seconds of real time), "fails" (loaded; the show fails), "hangs" (loaded; the
//   show never reports back).
// Rewarded videos, the trigger ad and the loads of the real manager are not here.
// Face: the home screen asks for an interstitial and reads the ad flags.
#include <cstdint>
#include <string>

#include "core/Singleton.h"

class AdMobSdkManager : public Singleton<AdMobSdkManager> {
public:
    // An interstitial started by a waiting caller is on screen; the caller sets it, the close clears it.
    static inline bool ISAdVisible = false;
    // Two interstitials are at least this far apart.
    static constexpr int64_t MIDDLE_AD_TIME_DELAY = 20000;

    void start() override;
    void update() override;

    // The player's ad flag, kept in the preference "AdEnable" ("True"/"False").
    bool IsAdEnable() const;
    void IsAdEnable(bool on);
    bool IsInterstialAdLoaded() const;
    void ShowInterstitialAd(const std::string& source);

    // Tests: the statics back to process start.
    static void ResetStatics();

private:
    bool gatePasses() const;
    std::string mode() const;
    bool showing_ = false;
    double closesAt_ = 0;
    int64_t lastAdShownTime_ = INT64_MIN / 2;
};
