#pragma once
// The developer console's window, built from retained widgets under its own object: the "Logs"
// button and, while the console is shown, a draggable "Console" panel with the records coloured by
// type and a "Clear" / "Collapse" row. Uses the Console on the same object (adding one when the
// "debugConsole" setting is on); with the console off it builds nothing.
#include <string>
#include <vector>

#include "core/dev/Console.h"
#include "platform/engine/Component.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace engine

class ConsoleView : public engine::Component {
public:
    static constexpr int CanvasOrder = 32000;  // above every game canvas
    static constexpr float TitleBarHeight = 20;

    void awake() override;
    void start() override;
    void update() override;

    Console* console() const { return console_; }
    // Null until built (and never while the console is off).
    engine::Button* logsButton() const { return logsButton_; }
    engine::GameObject* panel() const { return panel_; }
    // The record rows in use, top to bottom.
    std::vector<engine::Text*> rows() const;

private:
    struct Shown {
        std::string message;
        engine::LogLevel type;
        bool operator==(const Shown&) const = default;
    };
    void build();
    void layoutToScreen();
    void refreshRows();
    engine::Button* makeButton(const std::string& name, engine::GameObject* parent, const std::string& label);

    Console* console_ = nullptr;
    engine::Canvas* canvas_ = nullptr;
    engine::Button* logsButton_ = nullptr;
    engine::GameObject* panel_ = nullptr;
    engine::ScrollRect* scroll_ = nullptr;
    engine::RectTransform* content_ = nullptr;
    engine::Image* collapseImage_ = nullptr;
    std::vector<engine::Text*> rowPool_;
    std::vector<Shown> shown_;
    size_t rowsInUse_ = 0;
    int fontSize_ = 0;
};
