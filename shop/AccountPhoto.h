#pragma once
// The account photo's download without the sign-in's header.
// Face: the game data's start-up downloads the photo of a player signed in on an earlier run.
#include <string>

// Downloads the picture at the address and, when it is one, makes it the player's photo.
void DownloadAccountPhoto(const std::string& url);
