#pragma once
// Touches, the mouse view of the primary touch, keys and the screen size, read once per frame.
// Feeders (SdlInput, ScriptRunner) queue raw events; Input::update turns them into this frame's
// state at the start of Phase::Input. A finger that goes down and up between two frames still
// reports Began on one frame and Ended on the next, so no tap is lost.
#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace engine {

// Order of the systems in Phase::Input: feeders, then the read, then the UI pass.
namespace input_order {
inline constexpr int Feed = -300;    // SdlInput pump
inline constexpr int Script = -250;  // ScriptRunner
inline constexpr int Read = -100;    // Input::update
inline constexpr int Ui = 0;         // EventSystem
}  // namespace input_order

class Input {
public:
    static int touchCount();
    static Touch getTouch(int index);  // index in [0, touchCount)
    static const std::vector<Touch>& touches();

    // The primary pointer (the oldest finger) seen as mouse button 0.
    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static Vec2 mousePosition();

    static bool getKey(KeyCode k);
    static bool getKeyDown(KeyCode k);
    static bool getKeyUp(KeyCode k);
    // Text typed this frame (UTF-8).
    static const std::string& inputString();
    // Mouse wheel turned this frame, in notches (y up: away from the user), and where the pointer was.
    static Vec2 scrollDelta();
    static Vec2 scrollPosition();

    // Screen size in pixels: the window's, or 1920x1080 headless.
    static int screenWidth();
    static int screenHeight();
    static void setScreenSize(int w, int h);

    // Feeders.
    static void pointerDown(int fingerId, Vec2 pos);
    static void pointerMove(int fingerId, Vec2 pos);
    static void pointerUp(int fingerId, Vec2 pos);
    static void keyDown(KeyCode k);
    static void keyUp(KeyCode k);
    static void text(const std::string& utf8);
    static void scroll(Vec2 pos, Vec2 notches);
    static bool fingerDown(int fingerId);  // held now or queued to go down
    static int freeFingerId();

    // Registers update() in Phase::Input (once).
    static void install();
    static void update();
    // Tests: drop every touch, key and queued event; screen back to 1920x1080.
    static void reset();
};

}  // namespace engine
