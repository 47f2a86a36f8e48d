// The Cards page driven as a player would: the deck filled from the found cards, the grids, the
// select panel, the info screen, an upgrade paid once, a card put into the deck, another deck tab
// and the not-found message; and the upgrade's whole transaction against leaving mid-animation.
#include <set>

#include "HomeFixture.h"
#include "cards/Card.h"
#include "cards/MenuCardSelection.h"
#include "cards/CharInfoPropertyElement.h"
#include "cards/MenuCharUpgrade.h"
#include "core/MenuGlobal.h"
#include "cards/CardEnemySelected.h"
#include "menus/CointTrail.h"

using S = GameState;
using G = GloalConstants;

namespace {

const std::string C = "Canvas/MenuCard/Scroll/Content";

// Ten found cards: eight commons, a rare (5) and an epic (2); three archers at level index 0,
// 10 coins, every deck slot empty.
HomeSave collection() {
    HomeSave s;
    s.adjust = [] {
        G* gc = G::instance;
        std::fill(gc->enemyCardFoundAndNotFound.begin(), gc->enemyCardFoundAndNotFound.end(), 0);
        std::fill(gc->upgradeLavels.begin(), gc->upgradeLavels.end(), 0);
        std::fill(gc->cardCollectedCount.begin(), gc->cardCollectedCount.end(), 0);
        for (int k : {1, 4, 8, 14, 15, 16, 19, 21, 5, 2}) gc->enemyCardFoundAndNotFound[k] = 1;
        gc->cardCollectedCount[1] = 3;
        G::MY_COINS = 10;
        for (int n = 1; n <= 3; ++n) G::GetRMSBattleDeck(n).fill(-1);
    };
    return s;
}

class CardsPage : public HomeTest {};

TEST_F(CardsPage, DeckGridsPanelInfoUpgradeReplaceAndTabsAsAPlayerUsesThem) {
    prepare(collection());
    engine::Prefs::deleteKey(MenuCardSelection::PREF_BATTLE_DECK_NO_ACTIVED);
    startHome();
    runScript(R"(
at 1.5 click Canvas/MenuCommon/LeftHud/BtnCards
at 1.7 dump
at 2.0 click Canvas/MenuCard/Scroll/Content/Deck/Card0
at 2.1 dump Canvas/MenuCard/MenuCardEnemySelectInfoAndUse
at 2.3 click Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/btnBigUpgrade
at 2.4 dump Canvas/MenuCard/MenuCharactorInfo
at 2.6 click Canvas/MenuCard/MenuCharactorInfo/Box/Buttons/btnUpgarde
at 2.7 click Canvas/MenuCard/MenuCharUpgrade/btnTap
at 2.9 dump Canvas/MenuCard/MenuCharUpgrade
at 4.6 dump Canvas/MenuCard/MenuCharUpgrade
at 4.9 dump Canvas/MenuCard/MenuCharUpgrade/Rows/Row0/Current
at 5.0 click Canvas/MenuCard/MenuCharUpgrade/btnTap
at 5.1 dump Canvas/MenuCard
at 5.2 click Canvas/MenuCard/Scroll/Content/FoundGrid/Card21
at 5.4 click Canvas/MenuCard/MenuCardEnemySelectInfoAndUse/btnUse
at 5.5 dump Canvas/MenuCard
at 5.7 click Canvas/MenuCard/Scroll/Content/Deck/Card2
at 5.8 dump Canvas/MenuCard
at 6.0 click Canvas/MenuCard/Scroll/Content/Deck/Tabs/Tab2
at 6.1 dump Canvas/MenuCard/Scroll/Content/Deck
at 6.3 click Canvas/MenuCard/Scroll/Content/CardsNotFound/NotFoundGrid/Card3
at 6.4 dump Canvas/MenuCard/TxtThisCardNotFound
at 8.0 dump Canvas/MenuCard/TxtThisCardNotFound
at 8.2 back
at 8.4 quit
)");
    ASSERT_EQ(dumps.size(), 12u);
    const std::string rowAfter = dumps[5];
    dumps.erase(dumps.begin() + 5);
    const std::string& d0 = dumps[0];
    EXPECT_TRUE(shows(d0, C + "/FoundHeader/TxtFound", "Found: 10/51"));
    EXPECT_TRUE(dumpSays(d0, C + "/Deck/Tabs", true));
    // The deck is filled with the lowest found kinds, each showing its level.
    const int deck[] = {1, 2, 4, 5, 8, 14, 15, 16};
    const std::vector<int> saved(std::begin(deck), std::end(deck));
    for (int k = 0; k < 8; ++k) {
        const std::string tile = C + "/Deck/Card" + std::to_string(k);
        EXPECT_NE(block(d0, tile + "/ImgCard").find(MenuGlobal::GetImgBGCardTypeEnemy(toEnemyType(deck[k]))), std::string::npos)
            << tile;
        const int level = deck[k] == 5 ? 3 : deck[k] == 2 ? 6 : 1;
        EXPECT_TRUE(shows(d0, tile + "/TxtLevel", "Level " + std::to_string(level))) << tile;
    }
    EXPECT_TRUE(dumpSays(d0, C + "/FoundGrid/Card19", true));
    EXPECT_TRUE(dumpSays(d0, C + "/FoundGrid/Card21", true));
    EXPECT_EQ(d0.find(C + "/FoundGrid/Card1 "), std::string::npos);
    int notFound = 0;
    for (int k = 1; k <= 51; ++k)
        if (shows(d0, C + "/CardsNotFound/NotFoundGrid/Card" + std::to_string(k) + "/TxtEmpty", "Not Found")) ++notFound;
    EXPECT_EQ(notFound, 41);
    EXPECT_TRUE(shows(d0, C + "/Deck/TxtAverage", BattleDeck::AverageElixirText({toEnemyType(1), toEnemyType(2), toEnemyType(4),
                                                                                 toEnemyType(5), toEnemyType(8), toEnemyType(14),
                                                                                 toEnemyType(15), toEnemyType(16)})));

    // The deck tile's panel: only the big Upgrade, priced; then the info screen.
    const std::string panel = "Canvas/MenuCard/MenuCardEnemySelectInfoAndUse";
    EXPECT_TRUE(dumpSays(dumps[1], panel + "/btnBigUpgrade", true));
    for (const char* other : {"/btnUse", "/btnInfo", "/btnUpgrade", "/btnBigInfo"})
        EXPECT_TRUE(dumpSays(dumps[1], panel + other, false)) << other;
    EXPECT_TRUE(shows(dumps[1], panel + "/btnBigUpgrade/TxtCoins", "5"));
    const std::string box = "Canvas/MenuCard/MenuCharactorInfo/Box";
    EXPECT_TRUE(dumpSays(dumps[2], "Canvas/MenuCard/MenuCharactorInfo", true));
    EXPECT_TRUE(shows(dumps[2], box + "/Bar/TxtProgress", "3/2"));
    EXPECT_TRUE(shows(dumps[2], box + "/Gives/TxtGivesCount", "+4"));
    EXPECT_TRUE(shows(dumps[2], box + "/Buttons/btnUpgarde/TxtPrice", "5"));
    EXPECT_NE(block(dumps[2], box + "/Buttons/btnUpgarde").find("ui_button_green"), std::string::npos);

    // The upgrade screen: the old level first, the new one after the hit; an early tap is ignored.
    const std::string up = "Canvas/MenuCard/MenuCharUpgrade";
    EXPECT_TRUE(dumpSays(dumps[3], up, true));
    EXPECT_TRUE(shows(dumps[3], up + "/TxtLevel", "Level 1"));
    EXPECT_TRUE(dumpSays(dumps[3], up + "/TxtTouchToContinue", false));
    EXPECT_TRUE(shows(dumps[4], up + "/TxtLevel", "Level 2"));
    EXPECT_TRUE(dumpSays(dumps[4], up + "/TxtTouchToContinue", true));
    // The first growing row has counted up to the new level's hit points.
    const std::string hp = CharInfoPropertyElement::SplitGrowing(
                               MenuGlobal::GetUpgradeInfoCharPropertyType(CharPropertyType::HitPoints, EnemyType::ARCHER).value_or(""))
                               .value;
    EXPECT_TRUE(shows(rowAfter, up + "/Rows/Row0/Current", hp)) << rowAfter << " want " << hp;
    EXPECT_NE(hp, "250");
    EXPECT_TRUE(dumpSays(dumps[5], up, false));
    EXPECT_TRUE(shows(dumps[5], C + "/Deck/Card0/TxtLevel", "Level 2"));
    EXPECT_TRUE(shows(dumps[5], C + "/Deck/Card0/Bar/TxtCount", "1/4"));

    // Replace: the grids give way to the waiting card; the deck tile takes it and the grid the old card.
    EXPECT_TRUE(dumpSays(dumps[6], C + "/Replace", true));
    EXPECT_TRUE(dumpSays(dumps[6], C + "/FoundGrid", false));
    EXPECT_TRUE(dumpSays(dumps[6], C + "/CardsNotFound", false));
    EXPECT_NE(block(dumps[7], C + "/Deck/Card2/ImgCard").find(MenuGlobal::GetImgBGCardTypeEnemy(toEnemyType(21))), std::string::npos);
    EXPECT_NE(block(dumps[7], C + "/FoundGrid/Card4/ImgCard").find(MenuGlobal::GetImgBGCardTypeEnemy(toEnemyType(4))), std::string::npos);
    EXPECT_TRUE(dumpSays(dumps[7], C + "/Replace", false));
    EXPECT_EQ(analyticsCount("Card Changed Online Deck"), 1);

    // Deck 2 fills itself with the lowest eight found kinds and becomes the active deck.
    EXPECT_NE(block(dumps[8], C + "/Deck/Card2/ImgCard").find(MenuGlobal::GetImgBGCardTypeEnemy(toEnemyType(4))), std::string::npos);
    EXPECT_EQ(engine::Prefs::getInt(MenuCardSelection::PREF_BATTLE_DECK_NO_ACTIVED), 2);

    EXPECT_TRUE(dumpSays(dumps[9], "Canvas/MenuCard/TxtThisCardNotFound", true));
    EXPECT_TRUE(dumpSays(dumps[10], "Canvas/MenuCard/TxtThisCardNotFound", false));
    EXPECT_EQ(state(), S::StateMenuBattle);

    // What the file holds: one upgrade paid once, deck 1 with 21 in slot 3, deck 2 filled.
    const SaveGameLoaded file = SaveGame::Read(SavingData());
    ASSERT_TRUE(file.record);
    const SavingData& r = *file.record;
    EXPECT_EQ(r.MY_COINS, 5);
    EXPECT_EQ((*r.cardCollectedCount)[1], 1);
    EXPECT_EQ((*r.upgradeLavels)[1], 1);
    std::vector<int> deck1(r.battleDectNo[0].begin(), r.battleDectNo[0].end());
    std::vector<int> want1 = saved;
    want1[2] = 21;
    EXPECT_EQ(deck1, want1);
    EXPECT_EQ(std::vector<int>(r.battleDectNo[1].begin(), r.battleDectNo[1].end()), saved);
}

TEST_F(CardsPage, AnUpgradeIsPaidWholeAtOnceEvenWhenThePageIsLeftMidAnimation) {
    prepare(collection());
    startHome();
    const int xp = G::getMyXPCount();
    canvas()->SetGameState(S::StateMenuCards);
    frames(2);
    auto card = Card::searchCard(EnemyType::ARCHER);
    ASSERT_TRUE(card);
    ASSERT_TRUE(MenuCardSelection::instance->menuCharUpgrade);
    MenuCardSelection::instance->SetMenuCharUpgrade(card, nullptr);
    // Straight to the Battle tab, before the hit.
    frames(3);
    canvas()->SetGameState(S::StateMenuBattle);
    frames(60);
    const SaveGameLoaded file = SaveGame::Read(SavingData());
    ASSERT_TRUE(file.record);
    EXPECT_EQ(file.record->MY_COINS, 5);
    EXPECT_EQ((*file.record->cardCollectedCount)[1], 1);
    EXPECT_EQ((*file.record->upgradeLavels)[1], 1);
    EXPECT_EQ(file.record->MY_XP_COUNT, xp + 4);
    // Short of copies now: a second upgrade is refused and charges nothing.
    EXPECT_FALSE(MenuCharUpgrade::Apply(*card));
    EXPECT_EQ(G::GetMyCoins(), 5);
}

// The upgrade plays out: the card slides from the middle to its place while the name fades in, it
// grows and brightens as the bar drains (1, 1.3, 1.6, 1.9, 2.2, 4.2 ...), drops back at the hit
// and then pulses; closing sends the XP flying from the tile to the top bar.
TEST_F(CardsPage, TheUpgradeSlidesBrightensPulsesAndSendsItsXpToTheTopBar) {
    prepare(collection());
    startHome();
    canvas()->SetGameState(S::StateMenuCards);
    frames(2);
    MenuCardSelection* page = MenuCardSelection::instance;
    MenuCharUpgrade* up = page->menuCharUpgrade.get();
    ASSERT_TRUE(up && up->imgCardEnemy && up->txtName);
    engine::GameObject* cardObj = up->imgCardEnemy->gameObject()->parent();
    auto* cardRect = cardObj->getComponent<engine::RectTransform>();
    CardEnemySelected* tile = page->cardUsed[0].get();
    page->SetMenuCharUpgrade(Card::searchCard(EnemyType::ARCHER), tile);
    const float home = -230;  // where the scene puts the card
    EXPECT_FLOAT_EQ(cardRect->anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(up->txtName->color.a, 0);
    auto seconds = [](double s) { frames(static_cast<int>(s / engine::Time::FixedStep + 0.5)); };
    seconds(0.5);
    EXPECT_NEAR(cardRect->anchoredPosition.x, home, 1);
    seconds(0.3);
    EXPECT_GT(up->txtName->color.a, 0.5f);  // fading in
    // Through the drain the brightness only rises, past 2 by big steps, and the card has grown.
    std::vector<float> seen;
    for (int i = 0; i < 40 && !up->isHitDone; ++i) {
        frames(1);
        const float b = up->imgCardEnemy->GetFloat(MenuCharUpgrade::BRIGHTNESS, 1);
        if (seen.empty() ? b != 1 : b != seen.back()) seen.push_back(b);
        if (seen.size() > 1 && !up->isHitDone) { EXPECT_GT(cardObj->transform().localScale().x, 1.0f); }
    }
    ASSERT_TRUE(up->isHitDone);
    const std::vector<float> ramp = {1.3f, 1.6f, 1.9f, 2.2f, 4.2f};
    ASSERT_GE(seen.size(), ramp.size() + 1);
    for (size_t i = 0; i < ramp.size(); ++i) EXPECT_NEAR(seen[i], ramp[i], 1e-4) << i;
    EXPECT_FLOAT_EQ(seen.back(), 1);  // back to normal at the hit
    EXPECT_FLOAT_EQ(cardObj->transform().localScale().x, 1);
    seconds(0.5);
    EXPECT_GT(cardObj->transform().localScale().x, 1.02f);  // the pulse up
    seconds(0.5);
    EXPECT_LT(cardObj->transform().localScale().x, 1.02f);  // and down
    const size_t trails = engine::GameObject::findObjectsOfType<CointTrail>().size();
    up->OnClickTap();
    EXPECT_EQ(engine::GameObject::findObjectsOfType<CointTrail>().size(), trails + 1);
    EXPECT_EQ(tile->txtLevel->text, "Level 2");
}

TEST(CardUpgradeBrightness, RisesByThreeTenthsBelowTwoThenByTwo) {
    float b = 1;
    std::vector<float> got;
    for (int i = 0; i < 7; ++i) got.push_back(b = MenuCharUpgrade::NextBrightness(b));
    const std::vector<float> want = {1.3f, 1.6f, 1.9f, 2.2f, 4.2f, 6.2f, 8.2f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << i;
}

// In the replace mode the deck tiles turn to their own 5..9 degrees and back every 0.1 s; cancel
// stands them straight.
TEST_F(CardsPage, DeckTilesWobbleWhileACardWaitsToBePlaced) {
    prepare(collection());
    startHome();
    canvas()->SetGameState(S::StateMenuCards);
    frames(2);
    MenuCardSelection* page = MenuCardSelection::instance;
    page->ActiveMenuCardToReplace(Card::searchCard(toEnemyType(21)));
    ASSERT_TRUE(page->isReplaceMode);
    auto angles = [page] {
        std::vector<float> a;
        for (auto& t : page->cardUsed) a.push_back(t->gameObject()->transform().localEulerAngles().y);
        return a;
    };
    frames(static_cast<int>(0.15 / engine::Time::FixedStep));
    for (float a : angles()) {
        EXPECT_GE(a, 5);
        EXPECT_LE(a, 9);
        EXPECT_EQ(a, std::floor(a));
    }
    frames(static_cast<int>(0.1 / engine::Time::FixedStep));
    for (float a : angles()) EXPECT_EQ(a, 0);
    frames(static_cast<int>(0.1 / engine::Time::FixedStep));
    page->OnClickCancelReplace();
    for (float a : angles()) EXPECT_EQ(a, 0);
}

// Deck 1 holds two cards the player has not found (an odd save): the page counts their slots as
// empty, fills them from the found cards, and says so for each slot it rewrites.
TEST_F(CardsPage, DeckCardsNoLongerFoundAreReplacedWithALogLine) {
    HomeSave save = collection();
    auto base = save.adjust;
    save.adjust = [base] {
        base();
        G::battleDectNo1 = {1, 3, 4, 8, 14, 15, 16, 6};  // 3 and 6 not found
    };
    prepare(save);
    engine::Prefs::setInt(MenuCardSelection::PREF_BATTLE_DECK_NO_ACTIVED, 1);
    MenuCardSelection::BATTLE_DECK_NO_ACTIVED = 1;
    startHome();
    canvas()->SetGameState(S::StateMenuCards);
    frames(2);
    EXPECT_TRUE(logged("deck 1 slot 2: card 3 is not found, the slot counts as empty"));
    EXPECT_TRUE(logged("deck 1 slot 8: card 6 is not found, the slot counts as empty"));
    // The two freed slots get the lowest found cards outside the deck, 2 and 5, in tile order.
    const std::array<int, 8>& deck = G::battleDectNo1;
    EXPECT_EQ(std::set<int>(deck.begin(), deck.end()), (std::set<int>{1, 2, 4, 5, 8, 14, 15, 16}));
    for (int slot : {2, 8})
        EXPECT_TRUE(logged("deck 1 slot " + std::to_string(slot) + ": empty, filled with card " +
                           std::to_string(deck[slot - 1])));
}

TEST(CardUpgradeCount, StepsAreFloatAndEndOnTheNewValue) {
    struct Case {
        float from, to;
        int first;
    };
    // A gain below ten still moves (in tenths), and the count always ends on the new value.
    for (const Case& c : {Case{4, 5, 4}, Case{100, 110, 99}, Case{5, 5, 5}, Case{7, 3, 3}, Case{0, 1000, 900}}) {
        const std::vector<int> steps = MenuCharUpgrade::CountUpSteps(c.from, c.to);
        ASSERT_FALSE(steps.empty());
        EXPECT_EQ(steps.front(), c.first) << c.from << " -> " << c.to;
        EXPECT_EQ(steps.back(), static_cast<int>(c.to)) << c.from << " -> " << c.to;
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
        EXPECT_LE(steps.size(), 13u);
    }
}

}  // namespace
