#pragma once
// Stand-in for the campaign deck preview: the eight cards the picked level deals, a Fight button
// that starts the level and a cancel button back to the map. The deck screen itself is the cards
// screens' work.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelDeckPreview : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> imgCards;
    engine::Ref<engine::Text> txtTitle;
    int level = 0;

    void fields(engine::Fields& f) override;
    void awake() override;

    void SelectCurrentLevelCards(int levelIndex);
    bool isShown() const;
    void OnClickFight();
    void OnClickCancel();
};
