#pragma once
// The menu tutorial overlay: a dimming layer with one highlighted hole and a hint panel per step,
// shared by the menu tutorial (steps 1..9) and the card-change tutorial (steps 1..5). The pages
// advance the step counter; the overlay shows what the step asks for.
// Face: the chest unlock time and the chest screens read the step and show the overlay.
#include <array>
#include <vector>

#include "core/TextRefresh.h"
#include "platform/engine/Component.h"

class TouchShield;
namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class MenuFTUEBlackScreen : public engine::Component, public TextRefresh {
public:
    // The current step; not saved, so every run starts at 0.
    static inline int STEP_COUNTER = 0;

    std::array<engine::Ref<engine::GameObject>, 8> objShowFTUE;      // objShowFTUE_1 .. objShowFTUE_8
    std::array<engine::Ref<engine::GameObject>, 4> objShowFTUECard;  // may be absent in a scene
    engine::Ref<engine::GameObject> objTMP;
    engine::Ref<engine::RectTransform> rectPos1, rectPos5, rectPos6;
    std::array<engine::Ref<engine::RectTransform>, 4> rectCardChangePos;
    engine::Ref<engine::Text> txtYou_can_also_switch_Battle_Deck;
    // The dimming: whole when the step has no hole (it takes no touch then, since the step waits for
    // a tap elsewhere), else four blocking pieces around the hole, so only the hole takes a touch.
    engine::Ref<engine::GameObject> objDim;
    std::array<engine::Ref<engine::RectTransform>, 4> rectShade;  // below, above, left, right of the hole
    // Step 6 frames the tapped card while the way on is its panel's buttons below it: the dimming then
    // takes every touch but the card's and those buttons'.
    engine::Ref<TouchShield> objShield;
    std::vector<engine::Ref<engine::GameObject>> objCardPanelButtons;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;
    void SetTxtLAll() override;

    // `obj` is the object to highlight, or none. Nothing happens while the overlay is not in the scene.
    static void SetObjForFTUE(engine::GameObject* obj);
    static void SetObjForFTUECardChange(engine::GameObject* obj);
    static void SetDesible();
    static void SetRect1Pos(engine::GameObject* target);
    static void SetRect5Pos(engine::GameObject* target);
    static void SetRect6Pos(engine::GameObject* target);
    static void SetRectCardPos(int n, engine::GameObject* target);  // n 1..4
    // The battle page's tutorial hands for the card pages: on, the slot hand gives way to the hand
    // on the Cards tab; off, the Cards-tab hand goes.
    static void HandOnCardsTab(bool on);
    // The chest part of the menu tutorial is over: the battle page no longer holds its buttons for it.
    static void EndChestTutorial();

    static MenuFTUEBlackScreen* Instance() { return instance.get(); }
    static void ResetStatics();

private:
    static inline engine::Ref<MenuFTUEBlackScreen> instance;
    void HideAllPanels();
    // The hole of the step shown, or none; only its frame is drawn.
    void UseHole(const engine::Ref<engine::RectTransform>& hole, bool cutOut = true);
    void LayoutShade();
    engine::Ref<engine::RectTransform> hole_;
    bool cutOut_ = true;
    void Show();
    static void MoveRect(const engine::Ref<engine::RectTransform>& rect, engine::GameObject* target, bool logIt);
    int languageSub_ = 0;
};
