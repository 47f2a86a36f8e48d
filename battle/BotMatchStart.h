#pragma once
// Starts a bot match from a button: offline play against the bot hero and bot entry script, through
// the loading scene. Matchmaking's bot fallback takes the same road.
#include "platform/engine/Component.h"

class BotMatchStart : public engine::Component {
public:
    void awake() override;
    void StartBotMatch() { Start(); }
    static void Start();
};
