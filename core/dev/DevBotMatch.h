#pragma once
// Developer entry to a bot match: with the "devBotMatch" setting on, the first time the home scene
// is shown the bot match starts by itself, so a script can play a bot battle from the command line.
// A player reaches bot matches only after the tutorial battle, so the entry plays as one who has: a
// fresh profile's tutorial flag would otherwise hold the hero's steering to the tutorial's steps.
#include "platform/engine/Component.h"

class DevBotMatch : public engine::Component {
public:
    static constexpr const char* SettingKey = "devBotMatch";
    void update() override;

private:
    bool started_ = false;
};
