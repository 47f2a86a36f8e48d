#pragma once
// The no-network dialog: its caller shows it and fills it with Reset; OK and back hide it.
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

namespace engine {
class Text;
}

class MenuCheckNetwork : public engine::Component, public TextRefresh {
public:
    static inline engine::Ref<MenuCheckNetwork> instnce;
    engine::Ref<engine::Text> txtTitle, txtok, txtMsg1, txtMsg2;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void Reset() { SetTxtLAll(); }
    void SetTxtLAll() override;
    void OnClickOk();
    void OnClickBack() { OnClickOk(); }

private:
    int languageSub_ = 0;
};
