/*
 * Answers level, reward and trophy questions from fixed tables, choosing rows by level, cups,
 * experience level or week. The campaign and tutorial flags are consulted first, because they
 * switch trophies off, pick the coin table or replace a level's own data. A small shared state
 * sits beside the tables: the unlocked level, the last card reward, the win flag and two play
 * counters. The win flag and both counters are also kept in Prefs, and their readers reload the
 * saved value, so memory alone does not decide. Trophy tables can be replaced at run time, but
 * only as a checked set.
 */
#include "battle/OfflineLevels.h"

#include <algorithm>

#include "core/CatalogueTexts.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"

// Levels index the table from 0. A level outside it gets the last entry and a warning, so the
// table must never be empty.
float OfflineLevels::LevelMinutes(int level) {
    if (level < 0 || level >= static_cast<int>(levelsTime.size())) {
        engine::log::warning("level time asked for level " + std::to_string(level) + "; using the last entry");
        return levelsTime.back();
    }
    return levelsTime[static_cast<size_t>(level)];
}

// Resets memory only. Prefs is untouched, so a saved counter or win flag returns the next time its
// reader loads it. A server trophy table is dropped too, and the built-in one comes back.
void OfflineLevels::ResetStatics() {
    MAX_UNLOCK_LEVEL = 1;
    COUNTER_PLAY_DEFICALT_LEVEL = 0;
    NEW_UNLOCK_CARD = EnemyType::Nun;
    COUNTER_ONLINE_LEVEL_PLAY = 0;
    IS_LAST_MATCH_WIN = false;
    developerDeck.reset();
    ResetTrophyTables();
}

void OfflineLevels::ResetTrophyTables() {
    const OfflineTrophyDefaults d;
    trophyWinSlabMin = d.winMin;
    trophyWinSlabMax = d.winMax;
    trophyWinCount = d.winCount;
    trophyLooseSlabMin = d.looseMin;
    trophyLooseSlabMax = d.looseMax;
    trophyLooseCount = d.looseCount;
}

bool OfflineLevels::SetTrophyTables(bool win, const std::vector<int>& mins, const std::vector<int>& maxs,
                                    const std::vector<int>& counts) {
    // The three lists are read in parallel by row. Counts may be longer than the bounds, since
    // slab() uses the last count when no row matches.
    bool ok = !mins.empty() && mins.size() == maxs.size() && counts.size() >= mins.size();
    // Signs carry the direction: a win may not take cups and a loss may not give them. Zero is
    // accepted in both tables.
    for (int c : counts) ok = ok && (win ? c >= 0 : c <= 0);
    if (!ok) {
        engine::log::warning(std::string("server trophy table refused (") + (win ? "win" : "loss") +
                             "): lengths or signs do not fit; keeping the built-in table");
        // Refusal comes before the first assignment, so a bad list can't leave a half-replaced
        // table.
        return false;
    }
    (win ? trophyWinSlabMin : trophyLooseSlabMin) = mins;
    (win ? trophyWinSlabMax : trophyLooseSlabMax) = maxs;
    (win ? trophyWinCount : trophyLooseCount) = counts;
    return true;
}

bool OfflineLevels::SetMaxUnlockLevelFromServer(int value) {
    // One past TOTAL_LEVEL is still accepted. The value is held in memory here and not written to
    // Prefs.
    if (value < 1 || value > TOTAL_LEVEL + 1) {
        engine::log::warning("server MAX_UNLOCK_LEVEL " + std::to_string(value) + " refused");
        return false;
    }
    MAX_UNLOCK_LEVEL = value;
    return true;
}

// Offline mode alone is not enough: an opponent boat battle also runs with that flag but counts as
// non-campaign, so it gets trophies and the online coin table.
bool OfflineLevels::campaign() { return LoadingScene::IS_OFFLINE_MODE && !GloalConstants::isOpponentBoatMode; }

bool OfflineLevels::tutorialBattle() { return campaign() && GloalConstants::IS_FTUE_ON; }

int OfflineLevels::GetWinCups(int cups) {
    if (campaign()) return 0;
    return slab(cups, trophyWinSlabMin, trophyWinSlabMax, trophyWinCount);
}

int OfflineLevels::GetLoseCups(int cups) {
    // A player with no cups loses none, whatever the first row of the table says.
    if (cups <= 0 || campaign()) return 0;
    return slab(cups, trophyLooseSlabMin, trophyLooseSlabMax, trophyLooseCount);
}

int OfflineLevels::GetWinCoins(int levelSelected, int xpLevel) {
    // Experience levels 2 to 13 map to entries 0 to 11, so level 5 reads entry 3. Anything outside
    // that range earns 5 coins.
    if (!campaign()) return xpLevel >= 2 && xpLevel <= 13 ? onlineCoins[static_cast<size_t>(xpLevel - 2)] : 5;
    return levelSelected >= 0 && levelSelected < 100 ? campaignCoins[static_cast<size_t>(levelSelected)] : 5;
}

void OfflineLevels::Set_IS_LAST_MATCH_WIN(bool won) {
    IS_LAST_MATCH_WIN = won;
    engine::Prefs::setInt("IS_LAST_MATCH_WIN", won ? 1 : 0);
}

void OfflineLevels::SetCOUNTER_PLAY_DEFICALT_LEVEL(bool reset) {
    // The increment starts from the saved count, reloaded by the getter, so a stale static can't
    // be counted from.
    COUNTER_PLAY_DEFICALT_LEVEL = reset ? 0 : GetCOUNTER_PLAY_DEFICALT_LEVEL() + 1;
    engine::Prefs::setInt("COUNTER_PLAY_DEFICALT_LEVEL", COUNTER_PLAY_DEFICALT_LEVEL);
}

int OfflineLevels::GetCOUNTER_PLAY_DEFICALT_LEVEL() {
    COUNTER_PLAY_DEFICALT_LEVEL = engine::Prefs::getInt("COUNTER_PLAY_DEFICALT_LEVEL", 0);
    return COUNTER_PLAY_DEFICALT_LEVEL;
}

bool OfflineLevels::PlayDifficultLevel(int level) {
    // Levels stay difficult while the saved count is at or below the maximum, and turn easy once
    // it goes past. Resetting the count brings the difficult ones back.
    bool hard = MAX_PLAY_DEFICALT_LEVEL >= GetCOUNTER_PLAY_DEFICALT_LEVEL();
    engine::log::info("Level : " + std::to_string(level) + (hard ? " Started Difficult Level" : " Started Easy Level"));
    return hard;
}

// The first ten calls walk through results 0 to 9 in order. After that each call rolls a level,
// from a higher range if the last match was won.
int OfflineLevels::SetLevelOnlineCalculated() {
    const char* key = "COUNTER_ONLINE_LEVEL_PLAY";
    if (!engine::Prefs::hasKey(key)) {
        COUNTER_ONLINE_LEVEL_PLAY = 1;
        engine::Prefs::setInt(key, 1);
    } else {
        // Only counts up to 10 are saved, so the stored value stops at 10 and every later call
        // computes 11 and takes the random branch.
        COUNTER_ONLINE_LEVEL_PLAY = engine::Prefs::getInt(key) + 1;
        if (COUNTER_ONLINE_LEVEL_PLAY <= 10) {
            engine::Prefs::setInt(key, COUNTER_ONLINE_LEVEL_PLAY);
        } else {
            // The saved flag overrides the one in memory when it exists. A roll of 4 gives 24
            // after a win and 14 after a loss, returned as 23 and 13.
            if (engine::Prefs::hasKey("IS_LAST_MATCH_WIN"))
                IS_LAST_MATCH_WIN = engine::Prefs::getInt("IS_LAST_MATCH_WIN") == 1;
            COUNTER_ONLINE_LEVEL_PLAY = engine::Random::range(1, 10) + (IS_LAST_MATCH_WIN ? 20 : 10);
        }
    }
    if (COUNTER_ONLINE_LEVEL_PLAY > 30) COUNTER_ONLINE_LEVEL_PLAY = engine::Random::range(0, 30);
    // Keeps a roll of 0 from becoming -1 in the shift below, which turns the one-based count into
    // a zero-based result of 0 to 29.
    if (COUNTER_ONLINE_LEVEL_PLAY <= 0) return 0;
    return std::min(COUNTER_ONLINE_LEVEL_PLAY, 30) - 1;
}

std::optional<OfflineLevels::Deck> OfflineLevels::GetOfflineCurrentLevelDeck(int level) {
    using E = EnemyType;
    constexpr E N = E::Nun;
    // The tutorial deck is chosen before the range check and the developer deck, so neither
    // affects it.
    if (GloalConstants::IS_FTUE_ON || level == -1)
        return Deck{E::SWORD_MAN, E::FIRE_THROWING_BAT, E::ARROW_SHOWER, E::DWARF, E::ARCHER, E::BIG_GUY, N, N};
    // The range check precedes the developer deck, so an invalid level yields no deck even when
    // one is set.
    if (level < 0 || level > 54) return std::nullopt;
    if (developerDeck) return developerDeck;
    Deck d{E::ARCHER, E::SWORD_MAN, E::DWARF, E::BIG_GUY, E::FIRE_THROWING_BAT, E::ARROW_SHOWER, N, N};
    if (level == 0) return d;
    d[6] = E::BOMBER_DWARF;
    if (level <= 3) return d;
    d[7] = E::DRAGON;
    if (level <= 8) return d;
    d = {E::ARCHER, E::SWORD_MAN, E::DWARF, E::BIG_GUY, E::SWINE, E::ARROW_SHOWER, E::BOMBER_DWARF, E::DRAGON};
    // Each later band changes one slot (1-based slot numbers as the tables give them).
    struct Edit { int from, slot; E kind; };
    // Edits accumulate in ascending order, and slot 7 appears twice, so the order matters: at
    // level 54 the later entry must win. Level 20 takes the first two edits, changing slots 1 and
    // 7 only.
    constexpr std::array<Edit, 9> edits{{{14, 1, E::ARCHER_SEE_THREW}, {19, 7, E::IRON_ROBO_MINI},
                                         {24, 4, E::LASER_TOWER}, {29, 5, E::CANNON},
                                         {34, 8, E::DRAGON_RIDER}, {39, 3, E::JUGGERNOT},
                                         {44, 6, E::MISSILE}, {49, 2, E::POINTED_ARMERED_BULL},
                                         {54, 7, E::NINJA}}};
    for (const Edit& e : edits)
        if (level >= e.from) d[static_cast<size_t>(e.slot - 1)] = e.kind;
    return d;
}

std::array<int, 3> OfflineLevels::GetHealthHeroTowerCasel(int level) {
    if (GloalConstants::IS_FTUE_ON || level == -1) return {2000, 150, 150};
    struct Band { int to; std::array<int, 3> h; };
    // Each band's first number is its last level, inclusive, and the first band that reaches the
    // level wins, so bands must stay ascending. Level 7 passes the band ending at 6 and takes the
    // one ending at 9. The closing -1 band never matches and serves as the fallback for levels
    // outside 0 to 54.
    static constexpr std::array<Band, 21> bands{{
        {0, {5000, 200, 500}},    {1, {500, 300, 600}},     {2, {500, 400, 700}},     {3, {600, 500, 800}},
        {4, {600, 500, 1000}},    {5, {600, 600, 1000}},    {6, {700, 600, 1000}},    {9, {800, 700, 1100}},
        {10, {800, 800, 1200}},   {13, {900, 800, 1200}},   {18, {1100, 1000, 1350}}, {20, {1200, 1000, 1350}},
        {23, {1200, 1100, 1500}}, {28, {1350, 1100, 1500}}, {29, {1350, 1250, 1650}}, {33, {1550, 1450, 1950}},
        {35, {1550, 1450, 2250}}, {38, {1950, 1800, 2250}}, {48, {1950, 1800, 2500}}, {54, {2250, 2250, 2950}},
        {-1, {500, 500, 500}}}};
    if (level >= 0 && level <= 54)
        for (const Band& b : bands)
            if (b.to >= level) return b.h;
    return bands.back().h;
}

OfflineChallengesLevelReword OfflineLevels::GetOfflineChallegesLevelReword(int level) {
    using R = OfflineChallengesLevelReword;
    if (GloalConstants::IS_FTUE_ON) return R::NULL_;
    for (int l : {0, 6, 26, 52})
        if (l == level) return R::CHEST_GOLD;
    for (int l : {2, 12, 16, 22, 32, 36, 42, 46})
        if (l == level) return R::CHEST_SILVER;
    for (auto [l, k] : cardRewards())
        if (l == level) {
            // Looking up a card level also records which card it gives. Other results leave the
            // previous card in place, so read it only after CARD is returned.
            NEW_UNLOCK_CARD = k;
            return R::CARD;
        }
    return R::NULL_;
}

std::vector<std::pair<int, EnemyType>> OfflineLevels::cardRewards() {
    using E = EnemyType;
    // These levels match the ones where GetOfflineCurrentLevelDeck first fields the same card, so
    // a change to one table usually needs the other.
    return {{1, E::BOMBER_DWARF}, {4, E::DRAGON},     {9, E::SWINE},     {14, E::ARCHER_SEE_THREW},
            {19, E::IRON_ROBO_MINI}, {24, E::LASER_TOWER}, {29, E::CANNON}, {34, E::DRAGON_RIDER},
            {39, E::JUGGERNOT},  {44, E::MISSILE},    {49, E::POINTED_ARMERED_BULL}, {54, E::NINJA}};
}

std::vector<OfflineLevels::Row2> OfflineLevels::GetDailyReword(int week) {
    // Only the seventh row depends on the week: its first number is 3 for weeks 1 and 4, 4 for
    // week 2, and 2 for any other.
    int chest = week == 1 || week == 4 ? 3 : week == 2 ? 4 : 2;
    return {{0, 10}, {1, 1}, {0, 20}, {1, 2}, {0, 30}, {1, 3}, {chest, 1}};
}

std::vector<OfflineLevels::Row2> OfflineLevels::GetDailyRewordLoginStreak(int day) {
    std::vector<Row2> r{{1, 2}, {0, 10}, {1, 3}, {0, 15}, {1, 5}, {0, 30}, {1, 10}, {0, 35}, {1, 12}, {1, 12}};
    // Ten rows are built, and days 0, 10 and -10 drop the last, leaving nine.
    if (day == 0 || day == 10 || day == -10) r.pop_back();
    return r;
}

DailyRewordType OfflineLevels::GetIntToDailyRewordType(int t) {
    // The range test keeps the cast within 1 to 4; 0 and unknown numbers become coins.
    return t >= 1 && t <= 4 ? static_cast<DailyRewordType>(t) : DailyRewordType::COINS;
}

int OfflineLevels::slab(int cups, const std::vector<int>& mins, const std::vector<int>& maxs,
                        const std::vector<int>& counts) {
    // Taking the shortest length keeps the loop inside all three lists.
    size_t n = std::min({mins.size(), maxs.size(), counts.size()});
    // The first row ignores its minimum, so cups below it still match. Cups above the top row, or
    // in a gap between rows, get the last count.
    for (size_t i = 0; i < n; ++i)
        if (cups <= maxs[i] && (i == 0 || cups >= mins[i])) return counts[i];
    return counts.empty() ? 0 : counts.back();
}

std::string OfflineLevels::GetCharaterInfoDiscription(EnemyType kind) {
    // The text field of each card kind 1..51; the two placed towers share one.
    static constexpr const char* fields[] = {
        "A_pair_of_lightly_armoured_ranged",
        "The_Master_Builder_has_sent_his_first",
        "Surprise_Its_a_party_A_Dwarf_party",
        "Arrows_pepper_a_large_area_damaging_all",
        "Slow_but_durable_only",
        "Defensive_Stone_Statue_that_deals_area",
        "He_chops_trees_by",
        "Small_lightly_protected_dwarf_who_throws_bombs",
        "Once_the_Bull_gets_a_running_start_you_WILL_be",
        "Its_an_Area_Damage_Medium_Ranged",
        "The_Furnace_spawns_two_floaty_balloons_bearing",
        "Building_that_periodically_deploys_Mercenaries_to",
        "Deals_high_damage_to_a_small_area",
        "These_three_Balloons_are",
        "A_horde_of_melee_attackers_with",
        "Defensive_building_Whenever_its",
        "Increases_troop_movement_and_attack",
        "Informetion_of_Freeze",
        "Three_fast_very_weak_melee_fighters",
        "Burps_fireballs_from_the_sky_that",
        "Spawns_a_pair_of_levelled_up",
        "The_Ninja_dashes_to_her",
        "Fast_melee_troop_that_targets",
        "Defensive_building_roasts",
        "Tough_melee_fighter_deals_area",
        "A_tough_melee_fighter_knighted_based",
        "Three_fast_unarmoured_flying",
        "Donot_be_fooled_by_her_delicately",
        "The_Arena_is_a_certified",
        "Spawns_an_army_of_tiny",
        "This_chill_caster_throws_ice",
        "A_daring_duo_of_dangerous",
        "Troop_building_that_periodically",
        "Summons_Dwarfs_shoots_destructo",
        "The_bigger_the_Ogre_the",
        "A_Cannon_on_wheels",
        "An_enforcer_unit_holding_a",
        "Slow_but_durable_only",
        "It_rolls_over_and_damages",
        "Six_fast_unarmored_flying",
        "A_heavily_armored_slow_melee",
        "The_most_talented_man_to",
        "Not_quite_a_Wizard_nor_an",
        "Covers_the_area_in_a_deadly",
        "Shoots_a_focused_beam_of",
        "A_spilt_bottle_of_Fiery",
        "Informetion_of_Three",
        "This_stunning_Ember_Queen",
        "Bull_deals_area_damage_and_lets",
        "He_lands_with_the_force_of",
        "Hes_tough_targets_buildings",
    };
    // Kind k reads entry k - 1, so entries must follow the enum's numbering; inserting one in the
    // middle shifts every later description.
    const int k = toInt(kind);
    if (k >= 1 && k <= static_cast<int>(std::size(fields))) return CatalogueTexts::Text(fields[k - 1]);
    if (kind == EnemyType::TOWER_ARROW_PLACABLE || kind == EnemyType::TOWER_CANNON) return CatalogueTexts::Text("Informetion_of_Cannon_tower");
    return "TMP Name";
}
