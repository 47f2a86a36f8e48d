// The battle controller's elixir: the charge, the bars and their effects, and which cards it pays for.
#include "battle/EnemySpwaner.h"

#include <algorithm>
#include <cmath>


#include "battle/OfflineLevels.h"
#include "core/GloalConstants.h"
#include "core/SOUND.h"
#include "core/SoundManager.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Scrollbar.h"
#include "battle/EnemySpwanerInternal.h"

using namespace enemy_spwaner;

// ---- elixir --------------------------------------------------------------------------------------

double EnemySpwaner::chargeFraction() const {
    // The interval is zero until the collection loop sets it, so this also prevents a division by
    // zero.
    if (timeBarUpdate <= 0) return 0;
    // With an interval of 2.8 s, 1.4 s after its start gives 0.5. The result is not limited to
    // 0..1 here; refreshBars clamps the bar length itself.
    double f = (GetCurrentTime() - initialTimeBar) / timeBarUpdate;
    return std::isfinite(f) ? f : 0;
}

float EnemySpwaner::elixirInterval(double elapsed) const {
    // With the default 60 and 180 s, 30 s elapsed gives 2.8, 100 s gives 1.4 and 200 s gives 0.7.
    // Once isFirstWaitTime is false the answer is 1.4 at any time. The half step keeps a reading
    // just past a boundary in the earlier phase.
    if (isFirstWaitTime && elapsed <= timeWait2Sec + engine::Time::HalfStep) return 2.8f;
    if (elapsed <= timeWait3Sec + engine::Time::HalfStep || !isFirstWaitTime) return 1.4f;
    return 0.7f;
}

void EnemySpwaner::setDefaultElixer() {
    elixir = OfflineLevels::tutorialBattle() ? 8 : 6;
    SetElixer();
    setBars();
}

void EnemySpwaner::SetElixer() {
    if (auto* t = txtElixer.get()) t->text = std::to_string(elixir);
}

void EnemySpwaner::setBars() {
    // The cast keeps this from being an integer division, which would give 0 for every total below
    // the cap; 6 points give 0.6.
    const float share = elixir / static_cast<float>(MAX_ELIXIR);
    if (auto* b = scrollbar.get()) b->setSize(share);
    if (auto* b = scrollbarInner.get()) b->setSize(share);
}

void EnemySpwaner::refreshBars() {
    // Only the inner bar shows the running charge; the outer one stays at whole points. With 6
    // points and half an interval gone the inner bar is 0.65 long and the cards are clipped for
    // 6.5. The division by 10 must match MAX_ELIXIR.
    const double f = chargeFraction();
    if (auto* b = scrollbarInner.get())
        b->setSize(static_cast<float>(std::clamp(elixir / static_cast<double>(MAX_ELIXIR) + f / 10, 0.0, 1.0)));
    setButtonsClip(static_cast<float>(elixir + f));
}

engine::Coroutine EnemySpwaner::StartElaxirCollection() {
    setDefaultElixer();
    fillAllButtons();
    while (isGameRunning) {
        // A pause is noticed only between intervals and is then polled every half second, with no
        // new interval started meanwhile.
        if (LoadingScene::IS_OFFLINE_MODE && GloalConstants::IS_PAUSE) {
            co_await engine::WaitForSeconds(0.5f);
            continue;
        }
        timeGameStarted = GetCurrentTime() - initialTimeCaptured;
        // The length is chosen once per interval, so a phase change takes effect from the next
        // one. It is set together with initialTimeBar before the wait, because chargeFraction
        // reads both.
        timeBarUpdate = elixirInterval(timeGameStarted);
        initialTimeBar = GetCurrentTime();
        co_await engine::WaitForSeconds(timeBarUpdate);
        // The battle may have ended during the wait; no point is added then.
        if (!isGameRunning) break;
        // Two separate checks, so the turn that raises 9 to 10 also starts the full-bar effects.
        // At the cap the loop keeps running and repeats them.
        if (elixir < MAX_ELIXIR) addElixirPoint();
        if (elixir >= MAX_ELIXIR) elixirBarFullEffects();
    }
}

void EnemySpwaner::addElixirPoint() {
    // Cleared with each new point, so the full-bar notice can appear again at the next filling.
    isElixerBarFullTextVisible = false;
    SoundManager::Play(SOUND::ELIXER_COLLECTION);
    ++elixir;
    if (auto* t = txtElixer.get()) engine::Tweens::shakeScale(t->gameObject(), 0.5f, 0.15f, 7, 0);
    SetElixer();
    setBars();
    // Started after setBars, because it briefly sets the outer bar longer than the value written
    // there.
    startCoroutine(barEffect(false));
}

void EnemySpwaner::elixirBarFullEffects() {
    if (auto* t = txtElixer.get()) engine::Tweens::shakeScale(t->gameObject(), 0.5f, 0.15f, 7, 0);
    startCoroutine(barEffect(true));
    startCoroutine(BarShineEffect());
    // The notice once per filling; the rest repeats at every interval while full.
    if (!isElixerBarFullTextVisible) {
        isElixerBarFullTextVisible = true;
        startCoroutine(ElixerBarFull());
    }
    // Lasts one interval, so the shake started at the next interval's end follows on from it.
    setDoShake(timeBarUpdate);
}

engine::Coroutine EnemySpwaner::barEffect(bool isOuterObj) {
    if (isOuterObj) {
        engine::Ref<engine::GameObject> frame = barObjectOuter;
        if (!frame) co_return;
        engine::Tweens::scale(frame.get(), engine::Vec3{1.01f, 1.1f, 1}, 0.1f);
        co_await engine::WaitForSeconds(0.1f);
        // The frame is checked again because it may have been destroyed during the wait.
        if (frame) engine::Tweens::scale(frame.get(), engine::Vec3{1, 1, 1}, 0.1f);
        co_return;
    }
    auto* bar = scrollbar.get();
    // Zero elixir must leave here, as the overshoot divides by it. With 5 points the bar goes to
    // 0.53 and then settles at 0.5.
    if (!bar || elixir <= 0) co_return;
    // A little past the point, then back: the bar jumps to its new length.
    bar->setSize(elixir / 10.0f + 0.025f + 0.025f / static_cast<float>(elixir));
    engine::Tweens::punchScale(bar->gameObject(), {0.015f, 0.015f, 0.015f}, 0.105f, 10, 1);
    co_await engine::WaitForSeconds(0.05f);
    // The total is read afresh, so a card paid for during the short wait is already taken into
    // account.
    if (auto* b = scrollbar.get()) b->setSize(elixir / 10.0f);
}

engine::Coroutine EnemySpwaner::BarShineEffect() {
    engine::Ref<engine::GameObject> shine = imgBarShine;
    auto* rt = rectOf(shine.get());
    if (!rt || !shine->parent()) co_return;
    shine->setActive(true);
    // The start is stored once, since each run leaves the streak at its far end and the next must
    // rewind to the original place.
    if (!defaltXTaken) {
        defaltX = rt->anchoredPosition.x;
        defaltXTaken = true;
    }
    rt->anchoredPosition.x = defaltX;
    // From its start to two of its own widths past the bar's right end, in the bar's units.
    const float barWidth = engine::RectTransform::frameOf(shine->parent()).size.x;
    const float ownWidth = rt->size().x;
    // Positions count from the anchor, so this is the bar's left edge as seen from there. A bar
    // 400 wide, anchored at 0.5, with a streak 50 wide gives -200 and a target of 300.
    const float barLeft = -rt->anchorMin.x * barWidth;
    engine::Tweens::to(rt, std::function<float()>([rt] { return rt->anchoredPosition.x; }),
                       std::function<void(float)>([rt](float x) { rt->anchoredPosition.x = x; }),
                       barLeft + barWidth + 2 * ownWidth, 1);
    co_await engine::WaitForSeconds(1);
    if (shine) shine->setActive(false);
}

engine::Coroutine EnemySpwaner::ElixerBarFull() {
    auto* t = txtElixerBarFull.get();
    if (!t) co_return;
    t->gameObject()->setActive(true);
    // Made transparent before the fade in, so the text does not flash at full strength.
    setAlpha(t, 0);
    engine::Tweens::fade(t, 1.0f, 1);
    co_await engine::WaitForSeconds(1);
    startCoroutine(ElixerBarFullAndDisable());
}

engine::Coroutine EnemySpwaner::ElixerBarFullAndDisable() {
    auto* t = txtElixerBarFull.get();
    if (!t) co_return;
    engine::Tweens::fade(t, 0.0f, 1);
    // Waits out the fade before hiding the object, which would otherwise cut it short.
    co_await engine::WaitForSeconds(1);
    if (auto* n = txtElixerBarFull.get()) n->gameObject()->setActive(false);
}

void EnemySpwaner::setDoShake(float time) {
    if (elixir < MAX_ELIXIR) return;
    for (auto& s : buttonList) s.DoShakeImage(time);
}

engine::Coroutine EnemySpwaner::waitNextAllieColor() {
    co_await engine::WaitForSeconds(0.5f);
    if (auto* p = nextAllieToSpwan.get()) p->color = engine::Color::white();
}

void EnemySpwaner::setButtonsAvailability() {
    // A slot holding Nun stays disabled whatever its cost.
    for (auto& s : buttonList) s.setEnabled(s.info.enemytype != EnemyType::Nun && elixir >= s.info.prize);
}

void EnemySpwaner::setButtonsClip(float elixer) {
    // Only cards the whole points cannot pay for are clipped, and the second test keeps the
    // division valid. A cost of 8 at 6.5 elixir gives 81.25 percent.
    for (auto& s : buttonList)
        if (s.info.prize > elixir && s.info.prize > 0) s.SetImageClip(elixer * 100 / s.info.prize);
}
