#pragma once
// The catalogue of the home scene: the card list, upgrade costs, the chest catalogue and the rows
// of the card-info panel. Pictures are named by their sprite fields until the sprite assets exist.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CharPropertyType.h"
#include "core/ChestType.h"
#include "core/EnemyType.h"
#include "platform/engine/Component.h"

class Card;

class MenuGlobal : public engine::Component {
public:
    static MenuGlobal* instance;
    ~MenuGlobal() override;
    void awake() override;
    void onDestroy() override;

    // One card per kind 1 .. (sheets - 1), then the blank card of kind -1.
    static std::vector<std::shared_ptr<Card>> allCards;
    static void GenrateAllCards();

    // The sprite field of a kind's card portrait.
    static std::string GetImgBGCardTypeEnemy(EnemyType kind);

    // ---- upgrade costs: row = rarity, column = the level index the upgrade reaches ---------------------
    using CostTable = std::array<std::array<int, 13>, 4>;
    static const CostTable COINS_REQIRED_FOR_LEVEL_UPGRDE;
    static const CostTable CARD_REQIRED_FOR_LEVEL_UPGRADE;
    static const CostTable XP_FOR_LEVEL_UPGRADE;
    static int GetCOINS_REQIRED_FOR_LEVEL_UPGRDE(EnemyType kind);
    static int GetCARD_REQIRED_FOR_LEVEL_UPGRADE(EnemyType kind);
    static int GetXP_FOR_LEVEL_UPGRADE(EnemyType kind);

    // ---- chest catalogue ---------------------------------------------------------------------------
    static double GetChestTimeInSecond(ChestType type);
    static std::string GetChestName(ChestType type);
    static std::string GetEnglishChestName(ChestType type);
    static ChestType GetChestTypeFromInt(int value);

    // ---- card info -------------------------------------------------------------------------------
    static std::vector<CharPropertyType> GetCharatorPropertysTypeAvailable(EnemyType kind);
    static int GetCharatorPropertysTypeOnlyUpgradesCountStartFromFirst(EnemyType kind);
    static std::string GetImgIconCharPropertyType(CharPropertyType row);  // the icon's sprite field
    static std::string GetNameCharPropertyType(CharPropertyType row);
    // The row's value text; none where the row shows nothing.
    static std::optional<std::string> GetUpgradeInfoCharPropertyType(CharPropertyType row, EnemyType kind);

    // The per-kind numbers behind the rows.
    static float CharPropertyTypeHitSpeed(EnemyType kind);
    static float CharPropertyTypeDeployTime(EnemyType kind);
    static float CharPropertyTypeShieldHitpoint(EnemyType kind);
    static float CharPropertyTypeProductionSpeed(EnemyType kind);
    static float CharPropertyTypeSpawnSpeed(EnemyType kind);
    static float CharPropertyTypeWidth(EnemyType kind);
    static float CharPropertyTypeRAGE_DURATION(EnemyType kind);
    static int CharPropertyTypeCharCount(EnemyType kind);
    static int CharPropertyTypeLifeTime(EnemyType kind);
    static int CharPropertyTypeFreezeDuration(EnemyType kind);
    static int CharPropertyTypeProjectileRange(EnemyType kind);
    static int CharPropertyTypeBoost(EnemyType kind);
    static int CharPropertyTypeSKELETON_SPWAN_SPEED(EnemyType kind);
    static int CharPropertyTypeHEALING_PER_SECOND(EnemyType kind);

    // Number texts of the rows: a float in general format (7 significant digits), and the nearest
    // integer with halves to even.
    static std::string FormatFloat(float x);
    static int RoundHalfEven(float x);
};
