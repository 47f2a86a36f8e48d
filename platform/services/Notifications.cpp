/*
 * Records each command as one JSON object in a shared file, with the call under "op" and its
 * arguments under further keys, whereas the desktop class only logs a line in initialize(). Asking
 * permitted() leaves no record in either class.
 */
#include "platform/services/Notifications.h"

#include "platform/engine/Log.h"
#include "platform/services/RecordFile.h"

namespace engine {

void DesktopNotifications::initialize() { log::info("Notifications: local notifications are not available on desktop"); }

void RecordingNotifications::initialize() { RecordFile::append(FileName, {{"op", "initialize"}}); }
void RecordingNotifications::openSettings() { RecordFile::append(FileName, {{"op", "openSettings"}}); }
void RecordingNotifications::cancelAll() { RecordFile::append(FileName, {{"op", "cancelAll"}}); }

void RecordingNotifications::cancel(int id) { RecordFile::append(FileName, {{"op", "cancel"}, {"id", id}}); }

void RecordingNotifications::schedule(const LocalNotification& n) {
    RecordFile::append(FileName,
                       {{"op", "schedule"}, {"id", n.id}, {"title", n.title}, {"text", n.text}, {"fireAtMs", n.fireAtMs}});
}

}  // namespace engine
