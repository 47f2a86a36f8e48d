#pragma once
// Helpers the parts of EnemyMovement (EnemyMovement*.cpp) share; nothing outside the unit base includes this.

namespace enemy_movement {

inline const char* boolText(bool b) { return b ? "True" : "False"; }

}  // namespace enemy_movement
