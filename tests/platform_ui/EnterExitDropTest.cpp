// Pointer enter and exit along the hovered chain, and the drop that ends a drag.
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvents.h"

using namespace engine;

namespace {

// Writes every pointer event it hears as "event object".
class Recorder : public Component,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IDropHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    std::vector<std::string>* out = nullptr;
    bool dragHandlers = false;
    void onPointerEnter(PointerEventData&) override { note("enter"); }
    void onPointerExit(PointerEventData&) override { note("exit"); }
    void onDrop(PointerEventData& e) override { note(e.pointerDrag && e.pointerDrag->name == "Tile" ? "drop" : "drop of nothing"); }
    // A dragged tile lets rays through to what lies under it, as tiles do.
    void onBeginDrag(PointerEventData&) override {
        if (!dragHandlers) return;
        note("begin");
        gameObject()->getComponent<CanvasGroup>()->blocksRaycasts = false;
    }
    void onDrag(PointerEventData& e) override {
        if (dragHandlers) gameObject()->getComponent<RectTransform>()->anchoredPosition += e.delta;
    }
    void onEndDrag(PointerEventData&) override {
        if (!dragHandlers) return;
        note("end");
        gameObject()->getComponent<CanvasGroup>()->blocksRaycasts = true;
    }

private:
    void note(const std::string& what) { out->push_back(what + " " + gameObject()->name); }
};

class EnterExitDrop : public UiFixture {
protected:
    std::vector<std::string> log;
    // Two zones side by side, the left one holding a smaller box; centres at x 760 and 1160.
    void SetUp() override {
        UiFixture::SetUp();
        left = zone("Left", canvas, {-200, 0}, {300, 300});
        inner = zone("Inner", left, {0, 0}, {100, 100});
        right = zone("Right", canvas, {200, 0}, {300, 300});
    }
    GameObject* zone(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size) {
        auto* g = box(name, parent, pos, size);
        image(g);
        g->addComponent<Recorder>()->out = &log;
        return g;
    }
    GameObject* tile(Vec2 pos) {
        auto* g = zone("Tile", canvas, pos, {80, 80});
        g->addComponent<CanvasGroup>();
        g->getComponent<Recorder>()->dragHandlers = true;
        return g;
    }
    void path(std::initializer_list<Vec2> points) {
        auto p = points.begin();
        Input::pointerDown(0, *p);
        frames(1);
        for (++p; p != points.end(); ++p) {
            Input::pointerMove(0, *p);
            frames(1);
        }
        Input::pointerUp(0, *(points.end() - 1));
        frames(1);
    }
    GameObject *left = nullptr, *inner = nullptr, *right = nullptr;
};

TEST_F(EnterExitDrop, EnterAndExitFollowTheFingerAlongTheHoveredChain) {
    // Down on the inner box, out to its parent, across to the other zone, off everything, lift.
    path({{760, 540}, {660, 540}, {1160, 540}, {1600, 540}});
    EXPECT_EQ(log, (std::vector<std::string>{"enter Left", "enter Inner",  // outermost first
                                             "exit Inner",                 // the parent is still hovered
                                             "exit Left", "enter Right", "exit Right"}));
    log.clear();
    // A lifted finger leaves what it was over; a press without a move neither drags nor drops.
    path({{1160, 540}});
    EXPECT_EQ(log, (std::vector<std::string>{"enter Right", "exit Right"}));
}

TEST_F(EnterExitDrop, AReleasedDragDropsOnTheZoneUnderTheFingerBeforeItsEnd) {
    struct Case {
        const char* name;
        Vec2 to;
        std::vector<std::string> tail;  // what follows the last move
    };
    image(box("Label", right, {0, -100}, {100, 60}));  // no handler of its own
    const Case cases[] = {
        {"on a zone", {1160, 540}, {"drop Right", "end Tile", "exit Right"}},
        {"on a plain child of a zone: the nearest handler up", {1160, 440}, {"drop Right", "end Tile", "exit Right"}},
        {"on nothing", {1600, 900}, {"end Tile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* t = tile({0, 300});  // above the zones, at y 840
        log.clear();
        // The first move stays on the tile and starts the drag; the tile then follows the finger.
        path({{960, 840}, {960, 820}, c.to, c.to});
        ASSERT_GE(log.size(), c.tail.size());
        EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(c.tail.size()), log.end()), c.tail);
        EXPECT_EQ(log[0], "enter Tile");
        EXPECT_EQ(log[1], "begin Tile");
        // While dragged the tile lets the rays through: the zone under it is entered, not the tile again.
        EXPECT_EQ(std::count(log.begin(), log.end(), "enter Tile"), 1);
        destroy(t);
        frames(1);
    }
}

}  // namespace
