#pragma once
// The analytics hub: every usage event goes through one of its event operations, which fills the
// event's parameters and hands the event to each service in turn (the own analytics server, the
// engine's analytics, the general service, the event-analytics service). One service failing never
// stops the next.
// Face: the loading dispatch, the language pickers, the app events and the home screen send their events.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/Singleton.h"

class CustomAnalytics : public Singleton<CustomAnalytics> {
public:
    using Value = std::variant<std::string, int32_t, int64_t, bool>;

    static inline bool eventAnalyticsEnabled = false;  // nothing opens the parameterised path
    static inline std::string android_notificaion_id = "None";
    static inline std::string Ios_notificaion_id = "None";
    static inline bool IsAnalyticsStarted = false, IsShowingAd = false, gotRequiredInfo = false;
    static inline std::string installerName = "Organic", installerMedium = "Organic", installerTerm = "Organic",
                              installerContent = "Organic", installerCampaign = "Organic", installerSource = "Organic";
    bool IsQuitGameAllowed = false;

    static constexpr const char* SourceLoc_Key = "SourceLoc";
    static constexpr const char* XP_Key = "xp";
    static constexpr const char* Coins_Key = "Coins";
    static constexpr const char* Gems_Key = "Gems";
    static constexpr const char* Coins_Value_Key = "Coins Value";
    static constexpr const char* Gems_Value_Key = "Gems Value";
    static constexpr const char* Gems_ForCoinPurchase_Key = "Gems For Coin Purchase";
    static constexpr const char* PhyscialDay_key = "PhyscialDay";
    static constexpr const char* Pack_key = "Pack";
    static constexpr const char* Dolar_Value_key = "Dolar Value";
    static constexpr const char* Card_Name_key = "Card Name";
    static constexpr const char* Chest_Name_key = "Chest Name";
    static constexpr const char* Gem_Prize_key = "Gem Prize";
    static constexpr const char* Total_Purchases_key = "Total_Purchases";
    static constexpr const char* Language_key = "Language";
    static constexpr const char* Level_Index_Key = "Level Index";
    static constexpr const char* Upgrade_Level_Key = "Upgrade Level";
    static constexpr const char* BoatMode_Key = "Boat Mode";
    static constexpr const char* MatchCount_key = "Match Count";
    static constexpr const char* time_Key = "Time";
    static constexpr const char* Source_Key = "Source_";
    static constexpr const char* Sink_Key = "Sink_";

    std::vector<std::pair<std::string, Value>> dictionaryToSend;
    std::vector<std::pair<std::string, std::string>> parameters;
    std::vector<std::pair<std::string, Value>> eventAnalyticsParameters;
    std::string FacebookSrc = "SettingScreen";
    bool FtueStarted = false;
    bool generalServiceStarted = false;

    // The own analytics server's event operation; the analytics-server client fills it in.
    static inline std::function<void(const nlohmann::ordered_json&)> FireEvent;
    // The analytics start of the welcome reply; the analytics-server client fills it in.
    static inline std::function<void()> StartTarvoAnalytics;

    void onEnable() override;

    void addEventData(const std::string& key, Value value, bool resetValues);
    void ResetValues();
    void LogEvent(const std::string& title);
    void InitTarvoAnalytics();
    // The analytics session: closed on a pause (false) or at quit (true); opened again on resume.
    void CloseSession(bool QuitGame);
    void ResumeSession();
    void QuitDeadline();

    void GameStarted();
    void GameOpened();
    void OfflineLevel(int eventIndex, int levelIndex);
    void OnlineMatch(int eventIndex, int matchCount, bool isBoatMode);
    void FriendMatchStarted(int matchCount);
    void FTUE_Start();
    void FTUE_Finish();
    void logCoinPurchasedEvent(int gems, int coins);
    void logGemsPurchasedEvent(const std::string& purchasedID, int gems);
    void SpecialOfferPurchasedEvent(const std::string& purchasedID, const std::string& Cardname);
    void ValueOfferPurchasedEvent(const std::string& purchasedID, const std::string& Chestname, int gems, int coins);
    void DailyDealPurchasedEvent(const std::string& Cardname);
    void ChestPurchasedEvent(const std::string& Chestname, int ChestPrize);
    void ChestQueuedToUnlockEvent(const std::string& Chestname);
    void ChestUnlockAfterQueuedEvent(const std::string& Chestname);
    void CardUpgradedEvent(const std::string& cardName, int level);
    void CardChangedOnlineDeckEvent(const std::string& cardName, int level);
    void TotalMatchesOver();
    void VideoAdsShown(const std::string& loc);
    void StaticAdsShown(const std::string& loc);
    void TrigerAdsShown(const std::string& loc);
    void HouseAdsShown(const std::string& loc);
    void logGameLanguageSelectedEvent(const std::string& lang);
    void GoogleLoginAttempt(const std::string& loc);
    void GoogleLoginSucess();
    void GoogleLoginFailed();
    void GoogleLoginCancel();
    void GoogleLogOut(const std::string& loc);
    void logSourceEvent(const std::string& key, Value value, const std::string& loc);
    void logSinkEvent(const std::string& key, Value value, const std::string& loc);

    // Tests: statics back to their start values.
    static void ResetStatics();

private:
    void addXpCoinsGems();
    void addXpGemsCoins();
    void locEvent(const char* name, const std::string& loc);
    void sendToEventAnalytics(const std::string& name);
    void flowEvent(const char* prefix, const std::string& key, Value value, const std::string& loc);
    bool setUp_ = false;
};
