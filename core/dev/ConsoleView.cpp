/*
 * Builds the console window once and from then on copies the Console's state into it. awake finds
 * or adds the Console, start builds the widgets if Console::isDebugOn is set by then, and update
 * carries the show and collapse flags over to the panel and button and refreshes the rows while
 * the window is shown. The button callbacks change nothing but the Console, so their effect
 * becomes visible with the next update. canvas_ is null until build has run, and update takes that
 * as the sign that there are no widgets to touch.
 */
#include "core/dev/ConsoleView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Settings.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

KR_COMPONENT(ConsoleView);

namespace {

constexpr int ButtonFontSize = 20;
constexpr float ButtonRowPadding = 10;
const engine::Color PanelColor{0.1f, 0.1f, 0.1f, 0.85f};
const engine::Color ButtonColor{0.35f, 0.35f, 0.35f, 1};
const engine::Color ToggleOnColor{0.25f, 0.5f, 0.85f, 1};

// Moves the window by the finger's travel over its title strip.
class TitleBarDrag : public engine::Component, public engine::IBeginDragHandler, public engine::IDragHandler {
public:
    engine::RectTransform* window = nullptr;
    void onBeginDrag(engine::PointerEventData&) override {}
    // The pointer's travel is divided by the scale of the window's frame, because anchoredPosition
    // is in the window's own units: at a scale of 2, a travel of 10 moves the position by 5.
    void onDrag(engine::PointerEventData& e) override {
        if (!window) return;
        const auto f = window->frame();
        window->anchoredPosition.x += e.delta.x / f.sx;
        window->anchoredPosition.y += e.delta.y / f.sy;
    }
};

engine::RectTransform* rectOf(engine::GameObject* g, engine::Vec2 anchorMin, engine::Vec2 anchorMax, engine::Vec2 pivot,
                              engine::Vec2 sizeDelta, engine::Vec2 position) {
    auto* rt = g->addComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->sizeDelta = sizeDelta;
    rt->anchoredPosition = position;
    return rt;
}

// The label fills its parent and takes no raycasts, so a press on the text reaches the button or
// title strip beneath it. Wrapping stays off because refreshRows works out a row's height from its
// line breaks alone.
engine::Text* label(engine::GameObject* parent, const std::string& name, const std::string& text, int size,
                    engine::TextAnchor align) {
    auto* g = engine::GameObject::create(name, parent);
    rectOf(g, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* t = g->addComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->wrap = false;
    t->raycastTarget = false;
    return t;
}

}  // namespace

void ConsoleView::awake() {
    console_ = gameObject()->getComponent<Console>();
    // Without the setting there is no console at all: no log listener, no widgets.
    if (!console_ && engine::Settings::getBool(Console::SettingKey, false))
        console_ = gameObject()->addComponent<Console>();
}

// isDebugOn is read here once; setting it after start does not bring up a window.
void ConsoleView::start() {
    if (console_ && Console::isDebugOn) build();
}

engine::Button* ConsoleView::makeButton(const std::string& name, engine::GameObject* parent, const std::string& text) {
    auto* g = engine::GameObject::create(name, parent);
    g->addComponent<engine::Image>()->color = ButtonColor;
    auto* b = g->addComponent<engine::Button>();
    label(g, "Label", text, ButtonFontSize, engine::TextAnchor::MiddleCenter);
    return b;
}

void ConsoleView::build() {
    auto* root = engine::GameObject::create("ConsoleCanvas", gameObject());
    canvas_ = root->addComponent<engine::Canvas>();
    canvas_->sortingOrder = CanvasOrder;
    // A screen 1024 wide gives 102 and then 102 / 4 = 25. The size is taken once, so rows keep it
    // even when a later update lays the canvas out for another screen size.
    fontSize_ = Console::labelFontSize(static_cast<float>(engine::Input::screenWidth()));
    const float m = static_cast<float>(Console::margin);
    const float buttonRow = ButtonFontSize + ButtonRowPadding;

    // The window first, so the "Logs" button stays on top of it and closes it again.
    panel_ = engine::GameObject::create("Console", root);
    // The anchors span the whole canvas, so the size is a difference from it: -40 each way leaves
    // the margin of 20 on all four sides.
    auto* window = rectOf(panel_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-2 * m, -2 * m}, {0, 0});
    panel_->addComponent<engine::Image>()->color = PanelColor;

    auto* title = engine::GameObject::create("TitleBar", panel_);
    rectOf(title, {0, 1}, {1, 1}, {0.5f, 1}, {0, TitleBarHeight}, {0, 0});
    // The clear image is invisible but gives the strip a surface for the drag to hit.
    title->addComponent<engine::Image>()->color = engine::Color::clear();
    title->addComponent<TitleBarDrag>()->window = window;
    label(title, "Title", "Console", ButtonFontSize - 4, engine::TextAnchor::MiddleCenter);

    auto* view = engine::GameObject::create("Scroll", panel_);
    // With a button row of 30 and a title of 20, the view is 60 shorter than the panel and its
    // centre sits 5 higher. Its lower edge is then 35 above the panel's bottom, where the button
    // row ends, and its upper edge 25 below the top, 5 clear of the title.
    auto* viewRect = rectOf(view, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-10, -(TitleBarHeight + buttonRow + 10)},
                            {0, (buttonRow - TitleBarHeight) / 2});
    view->addComponent<engine::Image>()->color = engine::Color::clear();
    view->addComponent<engine::RectMask2D>();
    scroll_ = view->addComponent<engine::ScrollRect>();
    scroll_->horizontal = false;
    scroll_->viewport = viewRect;
    auto* content = engine::GameObject::create("Content", view);
    // Anchors and pivot lie on the top edge, so the content grows downwards when refreshRows sets
    // its height.
    content_ = rectOf(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    scroll_->content = content_;

    auto* bar = engine::GameObject::create("Buttons", panel_);
    rectOf(bar, {0, 0}, {1, 0}, {0.5f, 0}, {-10, buttonRow}, {0, 5});
    const float w = ButtonFontSize * 5.0f;
    auto* clear = makeButton("Clear", bar, "Clear");
    rectOf(clear->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {w, 0}, {0, 0});
    // The callbacks use console_ unchecked: start calls build only when there is a Console.
    clear->onClick.add([this] { console_->Clear(); }, this);
    auto* collapse = makeButton("Collapse", bar, "Collapse");
    // w is 100, so "Clear" covers 0 to 100 and this button begins at 105.
    rectOf(collapse->gameObject(), {0, 0}, {0, 1}, {0, 0.5f}, {w, 0}, {w + 5, 0});
    collapseImage_ = collapse->gameObject()->getComponent<engine::Image>();
    collapse->onClick.add([this] { console_->collapse = !console_->collapse; }, this);

    logsButton_ = makeButton("Logs", root, "Logs");
    // The pivot is the top left corner, so the button hangs at the left edge from 150 down to 100
    // above the screen's middle.
    rectOf(logsButton_->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 1}, {100, 50}, {5, 150});
    logsButton_->onClick.add([this] { console_->OnClickLogs(); }, this);

    // show is static and may already be true from an earlier view, so the new panel takes its
    // state from it.
    panel_->setActive(Console::show);
    layoutToScreen();
}

void ConsoleView::layoutToScreen() {
    // One canvas unit per screen pixel, so the placement is in pixels at every screen size.
    canvas_->referenceResolution = {static_cast<float>(engine::Input::screenWidth()),
                                    static_cast<float>(engine::Input::screenHeight())};
}

void ConsoleView::update() {
    if (!canvas_) return;
    layoutToScreen();
    // Comparing first keeps setActive to the updates in which the flag has changed.
    if (panel_->activeSelf() != Console::show) panel_->setActive(Console::show);
    collapseImage_->color = console_->collapse ? ToggleOnColor : ButtonColor;
    if (Console::show) refreshRows();
}

// Compares a snapshot of the visible records with the last one shown and touches the widgets only
// when they differ. The snapshot holds copies of the messages, since the Console's own records can
// be gone by the next comparison, for example after Clear. While the window is hidden nothing is
// refreshed; the first update after it opens catches up.
void ConsoleView::refreshRows() {
    std::vector<Shown> now;
    for (const Console::Log* l : console_->visibleLogs()) now.push_back({l->message, l->type});
    if (now == shown_) return;
    shown_ = std::move(now);

    // A font size of 25 gives 31.25, rounded up to 32.
    const float lineHeight = std::ceil(fontSize_ * 1.25f);
    // The pool grows to the longest list so far and does not shrink; rows left over from a longer
    // list are hidden in the loop below and used again later.
    while (rowPool_.size() < shown_.size()) {
        engine::Text* t = label(content_->gameObject(), "Row", "", fontSize_, engine::TextAnchor::UpperLeft);
        auto* rt = t->gameObject()->getComponent<engine::RectTransform>();
        // label stretches a text over its whole parent. Raising the lower anchor to the top edge
        // turns sizeDelta.y into the row's real height and lets anchoredPosition.y count from the
        // top.
        rt->anchorMin = {0, 1};
        rt->pivot = {0.5f, 1};
        rowPool_.push_back(t);
    }
    // Rows stack from the top; a message with line breaks gets one line of height per line.
    float y = 0;
    for (size_t i = 0; i < rowPool_.size(); ++i) {
        engine::Text* row = rowPool_[i];
        const bool used = i < shown_.size();
        if (used) {
            row->text = shown_[i].message;
            row->color = Console::logTypeColor(shown_[i].type);
            // Two line breaks make three lines, so at a line height of 32 the row is 96 high and
            // the next one starts 96 further down.
            const auto lines = 1 + std::count(row->text.begin(), row->text.end(), '\n');
            auto* rt = row->gameObject()->getComponent<engine::RectTransform>();
            rt->anchoredPosition.y = -y;
            rt->sizeDelta.y = lineHeight * static_cast<float>(lines);
            y += rt->sizeDelta.y;
        }
        if (row->gameObject()->activeSelf() != used) row->gameObject()->setActive(used);
    }
    // rows() cuts the pool at this count, so it must change together with the rows' active state.
    rowsInUse_ = shown_.size();
    content_->sizeDelta.y = y;
}

// The used rows are the front of the pool, in record order; the hidden ones behind them are left
// out.
std::vector<engine::Text*> ConsoleView::rows() const {
    return {rowPool_.begin(), rowPool_.begin() + static_cast<std::ptrdiff_t>(rowsInUse_)};
}
