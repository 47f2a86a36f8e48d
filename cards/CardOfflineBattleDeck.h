#pragma once
// A read-only card tile of the online and campaign deck screens: portrait, name, elixir and level,
// or a lock for an empty slot. A card the last campaign win unlocked turns in edge-on and grows,
// turns back, plays its rarity's unlock sound and keeps a shine and a NEW strip. A tap shows the
// card's info without buttons.
#include "cards/BattleDeck.h"
#include "core/EnemyType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CardOfflineBattleDeck : public engine::Component {
public:
    engine::Ref<engine::Image> imgCardBGEnemy;
    engine::Ref<engine::Text> txtCardName, txtElixerCount, txtLevelCount, txtNew;
    engine::Ref<engine::GameObject> objElixir, objLock, objShine, objSparkle, objNewStrip;
    BattleDeckCardNo battleDeckCardNo = BattleDeckCardNo::cardNun;

    bool isBlankCard = true;
    EnemyType enemyTypeRarity = EnemyType::Nun;
    // The new-card animation is running (the tile draws above its neighbours then).
    bool isUnlockPlaying = false;

    static constexpr double TURN_SECONDS = 0.5, SOUND_AFTER = 0.7, SHINE_AFTER = 0.3;
    static constexpr float UNLOCK_SCALE = 1.5f;

    void fields(engine::Fields& f) override;
    void awake() override;

    void Reset(EnemyType type);
    void NewCardUnlock();
    // The tile's button: the card's info, read-only, on whichever deck screen is shown.
    void OnClickCharInfo();

private:
    engine::Coroutine UnlockSteps();
};
