// Box2D times every island of every step for a profile this game never reads, and each reading asks
// the system clock: with a hundred bodies on the lane that was a tenth of the battle's time. These
// definitions take the place of its timer (the library calls it through the dynamic linker, which
// finds ours first), so the profile reads zero and the step does only the physics.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0.0f; }
