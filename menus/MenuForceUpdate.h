#pragma once
// The two panels that only show texts: the forced update (its button opens the store page; it has
// no close, and the back key does nothing while it is up) and the please-wait panel.
#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

namespace engine {
class Text;
}

class MenuForceUpdate : public engine::Component, public TextRefresh {
public:
    engine::Ref<engine::Text> txtUpdateGame, txtPleaseUpdateGameFromPlayStore, txtUpdate;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void SetTxtLAll() override;
    void OnClickUpateOnline();

private:
    int languageSub_ = 0;
};

class MenuFetching : public engine::Component, public TextRefresh {
public:
    engine::Ref<engine::Text> txtPleaseWait;

    void fields(engine::Fields& f) override;
    void start() override { SetTxtLAll(); }
    void onEnable() override { SetTxtLAll(); }
    void SetTxtLAll() override;
};
