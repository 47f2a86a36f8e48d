#pragma once
// The desktop's "test purchase" card: the desktop has no store, so with test purchases switched on
// in the settings a developer grants or cancels each pack here by hand.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}

class StoreConfirmCard : public engine::Component {
public:
    engine::Ref<engine::GameObject> objCard;
    engine::Ref<engine::Text> txtTitle, txtInfo;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;

    void Ask(const std::string& pack, const std::string& price, std::function<void(bool)> answer);
    void OnClickGrant() { Answer(true); }
    void OnClickCancel() { Answer(false); }
    bool Waiting() const { return static_cast<bool>(answer_); }

private:
    void Answer(bool grant);
    std::function<void(bool)> answer_;
};
