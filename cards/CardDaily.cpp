/*
 * Fills one day tile of the daily reward and later pays it out. Reset stores the day, the kind of
 * reward and the amount before drawing, and CollectReword pays from those stored values, so a tile
 * has to be filled before it is collected. Both go through chestOf, so the chest named on the tile
 * is the one that opens.
 */
#include "cards/CardDaily.h"

#include "cards/Chest.h"
#include "cards/MenuOpenChest.h"
#include "core/GloalConstants.h"
#include "core/LabelInk.h"
#include "core/MenuGlobal.h"
#include "core/StringConstants.h"
#include "menus/HomePage.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

KR_COMPONENT(CardDaily);

using G = GloalConstants;

namespace {
// Kinds other than the two listed, coins and gems included, come out as Wood, so callers test
// IsCurrency first.
ChestType chestOf(DailyRewordType t) {
    switch (t) {
        case DailyRewordType::CHEST_SILVER: return ChestType::Silver;
        case DailyRewordType::CHEST_GOLD: return ChestType::Gold;
        default: return ChestType::Wood;
    }
}

const char* iconOf(DailyRewordType t) {
    switch (t) {
        case DailyRewordType::COINS: return "icon_coin";
        case DailyRewordType::GEMS: return "icon_gem";
        case DailyRewordType::CHEST_SILVER: return "chest_Silver";
        case DailyRewordType::CHEST_GOLD: return "chest_Gold";
        default: return "chest_Wood";
    }
}
}  // namespace

void CardDaily::fields(engine::Fields& f) {
    f("imgBG", imgBG);
    f("imgIcon", imgIcon);
    f("txtDay", txtDay);
    f("txtCount", txtCount);
}

void CardDaily::Reset(int dayNumber, DailyRewordType rewardType, int amount, int currentDay) {
    day = dayNumber;
    type = rewardType;
    count = amount;
    StringConstants::SetText(txtDay.get(), StringConstants::Day + " " + std::to_string(day));
    if (imgIcon) imgIcon->setSprite(iconOf(type));
    const std::string amountText = IsCurrency() ? std::to_string(count)
                                                : MenuGlobal::GetChestName(chestOf(type)) + "\n " + StringConstants::Chest;
    StringConstants::SetText(txtCount.get(), amountText);
    // With currentDay 3, day 2 is green, day 3 yellow and day 4 the plain panel.
    if (imgBG) imgBG->setSprite(day < currentDay ? "ui_button_green" : day == currentDay ? "ui_button_yellow" : "ui_panel");
    // Labels that read on the tile: ink on today's gold, white on a collected day's green, the
    // gold amount on the navy of the days to come.
    if (day == currentDay) {
        LabelInk::onLight(txtDay.get());
        LabelInk::onLight(txtCount.get());
    } else {
        LabelInk::onDark(txtDay.get());
        LabelInk::onDark(txtCount.get(), day < currentDay ? engine::Color::white() : LabelInk::Gold);
    }
}

void CardDaily::CollectReword(int multiplier) const {
    if (IsCurrency()) {
        // The setters are handed the sum earned, not a new balance: a count of 50 with multiplier
        // 2 passes 100.
        if (type == DailyRewordType::COINS) G::SetMyCoins(count * multiplier);
        else G::SetMyGems(count * multiplier);
        G::SavingData();
        SwitchHomeState(GameState::StateMenuBattle);
        return;
    }
    // The multiplier plays no part for a chest. Its contents follow the player's XP level at this
    // moment, because the Chest constructor reads it.
    Chest chest(toInt(chestOf(type)));
    SwitchHomeState(GameState::StateMenuOpenChest);
    if (MenuOpenChest* opening = MenuOpenChest::instance) opening->Reset(chest, GameState::StateMenuBattle);
}
