#pragma once
// Developer entry to a campaign battle: with the "devCampaignBattle" setting on, the first time the
// home scene is shown the selected campaign level starts by itself (on a fresh data directory that
// is the tutorial battle), so a script can play it from the command line.
#include "platform/engine/Component.h"

class DevCampaignBattle : public engine::Component {
public:
    static constexpr const char* SettingKey = "devCampaignBattle";
    void update() override;

private:
    bool started_ = false;
};
