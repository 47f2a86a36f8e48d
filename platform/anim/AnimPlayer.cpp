/*
 * Plays a single clip by name and passes its events to subscribers; play and stop raise
 * generation_, by which advance notices that a handler changed the playback.
 */
#include "platform/anim/AnimPlayer.h"

#include "platform/anim/Skeleton.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace engine {

KR_COMPONENT(AnimPlayer);

void AnimPlayer::fields(Fields& f) {
    f("clip", startClip_);
    f("loop", startLoop_);
    f("timeScale", timeScale_);
}

void AnimPlayer::start() {
    if (!played_ && !startClip_.empty()) play(startClip_, startLoop_);
}

bool AnimPlayer::play(const std::string& clip, bool loop) {
    // Set even if the clip turns out to be missing, so start will not replace an explicit request
    // with the configured clip.
    played_ = true;
    ++generation_;
    Skeleton* sk = skeleton();
    if (sk) sk->load();
    const AnimClip* c = sk ? sk->findClip(clip) : nullptr;
    if (!c) {
        log::warning(gameObject()->path() + ": no animation \"" + clip + "\" to play");
        return false;
    }
    track_ = {clip, loop, 0};
    playback_.start(c, loop);
    sk->setCurrentClip(clip);
    return true;
}

void AnimPlayer::stop() {
    ++generation_;
    // track_ is kept, so currentClip still names the stopped clip.
    playback_.stop();
}

void AnimPlayer::advance(float dt) {
    uint64_t gen = generation_;
    playback_.advance(static_cast<double>(dt) * timeScale_, [this, gen](const AnimEventDef& ev) {
        track_.time = playback_.time();
        // Subscribers get a copy because one of them may call play, which overwrites track_.
        AnimTrackEntry track = track_;
        events.invoke(track, ev);
        return generation_ == gen && isActiveAndEnabled();
    });
    if (generation_ == gen) track_.time = playback_.time();
}

}  // namespace engine
