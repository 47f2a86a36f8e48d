#include "menus/ChestModel.h"

#include "cards/ChestAnimator.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/tween/Tweens.h"

KR_COMPONENT(ChestModel);

void ChestModel::fields(engine::Fields& f) {
    f("type", type);
    f("clip", clip);
}

void ChestModel::Play(const std::string& name) {
    clip = name;
    // A settling bob when the chest comes to rest; the other clips hold still.
    if (name == "Idle") engine::Tweens::punchScale(gameObject(), {0.06f, 0.06f, 0}, 0.6f, 4, 0.5f);
}

engine::GameObject* ChestModel::Create(ChestType type, engine::GameObject* parent) {
    auto* go = ChestAnimator::Picture(type, parent, "ChestModel");
    go->addComponent<ChestModel>()->type = type;
    return go;
}
