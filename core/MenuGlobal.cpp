/*
 * Answers the home scene's questions about cards, upgrade costs, chests and card-info rows, mostly
 * from constant tables and the unit catalogue. For the info panel, a kind's catalogue entry picks
 * a list of rows, and each row is then looked up for its label, icon and value text. Values that
 * grow with upgrades are written as current plus gain, read through GloalConstants::instance. The
 * lookups are static and need no MenuGlobal object, but allCards stays empty until GenrateAllCards
 * runs.
 */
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
    // Only the registered object clears the pointer, so destroying an older one after a newer
    // awake() leaves the newer one registered.
    if (instance == this) instance = nullptr;
}

void MenuGlobal::awake() { instance = this; }

void MenuGlobal::onDestroy() {
    // Same test as in the destructor: whichever runs first clears the pointer, and the other then
    // finds nothing to do.
    if (instance == this) instance = nullptr;
}

void MenuGlobal::GenrateAllCards() {
    // A repeated call rebuilds the list instead of appending to it. Cards still held elsewhere
    // through a shared_ptr stay alive but are no longer the listed ones.
    allCards.clear();
    GloalConstants* gc = GloalConstants::instance;
    // Without game data the count is 0, the loop below does not run and the list holds just the
    // blank card.
    int sheets = gc ? static_cast<int>(gc->upgradeSystem.size()) : 0;
    // Kinds 1 to sheets - 1 plus the blank card need at most as many places as there are sheets: 5
    // sheets give up to 4 cards and the blank. The minimum of 1 leaves room for the blank card
    // alone.
    allCards.reserve(std::max(sheets, 1));
    // Sheet 0 gets no card, and numbers that map to Nun are skipped because the blank card is
    // added once after the loop.
    for (int k = 1; k < sheets; ++k)
        if (GloalConstants::GetEnemyTypeFromInt(k) != EnemyType::Nun) allCards.push_back(std::make_shared<Card>(toEnemyType(k)));
    allCards.push_back(std::make_shared<Card>(EnemyType::Nun));
}

std::string MenuGlobal::GetImgBGCardTypeEnemy(EnemyType kind) { return UnitCatalogue::find(kind).portrait; }

// ---- upgrade costs --------------------------------------------------------------------------------

const MenuGlobal::CostTable MenuGlobal::COINS_REQIRED_FOR_LEVEL_UPGRDE{{
    {0, 5, 20, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000, 100000},
    {0, 0, 0, 50, 150, 400, 1000, 2000, 4000, 8000, 20000, 50000, 100000},
    {0, 0, 0, 0, 0, 0, 400, 2000, 4000, 8000, 20000, 50000, 100000},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 5000, 20000, 50000, 100000},
}};

// In each row the first nonzero card count stands one column before the first nonzero coin and XP
// cost; in row 3 that is column 8 against column 9.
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

// Shared by the three cost getters, so coins, cards and XP of a kind come from the same row and
// column. Example: rarity 0 at level 3, not yet at the maximum, reads column 4, which is 150
// coins, 20 cards and 10 XP.
int nextStepCost(const MenuGlobal::CostTable& t, EnemyType kind) {
    int r = toInt(GloalConstants::GetCardTypeRarity(kind));
    // A negative rarity has no row to index, so the cost is a flat 1.
    if (r < 0) return 1;
    GloalConstants* gc = GloalConstants::instance;
    // Without game data the level is unknown and the row's first column is used.
    if (!gc) return t[r][0];
    int level = gc->GetLevelUpgradeOfEnemyType(kind);
    // A fully upgraded kind has no next step, so the column of its present level is read again.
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

// nameText is a key for CatalogueTexts, englishName is returned as written, and seconds is the
// normal opening time.
struct ChestRow {
    const char* nameText;
    const char* englishName;
    double seconds;
};

// Indexed by the number of the ChestType, so the rows must keep the order of the enum. Too few
// rows would still compile and leave null names at the end. The times run from 300 s (5 minutes)
// to 86400 s (24 hours).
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

// The one range check for the three chest lookups. Null means there is no such chest, which they
// turn into 0 seconds or "No Chest".
const ChestRow* chestRow(ChestType t) {
    int i = toInt(t);
    return (i >= 0 && i < CHEST_TYPE_COUNT) ? &chestRows[i] : nullptr;
}

}  // namespace

// The result depends on tutorial state as well as on the type: a wooden chest takes 2 seconds
// while the menu tutorial is on and its step is below 4, and 300 otherwise.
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

// Numbers 1 to 10 pass through; anything else, such as 0, -1 or 11, becomes Wood.
ChestType MenuGlobal::GetChestTypeFromInt(int value) {
    return (value >= 1 && value <= 10) ? static_cast<ChestType>(value) : ChestType::Wood;
}

// ---- card info ---------------------------------------------------------------------------------

namespace {

using P = CharPropertyType;
using E = EnemyType;

// A kind's infoRows is a position in this array, so inserting or moving a list changes the rows of
// other kinds. Order inside a list matters too, because the upgradable rows are counted from its
// front.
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

using Info = UnitCatalogue::CardInfo;
using Gain = UnitCatalogue::Gain;
using Special = UnitCatalogue::Special;

// Passes on a reference, so the catalogue entry has to outlive the call.
const Info& info(EnemyType kind) { return UnitCatalogue::find(kind).info; }

// Selects which pair of GloalConstants getters currentAndNext reads.
enum class Stat { Damage, Arrow, Hit, Spawn, Death, Life };

// Current and next-level value of a stat at the owner's level; -1 (keep) without game data.
std::pair<float, float> currentAndNext(Stat stat, EnemyType kind) {
    const GloalConstants* gc = GloalConstants::instance;
    // Both halves get the same marker, so the gain computed from them is 0.
    if (!gc) return {GloalConstants::MISSING_SHEET_VALUE, GloalConstants::MISSING_SHEET_VALUE};
    switch (stat) {
        case Stat::Damage: return {gc->getDamage(kind), gc->getDamageNextLevel(kind)};
        case Stat::Arrow: return {gc->getArrowDamage(kind), gc->getArrowDamageNextLevel(kind)};
        case Stat::Hit: return {gc->getHealth(kind), gc->getHealthNextLevel(kind)};
        case Stat::Spawn: return {gc->getSpawnDamage(kind), gc->getSpawnDamageNextLevel(kind)};
        case Stat::Death: return {gc->getDeathDamage(kind), gc->getDeathDamageNextLevel(kind)};
        case Stat::Life: return {gc->getLifeSpan(kind), gc->getLifeSpanNextLevel(kind)};
    }
    // Every enumerator returns above; this only serves a number outside the enum.
    return {0, 0};
}

// Kinds with a projectile take their damage from the arrow figures. The Damage, AreaDamagae and
// DamagePerSecond rows all choose through here, except that split-damage kinds use Stat::Damage
// for the first and last.
Stat damageStat(EnemyType kind) { return info(kind).projectile ? Stat::Arrow : Stat::Damage; }

std::string I(int n) { return std::to_string(n); }

// Shows the gain rather than the next value: 100 now and 110 at the next level gives "100+10". A
// value that falls to 90 gives "100+-10".
std::string gainText(Stat stat, EnemyType kind) {
    auto [c, n] = currentAndNext(stat, kind);
    return MenuGlobal::FormatFloat(c) + "+" + MenuGlobal::FormatFloat(n - c);
}

// Float to int toward zero, saturating instead of overflowing.
int truncSat(float x) {
    // NaN would fail both comparisons below, and casting it to int is undefined.
    if (std::isnan(x)) return 0;
    // As a float this constant rounds up to 2147483648, the first value too large for an int, so
    // >= catches everything the cast could not hold at the top.
    if (x >= 2147483647.0f) return INT_MAX;
    if (x <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(x);
}

// A null key gives no value at all, which is different from a key whose text is empty.
std::optional<std::string> text(const char* key) {
    if (!key) return std::nullopt;
    return CatalogueTexts::Text(key);
}

// Four cases in order: no first part gives nothing, a fixed one is returned untranslated, a first
// part alone is translated, and two parts are translated separately and joined.
std::optional<std::string> rangeText(const UnitCatalogue::RangeText& r) {
    if (!r.a) return std::nullopt;
    if (r.fixed) return std::string(r.a);
    if (!r.b) return CatalogueTexts::Text(r.a);
    // The separator is added after translation, so it never goes through the lookup itself. It is
    // "%" for language number 2 and ":" for the others.
    const char* sep = GloalConstants::LANGUAGE_TYPE == 2 ? "%" : ":";
    return CatalogueTexts::Text(r.a) + sep + CatalogueTexts::Text(r.b);
}

// Current and gain are divided by the hit speed and truncated separately. Damage 100 rising to 110
// with hit speed 1.5 gives 66.67 and 6.67, shown as "66+6", although the next level alone would
// truncate to 73.
std::string damagePerSecond(EnemyType kind) {
    // The test on h is written as a negation so that NaN ends in "0+0" too, along with zero and
    // negative values.
    float h = MenuGlobal::CharPropertyTypeHitSpeed(kind);
    // No hit speed means no hits per second (and no division by zero).
    if (!(h > 0.0f)) return "0+0";
    // Split kinds use the plain damage figures even when they have a projectile, which matches
    // their Damage row.
    bool split = info(kind).splitDamage > 0.0f;
    auto [c, n] = currentAndNext(split ? Stat::Damage : damageStat(kind), kind);
    // The floor of 0 keeps the negative marker for missing data from appearing as negative damage.
    // The gain below has no floor, so a loss still shows.
    int d = std::max(0, truncSat(c * 60.0f / (h * 60.0f)));
    int e = truncSat((n - c) * 60.0f / (h * 60.0f));
    if (split) {
        // This divisor is fixed here, while splitDamage takes the kind's own. The smaller share
        // comes first: d = 35 and e = 7 give 3 and 0.6, which rounds to 1, so the text is "3-35
        // +1-7".
        const float D = 11.6667f;
        return I(MenuGlobal::RoundHalfEven(static_cast<float>(d) / D)) + "-" + I(d) + " +" +
               I(MenuGlobal::RoundHalfEven(static_cast<float>(e) / D)) + "-" + I(e);
    }
    return I(d) + "+" + I(e);
}

// Writes the smaller share and the full damage, then the gain of each. With a divisor of 10,
// damage 100 rising to 120 gives "10-100 +2-20". The divisor must be above zero, which the caller
// tests.
std::string splitDamage(EnemyType kind) {
    const float D = info(kind).splitDamage;
    auto [c, n] = currentAndNext(Stat::Damage, kind);
    int nc = MenuGlobal::RoundHalfEven(c / D);
    int nn = MenuGlobal::RoundHalfEven(n / D);
    // The smaller share's gain is the difference of the two rounded values, so it adds up with the
    // number shown before it. It is taken in 64 bits because each side may sit at an int limit,
    // where an int subtraction could overflow.
    return I(nc) + "-" + MenuGlobal::FormatFloat(c) + " +" +
           I(static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(nn) - nc, INT_MIN, INT_MAX))) + "-" +
           MenuGlobal::FormatFloat(n - c);
}

// label is a text key and may be null; icon is the name of a sprite field.
struct RowMeta {
    const char* label;
    const char* icon;
};

// Indexed by the number of the CharPropertyType, so a new row type needs its entry at the same
// position as in the enum. Several types share one icon.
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

// Compares as int, so a number cast to the enum from outside its range is caught before it indexes
// rowMeta.
bool validRow(CharPropertyType row) { int r = static_cast<int>(row); return r >= 0 && r < CHAR_PROPERTY_TYPE_COUNT; }

}  // namespace

std::string MenuGlobal::FormatFloat(float x) {
    if (x == 0.0f) return "0";  // no "-0"
    // The longest result has a sign, 7 digits, a point and an exponent, as in "-1.234567E+10", so
    // 32 characters are enough. Trailing zeros are dropped: 1.5 gives "1.5", while 12345678 gives
    // "1.234568E+07".
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(x));
    return buf;
}

// 2.5 gives 2 and 3.5 gives 4. NaN gives 0, and values beyond the int range stop at its limits;
// the clamp is done in double, which holds both limits exactly, so the cast cannot overflow.
int MenuGlobal::RoundHalfEven(float x) {
    if (std::isnan(x)) return 0;
    double r = std::nearbyint(static_cast<double>(x));  // the default rounding mode sends halves to even
    return static_cast<int>(std::clamp(r, -2147483648.0, 2147483647.0));
}

// Returns a copy, so a caller may change its list freely. NoInfoRows is tested first because it
// stands for an empty list and must not be used as an index.
std::vector<CharPropertyType> MenuGlobal::GetCharatorPropertysTypeAvailable(EnemyType kind) {
    int list = info(kind).infoRows;
    return list == UnitCatalogue::NoInfoRows ? std::vector<CharPropertyType>{} : rowLists[list];
}

int MenuGlobal::GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(EnemyType kind) {
    // Never more upgrade rows than rows, so a screen reading rows [0, N) stays inside the list.
    const Info& i = info(kind);
    int rows = i.infoRows == UnitCatalogue::NoInfoRows ? 0 : static_cast<int>(rowLists[i.infoRows].size());
    // A catalogue count of 3 on a list of 2 rows gives 2, and a kind without rows gets no more
    // than 0.
    return std::min(i.upgradeRows, rows);
}

std::string MenuGlobal::GetImgIconCharPropertyType(CharPropertyType row) {
    // An unknown row still gets a sprite name, so the caller receives no empty string from here.
    return validRow(row) ? rowMeta[static_cast<int>(row)].icon : "iconProRange";
}

std::string MenuGlobal::GetNameCharPropertyType(CharPropertyType row) {
    if (!validRow(row)) return "No Name";
    // Handled before the table is read because this row's label there is null. The two words are
    // translated separately and joined with a space.
    if (row == P::Barrel_Damage) return CatalogueTexts::Text("Barrel") + " " + CatalogueTexts::Text("Damage");
    return CatalogueTexts::Text(rowMeta[static_cast<int>(row)].label);
}

// These getters hand out catalogue numbers unchanged. They do not depend on the owner's level, so
// the rows built on them show no gain.
float MenuGlobal::CharPropertyTypeHitSpeed(EnemyType k) { return info(k).hitSpeed; }
float MenuGlobal::CharPropertyTypeDeployTime(EnemyType k) { return info(k).deployTime; }
float MenuGlobal::CharPropertyTypeShieldHitpoint(EnemyType k) { return info(k).shieldHitpoint; }
float MenuGlobal::CharPropertyTypeProductionSpeed(EnemyType k) { return info(k).productionSpeed; }
float MenuGlobal::CharPropertyTypeSpawnSpeed(EnemyType k) { return info(k).spawnSpeed; }
float MenuGlobal::CharPropertyTypeWidth(EnemyType k) { return info(k).width; }
float MenuGlobal::CharPropertyTypeRAGE_DURATION(EnemyType k) { return info(k).rageDuration; }
int MenuGlobal::CharPropertyTypeCharCount(EnemyType k) { return info(k).charCount; }
int MenuGlobal::CharPropertyTypeLifeTime(EnemyType k) { return info(k).lifeTime; }
int MenuGlobal::CharPropertyTypeFreezeDuration(EnemyType k) { return info(k).freezeDuration; }
int MenuGlobal::CharPropertyTypeProjectileRange(EnemyType k) { return info(k).projectileRange; }
int MenuGlobal::CharPropertyTypeBoost(EnemyType k) { return info(k).boost; }
int MenuGlobal::CharPropertyTypeSKELETON_SPWAN_SPEED(EnemyType k) { return info(k).skeletonSpawnSpeed; }
int MenuGlobal::CharPropertyTypeHEALING_PER_SECOND(EnemyType k) { return info(k).healingPerSecond; }

// An empty text and nullopt are separate results, and which one a row gives when it does not apply
// differs from case to case below. A row number out of range gives the text "No Name".
std::optional<std::string> MenuGlobal::GetUpgradeInfoCharPropertyType(CharPropertyType row, EnemyType kind) {
    if (!validRow(row)) return "No Name";
    const bool none = kind == E::Nun;
    const Info& i = info(kind);
    // A row only some kinds fill: their spawn or lifetime gain, else `otherwise`.
    auto special = [&](Special which, Stat stat, std::optional<std::string> otherwise) {
        // The gain is computed only on a match, so other kinds never read the stat.
        return i.special == which ? std::optional<std::string>(gainText(stat, kind)) : otherwise;
    };
    // Returns the catalogue's string as written, unlike text(), which treats it as a key to
    // translate.
    auto fixedText = [](const char* t) { return t ? std::optional<std::string>(t) : std::nullopt; };
    switch (row) {
        case P::Damage:
            if (none) return std::nullopt;
            // Comes before the general gain, and also guarantees splitDamage a divisor above zero.
            if (i.splitDamage > 0.0f) return splitDamage(kind);
            return gainText(damageStat(kind), kind);
        case P::ChargeDamage:
            // Kinds without this special get an empty text, whereas DASH_DAMAGE and DURATION give
            // them nullopt.
            return special(Special::ChargeDamage, Stat::Spawn, "");
        case P::DamagePerSecond:
            if (none) return std::nullopt;
            return damagePerSecond(kind);
        case P::HitPoints:
            if (none) return std::nullopt;
            return gainText(Stat::Hit, kind);
        case P::CharCount: return I(CharPropertyTypeCharCount(kind));
        // These rows have a name and an icon but no value for any kind.
        case P::CharLevel: case P::SlowDownDuration: case P::StunDuration: case P::RangeDamage:
        case P::Barrel_Damage: case P::RangeBoost: case P::Healing:
            return std::nullopt;
        // The unit follows the number without a space; the other time rows show the bare number.
        case P::HitSpeed: return FormatFloat(CharPropertyTypeHitSpeed(kind)) + CatalogueTexts::Text("Sec");
        case P::Targets: return text(i.targets);
        case P::Speed: return text(i.speed);
        case P::AttackRange: return rangeText(i.range);
        case P::AreaDamagae:
            // The blank kind gets an empty text here but nullopt in the Damage row.
            if (none) return "";
            return gainText(damageStat(kind), kind);
        case P::Radius: return fixedText(i.radius);
        case P::CrownTowerDamage: return i.crownTowerDamage;
        case P::LifeTime: return I(CharPropertyTypeLifeTime(kind));
        case P::DeathDamage:
            switch (i.deathGain) {
                case Gain::Arrow: return gainText(Stat::Arrow, kind);
                case Gain::Death: return gainText(Stat::Death, kind);
                // Leaves just the inner switch, so the fixed value from the catalogue is returned
                // below it.
                case Gain::None: break;
            }
            return i.deathDamage;
        case P::DeployTime: return FormatFloat(CharPropertyTypeDeployTime(kind));
        case P::ShieldHitpoint: return FormatFloat(CharPropertyTypeShieldHitpoint(kind));
        case P::SpawnSpeed: return FormatFloat(CharPropertyTypeSpawnSpeed(kind));
        case P::ProductionSpeed: return FormatFloat(CharPropertyTypeProductionSpeed(kind));
        case P::Width: return FormatFloat(CharPropertyTypeWidth(kind));
        case P::FreezeDuration: return I(CharPropertyTypeFreezeDuration(kind));
        case P::ProjectileRange: return I(CharPropertyTypeProjectileRange(kind));
        case P::JumpRange: return fixedText(i.jumpRange);
        // A boost of 30 gives "+30%".
        case P::BOOST: return std::string("+").append(I(CharPropertyTypeBoost(kind))).append("%");
        case P::DashRange: return fixedText(i.dashRange);
        // Both rows read the same spawn damage, so a kind that has them shows the same text twice.
        case P::SPAWN_DAMAGE: case P::JUMP_DAMAGE:
            return special(Special::SpawnAndJumpDamage, Stat::Spawn, "");
        case P::RAGE_DURATION: return FormatFloat(CharPropertyTypeRAGE_DURATION(kind));
        case P::DASH_DAMAGE:
            return special(Special::DashDamage, Stat::Spawn, std::nullopt);
        case P::HEALING_PER_SECOND: return I(CharPropertyTypeHEALING_PER_SECOND(kind));
        case P::DURATION:
            // The duration is taken from the life span figures, which is why it can show a gain.
            return special(Special::Duration, Stat::Life, std::nullopt);
        case P::SKELETON_SPWAN_SPEED: return I(CharPropertyTypeSKELETON_SPWAN_SPEED(kind));
    }
    // Every row type handled above returns inside the switch. A new one without a case would show
    // "No Name" as its value.
    return "No Name";
}
