#pragma once
// Connects a ScriptRunner to the UI: "click" finds where a finger would press a button (and why
// it can't), "type" fills an input field, "dump" writes the object tree.
#include <string>

#include "platform/engine/Math.h"

namespace engine {

class ScriptRunner;

class UiScripting {
public:
    static void bind(ScriptRunner& runner);
    // Screen point at the centre of the object's rect if a finger there would press it; else why not.
    static bool locateClick(const std::string& path, Vec2& point, std::string& why);
    static bool type(const std::string& path, const std::string& text, std::string& why);
};

}  // namespace engine
