/*
 * Computes the rects of children in rows, columns and grids, and sizes fitted objects to their
 * content. Groups and fitters enter a shared list on construction and leave it on destruction;
 * layoutAll uses that list to mark the branches worth walking, then makes two passes over them.
 * The first sizes fitters from the leaves up using preferredSize, the second calls layout from the
 * roots down. Measuring and placing both go through layoutChildren, so they agree on who takes
 * part.
 */
#include "platform/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/RectTransform.h"

namespace engine {

KR_COMPONENT(HorizontalLayoutGroup);
KR_COMPONENT(VerticalLayoutGroup);
KR_COMPONENT(GridLayoutGroup);
KR_COMPONENT(ContentSizeFitter);

void RectOffset::fields(Fields& f) {
    f("left", left);
    f("right", right);
    f("top", top);
    f("bottom", bottom);
}

void LayoutGroup::fields(Fields& f) {
    f("padding", padding);
    f("childAlignment", childAlignment);
}

// Inactive or dying children take no slot; the rest keep sibling order, which decides their
// places.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
    std::vector<RectTransform*> out;
    for (GameObject* ch : gameObject()->children())
        if (ch->activeSelf() && !ch->isDestroying())
            if (auto* rt = ch->getComponent<RectTransform>()) out.push_back(rt);
    return out;
}

// The anchor is the parent's top-left corner with y up, so downward distances turn negative, and
// the pivot's offset within the child is added. A 100 by 40 child with a centred pivot at x 10,
// yDown 20 gets anchoredPosition (60, -40).
void LayoutGroup::place(RectTransform* c, float x, float yDown, float w, float h) {
    c->anchorMin = c->anchorMax = {0, 1};
    c->sizeDelta = {w, h};
    c->anchoredPosition = {x + c->pivot.x * w, -(yDown + (1 - c->pivot.y) * h)};
}

namespace {

// Every live group and fitter. Layout runs every frame; the walk only enters the branches that
// hold one, most scenes having few or none among thousands of objects.
std::vector<Component*>& layoutParts() {
    static std::vector<Component*> v;
    return v;
}

using Branches = std::unordered_set<const GameObject*>;

// The walk only enters active parents, so an object's own flag is its activity.
bool visit(const GameObject* g, const Branches& held) {
    return held.count(g) && g->activeSelf() && !g->isDestroying();
}

// Children go first because an outer fitter may measure their current sizes, which nested fitters
// have just changed.
void fitPass(GameObject* g, const Branches& held) {
    for (GameObject* ch : g->children())
        if (visit(ch, held)) fitPass(ch, held);
    if (auto* f = g->getComponent<ContentSizeFitter>(); f && f->enabled()) f->fit();
}

// The group runs before its children because place() can resize them, and a nested group needs its
// final rect to divide.
void layoutPass(GameObject* g, const Branches& held) {
    for (size_t i = 0; i < g->components().size(); ++i)
        if (auto* lg = componentCast<LayoutGroup>(g->components()[i].get()); lg && lg->enabled()) lg->layout();
    for (GameObject* ch : g->children())
        if (visit(ch, held)) layoutPass(ch, held);
}

}  // namespace

LayoutGroup::LayoutGroup() { layoutParts().push_back(this); }
// The list holds bare pointers, so a part must leave it on destruction or the next layoutAll would
// follow a dangling one.
LayoutGroup::~LayoutGroup() { std::erase(layoutParts(), this); }
ContentSizeFitter::ContentSizeFitter() { layoutParts().push_back(this); }
ContentSizeFitter::~ContentSizeFitter() { std::erase(layoutParts(), this); }

void LayoutGroup::layoutAll() {
    if (layoutParts().empty()) return;
    Branches held;
    // Marks each part's object and its ancestors. The climb stops at the first object already
    // held, since its ancestors went in with it.
    for (Component* c : layoutParts())
        for (const GameObject* g = c->gameObject(); g && held.insert(g).second; g = g->parent()) {
        }
    auto roots = GameObject::roots();
    for (GameObject* r : roots)
        if (visit(r, held)) fitPass(r, held);
    for (GameObject* r : roots)
        if (visit(r, held)) layoutPass(r, held);
}

void HorizontalOrVerticalLayoutGroup::fields(Fields& f) {
    LayoutGroup::fields(f);
    f("spacing", spacing);
    f("childControlWidth", childControlWidth);
    f("childControlHeight", childControlHeight);
    f("childForceExpandWidth", childForceExpandWidth);
    f("childForceExpandHeight", childForceExpandHeight);
}

Vec2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
    auto kids = layoutChildren();
    float main = 0, cross = 0;
    for (RectTransform* c : kids) {
        Vec2 s = c->size();
        main += vertical_ ? s.y : s.x;
        cross = std::max(cross, vertical_ ? s.x : s.y);
    }
    // n children have n - 1 gaps: three of 50 with spacing 10 need 170. The check also keeps
    // size() - 1 from wrapping around on an empty list.
    if (!kids.empty()) main += spacing * static_cast<float>(kids.size() - 1);
    float padMain = vertical_ ? padding.top + padding.bottom : padding.left + padding.right;
    float padCross = vertical_ ? padding.left + padding.right : padding.top + padding.bottom;
    return vertical_ ? Vec2{cross + padCross, main + padMain} : Vec2{main + padMain, cross + padCross};
}

void HorizontalOrVerticalLayoutGroup::layout() {
    auto* self = getComponent<RectTransform>();
    auto kids = layoutChildren();
    if (!self || kids.empty()) return;
    Vec2 size = self->size();
    float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
    float innerMain = vertical_ ? innerH : innerW, innerCross = vertical_ ? innerW : innerH;
    bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    // Alignment along each axis as 0 (start: left or top), 0.5 or 1 (end).
    float alignMain = vertical_ ? 1 - anchorY(childAlignment) : anchorX(childAlignment);
    float alignCross = vertical_ ? anchorX(childAlignment) : 1 - anchorY(childAlignment);

    size_t n = kids.size();
    // The equal part of the length once gaps are taken out: 320 with three children and spacing 10
    // gives 100. It stops at 0 when the gaps alone exceed the room.
    float share = std::max(0.0f, (innerMain - spacing * static_cast<float>(n - 1)) / static_cast<float>(n));
    std::vector<float> sizes(n), slots(n);
    float total = spacing * static_cast<float>(n - 1);
    for (size_t i = 0; i < n; ++i) {
        Vec2 s = kids[i]->size();
        float own = vertical_ ? s.y : s.x;
        sizes[i] = controlMain && expandMain ? share : own;
        // A child that keeps its own size sits inside a wider slot, and one larger than the share
        // widens its slot instead of overlapping the next: with a share of 100, 60 gets 100 and
        // 130 gets 130.
        slots[i] = expandMain ? std::max(sizes[i], share) : sizes[i];
        total += slots[i];
    }
    // Overflowing content starts at the padding edge whatever the alignment; otherwise the free
    // length is split, so 300 with 200 used and centre alignment starts at 50.
    float pos = std::max(0.0f, innerMain - total) * alignMain;
    for (size_t i = 0; i < n; ++i) {
        Vec2 s = kids[i]->size();
        float ownCross = vertical_ ? s.x : s.y;
        float cross = controlCross && expandCross ? innerCross : ownCross;
        float crossPos = (innerCross - cross) * alignCross;
        float mainPos = pos + (slots[i] - sizes[i]) * alignMain;
        if (vertical_)
            place(kids[i], padding.left + crossPos, padding.top + mainPos, cross, sizes[i]);
        else
            place(kids[i], padding.left + mainPos, padding.top + crossPos, sizes[i], cross);
        pos += slots[i] + spacing;
    }
}

void GridLayoutGroup::fields(Fields& f) {
    LayoutGroup::fields(f);
    f("cellSize", cellSize);
    f("spacing", spacing);
    f("constraint", constraint);
    f("constraintCount", constraintCount);
}

void GridLayoutGroup::gridShape(int n, int& cols, int& rows) const {
    int count = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        cols = count;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up so that every child finds a cell: 7 children in 3 rows need 3 columns.
        cols = std::max(1, (n + count - 1) / count);
    } else {
        auto* self = getComponent<RectTransform>();
        float innerW = self ? self->size().x - padding.left - padding.right : cellSize.x;
        // One gap is added because the last column has none after it: 320 wide with cells of 100
        // and gap 10 gives 330 / 110 = 3. The lower bound on the divisor avoids dividing by zero.
        cols = std::max(1, static_cast<int>(std::floor((innerW + spacing.x) / std::max(1.0f, cellSize.x + spacing.x))));
    }
    // Unused columns are dropped, so alignment acts on the columns in use: 2 children under a
    // fixed count of 4 form a block 2 wide.
    if (n > 0) cols = std::min(cols, n);
    rows = n > 0 ? (n + cols - 1) / cols : 0;
}

Vec2 GridLayoutGroup::preferredSize() const {
    int n = static_cast<int>(layoutChildren().size()), cols, rows;
    gridShape(n, cols, rows);
    auto extent = [](int k, float cell, float gap) { return k > 0 ? k * cell + (k - 1) * gap : 0.0f; };
    return {extent(cols, cellSize.x, spacing.x) + padding.left + padding.right,
            extent(rows, cellSize.y, spacing.y) + padding.top + padding.bottom};
}

void GridLayoutGroup::layout() {
    auto* self = getComponent<RectTransform>();
    auto kids = layoutChildren();
    if (!self || kids.empty()) return;
    int n = static_cast<int>(kids.size()), cols, rows;
    gridShape(n, cols, rows);
    Vec2 size = self->size();
    float innerW = size.x - padding.left - padding.right, innerH = size.y - padding.top - padding.bottom;
    float blockW = cols * cellSize.x + (cols - 1) * spacing.x, blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    float x0 = padding.left + std::max(0.0f, innerW - blockW) * anchorX(childAlignment);
    float y0 = padding.top + std::max(0.0f, innerH - blockH) * (1 - anchorY(childAlignment));
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, child 4 lands in column 1 of row 1, counting from 0.
        int col = i % cols, row = i / cols;
        place(kids[static_cast<size_t>(i)], x0 + col * (cellSize.x + spacing.x), y0 + row * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

void ContentSizeFitter::fields(Fields& f) {
    f("horizontalFit", horizontalFit);
    f("verticalFit", verticalFit);
}

void ContentSizeFitter::fit() {
    auto* rt = getComponent<RectTransform>();
    auto* group = getComponent<LayoutGroup>();
    // The wanted size comes from an enabled group; without one the rect stays as it is. An
    // unconstrained axis keeps its current length.
    if (!rt || !group || !group->enabled()) return;
    Vec2 want = group->preferredSize();
    Vec2 cur = rt->size();
    rt->setSize({horizontalFit == FitMode::PreferredSize ? want.x : cur.x, verticalFit == FitMode::PreferredSize ? want.y : cur.y});
}

}  // namespace engine
