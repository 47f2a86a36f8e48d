// The two read-only deck screens driven as a player would: the online deck page (its first-visit
// pop, a card's info without buttons, back twice, another deck tab, Change and its way back) and the
// campaign deck preview (its level label, locked tiles, objective icons by stars, a popup's 2 s, a
// newly unlocked card's turn-in and Fight); and the info screen's swipe between its two pages.
#include "HomeFixture.h"
#include "battle/MenuChallenges.h"
#include "battle/OfflineLevels.h"
#include "cards/Card.h"
#include "cards/CardOfflineBattleDeck.h"
#include "cards/MenuCardSelection.h"
#include "cards/MenuCharactorInfo.h"
#include "cards/MenuOfflineBattleDeck.h"
#include "core/MenuGlobal.h"
#include "core/StringConstants.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/RectTransform.h"

using S = GameState;
using G = GloalConstants;

namespace {

const std::string Online = "Canvas/MenuOnlineBattleDeck";
const std::string Preview = "Canvas/MenuChalleges/DeckPreview";

// Ten found cards (eight commons, a rare and an epic), every deck empty, online play open, the
// campaign at level 3 with two stars in level 1.
HomeSave decks() {
    HomeSave s;
    s.maxUnlockLevel = 3;
    s.adjust = [] {
        G* gc = G::instance;
        std::fill(gc->enemyCardFoundAndNotFound.begin(), gc->enemyCardFoundAndNotFound.end(), 0);
        for (int k : {1, 4, 8, 14, 15, 16, 19, 21, 5, 2}) gc->enemyCardFoundAndNotFound[k] = 1;
        for (int n = 1; n <= 3; ++n) G::GetRMSBattleDeck(n).fill(-1);
        gc->OfflineCollectedStar = {2, 0};
    };
    return s;
}

class DeckScreens : public HomeTest {
protected:
    void TearDown() override {
        OfflineLevels::NEW_UNLOCK_CARD = EnemyType::Nun;
        HomeTest::TearDown();
    }
    static void seconds(double s) { frames(static_cast<int>(s / engine::Time::FixedStep + 0.5)); }
    // The online deck, open on the archer's card info.
    MenuCharactorInfo* openArcherInfoFromOnlineDeck() {
        canvas()->SetGameState(S::StateMenuOnlineBattleDeck);
        frames(2);
        MenuCharactorInfo* info = MenuOnlineBattleDeck::instance->menuCharactorInfo.get();
        if (!info) return nullptr;
        info->ResetFromOfflineDeck(Card::searchCard(EnemyType::ARCHER));
        frames(1);
        return info;
    }
};

TEST_F(DeckScreens, OnlineDeckShowsTheActiveDeckReadOnlyAndSwitchesDecks) {
    prepare(decks());
    engine::Prefs::deleteKey(MenuOnlineBattleDeck::PREF_FIRST_VISIT);
    engine::Prefs::deleteKey(MenuCardSelection::PREF_BATTLE_DECK_NO_ACTIVED);
    startHome();
    runScript(R"(
at 1.0 click Canvas/MenuBattle/BtnOnline
at 1.6 dump Canvas/MenuOnlineBattleDeck
at 1.8 click Canvas/MenuOnlineBattleDeck/Panel/Deck/Card0
at 1.9 dump Canvas/DeckCardInfo
at 2.1 back
at 2.2 dump
at 2.4 back
at 2.5 dump Canvas/MenuOnlineBattleDeck
at 2.8 click Canvas/MenuBattle/BtnOnline
at 3.0 click Canvas/MenuOnlineBattleDeck/Panel/Deck/Tabs/Tab2
at 3.1 dump Canvas/MenuOnlineBattleDeck/Panel/Deck
at 3.3 click Canvas/MenuOnlineBattleDeck/Panel/BtnChange
at 3.5 dump Canvas/MenuCommon
at 3.7 click Canvas/MenuCommon/BtnBack
at 3.9 dump Canvas/MenuOnlineBattleDeck
at 4.0 quit
)");
    ASSERT_EQ(dumps.size(), 7u);
    const std::string deck = Online + "/Panel/Deck";
    // The active deck (1), filled from the lowest found kinds, eight read-only tiles, tabs and average.
    EXPECT_TRUE(dumpSays(dumps[0], Online, true));
    EXPECT_EQ(state(), S::StateMenuOnlineBattleDeck);
    const int want[] = {1, 2, 4, 5, 8, 14, 15, 16};
    std::vector<EnemyType> kinds;
    for (int k = 0; k < 8; ++k) {
        const std::string tile = deck + "/Card" + std::to_string(k);
        EXPECT_TRUE(shows(dumps[0], tile + "/ImgCard", MenuGlobal::GetImgBGCardTypeEnemy(toEnemyType(want[k])))) << tile;
        EXPECT_TRUE(dumpSays(dumps[0], tile + "/Lock", false)) << tile;
        kinds.push_back(toEnemyType(want[k]));
    }
    EXPECT_TRUE(shows(dumps[0], deck + "/Card5/TxtLevel", "Level 1"));
    EXPECT_TRUE(shows(dumps[0], deck + "/Card1/TxtLevel", "Level 6"));  // the epic starts higher
    EXPECT_TRUE(shows(dumps[0], deck + "/TxtAverage", BattleDeck::AverageElixirText(kinds)));
    EXPECT_TRUE(dumpSays(dumps[0], deck + "/Tabs", true));
    // The first visit ever pops the Battle button once, with its two sounds.
    EXPECT_EQ(engine::Prefs::getInt(MenuOnlineBattleDeck::PREF_FIRST_VISIT, 0), 1);
    EXPECT_EQ(plays("SHIELD_PLACE"), 1);
    EXPECT_EQ(plays("LEVEL_UNLOCK"), 1);
    EXPECT_TRUE(dumpSays(dumps[0], Online + "/Panel/BtnBattle/Blast", true));  // the burst lasts 1 s
    EXPECT_TRUE(dumpSays(dumps[2], Online + "/Panel/BtnBattle/Blast", false));

    // A tile shows its card's info without any button.
    const std::string info = "Canvas/DeckCardInfo";
    EXPECT_TRUE(dumpSays(dumps[1], info, true));
    EXPECT_TRUE(dumpSays(dumps[1], info + "/Box/Buttons", false));
    EXPECT_TRUE(shows(dumps[1], info + "/Box/TxtName", G::GetNameCardTypeEnemy(EnemyType::ARCHER)));
    EXPECT_TRUE(dumpSays(dumps[1], info + "/Box/Portrait/Figures/ARCHER_Anim", true));
    // Back closes the info first, then leaves for the Battle page with the slots' entry animation due.
    EXPECT_TRUE(dumpSays(dumps[2], info, false));
    EXPECT_TRUE(dumpSays(dumps[2], Online, true));
    EXPECT_TRUE(dumpSays(dumps[3], Online, false));

    // Deck 2 becomes active and fills itself; the second visit does not pop again.
    EXPECT_EQ(engine::Prefs::getInt(MenuCardSelection::PREF_BATTLE_DECK_NO_ACTIVED), 2);
    EXPECT_EQ(MenuCardSelection::BATTLE_DECK_NO_ACTIVED, 2);
    EXPECT_EQ(G::GetRMSBattleDeck(2)[7], 16);
    EXPECT_EQ(plays("SHIELD_PLACE"), 1);
    // Change opens the Cards tab with a back button in place of the tab bar; its back returns here.
    EXPECT_TRUE(dumpSays(dumps[5], "Canvas/MenuCommon/BtnBack", true));
    EXPECT_TRUE(dumpSays(dumps[5], "Canvas/MenuCommon/LeftHud", false));
    EXPECT_TRUE(dumpSays(dumps[6], Online, true));
    EXPECT_EQ(state(), S::StateMenuOnlineBattleDeck);
}

TEST_F(DeckScreens, LeavingTheOnlineDeckLetsAWonChestFlyIntoItsSlot) {
    prepare(decks());
    startHome();
    frames(2);
    canvas()->SetGameState(S::StateMenuOnlineBattleDeck);
    frames(2);
    // A chest won meanwhile waits for the Battle page's entry animation.
    G::SetChestValue(0, 1);
    G::CHECK_FOR_CHEST_ANIM = false;
    MenuOnlineBattleDeck::instance->Back();
    seconds(2);
    EXPECT_EQ(state(), S::StateMenuBattle);
    EXPECT_EQ(G::CHEST_ADDED_LIST[0], -1);
    EXPECT_EQ(GloalConstants::GetStrRMSChestType(0), "1");
}

TEST_F(DeckScreens, CampaignPreviewShowsTheLevelDeckStarsAndPopupsThenFights) {
    prepare(decks());
    startHome();
    runScript(R"(
at 1.0 click Canvas/MenuBattle/BtnCampaign
at 2.0 click Canvas/MenuChalleges/Scroll/Content/Level1
at 2.2 dump Canvas/MenuChalleges/DeckPreview
at 2.4 click Canvas/MenuChalleges/DeckPreview/Panel/Objectives/Tower
at 2.6 click Canvas/MenuChalleges/DeckPreview/Panel/Objectives/Timer
at 4.5 dump Canvas/MenuChalleges/DeckPreview/Panel/Objectives
at 4.7 dump Canvas/MenuChalleges/DeckPreview/Panel/Objectives
at 4.9 click Canvas/MenuChalleges/DeckPreview/Panel/Card0
at 5.0 dump Canvas/DeckCardInfo
at 5.2 back
at 5.3 dump
at 5.5 click Canvas/MenuChalleges/DeckPreview/Panel/BtnFight
at 5.7 quit
)");
    ASSERT_EQ(dumps.size(), 5u);
    EXPECT_TRUE(shows(dumps[0], Preview + "/Panel/TxtLevelNo", "Level-1"));
    const auto levelDeck = OfflineLevels::GetOfflineCurrentLevelDeck(0);
    ASSERT_TRUE(levelDeck);
    for (int k = 0; k < 8; ++k) {
        const std::string tile = Preview + "/Panel/Card" + std::to_string(k);
        const EnemyType t = (*levelDeck)[k];
        EXPECT_TRUE(dumpSays(dumps[0], tile + "/Lock", t == EnemyType::Nun)) << tile;
        if (t != EnemyType::Nun) {
            EXPECT_TRUE(shows(dumps[0], tile + "/ImgCard", MenuGlobal::GetImgBGCardTypeEnemy(t))) << tile;
        }
    }
    // Two stars: crossbow and tower coloured, the timer grey.
    const std::string icons = Preview + "/Panel/Objectives";
    EXPECT_TRUE(dumpSays(dumps[0], icons + "/Crossbow/Color", true));
    EXPECT_TRUE(dumpSays(dumps[0], icons + "/Tower/Color", true));
    EXPECT_TRUE(dumpSays(dumps[0], icons + "/Timer/Color", false));
    // The second icon's popup replaced the first and lasts 2 s from its own tap.
    EXPECT_TRUE(dumpSays(dumps[1], icons + "/Timer/Popup", true));
    EXPECT_TRUE(dumpSays(dumps[1], icons + "/Tower/Popup", false));
    EXPECT_TRUE(shows(dumps[1], icons + "/Timer/Popup/Text", StringConstants::Win_the_Battle_in_given_time + "!"));
    EXPECT_TRUE(dumpSays(dumps[2], icons + "/Timer/Popup", false));
    // A card's info without buttons; back closes only it.
    EXPECT_TRUE(dumpSays(dumps[3], "Canvas/DeckCardInfo", true));
    EXPECT_TRUE(dumpSays(dumps[3], "Canvas/DeckCardInfo/Box/Buttons", false));
    EXPECT_TRUE(dumpSays(dumps[4], Preview, true));
    EXPECT_TRUE(dumpSays(dumps[4], "Canvas/DeckCardInfo", false));
    // Fight starts the level through the loading scene.
    EXPECT_TRUE(G::IsIngame);
    EXPECT_TRUE(LoadingScene::IS_OFFLINE_MODE);
    EXPECT_TRUE(logged("============== scene 3 : Loading"));
}

// After a campaign battle the card its level unlocked turns in edge-on at 1.5 times its size, turns
// back over 0.5 s, plays its unlock sound at 0.7 s and keeps its shine and NEW strip from 1 s.
TEST_F(DeckScreens, ANewlyUnlockedCardTurnsInOnTheCampaignPreview) {
    prepare(decks());
    startHome();
    frames(2);
    canvas()->SetGameState(S::StateMenuChalleges);
    frames(1);
    const auto levelDeck = OfflineLevels::GetOfflineCurrentLevelDeck(1);
    ASSERT_TRUE(levelDeck);
    const EnemyType unlocked = (*levelDeck)[0];
    LoadingScene::IS_OFFLINE_MODE = true;
    MenuOfflineBattleDeck* preview = MenuChallenges::instance->menuOfflineBattleDake.get();
    ASSERT_TRUE(preview);
    OfflineLevels::NEW_UNLOCK_CARD = unlocked;
    preview->SelectCurrentLevelCards(1);
    CardOfflineBattleDeck* tile = preview->cardOfflineBattleDecks[0].get();
    engine::GameObject* g = tile->gameObject();
    EXPECT_FLOAT_EQ(g->transform().localEulerAngles().y, 90);
    EXPECT_FLOAT_EQ(g->transform().localScale().x, 1.5f);
    // Edge-on the tile has no width on screen.
    EXPECT_LT(g->getComponent<engine::RectTransform>()->screenRect().w, 1.0f);
    seconds(0.6);
    EXPECT_NEAR(g->transform().localEulerAngles().y, 0, 1e-3);
    EXPECT_EQ(plays("CARD_UNLOCK_COMMON") + plays("CARD_UNLOCK_RARE") + plays("CARD_UNLOCK_EPIC") +
                  plays("CARD_UNLOCK_LAGENDRY"),
              0);
    seconds(0.2);
    EXPECT_FLOAT_EQ(g->transform().localScale().x, 1);
    EXPECT_EQ(plays("CARD_UNLOCK_COMMON") + plays("CARD_UNLOCK_RARE") + plays("CARD_UNLOCK_EPIC") +
                  plays("CARD_UNLOCK_LAGENDRY"),
              1);
    EXPECT_FALSE(tile->objNewStrip->activeSelf());
    seconds(0.4);
    EXPECT_TRUE(tile->objShine->activeSelf());
    EXPECT_TRUE(tile->objNewStrip->activeSelf());
    // Right after the app starts (the offline flag clear) the same preview shows it plainly.
    LoadingScene::IS_OFFLINE_MODE = false;
    preview->SelectCurrentLevelCards(1);
    EXPECT_FLOAT_EQ(g->transform().localEulerAngles().y, 0);
    EXPECT_FALSE(tile->objNewStrip->activeSelf());
}

// In Hindi: the battle page's friend button reads the table's two words in the Hindi word order;
// the card info the decks open hides both decks' close buttons under its box (no second, dimmed
// close button beside its own), draws its labels' colon with the Hindi font's own and keeps
// its numbers in the English font, which has "+".
TEST_F(DeckScreens, InHindiTheFriendButtonAndTheDeckCardInfoReadRight) {
    prepare(decks());
    engine::Prefs::setInt("LANGUAGE_TYPE", 2);
    startHome();
    frames(2);
    auto font = [](const std::string& path) { return at(path)->getComponent<engine::Text>()->font; };
    const std::string hindi = StringConstants::GetFont();
    ASSERT_NE(hindi, StringConstants::GetEnglishFont());
    const std::string friendLabel = "Canvas/MenuBattle/BtnPlayWithFriend/Text";
    EXPECT_EQ(textAt(friendLabel), StringConstants::FRIEND + " " + StringConstants::PLAY_WITH);
    EXPECT_EQ(font(friendLabel), hindi);

    ASSERT_TRUE(openArcherInfoFromOnlineDeck());
    auto rectOf = [](const std::string& path) { return at(path)->getComponent<engine::RectTransform>()->screenRect(); };
    const std::string box = "Canvas/DeckCardInfo/Box";
    const engine::Rect panel = rectOf(box);
    for (const char* close : {"Canvas/MenuOnlineBattleDeck/Panel/BtnClose", "Canvas/MenuChalleges/DeckPreview/Panel/BtnClose"}) {
        const engine::Rect r = rectOf(close);
        EXPECT_TRUE(panel.contains({r.x, r.y}) && panel.contains({r.x + r.w, r.y + r.h}))
            << close << " " << r.x << "," << r.y << " " << r.w << "x" << r.h << "; box " << panel.x << "," << panel.y << " "
            << panel.w << "x" << panel.h;
    }
    for (const char* label : {"/TxtType", "/TxtRarity"}) {
        EXPECT_EQ(font(box + label), hindi) << label;
        EXPECT_EQ(textAt(box + label).find(':'), std::string::npos) << label << ": the Hindi font draws \":\" as a letter";
    }
    for (const char* number : {"/Gives/TxtGivesCount", "/Portrait/Elixir/TxtElixir", "/Buttons/btnUpgarde/TxtPrice"}) {
        EXPECT_NE(font(box + number), hindi) << number;
        EXPECT_NE(textAt(box + number), "") << number;
    }
}

// A press on a page and a release more than 50 px sideways switch the page; 50 px do not.
TEST_F(DeckScreens, TheInfoScreenSwipesBetweenItsPagesPastFiftyPixels) {
    prepare(decks());
    startHome();
    frames(2);
    MenuCharactorInfo* info = openArcherInfoFromOnlineDeck();
    ASSERT_TRUE(info);
    const std::string pages = "Canvas/DeckCardInfo/Box/Pages";
    ASSERT_TRUE(visible(pages + "/Properties"));
    const engine::Rect r = at(pages + "/Properties")->getComponent<engine::RectTransform>()->screenRect();
    const engine::Vec2 start{r.x + r.w * 0.3f, r.y + r.h * 0.5f};
    auto swipe = [&](float dx) {
        engine::Input::pointerDown(0, start);
        frames(1);
        engine::Input::pointerMove(0, {start.x + dx / 2, start.y});
        frames(1);
        engine::Input::pointerUp(0, {start.x + dx, start.y});
        frames(1);
    };
    struct Step {
        float dx;
        bool descriptionShown;
    };
    for (Step s : {Step{50, false}, Step{-50, false}, Step{51, true}, Step{-51, false}, Step{-60, true}}) {
        swipe(s.dx);
        EXPECT_EQ(visible(pages + "/Description"), s.descriptionShown) << s.dx;
        EXPECT_EQ(visible(pages + "/Properties"), !s.descriptionShown) << s.dx;
        EXPECT_EQ(visible(pages + "/Dot2/On"), s.descriptionShown) << s.dx;
    }
    EXPECT_EQ(textAt(pages + "/Description/TxtInfo"), OfflineLevels::GetCharaterInfoDiscription(EnemyType::ARCHER));
    EXPECT_NE(textAt(pages + "/Description/TxtInfo"), "TMP Name");
    // A press outside the pages never arms it.
    const engine::Rect box = at("Canvas/DeckCardInfo/Box/TxtLevel")->getComponent<engine::RectTransform>()->screenRect();
    info->OnClickDot1();
    engine::Input::pointerDown(0, {box.x + 4, box.y + box.h / 2});
    frames(1);
    engine::Input::pointerUp(0, {box.x + 200, box.y + box.h / 2});
    frames(1);
    EXPECT_TRUE(visible(pages + "/Properties"));
}

}  // namespace
