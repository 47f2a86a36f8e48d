#pragma once
// A panel of the online entries: sets its texts whenever it is shown and, while shown, follows
// language changes of the settings language picker.
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

class OnlinePanel : public engine::Component, public TextRefresh {
public:
    void onEnable() override;
    void onDisable() override;

private:
    int languageHandler_ = 0;
};
