#pragma once
// The ad service's identifiers (settings) and the least gap between two ads.
#include <cstdint>
#include <string>

class AdsConstant {
public:
    static constexpr int64_t MIDDLE_AD_TIME_DELAY = 20000;
    static std::string getAppId();
    static std::string getInterstitialId();
    static std::string getRewardedId();
    static std::string getTriggerAdKey();
    // The general analytics service's application key.
    static std::string getGeneralAnalyticsKey();
};
