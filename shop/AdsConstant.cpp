/*
 * Each getter looks its identifier up in the settings whenever it is called. No copy is kept here,
 * so callers such as the ad manager's load requests ask again each time.
 */
#include "shop/AdsConstant.h"

#include "platform/engine/Settings.h"

using engine::Settings;

std::string AdsConstant::getAppId() { return Settings::getString("services.ads.appId"); }
std::string AdsConstant::getInterstitialId() { return Settings::getString("services.ads.interstitialUnit"); }
std::string AdsConstant::getRewardedId() { return Settings::getString("services.ads.rewardedUnit"); }
std::string AdsConstant::getTriggerAdKey() { return Settings::getString("services.ads.triggerUnit"); }
std::string AdsConstant::getGeneralAnalyticsKey() { return Settings::getString("services.generalAnalytics.apiKey"); }
