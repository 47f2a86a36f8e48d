#pragma once
// Developer entry to a bot match: with the "devBotMatch" setting on, the first time the home scene
// is shown the bot match starts by itself, so a script can play a bot battle from the command line.
#include "platform/engine/Component.h"

class DevBotMatch : public engine::Component {
public:
    static constexpr const char* SettingKey = "devBotMatch";
    void update() override;

private:
    bool started_ = false;
};
