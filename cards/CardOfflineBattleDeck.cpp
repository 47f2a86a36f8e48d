/*
 * Shows one deck card read-only and plays the unlock animation for a newly won card. Reset returns
 * the tile to a neutral state first, then draws either a lock or the card, and as its last step
 * may start NewCardUnlock, whose timed part runs in UnlockSteps. A tap looks the card up by the
 * kind Reset stored and passes it to the deck screen that is showing.
 */
#include "cards/CardOfflineBattleDeck.h"

#include "battle/OfflineLevels.h"
#include "cards/Card.h"
#include "cards/MenuOfflineBattleDeck.h"
#include "cards/MenuOnlineBattleDeck.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Show.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

KR_COMPONENT(CardOfflineBattleDeck);

using G = GloalConstants;
using S = StringConstants;

void CardOfflineBattleDeck::fields(engine::Fields& f) {
    f("imgCardBGEnemy", imgCardBGEnemy);
    f("txtCardName", txtCardName);
    f("txtElixerCount", txtElixerCount);
    f("txtLevelCount", txtLevelCount);
    f("txtNew", txtNew);
    f("objElixir", objElixir);
    f("objLock", objLock);
    f("objShine", objShine);
    f("objSparkle", objSparkle);
    f("objNewStrip", objNewStrip);
    f("battleDeckCardNo", battleDeckCardNo);
}

void CardOfflineBattleDeck::awake() { expose("OnClickCharInfo", &CardOfflineBattleDeck::OnClickCharInfo); }

void CardOfflineBattleDeck::Reset(EnemyType type) {
    for (auto* t : {txtCardName.get(), txtElixerCount.get(), txtLevelCount.get(), txtNew.get()}) S::SetFont(t);
    S::SetText(txtNew.get(), S::NEW);
    show(objShine, false);
    show(objSparkle, false);
    show(objNewStrip, false);
    show(txtCardName, true);
    enemyTypeRarity = type;
    if (imgCardBGEnemy) imgCardBGEnemy->setSprite(MenuGlobal::GetImgBGCardTypeEnemy(type));
    // A tile left mid-animation by an earlier Reset stands straight again.
    stopAllCoroutines();
    engine::Tweens::kill(gameObject());
    gameObject()->transform().setLocalEulerAngles({0, 0, 0});
    gameObject()->transform().setLocalScale({1, 1, 1});
    // A stopped UnlockSteps never reaches the line that clears this flag, so it is cleared here.
    isUnlockPlaying = false;
    // Nun stands for an empty slot. The blank flag set here also makes OnClickCharInfo ignore
    // taps.
    if (type == EnemyType::Nun) {
        isBlankCard = true;
        show(objLock, true);
        show(objElixir, false);
        show(txtLevelCount, false);
        show(txtCardName, false);
        return;
    }
    isBlankCard = false;
    show(objLock, false);
    show(txtElixerCount, true);
    // Without the global instance the level falls back to 0, which is shown as 1.
    const int level = G::instance ? G::instance->GetLevelUpgradeOfEnemyType(type) : 0;
    S::SetText(txtLevelCount.get(), S::Level + " " + std::to_string(level + 1));
    show(txtLevelCount, true);
    S::SetText(txtCardName.get(), G::GetNameCardTypeEnemy(type));
    S::SetText(txtElixerCount.get(), std::to_string(G::GetElixerEnemyType(type)));
    show(objElixir, true);
    show(txtCardName, true);
    // This has to stay after the clean-up above, which would stop the animation again. Nothing in
    // this class clears NEW_UNLOCK_CARD, so a Reset while it is still set replays the turn.
    if (LoadingScene::IS_OFFLINE_MODE && OfflineLevels::NEW_UNLOCK_CARD != EnemyType::Nun &&
        OfflineLevels::NEW_UNLOCK_CARD == type)
        NewCardUnlock();
}

void CardOfflineBattleDeck::NewCardUnlock() {
    // A tile on a hidden screen cannot run its steps; it shows the card plainly.
    if (!gameObject()->activeInHierarchy()) return;
    isUnlockPlaying = true;
    gameObject()->transform().setLocalEulerAngles({0, 90, 0});
    gameObject()->transform().setLocalScale({UNLOCK_SCALE, UNLOCK_SCALE, 1});
    // The turn takes 0.5 seconds, but the enlarged scale stays until UnlockSteps resets it at 0.7.
    engine::Tweens::rotate(gameObject(), {0, 0, 0}, static_cast<float>(TURN_SECONDS));
    startCoroutine(UnlockSteps());
}

// Counted from the start, the size snaps back and the sound plays at 0.7 seconds, and the shine,
// sparkle and strip appear at 1.0.
engine::Coroutine CardOfflineBattleDeck::UnlockSteps() {
    co_await engine::WaitForSeconds(SOUND_AFTER);
    gameObject()->transform().setLocalScale({1, 1, 1});
    switch (G::GetCardTypeRarity(enemyTypeRarity)) {
        case CardTypeRarity::COMMAN_CARD: SoundManager::Play(SOUND::CARD_UNLOCK_COMMON); break;
        case CardTypeRarity::RARE_CARD: SoundManager::Play(SOUND::CARD_UNLOCK_RARE); break;
        case CardTypeRarity::EPIC_CARD: SoundManager::Play(SOUND::CARD_UNLOCK_EPIC); break;
        default: SoundManager::Play(SOUND::CARD_UNLOCK_LAGENDRY); break;
    }
    // Cleared before the second wait, so the tile counts as animating for 0.7 seconds, not for the
    // full second.
    isUnlockPlaying = false;
    co_await engine::WaitForSeconds(SHINE_AFTER);
    show(objShine, true);
    show(objSparkle, true);
    show(objNewStrip, true);
}

void CardOfflineBattleDeck::OnClickCharInfo() {
    if (isBlankCard) return;
    std::shared_ptr<Card> card = Card::searchCard(enemyTypeRarity);
    if (!card) {
        G::Log("deck tile: kind " + std::to_string(toInt(enemyTypeRarity)) + " is not in the catalogue; nothing to show");
        return;
    }
    // The campaign screen is asked first and the return ends the tap there, so one tap never opens
    // the info on both screens.
    if (MenuOfflineBattleDeck* campaign = MenuOfflineBattleDeck::instance.get(); campaign && campaign->isShown()) {
        campaign->OnClickOnCard(card);
        return;
    }
    if (MenuOnlineBattleDeck* online = MenuOnlineBattleDeck::instance.get(); online && online->gameObject()->activeInHierarchy())
        online->OnClickOnCard(card);
}
