/*
 * Builds small button trees on a canvas and checks which object a pointer reaches, and when a
 * press becomes a click. Clicks land in local counters handed to `button`, so a tap that went
 * elsewhere shows as an unchanged count. Boxes are anchored to the canvas centre, which is {960,
 * 540} on screen, with y pointing up. Counters carry over between the steps of a test, so the
 * expected values are running totals.
 */
#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/Text.h"

using namespace engine;

using HitTest = UiFixture;

TEST_F(HitTest, TopmostGraphicWinsBySiblingOrderAndCanvasOrder) {
    int under = 0, over = 0;
    button("Under", canvas, {0, 0}, {400, 400}, &under);
    button("Over", canvas, {50, 0}, {200, 200}, &over);
    // Over spans x 910 to 1110 and Under 760 to 1160, so both lie below this point and the later
    // sibling takes the click.
    tap({960, 540});
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    tap({800, 540});  // only the big one is there
    EXPECT_EQ(under, 1);

    // A canvas with a higher sorting order draws and hits above, whatever its creation order.
    auto* top = GameObject::create("Top");
    top->addComponent<Canvas>()->sortingOrder = 5;
    int popup = 0;
    button("Popup", top, {0, 0}, {100, 100}, &popup);
    // The canvas stays below Top, 1 against 5, and the hit list runs from front to back.
    canvas->getComponent<Canvas>()->sortingOrder = 1;
    auto hits = EventSystem::raycastAll({960, 540});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0]->path(), "Top/Popup");
    EXPECT_EQ(hits[1]->path(), "Canvas/Over");
    EXPECT_EQ(hits[2]->path(), "Canvas/Under");
    tap({960, 540});
    EXPECT_EQ(popup, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(HitTest, CoveredDisabledAndInactiveButtonsAreNotPressed) {
    int clicks = 0;
    auto* b = button("B", canvas, {0, 0}, {200, 100}, &clicks);

    // Covered by a plain image drawn later.
    auto* cover = box("Cover", canvas, {0, 0}, {300, 300});
    image(cover);
    tap({960, 540});
    EXPECT_EQ(clicks, 0);
    // An image that ignores rays does not cover.
    cover->getComponent<Image>()->raycastTarget = false;
    tap({960, 540});
    EXPECT_EQ(clicks, 1);

    b->interactable = false;
    tap({960, 540});
    EXPECT_EQ(clicks, 1);
    b->interactable = true;

    b->gameObject()->setActive(false);
    tap({960, 540});
    EXPECT_EQ(clicks, 1);
    b->gameObject()->setActive(true);

    b->setEnabled(false);
    tap({960, 540});
    EXPECT_EQ(clicks, 1);
    b->setEnabled(true);

    // The count rises by one, so the taps made while the button was off were dropped, not saved
    // up.
    tap({960, 540});
    EXPECT_EQ(clicks, 2);
}

TEST_F(HitTest, CanvasGroupsLockFadeOrLetRaysThrough) {
    int under = 0, panelClicks = 0;
    button("Under", canvas, {0, 0}, {400, 400}, &under);
    // The panel has no image of its own, so what its group blocks or lets through here is the ray
    // on Inner.
    auto* panel = box("Panel", canvas, {0, 0}, {300, 300});
    auto* group = panel->addComponent<CanvasGroup>();
    auto* inner = button("Inner", panel, {0, 0}, {100, 100}, &panelClicks);

    group->interactable = false;  // still blocks, but its button is dead
    tap({960, 540});
    EXPECT_EQ(panelClicks, 0);
    EXPECT_EQ(under, 0);
    EXPECT_FALSE(inner->isInteractable());

    group->interactable = true;
    group->blocksRaycasts = false;  // touches go through to what is below
    tap({960, 540});
    EXPECT_EQ(panelClicks, 0);
    EXPECT_EQ(under, 1);

    group->blocksRaycasts = true;
    group->alpha = 0.5f;
    // Image alpha and group alpha multiply, 0.5 * 0.5 = 0.25, and the faded button must still take
    // the tap below.
    inner->gameObject()->getComponent<Image>()->color.a = 0.5f;
    EXPECT_FLOAT_EQ(inner->gameObject()->getComponent<Image>()->effectiveAlpha(), 0.25f);
    tap({960, 540});
    EXPECT_EQ(panelClicks, 1);
}

TEST_F(HitTest, MaskClipsHitsAndLabelsPassClicksToTheirButton) {
    auto* view = box("View", canvas, {0, 0}, {200, 200});
    view->addComponent<RectMask2D>();
    int clicks = 0;
    auto* b = button("Item", view, {0, 150}, {200, 200}, &clicks);  // half outside the mask
    // The label has no Button, so a click that lands on it has to be credited to its parent.
    auto* label = box("Label", b->gameObject(), {0, 0}, {200, 200});
    label->addComponent<Text>()->text = "Go";
    // The view ends at y 640 and the item runs from 590 to 790: y 600 is in both, y 700 in the
    // item alone.
    tap({960, 600});  // inside the view, on the label
    EXPECT_EQ(clicks, 1);
    tap({960, 700});  // on the item but outside the view
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(EventSystem::raycast({960, 700}), nullptr);
}

TEST_F(HitTest, ClickNeedsTheReleaseOverTheSameButtonAndTintsWhilePressed) {
    int clicks = 0;
    auto* b = button("B", canvas, {0, 0}, {200, 100}, &clicks);
    auto* img = b->gameObject()->getComponent<Image>();
    Input::pointerDown(0, {960, 540});
    frames(1);
    EXPECT_TRUE(b->isPressed());
    // The tint is read a frame after the press is seen.
    frames(1);
    EXPECT_EQ(img->tint, b->pressedColor);
    // The pointer leaves the button, which ends at x 1060, before it is lifted.
    Input::pointerMove(0, {1500, 900});
    frames(1);
    Input::pointerUp(0, {1500, 900});
    frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->isPressed());
    b->interactable = false;
    frames(1);
    EXPECT_EQ(img->tint, b->disabledColor);
}
