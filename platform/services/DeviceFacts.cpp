/*
 * Answers from the settings on each call, except for the id, which is drawn at random once and
 * read back from the preferences afterwards.
 */
#include "platform/services/DeviceFacts.h"

#include <cstdio>
#include <random>

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Settings.h"

namespace engine {

std::string DeviceFacts::model() { return Settings::getString("services.device.model", "Desktop"); }

std::string DeviceFacts::deviceId() {
    std::string id = Prefs::getString("deviceId", "");
    if (!id.empty()) return id;
    // Not the game's seeded source: an id must differ between installations, and drawing it must not
    // move a seeded run.
    std::random_device rd;
    unsigned v[8];
    for (auto& x : v) x = rd() & 0xffffu;
    char buf[40];
    // Eight 16-bit draws make a version 4 UUID: the literal 4 takes one digit of v[3], and a v[4]
    // of 0xffff becomes bfff, so its top two bits are always 10.
    std::snprintf(buf, sizeof buf, "%04x%04x-%04x-4%03x-%04x-%04x%04x%04x", v[0], v[1], v[2], v[3] & 0xfff,
                  (v[4] & 0x3fff) | 0x8000, v[5], v[6], v[7]);
    Prefs::setString("deviceId", buf);
    Prefs::save();
    return buf;
}

std::string DeviceFacts::installReferrer() { return Settings::getString("services.device.installReferrer", ""); }

void DeviceFacts::requestAdvertisingId(std::function<void(const std::string&)> done) {
    std::string id = Settings::getString("services.device.advertisingId", "None");
    // Copies both, as the caller's frame may be gone by then.
    Engine::postToMainThread([done, id] {
        if (done) done(id);
    });
}

}  // namespace engine
