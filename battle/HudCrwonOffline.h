#pragma once
// The campaign objectives HUD: three objective icons (crossbow tower, castle, time) that are coloured
// as crowns arrive, the campaign countdown, and a short explanation pop-up per icon. Its statics
// answer without a HUD too: the time left (-10 then), the flying crown's target, the icon colouring.
// Face: units and the wave spawner read the time left; the flying crown asks for its target.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Math.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class HudCrwonOffline : public engine::Component {
public:
    engine::Ref<engine::Image> imgCrossbo, imgTower, imgTimer;
    engine::Ref<engine::Text> txtTimer, txtPopupCrossbo, txtPopupTower, txtPopupTimer;
    engine::Ref<engine::GameObject> objPopupCrossbo, objPopupTower, objPopupTimer;
    // The objectives bar, shown in campaign battles only, and the match timer it replaces there.
    engine::Ref<engine::GameObject> objBar, objOnlineTimer;
    double timeLeft = 0;
    bool isPopupActive = false;
    // How often the icons were coloured (the flying crown and a castle kill with time left).
    int activeCrownCalls = 0;
    int activeCrownTowerOnlyCalls = 0;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

    static double GetTimeLeft() { return insance ? insance->timeLeft : -10; }
    static void SetTimer(double left);
    // The icon of the objective the player's crown count has just reached; (0, 0, 0) otherwise.
    static engine::Vec3 PosCrownOffline();
    // That icon itself, for a flight that aims at its place on the screen; nullptr otherwise.
    static engine::GameObject* crownIcon();
    static void SetActiveCrown();
    static void SetActiveCrownTowerOnly();
    static bool registered() { return insance != nullptr; }

    void OnClickIconCrossbo();
    void OnClickIconCaselTower();
    void OnClickIconTimer();
    void InActivePopup();
    void SetTxtLAll();

    // "m : ss" with the language's separator; negative times show "0 : 0" or "0 : 00".
    static std::string timerText(double left);

private:
    void showPopup(engine::GameObject* popup);
    static void colour(engine::Image* icon);
    static inline HudCrwonOffline* insance = nullptr;
};
