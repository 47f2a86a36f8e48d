/*
 * Keeps the vibration count and the sleep wish in variables shared by the whole process, which
 * resetForTests returns to their starting values.
 */
#include "platform/engine/Device.h"

namespace engine {
namespace {
int count = 0;
bool neverSleep = false;
}  // namespace
void Device::vibrate() { ++count; }
int Device::vibrations() { return count; }
void Device::setNeverSleep(bool on) { neverSleep = on; }
bool Device::neverSleeps() { return neverSleep; }
void Device::resetForTests() {
    count = 0;
    neverSleep = false;
}
}  // namespace engine
