#pragma once
// A problem found in an object's template, named the way the loader names its own errors.
#include <string>

#include "platform/engine/GameObject.h"

inline std::string templateProblem(const engine::GameObject* go, const std::string& what) {
    std::string name = go->name;
    if (auto pos = name.find("(Clone)"); pos != std::string::npos) name.erase(pos);
    return "templates/" + name + ".json: " + what;
}
