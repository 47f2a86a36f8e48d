#pragma once
// Where the game finds its platform services. Each is chosen from the settings on first use
// ("desktop" unless a test version is named) and may be replaced by tests.
#include <memory>

#include "platform/services/Ads.h"
#include "platform/services/AnalyticsOutlet.h"
#include "platform/services/Browser.h"
#include "platform/services/Notifications.h"
#include "platform/services/SignIn.h"
#include "platform/services/Store.h"

namespace engine {

enum class OutletKind { Engine = 0, General = 1, EventAnalytics = 2 };

class Services {
public:
    static AdService& ads();
    static SignInService& signIn();
    static NotificationService& notifications();
    static StoreService& store();
    static AnalyticsOutlet& outlet(OutletKind kind);
    static BrowserService& browser();

    static void setAds(std::unique_ptr<AdService> s);
    static void setSignIn(std::unique_ptr<SignInService> s);
    static void setNotifications(std::unique_ptr<NotificationService> s);
    static void setStore(std::unique_ptr<StoreService> s);
    static void setOutlet(OutletKind kind, std::unique_ptr<AnalyticsOutlet> s);
    static void setBrowser(std::unique_ptr<BrowserService> s);
    // Tests: back to the settings' choice at next use.
    static void reset();
};

}  // namespace engine
