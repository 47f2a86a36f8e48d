// The home scene as data: every object the screens reach is there and wired.
#include "HomeFixture.h"

#include "menus/CointTrail.h"
#include "menus/MenuCheckNetwork.h"
#include "platform/anim/AnimPlayer.h"

namespace {

// ASSERT guards the pointers that later lines dereference, so a missing canvas or menu stops the
// test instead of crashing it. EXPECT is used for the rest, so one run reports several missing
// objects.
TEST_F(HomeTest, SceneHoldsEveryPageSlotAndFlyInTarget) {
    prepare({});
    startHome();
    GameStateCanvas* c = canvas();
    ASSERT_NE(c, nullptr);
    // The list holds addresses, so each reference is tested in place rather than through a copy.
    for (auto* ref : {&c->objSplash, &c->objMenuBattle, &c->objMenuShop, &c->objMenuCard, &c->objMenuChestInfo,
                      &c->objMenuCommon, &c->objMenuOpenChest, &c->objMenuChalleges, &c->objMenuSetting, &c->objMenuLogin,
                      &c->objMenuDailyReword, &c->objMenuEditProfile, &c->objMenuExit, &c->objMenuChestSlotFull,
                      &c->objMenuOnlineBattleDeck, &c->objMenuForceUpdate, &c->objMenuFirstLanguage})
        EXPECT_TRUE(*ref);
    MenuBattle* b = MenuBattle::instance.get();
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->chestRightHudBattle.size(), 4u);
    // slotIndex must match the position in the array, and afterWinChest and gotoChest run parallel
    // to it with one entry per slot.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(b->chestRightHudBattle[i]);
        EXPECT_EQ(b->chestRightHudBattle[i]->slotIndex, i);
        EXPECT_TRUE(b->afterWinChest[i]);
        EXPECT_TRUE(b->gotoChest[i]);
    }
    EXPECT_TRUE(b->heroObj && b->skeletonGraphicHero && b->menuCheckNetwork && b->menuUpdateOnline);
    // A clip missing from the skeleton makes play return false, and the streamed name then tells
    // which one.
    for (const char* clip : {"idal", "Screen-Idal", "idal1", "idal2", "idal3", "idal4", "idal6"})
        EXPECT_TRUE(b->skeletonGraphicHero->play(clip, true)) << clip;
    MenuCommon* top = MenuCommon::instance.get();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->objCoin->name, "coin");
    EXPECT_EQ(top->objGem->name, "gem");
    EXPECT_NE(at("Canvas/MenuCommon/TopBar/Cups/cup"), nullptr);
    EXPECT_NE(at("Canvas/MenuCommon/TopBar/crown"), nullptr);
    for (const auto* burst : {&b->coinTrailForCoin, &b->coinTrailForCoinOfflineWin, &b->coinTrailForGems}) {
        auto* trail = (*burst)->getComponent<CointTrail>();
        ASSERT_NE(trail, nullptr);
        EXPECT_TRUE(trail->posStart && trail->posEnd);
        EXPECT_FALSE(trail->list.empty());
    }
    EXPECT_TRUE(engine::Assets::templateExists("Message"));
    EXPECT_TRUE(engine::Assets::templateExists("CoinTrail"));
}

// Every template and the home scene load without a single unknown field or reference.
TEST_F(HomeTest, HomeSceneAndItsTemplatesLoadCleanly) {
    prepare({});
    startHome();
    // Read before the two templates are instantiated, so an error found here belongs to the scene
    // load.
    EXPECT_EQ(engine::Assets::lastError(), "");
    EXPECT_FALSE(logged("load error"));
    auto* msg = engine::Assets::instantiate("Message");
    EXPECT_NE(msg, nullptr) << engine::Assets::lastError();
    auto* trail = engine::Assets::instantiate("CoinTrail");
    ASSERT_NE(trail, nullptr) << engine::Assets::lastError();
    // The template carries eight pieces in its list, while the scene test above asks only for a
    // list that is not empty.
    EXPECT_EQ(trail->getComponent<CointTrail>()->list.size(), 8u);
}

}  // namespace
