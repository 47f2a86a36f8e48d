#pragma once
// The emoji chat's switch and selector. While the switch is off nothing is sent from this device
// and nothing received is shown.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

class MenuChat : public engine::Component {
public:
    engine::Ref<engine::GameObject> objUpTik, objUpBlock, objDownTik, objDownBlock, objSelectSmiles;
    bool isMsgActive = true;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;

    void SetMsgToggle();
    void OnClickShowSmilies();
    void OnClickDisableSmiles();

private:
    void showSwitch(bool on);
};
