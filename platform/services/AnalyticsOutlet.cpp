/*
 * Supplies the desktop outlet's start notice and the recording outlet's send, which keeps events
 * in memory and optionally in a file.
 */
#include "platform/services/AnalyticsOutlet.h"

#include "platform/engine/Log.h"
#include "platform/services/RecordFile.h"

namespace engine {

bool DesktopOutlet::start() {
    log::info("Analytics outlet " + name_ + ": not available on desktop; events stay on this machine");
    return true;  // it runs: it just keeps nothing
}

void RecordingOutlet::send(const std::string& event, const nlohmann::ordered_json& params) {
    events.push_back({event, params});
    // The file name is shared, so each record names its outlet.
    if (writeFile_) RecordFile::append(FileName, {{"outlet", name_}, {"event", event}, {"params", params}});
}

}  // namespace engine
