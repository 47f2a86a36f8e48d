/*
 * Counts recording starts and stops for callers that reach it through Instance, which start() sets
 * before counting the first start.
 */
#include "services/SmartLookScreenRecorder.h"

#include "platform/engine/ComponentRegistry.h"

KR_COMPONENT(SmartLookScreenRecorder);

SmartLookScreenRecorder* SmartLookScreenRecorder::Instance = nullptr;

void SmartLookScreenRecorder::start() {
    Instance = this;
    StartRecording();
}

void SmartLookScreenRecorder::onDestroy() {
    if (Instance == this) Instance = nullptr;
}
