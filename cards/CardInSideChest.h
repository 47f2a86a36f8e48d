#pragma once
// One tile of the chest's summary grid: the entry's picture and "+count".
#include "core/EnemyType.h"
#include "platform/engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CardInSideChest : public engine::Component {
public:
    engine::Ref<engine::Image> imgCardBGEnemy;
    engine::Ref<engine::Text> txtCardCount;

    void fields(engine::Fields& f) override;
    void Reset(EnemyType enemyCardType, int cardCount);
};
