#pragma once
// The reveal card of a card found for the first time: it comes out face down ("?"), turns, and
// shows the portrait when its animation calls SetImgEnemy.
#include <string>

#include "cards/ChestCard.h"

class ChestCardNew : public ChestCard {
public:
    std::string imgCardBackQ = "imgPinkCard";
    engine::Ref<engine::GameObject> objSpineRotation;  // may be absent

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;

    void Reset(const ChestOpenResult::Entry& entry) override;
    void ActiveMainCard() override;
    void ActiveCardDetailPanel() override;
    void SetEffectOnNewCardUnlock() override;
    std::shared_ptr<Card> GetCard() const override { return card; }

    void SetOnDisable();
    void RotationEffectStart();
    void StopRotationEffectStart();
    void OnPlayRotateCard();
    void SetImgEnemy();

protected:
    // Face down, the turn, the portrait, the glow, then the details.
    engine::Coroutine RevealSteps() override;
};
