#pragma once
// Stand-in for the home battle page: only its online entries (Battle and Play with friend) behind
// the forced-update gate, the hero health it shows, and the idle hero the update popup hides. Chest slots, the campaign and
// test entries and the screen state machine are not built yet.
// Face: the hero reads the health the page shows.
#include "platform/engine/Component.h"

class MenuBattle : public engine::Component {
public:
    static inline float HeroHealth = 10;  // what the page shows of the hero, which the hero reads
    static inline MenuBattle* instance = nullptr;
    engine::Ref<engine::GameObject> heroObj;
    engine::Ref<engine::GameObject> menuUpdateOnline;
    engine::Ref<engine::GameObject> menuPlayWithFriend;

    // Whether the home screen shows the battle page; the state machine will say once it exists.
    static inline bool battlePageShown = true;
    static bool OnBattlePage() { return battlePageShown; }

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;

    void OnClickOnlinePlay();
    void OnClickPlayWithFriend();
    void OnClickBack();
    // Into the matchmaking scene, for a random opponent or a friend's room.
    static void OnlinePlay();
    static void OnlinePlayPlayWithFriend();
};
