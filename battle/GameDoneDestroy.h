#pragma once
// Keeps the screen from sleeping while the game runs. The first instance loaded stays for the whole
// run; any later copy (a scene loaded again) removes its own object at once.
#include "platform/engine/Component.h"

class GameDoneDestroy : public engine::Component {
public:
    static inline GameDoneDestroy* instance = nullptr;
    void awake() override;
    void start() override;
    void onDestroy() override;
};
