/*
 * Shows the cards of a picked level and waits for a decision. SelectCurrentLevelCards stores the
 * level, fills the slots and opens the panel; Fight then hands the stored level to MenuChallenges,
 * while cancel returns to the map.
 */
#include "battle/LevelDeckPreview.h"

#include "battle/MenuChallenges.h"
#include "battle/OfflineLevels.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "core/UnitCatalogue.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

KR_COMPONENT(LevelDeckPreview);

void LevelDeckPreview::fields(engine::Fields& f) {
    f("imgCards", imgCards);
    f("txtTitle", txtTitle);
}

void LevelDeckPreview::awake() {
    expose("OnClickFight", &LevelDeckPreview::OnClickFight);
    expose("OnClickCancel", &LevelDeckPreview::OnClickCancel);
}

void LevelDeckPreview::SelectCurrentLevelCards(int levelIndex) {
    level = levelIndex;
    // The index starts at 0 and the title at 1, so index 0 reads as level 1.
    if (auto* t = txtTitle.get()) t->text = StringConstants::Level + " " + std::to_string(levelIndex + 1);
    auto deck = OfflineLevels::GetOfflineCurrentLevelDeck(levelIndex);
    for (size_t i = 0; i < imgCards.size(); ++i) {
        auto* img = imgCards[i].get();
        if (!img) continue;
        // Nun stands for an empty slot here: it is used when there is no deck or the deck is
        // shorter than the row of images.
        const EnemyType k = deck && i < deck->size() ? (*deck)[i] : EnemyType::Nun;
        // An unknown card is hidden like an empty one, which also keeps find() to kinds the
        // catalogue has.
        const bool card = k != EnemyType::Nun && UnitCatalogue::isKnown(k);
        img->gameObject()->setActive(card);
        if (card) img->sprite = UnitCatalogue::find(k).portrait;
    }
    gameObject()->setActive(true);
}

bool LevelDeckPreview::isShown() const { return gameObject()->activeInHierarchy(); }

void LevelDeckPreview::OnClickFight() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
    if (auto* map = MenuChallenges::instance.get()) map->LoadLevel(level);
}

void LevelDeckPreview::OnClickCancel() {
    SoundManager::Play(SOUND::BUTTON_CLICK);
    gameObject()->setActive(false);
    // Picking a level on the map switches the hand off, so backing out has to bring it back.
    if (auto* map = MenuChallenges::instance.get()) map->SetActiveHandLevelButton();
}
