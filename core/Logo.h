#pragma once
// The first scene: the maker's logo, the splash after 4 s, the home scene after 8 s.
#include "platform/engine/Component.h"

class Logo : public engine::Component {
public:
    engine::Ref<engine::GameObject> objTarvoLogo;
    engine::Ref<engine::GameObject> objSplash;

    void fields(engine::Fields& f) override;
    void start() override;

private:
    engine::Coroutine WaitTimeForSpash();
    engine::Coroutine WaitTime();
};
