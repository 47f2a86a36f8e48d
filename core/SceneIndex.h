#pragma once
// Build indexes of the scenes as the game loads them. Index 4 is never loaded.
enum class SceneIndex : int {
    Logo = 0,
    Home = 1,
    Battle = 2,
    Loading = 3,
    Matchmaking = 5,
};

inline constexpr int toIndex(SceneIndex s) { return static_cast<int>(s); }
