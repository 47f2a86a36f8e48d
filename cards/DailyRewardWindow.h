#pragma once
// The daily reward's window without the screen's header.
// Face: the game data starts the first window when a saved game with the tutorial battle done is
// read on a device that never showed the first-run screens.
// Keeps a stored window start; starts a window at the server's now when none is stored and the
// server has answered.
void StartDailyRewardWindow();
