/*
 * Draws a card tile in one of three states and routes its taps to the card selection page. Reset
 * is the one place that draws, and Reload repeats it with the stored card and found flag after the
 * card's numbers change. A tap runs through SetDefaultEnemyInfo, which first moves the tutorial on
 * and clears the NEW badge, then asks the page to act according to its mode.
 */
#include "cards/CardEnemySelected.h"

#include <algorithm>

#include "cards/Card.h"
#include "cards/MenuCardSelection.h"
#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/StringConstants.h"
#include "menus/CointTrail.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"

KR_COMPONENT(CardEnemySelected);

using G = GloalConstants;

namespace {
}  // namespace

void CardEnemySelected::fields(engine::Fields& f) {
    f("imgCard", imgCard);
    f("imgScrollBar", imgScrollBar);
    f("txtLevel", txtLevel);
    f("txtCount", txtCount);
    f("txtElixir", txtElixir);
    f("txtEmpty", txtEmpty);
    f("txtNew", txtNew);
    f("scrollbar", scrollbar);
    f("objNew", objNew);
    f("objElixir", objElixir);
    f("objBar", objBar);
    f("battleDeckCardNo", battleDeckCardNo);
}

void CardEnemySelected::awake() { expose("OnClickCard", &CardEnemySelected::OnClickCard); }

// An empty slot answers Nun, so callers need no null check.
EnemyType CardEnemySelected::Type() const { return card ? card->enemyType : EnemyType::Nun; }

float CardEnemySelected::BarFill(int have, int need) {
    // A need of zero or less is caught here, ahead of the division.
    if (need <= 0) return 1;
    // The casts keep the fraction that integer division would drop: 3 of 10 gives 0.3, while 14 of
    // 10 is held at 1.
    return std::clamp(static_cast<float>(have) / static_cast<float>(need), 0.0f, 1.0f);
}

// The null test has to come first, as the later ones read the card. Holding exactly the required
// copies and coins is enough.
bool CardEnemySelected::IsUpgradable() const {
    if (!card || !isFound || card->isMaxUpgraded()) return false;
    return card->GetCardCollectedCount() >= card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE() &&
           G::GetMyCoins() >= card->GetCOINS_REQIRED_FOR_LEVEL_UPGRDE();
}

void CardEnemySelected::Reset(std::shared_ptr<Card> c, bool found) {
    card = std::move(c);
    // Reads the member, since c has just been moved from. The found parameter defaults to true, so
    // joining it with the card keeps an empty slot from counting as found.
    isFound = card && found;
    for (auto* t : {txtLevel.get(), txtCount.get(), txtElixir.get(), txtEmpty.get(), txtNew.get()}) StringConstants::SetFont(t);
    if (!card) {
        if (imgCard) {
            imgCard->setSprite("imgCardBlank");
            // The same tile may have been dimmed as a card not found, so the tint is put back.
            imgCard->color = engine::Color::white();
        }
        StringConstants::SetText(txtEmpty.get(), StringConstants::Empty_Card);
        show(txtEmpty, true);
        for (auto* g : {&objNew, &objElixir, &objBar}) show(*g, false);
        show(txtLevel, false);
        return;
    }
    if (imgCard) imgCard->setSprite(MenuGlobal::GetImgBGCardTypeEnemy(card->enemyType));
    if (!isFound) {
        if (imgCard) imgCard->color = engine::Color(0.3f, 0.3f, 0.3f, 0.9f);
        StringConstants::SetText(txtEmpty.get(), StringConstants::Not_Found);
        show(txtEmpty, true);
        for (auto* g : {&objNew, &objElixir, &objBar}) show(*g, false);
        show(txtLevel, false);
        return;
    }
    if (imgCard) imgCard->color = engine::Color::white();
    show(txtEmpty, false);
    StringConstants::SetText(txtNew.get(), StringConstants::NEW);
    // Despite its name, the flag is true while the badge should still show; a tap sets it to
    // false.
    show(objNew, card->IsNewCardViewed());
    // The level shows on every real card, also on a tile that showed an empty slot before.
    show(txtLevel, true);
    // Levels are stored from 0 and shown from 1.
    StringConstants::SetText(txtLevel.get(), StringConstants::Level + " " + std::to_string(card->GetLevelUpgradeOfEnemyType() + 1));
    show(objElixir, true);
    StringConstants::SetText(txtElixir.get(), std::to_string(card->GetElixerEnemyType()));
    const int have = card->GetCardCollectedCount();
    const int need = card->GetCARD_REQIRED_FOR_LEVEL_UPGRADE();
    show(objBar, true);
    StringConstants::SetText(txtCount.get(), StringConstants::Fraction(have, need));
    if (scrollbar) scrollbar->setSize(BarFill(have, need));
    if (imgScrollBar) {
        // Green means the copies suffice, whatever the coins: 10 of 10 is green, 9 of 10 blue.
        // With no copies the fill is hidden.
        imgScrollBar->setSprite(have >= need ? imgScrollBarGreen : imgScrollBarBlue);
        imgScrollBar->gameObject()->setActive(have > 0);
    }
}

void CardEnemySelected::SetDefaultEnemyInfo(bool tapped) {
    if (!card) return;
    bool tutorialTap = false;
    if (tapped) {
        int& step = MenuFTUEBlackScreen::STEP_COUNTER;
        // Only a tap at exactly step 5 moves this tutorial on. The tap is remembered because the
        // page may be told only after the panel has opened.
        if (G::IS_FTUE_ON_MENU && step == 5) {
            step = 6;
            tutorialTap = true;
        }
        if (G::IS_FTUE_ON_MENU_CARD_CHANGE && MenuCardSelection::CARD_CHANGE_STEP == 1) MenuCardSelection::CARD_CHANGE_STEP = 2;
    }
    if (isFound && card->IsNewCardViewed()) {
        card->SetIsNewCardViewed(false);
        show(objNew, false);
    }
    MenuCardSelection* page = MenuCardSelection::instance;
    if (!page) return;
    // In replace mode just the deck tiles are targets; a tap on a grid tile ends here without
    // opening a panel.
    if (page->isReplaceMode) {
        if (IsDeckTile()) page->SetCardReplaceToUse(this);
        return;
    }
    if (!isFound) {
        page->ShowNotFoundMessage();
        return;
    }
    page->OpenSelectPanel(this);
    if (tutorialTap) page->TutorialTileTapped(this);
}

void CardEnemySelected::ReloadWithXpVisible() {
    MenuCardSelection* page = MenuCardSelection::instance;
    engine::GameObject* end = page ? page->objXpEndPos.get() : nullptr;
    // The trail is decoration: when the page, its end point or the prefab is absent, the tile
    // still reloads below.
    if (page && end && !page->prefebCoinTrail.empty())
        if (engine::GameObject* burst = page->prefebCoinTrail.instantiate()) {
            if (auto* trail = burst->getComponent<CointTrail>()) {
                trail->SetParent(page->gameObject()->parent());
                burst->transform().setLocalScale({1, 1, 1});
                if (auto* img = end->getComponent<engine::Image>()) trail->SetImgSprite(img->sprite);
                trail->Reset(gameObject(), end);
            } else {
                // An instance without a CointTrail has nothing to fly, so it is removed instead of
                // being left in the scene.
                engine::destroy(burst);
            }
        }
    Reload();
}
