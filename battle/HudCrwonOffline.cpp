/*
 * Keeps the campaign time left and colours the objective icons as crowns are won. The statics work
 * through the one registered HUD: awake registers it, onDestroy removes it, and in between
 * SetTimer stores the time that GetTimeLeft hands back. The player's crown count in EnemyMovement
 * decides both which icon a flying crown aims at and how many icons are coloured. Tapping an icon
 * goes through showPopup, which opens one explanation and schedules InActivePopup to close it.
 */
#include "battle/HudCrwonOffline.h"

#include "battle/EnemySpwaner.h"
#include "battle/OfflineLevels.h"
#include "core/StringConstants.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "units/EnemyMovement.h"

KR_COMPONENT(HudCrwonOffline);

void HudCrwonOffline::fields(engine::Fields& f) {
    f("imgCrossbo", imgCrossbo);
    f("imgTower", imgTower);
    f("imgTimer", imgTimer);
    f("txtTimer", txtTimer);
    f("txtPopupCrossbo", txtPopupCrossbo);
    f("txtPopupTower", txtPopupTower);
    f("txtPopupTimer", txtPopupTimer);
    f("objPopupCrossbo", objPopupCrossbo);
    f("objPopupTower", objPopupTower);
    f("objPopupTimer", objPopupTimer);
    f("objBar", objBar);
    f("objOnlineTimer", objOnlineTimer);
    f("timeLeft", timeLeft);
}

void HudCrwonOffline::awake() {
    insance = this;
    expose("OnClickIconCrossbo", &HudCrwonOffline::OnClickIconCrossbo);
    expose("OnClickIconCaselTower", &HudCrwonOffline::OnClickIconCaselTower);
    expose("OnClickIconTimer", &HudCrwonOffline::OnClickIconTimer);
    expose("InActivePopup", &HudCrwonOffline::InActivePopup);
}

void HudCrwonOffline::start() {
    // Registered in every battle (a bot match reads the time left too), seen in the campaign only.
    const bool campaign = OfflineLevels::campaign();
    if (auto* b = objBar.get()) b->setActive(campaign);
    // Outside the campaign the match timer is left in whatever state it already has; it is never
    // switched on here.
    if (auto* t = objOnlineTimer.get(); t && campaign) t->setActive(false);
    InActivePopup();
    auto set = [](const engine::Ref<engine::Text>& t, const std::string& s) {
        if (auto* p = t.get()) p->text = s + "!";
    };
    set(txtPopupCrossbo, StringConstants::Destroy_the_Opponents_Crossbow_Tower);
    set(txtPopupTower, StringConstants::Take_Down_the_Opponent_Base);
    set(txtPopupTimer, StringConstants::Win_the_Battle_in_given_time);
    SetTxtLAll();
}

void HudCrwonOffline::onDestroy() {
    // A newer HUD may have registered before this one is destroyed, and its registration must
    // survive.
    if (insance == this) insance = nullptr;
}

std::string HudCrwonOffline::timerText(double left) { return EnemySpwaner::timeText(left, false); }

void HudCrwonOffline::SetTimer(double left) {
    if (!insance) return;
    // Stored before the label is looked up, so GetTimeLeft stays right even when the scene has no
    // timer text.
    insance->timeLeft = left;
    if (auto* t = insance->txtTimer.get()) t->text = timerText(left);
}

engine::GameObject* HudCrwonOffline::crownIcon() {
    if (!insance) return nullptr;
    engine::Image* icon = nullptr;
    // The icon is that of the latest crown alone: a count of 2 gives the tower, not the crossbow
    // tower before it. A count of 0 or above 3 has no target.
    switch (EnemyMovement::HERO_STAR_COUNT) {
        case 1: icon = insance->imgCrossbo.get(); break;
        case 2: icon = insance->imgTower.get(); break;
        case 3: icon = insance->imgTimer.get(); break;
        default: return nullptr;
    }
    return icon ? icon->gameObject() : nullptr;
}

engine::Vec3 HudCrwonOffline::PosCrownOffline() {
    auto* icon = crownIcon();
    return icon ? icon->transform().position() : engine::Vec3{};
}

// The scene draws an unearned icon darkened; an earned one in its own colours.
void HudCrwonOffline::colour(engine::Image* icon) {
    if (icon) icon->color = engine::Color::white();
}

void HudCrwonOffline::SetActiveCrown() {
    if (!insance) return;
    // Counted before the range check, so a call made at 0 crowns still adds one although it
    // colours nothing.
    ++insance->activeCrownCalls;
    const int n = EnemyMovement::HERO_STAR_COUNT;
    if (n < 1 || n > 3) return;
    colour(insance->imgCrossbo.get());
    // Colouring is cumulative: with n = 2 the crossbow tower and the castle turn white and the
    // timer icon is left as it was.
    if (n >= 2) colour(insance->imgTower.get());
    if (n >= 3) colour(insance->imgTimer.get());
}

void HudCrwonOffline::SetActiveCrownTowerOnly() {
    if (!insance) return;
    ++insance->activeCrownTowerOnlyCalls;
    colour(insance->imgCrossbo.get());
    colour(insance->imgTower.get());
}

void HudCrwonOffline::showPopup(engine::GameObject* popup) {
    // While one pop-up is open, taps on any of the three icons are ignored, so two explanations
    // are not shown over each other.
    if (isPopupActive) return;
    if (popup) popup->setActive(true);
    isPopupActive = true;
    // The call goes by name, which has to match the one exposed in awake.
    invoke("InActivePopup", 2);
}

void HudCrwonOffline::OnClickIconCrossbo() { showPopup(objPopupCrossbo.get()); }
void HudCrwonOffline::OnClickIconCaselTower() { showPopup(objPopupTower.get()); }
void HudCrwonOffline::OnClickIconTimer() { showPopup(objPopupTimer.get()); }

void HudCrwonOffline::InActivePopup() {
    // Closes all three without asking which one is open; start relies on this to bring the pop-ups
    // to a known closed state.
    for (auto* p : {objPopupCrossbo.get(), objPopupTower.get(), objPopupTimer.get()})
        if (p) p->setActive(false);
    isPopupActive = false;
}

void HudCrwonOffline::SetTxtLAll() {
    for (auto* t : {txtTimer.get(), txtPopupCrossbo.get(), txtPopupTower.get(), txtPopupTimer.get()})
        if (t) StringConstants::SetFont(t);
}
