/*
 * Passes on the device's install referrer text, putting "Organic" in place of an empty one.
 */
#include "services/InstallRefferer.h"

#include "platform/services/DeviceFacts.h"

std::string InstallRefferer::getInstallRefferer() {
    std::string r = engine::DeviceFacts::installReferrer();
    return r.empty() ? std::string("Organic") : r;
}
