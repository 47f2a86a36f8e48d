/*
 * Plays the banner that announces a taken crown. The static entry point passes the side and count
 * to the registered banner, and does nothing when there is none. show() puts all images back to
 * their starting look, then runs two things side by side: the strips' fade and the timed crown
 * sequence. The sequence ends by starting the delayed hide.
 */
#include "battle/HudTowerDistroy.h"

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"

KR_COMPONENT(HudTowerDistroy);

namespace {
void punch(engine::Image* i, float by) {
    if (i) engine::Tweens::punchScale(i->gameObject(), {by, by, by}, 0.5f, 10, 1);
}
void fadeIn(engine::Image* i, float seconds) {
    if (i) engine::Tweens::fade(i, 1.0f, seconds);
}
// Offline mode alone is not enough to tell a campaign battle, since the bot-match flag has to be
// off too.
bool campaign() { return LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode; }
}  // namespace

void HudTowerDistroy::fields(engine::Fields& f) {
    f("txtName", txtName);
    f("imgBlueStrip", imgBlueStrip);
    f("imgBlueStrip1", imgBlueStrip1);
    f("imgRedStrip", imgRedStrip);
    f("imgRedStrip1", imgRedStrip1);
    f("imgCrownBlack1", imgCrownBlack1);
    f("imgCrownBlack2", imgCrownBlack2);
    f("imgCrownBlack3", imgCrownBlack3);
    f("imgCrownBlue1", imgCrownBlue1);
    f("imgCrownBlue2", imgCrownBlue2);
    f("imgCrownBlue3", imgCrownBlue3);
    f("imgCrownRed1", imgCrownRed1);
    f("imgCrownRed2", imgCrownRed2);
    f("imgCrownRed3", imgCrownRed3);
    f("imgCrossBo", imgCrossBo);
    f("imgTower", imgTower);
    f("imgTimer", imgTimer);
    f("defultColor", defultColor);
    f("defultClolorBlack", defultClolorBlack);
}

void HudTowerDistroy::awake() { instance_ = this; }

void HudTowerDistroy::onDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void HudTowerDistroy::start() {
    StringConstants::SetFont(txtName);
    // Hidden until a crown is taken (a banner asked for before the first frame keeps showing).
    if (shown.empty()) gameObject()->setActive(false);
}

void HudTowerDistroy::SetActiveAndCrownCount(bool isHeroCrown, int countCrown) {
    if (instance_) instance_->show(isHeroCrown, countCrown);
}

// Position k holds crown k + 1. An entry is null when the scene lacks that image, so users of the
// list must allow for it.
std::vector<engine::Image*> HudTowerDistroy::crownImages(bool hero) const {
    if (hero && campaign()) return {imgCrossBo.get(), imgTower.get(), imgTimer.get()};
    if (hero) return {imgCrownBlue1.get(), imgCrownBlue2.get(), imgCrownBlue3.get()};
    return {imgCrownRed1.get(), imgCrownRed2.get(), imgCrownRed3.get()};
}

void HudTowerDistroy::reset() {
    for (auto* i : {imgCrownBlue1.get(), imgCrownBlue2.get(), imgCrownBlue3.get(), imgCrownRed1.get(),
                    imgCrownRed2.get(), imgCrownRed3.get(), imgCrossBo.get(), imgTower.get(), imgTimer.get(),
                    imgBlueStrip.get(), imgBlueStrip1.get(), imgRedStrip.get(), imgRedStrip1.get()})
        engine::show(i, false);
    // The empty slots are not hidden, only recoloured; with the default colour's alpha of 0 they
    // vanish until crownSequence fades each one in.
    for (auto* i : {imgCrownBlack1.get(), imgCrownBlack2.get(), imgCrownBlack3.get()})
        if (i) i->color = defultClolorBlack;
}

void HudTowerDistroy::show(bool hero, int count) {
    // Recorded before anything else because start() hides the object while this list is empty.
    shown.emplace_back(hero, count);
    gameObject()->setActive(true);
    reset();
    // Both fields must be set before the sequence starts, since it takes its side and count from
    // them.
    countCrown = count;
    isHeroCrown = hero;
    startCoroutine(crownSequence());
    for (auto* s : hero ? std::vector<engine::Image*>{imgBlueStrip.get(), imgBlueStrip1.get()}
                        : std::vector<engine::Image*>{imgRedStrip.get(), imgRedStrip1.get()}) {
        if (!s) continue;
        engine::show(s, true);
        // The default colour has alpha 0, which gives the one-second fade something to raise. The
        // colour set by an earlier banner would already be opaque.
        s->color = defultColor;
        fadeIn(s, 1);
    }
}

engine::Coroutine HudTowerDistroy::crownSequence() {
    const std::vector<engine::Image*> crowns = crownImages(isHeroCrown);
    // Kept in locals because another banner may overwrite the fields while this sequence is
    // waiting.
    const int count = countCrown;
    const bool hero = isHeroCrown;
    auto crown = [&](int k, float by) {
        // k counts from 0, so a count of 2 shows crowns 0 and 1 and skips crown 2, as 2 < 3. A
        // count above 3 looks the same as 3.
        if (count < k + 1) return;
        engine::show(crowns[static_cast<size_t>(k)], true);
        punch(crowns[static_cast<size_t>(k)], by);
    };
    fadeIn(imgCrownBlack1.get(), 0.3f);
    punch(imgCrownBlack1.get(), 0.1f);
    co_await engine::WaitForSeconds(0.2);
    crown(0, 0.15f);
    fadeIn(imgCrownBlack2.get(), 0.3f);
    punch(imgCrownBlack2.get(), 0.1f);
    co_await engine::WaitForSeconds(0.2);
    // The strongest punch marks the third crown, and on the enemy side the second one as well.
    crown(1, hero ? 0.15f : 0.25f);
    fadeIn(imgCrownBlack3.get(), 0.2f);
    punch(imgCrownBlack3.get(), 0.1f);
    co_await engine::WaitForSeconds(0.2);
    crown(2, 0.25f);
    // All three waits run whatever the count is, so the hide is started about 0.6 s in and the
    // banner goes at about 2.1 s, even for a single crown.
    startCoroutine(hideLater());
}

engine::Coroutine HudTowerDistroy::hideLater() {
    co_await engine::WaitForSeconds(1.5);
    gameObject()->setActive(false);
}
