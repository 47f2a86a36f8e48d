#pragma once
// The chest opening overlay: rolls the chest, lands it, reveals the entries one tap at a time from
// the last to the first (gems, coins, then the common, rare, epic and legendary stacks), shows the
// summary grid, and on the last tap goes back to the screen it came from. The copies are saved
// while the reveal cards are built, one write per card entry, before the first entry shows.
#include <memory>
#include <optional>
#include <vector>

#include "cards/Chest.h"
#include "cards/ChestOpenResult.h"
#include "menus/HomePage.h"
#include "platform/engine/Component.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Fields.h"

class ChestAnimator;
namespace engine {
class Text;
class ParticleEffect;
}  // namespace engine

class MenuOpenChest : public engine::Component, public HomePage, public ChestOpeningPage {
public:
    static inline MenuOpenChest* instance = nullptr;
    engine::Ref<engine::GameObject> pnlChestAndChestCards;
    engine::Ref<engine::Text> txtSingleTypeCardCount;
    int singleTypeCardCount = 0;
    engine::TemplateRef prefebCard, prefebChestCard, prefebCardNew, prefebCardNewLegendry;
    engine::Ref<engine::GameObject> pnlAllCardHolder, pnlChest;
    std::vector<EnemyType> enemieCards;
    std::vector<int> enemieCardsCount;
    ChestOpenResult result;
    engine::Ref<ChestAnimator> chestAnimator;
    engine::Ref<engine::ParticleEffect> chestCardOpenParticle;
    std::vector<engine::Ref<engine::GameObject>> cardLists;
    bool isCardAnimComplite = false;
    engine::Ref<engine::Text> txtNewCardUnlock, txtTouchToContinue;
    GameState gameStatePrevious = GameState::StateMenuBattle;

    static constexpr double LANDING_WAIT = 1.2, NEXT_WAIT = 0.4, TAP_WAIT = 1.5, NEW_CARD_TAP_WAIT = 5.5,
                            BANNER_WAIT = 0.7, TILE_WAIT = 0.3;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onDestroy() override;
    void onEnable() override;
    void onDisable() override;

    void Reset(Chest chest, GameState previousState);
    void ResetForSpecialOffer(Chest chest, GameState previousState, EnemyType enemyType, int countEnemyType);
    // The chest slots' and the won chests' entry: a fresh chest of the kind.
    void OpenChest(ChestType chest, GameState returnTo) override { Reset(Chest(toInt(chest)), returnTo); }
    void Entered(GameState) override {}
    // The back key acts as a tap.
    void Back() override { OnClickMenuOpenChest(); }
    void OnClickMenuOpenChest();
    void SetTxtLAll();

private:
    void open(Chest& chest, bool specialOffer, EnemyType offered);
    void clear();
    void close();
    void startTapWait();
    void showCard(int index, bool on);
    void setCounter(int k);
    bool isNewAt(int index) const;
    engine::Coroutine TapWait();
    engine::Coroutine Appear(int state, double wait, int index);
    engine::Coroutine Summary();
    engine::CoroutineHandle tapWait_;
    int languageSub_ = 0;
};
