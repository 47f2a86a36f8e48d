/*
 * Shows a chest as one picture and plays its moves as tweens driven by a single integer state.
 * Create builds the picture through Picture, attaches the component and passes the first state to
 * SetInteger, which starts the tween for that state. The state is remembered, so a move plays when
 * the value changes and not when it is repeated.
 */
#include "cards/ChestAnimator.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

KR_COMPONENT(ChestAnimator);

namespace {
const char* const KIND_NAMES[CHEST_TYPE_COUNT] = {"Wood",      "SapphireCrown", "Silver",    "Gold",
                                                   "Magical",   "SkullGiant",    "DimondMegaLightning",
                                                   "Legendary", "Epic",          "Lightning", "RubyFortune"};
}

void ChestAnimator::fields(engine::Fields& f) { f("type", type); }

std::string ChestAnimator::SpriteOf(ChestType type) {
    int i = toInt(type);
    // The names follow the order of the ChestType values. Kind 3 gives "chest_Gold", while -1 or
    // 11 falls back to "chest_Wood" instead of reading past the table.
    return std::string("chest_") + KIND_NAMES[i >= 0 && i < CHEST_TYPE_COUNT ? i : 0];
}

void ChestAnimator::SetInteger(const std::string& parameter, int value) {
    // Setting the same value again plays nothing, so a second jolt needs another state in between,
    // such as -1, which has no move of its own.
    if (parameter != "State" || value == state_) return;
    state_ = value;
    engine::GameObject* go = gameObject();
    switch (static_cast<ChestAnimState>(value)) {
        case ChestAnimState::Box_AppearWithOpenIdel:
        case ChestAnimState::Box_AppearWithIdealForCard:
            // The drop to 0.4 has to come before the tween, or a chest already at full size would
            // have nothing to grow through.
            go->transform().setLocalScale({0.4f, 0.4f, 1});
            engine::Tweens::scale(go, 1.0f, 0.35f);
            break;
        case ChestAnimState::ChestOpenForCard:
            engine::Tweens::punchScale(go, {0.12f, -0.08f, 0}, 0.35f, 6, 0.6f);
            break;
        case ChestAnimState::ChestOpenForLastCard:
            engine::Tweens::punchScale(go, {0.2f, -0.12f, 0}, 0.45f, 8, 0.6f);
            break;
        default:
            break;
    }
}

engine::GameObject* ChestAnimator::Picture(ChestType type, engine::GameObject* parent, const std::string& name) {
    auto* go = engine::GameObject::create(name, parent);
    auto* rt = go->addComponent<engine::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    auto* img = go->addComponent<engine::Image>();
    img->sprite = SpriteOf(type);
    img->preserveAspect = true;
    img->raycastTarget = false;
    return go;
}

ChestAnimator* ChestAnimator::Create(ChestType type, engine::GameObject* parent, int state) {
    auto* go = Picture(type, parent, "ChestObj");
    auto* anim = go->addComponent<ChestAnimator>();
    anim->type = type;
    anim->SetInteger("State", state);
    return anim;
}
