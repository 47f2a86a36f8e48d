/*
 * Fills the labels of the player's and the opponent's stat pop-ups each time one is enabled. The
 * base panel does the drawing, and the two subclasses differ only in where values() takes its four
 * numbers from.
 */
#include "battle/HudPlayerStat.h"

#include <string>

#include "core/GloalConstants.h"
#include "core/PlayerProfileManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Text.h"

KR_COMPONENT(HudPlayerStat);
KR_COMPONENT(HudOnlinePlayerStat);

void PlayerStatPanel::fields(engine::Fields& f) {
    f("txtTotalGamesCount", txtTotalGamesCount);
    f("txtWinsCount", txtWinsCount);
    f("txtHighestTropiesCount", txtHighestTropiesCount);
    f("txtHighestWinStreakCount", txtHighestWinStreakCount);
    f("txtStats", txtStats);
    f("txtTotalGames", txtTotalGames);
    f("txtOnlineWin", txtOnlineWin);
    f("txtHighestTrophies", txtHighestTrophies);
    f("txtHighestWinStreak", txtHighestWinStreak);
}

void PlayerStatPanel::SetTxtLAll() {
    auto put = [](const engine::Ref<engine::Text>& t, const std::string& s) {
        // A label that is not set in the scene is skipped, so a panel with fewer texts still fills
        // the rest.
        if (auto* p = t.get()) {
            StringConstants::SetFont(p);
            p->text = s;
        }
    };
    // The position in the array carries the meaning: 0 total games, 1 wins, 2 highest trophies, 3
    // highest win streak. Both values() overrides must keep this order, or numbers land under the
    // wrong captions.
    const auto v = values();
    put(txtTotalGamesCount, std::to_string(v[0]));
    put(txtWinsCount, std::to_string(v[1]));
    put(txtHighestTropiesCount, std::to_string(v[2]));
    put(txtHighestWinStreakCount, std::to_string(v[3]));
    put(txtStats, StringConstants::Stats);
    put(txtTotalGames, StringConstants::Total_Games);
    put(txtOnlineWin, StringConstants::Online_Wins);
    put(txtHighestTrophies, StringConstants::Highest_Trophies);
    put(txtHighestWinStreak, StringConstants::Highest_Win_Streak);
}

std::array<int, 4> HudPlayerStat::values() const {
    using G = GloalConstants;
    return {G::GetMY_TOTAL_GAMES(), G::GetMy_WINS(), G::getMY_HIGHEST_TROPHY_OR_CUP(), G::GetMY_HIGHEST_WIN_STREAK()};
}

std::array<int, 4> HudOnlinePlayerStat::values() const {
    using P = PlayerProfileManager;
    // Read at the moment the panel is filled; a profile that changes while the panel is open shows
    // at the next SetTxtLAll.
    return {P::opponentTotalGames, P::opponentOnlineWins, P::opponentHighestTrophies, P::opponentHighestWinStreak};
}
