#pragma once
// The fixed per-kind data of every EnemyType: names, rarity, card type, elixir cost and portrait.
#include <string>

#include "core/EnemyType.h"

class UnitCatalogue {
public:
    struct Row {
        EnemyType kind;
        const char* member;       // the enum member's name
        const char* englishName;  // the name that does not follow the language
        const char* nameText;     // the localised-text key of the name ("" when the kind has none)
        CardTypeRarity rarity;
        CardType cardType;
        int elixir;
        const char* portrait;  // the card-portrait sprite field
    };

    // The row of a kind; the fallback row ("TMP Name", no rarity, no type, -1, imgPinkCard) for unknown values.
    static const Row& find(EnemyType kind);
    static bool isKnown(EnemyType kind);
};
