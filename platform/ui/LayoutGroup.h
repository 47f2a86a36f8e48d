#pragma once
// Layout groups place their active children (those with a RectTransform) inside their own rect,
// minus padding: in a row, in a column or in a grid, grouped by childAlignment. Children are
// anchored to the group's top-left corner, so their rects are whole after each layout pass.
// A child's size is its own unless the group controls it (childControlWidth/Height) and forces
// expansion, which shares the free length between the children.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    void fields(Fields& f);
};

class LayoutGroup : public Component {
public:
    LayoutGroup();
    ~LayoutGroup() override;
    LayoutGroup(const LayoutGroup&) = delete;
    LayoutGroup& operator=(const LayoutGroup&) = delete;

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    void fields(Fields& f) override;
    virtual void layout() = 0;
    // Padding plus the children's extent, in local units (what a ContentSizeFitter sizes to).
    virtual Vec2 preferredSize() const = 0;

    std::vector<RectTransform*> layoutChildren() const;
    // Lays out every active group (fitters first, children before parents; then groups, parents first).
    static void layoutAll();

protected:
    // Places a child by its top-left corner, measured from the group's top-left corner.
    static void place(RectTransform* child, float x, float yDown, float w, float h);
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    void fields(Fields& f) override;
    void layout() override;
    Vec2 preferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void fields(Fields& f) override;
    void layout() override;
    Vec2 preferredSize() const override;
    // Columns and rows for n children.
    void gridShape(int n, int& cols, int& rows) const;
};

// Sizes its object to the preferred size of the layout group on it (lists that grow with content).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter();
    ~ContentSizeFitter() override;
    ContentSizeFitter(const ContentSizeFitter&) = delete;
    ContentSizeFitter& operator=(const ContentSizeFitter&) = delete;

    void fields(Fields& f) override;
    void fit();
};

}  // namespace engine
