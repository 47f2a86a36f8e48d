#include "platform/engine/Device.h"

namespace engine {
namespace {
int count = 0;
}
void Device::vibrate() { ++count; }
int Device::vibrations() { return count; }
void Device::resetForTests() { count = 0; }
}  // namespace engine
