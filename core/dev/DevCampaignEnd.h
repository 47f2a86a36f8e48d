#pragma once
// Developer end of a campaign battle: with the "devCampaignEnd" setting (a list of the player's
// crowns, 0 to 3, one per battle of the run in turn, the last one repeated), each campaign battle
// is decided some seconds of battle time after it starts ("devCampaignEndAfter", 6 by default),
// as if the towers had fallen: 2 or 3 crowns win, fewer lose. A script then reaches the result
// screen in seconds, for screenshots and checks.
#include "platform/engine/Component.h"

class DevCampaignEnd : public engine::Component {
public:
    static constexpr const char* SettingKey = "devCampaignEnd";
    static constexpr const char* AfterKey = "devCampaignEndAfter";
    void update() override;

private:
    double battleStart_ = -1;
    bool ended_ = false;
    size_t battles_ = 0;
};
