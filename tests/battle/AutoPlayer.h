#pragma once
// A sensible player for headless campaign battles: it only taps hand slots and holds a screen half
// to steer, as a person does, and reads the lane to decide. It answers what walks down the lane with
// the card that suits it (air, swarm, tank), spends before the bar fills, keeps the hero behind its
// own front and out of the enemy towers' reach, and pulls it back when hurt. CampaignSim plays one
// level with it on a seed.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/EnemyType.h"

class AutoPlayer {
public:
    explicit AutoPlayer(uint32_t seed);
    // One decision round; call once per fixed step, before the frame.
    void step();
    // Lets go of the screen (the battle is over).
    void release();

private:
    struct Lane;
    Lane read() const;
    int chooseSlot(const Lane& lane) const;
    int steer(const Lane& lane) const;
    void hold(int direction);

    std::mt19937 rng_;
    double nextDecision_ = 0;
    int held_ = 0;
};

class CampaignSim {
public:
    struct Result {
        bool won = false;
        bool finished = false;  // a result came before the cap
        int crowns = 0, enemyCrowns = 0;
        float seconds = 0;
        float heroLow = 1;  // lowest hero health, as a share of the full bar
    };
    // Plays script level `level` (its easy twin when easy) on a seed, from a fresh data folder,
    // headless on the fixed clock, until the result or the level's time plus 150 s.
    static Result play(int level, bool easy, uint32_t seed);
};
