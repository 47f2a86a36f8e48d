#include "shop/AdMobSdkManager.h"

#include "core/GloalConstants.h"
#include "core/Util.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Settings.h"
#include "platform/engine/Time.h"

namespace {
constexpr const char* PREF_AD_ENABLE = "AdEnable";
}

void AdMobSdkManager::start() { engine::log::info("Mobile Ads Initialization Called"); }

std::string AdMobSdkManager::mode() const { return engine::Settings::getString("ads.interstitial", "none"); }

bool AdMobSdkManager::IsAdEnable() const { return engine::Prefs::getString(PREF_AD_ENABLE, "False") == "True"; }

void AdMobSdkManager::IsAdEnable(bool on) {
    engine::Prefs::setString(PREF_AD_ENABLE, on ? "True" : "False");
    engine::Prefs::save();
}

bool AdMobSdkManager::gatePasses() const {
    return GloalConstants::TARVO_AD_ENABELED && IsAdEnable() &&
           Util::getCurrentMillis() - lastAdShownTime_ >= MIDDLE_AD_TIME_DELAY;
}

bool AdMobSdkManager::IsInterstialAdLoaded() const { return gatePasses() && mode() != "none" && !showing_; }

void AdMobSdkManager::ShowInterstitialAd(const std::string& source) {
    if (!IsInterstialAdLoaded()) return;
    lastAdShownTime_ = Util::getCurrentMillis();
    const std::string m = mode();
    engine::log::info("interstitial \"" + source + "\" shown (" + m + ")");
    if (m == "fails") {
        // Whatever becomes of a show, the waiting screens are let go.
        engine::log::warning("interstitial \"" + source + "\" failed to show");
        ISAdVisible = false;
        return;
    }
    showing_ = true;
    closesAt_ = m == "closes" ? engine::Time::realtimeSinceStartup() + engine::Settings::getDouble("ads.closeAfter", 2)
                              : -1;
}

void AdMobSdkManager::update() {
    if (!showing_ || closesAt_ < 0) return;
    if (engine::Time::realtimeSinceStartup() + engine::Time::HalfStep < closesAt_) return;
    showing_ = false;
    ISAdVisible = false;
    engine::log::info("interstitial closed");
}

void AdMobSdkManager::ResetStatics() {
    ISAdVisible = false;
    resetForTests();
}
