#pragma once
// Keys the game reads. Escape doubles as the phone's back key.
namespace engine {

enum class KeyCode {
    None,
    Escape,  // the back key
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Count
};

}  // namespace engine
