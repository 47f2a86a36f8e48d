#pragma once
// Developer entry to a bot match: with the "devBotMatch" setting on, the first time the home scene
// is shown the bot match starts by itself, so a script can play a bot battle from the command line.
// A player reaches bot matches only after the tutorial battle, so the entry plays as one who has: a
// fresh profile's tutorial flag would otherwise hold the hero's steering to the tutorial's steps.
// With "devBotMatchResult": [player crowns, opponent crowns] the battle is decided with those crowns
// 6 s after it starts, so the result screen of a win, a loss or a draw can be looked at.
#include "platform/engine/Component.h"

class DevBotMatch : public engine::Component {
public:
    static constexpr const char* SettingKey = "devBotMatch";
    static constexpr const char* ResultKey = "devBotMatchResult";
    void update() override;

private:
    bool started_ = false, decided_ = false;
    double battleSince_ = -1;
};
