#include "core/MenuGlobal.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "cards/Card.h"
#include "core/CatalogueTexts.h"
#include "core/GloalConstants.h"
#include "core/UnitCatalogue.h"
#include "menus/MenuFTUEBlackScreen.h"

MenuGlobal* MenuGlobal::instance = nullptr;
std::vector<std::shared_ptr<Card>> MenuGlobal::allCards;

MenuGlobal::~MenuGlobal() {
    if (instance == this) instance = nullptr;
}

void MenuGlobal::awake() { instance = this; }

void MenuGlobal::onDestroy() {
    if (instance == this) instance = nullptr;
}

void MenuGlobal::GenrateAllCards() {
    allCards.clear();
    GloalConstants* gc = GloalConstants::instance;
    int sheets = gc ? static_cast<int>(gc->upgradeSystem.size()) : 0;
    allCards.reserve(std::max(sheets, 1));
    for (int k = 1; k < sheets; ++k)
        if (GloalConstants::GetEnemyTypeFromInt(k) != EnemyType::Nun) allCards.push_back(std::make_shared<Card>(toEnemyType(k)));
    allCards.push_back(std::make_shared<Card>(EnemyType::Nun));
}

std::string MenuGlobal::GetImgBGCardTypeEnemy(EnemyType kind) const { return UnitCatalogue::find(kind).portrait; }

// ---- upgrade costs --------------------------------------------------------------------------------

const MenuGlobal::CostTable MenuGlobal::COINS_REQIRED_FOR_LEVEL_UPGRDE{{
    {0, 5, 20, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000, 100000},
    {0, 0, 0, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000, 100000},
    {0, 0, 0, 0, 0, 0, 400, 2000, 4000, 8000, 20000, 50000, 100000},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 20000, 50000, 100000},
}};

const MenuGlobal::CostTable MenuGlobal::CARD_REQIRED_FOR_LEVEL_UPGRADE{{
    {1, 2, 4, 10, 20, 50, 100, 200, 400, 800, 1000, 2000, 5000},
    {0, 0, 1, 2, 4, 10, 20, 50, 100, 200, 400, 800, 1000},
    {0, 0, 0, 0, 0, 1, 2, 4, 10, 20, 50, 100, 200},
    {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 4, 10, 20},
}};

const MenuGlobal::CostTable MenuGlobal::XP_FOR_LEVEL_UPGRADE{{
    {0, 4, 5, 6, 10, 25, 50, 100, 200, 400, 600, 800, 1600},
    {0, 0, 0, 6, 10, 25, 50, 100, 200, 400, 600, 800, 1600},
    {0, 0, 0, 0, 0, 0, 25, 50, 100, 200, 400, 1000, 1600},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 400, 1000, 1600},
}};

namespace {

int nextStepCost(const MenuGlobal::CostTable& t, EnemyType kind) {
    int r = toInt(GloalConstants::GetCardTypeRarity(kind));
    if (r < 0) return 1;
    GloalConstants* gc = GloalConstants::instance;
    if (!gc) return t[r][0];
    int level = gc->GetLevelUpgradeOfEnemyType(kind);
    int column = gc->isMaxUpgraded(kind) ? level : level + 1;
    // A level past the table (a damaged save) reads its last step instead of running off the row.
    return t[r][std::clamp(column, 0, 12)];
}

}  // namespace

int MenuGlobal::GetCOINS_REQIRED_FOR_LEVEL_UPGRDE(EnemyType k) { return nextStepCost(COINS_REQIRED_FOR_LEVEL_UPGRDE, k); }
int MenuGlobal::GetCARD_REQIRED_FOR_LEVEL_UPGRADE(EnemyType k) { return nextStepCost(CARD_REQIRED_FOR_LEVEL_UPGRADE, k); }
int MenuGlobal::GetXP_FOR_LEVEL_UPGRADE(EnemyType k) { return nextStepCost(XP_FOR_LEVEL_UPGRADE, k); }

// ---- chest catalogue -------------------------------------------------------------------------------

namespace {

struct ChestRow {
    const char* nameText;
    const char* englishName;
    double seconds;
};

constexpr ChestRow chestRows[CHEST_TYPE_COUNT] = {
    {"Wood", "Wood Chest", 300},
    {"Sapphire_Crown", "Sapphire Crown Chest", 300},
    {"Silver", "Silver Chest", 10800},
    {"Gold", "Gold Chest", 28800},
    {"Magical", "Magical Chest", 43200},
    {"Skull_Giant", "Skull Giant Chest", 43200},
    {"Dimond_Mega_Lightning", "Dimond Mega Lightning Chest", 86400},
    {"Legendary", "Legendary Chest", 86400},
    {"Epic", "Epic Chest", 86400},
    {"Lightning", "Lightning Chest", 86400},
    {"Ruby_Fortune", "Ruby Fortune Chest", 86400},
};

const ChestRow* chestRow(ChestType t) {
    int i = toInt(t);
    return (i >= 0 && i < CHEST_TYPE_COUNT) ? &chestRows[i] : nullptr;
}

}  // namespace

double MenuGlobal::GetChestTimeInSecond(ChestType type) {
    const ChestRow* row = chestRow(type);
    if (!row) return 0;
    // The menu tutorial opens its first wooden chest almost at once.
    if (type == ChestType::Wood && GloalConstants::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER < 4) return 2;
    return row->seconds;
}

std::string MenuGlobal::GetChestName(ChestType type) {
    const ChestRow* row = chestRow(type);
    return row ? CatalogueTexts::Text(row->nameText) : "No Chest";
}

std::string MenuGlobal::GetEnglishChestName(ChestType type) {
    const ChestRow* row = chestRow(type);
    return row ? row->englishName : "No Chest";
}

ChestType MenuGlobal::GetChestTypeFromInt(int value) {
    return (value >= 1 && value <= 10) ? static_cast<ChestType>(value) : ChestType::Wood;
}

// ---- card info ---------------------------------------------------------------------------------

namespace {

using P = CharPropertyType;
using E = EnemyType;

const std::vector<P> rowLists[28] = {
    /* L0 */ {P::RangeDamage, P::Damage},
    /* L1 */ {P::HitPoints, P::Damage, P::DamagePerSecond, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets, P::CharCount},
    /* L2 */ {P::DeployTime, P::Radius, P::SpawnSpeed, P::DURATION},
    /* L3 */ {P::AreaDamagae, P::CrownTowerDamage, P::Targets, P::Radius},
    /* L4 */ {P::HitPoints, P::DamagePerSecond, P::AreaDamagae, P::DeathDamage, P::HitSpeed, P::Speed, P::AttackRange, P::Targets, P::LifeTime},
    /* L5 */ {P::HitPoints, P::Damage, P::DamagePerSecond, P::ChargeDamage, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets},
    /* L6 */ {P::HitPoints, P::AreaDamagae, P::DamagePerSecond, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets},
    /* L7 */ {P::HitPoints, P::DeployTime, P::SpawnSpeed, P::LifeTime},
    /* L8 */ {P::HitPoints, P::AreaDamagae, P::Speed, P::DeployTime, P::AttackRange, P::Targets, P::CharCount},
    /* L9 */ {P::HitPoints, P::Damage, P::DamagePerSecond, P::HitSpeed, P::DeployTime, P::AttackRange, P::Targets, P::LifeTime},
    /* L10 */ {P::DURATION, P::Targets, P::Radius, P::BOOST},
    /* L11 */ {P::AreaDamagae, P::CrownTowerDamage, P::Targets, P::FreezeDuration, P::Radius},
    /* L12 */ {P::HitPoints, P::DamagePerSecond, P::AreaDamagae, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets},
    /* L13 */ {P::HitPoints, P::Damage, P::DamagePerSecond, P::DASH_DAMAGE, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets},
    /* L14 */ {P::HitPoints, P::Damage, P::DamagePerSecond, P::HitSpeed, P::DeployTime, P::AttackRange, P::Targets},
    /* L15 */ {P::HitPoints, P::AreaDamagae, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets, P::CharCount},
    /* L16 */ {P::HitPoints, P::DeployTime, P::Targets, P::SpawnSpeed, P::LifeTime},
    /* L17 */ {P::HitPoints, P::DamagePerSecond, P::AreaDamagae, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets, P::SKELETON_SPWAN_SPEED},
    /* L18 */ {P::HitPoints, P::Damage, P::DamagePerSecond, P::DeathDamage, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets},
    /* L19 */ {P::HitPoints, P::Damage, P::ChargeDamage, P::Speed, P::DeployTime, P::AttackRange, P::Targets},
    /* L20 */ {P::HitPoints, P::Damage, P::DeathDamage, P::DamagePerSecond, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets},
    /* L21 */ {P::AreaDamagae, P::AttackRange, P::Targets, P::Width},
    /* L22 */ {P::HitPoints, P::AreaDamagae, P::DamagePerSecond, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets, P::ProjectileRange},
    /* L23 */ {P::Damage, P::DamagePerSecond, P::CrownTowerDamage, P::Targets, P::Radius, P::DURATION},
    /* L24 */ {P::AreaDamagae, P::CrownTowerDamage, P::AttackRange, P::Targets, P::Width},
    /* L25 */ {P::HitPoints, P::AreaDamagae, P::DamagePerSecond, P::ChargeDamage, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets, P::CharCount},
    /* L26 */ {P::HitPoints, P::Damage, P::DamagePerSecond, P::SPAWN_DAMAGE, P::JUMP_DAMAGE, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets},
    /* L27 */ {P::HitPoints, P::Damage, P::DamagePerSecond, P::HitSpeed, P::Speed, P::DeployTime, P::AttackRange, P::Targets},
};

constexpr int NO_ROWS = -1;

// Range: a fixed text, one text key, or two keys joined by the separator.
struct RangeText {
    const char* a = nullptr;
    const char* b = nullptr;
    bool fixed = false;
};
constexpr RangeText noRange{};
constexpr RangeText fixedRange(const char* t) { return {t, nullptr, true}; }
constexpr RangeText keyRange(const char* a, const char* b = nullptr) { return {a, b, false}; }

struct KindInfo {
    int list;
    int upgradeRows;
    float hitSpeed;
    int count;
    const char* targets;
    const char* speed;
    RangeText range;
};

const char* AG = "Air_And_Ground";
const char* GR = "Ground";
const char* BD = "Buildings";

const KindInfo kindInfo[ENEMY_TYPE_COUNT] = {
    /* 0 HERO */ {0, 2, 0.0f, 1, nullptr, nullptr, noRange},
    /* 1 ARCHER */ {1, 3, 1.2f, 2, AG, "Medium", fixedRange("5")},
    /* 2 ARCHER_BALLOON */ {27, 3, 3.0f, 1, BD, "Medium", keyRange("Melee", "Short")},
    /* 3 DWARF_PIT */ {2, 0, 0.0f, 1, GR, nullptr, noRange},
    /* 4 ARROW_SHOWER */ {3, 2, 0.0f, 1, AG, nullptr, noRange},
    /* 5 BIG_GUY */ {27, 3, 1.5f, 1, GR, "Slow", keyRange("Melee", "Medium")},
    /* 6 TOWER_BOMBER_PLACABLE */ {4, 4, 1.6f, 1, GR, nullptr, fixedRange("6")},
    /* 7 RAGE_MAN */ {27, 3, 0.8f, 1, GR, nullptr, noRange},
    /* 8 BOMBER_DWARF */ {27, 3, 1.9f, 1, GR, "Medium", fixedRange("5")},
    /* 9 POINTED_ARMERED_BULL */ {5, 4, 1.4f, 1, GR, "Medium", keyRange("Melee", "Long")},
    /* 10 CATAPAULT */ {6, 3, 4.0f, 1, GR, "Slow", fixedRange("5")},
    /* 11 HUT_SMALL_BOMB_BALLOONS */ {7, 1, 0.0f, 1, AG, nullptr, noRange},
    /* 12 HUT_SOLDIER */ {7, 1, 0.0f, 1, GR, nullptr, noRange},
    /* 13 MISSILE */ {3, 2, 0.0f, 1, AG, nullptr, noRange},
    /* 14 SMALL_BOMBER_BALLOON */ {8, 2, 0.0f, 3, AG, "Slow", keyRange("Melee", "Medium")},
    /* 15 SMALL_SOLDIER */ {1, 3, 1.4f, 5, GR, "Medium", keyRange("Medium")},
    /* 16 HIDDEN_TOWER */ {9, 3, 1.1f, 1, AG, nullptr, fixedRange("5.5")},
    /* 17 RAGE_CARD */ {10, 1, 1.0f, 1, "Friendly_Troops_and_buildings", nullptr, noRange},
    /* 18 FREEZ_CARD */ {11, 2, 1.0f, 1, AG, nullptr, noRange},
    /* 19 DWARF */ {1, 3, 1.0f, 3, GR, "Fast", keyRange("Melee", "Short")},
    /* 20 DRAGON */ {12, 3, 1.5f, 1, AG, "Fast", fixedRange("3.5")},
    /* 21 ARMERED_SOLDIER */ {1, 3, 1.7f, 2, GR, "Very_Fast", keyRange("Melee", "Medium")},
    /* 22 NINJA */ {13, 4, 1.0f, 1, GR, "Fast", keyRange("Melee", "Short")},
    /* 23 SWINE */ {27, 3, 1.6f, 1, BD, "Very_Fast", keyRange("Melee", "Short")},
    /* 24 LASER_TOWER */ {14, 3, 0.4f, 1, AG, nullptr, fixedRange("6")},
    /* 25 JUGGERNOT */ {12, 3, 1.5f, 1, GR, "Medium", keyRange("Melee", "Medium")},
    /* 26 SWORD_MAN */ {27, 3, 1.2f, 1, GR, "Medium", keyRange("Melee", "Medium")},
    /* 27 FIRE_THROWING_BAT */ {1, 3, 1.0f, 3, AG, "Fast", fixedRange("2")},
    /* 28 ARMERED_RIFILE_MAN */ {27, 3, 1.1f, 1, AG, "Medium", fixedRange("6")},
    /* 29 IRON_ROBO_MINI */ {27, 3, 1.8f, 1, GR, "Fast", keyRange("Melee", "Medium")},
    /* 30 DWARF_ARMY */ {1, 3, 1.0f, 15, GR, "Fast", keyRange("Melee", "Short")},
    /* 31 ICE_MEGICIAN */ {6, 3, 1.7f, 1, AG, "Medium", fixedRange("5.5")},
    /* 32 CASTLE_BREAKERS */ {15, 2, 1.2f, 2, BD, "Very_Fast", keyRange("Melee", "Short")},
    /* 33 DWARF_HUT */ {16, 1, 0.0f, 1, GR, nullptr, noRange},
    /* 34 MOTHER_DWARF */ {17, 3, 1.1f, 1, GR, "Medium", fixedRange("5")},
    /* 35 BOMB_GIANT */ {18, 4, 1.5f, 1, GR, "Medium", keyRange("Melee", "Short")},
    /* 36 CANNON */ {9, 3, 1.0f, 1, GR, nullptr, fixedRange("5.5")},
    /* 37 BATTLE_RAM */ {19, 3, 1.0f, 1, BD, "Medium", keyRange("Melee", "Short")},
    /* 38 STONE_MAN_BIG */ {20, 4, 2.5f, 1, BD, "Slow", fixedRange("0.75")},
    /* 39 SOLDIER_BAREL */ {21, 1, 1.0f, 1, GR, "Medium", noRange},
    /* 40 CUPID_HORDE */ {1, 3, 1.0f, 6, AG, "Fast", fixedRange("2")},
    /* 41 IRON_ROBO */ {27, 3, 1.8f, 1, GR, "Slow", keyRange("Melee", "Medium")},
    /* 42 MAGICIAN */ {6, 3, 1.4f, 1, AG, "Medium", fixedRange("5.5")},
    /* 43 ARCHER_SEE_THREW */ {22, 3, 1.1f, 1, AG, "Medium", fixedRange("7")},
    /* 44 FIRE_PIT */ {23, 2, 1.0f, 1, AG, nullptr, noRange},
    /* 45 DRAGON_RIDER */ {27, 3, 0.4f, 1, AG, "Medium", fixedRange("3.5")},
    /* 46 LOG */ {24, 2, 1.0f, 1, GR, nullptr, noRange},
    /* 47 THREE_MUSKATEIRS */ {1, 3, 1.1f, 3, AG, "Medium", fixedRange("6")},
    /* 48 LONG_BOWMAN */ {6, 3, 3.0f, 1, AG, "Medium", fixedRange("9")},
    /* 49 BULL */ {25, 4, 1.3f, 1, GR, "Medium", keyRange("Melee", "Medium")},
    /* 50 GREEN_MAN_HULK */ {26, 5, 1.7f, 1, GR, "Medium", keyRange("Medium", "Melee")},
    /* 51 DUMB_SOLDIER */ {18, 4, 2.5f, 1, BD, "Slow", keyRange("Melee", "Short")},
    /* 52 STONE_MAN_SMALL */ {NO_ROWS, 0, 0.0f, 1, nullptr, nullptr, noRange},
    /* 53 TOWER_ARROW_PLACABLE */ {NO_ROWS, 2, 0.0f, 1, AG, nullptr, fixedRange("5")},
    /* 54 TOWER_CANNON */ {NO_ROWS, 2, 0.0f, 1, AG, nullptr, fixedRange("5")},
};

const KindInfo unknownKind{NO_ROWS, 0, 0.0f, 1, nullptr, nullptr, noRange};

const KindInfo& info(EnemyType kind) {
    int k = toInt(kind);
    return (k >= 0 && k < ENEMY_TYPE_COUNT) ? kindInfo[k] : unknownKind;
}

bool is(EnemyType kind, std::initializer_list<EnemyType> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

bool isProjectileKind(EnemyType k) {
    return is(k, {E::ARCHER, E::ARCHER_BALLOON, E::ARROW_SHOWER, E::TOWER_BOMBER_PLACABLE, E::BOMBER_DWARF,
                  E::CATAPAULT, E::MISSILE, E::SMALL_BOMBER_BALLOON, E::DRAGON, E::FIRE_THROWING_BAT,
                  E::ARMERED_RIFILE_MAN, E::ICE_MEGICIAN, E::CASTLE_BREAKERS, E::MOTHER_DWARF, E::CANNON,
                  E::MAGICIAN, E::ARCHER_SEE_THREW, E::LONG_BOWMAN, E::TOWER_ARROW_PLACABLE, E::TOWER_CANNON});
}

enum class Stat { Damage, Arrow, Hit, Spawn, Death, Life };

// Current and next-level value of a stat at the owner's level; -1 (keep) without game data.
std::pair<float, float> currentAndNext(Stat stat, EnemyType kind) {
    const GloalConstants* gc = GloalConstants::instance;
    if (!gc) return {GloalConstants::MISSING_SHEET_VALUE, GloalConstants::MISSING_SHEET_VALUE};
    switch (stat) {
        case Stat::Damage: return {gc->getDamage(kind), gc->getDamageNextLevel(kind)};
        case Stat::Arrow: return {gc->getArrowDamage(kind), gc->getArrowDamageNextLevel(kind)};
        case Stat::Hit: return {gc->getHealth(kind), gc->getHealthNextLevel(kind)};
        case Stat::Spawn: return {gc->getSpawnDamage(kind), gc->getSpawnDamageNextLevel(kind)};
        case Stat::Death: return {gc->getDeathDamage(kind), gc->getDeathDamageNextLevel(kind)};
        case Stat::Life: return {gc->getLifeSpan(kind), gc->getLifeSpanNextLevel(kind)};
    }
    return {0, 0};
}

Stat damageStat(EnemyType kind) { return isProjectileKind(kind) ? Stat::Arrow : Stat::Damage; }

std::string I(int n) { return std::to_string(n); }

std::string gainText(Stat stat, EnemyType kind) {
    auto [c, n] = currentAndNext(stat, kind);
    return MenuGlobal::FormatFloat(c) + "+" + MenuGlobal::FormatFloat(n - c);
}

// Float to int toward zero, saturating instead of overflowing.
int truncSat(float x) {
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0f) return INT_MAX;
    if (x <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(x);
}

std::optional<std::string> text(const char* key) {
    if (!key) return std::nullopt;
    return CatalogueTexts::Text(key);
}

std::optional<std::string> rangeText(const RangeText& r) {
    if (!r.a) return std::nullopt;
    if (r.fixed) return std::string(r.a);
    if (!r.b) return CatalogueTexts::Text(r.a);
    const char* sep = GloalConstants::LANGUAGE_TYPE == 2 ? "%" : ":";
    return CatalogueTexts::Text(r.a) + sep + CatalogueTexts::Text(r.b);
}

std::string damagePerSecond(EnemyType kind) {
    float h = MenuGlobal::CharPropertyTypeHitSpeed(kind);
    // No hit speed means no hits per second (and no division by zero).
    if (!(h > 0.0f)) return "0+0";
    bool split = is(kind, {E::LASER_TOWER, E::DRAGON_RIDER});
    auto [c, n] = currentAndNext(split ? Stat::Damage : damageStat(kind), kind);
    int d = std::max(0, truncSat(c * 60.0f / (h * 60.0f)));
    int e = truncSat((n - c) * 60.0f / (h * 60.0f));
    if (split) {
        const float D = 11.6667f;
        return I(MenuGlobal::RoundHalfEven(static_cast<float>(d) / D)) + "-" + I(d) + " +" +
               I(MenuGlobal::RoundHalfEven(static_cast<float>(e) / D)) + "-" + I(e);
    }
    return I(d) + "+" + I(e);
}

std::string splitDamage(EnemyType kind) {
    float D = kind == E::LASER_TOWER ? 20.0f : 11.6667f;
    auto [c, n] = currentAndNext(Stat::Damage, kind);
    int nc = MenuGlobal::RoundHalfEven(c / D);
    int nn = MenuGlobal::RoundHalfEven(n / D);
    return I(nc) + "-" + MenuGlobal::FormatFloat(c) + " +" +
           I(static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(nn) - nc, INT_MIN, INT_MAX))) + "-" +
           MenuGlobal::FormatFloat(n - c);
}

struct RowMeta {
    const char* label;
    const char* icon;
};

constexpr RowMeta rowMeta[CHAR_PROPERTY_TYPE_COUNT] = {
    {"Damage", "iconProDamage"},
    {"Charge_Damage", "iconProChargeDamge"},
    {"Damage_Per_Second", "iconProDamagePerSec"},
    {"Hit_Points", "iconProHitPoints"},
    {"Char_Count", "iconProCharCount"},
    {"Char_Level", "iconProCharLevel"},
    {"Hit_Speed", "iconProHitSpeed"},
    {"Targets", "iconProTarget"},
    {"Speed", "iconProSpeed"},
    {"Range", "iconProRange"},
    {"Area_Damage", "iconProDamage"},
    {"Radius", "iconRadius"},
    {"Crown_Tower_Damage", "iconCrownTower"},
    {"Slow_Down_Duration", "iconSlowDown"},
    {"Stun_Duration", "iconSlowDown"},
    {"Range_Damage", "iconProDamage"},
    {"LifeTime", "iconDurationOrTimer"},
    {"Death_Damage", "iconDeathDamage"},
    {"Deploy_Time", "iconDeployTime"},
    {"Shield_Hit_point", "iconShildHitpoint"},
    {"Spawn_Speed", "iconDurationOrTimer"},
    {"Production_Speed", "iconDurationOrTimer"},
    {"Width", "iconRadius"},
    {"Freeze_Duration", "iconSlowDown"},
    {"Projectile_Range", "iconRadius"},
    {"Jump_Range", "iconJumpRange"},
    {"Boost", "iconProChargeDamge"},
    {nullptr, "iconProDamage"},  // Barrel_Damage: two texts joined
    {"Range_Boost", "iconRangeBoost"},
    {"Healing", "iconHealing"},
    {"Dash_Range", "iconDashRange"},
    {"Spawn_Damage", "iconProDamage"},
    {"Jump_Damage", "iconProChargeDamge"},
    {"Rage_Duration", "iconDurationOrTimer"},
    {"Dash_Damage", "iconProChargeDamge"},
    {"Healing_Per_Second", "iconHealing"},
    {"Duration", "iconDurationOrTimer"},
    {"Skeleton_Spwan_Speed", "iconDurationOrTimer"},
};

bool validRow(CharPropertyType row) { int r = static_cast<int>(row); return r >= 0 && r < CHAR_PROPERTY_TYPE_COUNT; }

}  // namespace

std::string MenuGlobal::FormatFloat(float x) {
    if (x == 0.0f) return "0";  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(x));
    return buf;
}

int MenuGlobal::RoundHalfEven(float x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(static_cast<double>(x));  // the default rounding mode sends halves to even
    return static_cast<int>(std::clamp(r, -2147483648.0, 2147483647.0));
}

std::vector<CharPropertyType> MenuGlobal::GetCharatorPropertysTypeAvailable(EnemyType kind) {
    int list = info(kind).list;
    return list == NO_ROWS ? std::vector<CharPropertyType>{} : rowLists[list];
}

int MenuGlobal::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(EnemyType kind) {
    // Never more upgrade rows than rows, so a screen reading rows [0, N) stays inside the list.
    const KindInfo& i = info(kind);
    int rows = i.list == NO_ROWS ? 0 : static_cast<int>(rowLists[i.list].size());
    return std::min(i.upgradeRows, rows);
}

std::string MenuGlobal::GetImgIconCharPropertyType(CharPropertyType row) const {
    return validRow(row) ? rowMeta[static_cast<int>(row)].icon : "iconProRange";
}

std::string MenuGlobal::GetNameCharPropertyType(CharPropertyType row) {
    if (!validRow(row)) return "No Name";
    if (row == P::Barrel_Damage) return CatalogueTexts::Text("Barrel") + " " + CatalogueTexts::Text("Damage");
    return CatalogueTexts::Text(rowMeta[static_cast<int>(row)].label);
}

float MenuGlobal::CharPropertyTypeHitSpeed(EnemyType k) { return info(k).hitSpeed; }
float MenuGlobal::CharPropertyTypeDeployTime(EnemyType k) {
    return is(k, {E::STONE_MAN_BIG, E::THREE_MUSKATEIRS}) ? 3.0f : k == E::SOLDIER_BAREL ? 0.7f : 1.0f;
}
float MenuGlobal::CharPropertyTypeShieldHitpoint(EnemyType k) { return k == E::BULL ? 150.0f : 0.0f; }
float MenuGlobal::CharPropertyTypeProductionSpeed(EnemyType) { return 0.0f; }
float MenuGlobal::CharPropertyTypeSpawnSpeed(EnemyType k) {
    switch (k) {
        case E::DWARF_PIT: return 0.5f;
        case E::HUT_SMALL_BOMB_BALLOONS: return 10.0f;
        case E::HUT_SOLDIER: return 12.5f;
        case E::DWARF_HUT: return 3.1f;
        default: return 0.0f;
    }
}
float MenuGlobal::CharPropertyTypeWidth(EnemyType k) { return k == E::LOG ? 3.9f : k == E::SOLDIER_BAREL ? 2.6f : 0.0f; }
float MenuGlobal::CharPropertyTypeRAGE_DURATION(EnemyType k) { return k == E::RAGE_MAN ? 7.5f : 0.0f; }
int MenuGlobal::CharPropertyTypeCharCount(EnemyType k) { return info(k).count; }
int MenuGlobal::CharPropertyTypeLifeTime(EnemyType k) {
    switch (k) {
        case E::DWARF_PIT: return 40;
        case E::HUT_SMALL_BOMB_BALLOONS: case E::SMALL_BOMBER_BALLOON: case E::DWARF_HUT: return 50;
        case E::HIDDEN_TOWER: return 35;
        case E::LASER_TOWER: case E::CANNON: return 30;
        default: return 0;
    }
}
int MenuGlobal::CharPropertyTypeFreezeDuration(EnemyType k) { return k == E::FREEZ_CARD ? 4 : 0; }
int MenuGlobal::CharPropertyTypeProjectileRange(EnemyType k) { return k == E::ARCHER_SEE_THREW ? 11 : 0; }
int MenuGlobal::CharPropertyTypeBoost(EnemyType k) { return k == E::RAGE_CARD ? 35 : 1; }
int MenuGlobal::CharPropertyTypeSKELETON_SPWAN_SPEED(EnemyType k) { return k == E::MOTHER_DWARF ? 7 : 0; }
int MenuGlobal::CharPropertyTypeHEALING_PER_SECOND(EnemyType) { return 0; }

std::optional<std::string> MenuGlobal::GetUpgradeInfoCharPropertyType(CharPropertyType row, EnemyType kind) {
    if (!validRow(row)) return "No Name";
    const bool none = kind == E::Nun;
    switch (row) {
        case P::Damage:
            if (none) return std::nullopt;
            if (is(kind, {E::LASER_TOWER, E::DRAGON_RIDER})) return splitDamage(kind);
            return gainText(damageStat(kind), kind);
        case P::ChargeDamage:
            return is(kind, {E::POINTED_ARMERED_BULL, E::BATTLE_RAM, E::BULL}) ? gainText(Stat::Spawn, kind) : "";
        case P::DamagePerSecond:
            if (none) return std::nullopt;
            return damagePerSecond(kind);
        case P::HitPoints:
            if (none) return std::nullopt;
            return gainText(Stat::Hit, kind);
        case P::CharCount: return I(CharPropertyTypeCharCount(kind));
        case P::CharLevel: case P::SlowDownDuration: case P::StunDuration: case P::RangeDamage:
        case P::Barrel_Damage: case P::RangeBoost: case P::Healing:
            return std::nullopt;
        case P::HitSpeed: return FormatFloat(CharPropertyTypeHitSpeed(kind)) + CatalogueTexts::Text("Sec");
        case P::Targets: return text(info(kind).targets);
        case P::Speed: return text(info(kind).speed);
        case P::AttackRange: return rangeText(info(kind).range);
        case P::AreaDamagae:
            if (none) return "";
            return gainText(damageStat(kind), kind);
        case P::Radius:
            switch (kind) {
                case E::DWARF_PIT: case E::ARROW_SHOWER: return "4";
                case E::RAGE_MAN: case E::RAGE_CARD: return "5";
                case E::MISSILE: return "2";
                case E::FREEZ_CARD: return "3";
                case E::FIRE_PIT: return "3.5";
                default: return std::nullopt;
            }
        case P::CrownTowerDamage:
            switch (kind) {
                case E::ARROW_SHOWER: return "17 +3";
                case E::MISSILE: return "246+ 5";
                case E::FREEZ_CARD: return "26+2";
                case E::FIRE_PIT: return "20+2";
                case E::LOG: return "84+5";
                default: return "0+0";
            }
        case P::LifeTime: return I(CharPropertyTypeLifeTime(kind));
        case P::DeathDamage:
            if (kind == E::TOWER_BOMBER_PLACABLE) return "210+0";
            if (is(kind, {E::BOMB_GIANT, E::STONE_MAN_SMALL})) return gainText(Stat::Arrow, kind);
            if (is(kind, {E::STONE_MAN_BIG, E::DUMB_SOLDIER})) return gainText(Stat::Death, kind);
            return "0+0";
        case P::DeployTime: return FormatFloat(CharPropertyTypeDeployTime(kind));
        case P::ShieldHitpoint: return FormatFloat(CharPropertyTypeShieldHitpoint(kind));
        case P::SpawnSpeed: return FormatFloat(CharPropertyTypeSpawnSpeed(kind));
        case P::ProductionSpeed: return FormatFloat(CharPropertyTypeProductionSpeed(kind));
        case P::Width: return FormatFloat(CharPropertyTypeWidth(kind));
        case P::FreezeDuration: return I(CharPropertyTypeFreezeDuration(kind));
        case P::ProjectileRange: return I(CharPropertyTypeProjectileRange(kind));
        case P::JumpRange: return kind == E::GREEN_MAN_HULK ? std::optional<std::string>("4-5") : std::nullopt;
        case P::BOOST: return "+" + I(CharPropertyTypeBoost(kind)) + "%";
        case P::DashRange: return kind == E::NINJA ? std::optional<std::string>("3.5-6") : std::nullopt;
        case P::SPAWN_DAMAGE: case P::JUMP_DAMAGE:
            return kind == E::GREEN_MAN_HULK ? gainText(Stat::Spawn, kind) : "";
        case P::RAGE_DURATION: return FormatFloat(CharPropertyTypeRAGE_DURATION(kind));
        case P::DASH_DAMAGE:
            return kind == E::NINJA ? std::optional<std::string>(gainText(Stat::Spawn, kind)) : std::nullopt;
        case P::HEALING_PER_SECOND: return I(CharPropertyTypeHEALING_PER_SECOND(kind));
        case P::DURATION:
            return kind == E::RAGE_CARD ? std::optional<std::string>(gainText(Stat::Life, kind)) : std::nullopt;
        case P::SKELETON_SPWAN_SPEED: return I(CharPropertyTypeSKELETON_SPWAN_SPEED(kind));
    }
    return "No Name";
}
