#pragma once
// The fixed facts of every EnemyType, one row per kind: names, rarity, card type, elixir cost,
// portrait, and what the card-info panel shows of it. A new kind adds its row here and nowhere else
// (docs/ARCHITECTURE.md, "Adding a battle unit").
#include <string>

#include "core/EnemyType.h"

class UnitCatalogue {
public:
    // The attack range row: a fixed text, one text key, or two keys joined by the separator.
    struct RangeText {
        const char* a = nullptr;
        const char* b = nullptr;
        bool fixed = false;
    };
    // Which stat sheet value a row shows as "now+gain".
    enum class Gain { None, Arrow, Death };
    // Rows only a few kinds fill, each with their spawn or lifetime gain.
    enum class Special { None, ChargeDamage, SpawnAndJumpDamage, DashDamage, Duration };
    static constexpr int NoInfoRows = -1;

    // What the card-info panel shows; a field left out has the value most kinds share.
    struct CardInfo {
        int infoRows = NoInfoRows;  // the panel's row list (MenuGlobal), or none
        int upgradeRows = 0;        // how many leading rows show an upgrade gain
        float hitSpeed = 0.0f;
        int charCount = 1;
        const char* targets = nullptr;  // text keys; nullptr shows nothing
        const char* speed = nullptr;
        RangeText range{};
        bool projectile = false;  // its damage is the sheet's arrow damage
        float deployTime = 1.0f;
        float shieldHitpoint = 0.0f;
        float productionSpeed = 0.0f;
        float spawnSpeed = 0.0f;
        float width = 0.0f;
        float rageDuration = 0.0f;
        int lifeTime = 0;
        int freezeDuration = 0;
        int projectileRange = 0;
        int boost = 1;
        int skeletonSpawnSpeed = 0;
        int healingPerSecond = 0;
        const char* radius = nullptr;  // fixed texts; nullptr shows nothing
        const char* crownTowerDamage = "0+0";
        const char* deathDamage = "0+0";  // shown when deathGain is None
        Gain deathGain = Gain::None;
        const char* jumpRange = nullptr;
        const char* dashRange = nullptr;
        float splitDamage = 0.0f;  // above 0: damage shows as hits-total, hits = damage / this
        Special special = Special::None;
    };

    struct Row {
        EnemyType kind;
        const char* member;       // the enum member's name
        const char* englishName;  // the name that does not follow the language
        const char* nameText;     // the localised-text key of the name ("" when the kind has none)
        CardTypeRarity rarity;
        CardType cardType;
        int elixir;
        const char* portrait;  // the card-portrait sprite field
        CardInfo info;
        // The object template of the kind's battle object (assets/templates/NAME.json, root node
        // NAME, copies "NAME(Clone)"); nullptr until the kind's battle object exists.
        const char* templateName = nullptr;
    };

    // The row of a kind; the fallback row ("TMP Name", no rarity, no type, -1, imgPinkCard) for unknown values.
    static const Row& find(EnemyType kind);
    static bool isKnown(EnemyType kind);
};
