/*
 * Fills one tile of the chest summary with a picture and a count, and plays the new-card sound as
 * it does so.
 */
#include "cards/CardInSideChest.h"

#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

KR_COMPONENT(CardInSideChest);

void CardInSideChest::fields(engine::Fields& f) {
    f("imgCardBGEnemy", imgCardBGEnemy);
    f("txtCardCount", txtCardCount);
}

void CardInSideChest::Reset(EnemyType enemyCardType, int cardCount) {
    // The sound belongs to Reset, so refilling a tile plays it again.
    SoundManager::Play(SOUND::CHEST_NEW_CARD);
    StringConstants::SetText(txtCardCount.get(), std::string("+").append(std::to_string(cardCount)));
    if (imgCardBGEnemy) imgCardBGEnemy->setSprite(MenuGlobal::GetImgBGCardTypeEnemy(enemyCardType));
}
