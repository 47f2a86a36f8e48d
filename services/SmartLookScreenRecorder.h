#pragma once
// Session screen recording. The desktop has no recording service: the hooks only count, so the ad
// manager's stop-before and start-after calls can be checked.
#include "platform/engine/Component.h"

class SmartLookScreenRecorder : public engine::Component {
public:
    static SmartLookScreenRecorder* Instance;
    int starts = 0;
    int stops = 0;

    void start() override;
    void onDestroy() override;
    void StartRecording() { ++starts; }
    void StopRecording() { ++stops; }
};
