#pragma once
// The loading scene: dispatches to the battle, back home, or into the online connection, and owns
// the scene-flow flags that tell every later scene how it was entered.
#include "platform/engine/Component.h"

class PhotonLauncher;

class LoadingScene : public engine::Component {
public:
    // Scene-flow flags; they live for the whole run and are never saved.
    static inline bool IS_OFFLINE_MODE = false;
    static inline bool IS_CAME_FROM_LOGO_MODE = true;
    static inline bool IS_TEST_MODE_ON = false;
    static inline bool IS_COME_FROM_INGAME_TO_MENU = false;
    static inline bool IS_PLAY_WITH_FREIND = false;
    static inline bool IS_HOME_FROM_WIN_OFFLINE = false;
    static inline bool IS_HOME_FROM_WIN_ONLINE = false;
    static inline bool IS_HOME_FROM_PAUSE = false;
    static inline bool IsGameOver = false;

    engine::Ref<PhotonLauncher> photonLauncher;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;

    static void Loading(PhotonLauncher* launcher);
    static void ResetHome();
    void ClickCancel();
    void ClickCancelWithoutSound();

    // Tests: every flag back to its default.
    static void resetFlags();
};
