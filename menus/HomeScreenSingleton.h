#pragma once
// A start button's action: connect to the room service and start matchmaking.
#include <string>

#include "platform/engine/Component.h"

class PhotonLauncher;

class HomeScreenSingleton : public engine::Component {
public:
    static inline std::string ROOM_NAME;
    engine::Ref<PhotonLauncher> launcher;
    static inline float time = 0;

    void fields(engine::Fields& f) override;
    void awake() override;
    void StartClicked();
};
