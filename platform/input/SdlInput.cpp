/*
 * Drains SDL's event queue once per frame and passes each event it knows to Input or Engine. Mouse
 * and finger positions are converted to pixels with y counted from the bottom. The left mouse
 * button feeds finger 0, while touches get ids from 1 up through a shared map that lasts from
 * finger down to finger up. It is registered at Feed, ahead of Input's read, so events reach the
 * state in the frame they are pumped.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

bool installed = false;
// SDL finger ids are large and device-specific; touches get small ids after the mouse's 0.
std::map<SDL_FingerID, int> fingerIds;

// Keys without a mapping give None, which the pump drops.
KeyCode keyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_DELETE: return KeyCode::Delete;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        default: return KeyCode::None;
    }
}

// SDL counts y from the top: with a height of 1080, y = 100 becomes 980.
Vec2 mousePos(int x, int y) { return {static_cast<float>(x), static_cast<float>(Input::screenHeight() - y)}; }

Vec2 fingerPos(float nx, float ny) {
    // SDL gives touches as 0..1 from the top, so ny = 0.25 at height 1080 becomes 810.
    return {nx * static_cast<float>(Input::screenWidth()), (1.0f - ny) * static_cast<float>(Input::screenHeight())};
}

// Registers an unknown finger as a side effect, under the lowest unused id. With 1 and 2 down,
// lifting 1 gives that id to the next finger.
int fingerId(SDL_FingerID f) {
    auto it = fingerIds.find(f);
    if (it != fingerIds.end()) return it->second;
    int id = 1;
    while (std::any_of(fingerIds.begin(), fingerIds.end(), [id](const auto& p) { return p.second == id; })) ++id;
    fingerIds[f] = id;
    return id;
}

}  // namespace

void SdlInput::install() {
    if (installed) return;
    installed = true;
    Engine::addSystem(Phase::Input, [] { pump(); }, input_order::Feed);
}

void SdlInput::pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: Engine::requestQuit(); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Another window taking the keyboard is no app focus loss on the desktop: the
                    // game keeps running there (a phone's focus loss comes with its pause).
                    case SDL_WINDOWEVENT_MINIMIZED: Engine::postPause(true); break;
                    case SDL_WINDOWEVENT_RESTORED: Engine::postPause(false); break;
                    // Applies at once, so pointer events later in the same pump are flipped with
                    // the new height.
                    case SDL_WINDOWEVENT_SIZE_CHANGED: Input::setScreenSize(e.window.data1, e.window.data2); break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches synthesised as mouse events arrive again as finger events.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::pointerDown(0, mousePos(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::pointerUp(0, mousePos(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only while the left button is held; hovering moves no touch.
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    Input::pointerMove(0, mousePos(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEWHEEL: {
                if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
                int mx = 0, my = 0;
                // The position comes from SDL's current mouse state, in window pixels from the
                // top, hence mousePos.
                SDL_GetMouseState(&mx, &my);
                // Flipped means the system has reversed the wheel values; the sign turns them
                // back.
                float sign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::scroll(mousePos(mx, my), {sign * static_cast<float>(e.wheel.x), sign * static_cast<float>(e.wheel.y)});
                break;
            }
            case SDL_FINGERDOWN: Input::pointerDown(fingerId(e.tfinger.fingerId), fingerPos(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERMOTION: Input::pointerMove(fingerId(e.tfinger.fingerId), fingerPos(e.tfinger.x, e.tfinger.y)); break;
            case SDL_FINGERUP:
                Input::pointerUp(fingerId(e.tfinger.fingerId), fingerPos(e.tfinger.x, e.tfinger.y));
                // Has to follow the lookup above: erased first, the finger would be registered
                // anew and could lift under another id.
                fingerIds.erase(e.tfinger.fingerId);
                break;
            case SDL_KEYDOWN:
                // Drops the system's auto-repeat, so holding a key queues one press.
                if (!e.key.repeat)
                    if (KeyCode k = keyOf(e.key.keysym.sym); k != KeyCode::None) Input::keyDown(k);
                break;
            case SDL_KEYUP:
                if (KeyCode k = keyOf(e.key.keysym.sym); k != KeyCode::None) Input::keyUp(k);
                break;
            // SDL's text is UTF-8, and Input queues its own copy, so reusing e for the next event
            // does no harm.
            case SDL_TEXTINPUT: Input::text(e.text.text); break;
            default: break;
        }
    }
}

}  // namespace engine
