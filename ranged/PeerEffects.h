#pragma once
// What a peer's effect call must be before a ranged kind or tower shows it: it lands on this
// client's copy of the other client's object (never on what this client runs itself), and a point
// it carries is finite, since it becomes a bone height, a particle position and a later aim.
#include "platform/engine/Math.h"

class EnemyMovement;

class PeerEffects {
public:
    // False (logged) when the object is this client's own.
    static bool onCopy(EnemyMovement& unit, const char* method);
    // As onCopy, and false (logged) for a point that is not finite.
    static bool onCopy(EnemyMovement& unit, const char* method, engine::Vec3 point);
};
