// The shop page played as a player would, headless on the fixed-step clock with scripted server
// time, ads and store: the free chests and their waits, the taps, back, the coin packs, the deals
// and the offers, and what survives a restart.
#include <nlohmann/json.hpp>

#include "../menus/HomeFixture.h"
#include "cards/MenuOpenChest.h"
#include "menus/MenuCheckNetwork.h"
#include "core/SavingData.h"
#include "cards/MenuChestInfo.h"
#include "core/MenuGlobal.h"
#include "shop/CardEnemyDailyDeals.h"
#include "shop/MenuNotEnoughGems.h"
#include "shop/ShopCards.h"
#include "shop/ShopChest.h"
#include "shop/StoreConfirmCard.h"
#include "shop/GrantLedger.h"
#include "shop/MenuShop.h"
#include "shop/MenuShopSpecialOffer.h"
#include "shop/MenuShopValueOffer.h"
#include "shop/OfferChests.h"
#include "shop/PurchaseRecovery.h"
#include "shop/StoreClient.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"

using G = GloalConstants;
using S = GameState;
using namespace std::chrono_literals;

namespace {
// Paths into the scene tree, shared by the helpers and the scripted clicks. Strings in one source
// file are initialised in the order they are written, so SHOP must stay above CONTENT, CONTENT
// above FREE, and TAB_BAR above the two that extend it.
const std::string SHOP = "Canvas/MenuShop";
const std::string CONTENT = SHOP + "/Scroll/Viewport/Content";
const std::string FREE = CONTENT + "/FreeChests";
const std::string TAB_BAR = "Canvas/MenuCommon/LeftHud";
const std::string HIGHLIGHT = TAB_BAR + "/ShopActive";
const std::string RED_DOT = TAB_BAR + "/BtnShop/RedDot";

// Shop state lives in statics, which outlast a test, so this runs on both sides of each test. The
// quit test also calls it halfway, so that the second start can only know what was stored.
void resetShop() {
    MenuShop::ResetStatics();
    MenuShopSpecialOffer::ResetStatics();
    MenuShopValueOffer::ResetStatics();
    GrantLedger::ResetForTests();
    OfferChests::ResetForTests();
    PurchaseRecovery::settled = false;
    StoreClient::grantsDelivered = 0;
}
}  // namespace

// Fixture for the shop tests. The usual order is prepare() with a save, then preferences and start
// times, then startHome() and openShop(); scripted taps or direct handler calls follow, and the
// checks read the scene, the statics and the saved file.
class ShopPage : public HomeTest {
protected:
    // Not owned: SetUp hands the store itself to Services. A test that installs another store must
    // not use this pointer afterwards.
    engine::ScriptedStore* store = nullptr;

    void SetUp() override {
        HomeTest::SetUp();
        resetShop();
        auto s = std::make_unique<engine::ScriptedStore>();
        // Taken before the move below, which leaves s empty.
        store = s.get();
        engine::Services::setStore(std::move(s));
        engine::Settings::load(std::string(KR_TEST_DIR) + "/../../assets/settings.default.json", "");
        settings("{}");
    }
    // Undoes SetUp in reverse: the shop's statics go first, then the base fixture they were set up
    // on.
    void TearDown() override {
        resetShop();
        HomeTest::TearDown();
    }

    // A player past the tutorials with coins, gems and found cards (one of them legendary).
    HomeSave veteran(int coins, int gems) {
        HomeSave s;
        s.maxUnlockLevel = 3;
        // The save keeps this lambda after veteran() has returned, so coins and gems are captured
        // by value; references would dangle.
        s.adjust = [coins, gems] {
            G::MY_COINS = coins;
            G::MY_GEMS = gems;
            G::MY_XP_LEVEL = 5;
            // A found flag is written only where the list has a place for that type, so a shorter
            // list is left as it is and not written past its end.
            auto& found = G::instance->enemyCardFoundAndNotFound;
            for (EnemyType e : {EnemyType::SMALL_SOLDIER, EnemyType::ARCHER, EnemyType::CANNON, EnemyType::NINJA,
                                EnemyType::DRAGON})
                if (toInt(e) < static_cast<int>(found.size())) found[toInt(e)] = 1;
        };
        return s;
    }
    // A free chest's wait started this long before the clock's start.
    static void startedBefore(const char* key, std::chrono::seconds ago) {
        // Stores START minus the given time as text, so 90000s puts the start 25 hours back and 0s
        // puts it at START itself. Callers use it before startHome(), so that the start already
        // finds the key.
        engine::Prefs::setString(key, DateTimeText::Format(*DateTimeText::Parse(START) - ago));
        engine::Prefs::save();
    }
    // From now on the server's clock answers `skew` ahead of the device's.
    static void serverClockAhead(std::chrono::seconds skew) {
        // The transport outlives this call, so skew is captured by value. The time is worked out
        // anew for each request, so the server's clock keeps running at a fixed distance from the
        // device's.
        HttpRequestHandler::transport = [skew](const engine::HttpRequest& r, engine::Http::Done done) {
            engine::HttpResponse reply;
            if (r.url.find(HttpRequestHandler::SERVICE_MAP[HTTP_STATE::GET_TARVO_CURRENT_TIME]) != std::string::npos) {
                reply.status = 200;
                reply.body = nlohmann::json{{"Time", DateTimeText::ToMillis(DateTimeText::DeviceNow() + skew)},
                                            {"Country", "IN"}}
                                 .dump();
            } else {
                // A request for anything but the time fails as if the network were down, so
                // nothing else can be answered by accident.
                reply.networkError = true;
            }
            // The answer arrives inside the request call itself, so no frames have to pass for it.
            done(reply);
        };
    }
    static bool openPanel(const std::string& chest) { return visible(FREE + "/" + chest + "/PnlOpen"); }
    static bool timerPanel(const std::string& chest) { return visible(FREE + "/" + chest + "/PnlTimer"); }
    // The saved game on disk, as the next start would read it.
    static SavingData onDisk() {
        // A function that returns a value cannot use ASSERT, so the checks here record a failure
        // and go on: a missing file is parsed as "{}", and a text that does not parse gives a
        // default record.
        auto text = engine::Files::read(SaveGame::FileName);
        EXPECT_TRUE(text);
        auto r = SavingData::Parse(text.value_or("{}"), SavingData());
        EXPECT_TRUE(r.record);
        return r.record.value_or(SavingData());
    }
    // A failed ASSERT in here leaves only this helper; the calling test runs on, which is why
    // tests check the state or the panels again themselves.
    void openShop() {
        MenuCommon::instance->OnClickShop();
        frames(2);
        // A taken offer's chests left by a quit open at once.
        ASSERT_TRUE(state() == S::StateMenuShop || state() == S::StateMenuOpenChest);
    }
    // Taps through the opening screen until it hands back.
    void closeOpening() {
        // One frame is 0.02 s, so each round waits 2 s before its tap and the loop gives up after
        // 40 rounds, about 80 s. A screen that never closes then shows up in the caller's state
        // check and does not hang the run.
        for (int i = 0; i < 40 && state() == S::StateMenuOpenChest; ++i) {
            frames(100);
            if (MenuOpenChest::instance) MenuOpenChest::instance->OnClickMenuOpenChest();
        }
        frames(3);
    }
};

// The skewed clock goes in after startHome(), so the home screen has started on the ordinary time.
// The dumps at 2 still expect running timers; those at 5, after the pause and resume, expect open
// chests, as 86401 s is one second more than a day.
TEST_F(ShopPage, TimersCountDownOnServerTimeAndOpenWhenTheServerSaysTheWaitIsOver) {
    prepare(veteran(500, 100));
    startHome();
    serverClockAhead(86401s);
    // The dumps are numbered in script order: 0 and 1 are the chests and the tab bar at 2, 2 and 3
    // the same pair at 5.
    runScript("at 1 click Canvas/MenuCommon/LeftHud/BtnShop\nat 2 dump " + FREE + "\nat 2 dump " + TAB_BAR +
              "\nat 2.5 pause\nat 3 resume\nat 5 dump " + FREE + "\nat 5 dump " + TAB_BAR + "\nat 5.5 quit\n");
    // Must stop the test when it fails, since the lines below index dumps up to 3.
    ASSERT_EQ(dumps.size(), 4u);
    for (const char* chest : {"SilverChest", "TimerChest", "WatchVideo"}) {
        SCOPED_TRACE(chest);
        EXPECT_TRUE(dumpSays(dumps[0], FREE + "/" + chest + "/PnlTimer", true));
        EXPECT_TRUE(dumpSays(dumps[2], FREE + "/" + chest + "/PnlOpen", true));
    }
    // The top bar's watcher sees the free items ready too: the Shop tab lights.
    EXPECT_TRUE(dumpSays(dumps[1], HIGHLIGHT, false)) << dumps[1];
    EXPECT_TRUE(dumpSays(dumps[3], HIGHLIGHT, true)) << dumps[3];
    // The timer text can still be read after its panel has given way to the open one; it must hold
    // a countdown and not the placeholder shown while no server time is known.
    EXPECT_NE(textAt(FREE + "/SilverChest/PnlTimer/TxtTimer"), StringConstants::Fetching);
}

TEST_F(ShopPage, TheFreeSilverChestOpensOnceAndStartsItsWaitAgain) {
    prepare(veteran(500, 100));
    startedBefore(MenuShop::strRMSFreeSilverChestStartTime, 90000s);
    startHome();
    openShop();
    frames(60);
    ASSERT_TRUE(openPanel("SilverChest"));
    // Read after the chest is ready but before it is taken, so the later comparison shows that the
    // taking itself wrote a new start time.
    const std::string before = engine::Prefs::getString(MenuShop::strRMSFreeSilverChestStartTime);
    // The first tap goes through the scripted click, which also proves that the chest's button is
    // wired to its handler; the second one below calls the handler directly.
    runScript("at 0 click " + FREE + "/SilverChest\nat 0.1 quit\n");
    EXPECT_EQ(state(), S::StateMenuOpenChest);
    closeOpening();
    EXPECT_EQ(state(), S::StateMenuShop);
    EXPECT_TRUE(timerPanel("SilverChest"));
    EXPECT_NE(engine::Prefs::getString(MenuShop::strRMSFreeSilverChestStartTime), before);
    // A second tap on the waiting chest opens nothing.
    MenuShop::Instance->OnClickSilverChest();
    EXPECT_EQ(state(), S::StateMenuShop);
}

TEST_F(ShopPage, TheFirstWatchedVideoGivesAWoodChestAndTheCountMovesToFive) {
    prepare(veteran(500, 100));
    startedBefore(MenuShop::strRMSWatchVideoChestStartTime, 7200s);
    startHome();
    openShop();
    frames(60);
    ASSERT_TRUE(openPanel("WatchVideo"));
    // The counter's goal is 1 for the very first video. Once that one is marked as watched, the
    // goal checked below is 5, and the count begins again at 0.
    EXPECT_EQ(textAt(FREE + "/WatchVideo/TxtCounter"), "0/1");
    MenuShop::Instance->OnClickWatchVideo();
    // Gives the scripted ad time to play out and hand over its reward before the counts are read.
    frames(20);
    EXPECT_EQ(analyticsCount("Video_Ad_Shown"), 1);
    EXPECT_EQ(AdMobSdkManager::SourceLoc, "ShopMenuWatchVideoOpenChest");
    EXPECT_EQ(state(), S::StateMenuOpenChest);
    ASSERT_NE(MenuOpenChest::instance, nullptr);
    closeOpening();
    EXPECT_EQ(engine::Prefs::getInt("RMS1stVideoWatch", 0), 1);
    EXPECT_EQ(textAt(FREE + "/WatchVideo/TxtCounter"), "0/5");
    EXPECT_TRUE(timerPanel("WatchVideo"));
    EXPECT_FALSE(MenuShop::Instance->videoButtonClicked);
}

// One row of the tap matrix: first the conditions the test sets up, then what must come of tapping
// the Silver chest and the video chest once each.
struct TapRow {
    const char* name;
    bool serverTime, internet, ready, adLoaded;
    // What the taps on the Silver and the video chest do.
    bool silverOpens, silverNoNetwork, videoOpens, videoNoNetwork, videoToast;
    int clicks;  // button clicks of the two taps
};

// Lets GoogleTest print a failing row by its name; without it the parameter would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& o, const TapRow& r) { return o << r.name; }

class ShopTaps : public ShopPage, public ::testing::WithParamInterface<TapRow> {};

// Matches a part of the text, and only on objects active in the scene, so a toast that has been
// hidden again but kept its words does not count.
bool toastShown(const std::string& text) {
    for (auto* t : engine::GameObject::findObjectsOfType<engine::Text>())
        if (t->text.find(text) != std::string::npos && t->gameObject()->activeInHierarchy()) return true;
    return false;
}

TEST_P(ShopTaps, WhatEachFreeChestTapDoes) {
    const TapRow& r = GetParam();
    // Has to come before the start, which is when the server's time is first asked for.
    if (!r.serverTime) settings(R"({"serverTime": "never"})");
    prepare(veteran(500, 100));
    if (r.ready) {
        startedBefore(MenuShop::strRMSFreeSilverChestStartTime, 90000s);
        startedBefore(MenuShop::strRMSWatchVideoChestStartTime, 90000s);
    }
    if (!r.adLoaded) {
        engine::ScriptedAds::Step noFill;
        noFill.fill = false;
        // The cast to a reference throws if the ads service is not the scripted one, so a wrong
        // setup fails here and not as a null access.
        dynamic_cast<engine::ScriptedAds&>(engine::Services::ads()).steps[1].assign(8, noFill);
    }
    startHome();
    until(GameStateCanvas::SERVER_TIME_WAIT_SECONDS + 1);  // past the launch's wait for the server's time
    openShop();
    frames(60);
    MenuShop* shop = MenuShop::Instance.get();
    ASSERT_NE(shop, nullptr);
    if (!r.serverTime) {
        EXPECT_EQ(textAt(FREE + "/SilverChest/PnlTimer/TxtTimer"), StringConstants::Fetching);
        EXPECT_EQ(textAt(CONTENT + "/TxtDealsTime"), StringConstants::Fetching);
    }
    // Switched only now, so even the row without internet has started up and opened its shop with
    // the device online.
    HttpRequestHandler::DeviceOnline = r.internet;
    // The video chest's readiness is the row's, whatever the server clock says.
    shop->chestStateWatchVideoChest = r.ready ? ChestState::OPEN_ACTIVE : ChestState::WAIT_TIME;
    // Clicks are counted as the difference around each tap. Opening the shop and closing the chest
    // screen may click too, and those sounds must not reach the total.
    int clicks = plays("BUTTON_CLICK");
    shop->OnClickSilverChest();
    clicks = plays("BUTTON_CLICK") - clicks;
    EXPECT_EQ(state() == S::StateMenuOpenChest, r.silverOpens);
    EXPECT_EQ(visible("Canvas/MenuCheckNetwork"), r.silverNoNetwork);
    if (r.silverOpens) closeOpening();
    // The Silver tap may have left this dialog up. Hidden here, its later check speaks of the
    // video tap alone.
    at("Canvas/MenuCheckNetwork")->setActive(false);
    const int beforeVideo = plays("BUTTON_CLICK");
    shop->OnClickWatchVideo();
    clicks += plays("BUTTON_CLICK") - beforeVideo;
    frames(3);
    // Looked for after 3 frames, ahead of the 20 that let an ad finish, so that the toast is still
    // on screen.
    EXPECT_EQ(toastShown("Sorry video ad not available"), r.videoToast);
    frames(20);
    EXPECT_EQ(analyticsCount("Video_Ad_Shown") == 1, r.videoOpens);
    EXPECT_EQ(visible("Canvas/MenuCheckNetwork"), r.videoNoNetwork);
    EXPECT_EQ(clicks, r.clicks);
    EXPECT_FALSE(shop->videoButtonClicked);
    // DeviceOnline is static and would keep the next test offline.
    HttpRequestHandler::DeviceOnline = true;
}

// The click counts follow from the outcomes: a chest that opens clicks, a tap that brings up the
// network dialog does not, and one answered by the toast does. NoVideo thus has 2 (Silver opens,
// video toast), NoServerTime 1 (only the video opens) and NoInternet 0.
INSTANTIATE_TEST_SUITE_P(
    Matrix, ShopTaps,
    ::testing::Values(TapRow{"ReadyOnline", true, true, true, true, true, false, true, false, false, 2},
                      TapRow{"Waiting", true, true, false, true, false, false, false, false, false, 0},
                      TapRow{"NoServerTime", false, true, true, true, false, true, true, false, false, 1},
                      TapRow{"NoInternet", false, false, true, true, false, true, false, true, false, 0},
                      TapRow{"NoVideo", true, true, true, false, true, false, false, false, true, 2}),
    [](const ::testing::TestParamInfo<TapRow>& i) { return std::string(i.param.name); });

TEST_F(ShopPage, BackClosesTheDialogOnTopFirstThenLeavesTheShop) {
    prepare(veteran(500, 100));
    startHome();
    openShop();
    struct Row {
        const char* dialog;  // "" for none
        S after;
        bool fromOnlineDeck;
    };
    // The order saves reopening: the three dialog rows end in the shop, so the next row goes on
    // from there. The last two leave it, and only then does the loop open it again.
    const Row rows[] = {{"MenuPurchesCoins", S::StateMenuShop, false},
                        {"MenuNotEnoughGems", S::StateMenuShop, false},
                        {"MenuPurchesCardsDailyDeals", S::StateMenuShop, false},
                        {"", S::StateMenuBattle, false},
                        {"", S::StateMenuCards, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dialog);
        if (state() != S::StateMenuShop) openShop();
        MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck = r.fromOnlineDeck;
        if (*r.dialog) at(SHOP + "/" + r.dialog)->setActive(true);
        MenuShop::Instance->OnClickBack();
        // The checks come a few frames after Back, when the change of screen has taken effect.
        frames(3);
        if (*r.dialog) { EXPECT_FALSE(visible(SHOP + "/" + r.dialog)); }
        EXPECT_EQ(state(), r.after);
    }
    // A static flag again: left set, it would send Back to the cards in later tests.
    MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck = false;
}

// The 150 gems are exactly the price, the edge at which a purchase must still go through: 500 +
// 1000 coins gives 1500, and 150 - 150 gems gives 0. The file is read without any save by the
// test, so the purchase must have written it.
TEST_F(ShopPage, ACoinPackBoughtWithGemsIsSavedAtOnce) {
    prepare(veteran(500, 150));
    startHome();
    runScript("at 1 click Canvas/MenuCommon/TopBar/Coins\n"
              "at 2.5 click " + CONTENT + "/CoinPacks/Coin0\n"
              "at 3 dump " + SHOP + "/MenuPurchesCoins\n"
              "at 3.2 click " + SHOP + "/MenuPurchesCoins/Panel/BtnBuy\n"
              "at 3.5 quit\n");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_NE(dumps[0].find("\"+1000\""), std::string::npos) << dumps[0];
    EXPECT_EQ(G::GetMyCoins(), 1500);
    EXPECT_EQ(G::GetMyGems(), 0);
    EXPECT_EQ(onDisk().MY_COINS, 1500);
    EXPECT_EQ(onDisk().MY_GEMS, 0);
    EXPECT_EQ(analyticsCount("Coins Purchased"), 1);
    EXPECT_FALSE(visible(SHOP + "/MenuPurchesCoins"));
}

// The deal costs 790 coins and the player has 500, so the coin button leads to the gem dialog. Its
// 40 gems stand for all 790 coins and not for the 290 missing, so the coins end at 500 and the
// gems at 0.
TEST_F(ShopPage, ADealBoughtWithGemsCostsTheWholePriceInGemsAndLeavesTheCoins) {
    prepare(veteran(500, 40));
    // Every slot holds a deal (one without would re-pick them all).
    for (int i = 0; i < 3; ++i) {
        engine::Prefs::setInt("cardTypeEnemy" + std::to_string(i), toInt(i ? EnemyType::ARCHER : EnemyType::SMALL_SOLDIER));
        engine::Prefs::setInt("cardCount" + std::to_string(i), 79);
        engine::Prefs::setInt("isPurchesed" + std::to_string(i), 0);
    }
    // The period starts at the clock's start, so the deals are fresh and opening the shop does not
    // replace the ones written above.
    engine::Prefs::setString(MenuShop::strRMSDailyDealsStartTime, START);
    engine::Prefs::save();
    startHome();
    openShop();
    const std::string deal = CONTENT + "/Deals/Deal0";
    EXPECT_EQ(textAt(deal + "/Active/TxtCoins"), "790");
    auto* slot = at(deal)->getComponent<CardEnemyDailyDeals>();
    // Noted before the purchase, because the save may already hold copies; the check below is for
    // 79 more.
    const int copies = G::instance->GetCardCollectedCount(EnemyType::SMALL_SOLDIER);
    slot->OnClickEnemyPurches();
    ASSERT_TRUE(visible(SHOP + "/MenuPurchesCardsDailyDeals"));
    MenuPurchesCardsDailyDeals::instance->OnClickButtonCoins();
    ASSERT_TRUE(visible(SHOP + "/MenuPurchesCardsDailyDeals/MenuNotEnoughCoins"));
    EXPECT_EQ(textAt(SHOP + "/MenuPurchesCardsDailyDeals/MenuNotEnoughCoins/Panel/BtnBuy/TxtGems"), "40");
    MenuNotEnoughCoins::instnce->OnClickBuy();
    // The copies fly into the card; the mark comes at 1.5 s and the flight is gone by 4 s.
    const std::string dialog = SHOP + "/MenuPurchesCardsDailyDeals/Panel";
    EXPECT_TRUE(visible(dialog + "/CardAnim"));
    EXPECT_FALSE(visible(dialog + "/Purchased"));
    // At 0.02 s a frame the steps land at 1.2 s, 2.0 s and 4.2 s, one in each phase: copies flying
    // without the mark, flying with it, and flight over.
    frames(60);
    EXPECT_FALSE(visible(dialog + "/Purchased")) << "1.2 s";
    frames(40);
    EXPECT_TRUE(visible(dialog + "/CardAnim"));
    EXPECT_TRUE(visible(dialog + "/Purchased"));
    frames(110);
    EXPECT_FALSE(visible(dialog + "/CardAnim")) << "4.2 s";
    EXPECT_EQ(G::GetMyCoins(), 500);
    EXPECT_EQ(G::GetMyGems(), 0);
    EXPECT_EQ(G::instance->GetCardCollectedCount(EnemyType::SMALL_SOLDIER), copies + 79);
    EXPECT_EQ(onDisk().MY_GEMS, 0);
    EXPECT_TRUE(visible(SHOP + "/MenuPurchesCardsDailyDeals/Panel/Purchased"));
    EXPECT_EQ(engine::Prefs::getInt("isPurchesed0", 0), 1);
    EXPECT_EQ(textAt(deal + "/Active/TxtCoins"), StringConstants::Purchased);
    EXPECT_EQ(analyticsCount("Daily Deal Purchased"), 1);
}

TEST_F(ShopPage, TheTakenSpecialOfferOpensItsChestsThenTheNextOfferKeepsThePeriod) {
    prepare(veteran(500, 100));
    // These two counters pick which offer is on show; with both at 1 it is the one of 5 chests and
    // 7500 coins checked below.
    engine::Prefs::setInt("outerCounterOffersSets", 1);
    engine::Prefs::setInt("innerCounterOfferSet", 1);
    engine::Prefs::setString(MenuShopSpecialOffer::strRMSSpecialOfferStartTime, START);
    engine::Prefs::save();
    store->outcomes = {"grant"};
    startHome();
    openShop();
    frames(5);
    auto* offer = MenuShopSpecialOffer::instance.get();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->countChestType, 5);
    EXPECT_EQ(offer->countEnemyTypeCards, 7500);
    const int coins = G::GetMyCoins();
    offer->OnClickPurches();
    frames(2);
    int screens = 0;
    // Each closed chest brings up the next one until none is left. The limit of 8 is above the 5
    // expected, so extra chests would be counted and fail the check, while an endless chain still
    // stops.
    while (state() == S::StateMenuOpenChest && screens < 8) {
        ++screens;
        closeOpening();
        frames(3);
    }
    EXPECT_EQ(screens, 5);
    // At least, not exactly: the opened chests can add coins of their own to the offer's 7500.
    EXPECT_GE(G::GetMyCoins() - coins, 7500);
    EXPECT_FALSE(GrantLedger::GetPendingChests());
    EXPECT_EQ(offer->enemyTypeCard, EnemyType::CANNON);
    EXPECT_EQ(offer->countEnemyTypeCards, 50);
    EXPECT_EQ(offer->chestType, ChestType::Lightning);
    EXPECT_EQ(engine::Prefs::getString(MenuShopSpecialOffer::strRMSSpecialOfferStartTime), START) << "the old period";
    // The purchase may be reported under either spelling of the event, but only once in total.
    EXPECT_EQ(analyticsCount("Special Offer Purchased") + analyticsCount("SpecialOfferPurchased"), 1);
}

TEST_F(ShopPage, ChestsLeftByAQuitAreOfferedAgainAtTheNextStart) {
    prepare(veteran(500, 100));
    engine::Prefs::setInt("outerCounterOffersSets", 1);
    engine::Prefs::setInt("innerCounterOfferSet", 1);
    engine::Prefs::save();
    store->outcomes = {"grant"};
    startHome();
    openShop();
    frames(5);
    MenuShopSpecialOffer::instance->OnClickPurches();
    frames(2);
    closeOpening();
    frames(3);
    // The second chest is on screen when the game goes away.
    ASSERT_EQ(state(), S::StateMenuOpenChest);
    // Preferences go to disk before everything in memory is dropped. Then the engine, the game's
    // statics and the shop's are reset and the preferences read back, as a new process would do;
    // resetting after the load would throw away what was just read.
    engine::Prefs::save();
    engine::Engine::reset();
    ResetAll();
    resetShop();
    engine::Prefs::load();
    auto back = GrantLedger::GetPendingChests();
    ASSERT_TRUE(back);
    // The offer held 5 chests. One was closed and the second was on screen, which already counts
    // as handed out, so 5 - 2 = 3 remain.
    EXPECT_EQ(back->left, 3);
    // There is no second prepare(): it would put a fresh save in place of the one being tested.
    startHome();
    openShop();
    frames(3);
    int screens = 0;
    while (state() == S::StateMenuOpenChest && screens < 8) {
        ++screens;
        closeOpening();
        frames(3);
    }
    EXPECT_EQ(screens, 3);
    EXPECT_FALSE(GrantLedger::GetPendingChests());
}

TEST_F(ShopPage, TheValueOfferPaysTheEntryInViewAndRenewsTwoSecondsLaterOnce) {
    prepare(veteran(500, 100));
    engine::Prefs::setInt("counterValueOffersCoinsGemsSets", 1);
    engine::Prefs::save();
    // Two grants are scripted although one purchase must succeed. If the second tap got through,
    // the store would grant it and the gems would go past 600.
    store->outcomes = {"grant", "grant"};
    startHome();
    openShop();
    frames(5);
    auto* offer = MenuShopValueOffer::instance.get();
    ASSERT_NE(offer, nullptr);
    const std::string slot = CONTENT + "/ValueOffer/CoinsGems";
    EXPECT_EQ(textAt(slot + "/TxtCount"), "500");
    EXPECT_TRUE(visible(slot + "/Gem"));
    offer->OnClickPurchesCoinsAndGems();
    frames(2);
    EXPECT_EQ(G::GetMyGems(), 600);
    EXPECT_EQ(onDisk().MY_GEMS, 600);
    offer->OnClickPurchesCoinsAndGems();  // a second buy before the renewal is refused
    frames(2);
    EXPECT_EQ(G::GetMyGems(), 600);
    // Waits 3 s from now, enough for the renewal two seconds after the purchase.
    until(sinceT0() + 3);
    EXPECT_EQ(textAt(slot + "/TxtCount"), "5000");
    EXPECT_TRUE(visible(slot + "/Coin"));
    EXPECT_EQ(engine::Prefs::getInt("counterValueOffersCoinsGemsSets", 0), 2);
    // 43200 s is 12 hours; the tolerance of 2 covers the moment between the renewal and this
    // check.
    EXPECT_NEAR(static_cast<double>(MenuShopValueOffer::remaingTimeValueOfferGemsCoins), 43200, 2) << "a fresh period";
}

TEST_F(ShopPage, TheShopTabLightsWhenAFreeItemIsReadyAndItsRedDotWhenTheDealsRenew) {
    prepare(veteran(500, 100));
    // These three waits begin at the clock's start and so cannot be over. Only the Silver chest,
    // begun 25 hours earlier, can light the tab.
    for (const char* key : {MenuShop::strRMSFreeTimerChestStartTime, MenuShop::strRMSWatchVideoChestStartTime,
                            MenuShop::strRMSDailyDealsStartTime})
        startedBefore(key, 0s);
    startedBefore(MenuShop::strRMSFreeSilverChestStartTime, 90000s);
    startHome();
    EXPECT_FALSE(visible(HIGHLIGHT));
    // 80 frames are 1.6 s, long enough for watchers that look once a second to have looked.
    frames(80);
    EXPECT_TRUE(visible(HIGHLIGHT)) << "the Silver chest is ready";
    EXPECT_TRUE(visible(RED_DOT));

    // Opening the shop clears the dot; taking the chest restarts the watchers and the highlight goes.
    openShop();
    EXPECT_FALSE(visible(RED_DOT));
    frames(60);
    MenuShop::Instance->OnClickSilverChest();
    closeOpening();
    EXPECT_FALSE(visible(HIGHLIGHT));
    MenuCommon::instance->OnclickBattle(false);
    frames(80);
    EXPECT_FALSE(visible(HIGHLIGHT));

    // The next free item lights only the highlight: the dot was lit once this run.
    MenuShop::startDateTimeFreeTimerChest -= 4000s;
    // Moving the start back makes the wait run out without playing through it. The 110 frames are
    // 2.2 s, so a watcher caught in the middle of its second still gets a full one afterwards.
    frames(110);
    EXPECT_TRUE(visible(HIGHLIGHT));
    EXPECT_FALSE(visible(RED_DOT));

    // The daily deals renew: the red dot lights whatever it did before.
    MenuShop::startDateTimeDailyDeals -= 86400s;
    frames(110);  // a watcher may be halfway through its second when the period ends
    EXPECT_TRUE(visible(RED_DOT));
}

// The chest costs 250 of the 300 gems, which leaves 50. The same purchase again is then 200 short
// and must be refused with the 50 untouched.
TEST_F(ShopPage, AShopChestIsBoughtOnItsInfoScreenAndTooFewGemsBringTheShortfallDialog) {
    prepare(veteran(500, 300));
    startHome();
    openShop();
    const std::string card = CONTENT + "/ShopChests/Chest0";
    EXPECT_EQ(textAt(card + "/TxtName"), MenuGlobal::GetChestName(ChestType::Lightning));
    auto* chest = at(card)->getComponent<ShopChest>();
    auto* info = canvas()->objMenuChestInfo->getComponent<MenuChestInfo>();
    chest->OnClickShopChest();
    EXPECT_EQ(state(), S::StateMenuChestInfo);
    EXPECT_EQ(info->price, 250);
    info->OnClickShopBuy();
    EXPECT_EQ(state(), S::StateMenuOpenChest);
    EXPECT_EQ(G::GetMyGems(), 50);
    closeOpening();
    EXPECT_EQ(state(), S::StateMenuShop);

    // 50 gems left: the shortfall dialog over the shop, and nothing taken.
    chest->OnClickShopChest();
    info->OnClickShopBuy();
    EXPECT_EQ(state(), S::StateMenuShop);
    const std::string dialog = SHOP + "/MenuNotEnoughGems";
    ASSERT_TRUE(visible(dialog));
    EXPECT_EQ(textAt(dialog + "/Panel/TxtTitle"), "Not enough gems!");
    EXPECT_EQ(textAt(dialog + "/Panel/BtnGoToShop/Label"), StringConstants::Go_to_shop);
    EXPECT_EQ(G::GetMyGems(), 50);
    // Its way to the shop ends at the gem packs.
    MenuNotEnoughGems::instnce->OnClickGoToShop();
    // The scroll to the gem packs is animated, so its position is read 1.4 s later and compared
    // with a small tolerance.
    frames(70);
    EXPECT_FALSE(visible(dialog));
    EXPECT_NEAR(MenuShop::Instance->scrollRect->verticalNormalizedPosition(), 0.12f, 0.01f);
    // With the coin texts it reads of coins.
    MenuNotEnoughGems::instnce->Show(true);
    EXPECT_EQ(textAt(dialog + "/Panel/TxtTitle"), "Not enough Coins!");
}

TEST_F(ShopPage, ALockedDealShowsItsLockLineInTheLayoutOfTheLanguage) {
    prepare(veteran(500, 100));
    startHome();
    // Set after the start, over the level 5 that veteran() gives, so that the deal's level 3 is
    // still out of reach.
    G::MY_XP_LEVEL = 1;
    openShop();
    const std::string deal = CONTENT + "/Deals/Deal2";  // opens at level 3
    auto* slot = at(deal)->getComponent<CardEnemyDailyDeals>();
    slot->Load();
    EXPECT_TRUE(visible(deal + "/LockEnglish"));
    EXPECT_FALSE(visible(deal + "/LockHindi"));
    EXPECT_FALSE(visible(deal + "/Active"));
    EXPECT_EQ(textAt(deal + "/LockEnglish/TxtLockInfo"), StringConstants::Unlock_at);
    EXPECT_EQ(textAt(deal + "/LockEnglish/TxtUnlockNo"), "3");
    EXPECT_NEAR(at(deal + "/Portrait")->getComponent<engine::Image>()->color.a, 0.7f, 1e-4);
    const int language = G::LANGUAGE_TYPE;
    G::LANGUAGE_TYPE = 2;
    // Only the texts are set again, without another Load(), so this call alone must swap the
    // English lock layout for the Hindi one.
    slot->SetTxtLAll();
    EXPECT_FALSE(visible(deal + "/LockEnglish"));
    EXPECT_TRUE(visible(deal + "/LockHindi"));
    EXPECT_EQ(textAt(deal + "/LockHindi/TxtUnlockNo"), "3");
    // The language is static; the value noted above goes back so that later tests keep their
    // layout.
    G::LANGUAGE_TYPE = language;
    // A tap on it does nothing.
    slot->OnClickEnemyPurches();
    EXPECT_FALSE(visible(SHOP + "/MenuPurchesCardsDailyDeals"));
}

TEST_F(ShopPage, OnTheDesktopATestPurchaseWaitsForTheConfirmCard) {
    prepare(veteran(500, 100));
    startHome();
    openShop();
    auto* gemCard = at(CONTENT + "/GemPacks/Gem0")->getComponent<ShopGemCard>();
    const std::string card = "Canvas/StoreConfirm/Card";
    auto* confirm = at("Canvas/StoreConfirm")->getComponent<StoreConfirmCard>();

    // Without test purchases the desktop store says plainly that it cannot sell.
    engine::Services::setStore(std::make_unique<engine::DesktopStore>());
    gemCard->OnClickGemCard();
    frames(3);
    EXPECT_FALSE(visible(card));
    EXPECT_TRUE(logged("purchases are not available on desktop"));
    EXPECT_EQ(G::GetMyGems(), 100);

    auto desk = std::make_unique<engine::DesktopStore>();
    desk->testPurchases = true;
    engine::Services::setStore(std::move(desk));
    struct Row {
        bool grant;
        int gems;
    };
    // Cancel has to come first: both rows expect 100 gems before the answer, and the grant raises
    // them to 180, which is also what the file must hold at the end.
    for (Row r : {Row{false, 100}, Row{true, 180}}) {
        SCOPED_TRACE(r.grant);
        gemCard->OnClickGemCard();
        frames(3);
        ASSERT_TRUE(visible(card));
        EXPECT_NE(textAt(card + "/Panel/TxtInfo").find("Gem Pack 1 ($0.99)"), std::string::npos);
        EXPECT_EQ(G::GetMyGems(), 100) << "nothing before the answer";
        if (r.grant) confirm->OnClickGrant();
        else confirm->OnClickCancel();
        frames(3);
        EXPECT_FALSE(visible(card));
        EXPECT_EQ(G::GetMyGems(), r.gems);
    }
    EXPECT_EQ(onDisk().MY_GEMS, 180);
}

// In Hindi the labels take the Hindi font, while prices and counts keep the English one: that font
// draws "$", "." and "/" as Devanagari.
TEST_F(ShopPage, HindiLabelsTakeTheHindiFontAndPricesKeepTheEnglishOne) {
    prepare(veteran(500, 100));
    // Set before the start, so that the home screen and the shop are built in Hindi from the
    // beginning.
    engine::Prefs::setInt("LANGUAGE_TYPE", 2);
    startHome();
    openShop();
    auto font = [](const std::string& path) { return at(path)->getComponent<engine::Text>()->font; };
    // GetFont() answers for the language in use, so it is asked only after the start.
    const std::string hindi = StringConstants::GetFont();
    // If both languages shared a font, the checks below could not tell a label from a price.
    ASSERT_NE(hindi, StringConstants::GetEnglishFont());
    for (const char* label : {"/TxtLGems", "/SpecialOffer/TxtTitle", "/GemPacks/Gem0/TxtName", "/CoinPacks/Coin0/TxtName"})
        EXPECT_EQ(font(CONTENT + label), hindi) << label;
    for (const char* price : {"/SpecialOffer/BtnBuy/TxtPrice", "/GemPacks/Gem0/BtnPrice/TxtPrice",
                              "/ValueOffer/CoinsGems/BtnBuy/TxtPrice", "/FreeChests/WatchVideo/TxtCounter"}) {
        SCOPED_TRACE(price);
        EXPECT_NE(font(CONTENT + price), hindi);
        // A text that was never filled in could pass the font check, so each price must also say
        // something.
        EXPECT_NE(textAt(CONTENT + price), "");
    }
    // So do the chest info's counts ("+", "-"), beside its Hindi labels.
    at(CONTENT + "/ShopChests/Chest0")->getComponent<ShopChest>()->OnClickShopChest();
    frames(2);
    ASSERT_EQ(state(), S::StateMenuChestInfo);
    const std::string box = "Canvas/MenuChestInfo/Box";
    EXPECT_EQ(font(box + "/Gold/TxtGoldLabel"), hindi);
    for (const char* count : {"/Gold/TxtCoins", "/Cards/TxtCards"}) {
        EXPECT_NE(font(box + count), hindi) << count;
        EXPECT_NE(textAt(box + count), "") << count;
    }
}
