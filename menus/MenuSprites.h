#pragma once
// The catalogue's button and panel sprites the home screens switch between, by their old names.
namespace MenuSprites {
inline constexpr const char* imgBlackWithBorder = "ui_chest_slot";
inline constexpr const char* imgBtnYellow = "ui_chest_slot_open";
inline constexpr const char* imgBtnGreen = "ui_chest_slot_wait";
inline constexpr const char* imgBlackWithoutBorder = "ui_counter";
}  // namespace MenuSprites
