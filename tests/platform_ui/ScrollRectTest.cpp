#include "UiFixture.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;

class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A 400x400 view on a 400x1200 list whose top starts at the view's top.
        view = box("View", canvas, {0, 0}, {400, 400});
        image(view);
        view->addComponent<RectMask2D>();
        auto* c = box("Content", view, {0, 0}, {400, 1200}, {0.5f, 1});
        content = c->getComponent<RectTransform>();
        content->pivot = {0.5f, 1};
        scroll = view->addComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->inertia = false;
        item = button("Item", c, {0, -100}, {400, 100}, &clicks);
        item->gameObject()->getComponent<RectTransform>()->anchorMin = {0.5f, 1};
        item->gameObject()->getComponent<RectTransform>()->anchorMax = {0.5f, 1};
    }
    void drag(Vec2 from, Vec2 to, int steps) {
        Input::pointerDown(0, from);
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::pointerMove(0, Vec2::lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
            frames(1);
        }
        Input::pointerUp(0, to);
        frames(1);
    }
    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* item = nullptr;
    int clicks = 0;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndCancelsTheClick) {
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);  // top shown
    drag({960, 640}, {960, 840}, 5);  // up by 200 on the item
    EXPECT_NEAR(content->anchoredPosition.y, 200, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);  // 200 of 800 hidden
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->anchoredPosition.x, 0, 1e-4f);  // horizontal scrolling is off
}

TEST_F(ScrollRectTest, ContentStaysInsideTheViewport) {
    drag({960, 540}, {960, 340}, 4);  // pulling down past the top
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
    drag({960, 340}, {960, 740}, 4);
    drag({960, 340}, {960, 740}, 4);
    drag({960, 340}, {960, 740}, 4);  // 1200 up, but only 800 is hidden
    EXPECT_NEAR(content->anchoredPosition.y, 800, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
    scroll->setVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition.y, 400, 1e-3f);
}

TEST_F(ScrollRectTest, InertiaGlidesAfterTheFingerLiftsAndSlowsDown) {
    scroll->inertia = true;
    drag({960, 500}, {960, 600}, 2);  // 50 units a frame: 2500 a second
    float atRelease = content->anchoredPosition.y;
    frames(1);
    float after1 = content->anchoredPosition.y;
    frames(1);
    float after2 = content->anchoredPosition.y;
    EXPECT_GT(after1, atRelease);
    EXPECT_GT(after2 - after1, 0);
    EXPECT_LT(after2 - after1, after1 - atRelease);
    for (int i = 0; i < 300; ++i) frames(1);
    EXPECT_LE(content->anchoredPosition.y, 800 + 1e-3f);
}

TEST_F(ScrollRectTest, TapOnAnItemStillClicks) {
    tap({960, 640});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, TheWheelScrollsTheViewUnderThePointerAndStopsAtItsEdges) {
    struct Case {
        Vec2 at;
        float notches;
        float contentY;  // after the turn, starting from the top
    } cases[] = {
        {{960, 640}, -2, 120},   // towards the user over an item: the list goes up two notches
        {{960, 640}, -20, 800},  // no further than the last item
        {{960, 640}, 3, 0},      // away from the user, back up to the top
        {{100, 100}, -2, 0},     // outside the view: nothing under the pointer scrolls
    };
    for (const Case& c : cases) {
        content->anchoredPosition = {0, 0};
        Input::scroll(c.at, {0, c.notches});
        frames(1);
        EXPECT_NEAR(content->anchoredPosition.y, c.contentY, 1e-3f) << c.notches << " at " << c.at.x;
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(ScrollRectTest, TheWheelMovesASidewaysViewAlongItsAxis) {
    scroll->horizontal = true;
    scroll->vertical = false;
    content->sizeDelta = {1200, 400};
    frames(1);  // the wide list settles at its left edge
    float left = content->anchoredPosition.x;
    Input::scroll({960, 540}, {0, -1});  // towards the user: further to the right
    frames(1);
    EXPECT_NEAR(content->anchoredPosition.x, left - 60, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
}
