// The character order screen played with a finger: tiles dragged between the tray and the table
// land in the gap they opened, a full table sends a ninth tile back, and a full table saved goes home.
#include "net/CharactorSelectionHelper.h"
#include "net/Draggable.h"
#include "net/DropZone.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform_ui/UiFixture.h"

namespace {
using namespace engine;

class CharactorOrderDrag : public UiFixture {
protected:
    CharactorSelectionHelper* helper = nullptr;
    std::vector<int> loads;

    // A table above a tray, each a row of 100 x 150 tiles; ten tiles, so two stay in the tray.
    void SetUp() override {
        UiFixture::SetUp();
        Prefs::deleteAll();
        SceneManager::setLoader([this](int index, std::string& name) {
            loads.push_back(index);
            name = "scene";
            return true;
        });
        auto* screen = box("Screen", canvas, {0, 0}, {1920, 1080});
        helper = screen->addComponent<CharactorSelectionHelper>();
        helper->tableTop = row("Table", screen, 200);
        helper->tableTop->tag = Draggable::TableTag;
        helper->tableBottom = row("Tray", screen, -200);
        helper->childrensCount = box("Count", screen, {0, 420}, {200, 60})->addComponent<Text>();
        for (int i = 9; i >= 0; --i) {
            auto* tile = box("Tile" + std::to_string(i), helper->tableBottom.get(), {0, 0}, {100, 150});
            image(tile);
            tile->addComponent<Draggable>()->playerIndex = i;
        }
        frames(2);
    }
    void TearDown() override {
        SceneManager::setLoader(nullptr);
        UiFixture::TearDown();
    }
    GameObject* row(const std::string& name, GameObject* parent, float y) {
        auto* g = box(name, parent, {0, y}, {1800, 200});
        image(g);
        g->addComponent<HorizontalLayoutGroup>()->spacing = 10;
        g->addComponent<DropZone>();
        return g;
    }
    static Vec2 centre(GameObject* g) {
        Rect r = g->getComponent<RectTransform>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    static std::vector<int> numbers(GameObject* zone) {
        std::vector<int> out;
        for (auto* g : zone->children())
            if (auto* d = g->getComponent<Draggable>()) out.push_back(d->playerIndex);
        return out;
    }
    GameObject* tile(int n) { return GameObject::find("Tile" + std::to_string(n)); }
    // Finger down on the tile, a few steps to the point, a rest there, and up.
    void drag(GameObject* t, Vec2 to) {
        Vec2 from = centre(t);
        Input::pointerDown(0, from);
        frames(1);
        for (int i = 1; i <= 6; ++i) {
            Input::pointerMove(0, Vec2::lerp(from, to, static_cast<float>(i) / 6));
            frames(1);
        }
        Input::pointerMove(0, to);
        frames(1);
        Input::pointerUp(0, to);
        frames(2);
    }
    GameObject* table() const { return helper->tableTop.get(); }
    GameObject* tray() const { return helper->tableBottom.get(); }
};

TEST_F(CharactorOrderDrag, TilesLandInTheGapTheyOpenedAndTheTableOrderIsSaved) {
    EXPECT_EQ(numbers(table()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(numbers(tray()), (std::vector<int>{9, 8}));
    // Tile 3 off the table, past the tray's last tile: seven stored, and the screen stays.
    drag(tile(3), {centre(tile(8)).x + 200, centre(tray()).y});
    EXPECT_EQ(numbers(table()), (std::vector<int>{0, 1, 2, 4, 5, 6, 7}));
    EXPECT_EQ(numbers(tray()), (std::vector<int>{9, 8, 3}));
    EXPECT_EQ(helper->childrensCount->text, "7");
    helper->savePlayerPrefeb();
    frames(1);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(Prefs::getInt("charactor2"), 2);
    EXPECT_EQ(Prefs::getInt("charactor3"), 4);
    // Tile 9 between the table's second and third tiles; no gap is left behind anywhere.
    drag(tile(9), {(centre(tile(1)).x + centre(tile(2)).x) / 2, centre(table()).y});
    EXPECT_EQ(numbers(table()), (std::vector<int>{0, 1, 9, 2, 4, 5, 6, 7}));
    EXPECT_EQ(table()->children().size(), 8u);
    EXPECT_EQ(tray()->children().size(), 2u);
    // Within the table: the first tile to the end.
    drag(tile(0), {centre(tile(7)).x + 80, centre(table()).y});
    EXPECT_EQ(numbers(table()), (std::vector<int>{1, 9, 2, 4, 5, 6, 7, 0}));
    helper->savePlayerPrefeb();
    for (int pos = 0; pos < 8; ++pos)
        EXPECT_EQ(Prefs::getInt("charactor" + std::to_string(pos)), numbers(table())[pos]) << pos;
    frames(1);
    EXPECT_EQ(loads, std::vector<int>{1});
}

TEST_F(CharactorOrderDrag, ANinthTileDroppedOnAFullTableGoesBackAndALostDropReturnsToItsPlace) {
    drag(tile(8), {centre(tile(4)).x, centre(table()).y});
    EXPECT_EQ(numbers(table()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(numbers(tray()), (std::vector<int>{9, 8}));
    // Let go over neither zone: the tile returns to the container it left.
    drag(tile(5), {centre(tile(5)).x, 1040});
    EXPECT_EQ(numbers(table()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(table()->children().size(), 8u);
    EXPECT_TRUE(tile(5)->getComponent<CanvasGroup>()->blocksRaycasts);
}

}  // namespace
