#pragma once
// Feeds Input from the SDL event queue: the mouse and fingers become touches (y flipped so it
// runs up from the bottom), Escape and the Android back key become KeyCode::Escape, minimising and
// restoring become app pause events (a window losing the keyboard to another is no app focus loss),
// closing the window asks the engine to quit.
// The only user of SDL on the input side; it pumps events in Phase::Input before Input::update.
namespace engine {

class SdlInput {
public:
    // Registers the pump (once). SDL video must already be initialised (the renderer does it).
    static void install();
    static void pump();
};

}  // namespace engine
