#pragma once
// A stand-alone screen on which the player puts eight character tiles from a tray onto a table in
// an order of their own (tiles are `Draggable`, the table and the tray `DropZone`s); the order is
// kept in the preferences and a full table goes home.
#include <array>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}

class CharactorSelectionHelper : public engine::Component {
public:
    static constexpr const char* key = "charactor";
    static constexpr int TableSize = 8;

    engine::Ref<engine::GameObject> tableTop, tableBottom;
    engine::Ref<engine::Text> childrensCount;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void fixedUpdate() override;

    // The tiles on the table, in order (a drag's gap is not one).
    std::vector<engine::GameObject*> tableTiles() const;

    // The stored order; when any entry is missing, the default 0..7, stored again in full.
    static std::array<int, TableSize> getLoadedCharactors();
    // Moves the first tray tile with that number onto the table.
    void checkChildrenAndPlace(int playerIndex);
    // Stores the table's order; a full table goes home.
    void savePlayerPrefeb();
};
