// The event catalogue: exact names and parameter order, as the analytics dashboards know them.
#include "core/GloalConstants.h"
#include "core/Util.h"
#include "services/AnalyticsData.h"
#include "services/CustomAnalytics.h"

using G = GloalConstants;

// Appends without a reset, so the caller must have added its first parameter with true. The values
// are the player's level and balances at the moment of the call.
void CustomAnalytics::addXpCoinsGems() {
    addEventData(XP_Key, G::GetMyXpLevel(), false);
    addEventData(Coins_Key, G::GetMyCoins(), false);
    addEventData(Gems_Key, G::GetMyGems(), false);
}

// Same values as addXpCoinsGems with gems ahead of coins. The purchase, deal and chest events use
// this order and the match and FTUE events the other; swapping them would change the parameter
// order in what is sent.
void CustomAnalytics::addXpGemsCoins() {
    addEventData(XP_Key, G::GetMyXpLevel(), false);
    addEventData(Gems_Key, G::GetMyGems(), false);
    addEventData(Coins_Key, G::GetMyCoins(), false);
}

// For events whose one parameter is the place they came from; the reset drops whatever the last
// event left.
void CustomAnalytics::locEvent(const char* name, const std::string& loc) {
    addEventData(SourceLoc_Key, loc, true);
    LogEvent(name);
}

void CustomAnalytics::GameStarted() {
    if (!AnalyticsData::GameLaunched) {
        // This event has no parameters, so no addEventData call clears the lists for it.
        ResetValues();
        LogEvent("Game Launched");
        AnalyticsData::SetGameLaunched();
    }
    // Runs either way: a first start sends "Game Launched" and then "Game Opened", later ones just
    // the second.
    GameOpened();
}

void CustomAnalytics::GameOpened() {
    addEventData(PhyscialDay_key, AnalyticsData::PhysicalDay, true);
    LogEvent("Game Opened");
}

namespace {
// Event names by index 1 to 4; any other index sends nothing.
const char* named(const char* const (&names)[4], int index) { return index >= 1 && index <= 4 ? names[index - 1] : nullptr; }
// The position is the event index less one: 1 is the start, 2 a win, 3 a loss, 4 the completion.
// OnlineNames keeps the same order.
const char* const OfflineNames[4] = {"Offline Level Started", "Offline Level Win", "Offline Level Lost", "Offline Match Completed"};
const char* const OnlineNames[4] = {"Online Match Started", "Online Match Win", "Online Match Lost", "Online Match Completed"};
}  // namespace

// OfflineLevel(2, 7) sends "Offline Level Win" with Level Index 7. With an index outside 1 to 4
// the lists are filled but nothing is sent, and the next event's reset clears them.
void CustomAnalytics::OfflineLevel(int eventIndex, int levelIndex) {
    addEventData(Level_Index_Key, levelIndex, true);
    addXpCoinsGems();
    if (const char* name = named(OfflineNames, eventIndex)) LogEvent(name);
}

void CustomAnalytics::OnlineMatch(int eventIndex, int matchCount, bool isBoatMode) {
    addEventData(MatchCount_key, matchCount, true);
    addXpCoinsGems();
    // Goes out as a JSON true or false to the typed services and as "True" or "False" to the text
    // ones.
    addEventData(BoatMode_Key, isBoatMode, false);
    if (const char* name = named(OnlineNames, eventIndex)) LogEvent(name);
}

void CustomAnalytics::FriendMatchStarted(int matchCount) {
    addEventData(MatchCount_key, matchCount, true);
    addXpCoinsGems();
    LogEvent("Friend Match Started");
}

// Sent once per hub instance, as the flag lives in memory and is not stored here. FTUE_Finish has
// no such guard and sends on each call.
void CustomAnalytics::FTUE_Start() {
    if (FtueStarted) return;
    FtueStarted = true;
    addEventData(PhyscialDay_key, AnalyticsData::PhysicalDay, true);
    addXpCoinsGems();
    LogEvent("FTUE Started");
}

void CustomAnalytics::FTUE_Finish() {
    addEventData(PhyscialDay_key, AnalyticsData::PhysicalDay, true);
    addXpCoinsGems();
    LogEvent("FTUE Finished");
}

void CustomAnalytics::logCoinPurchasedEvent(int gems, int coins) {
    addEventData(Gems_ForCoinPurchase_Key, gems, true);
    // Coins Value is the amount bought, while the Coins parameter added next is the player's
    // balance.
    addEventData(Coins_Value_Key, coins, false);
    addXpGemsCoins();
    addEventData(Total_Purchases_key, AnalyticsData::GemsTotalPurchases, false);
    LogEvent("Coins Purchased");
}

// The price is not an argument: it is read from AnalyticsData::PackDolarValue, so that must hold
// this pack's value before the call. SpecialOfferPurchasedEvent relies on it in the same way.
void CustomAnalytics::logGemsPurchasedEvent(const std::string& purchasedID, int gems) {
    addEventData(Pack_key, purchasedID, true);
    addEventData(Dolar_Value_key, AnalyticsData::PackDolarValue, false);
    addEventData(Gems_Value_Key, gems, false);
    addXpGemsCoins();
    addEventData(Total_Purchases_key, AnalyticsData::GemsTotalPurchases, false);
    LogEvent("Gems Purchased");
}

void CustomAnalytics::SpecialOfferPurchasedEvent(const std::string& purchasedID, const std::string& Cardname) {
    addEventData(Pack_key, purchasedID, true);
    addEventData(Card_Name_key, Cardname, false);
    addEventData(Dolar_Value_key, AnalyticsData::PackDolarValue, false);
    addXpGemsCoins();
    LogEvent("Special Offer Purchased");
}

// The offer's own coins and gems come before the balances, and here coins lead, unlike in the
// balances that follow. No dollar value is sent with this event.
void CustomAnalytics::ValueOfferPurchasedEvent(const std::string& purchasedID, const std::string& Chestname, int gems,
                                               int coins) {
    addEventData(Pack_key, purchasedID, true);
    addEventData(Chest_Name_key, Chestname, false);
    addEventData(Coins_Value_Key, coins, false);
    addEventData(Gems_Value_Key, gems, false);
    addXpGemsCoins();
    LogEvent("Value Offer Purchased");
}

void CustomAnalytics::DailyDealPurchasedEvent(const std::string& Cardname) {
    addEventData(Card_Name_key, Cardname, true);
    addXpGemsCoins();
    LogEvent("Daily Deal Purchased");
}

// The prize carries the reset, so it has to stay the first parameter added.
void CustomAnalytics::ChestPurchasedEvent(const std::string& Chestname, int ChestPrize) {
    addEventData(Gem_Prize_key, ChestPrize, true);
    addEventData(Chest_Name_key, Chestname, false);
    addXpGemsCoins();
    LogEvent("Chest Purchased");
}

void CustomAnalytics::ChestQueuedToUnlockEvent(const std::string& Chestname) {
    addEventData(Chest_Name_key, Chestname, true);
    addXpGemsCoins();
    LogEvent("Chest Queued To Unlock");
}

void CustomAnalytics::ChestUnlockAfterQueuedEvent(const std::string& Chestname) {
    addEventData(Chest_Name_key, Chestname, true);
    addXpGemsCoins();
    LogEvent("Chest Unlocked After Queue");
}

// Sends the card and its level without the player's level or balances, as does
// CardChangedOnlineDeckEvent.
void CustomAnalytics::CardUpgradedEvent(const std::string& cardName, int level) {
    addEventData(Card_Name_key, cardName, true);
    addEventData(Upgrade_Level_Key, level, false);
    LogEvent("Card Upgraded");
}

void CustomAnalytics::CardChangedOnlineDeckEvent(const std::string& cardName, int level) {
    addEventData(Card_Name_key, cardName, true);
    addEventData(Upgrade_Level_Key, level, false);
    LogEvent("Card Changed Online Deck");
}

// Reports MatchCount as it stands, so the caller must have counted the finished match already.
// Each milestone goes out twice: as an event with the count as a parameter, and as a bare name
// with the count attached, such as "Total_Matches_Over20".
void CustomAnalytics::TotalMatchesOver() {
    int n = AnalyticsData::MatchCount;
    addEventData(MatchCount_key, n, true);
    LogEvent("Total Matches Over");
    sendToEventAnalytics("Total_Matches_Over" + std::to_string(n));
    // 20 goes on to the "Ten Matches Over" events, 23 stops here. A count of 0 also passes, since
    // 0 % 10 is 0.
    if (n % 10 != 0) return;
    addEventData(MatchCount_key, n, true);
    LogEvent("Ten Matches Over");
    sendToEventAnalytics("Ten_Matches_Over" + std::to_string(n));
}

void CustomAnalytics::VideoAdsShown(const std::string& loc) { locEvent("Video_Ad_Shown", loc); }
void CustomAnalytics::StaticAdsShown(const std::string& loc) { locEvent("Static_Ad_Shown", loc); }
void CustomAnalytics::TrigerAdsShown(const std::string& loc) { locEvent("Triger_Ad_Shown", loc); }
void CustomAnalytics::HouseAdsShown(const std::string& loc) { locEvent("House_Ad_Shown", loc); }

void CustomAnalytics::logGameLanguageSelectedEvent(const std::string& lang) {
    addEventData(Language_key, lang, true);
    LogEvent("Language Selected");
}

void CustomAnalytics::GoogleLoginAttempt(const std::string& loc) {
    // Remembered because the success, failure and cancel events take no place of their own and
    // report this one. Without an attempt before them they report the initial "SettingScreen".
    FacebookSrc = loc;
    locEvent("Google Login Attempt", loc);
}
void CustomAnalytics::GoogleLoginSucess() { locEvent("Google Login Sucess", FacebookSrc); }
void CustomAnalytics::GoogleLoginFailed() { locEvent("Google Login Failed", FacebookSrc); }
void CustomAnalytics::GoogleLoginCancel() { locEvent("Google Login Canceled", FacebookSrc); }
void CustomAnalytics::GoogleLogOut(const std::string& loc) { locEvent("Google Logout", loc); }

// The key serves twice, as the name of the first parameter and as the end of the event name:
// prefix "Source_" with key "Coins" sends "Source_Coins" with a Coins parameter holding the value.
void CustomAnalytics::flowEvent(const char* prefix, const std::string& key, Value value, const std::string& loc) {
    addEventData(key, std::move(value), true);
    // The cast selects the 64-bit alternative of Value; a millisecond clock time does not fit in
    // 32 bits.
    addEventData(time_Key, static_cast<int64_t>(Util::getCurrentMillis()), false);
    addEventData(SourceLoc_Key, loc, false);
    LogEvent(prefix + key);
}

void CustomAnalytics::logSourceEvent(const std::string& key, Value value, const std::string& loc) {
    flowEvent(Source_Key, key, std::move(value), loc);
}

// Differs from logSourceEvent in the prefix alone, so the same key gives "Sink_Coins" here.
void CustomAnalytics::logSinkEvent(const std::string& key, Value value, const std::string& loc) {
    flowEvent(Sink_Key, key, std::move(value), loc);
}
