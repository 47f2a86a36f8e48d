#pragma once
// The device's own small services. The desktop has no motor: a vibration is only counted.
// The sleep wish is only recorded here; the renderer keeps the screen saver off while it is set.
namespace engine {

class Device {
public:
    static void vibrate();
    static int vibrations();
    // The screen stays on while a game runs (a battle is watched, not touched, for seconds).
    static void setNeverSleep(bool on);
    static bool neverSleeps();
    static void resetForTests();
};

}  // namespace engine
