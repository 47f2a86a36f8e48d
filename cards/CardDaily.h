#pragma once
// One day tile of the daily reward: "Day n", the reward's icon and amount, green once past,
// yellow for today; it pays its own reward.
#include "battle/OfflineLevels.h"
#include "platform/engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CardDaily : public engine::Component {
public:
    engine::Ref<engine::Image> imgBG, imgIcon;
    engine::Ref<engine::Text> txtDay, txtCount;
    int day = 0;
    DailyRewordType type = DailyRewordType::COINS;
    int count = 0;

    void fields(engine::Fields& f) override;
    void Reset(int dayNumber, DailyRewordType rewardType, int amount, int currentDay);
    bool IsCurrency() const { return type == DailyRewordType::COINS || type == DailyRewordType::GEMS; }
    // Pays the tile: coins or gems times the multiplier (then the Battle page), or opens its chest.
    void CollectReword(int multiplier) const;
};
