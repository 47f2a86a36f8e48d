/*
 * Checks where row, column and grid groups put their children and what sizes they report or
 * impose. Children are made with `box`, `LayoutGroup::layoutAll` runs the layout without a frame
 * having to pass, and `local` turns screen rects into offsets from the parent's top-left corner.
 */
#include "UiFixture.h"
#include "platform/ui/LayoutGroup.h"

using namespace engine;

namespace {
Rect local(GameObject* parent, GameObject* child) {
    // Child rect relative to the parent's top-left corner (x right, y down), for readable numbers.
    Rect p = parent->getComponent<RectTransform>()->screenRect();
    Rect c = child->getComponent<RectTransform>()->screenRect();
    // Screen y points up, so the top edge is y + h. For a row at y 440, 200 high, and a child at y
    // 520, 50 high, the offset is 640 - 570 = 70.
    return {c.x - p.x, (p.y + p.h) - (c.y + c.h), c.w, c.h};
}
}  // namespace

using LayoutGroups = UiFixture;

TEST_F(LayoutGroups, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* row = box("Row", canvas, {0, 0}, {600, 200});
    auto* lg = row->addComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom, as the inner area worked out below shows.
    lg->padding = {10, 20, 5, 15};
    lg->spacing = 10;
    lg->childAlignment = TextAnchor::MiddleCenter;
    auto* a = box("A", row, {0, 0}, {100, 50});
    auto* b = box("B", row, {0, 0}, {150, 80});
    auto* hidden = box("Hidden", row, {0, 0}, {999, 999});
    // An inactive child takes no room: its 999 units appear in neither the positions nor the
    // preferred size.
    hidden->setActive(false);
    LayoutGroup::layoutAll();
    // inner: x 10..580 (570 wide), y 5..185 (180 high); content 260 wide, centred: starts at 10 + 155
    expectRect(local(row, a), {165, 5 + 65, 100, 50});
    expectRect(local(row, b), {275, 5 + 50, 150, 80});
    // The preferred width is padding, children and one gap, 290 in all; the height takes the
    // tallest child, not the sum.
    EXPECT_NEAR(lg->preferredSize().x, 10 + 100 + 10 + 150 + 20, 1e-3f);
    EXPECT_NEAR(lg->preferredSize().y, 80 + 5 + 15, 1e-3f);
}

TEST_F(LayoutGroups, VerticalColumnCanShareTheHeightAndStretchTheWidth) {
    auto* col = box("Col", canvas, {0, 0}, {300, 320});
    auto* lg = col->addComponent<VerticalLayoutGroup>();
    lg->spacing = 20;
    // With control and expansion on, the group overwrites the children's own 10x10 size.
    lg->childControlWidth = lg->childControlHeight = true;
    lg->childForceExpandWidth = lg->childForceExpandHeight = true;
    std::vector<GameObject*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(box("K" + std::to_string(i), col, {0, 0}, {10, 10}));
    LayoutGroup::layoutAll();
    // (320 - 2 * 20) / 3 = 93.33 each
    for (int i = 0; i < 3; ++i) expectRect(local(col, kids[i]), {0, i * (93.333f + 20), 300, 93.333f});
}

TEST_F(LayoutGroups, GridFillsRowsThenWrapsAndFitterGrowsTheList) {
    auto* grid = box("Grid", canvas, {0, 0}, {500, 100});
    auto* g = grid->addComponent<GridLayoutGroup>();
    g->cellSize = {100, 60};
    g->spacing = {10, 5};
    g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 3;
    auto* fit = grid->addComponent<ContentSizeFitter>();
    fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(box("C" + std::to_string(i), grid, {0, 0}, {1, 1}));
    LayoutGroup::layoutAll();
    // Seven cells in three columns need three rows, so the fitter grows the height from 100 to
    // 190.
    EXPECT_NEAR(grid->getComponent<RectTransform>()->size().y, 3 * 60 + 2 * 5, 1e-3f);
    expectRect(local(grid, cells[0]), {0, 0, 100, 60});
    expectRect(local(grid, cells[2]), {220, 0, 100, 60});
    expectRect(local(grid, cells[3]), {0, 65, 100, 60});
    // Index 6 is column 0 of row 2, and its top is 2 * (60 + 5) = 130.
    expectRect(local(grid, cells[6]), {0, 130, 100, 60});
}
