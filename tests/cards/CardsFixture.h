#pragma once
// The saved-game fixture with the card catalogue built from the real sheets, a chosen set of found
// cards, and the card statics back at process start.
#include <initializer_list>

#include "../core/SaveGameFixture.h"
#include "cards/Card.h"
#include "cards/MenuCardSelection.h"
#include "cards/Reporting.h"
#include "core/MenuGlobal.h"
#include "menus/MenuCommon.h"

class CardsTest : public SaveGameTest {
protected:
    void SetUp() override {
        SaveGameTest::SetUp();
        loadLikeStartUp();  // a first run: the file exists from here on
        Reporting::ResetStatics();
        MenuCardSelection::BATTLE_DECK_NO_ACTIVED = 0;
        MenuCommon::NEW_CARD_FOUND = 0;
        GloalConstants::TOTAL_CARDS = 51;
        // Far from the gate unless a test opens it.
        GloalConstants::UPDATE_LEVEL_FOR_NEW_CARD = 40;
        GloalConstants::IS_FTUE_ON_MENU = false;
    }
    void TearDown() override {
        MenuGlobal::allCards.clear();
        SaveGameTest::TearDown();
    }

    // Exactly these kinds found, levels and copies at zero, then the catalogue rebuilt.
    void foundOnly(std::initializer_list<EnemyType> kinds) {
        std::fill(gc->enemyCardFoundAndNotFound.begin(), gc->enemyCardFoundAndNotFound.end(), 0);
        std::fill(gc->upgradeLavels.begin(), gc->upgradeLavels.end(), 0);
        std::fill(gc->cardCollectedCount.begin(), gc->cardCollectedCount.end(), 0);
        for (EnemyType k : kinds) gc->enemyCardFoundAndNotFound[toInt(k)] = 1;
        MenuGlobal::GenrateAllCards();
    }
    // Opens the new-card gate for the next roll.
    static void gateReady() { MenuChestInfo::isShopChestForNewCardOpen = true; }
};
