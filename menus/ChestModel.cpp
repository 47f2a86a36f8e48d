#include "menus/ChestModel.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

KR_COMPONENT(ChestModel);

namespace {
const char* const KIND_NAMES[CHEST_TYPE_COUNT] = {"Wood",     "SapphireCrown",       "Silver",    "Gold",
                                                   "Magical",  "SkullGiant",          "DimondMegaLightning",
                                                   "Legendary", "Epic",               "Lightning", "RubyFortune"};
}

void ChestModel::fields(engine::Fields& f) {
    f("type", type);
    f("clip", clip);
}

std::string ChestModel::SpriteOf(ChestType type) {
    int i = toInt(type);
    return std::string("chest_") + KIND_NAMES[i >= 0 && i < CHEST_TYPE_COUNT ? i : 0];
}

void ChestModel::Play(const std::string& name) {
    clip = name;
    // A settling bob when the chest comes to rest; the other clips hold still.
    if (name == "Idle") engine::Tweens::punchScale(gameObject(), {0.06f, 0.06f, 0}, 0.6f, 4, 0.5f);
}

engine::GameObject* ChestModel::Create(ChestType type, engine::GameObject* parent) {
    auto* go = engine::GameObject::create("ChestModel", parent);
    auto* rt = go->addComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* img = go->addComponent<engine::Image>();
    img->sprite = SpriteOf(type);
    img->preserveAspect = true;
    img->raycastTarget = false;
    go->addComponent<ChestModel>()->type = type;
    return go;
}
