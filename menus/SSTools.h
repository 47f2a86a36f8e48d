#pragma once
// Stand-in for the toast: the message goes to the log until the home screen's toast exists.
// Face: matchmaking shows its toasts.
#include <string>

#include "platform/engine/Log.h"

class SSTools {
public:
    enum class Position { top, bottom };
    static void ShowMessage(const std::string& text, Position where, int lifetimeSeconds) {
        engine::log::info("toast (" + std::string(where == Position::top ? "top" : "bottom") + ", " +
                          std::to_string(lifetimeSeconds) + " s): " + text);
    }
};
