/*
 * Queues raw pointer, key, text and wheel events and turns them into state that can be polled, one
 * batch per update. The feeder calls append to the queue in the shared State; update clears last
 * frame's edges, replays the queue in order, and then picks the finger that acts as mouse button
 * 0. A finger or key that has begun or ended in this update is done for the frame, and its further
 * events wait for the next one. Feeders therefore have to run before update, and readers after it.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <set>

#include "platform/engine/Engine.h"

namespace engine {
namespace {

struct Pending {
    enum Type { Down, Move, Up, KeyDown, KeyUp, Text, Scroll } type;
    // Stays 0 for key, text and scroll entries, so a search by finger id has to check the type as
    // well.
    int id = 0;
    Vec2 pos;
    KeyCode key = KeyCode::None;
    std::string text;
    Vec2 scrollBy{};
};

constexpr size_t KeyCount = static_cast<size_t>(KeyCode::Count);

struct State {
    // Kept in the order the fingers went down, so the front one is the oldest.
    std::vector<Touch> touches;
    std::vector<Pending> queue;
    // held lasts from frame to frame, while down and up are edges that update clears.
    std::array<bool, KeyCount> held{}, down{}, up{};
    std::string typed;
    Vec2 scrolled, scrollAt;
    Vec2 lastPointer;
    int primaryId = -1;  // finger seen as mouse button 0
    bool primaryDown = false, primaryUp = false;
    int width = 1920, height = 1080;
    bool installed = false;
};

// Built on first use, so a call made during static initialisation still finds a constructed State.
State& st() {
    static State s;
    return s;
}

// Clamps to the last slot, so an out-of-range KeyCode can't index past the arrays.
size_t keyIndex(KeyCode k) { return std::min(static_cast<size_t>(k), KeyCount - 1); }

// The pointer goes into the touches vector and is valid until a touch is added or removed.
Touch* findTouch(int id) {
    for (auto& t : st().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

}  // namespace

int Input::touchCount() { return static_cast<int>(st().touches.size()); }

Touch Input::getTouch(int index) {
    auto& t = st().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

// The reference stays bound to the live vector, so its contents change at the next update; copy it
// to keep a frame's touches.
const std::vector<Touch>& Input::touches() { return st().touches; }

bool Input::getMouseButton(int button) {
    if (button != 0) return false;
    auto& s = st();
    const Touch* t = s.primaryId >= 0 ? findTouch(s.primaryId) : nullptr;
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool Input::getMouseButtonDown(int button) { return button == 0 && st().primaryDown; }
bool Input::getMouseButtonUp(int button) { return button == 0 && st().primaryUp; }
// Holds the last primary position after the finger has lifted.
Vec2 Input::mousePosition() { return st().lastPointer; }

bool Input::getKey(KeyCode k) { return st().held[keyIndex(k)] || st().down[keyIndex(k)]; }
bool Input::getKeyDown(KeyCode k) { return st().down[keyIndex(k)]; }
bool Input::getKeyUp(KeyCode k) { return st().up[keyIndex(k)]; }
const std::string& Input::inputString() { return st().typed; }

int Input::screenWidth() { return st().width; }
int Input::screenHeight() { return st().height; }
// Takes effect at once, not through the queue; sizes below 1 become 1.
void Input::setScreenSize(int w, int h) {
    st().width = std::max(1, w);
    st().height = std::max(1, h);
}

void Input::pointerDown(int id, Vec2 pos) { st().queue.push_back({Pending::Down, id, pos, KeyCode::None, {}}); }
void Input::pointerMove(int id, Vec2 pos) { st().queue.push_back({Pending::Move, id, pos, KeyCode::None, {}}); }
void Input::pointerUp(int id, Vec2 pos) { st().queue.push_back({Pending::Up, id, pos, KeyCode::None, {}}); }
void Input::keyDown(KeyCode k) { st().queue.push_back({Pending::KeyDown, 0, {}, k, {}}); }
void Input::keyUp(KeyCode k) { st().queue.push_back({Pending::KeyUp, 0, {}, k, {}}); }
void Input::text(const std::string& utf8) { st().queue.push_back({Pending::Text, 0, {}, KeyCode::None, utf8}); }
void Input::scroll(Vec2 pos, Vec2 notches) {
    Pending p{Pending::Scroll, 0, pos, KeyCode::None, {}};
    p.scrollBy = notches;
    st().queue.push_back(p);
}
Vec2 Input::scrollDelta() { return st().scrolled; }
Vec2 Input::scrollPosition() { return st().scrollAt; }

bool Input::fingerDown(int id) {
    // The last queued transition wins; otherwise what the finger does now.
    auto& q = st().queue;
    // Walks from newest to oldest. With Down, Up queued for finger 0 the Up is met first and the
    // finger counts as free, even if it is still in touches.
    for (auto it = q.rbegin(); it != q.rend(); ++it) {
        if (it->id != id) continue;
        if (it->type == Pending::Down) return true;
        if (it->type == Pending::Up) return false;
    }
    const Touch* t = findTouch(id);
    return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

// Looks at queued downs too, so two fingers started before the same update get different ids,
// provided the first one's pointerDown is queued before the second asks.
int Input::freeFingerId() {
    for (int id = 0;; ++id)
        if (!fingerDown(id)) return id;
}

void Input::install() {
    if (st().installed) return;
    st().installed = true;
    Engine::addSystem(Phase::Input, [] { update(); }, input_order::Read);
}

void Input::update() {
    auto& s = st();
    // Last frame's ended touches go; the rest rest until something moves them.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.down.fill(false);
    s.up.fill(false);
    s.typed.clear();
    s.scrolled = {};
    s.primaryDown = s.primaryUp = false;

    // Filled apart from the queue, since appending to the queue while looping over it would
    // invalidate the iteration.
    std::vector<Pending> later;
    std::set<int> fingerDone;  // fingers that began or ended this frame
    std::set<KeyCode> keyDone;
    for (auto& e : s.queue) {
        switch (e.type) {
            case Pending::Down:
            case Pending::Move:
            case Pending::Up: {
                // Also holds back moves, which keeps a finger's events in order. Down, Move, Up in
                // one batch gives Began now, then Move and Up together as Ended on the next frame.
                if (fingerDone.count(e.id)) {
                    later.push_back(e);
                    break;
                }
                Touch* t = findTouch(e.id);
                if (e.type == Pending::Down) {
                    if (t) {  // a down without an up: treat the old one as released first
                        // The repeated down waits a frame; by then the ended touch has been erased
                        // and the id can begin again.
                        t->phase = TouchPhase::Ended;
                        fingerDone.insert(e.id);
                        later.push_back(e);
                        break;
                    }
                    s.touches.push_back({e.id, e.pos, {}, TouchPhase::Began});
                    fingerDone.insert(e.id);
                } else if (t) {
                    // Sums the moves of one frame: from x = 10, moves to 14 and then 11 leave a
                    // delta of 1.
                    t->deltaPosition += e.pos - t->position;
                    t->position = e.pos;
                    if (e.type == Pending::Up) {
                        t->phase = TouchPhase::Ended;
                        fingerDone.insert(e.id);
                    } else if (t->deltaPosition.x != 0 || t->deltaPosition.y != 0) {
                        t->phase = TouchPhase::Moved;
                    }
                }
                break;
            }
            case Pending::KeyDown:
            case Pending::KeyUp: {
                size_t k = keyIndex(e.key);
                if (keyDone.count(e.key)) {
                    later.push_back(e);
                    break;
                }
                if (e.type == Pending::KeyDown) {
                    // A repeated down for a held key makes no new edge and doesn't mark the key
                    // done, so a release behind it still counts in this frame.
                    if (!s.held[k]) {
                        s.down[k] = true;
                        keyDone.insert(e.key);
                    }
                    s.held[k] = true;
                } else if (s.held[k]) {
                    // A release for a key that isn't held is dropped.
                    s.held[k] = false;
                    s.up[k] = true;
                    keyDone.insert(e.key);
                }
                break;
            }
            case Pending::Text:
                s.typed += e.text;
                break;
            case Pending::Scroll:
                s.scrolled += e.scrollBy;
                s.scrollAt = e.pos;
                break;
        }
    }
    s.queue = std::move(later);

    // The primary pointer is the oldest finger; a new one is taken when it lifts.
    const Touch* primary = s.primaryId >= 0 ? findTouch(s.primaryId) : nullptr;
    if (!primary && !s.touches.empty()) {
        primary = &s.touches.front();
        s.primaryId = primary->fingerId;
    }
    if (primary) {
        s.lastPointer = primary->position;
        // Taken from the phase, so a finger that takes over while already down gives no press,
        // though its lift still gives an up.
        s.primaryDown = primary->phase == TouchPhase::Began;
        s.primaryUp = primary->phase == TouchPhase::Ended || primary->phase == TouchPhase::Canceled;
        if (s.primaryUp) s.primaryId = -1;
    } else {
        s.primaryId = -1;
    }
}

void Input::reset() {
    auto& s = st();
    // The engine keeps its registered system through a reset; losing this flag would let install
    // add a second update per frame.
    bool installed = s.installed;
    s = State{};
    s.installed = installed;
}

}  // namespace engine
