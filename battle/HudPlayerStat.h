#pragma once
// The two stat pop-ups of the online battle HUD: total games, online wins, highest trophies and
// highest win streak, of the player (from the game data) and of the opponent (from its profile).
#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"

namespace engine {
class Text;
}

class PlayerStatPanel : public engine::Component {
public:
    engine::Ref<engine::Text> txtTotalGamesCount, txtWinsCount, txtHighestTropiesCount, txtHighestWinStreakCount;
    engine::Ref<engine::Text> txtStats, txtTotalGames, txtOnlineWin, txtHighestTrophies, txtHighestWinStreak;

    void fields(engine::Fields& f) override;
    void onEnable() override { SetTxtLAll(); }
    void SetTxtLAll();

protected:
    // Total games, wins, highest trophies, highest win streak.
    virtual std::array<int, 4> values() const = 0;
};

class HudPlayerStat : public PlayerStatPanel {
public:
    static inline HudPlayerStat* instance = nullptr;
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

protected:
    std::array<int, 4> values() const override;
};

class HudOnlinePlayerStat : public PlayerStatPanel {
public:
    static inline HudOnlinePlayerStat* instance = nullptr;
    void awake() override { instance = this; }
    void onDestroy() override {
        if (instance == this) instance = nullptr;
    }

protected:
    std::array<int, 4> values() const override;
};
