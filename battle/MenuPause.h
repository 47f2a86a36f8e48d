#pragma once
// The pause menu of a battle: a pause (after an optional interstitial) sets the pause flag and time
// scale 0, so physics, the battle clock, elixir and every timed wait stand still; Resume, Restart
// and Quit put the time scale back first. The low-health halt only sets the flag.
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}

class MenuPause : public engine::Component {
public:
    static inline float TIME_GAME_PAUSE = 0;  // always 0: the offline clock stops by itself
    static inline MenuPause* instance = nullptr;
    // Longest wait for an interstitial that never reports closing (real seconds).
    static constexpr double AdWaitLimit = 30;

    engine::Ref<engine::GameObject> objMusicOn, objSoundOn, objPauseButton;
    engine::Ref<engine::Text> txtPause, txtMusic, txtSound, txtQuit, txtRestart, txtResume;
    engine::Ref<engine::Text> txtMOff, txtSOff, txtMON, txtSON;
    bool isPausedOnCouroutine = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDestroy() override;

    void OnPause(bool ShowAd);
    void OnResume();
    void OnQuit();
    void OnRestart();
    void OnMusicClick();
    void OnSoundClick();
    void SetTxtLAll();
    static void OnPauseHeroFTUEHealth25();
    static void OffPauseHeroFTUEHealth25();

    // The pause sequence both pause entries run: `busy` is the caller's own under-way flag.
    static engine::Coroutine PauseSequence(bool showAd, bool* busy, engine::Ref<engine::GameObject> menu);
    // The pause entries' common start: nothing while paused or halted.
    static void BeginPause(engine::Component* owner, bool showAd, bool* busy, engine::GameObject* menu);

private:
    void refreshSwitches();
    bool setUp_ = false;
};
