// The shop's price list and rotations, the purchases that change the player's wealth (each saved
// at once), the daily-deal pick, the watch-video count, and the store answers granted exactly once.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../services/ServerClientFixture.h"
#include "core/StringConstants.h"
#include "platform/engine/Prefs.h"
#include "shop/DailyDealPick.h"
#include "shop/GrantLedger.h"
#include "shop/ShopPurchases.h"
#include "shop/ShopTables.h"
#include "shop/StoreClient.h"
#include "shop/VideoChestCounter.h"

using G = GloalConstants;
using E = EnemyType;
using C = ChestType;

// The texts, the ledger and the grant counter are static, so they outlive a test and have to be
// put back for the next one. The base fixture is set up first and torn down last, so it is in
// place whenever the ledger is reset.
class ShopTest : public ServerClientTest {
protected:
    void SetUp() override {
        ServerClientTest::SetUp();
        StringConstants::ResetToDefaults();  // an earlier test may have left the texts in Hindi
        GrantLedger::ResetForTests();
        StoreClient::grantsDelivered = 0;
        gc->SetGameData(std::nullopt);
    }
    void TearDown() override {
        GrantLedger::ResetForTests();
        ServerClientTest::TearDown();
    }
    // Writes the balances directly and saves them, so a later restartAndLoad begins from these
    // numbers and not from an older save. A failed ASSERT here only leaves this helper: the test
    // is marked failed but its remaining lines still run.
    void setWealth(int coins, int gems) {
        G::MY_COINS = coins;
        G::MY_GEMS = gems;
        ASSERT_TRUE(G::SavingData());
    }
    // A new process that reads the saved game back.
    void restartAndLoad() {
        restart();
        loadLikeStartUp();
        // The reset forgets only what the ledger holds in memory; its file stays and is read
        // again. Without this the tests would see the answers of the old process and prove nothing
        // about what was written.
        GrantLedger::ResetForTests();
    }
};

// The expected numbers are typed out again here instead of being derived from ShopTables, so a
// changed price or content fails until both places agree.
TEST_F(ShopTest, ThePriceListAndContents) {
    struct CoinRow {
        CoinCardType type;
        int coins, gems;
        const char* name;
    };
    // The last row is a value past the three packs: it must give zero coins, zero gems and an
    // empty name, not the contents of a neighbouring pack.
    for (const CoinRow& r : {CoinRow{CoinCardType::Small, 1000, 150, "Fistful of Gold"},
                             CoinRow{CoinCardType::Bag, 10000, 800, "Bucket of Gold"},
                             CoinRow{CoinCardType::Tijori, 100000, 5000, "Chest of Gold"},
                             CoinRow{static_cast<CoinCardType>(3), 0, 0, ""}}) {
        EXPECT_EQ(ShopTables::Coins(r.type).coins, r.coins);
        EXPECT_EQ(ShopTables::Coins(r.type).gems, r.gems);
        EXPECT_EQ(ShopTables::CoinPackName(r.type), r.name);
    }

    struct TimerRow {
        int counter;
        C kind;
        float wait;
    };
    // The counter goes round in six: 6 is entry 0 again and 11 is entry 5. Negative values follow
    // the C++ remainder, so -6 gives 0 and the first chest, while -1 stays -1, matches no entry
    // and expects the silver chest with the long wait. Only the first element names TimerRow; that
    // is enough for the list's type to be deduced.
    for (const TimerRow& r : {TimerRow{0, C::Wood, 3600}, {1, C::Silver, 10800}, {2, C::Silver, 25200},
                              {3, C::Silver, 54000}, {4, C::Silver, 79200}, {5, C::Gold, 108000},
                              {6, C::Wood, 3600}, {11, C::Gold, 108000}, {-1, C::Silver, 360000},
                              {-6, C::Wood, 3600}}) {
        SCOPED_TRACE(r.counter);
        EXPECT_EQ(ShopTables::TimerChestKind(r.counter), r.kind);
        EXPECT_FLOAT_EQ(ShopTables::TimerChestWait(r.counter), r.wait);
    }

    struct DealRow {
        CardTypeRarity rarity;
        int perCopy, least, most;
    };
    // Both ends of the copy range are inclusive. The dearest common deal is therefore 79 copies at
    // 10 coins, or 790, a figure the gem-route test below uses. A card of no rarity costs nothing
    // and has no copies.
    for (const DealRow& r : {DealRow{CardTypeRarity::COMMAN_CARD, 10, 10, 79}, {CardTypeRarity::RARE_CARD, 100, 5, 19},
                             {CardTypeRarity::EPIC_CARD, 1000, 1, 4}, {CardTypeRarity::LEGENDARY_CARD, 40000, 1, 1},
                             {CardTypeRarity::NUN, 0, 0, 0}}) {
        EXPECT_EQ(ShopTables::CoinsPerCopy(r.rarity), r.perCopy);
        EXPECT_EQ(ShopTables::Copies(r.rarity).least, r.least);
        EXPECT_EQ(ShopTables::Copies(r.rarity).most, r.most);
    }

    // Tier by tier, variant by variant: bonus, amount, extra gems, chest kind, chest count.
    const ShopTables::SpecialOffer special[24] = {
        {E::ARMERED_RIFILE_MAN, 50, 0, C::Magical, 3}, {E::SWINE, 100, 0, C::Magical, 2},
        {E::JUGGERNOT, 100, 0, C::Magical, 2},         {E::MAGICIAN, 100, 0, C::Magical, 3},
        {E::COINS, 10000, 0, C::Magical, 3},           {E::COINS, 7500, 0, C::Magical, 5},
        {E::GEMS, 1500, 0, C::Lightning, 2},           {E::GEMS, 3000, 0, C::Lightning, 1},
        {E::DRAGON, 20, 0, C::Lightning, 2},           {E::CANNON, 50, 0, C::Lightning, 1},
        {E::BULL, 30, 0, C::Lightning, 2},             {E::STONE_MAN_BIG, 50, 0, C::Lightning, 1},
        {E::COINS, 25000, 0, C::Lightning, 2},         {E::COINS, 15500, 0, C::Lightning, 4},
        {E::GEMS, 3500, 0, C::Lightning, 2},           {E::GEMS, 5000, 0, C::Lightning, 1},
        {E::GREEN_MAN_HULK, 4, 0, C::RubyFortune, 2},  {E::CATAPAULT, 2, 0, C::RubyFortune, 3},
        {E::NINJA, 2, 0, C::RubyFortune, 3},           {E::LONG_BOWMAN, 4, 0, C::RubyFortune, 2},
        {E::COINS, 25500, 3500, C::Lightning, 3},      {E::COINS, 20000, 4500, C::RubyFortune, 2},
        {E::COINS, 30000, 2500, C::Lightning, 3},      {E::COINS, 25500, 3500, C::RubyFortune, 2},
    };
    const float periods[6] = {28800, 36000, 43200, 64800, 86400, 86400};
    for (int t = 0; t < 6; ++t) {
        EXPECT_FLOAT_EQ(ShopTables::SpecialPeriod(t), periods[t]);
        for (int v = 0; v < 4; ++v) {
            SCOPED_TRACE(std::to_string(t) + "/" + std::to_string(v));
            const auto& got = ShopTables::Special(t, v);
            // The flat table holds four variants per tier. Tier 2, variant 1 is index 4 * 2 + 1 =
            // 9, the cannon offer; its name counts from 1, giving SPECIAL_PACK_10, and its id is 6
            // + 9 = 15 because the six gem packs come first.
            const auto& want = special[4 * t + v];
            EXPECT_EQ(got.bonus, want.bonus);
            EXPECT_EQ(got.amount, want.amount);
            EXPECT_EQ(got.extraGems, want.extraGems);
            EXPECT_EQ(got.chest, want.chest);
            EXPECT_EQ(got.chests, want.chests);
            EXPECT_EQ(PurchaseIdName(ShopTables::SpecialPackOf(t, v)), "SPECIAL_PACK_" + std::to_string(4 * t + v + 1));
            EXPECT_EQ(toInt(ShopTables::SpecialPackOf(t, v)), 6 + 4 * t + v);
        }
    }

    // A true first field means the amount is coins, false means gems. Each of these eight entries
    // has a pack of its own, whereas the chest list below repeats packs 9 and 12, so its eight
    // entries use six packs. Together the two lists cover value packs 1 to 14 with no pack in
    // both.
    const ShopTables::ValueCurrency currency[8] = {
        {true, 2500, ValuePack(3)},   {false, 500, ValuePack(4)},   {true, 5000, ValuePack(7)},
        {false, 750, ValuePack(8)},   {true, 10000, ValuePack(10)}, {false, 1500, ValuePack(11)},
        {true, 25000, ValuePack(13)}, {false, 3000, ValuePack(14)}};
    const ShopTables::ValueChest chests[8] = {
        {C::Silver, 5, ValuePack(1)},       {C::Magical, 3, ValuePack(2)},      {C::Magical, 5, ValuePack(5)},
        {C::Lightning, 3, ValuePack(6)},    {C::Lightning, 5, ValuePack(9)},    {C::Lightning, 5, ValuePack(9)},
        {C::RubyFortune, 5, ValuePack(12)}, {C::RubyFortune, 5, ValuePack(12)}};
    for (int e = 0; e < 8; ++e) {
        SCOPED_TRACE(e);
        EXPECT_EQ(ShopTables::ValueCoinsGems(e).coins, currency[e].coins);
        EXPECT_EQ(ShopTables::ValueCoinsGems(e).amount, currency[e].amount);
        EXPECT_EQ(ShopTables::ValueCoinsGems(e).pack, currency[e].pack);
        EXPECT_TRUE(ShopTables::IsValueCurrencyPack(currency[e].pack));
        EXPECT_EQ(ShopTables::ValueChests(e).chest, chests[e].chest);
        EXPECT_EQ(ShopTables::ValueChests(e).chests, chests[e].chests);
        EXPECT_EQ(ShopTables::ValueChests(e).pack, chests[e].pack);
        EXPECT_TRUE(ShopTables::IsValueChestPack(chests[e].pack));
        // The two kinds of value pack must stay apart, so a currency pack may not also pass as a
        // chest pack.
        EXPECT_FALSE(ShopTables::IsValueChestPack(currency[e].pack));
    }

    struct IdRow {
        PURCHASE_ID id;
        const char* name;
        int value;
    };
    // The rows are the first and last of each family: gem packs take ids 0 to 5, special packs 6
    // to 29 and value packs 30 to 43. A pack inserted in the middle would shift the ids after it
    // and fail here.
    for (const IdRow& r : {IdRow{GemPack(1), "GEM_PACK_1", 0}, {GemPack(6), "GEM_PACK_6", 5},
                           {SpecialPack(1), "SPECIAL_PACK_1", 6}, {SpecialPack(24), "SPECIAL_PACK_24", 29},
                           {ValuePack(1), "VALUE_PACK_1", 30}, {ValuePack(14), "VALUE_PACK_14", 43},
                           {PURCHASE_ID::NONE, "", -1}}) {
        EXPECT_EQ(PurchaseIdName(r.id), r.name);
        EXPECT_EQ(toInt(r.id), r.value);
        // NONE has an empty name, so the way back from name to id is tried only for real packs.
        if (r.value >= 0) { EXPECT_EQ(PurchaseIdFromName(r.name), r.id); }
    }
    // Every gem pack has an amount and a price label in the shipped catalogue; every offer a price.
    engine::Settings::load(std::string(KR_TEST_DIR) + "/../../assets/settings.default.json", "");
    // Walking the ids by number up to LAST brings a newly added pack under the check without an
    // edit here, as long as LAST moves with it.
    for (int v = 0; v <= toInt(PURCHASE_ID::LAST); ++v) {
        auto id = static_cast<PURCHASE_ID>(v);
        SCOPED_TRACE(PurchaseIdName(id));
        EXPECT_FALSE(StoreClient::PriceLabel(id).empty());
        if (v <= 5) { EXPECT_GT(StoreClient::Amount(id), 0); }
    }
}

TEST_F(ShopTest, CoinPacksAroundTheirPricesAndTheSaveAfterEachPurchase) {
    struct Row {
        CoinCardType type;
        int gems;
        bool bought;
        int coinsAfter, gemsAfter;
    };
    // Prices are tried one gem short and exact, and the small pack also one gem over. A refused
    // purchase must leave both balances alone; 150 gems for the small pack turn 500 coins into
    // 1500 and leave 0 gems.
    const Row rows[] = {
        {CoinCardType::Small, 149, false, 500, 149},  {CoinCardType::Small, 150, true, 1500, 0},
        {CoinCardType::Small, 151, true, 1500, 1},    {CoinCardType::Bag, 799, false, 500, 799},
        {CoinCardType::Bag, 800, true, 10500, 0},     {CoinCardType::Tijori, 4999, false, 500, 4999},
        {CoinCardType::Tijori, 5000, true, 100500, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(r.type)) + " with " + std::to_string(r.gems));
        setWealth(500, r.gems);
        EXPECT_EQ(ShopPurchases::BuyCoinPack(r.type), r.bought);
        // The test does not save after the purchase, so a purchase that skipped its own save would
        // come back here with the old 500 coins.
        restartAndLoad();  // what a crash right after the purchase would keep
        EXPECT_EQ(G::GetMyCoins(), r.coinsAfter);
        EXPECT_EQ(G::GetMyGems(), r.gemsAfter);
    }
}

TEST_F(ShopTest, MissingCoinsCostTheirGemsAndADealBoughtSoLeavesTheCoinsWhereTheyWere) {
    // One gem stands for up to 20 coins and a started 20 counts in full: 20 coins cost 1 gem, 21
    // cost 2, and 790 / 20 = 39.5 becomes 40.
    for (auto [coins, gems] : std::vector<std::pair<int, int>>{{1, 1}, {20, 1}, {21, 2}, {100, 5}, {101, 6}, {790, 40}})
        EXPECT_EQ(G::GetCoinFromGemsCalculate(coins), gems) << coins;

    // A common card's 79 copies cost 790 coins; 500 coins and 40 gems pay it by the gem route.
    setWealth(500, 40);
    const E card = E::SMALL_SOLDIER;
    // The 790 coins below hold only for a common card, so another rarity stops the test here
    // instead of failing later with puzzling balances.
    ASSERT_EQ(G::GetCardTypeRarity(card), CardTypeRarity::COMMAN_CARD);
    const int copiesBefore = gc->GetCardCollectedCount(card);
    // With 39 gems the route is one gem short, and the refusal must not touch the coins.
    setWealth(500, 39);
    EXPECT_FALSE(ShopPurchases::BuyMissingCoins(ShopPurchases::DealPrice(card, 79)));
    EXPECT_EQ(G::GetMyCoins(), 500);
    setWealth(500, 40);
    // The gems pay for the whole price of 790, not for the 290 coins the player lacks, which would
    // cost only 15 gems. This call has to come before BuyDeal, since 500 coins alone do not cover
    // the deal. Afterwards the coins are back at 500 and all 40 gems are gone.
    ASSERT_TRUE(ShopPurchases::BuyMissingCoins(ShopPurchases::DealPrice(card, 79)));
    ASSERT_TRUE(ShopPurchases::BuyDeal(card, 79));
    restartAndLoad();
    EXPECT_EQ(G::GetMyCoins(), 500);
    EXPECT_EQ(G::GetMyGems(), 0);
    EXPECT_EQ(gc->GetCardCollectedCount(card), copiesBefore + 79);
    EXPECT_FALSE(ShopPurchases::BuyMissingCoins(790)) << "no gems left";
}

// Checks rules that hold for any seed instead of one expected list: the result has exactly the
// asked number of slots, no card appears twice, and a legendary, when one was found, sits in the
// last slot and nowhere else.
TEST_F(ShopTest, TheDealPick) {
    // Rarity by a fixed table, so the rows read plainly: 100+ are legendary.
    auto rarity = [](E e) {
        return toInt(e) >= 100 ? CardTypeRarity::LEGENDARY_CARD : CardTypeRarity::COMMAN_CARD;
    };
    // L makes ids from 100 up, which the rarity function above calls legendary, and O makes ids
    // below 100, so a row shows its mix at a glance.
    auto L = [](int n) { return static_cast<E>(100 + n); };
    auto O = [](int n) { return static_cast<E>(n); };
    struct Row {
        const char* name;
        std::vector<E> found;
        int slots;
    };
    const Row rows[] = {
        {"no legendary", {O(1), O(2), O(3), O(4), O(5)}, 4},
        {"one legendary", {O(1), O(2), L(1), O(3), O(4)}, 4},
        {"many legendaries", {O(1), L(1), O(2), L(2), O(3), L(3)}, 4},
        {"fewer cards than slots", {O(1), L(1)}, 4},
        {"nothing found", {}, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::set<E> legends, ordinary;
        for (E e : r.found) (rarity(e) == CardTypeRarity::LEGENDARY_CARD ? legends : ordinary).insert(e);
        std::map<E, int> lastSlot;
        // The run number is the seed, so a failing run can be repeated exactly.
        for (int run = 0; run < 60; ++run) {
            engine::Random::seed(run);
            auto slots = DailyDealPick::Pick(r.found, r.slots, rarity);
            ASSERT_EQ(static_cast<int>(slots.size()), r.slots);
            std::set<E> seen;
            const int cards = static_cast<int>(std::count_if(slots.begin(), slots.end(),
                                                             [](E e) { return e != DailyDealPick::NoCard; }));
            for (int i = 0; i < r.slots; ++i) {
                // Slots that no card could fill hold NoCard. They may occur more than once, so
                // they are left out of the duplicate check.
                if (slots[i] == DailyDealPick::NoCard) continue;
                EXPECT_TRUE(seen.insert(slots[i]).second) << "a card twice";
                if (i + 1 < r.slots) { EXPECT_TRUE(ordinary.count(slots[i])) << "an ordinary card before the last slot"; }
            }
            if (!legends.empty()) {
                EXPECT_TRUE(legends.count(slots.back()));
                ++lastSlot[slots.back()];
            }
            // At most one legendary is dealt, so it adds 1 however many were found. With three
            // ordinary cards and three legendaries that is 3 + 1 = 4 full slots; with one of each
            // it is 2 of 4, the others staying NoCard; with four ordinary and one legendary, 5 is
            // capped at 4.
            EXPECT_EQ(cards, std::min<int>(r.slots, static_cast<int>(ordinary.size()) + (legends.empty() ? 0 : 1)));
        }
        // Over the 60 seeds each legendary must have turned up in the last slot, which rules out a
        // pick that always takes the first one.
        if (legends.size() > 1) { EXPECT_EQ(lastSlot.size(), legends.size()) << "every legendary can be drawn"; }
    }
    // The same seed, the same deals.
    engine::Random::seed(5);
    auto a = DailyDealPick::Pick(rows[2].found, 4, rarity);
    engine::Random::seed(5);
    EXPECT_EQ(DailyDealPick::Pick(rows[2].found, 4, rarity), a);
}

TEST_F(ShopTest, DealCopyCountsReachBothEndsOfTheirRangeAndNeverPastIt) {
    engine::Random::seed(11);
    for (CardTypeRarity r : {CardTypeRarity::COMMAN_CARD, CardTypeRarity::RARE_CARD, CardTypeRarity::EPIC_CARD,
                             CardTypeRarity::LEGENDARY_CARD}) {
        const auto range = ShopTables::Copies(r);
        std::set<int> seen;
        // The widest range, 10 to 79, has 70 values, so 3000 draws leave next to no chance of
        // missing an end, and the fixed seed makes the outcome repeatable. The set is sorted, so
        // its first and last elements are the smallest and largest draw.
        for (int i = 0; i < 3000; ++i) seen.insert(DailyDealPick::CopiesFor(r));
        EXPECT_EQ(*seen.begin(), range.least);
        EXPECT_EQ(*seen.rbegin(), range.most);
    }
    EXPECT_EQ(DailyDealPick::CopiesFor(CardTypeRarity::NUN), 0);
}

TEST_F(ShopTest, OfferRotations) {
    // From the stored 0 and 0: tier steps every renewal, variant once per full cycle of six tiers.
    EXPECT_EQ(ShopPurchases::SpecialNow().tier(), 0);
    // Merely asking for the current offer has to store the counter, even though no renewal has
    // happened yet.
    EXPECT_TRUE(engine::Prefs::hasKey("outerCounterOffersSets"));
    std::vector<std::pair<int, int>> seen;
    std::vector<int> packs;
    // Six tiers of four variants make 24 offers, so the 25th renewal shows the sequence starting
    // over.
    for (int i = 0; i < 25; ++i) {
        auto p = ShopPurchases::SpecialRenew();
        seen.emplace_back(p.tier(), p.variant());
        packs.push_back(toInt(ShopTables::SpecialPackOf(p.tier(), p.variant())));
    }
    for (int i = 0; i < 25; ++i) {
        const int n = i + 1;  // renewals done
        // After 7 renewals the tier is 7 % 6 = 1 and the variant 7 / 6 = 1, which is pack id 6 + 4
        // + 1 = 11. After 24 both are 0 again.
        EXPECT_EQ(seen[i], std::make_pair(n % 6, (n / 6) % 4)) << n;
        EXPECT_EQ(packs[i], 6 + 4 * (n % 6) + (n / 6) % 4) << n;
    }
    // The stored variant counter is not wrapped: 25 renewals hold 4 full cycles, so it reads 4
    // while the variant shown is 4 % 4 = 0.
    EXPECT_EQ(engine::Prefs::getInt("innerCounterOfferSet", -1), 4);

    std::vector<int> coinsGems, chest;
    // Nine renewals go one past the eight entries, and Entry brings the counter back into 0 to 7.
    // The two lists are renewed in turn, yet each advances by one, so they must keep separate
    // counters.
    for (int i = 0; i < 9; ++i) {
        coinsGems.push_back(ShopTables::Entry(ShopPurchases::ValueCoinsGemsRenew(), 8));
        chest.push_back(ShopTables::Entry(ShopPurchases::ValueChestRenew(), 8));
    }
    EXPECT_EQ(coinsGems, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
    EXPECT_EQ(chest, coinsGems);
    // Nine renewals end on entry 1, the 500 gems of the price list.
    EXPECT_EQ(ShopTables::ValueCoinsGems(ShopPurchases::ValueCoinsGemsNow()).amount, 500);
}

TEST_F(ShopTest, WatchVideoPhases) {
    struct Step {
        std::optional<C> gives;
        const char* text;
    };
    EXPECT_EQ(VideoChestCounter::Text(), "0/1");
    EXPECT_FLOAT_EQ(VideoChestCounter::Wait(), 3600);
    // The very first video pays a wooden chest on its own; from then on each fifth video pays a
    // silver one and the count returns to 0/5. An empty optional means the video only moved the
    // count.
    const Step steps[] = {{C::Wood, "0/5"},     {std::nullopt, "1/5"}, {std::nullopt, "2/5"}, {std::nullopt, "3/5"},
                          {std::nullopt, "4/5"}, {C::Silver, "0/5"},    {std::nullopt, "1/5"}};
    for (const Step& s : steps) {
        EXPECT_EQ(VideoChestCounter::Earned(), s.gives);
        EXPECT_EQ(VideoChestCounter::Text(), s.text);
    }
    // The first-video flag is stored in the preferences, and once it is set the longer wait
    // applies.
    EXPECT_EQ(engine::Prefs::getInt("RMS1stVideoWatch", 0), 1);
    EXPECT_FLOAT_EQ(VideoChestCounter::Wait(), 18000);
}

// ---- the store --------------------------------------------------------------------------------

namespace {
// Grants its own pack's gems, as a gem card does.
struct GemGrant : engine::Component, IAPListner {
    int amount = 80;
    std::vector<PURCHASE_ID> got;
    void onPurchaseSucess(PURCHASE_ID id, const std::string&) override {
        got.push_back(id);
        // Despite its name, SetMyGems adds to the balance: the tests below start at 10 gems and
        // expect 90 after one grant of 80. A second grant would therefore show up as 170.
        G::SetMyGems(amount);
    }
};
// The special offer's magical chests with their coin bonus, as the ledger keeps them.
GrantLedger::PendingChests specialOfferChests(int left) {
    // The bonus is that of special pack 6: 7500 coins with five magical chests. The caller chooses
    // how many chests are left, so 3 stands for an offer already partly opened.
    GrantLedger::PendingChests p;
    p.owner = "special";
    p.chest = C::Magical;
    p.left = left;
    p.bonus = true;
    p.bonusKind = E::COINS;
    p.bonusAmount = 7500;
    return p;
}

}  // namespace

TEST_F(ShopTest, EveryStoreAnswerIsGrantedOnceAndSavedBeforeItIsReported) {
    struct Row {
        const char* name;
        std::vector<std::string> script;
        bool offThread;
        int grants;
    };
    const Row rows[] = {
        {"grant", {"grant"}, false, 1},
        {"a duplicate answer", {"grant-twice"}, false, 1},
        {"from another thread", {"grant-twice"}, true, 1},
        {"cancel", {"cancel"}, false, 0},
        {"fail", {"fail"}, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each new store hands out the same token numbers, so with the old file in place the
        // ledger would refuse this row's purchase as already granted.
        engine::Files::remove(GrantLedger::FileName);  // each store here counts its tokens from 1
        // Must follow the removal, or the tokens of the row before would live on in memory.
        GrantLedger::ResetForTests();
        auto store = std::make_unique<engine::ScriptedStore>();
        store->outcomes.assign(r.script.begin(), r.script.end());
        store->offThread = r.offThread;
        // The store now belongs to Services, so its script and thread setting are filled in before
        // it is moved.
        engine::Services::setStore(std::move(store));
        setWealth(0, 10);
        auto* card = engine::GameObject::create("card")->addComponent<GemGrant>();
        // The card is passed twice because it is both the listener to call and the component whose
        // life the purchase is tied to.
        StoreClient::Purchase(GemPack(1), card, card, GrantLedger::Currency{true, 80, 0});
        EXPECT_TRUE(card->got.empty()) << "answers come on the main thread's queue";
        frames(2);
        EXPECT_EQ(static_cast<int>(card->got.size()), r.grants);
        restartAndLoad();
        // Checked after a reload, so a grant that reached the listener but not the saved game
        // fails. A granted row gives 10 + 80 = 90 gems, also when the store answered twice; cancel
        // and fail leave 10.
        EXPECT_EQ(G::GetMyGems(), 10 + 80 * r.grants);
    }
}

TEST_F(ShopTest, APurchaseCutShortByACrashIsPaidOnceAtTheNextStart) {
    setWealth(0, 10);
    // Crash after the token was written, before the grant reached the saved game.
    ASSERT_TRUE(GrantLedger::Begin("t1", GemPack(2), GrantLedger::Currency{true, 500, 10}));
    // Crash after the grant was saved, before the token was marked done.
    ASSERT_TRUE(GrantLedger::Begin("t2", GemPack(1), GrantLedger::Currency{false, 80, 0}));
    // Stands for the grant of t2 that reached the save. Each record carries the balance from
    // before its grant: t1 has 10 gems and the player still has 10, so its 500 are owed, whereas
    // t2 has 0 coins and the player has 80, so nothing more is due.
    G::SetMyCoins(80);
    ASSERT_TRUE(G::SavingData());
    restartAndLoad();
    StoreClient::SettleAtStart();
    EXPECT_EQ(G::GetMyGems(), 510);
    EXPECT_EQ(G::GetMyCoins(), 80);
    // The second start finds the tokens settled and must not pay again, so the gems stay at 10 +
    // 500 = 510.
    restartAndLoad();
    StoreClient::SettleAtStart();
    EXPECT_EQ(G::GetMyGems(), 510) << "settled once";
    EXPECT_TRUE(GrantLedger::Granted("t1"));
    EXPECT_FALSE(GrantLedger::Begin("t1", GemPack(2), std::nullopt)) << "a late repeat of the token is refused";

    // The screen that asked is gone when the answer comes: the gems still arrive.
    auto store = std::make_unique<engine::ScriptedStore>();
    store->outcomes = {"grant"};
    engine::Services::setStore(std::move(store));
    auto* go = engine::GameObject::create("card");
    auto* card = go->addComponent<GemGrant>();
    StoreClient::Purchase(GemPack(1), card, card, GrantLedger::Currency{true, 80, 0});
    // Destroyed before any frame runs, so the answer arrives with no listener left. The currency
    // given to Purchase is then what tells the client how much to pay: 510 + 80 = 590.
    engine::destroy(go);
    frames(2);
    EXPECT_EQ(G::GetMyGems(), 590);

    // An offer's screen gone when its chests are granted: they wait in the ledger for the shop.
    // The desktop's confirm card answers only after the screen has gone.
    auto desk = std::make_unique<engine::DesktopStore>();
    desk->testPurchases = true;
    engine::Services::setStore(std::move(desk));
    engine::DesktopStore::Answer answer;
    // Holds the answer back instead of giving it at once, so the test decides when the player
    // confirms. The hook is static and captures a local by reference, so it has to be cleared
    // before the test ends.
    engine::DesktopStore::confirm = [&answer](const std::string&, const std::string&, engine::DesktopStore::Answer a) {
        answer = std::move(a);
    };
    GrantLedger::PendingChests chests = specialOfferChests(5);
    auto* offerGo = engine::GameObject::create("offer");
    auto* offer = offerGo->addComponent<GemGrant>();
    // This offer pays in chests, so it passes no currency and hands over the chest record instead.
    StoreClient::Purchase(SpecialPack(6), offer, offer, std::nullopt, chests);
    engine::destroy(offerGo);
    frames(2);
    ASSERT_TRUE(answer);
    answer(true);
    frames(2);
    engine::DesktopStore::confirm = nullptr;
    restartAndLoad();
    auto kept = GrantLedger::GetPendingChests();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->left, 5);
    EXPECT_EQ(kept->bonusAmount, 7500);
}

TEST_F(ShopTest, PendingOfferChestsSurviveARestartAndABadRecordIsDropped) {
    GrantLedger::SetPendingChests(specialOfferChests(3));
    // Drops the copy in memory, so what comes back next was read from the file.
    GrantLedger::ResetForTests();
    auto back = GrantLedger::GetPendingChests();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->chest, C::Magical);
    EXPECT_EQ(back->left, 3);
    EXPECT_EQ(back->bonusAmount, 7500);
    GrantLedger::SetPendingChests(std::nullopt);
    EXPECT_FALSE(GrantLedger::GetPendingChests());

    // Chest kind 99 does not exist. The record must be dropped as a whole, not turned into a chest
    // of an unknown kind.
    ASSERT_TRUE(engine::Files::writeAtomic(GrantLedger::FileName, R"({"chests":{"owner":"special","chest":99}})"));
    GrantLedger::ResetForTests();
    EXPECT_FALSE(GrantLedger::GetPendingChests());
    ASSERT_TRUE(engine::Files::writeAtomic(GrantLedger::FileName, "not json"));
    GrantLedger::ResetForTests();
    EXPECT_FALSE(GrantLedger::Granted("t1"));
    // An unreadable ledger counts as empty, and a new purchase can still be recorded in it.
    EXPECT_TRUE(GrantLedger::Begin("t1", GemPack(1), std::nullopt));
}

TEST_F(ShopTest, TimersRunOnTheServersClockWhateverTheDeviceClockDoes) {
    const auto device = DateTimeText::DeviceNow();
    G::SetServerTime(DateTimeText::ToMillis(device));
    const auto start = G::GetSeverTime();
    for (auto moved : {std::chrono::hours(24), -std::chrono::hours(24), std::chrono::hours(24 * 400)}) {
        // A day forward, a day back and 400 days forward: the remaining time has to stay at the
        // full 3600 seconds each time.
        DateTimeText::PinDeviceNow(device + moved);
        EXPECT_EQ(G::GetTimeRemaning(start, 3600), 3600) << moved.count();
    }
    // The device clock is still pinned 400 days ahead while these frames run, so the one second
    // that passes cannot have come from it.
    frames(50);  // one second of the monotonic clock
    EXPECT_EQ(G::GetTimeRemaning(start, 3600), 3599);
}
