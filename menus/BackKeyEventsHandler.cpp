/*
 * Polls the Escape key each frame and turns a press into the back action of the current screen. A
 * press passes BackKeyAllowed, then CheckBackKey sends it either to InGame, which works through
 * the hooks in battle, or to the page of the menu state. Tutorial flags in GloalConstants can
 * swallow the press on the way. App pause and focus events take a separate path to OnPause, which
 * can pause a running campaign battle.
 */
#include "menus/BackKeyEventsHandler.h"

#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/MenuFirstLanguage.h"
#include "menus/GameStateCanvas.h"
#include "menus/HomePage.h"
#include "menus/MenuBattle.h"
#include "menus/MenuExit.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"

KR_COMPONENT(BackKeyEventsHandler);

using G = GloalConstants;
using S = GameState;

namespace {

// Calling an empty std::function throws, so the hook is tested first and an unset one gives false.
bool call(const std::function<bool()>& f) { return f && f(); }

bool anyTutorial() { return G::IS_FTUE_ON || G::IS_FTUE_ON_MENU || G::IS_FTUE_ON_MENU_BATTLE; }

// Offline alone is not enough: an offline battle in opponent boat mode takes the reconnect and
// online result path of InGame.
bool campaignBattle() { return LoadingScene::IS_OFFLINE_MODE && !G::isOpponentBoatMode; }

void pageBack(engine::GameObject* page) {
    if (auto* p = page ? page->getComponent<HomePage>() : nullptr) p->Back();
}

}  // namespace

void BackKeyEventsHandler::fields(engine::Fields& f) { f("menuPause", menuPause); }

void BackKeyEventsHandler::start() { Instance = this; }

void BackKeyEventsHandler::onDestroy() {
    // If a newer handler has already taken the slot, destroying the old one must not unregister
    // it.
    if (Instance.get() == this) Instance.reset();
}

bool BackKeyEventsHandler::BackKeyAllowed() {
    if (GameStateCanvas::CurrentState() == S::StateGamePlay) return true;
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    // With no canvas or no forced-update panel the key is refused, so a half-built menu gets no
    // back action.
    return canvas && canvas->objMenuForceUpdate && !canvas->objMenuForceUpdate->activeSelf();
}

void BackKeyEventsHandler::update() {
    if (engine::Input::getKeyDown(engine::KeyCode::Escape) && BackKeyAllowed()) CheckBackKey();
}

void BackKeyEventsHandler::CheckBackKey() {
    const S state = GameStateCanvas::CurrentState();
    // Battle is settled before the canvas lookup, so the key works there even when no canvas
    // exists.
    if (state == S::StateGamePlay) {
        InGame();
        return;
    }
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    if (!canvas) return;
    switch (state) {
        case S::StateMenuBattle:
            if (anyTutorial()) return;
            if (MenuBattle* page = MenuBattle::instance.get()) page->OnClickBack();
            return;
        case S::StateMenuCards:
            // The card page has one more blocking flag than the battle page, for the card change
            // step of the tutorial.
            if (anyTutorial() || G::IS_FTUE_ON_MENU_CARD_CHANGE) return;
            pageBack(canvas->objMenuCard.get());
            return;
        case S::StateMenuExit:
            if (engine::GameObject* p = canvas->objMenuExit.get())
                if (auto* exit = p->getComponent<MenuExit>()) exit->OnClickBack();
            return;
        case S::StateMenuFirstLanguage:
            if (engine::GameObject* p = canvas->objMenuFirstLanguage.get())
                if (auto* picker = p->getComponent<MenuFirstLanguage>()) picker->OnClickCancel();
            return;
        // Listed so that back does nothing on the full-chest screen; without this case it would
        // fall to the default and call Back on that page.
        case S::StateMenuChestFull:
        case S::StateGamePlay: return;
        default: pageBack(canvas->PageOf(state)); return;
    }
}

void BackKeyEventsHandler::InGame() {
    engine::log::info("============== Ingame ");
    if (campaignBattle()) {
        if (G::isWinLoseOccured) {
            // The battle is over but its result may not be up yet; until it is, the key is dropped
            // rather than opening the pause menu.
            if (G::IS_FTUE_ON || !call(battle.campaignResultShown)) return;
            if (call(battle.campaignResultBackEnabled) && battle.campaignResultBack) battle.campaignResultBack();
        } else if (!G::IS_FTUE_ON) {
            // The key toggles: an open pause menu resumes the battle, otherwise the battle is
            // paused with showAd false.
            if (menuPause && menuPause->activeSelf()) {
                if (battle.resume) battle.resume();
            } else if (battle.pause) {
                battle.pause(false);
            }
        }
        return;
    }
    // The reconnect panel wins over a result screen. With neither shown, back does nothing in an
    // online battle.
    if (call(battle.reconnectShown)) {
        if (battle.reconnectBack) battle.reconnectBack();
    } else if (G::isWinLoseOccured && call(battle.onlineResultShown)) {
        if (battle.onlineResultBack) battle.onlineResultBack();
    }
}

void BackKeyEventsHandler::OnPause() {
    if (!campaignBattle() || G::isWinLoseOccured || G::IS_FTUE_ON) return;
    // Pause and focus events can both arrive for one switch of app; once the menu is up the second
    // one stops here.
    if (!menuPause || menuPause->activeSelf()) return;
    if (battle.pause) battle.pause(false);
}

// The flag is ignored, so leaving and returning both lead to OnPause, whose own checks decide.
void BackKeyEventsHandler::onApplicationPause(bool) {
    if (G::Inited && G::IsIngame) OnPause();
}

void BackKeyEventsHandler::onApplicationFocus(bool) {
    if (G::Inited && G::IsIngame) OnPause();
}
