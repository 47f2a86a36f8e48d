#pragma once
// Stand-in for a chest kind's animated model until the chest art has its own animation: the kind's
// picture filling its holder, and the clips by name as small moves of that picture.
#include <string>

#include "core/ChestType.h"
#include "platform/engine/Component.h"

class ChestModel : public engine::Component {
public:
    ChestType type = ChestType::Wood;
    std::string clip;

    void fields(engine::Fields& f) override;
    // "Box_Idal_For_Card", "Idle" or "Box_Single_Image_Idal".
    void Play(const std::string& name);

    // A new model of the kind under parent, filling it (the catalogue's chest copy).
    static engine::GameObject* Create(ChestType type, engine::GameObject* parent);
};
