// The matchmaking screen and the online panels: the made-up opponent, the countdown, the match-found
// card's picture, the code panel, the friend panel's back, the forced-update gate and the highlight.
#include "MatchFlowFixture.h"
#include "core/StringConstants.h"
#include "battle/OfflineLevels.h"
#include "menus/GameStateCanvas.h"
#include "menus/MenuBattle.h"
#include "net/MenuOnlineButtonFTUE.h"
#include "net/MenuPlayWithFriendJoinRoom.h"
#include "net/MenuUpdateOnline.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {
using G = GloalConstants;

struct Range {
    int low, high;  // [low, high)
};
// An empty or reversed range still admits its low end: {5, 5} accepts exactly 5.
void expectWithin(int v, Range r, const char* what) {
    EXPECT_GE(v, r.low) << what;
    EXPECT_LT(v, std::max(r.high, r.low + 1)) << what;
}
}  // namespace

// Most ranges reach 50 above a value of the player's record. The low end is the value itself when
// small and 50 less when larger: 7 games give 7..57, 120 give 70..170. Trophies always start at
// the player's own count, and cards end at the total. A streak of 3 borrows its high end from the
// highest trophies, 900 + 50 = 950, while a streak of 70 uses its own, 120.
TEST(MadeUpOpponent, DrawsFromThePlayersOwnRecord) {
    struct Case {
        int M, T, W, H, F, S, total;
        Range cups, games, wins, highest, cards, streak;
    } cases[] = {
        {1000, 7, 3, 900, 10, 3, 51, {1000, 1050}, {7, 57}, {3, 57}, {850, 950}, {10, 51}, {3, 950}},
        {0, 120, 80, 40, 51, 70, 51, {0, 50}, {70, 170}, {30, 170}, {40, 90}, {46, 51}, {20, 120}},
    };
    for (const Case& c : cases) {
        G::ResetStatics();
        G::MY_CUPS = c.M;
        G::MY_TOTAL_GAMES = c.T;
        G::MY_WINS = c.W;
        G::MY_HIGHEST_TROPHY_OR_CUP = c.H;
        G::FOUND_CARDS = c.F;
        G::MY_HIGHEST_WIN_STREAK = c.S;
        G::TOTAL_CARDS = c.total;
        // The fixed seed gives the same 300 draws on every run, so a failure can be repeated.
        engine::Random::seed(7);
        for (int i = 0; i < 300; ++i) {
            OnlinePlayerData d = MenuSearchingTarvoent::MadeUpOpponent();
            expectWithin(d.cups, c.cups, "trophies");
            expectWithin(d.totalGames, c.games, "games");
            expectWithin(d.onlineWins, c.wins, "wins: the high end comes from games played");
            expectWithin(d.highestTrophies, c.highest, "highest trophies");
            expectWithin(d.cardsFound, c.cards, "cards");
            expectWithin(d.highestWinStreak, c.streak, "streak: the high end from highest trophies when S <= 50");
            expectWithin(d.photoId, {1, 9}, "photo");
            // Searching backwards from position 0 can only match at the start, which makes this a
            // prefix test. It is an ASSERT because the next line cuts off those six characters and
            // would throw on a name without a number.
            ASSERT_EQ(d.name.rfind("Guest ", 0), 0u);
            expectWithin(std::stoi(d.name.substr(6)), {1, 100}, "guest number");
            EXPECT_TRUE(d.photoUrl.empty());
            EXPECT_EQ(d.bgIndex, c.T % 2);
            // The call does more than return data: it also sets the player's own background, 1 for
            // 7 games and 0 for 120.
            EXPECT_EQ(G::PlayerBgIndex, c.T % 2);
        }
    }
    // The constants outlive this test, which has no fixture to put them back.
    G::ResetStatics();
}

TEST(EstimateTime, ReadsAsTheGameAlwaysWroteIt) {
    // Puts the texts back to their defaults first, so that wording changed by an earlier test
    // cannot leak in.
    StringConstants::ResetToDefaults();
    // The time is a float, yet whole values must print without a decimal point.
    EXPECT_EQ(MenuSearchingTarvoent::EstimateText(40), "Estimate time 40 sec");
    EXPECT_EQ(MenuSearchingTarvoent::EstimateText(0), "Estimate time 0 sec");
    EXPECT_EQ(MenuSearchingTarvoent::EstimateText(12.5f), "Estimate time 12.5 sec");
}

namespace {
// The pointers stay null until a test calls build().
class ScreenTest : public MatchFlow {
protected:
    MenuSearchingTarvoent* screen = nullptr;
    engine::Text* estimate = nullptr;
    engine::GameObject* cancel = nullptr;
    // Not part of SetUp, because a test has to choose friend mode before the launcher and the
    // screen exist. The label and the button are attached before the first frame runs, and the
    // tests read them only after it.
    void build() {
        makeLauncher();
        screen = makeScreen();
        estimate = engine::GameObject::create("Estimate")->addComponent<engine::Text>();
        cancel = engine::GameObject::create("Cancel");
        screen->txtEstimateTime = estimate;
        screen->objButtonCancel = cancel;
    }
};
}  // namespace

TEST_F(ScreenTest, CountdownRunsOutsideFriendModeOnly) {
    build();
    frames(1);
    EXPECT_EQ(estimate->text, "Estimate time 40 sec");
    // Three seconds off the 40 shown in the first frame leave 37.
    seconds(3);
    EXPECT_EQ(estimate->text, "Estimate time 37 sec");
    EXPECT_TRUE(estimate->gameObject()->activeSelf());
}

TEST_F(ScreenTest, FriendModeHidesTheCountdown) {
    // Both flags must be set before build(), so that the screen finds them from its first frame.
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    MenuPlayWithFriend::IS_CREATE_ROOM = true;
    build();
    frames(2);
    EXPECT_FALSE(estimate->gameObject()->activeSelf());
}

// Only a real address is fetched; an empty one or a failed fetch leaves the built-in picture.
TEST_F(ScreenTest, MatchFoundPictureFallsBackToTheBuiltInOne) {
    build();
    frames(1);
    int fetches = 0;
    struct Case {
        std::string url;
        std::optional<std::string> answer;
        std::optional<std::string> expect;
    } cases[] = {{"", std::nullopt, std::nullopt}, {"http://x/p.png", std::nullopt, std::nullopt},
                 {"http://x/p.png", std::string("FetchedPhoto"), std::string("FetchedPhoto")}};
    for (auto& c : cases) {
        // A leftover picture from an earlier opponent. It must be cleared even when nothing is
        // fetched, or the new opponent would appear with the old face.
        G::OPPONENT_PHOTO = std::string("Stale");
        int before = fetches;
        // Stands in for the network and answers inside the call itself. It holds references to the
        // current case and the counter, so it is replaced on each pass.
        MenuSearchingTarvoent::DownloadPhoto = [&](const std::string&, std::function<void(std::optional<std::string>)> done) {
            ++fetches;
            done(c.answer);
        };
        // The previous pass hid the button; unless it is shown again, the last check of the loop
        // would pass without MatchFound doing anything.
        cancel->setActive(true);
        screen->MatchFound(100, "Zed", 0, 1, 1, 1, 1, 1, c.url, 0);
        frames(2);
        EXPECT_EQ(fetches - before, c.url.empty() ? 0 : 1) << c.url;
        EXPECT_EQ(G::OPPONENT_PHOTO, c.expect) << c.url;
        EXPECT_FALSE(cancel->activeSelf()) << "the card switched to its found state";
    }
    // The hook is static and its references die with this test, so it must not stay set.
    MenuSearchingTarvoent::DownloadPhoto = nullptr;
}

TEST_F(ScreenTest, BackKeyCancelsOnlyWhileTheCancelButtonShows) {
    engine::Input::reset();
    engine::Input::install();
    build();
    auto* ls = engine::GameObject::create("Loading")->addComponent<LoadingScene>();
    // Disabled before the first frame: the scene is only here as the target the screen reaches
    // when the player cancels.
    ls->setEnabled(false);
    ls->photonLauncher = launcher;
    screen->loadingScene = ls;
    frames(1);
    cancel->setActive(false);
    engine::Input::keyDown(engine::KeyCode::Escape);
    frames(2);
    EXPECT_TRUE(loads.empty());
    // The key has to come up for a frame, so that the second keyDown is a new press and not the
    // first one still held.
    engine::Input::keyUp(engine::KeyCode::Escape);
    frames(1);
    cancel->setActive(true);
    engine::Input::keyDown(engine::KeyCode::Escape);
    frames(2);
    // One load only, although the key stays down for both frames.
    EXPECT_EQ(loads, std::vector<int>{1});
}

namespace {
// Saved preferences and the last page shown outlive a test, so both are put back before and after
// each one.
class PanelTest : public MatchFlow {
protected:
    void SetUp() override {
        MatchFlow::SetUp();
        engine::Prefs::deleteAll();
        GameStateCanvas::lastGameState = GameState::StateMenuBattle;
    }
    void TearDown() override {
        engine::Prefs::deleteAll();
        GameStateCanvas::lastGameState = GameState::StateMenuBattle;
        // The base goes last, mirroring SetUp, where it comes first.
        MatchFlow::TearDown();
    }
};
}  // namespace

TEST_F(PanelTest, CodePanelRestoresTheLastCodeAndJoinsFromSixCharacters) {
    // Saved before the panel exists, since the panel fills its field when it starts.
    engine::Prefs::setString("STR_JOIN_ROOM_CODE", "654321");
    auto* go = engine::GameObject::create("CodePanel");
    auto* field = engine::GameObject::create("Field")->addComponent<engine::InputField>();
    auto* panel = go->addComponent<MenuPlayWithFriendJoinRoom>();
    panel->inputFieldCode = field;
    frames(1);
    EXPECT_EQ(field->text(), "654321");
    EXPECT_FALSE(panel->isButtonActive) << "inactive until the field is edited";
    // The restored code already has six characters, but filling it in does not count as an edit,
    // so the click must do nothing.
    panel->OnClickJoin();
    frames(1);
    EXPECT_TRUE(loads.empty());
    struct Case {
        const char* text;
        bool active;
    } cases[] = {{"12345", false}, {"123456", true}, {"ab c!", false}, {"ab c!é", true}, {"1234567", true}};
    // Only the length matters, not the kind of character: "ab c!" is five with its space, and the
    // é makes six. Longer codes are accepted too.
    for (auto& c : cases) {
        field->setText(c.text);
        EXPECT_EQ(panel->isButtonActive, c.active) << c.text;
    }
    field->setText("246810");
    // Set to the creator's side on purpose, so that the switch to joining can be seen below.
    MenuPlayWithFriend::IS_CREATE_ROOM = true;
    LoadingScene::IS_PLAY_WITH_FREIND = true;
    panel->OnClickJoin();
    frames(1);
    EXPECT_EQ(loads, std::vector<int>{5});
    // The code goes to two places: the static that the join reads, and the preferences that refill
    // the field next time.
    EXPECT_EQ(MenuPlayWithFriend::STR_JOIN_ROOM_CODE, "246810");
    EXPECT_EQ(engine::Prefs::getString("STR_JOIN_ROOM_CODE", ""), "246810");
    EXPECT_FALSE(MenuPlayWithFriend::IS_CREATE_ROOM);
    EXPECT_TRUE(LoadingScene::IS_PLAY_WITH_FREIND);
}

// Friend mode is a static flag shared by both panels. The code panel lies inside the friend
// panel's flow, so leaving it must not end the mode; leaving the friend panel does.
TEST_F(PanelTest, BackFromTheCodePanelKeepsFriendModeFromTheFriendPanelClearsIt) {
    auto* code = engine::GameObject::create("Code")->addComponent<MenuPlayWithFriendJoinRoom>();
    auto* friends = engine::GameObject::create("Friends")->addComponent<MenuPlayWithFriend>();
    friends->menuPlayWithFriendJoinRoom = code->gameObject();
    frames(1);
    friends->OnClick_JoinRoom();
    EXPECT_TRUE(LoadingScene::IS_PLAY_WITH_FREIND);
    EXPECT_TRUE(code->gameObject()->activeSelf());
    EXPECT_FALSE(friends->gameObject()->activeSelf());
    code->OnClickBack();
    EXPECT_TRUE(LoadingScene::IS_PLAY_WITH_FREIND);
    // Shown by hand, as nothing in this test links the code panel back to the friend panel.
    friends->gameObject()->setActive(true);
    friends->OnClickBack();
    EXPECT_FALSE(LoadingScene::IS_PLAY_WITH_FREIND);
    EXPECT_FALSE(friends->gameObject()->activeSelf());
}

TEST(Invitation, NamesTheStoreLinkAndTheCode) {
    // No fixture here, so the test clears the settings itself. The whole sentence is compared, and
    // any change of wording must be made here as well.
    engine::Settings::reset();
    EXPECT_EQ(MenuPlayWithFriend::InvitationText(123456),
              "I wish to play Kolvane game. Please install from https://play.google.com/store/apps/details?id=com.tarvo.kolvane "
              "Launch the game and go inside 'Play with friends' mode and use 123456 code inside JOIN ROOM.");
}

// A newer app on the server: every online entry shows the update popup instead of going on.
TEST_F(PanelTest, ForcedUpdateStandsBeforeTheOnlineEntries) {
    auto* page = engine::GameObject::create("Battle")->addComponent<MenuBattle>();
    auto* hero = engine::GameObject::create("Hero");
    auto* popup = engine::GameObject::create("Update");
    popup->addComponent<MenuUpdateOnline>();
    popup->setActive(false);
    auto* friends = engine::GameObject::create("Friends");
    friends->setActive(false);
    page->heroObj = hero;
    page->menuUpdateOnline = popup;
    page->menuPlayWithFriend = friends;
    frames(1);  // the page's start shows the idle hero
    // The app is at 1.0 and the server at 1.1. Online play is also still locked at this point, so
    // the popup shows that the version is checked before the lock.
    engine::Settings::setString("appVersion", "1.0");
    engine::Prefs::setString("VersionOnServer", "1.1");
    page->OnClickOnlinePlay();
    page->OnClickPlayWithFriend();
    frames(1);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FALSE(hero->activeSelf());
    EXPECT_FALSE(friends->activeSelf());
    // Back reads the last page to decide whether the idle hero returns; it closes the popup either
    // way.
    GameStateCanvas::lastGameState = GameState::StateMenuShop;
    page->OnClickBack();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(hero->activeSelf()) << "another page shows: the idle hero stays hidden";
    GameStateCanvas::lastGameState = GameState::StateMenuBattle;
    popup->setActive(true);
    page->OnClickBack();
    EXPECT_TRUE(hero->activeSelf());

    // Equal versions lift the update gate, which leaves the level lock as the only thing in the
    // way.
    engine::Prefs::setString("VersionOnServer", "1.0");
    page->OnClickPlayWithFriend();
    EXPECT_FALSE(friends->activeSelf()) << "online play is still locked";
    // Unlocking level 2 is enough to open online play.
    OfflineLevels::MAX_UNLOCK_LEVEL = 2;
    page->OnClickPlayWithFriend();
    EXPECT_TRUE(friends->activeSelf());
    page->OnClickOnlinePlay();
    frames(1);
    EXPECT_TRUE(loads.empty()) << "the Battle button opens the deck page first";
    // This is the step that really starts the match: it leaves offline mode and loads scene 5.
    MenuBattle::OnlinePlay();
    frames(1);
    EXPECT_EQ(loads, std::vector<int>{5});
    EXPECT_FALSE(PhotonSuperclass::isOffline);
    // A static that PanelTest does not reset, so it is put back by hand for the tests that follow.
    OfflineLevels::MAX_UNLOCK_LEVEL = 1;
}

TEST_F(PanelTest, HighlightPlaysOncePerInstall) {
    auto* go = engine::GameObject::create("Highlight");
    auto* burst = engine::GameObject::create("Burst");
    burst->setActive(false);
    auto* h = go->addComponent<MenuOnlineButtonFTUE>();
    h->objBlastOnlineBtn = burst;
    frames(1);
    // Because the mark is saved in the first frame, closing the game halfway through the animation
    // still counts as having seen it.
    EXPECT_EQ(engine::Prefs::getInt(MenuOnlineButtonFTUE::PrefKey, 0), 1) << "written before the animation";
    seconds(0.5);
    EXPECT_TRUE(burst->activeSelf());
    // By 1.5 s in total the burst and the highlight itself have both switched off.
    seconds(1.0);
    EXPECT_FALSE(burst->activeSelf());
    EXPECT_FALSE(go->activeSelf());

    // A new object with the same burst: only the saved mark can tell it that the animation has
    // played.
    auto* again = engine::GameObject::create("Again");
    again->addComponent<MenuOnlineButtonFTUE>()->objBlastOnlineBtn = burst;
    frames(1);
    EXPECT_FALSE(again->activeSelf()) << "already played: hidden at once";
    seconds(1);
    EXPECT_FALSE(burst->activeSelf());
}
