#pragma once
// The top bar's refresh without the home frame's header: coins, gems and experience are shown again
// when the frame exists, and nothing happens when it does not.
// Face: the game data refreshes the top bar after it changes coins, gems or experience, and redraws
// it after a cloud copy replaced the state.
void RefreshTopBar();
// The same after the whole state was replaced: the frame's texts in the current language, then the values.
void RedrawTopBar();
