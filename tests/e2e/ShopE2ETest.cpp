// The shop in the real program: a coin pack bought through the top bar and the shop page, kept by
// the next start; and screenshots of the page, a deal and the offers drawn by the offscreen driver.
#include <gtest/gtest.h>

#include <fstream>

#include "KolvaneRun.h"
#include "core/SavingData.h"
#include "HomeRun.h"

namespace {

class ShopE2E : public HomeRunTest {
protected:
    static HomeSave wealth(int coins, int gems) {
        HomeSave s;
        s.maxUnlockLevel = 3;
        s.realClock = true;
        s.adjust = [coins, gems] {
            GloalConstants::MY_COINS = coins;
            GloalConstants::MY_GEMS = gems;
            GloalConstants::MY_XP_LEVEL = 4;
        };
        return s;
    }
    static SavingData saved() {
        auto text = engine::Files::read(SaveGame::FileName);
        auto r = SavingData::Parse(text.value_or("{}"), SavingData());
        return r.record.value_or(SavingData());
    }
};

const std::string CONTENT = "Canvas/MenuShop/Scroll/Viewport/Content";

TEST_F(ShopE2E, ACoinPackBoughtInTheShopIsThereAtTheNextStart) {
    prepare(wealth(500, 150));
    // The logo scene takes 8 s; the top bar's coin counter opens the shop at its coin packs.
    script("at 10 click Canvas/MenuCommon/TopBar/Coins\n"
           "at 11.5 click " + CONTENT + "/CoinPacks/Coin0\n"
           "at 12 click Canvas/MenuShop/MenuPurchesCoins/Panel/BtnBuy\n"
           "at 12.5 quit\n");
    auto run = KolvaneRun::run("--headless " + args(), work);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_NE(run.log.find("script: at 12 click"), std::string::npos) << run.log;
    EXPECT_EQ(saved().MY_COINS, 1500) << run.log;
    EXPECT_EQ(saved().MY_GEMS, 0);

    // The next start reads them back (and writes them again as it goes).
    script("at 10 quit\n");
    auto again = KolvaneRun::run("--headless " + args(), work);
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_EQ(saved().MY_COINS, 1500);
    EXPECT_EQ(saved().MY_GEMS, 0);
}

TEST_F(ShopE2E, ShopScreensAPlayerSees) {
    prepare(wealth(5000, 100));
    // The splash waits for the server's time first. Test purchases on, so the desktop's confirm card can be seen.
    // The servers' production slot: no server this machine runs is reached.
    std::ofstream(work + "/settings.json") << R"({"services": {"store": {"testPurchases": true}, "gameServer": {"env": 1}, "analyticsServer": {"env": 1}}})";
    const std::string deal = "Canvas/MenuShop/MenuPurchesCardsDailyDeals/Panel";
    script("at 14 click Canvas/MenuCommon/LeftHud/BtnShop\n"
           "at 15.5 screenshot shop_page\n"
           "at 15.7 click " + CONTENT + "/SpecialOffer/BtnBuy\n"
           "at 16.5 screenshot shop_test_purchase\n"
           "at 16.8 click Canvas/StoreConfirm/Card/Panel/BtnCancel\n"
           "at 17 drag 0.55 0.3 0.55 0.75 0.6\n"
           "at 18.3 screenshot shop_offers\n"
           "at 18.5 drag 0.55 0.3 0.55 0.62 0.6\n"
           "at 19.9 screenshot shop_deals\n"
           "at 20.1 click " + CONTENT + "/Deals/Deal0\n"
           "at 20.8 screenshot shop_deal\n"
           "at 21 click " + deal + "/BtnBuy\n"
           "at 21.4 screenshot shop_deal_buying\n"
           "at 23 screenshot shop_deal_bought\n"
           "at 23.2 back\n"
           "at 23.6 click Canvas/MenuCommon/TopBar/Gems\n"
           // The gem view opens below the chests: a short drag brings them back.
           "at 24.7 drag 0.55 0.7 0.55 0.5 0.3\n"
           "at 25.2 screenshot shop_chests\n"
           "at 25.4 click " + CONTENT + "/ShopChests/Chest1\n"
           "at 25.8 screenshot shop_chest_info\n"
           "at 26 click Canvas/MenuChestInfo/pnlShop/btnBuy\n"
           "at 26.4 screenshot shop_not_enough_gems\n"
           "at 26.6 click Canvas/MenuShop/MenuNotEnoughGems/Panel/BtnGoToShop\n"
           "at 28 screenshot shop_gems\n"
           "at 28.2 click Canvas/MenuCommon/TopBar/Coins\n"
           "at 29.6 screenshot shop_coins\n"
           "at 29.8 click " + CONTENT + "/CoinPacks/Coin1\n"
           "at 30.2 screenshot shop_coin_dialog\n"
           "at 30.4 quit\n");
    auto run = KolvaneRun::run(args() + " --settings '" + work + "/settings.json'", work);
    if (run.log.find("no window could be opened") != std::string::npos) GTEST_SKIP() << "no video device";
    ASSERT_EQ(run.exitCode, 0) << run.log;
    for (const char* name : {"shop_page", "shop_offers", "shop_test_purchase", "shop_deals", "shop_deal",
                             "shop_deal_buying", "shop_deal_bought", "shop_chests", "shop_chest_info",
                             "shop_not_enough_gems", "shop_gems", "shop_coins", "shop_coin_dialog"}) {
        auto png = std::filesystem::path(work) / "shots" / (std::string(name) + ".png");
        ASSERT_TRUE(std::filesystem::exists(png)) << name << "\n" << run.log;
        EXPECT_GT(std::filesystem::file_size(png), 10000u) << name;
    }
    EXPECT_EQ(run.log.find("no art for sprite"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("load error"), std::string::npos) << run.log;
    // Drags scroll by real time in a window, so under load a later click may miss; only the
    // test purchase, pressed before any drag, must always land.
    EXPECT_EQ(run.log.find("SpecialOffer/BtnBuy not pressed"), std::string::npos) << run.log;
}

}  // namespace
