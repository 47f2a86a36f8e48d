#pragma once
// Lets the arrow shower's arrows fall: at each of arrowTimes within the shower's life one blast
// lands at a random point under it. Only the client that decides the shower releases them.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Object.h"

class ArrowShowerScript;

class ArrowShowerEvent : public engine::Component {
public:
    static constexpr float SPREAD = 0.5f;

    engine::TemplateRef prefebName;  // one arrow's blast
    engine::Ref<ArrowShowerScript> arrowShower;
    std::vector<float> arrowTimes;  // seconds after the shower starts

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void SpwanArrowOnPlatForm();
    std::vector<std::string> templateProblems() const;

private:
    engine::Coroutine release();
};
