#pragma once
// A reward fly-in: a burst of icons from a source to a top-bar counter. The counter shows the old
// amount while icons fly and the new one once the last has landed. The target's name says what
// flies: "coin", "gem", "cup" (trophies) or "crown" (experience).
// Face: the card tiles fly an upgrade's XP to the top bar with it.
#include <string>
#include <vector>

#include "platform/engine/Component.h"

class ImgObjTraval;

class CointTrail : public engine::Component {
public:
    engine::Ref<engine::GameObject> posStart;
    engine::Ref<engine::GameObject> posEnd;
    std::string img;
    std::vector<engine::Ref<ImgObjTraval>> list;
    engine::Ref<engine::GameObject> cupsTrailObj;
    bool isWaitPlySound = false;
    engine::Ref<engine::GameObject> parant;

    void fields(engine::Fields& f) override;
    void start() override;
    void update() override;
    void onDisable() override;

    void Reset(engine::GameObject* start, engine::GameObject* end);
    void SetParent(engine::GameObject* parent);
    void SetImgSprite(const std::string& sprite) { img = sprite; }

    // What a target name means.
    struct Kind {
        int startSound;   // a SOUND value, -1 for none
        int arriveSound;
        bool growOnTheWay;
    };
    static Kind KindOf(const std::string& targetName);

private:
    void Counter(bool isOver) const;
    void Finish();
    bool finished_ = false;
    double soundFreeAt_ = 0;
};
