// The emoji chat's switch and bubbles, and the character order screen's stored order.
#include <gtest/gtest.h>

#include "net/CharactorSelectionHelper.h"
#include "net/Draggable.h"
#include "net/MenuChat.h"
#include "net/MenuChatInSmiles.h"
#include "platform/engine/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "tests/platform_engine/EngineFixture.h"

namespace {

class Chat : public EngineTest {
protected:
    MenuChat* chat = nullptr;
    MenuChatInSmiles* smiles = nullptr;
    engine::GameObject* selector = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        // The vibration counter outlives a test, so without this the exact counts expected below,
        // 3 and 0, would include vibrations from an earlier test.
        engine::Device::resetForTests();
        auto* go = engine::GameObject::create("Chat");
        chat = go->addComponent<MenuChat>();
        smiles = go->addComponent<MenuChatInSmiles>();
        smiles->menuChat = chat;
        selector = engine::GameObject::create("Selector");
        selector->setActive(false);
        chat->objSelectSmiles = selector;
        // The loop runs over the addresses of the fields, so each gets an object of its own. None
        // is switched off here: the hidden bubble the first test finds after a frame was hidden by
        // the component itself.
        for (auto* r : {&smiles->objSmileGroupHero, &smiles->objSmileThumbHero, &smiles->objTxtGroupHero,
                        &smiles->objTxtWowHero, &smiles->objSmileGroupEnemy, &smiles->objSmileCryEnemy,
                        &smiles->objTxtGroupEnemy, &smiles->objTxtOppsEnemy})
            *r = engine::GameObject::create("Bubble");
        frames(1);
    }
    static bool on(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }
};

TEST_F(Chat, MessagesShowByNumberAndAnEarlierResetHidesALaterOne) {
    EXPECT_FALSE(on(smiles->objSmileGroupHero));  // hidden at start
    smiles->ShowSmile(1);
    EXPECT_TRUE(on(smiles->objSmileGroupHero));
    EXPECT_TRUE(on(smiles->objSmileThumbHero));
    // Leaves the first message still waiting for its reset. The check at 1.5 + 0.6 = 2.1 s falls
    // after that reset, while the second message is only 0.6 s old.
    seconds(1.5);
    smiles->ShowSmileEnemy(8);
    EXPECT_TRUE(on(smiles->objTxtGroupEnemy));
    EXPECT_TRUE(on(smiles->objTxtOppsEnemy));
    seconds(0.6);  // the first message's reset hides both, 0.6 s after the second appeared
    EXPECT_FALSE(on(smiles->objTxtOppsEnemy));
    EXPECT_FALSE(on(smiles->objSmileThumbHero));
    smiles->ShowSmileEnemy(9);  // outside 1..8: the text group with no text
    EXPECT_TRUE(on(smiles->objTxtGroupEnemy));
    EXPECT_FALSE(on(smiles->objTxtOppsEnemy));
    // One vibration each for messages 1, 8 and 9: a number without a text still vibrates, and the
    // reset does not.
    EXPECT_EQ(engine::Device::vibrations(), 3);
}

TEST_F(Chat, TheSwitchOffDropsSendingAndReceivingAndClosesTheSelector) {
    chat->OnClickShowSmilies();
    EXPECT_TRUE(selector->activeSelf() );
    chat->SetMsgToggle();
    EXPECT_FALSE(chat->isMsgActive);
    EXPECT_FALSE(selector->activeSelf());
    chat->OnClickShowSmilies();
    EXPECT_FALSE(selector->activeSelf());
    // With the switch off, a received 4 and an own 6 are both dropped before they have an effect,
    // the vibration included.
    smiles->ShowSmileEnemy(4);
    smiles->OnClickSmiles(6);
    EXPECT_FALSE(on(smiles->objSmileGroupEnemy));
    EXPECT_FALSE(on(smiles->objTxtGroupHero));
    EXPECT_EQ(engine::Device::vibrations(), 0);
    chat->SetMsgToggle();
    smiles->OnClickSmiles(6);
    EXPECT_TRUE(on(smiles->objTxtWowHero));
}

class CharactorOrder : public EngineTest {
protected:
    CharactorSelectionHelper* helper = nullptr;
    std::vector<int> loads;
    void SetUp() override {
        EngineTest::SetUp();
        engine::Prefs::deleteAll();
        engine::SceneManager::setLoader([this](int index, std::string& name) {
            loads.push_back(index);
            name = "scene";
            return true;
        });
        auto* go = engine::GameObject::create("Screen");
        helper = go->addComponent<CharactorSelectionHelper>();
        helper->tableTop = engine::GameObject::create("Top");
        helper->tableBottom = engine::GameObject::create("Bottom");
        // The tiles go onto the bottom table in the order 7 to 0, so a layout that merely kept the
        // child order would not match the stored order the test expects.
        for (int i = 7; i >= 0; --i) {
            auto* tile = engine::GameObject::create("Tile" + std::to_string(i));
            tile->addComponent<Draggable>()->playerIndex = i;
            tile->setParent(helper->tableBottom.get());
        }
    }
    void TearDown() override {
        // The loader captures this fixture, so it must be gone before the fixture is.
        engine::SceneManager::setLoader(nullptr);
        EngineTest::TearDown();
    }
    std::vector<int> table() const {
        std::vector<int> out;
        for (auto* t : helper->tableTop->children()) out.push_back(t->getComponent<Draggable>()->playerIndex);
        return out;
    }
};

TEST_F(CharactorOrder, AMissingEntryResetsAllEight) {
    // Slot i holds 7 - i, so slot 0 reads 7 and cannot be mistaken for the reset order, where it
    // reads 0.
    for (int i = 0; i < 8; ++i) engine::Prefs::setInt(std::string("charactor") + std::to_string(i), 7 - i);
    EXPECT_EQ(CharactorSelectionHelper::getLoadedCharactors()[0], 7);
    engine::Prefs::deleteKey("charactor5");
    auto order = CharactorSelectionHelper::getLoadedCharactors();
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(order[i], i);
        // The default of -1 shows that the reset order is written back to the preferences,
        // charactor5 included, and not just returned.
        EXPECT_EQ(engine::Prefs::getInt(std::string("charactor") + std::to_string(i), -1), i);
    }
}

TEST_F(CharactorOrder, TheStoredOrderIsLaidOutAndAFullTableGoesHome) {
    for (int i = 0; i < 8; ++i) engine::Prefs::setInt(std::string("charactor") + std::to_string(i), (i + 3) % 8);
    frames(1);
    EXPECT_EQ(table(), (std::vector<int>{3, 4, 5, 6, 7, 0, 1, 2}));
    // Fewer than eight on the table: stored, and the screen stays.
    auto* first = helper->tableTop->children()[0];
    // Taking tile 3 away leaves 4, 5, 6, 7, 0, 1, 2, so slot 0 is stored as 4.
    first->setParent(helper->tableBottom.get());
    helper->savePlayerPrefeb();
    frames(1);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(engine::Prefs::getInt("charactor0"), 4);
    // Back on the table the tile becomes the last child, so slot 7 now stores 3, and with eight
    // tiles the save also leads to the load of scene 1.
    first->setParent(helper->tableTop.get());
    helper->savePlayerPrefeb();
    EXPECT_EQ(engine::Prefs::getInt("charactor7"), 3);
    frames(1);
    EXPECT_EQ(loads, std::vector<int>{1});
}

}  // namespace
