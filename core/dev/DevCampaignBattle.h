#pragma once
// Developer entry to a campaign battle: with the "devCampaignBattle" setting on, the first time the
// home scene is shown the selected campaign level starts by itself (on a fresh data directory that
// is the tutorial battle), so a script can play it from the command line. "devCampaignLevel" names
// another level (past the tutorial) and "devCampaignDeck" the kinds of a deck played in its place,
// unshuffled, as the tutorial's deck is (the first hand is its last four, slot 0 the very last).
#include "platform/engine/Component.h"

class DevCampaignBattle : public engine::Component {
public:
    static constexpr const char* SettingKey = "devCampaignBattle";
    static constexpr const char* LevelKey = "devCampaignLevel";
    static constexpr const char* DeckKey = "devCampaignDeck";
    void update() override;

private:
    bool started_ = false;
    static void takeLevelAndDeck();
};
