#pragma once
// Sits beside the game data in the home scene: once the saved game is loaded, pays once what a
// crash left between a store's answer and the save, before anything else can change the balances.
#include "platform/engine/Component.h"

class PurchaseRecovery : public engine::Component {
public:
    void start() override;
    static inline bool settled = false;  // once a run
};
