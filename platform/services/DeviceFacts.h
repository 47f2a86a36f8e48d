#pragma once
// What the analytics profile says about the device: model, a per-installation id, the advertising
// id (asked for asynchronously, as phones do) and the install referrer.
#include <functional>
#include <string>

namespace engine {

class DeviceFacts {
public:
    static std::string model();           // setting services.device.model
    static std::string deviceId();        // a random UUID, kept in the preference "deviceId"
    static std::string installReferrer(); // setting services.device.installReferrer; may be empty
    // The answer comes through the main-thread queue (setting services.device.advertisingId, "None").
    static void requestAdvertisingId(std::function<void(const std::string&)> done);
};

}  // namespace engine
