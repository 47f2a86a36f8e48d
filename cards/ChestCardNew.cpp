/*
 * Reveals a first-time card by showing its back, turning it and only then swapping in the
 * portrait. It reuses the base class for filling, saving and the glow, and adds the turning effect
 * and its sounds. Enabling puts the card back to its hidden, face-down state before the base
 * starts the timed steps, which this class replaces with its own.
 */
#include "cards/ChestCardNew.h"

#include "cards/Card.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"

KR_COMPONENT(ChestCardNew);

void ChestCardNew::fields(engine::Fields& f) {
    ChestCard::fields(f);
    f("imgCardBackQ", imgCardBackQ);
    f("objSpineRotation", objSpineRotation);
}

void ChestCardNew::awake() {
    ChestCard::awake();
    expose("ActiveMainCard", &ChestCardNew::ActiveMainCard);
    expose("ActiveCardDetailPanel", &ChestCardNew::ActiveCardDetailPanel);
    expose("SetEffectOnNewCardUnlock", &ChestCardNew::SetEffectOnNewCardUnlock);
    expose("RotationEffectStart", &ChestCardNew::RotationEffectStart);
    expose("SetImgEnemy", &ChestCardNew::SetImgEnemy);
}

void ChestCardNew::onEnable() {
    if (mainCardImage) mainCardImage->setSprite(imgCardBackQ);
    // Clearing comes before the base call because RevealSteps shows the main card ahead of its
    // first wait; clearing afterwards could hide it again.
    SetOnDisable();
    ChestCard::onEnable();
}

engine::Coroutine ChestCardNew::RevealSteps() {
    // Counted from the start, the back shows at 0 s, the turn begins at 0.3, the portrait comes at
    // 1.3, the glow at 1.5 and the details at 1.8.
    ActiveMainCard();
    co_await engine::WaitForSeconds(0.3);
    RotationEffectStart();
    co_await engine::WaitForSeconds(1.0);
    SetImgEnemy();
    co_await engine::WaitForSeconds(0.2);
    SetEffectOnNewCardUnlock();
    co_await engine::WaitForSeconds(0.3);
    ActiveCardDetailPanel();
}

void ChestCardNew::Reset(const ChestOpenResult::Entry& entry) {
    // The base call puts the portrait on the image, so the back must be set after it, or the card
    // would be given away before the turn.
    ChestCard::Reset(entry);
    // Face down until the turn shows the portrait.
    if (mainCardImage) mainCardImage->setSprite(imgCardBackQ);
}

void ChestCardNew::SetOnDisable() {
    show(objSpineRotation, false);
    show(CardDetailsObject, false);
    if (mainCardImage) mainCardImage->gameObject()->setActive(false);
    hideGlows();
}

void ChestCardNew::ActiveMainCard() { ChestCard::ActiveMainCard(); }
void ChestCardNew::ActiveCardDetailPanel() { ChestCard::ActiveCardDetailPanel(); }

void ChestCardNew::RotationEffectStart() {
    show(objSpineRotation, true);
    OnPlayRotateCard();
}

void ChestCardNew::StopRotationEffectStart() { show(objSpineRotation, false); }

void ChestCardNew::OnPlayRotateCard() {
    // An inactive card gets neither the glow nor the sounds.
    if (!gameObject()->activeInHierarchy()) return;
    show(objEffectOnNewCardUnlock, true);
    const bool legendary = card && card->cardTypeRarity == CardTypeRarity::LEGENDARY_CARD;
    SoundManager::Play(legendary ? SOUND::NEW_CARD_ROTATE : SOUND::NEW_CARD_ROTATE_SMALL);
    // Ends the after-turn sound of an earlier card, which may still be playing when the next one
    // starts to turn.
    SoundManager::Stop(SOUND::NEW_CARD_AFTER_ROTATE_UNLOCK);
}

void ChestCardNew::SetImgEnemy() {
    ActiveMainCard();
    // The turning effect goes off as the portrait comes in, so the two swap in one step.
    StopRotationEffectStart();
    if (mainCardImage && card) mainCardImage->setSprite(MenuGlobal::GetImgBGCardTypeEnemy(card->enemyType));
}

void ChestCardNew::SetEffectOnNewCardUnlock() {
    if (!gameObject()->activeInHierarchy()) return;
    SoundManager::Stop(SOUND::NEW_CARD_ROTATE);
    // The after-turn sound plays together with the rarity sound that the base method starts.
    SoundManager::Play(SOUND::NEW_CARD_AFTER_ROTATE_UNLOCK);
    ChestCard::SetEffectOnNewCardUnlock();
}
