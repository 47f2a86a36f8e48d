#pragma once
// The device's own small services. The desktop has no motor: a vibration is only counted.
namespace engine {

class Device {
public:
    static void vibrate();
    static int vibrations();
    static void resetForTests();
};

}  // namespace engine
