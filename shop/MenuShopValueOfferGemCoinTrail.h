#pragma once
// Launches the value offer's fly-in: one trail from the slot to its coin or gem target, hung under
// the burst's parent.
#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

class MenuShopValueOfferGemCoinTrail : public engine::Component {
public:
    static inline engine::Ref<MenuShopValueOfferGemCoinTrail> instance;
    engine::TemplateRef prefebCoinTrail;

    void fields(engine::Fields& f) override { f("prefebCoinTrail", prefebCoinTrail); }
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance.get() == this) instance.reset();
    }

    void GemsCoinsFly(bool isCoinFly, engine::GameObject* coinTarget, engine::GameObject* gemTarget,
                      engine::GameObject* blastPos, engine::GameObject* from);
};
