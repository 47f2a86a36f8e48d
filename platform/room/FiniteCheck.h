#pragma once
// Numbers from a peer are checked before they reach anything that places, moves or sizes an object:
// a NaN or an infinity there would end the game deep inside the physics engine.
#include <string>

#include "platform/engine/Value.h"

namespace engine::room {

// The path of the first number in `v` that is not finite ("pos.x", "args[1]", "data[0].speed"),
// `name` naming `v` itself; empty when every number in it is finite.
std::string nonFiniteField(const engine::Value& v, const std::string& name);
std::string nonFiniteField(const engine::ValueArray& values, const std::string& name);

// A peer's text as one safe log fragment: control bytes shown as '?', cut to `maxBytes`.
std::string logSafe(const std::string& text, size_t maxBytes = 64);

}  // namespace engine::room
