// The opponent's record as the match-found card keeps it, from the matchmaking screen to the battle's
// top bar, after the player has come back home from earlier matches.
#include "HomeFixture.h"

#include "battle/HudCrown.h"
#include "core/PlayerProfileManager.h"
#include "core/SceneIndex.h"
#include "net/MenuSearchingTarvoent.h"

namespace {

class OpponentRecordTest : public HomeTest {
protected:
    static void load(SceneIndex scene) {
        engine::SceneManager::loadScene(toIndex(scene));
        engine::SceneManager::processPendingLoad();
        frames(1);
    }
    static void botFlags() {
        LoadingScene::IS_OFFLINE_MODE = true;
        GloalConstants::isOpponentBoatMode = true;
    }
};

// Every visit home after the first brings a copy of the game-data object that stays inert; the
// record keeper must stay the one that lives through scene loads, or the next matchmaking finds none.
TEST_F(OpponentRecordTest, TheMatchFoundCardReachesTheTopBarAfterAnyNumberOfVisitsHome) {
    prepare(HomeSave{});
    startHome();
    PlayerProfileManager* kept = PlayerProfileManager::GetInstance();
    ASSERT_NE(kept, nullptr);
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE("visit home " + std::to_string(visit));
        load(SceneIndex::Home);
        botFlags();
        load(SceneIndex::Battle);  // the home scene is gone, as in the matchmaking scene
        EXPECT_EQ(PlayerProfileManager::GetInstance(), kept);

        OnlinePlayerData bot = MenuSearchingTarvoent::MadeUpOpponent();
        bot.name = "Guest " + std::to_string(40 + visit);
        bot.cups = 90 + visit;
        auto* screen = engine::GameObject::create("Screen")->addComponent<MenuSearchingTarvoent>();
        screen->MatchFound(bot.cups, bot.name, bot.photoId, bot.totalGames, bot.onlineWins, bot.highestTrophies,
                           bot.cardsFound, bot.highestWinStreak, bot.photoUrl, bot.bgIndex);
        frames(2);
        EXPECT_EQ(PlayerProfileManager::opponentName, bot.name);

        botFlags();
        load(SceneIndex::Battle);
        ASSERT_NE(HudCrown::instance, nullptr);
        EXPECT_EQ(textAt("Canvas/HudCrown/Enemy/Name"), bot.name);
        EXPECT_EQ(textAt("Canvas/HudCrown/Enemy/Cups"), std::to_string(bot.cups));
        EXPECT_EQ(textAt("Canvas/HudCrown/Hero/Name"), GloalConstants::getMyName());
    }
}

}  // namespace
