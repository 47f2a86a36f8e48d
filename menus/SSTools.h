#pragma once
// The toast: a short message over everything, gone after 1, 2 or 3 s of real time (so it also
// clears while the game is paused). Toasts do not replace each other; each call adds one.
// Face: matchmaking shows its toasts.
#include <string>

#include "platform/engine/Component.h"

namespace engine {
class RectTransform;
}

class SSTools {
public:
    enum class Position { top = 0, bottom = 1 };
    enum class Time { threeSecond = 0, twoSecond = 1, oneSecond = 2 };

    // In the English font.
    static engine::GameObject* ShowMessage(const std::string& msg, Position position, Time time);
    // In the current language's font, for localised texts.
    static engine::GameObject* ShowLocalizeMessage(const std::string& msg, Position position, Time time);
    static void SetPosition(engine::RectTransform* rectTransform, Position position);
    static void RemoveClone(engine::GameObject* clone, Time time);
    static double Seconds(Time time);

private:
    static engine::GameObject* Show(const std::string& msg, Position position, Time time, const std::string& font);
};

// Removes its object after a number of seconds of real time.
class ToastLife : public engine::Component {
public:
    double seconds = 3;
    void start() override;

private:
    engine::Coroutine Expire();
};
