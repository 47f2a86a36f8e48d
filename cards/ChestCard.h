#pragma once
// The reveal card of one chest entry: portrait, count, level, the progress bar toward the next
// level (or the coin or gem balance for a pseudo-card) and the rarity glow of a new card. Its own
// animation calls ActiveMainCard, ActiveCardDetailPanel and SetEffectOnNewCardUnlock by name.
#include <memory>

#include "cards/ChestOpenResult.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"

class Card;
namespace engine {
class Image;
class Text;
class Scrollbar;
}  // namespace engine

class ChestCard : public engine::Component {
public:
    engine::Ref<engine::Image> mainCardImage;
    engine::Ref<engine::Text> cardCounts, cardNameText, cardLevelText;
    engine::Ref<engine::Scrollbar> scrollbar;
    engine::Ref<engine::Image> imgScrollBar;
    engine::Ref<engine::Text> progressBarText;
    engine::Ref<engine::Image> arrowImageObj;
    engine::Ref<engine::GameObject> upgradeTextobject;
    engine::Ref<engine::Text> upgradeText;
    engine::Ref<engine::GameObject> CardDetailsObject;
    std::shared_ptr<Card> card;
    engine::Ref<engine::GameObject> objEffectOnNewCardUnlock;
    engine::Ref<engine::GameObject> objBlue, objPurple, objGreen, objOrenge;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void onDisable() override;

    // Fills the card from its entry: the count and new mark are the entry's own.
    virtual void Reset(const ChestOpenResult::Entry& entry);
    virtual void ActiveMainCard();
    virtual void ActiveCardDetailPanel();
    virtual void SetEffectOnNewCardUnlock();
    virtual std::shared_ptr<Card> GetCard() const { return card; }

    // The bar's fill for have / need: a need of 0 or less is a full bar; always 0..1.
    static float BarFill(int have, int need);

protected:
    // The card's own reveal, standing in for its clip: the moments it calls the exposed steps.
    virtual engine::Coroutine RevealSteps();
    static void show(const engine::Ref<engine::GameObject>& go, bool on);
    void hideGlows();
};
