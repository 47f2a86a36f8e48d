/*
 * Fills a reveal card from one chest entry and then shows it in timed steps. Reset writes the
 * texts, sprites and progress bar and saves the entry's copies; enabling the object starts
 * RevealSteps, which turns on the portrait and then the details. Disabling hides both again, so
 * the next enable starts from a blank card. The glow and its sound come from
 * SetEffectOnNewCardUnlock, which the plain reveal does not call itself.
 */
#include "cards/ChestCard.h"

#include <algorithm>

#include "cards/Card.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Show.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"

KR_COMPONENT(ChestCard);

namespace {
// The bar's fill and the icon beside it: blue while short of the next level, green once it is reached.
constexpr const char* imgScrollBarBlue = "ui_bar_fill_blue";
constexpr const char* imgScrollBarGreen = "ui_bar_fill_green";
constexpr const char* imgArrowUpgredOnScrollBlue = "icon_cards";
constexpr const char* imgArrowUpgredOnScrollGreen = "icon_cards";
constexpr const char* imgCoin = "icon_coin";
constexpr const char* imgGem = "icon_gem";
}  // namespace

void ChestCard::fields(engine::Fields& f) {
    f("mainCardImage", mainCardImage);
    f("cardCounts", cardCounts);
    f("cardNameText", cardNameText);
    f("cardLevelText", cardLevelText);
    f("scrollbar", scrollbar);
    f("imgScrollBar", imgScrollBar);
    f("progressBarText", progressBarText);
    f("arrowImageObj", arrowImageObj);
    f("upgradeTextobject", upgradeTextobject);
    f("upgradeText", upgradeText);
    f("CardDetailsObject", CardDetailsObject);
    f("objEffectOnNewCardUnlock", objEffectOnNewCardUnlock);
    f("objBlue", objBlue);
    f("objPurple", objPurple);
    f("objGreen", objGreen);
    f("objOrenge", objOrenge);
}

void ChestCard::awake() {
    // The strings are the names an animation calls, so renaming a method must leave them as they
    // are.
    expose("ActiveMainCard", &ChestCard::ActiveMainCard);
    expose("ActiveCardDetailPanel", &ChestCard::ActiveCardDetailPanel);
    expose("SetEffectOnNewCardUnlock", &ChestCard::SetEffectOnNewCardUnlock);
}

void ChestCard::onEnable() { startCoroutine(RevealSteps()); }

engine::Coroutine ChestCard::RevealSteps() {
    // The portrait appears 0.1 s after enabling and the details 0.2 s later, at 0.3 s.
    co_await engine::WaitForSeconds(0.1);
    ActiveMainCard();
    co_await engine::WaitForSeconds(0.2);
    ActiveCardDetailPanel();
}

void ChestCard::onDisable() {
    show(CardDetailsObject, false);
    if (mainCardImage) mainCardImage->gameObject()->setActive(false);
}

void ChestCard::show(const engine::Ref<engine::GameObject>& go, bool on) { engine::show(go, on); }

void ChestCard::hideGlows() {
    // Clears the four rarity glows along with the shared one, since SetEffectOnNewCardUnlock only
    // ever switches glows on.
    for (auto* g : {&objEffectOnNewCardUnlock, &objBlue, &objPurple, &objGreen, &objOrenge}) show(*g, false);
}

float ChestCard::BarFill(int have, int need) {
    // A need of 0 would divide by zero, so it is answered first. Otherwise 3 of 4 gives 0.75, and
    // 12 of 10 is cut to 1.
    if (need <= 0) return 1;
    return std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f);
}

void ChestCard::Reset(const ChestOpenResult::Entry& entry) {
    // Stored before the null check, so an entry without a card also clears the previous one; the
    // texts and sprites then stay as they were.
    card = entry.card;
    if (!card) return;
    StringConstants::SetText(upgradeText.get(), StringConstants::Upgrade_Available);
    // The object can be filled again for another entry, and the last card's glow would otherwise
    // stay lit on it.
    hideGlows();
    if (mainCardImage) mainCardImage->setSprite(MenuGlobal::GetImgBGCardTypeEnemy(card->enemyType));
    StringConstants::SetText(cardNameText.get(), card->GetNameCardTypeEnemy());

    // Coins and gems have no level or copies, so the bar is full and shows the player's balance
    // instead, and the early return keeps them away from the upgrade and save steps below.
    if (entry.isPseudo()) {
        const bool coins = card->enemyType == EnemyType::COINS;
        StringConstants::SetText(cardCounts.get(), std::string("+").append(std::to_string(entry.count)));
        StringConstants::SetText(cardLevelText.get(), StringConstants::Your + " " + card->GetNameCardTypeEnemy());
        StringConstants::SetText(progressBarText.get(),
                                 std::to_string(coins ? GloalConstants::GetMyCoins() : GloalConstants::GetMyGems()));
        if (scrollbar) {
            scrollbar->gameObject()->setActive(true);
            scrollbar->setSize(1);
        }
        if (imgScrollBar) imgScrollBar->setSprite(imgScrollBarGreen);
        if (arrowImageObj) arrowImageObj->setSprite(coins ? imgCoin : imgGem);
        show(upgradeTextobject, false);
        return;
    }

    StringConstants::SetText(cardCounts.get(), std::to_string(entry.count));
    // Levels are stored from 0 and shown from 1, so a stored 0 reads as level 1.
    StringConstants::SetText(cardLevelText.get(),
                             StringConstants::Level + " " + std::to_string(card->GetLevelUpgradeOfEnemyType() + 1));
    // Read before this entry is saved, so the bar shows the copies this chest adds.
    const int have = card->GetCardCollectedCount() + entry.count;
    const int need = card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE();
    StringConstants::SetText(progressBarText.get(), StringConstants::Fraction(have, need));
    // Agrees with BarFill: with 8 copies owned, 4 in the entry and 10 needed, the text has 12 and
    // 10, the bar is full and the upgrade label shows. A need of 0 also counts as reached.
    const bool reached = have >= need;
    if (scrollbar) {
        scrollbar->gameObject()->setActive(have > 0);
        scrollbar->setSize(BarFill(have, need));
    }
    if (imgScrollBar) imgScrollBar->setSprite(reached ? imgScrollBarGreen : imgScrollBarBlue);
    if (arrowImageObj) arrowImageObj->setSprite(reached ? imgArrowUpgredOnScrollGreen : imgArrowUpgredOnScrollBlue);
    show(upgradeTextobject, reached);
    // Saving comes last because the collected count read above must not yet include these copies.
    // It also means Reset changes the collection, so call it once per entry; a second call would
    // add the copies again.
    entry.SaveCopies();
}

void ChestCard::ActiveMainCard() {
    if (mainCardImage) mainCardImage->gameObject()->setActive(true);
}

void ChestCard::ActiveCardDetailPanel() { show(CardDetailsObject, true); }

void ChestCard::SetEffectOnNewCardUnlock() {
    // The shared glow shows even without a card; the rarity glow and sound need one.
    show(objEffectOnNewCardUnlock, true);
    if (!card) return;
    switch (card->cardTypeRarity) {
        case CardTypeRarity::LEGENDARY_CARD:
            show(objGreen, true);
            SoundManager::Play(SOUND::CARD_UNLOCK_LAGENDRY);
            break;
        case CardTypeRarity::EPIC_CARD:
            show(objPurple, true);
            SoundManager::Play(SOUND::CARD_UNLOCK_EPIC);
            break;
        case CardTypeRarity::COMMAN_CARD:
            show(objBlue, true);
            SoundManager::Play(SOUND::CARD_UNLOCK_COMMON);
            break;
        // Takes the rare cards and any rarity without its own case.
        default:
            show(objOrenge, true);
            SoundManager::Play(SOUND::CARD_UNLOCK_RARE);
            break;
    }
}
