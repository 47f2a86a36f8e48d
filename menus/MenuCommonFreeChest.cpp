// The top bar's free Wood chest: one every 7200 s of server-corrected time, its start kept in the
// preference "strRMSStartTime", a 1 s countdown while it waits.
#include "core/ChestType.h"
#include "core/GloalConstants.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/ChestRightHudBattle.h"
#include "menus/GameStateCanvas.h"
#include "menus/HomePage.h"
#include "menus/MenuBattle.h"
#include "menus/MenuCheckNetwork.h"
#include "menus/MenuCommon.h"
#include "menus/MenuSprites.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using G = GloalConstants;

namespace {
constexpr int64_t YEAR_SECONDS = 31536000;
constexpr double UNSET_WAIT = 2147483647;
}  // namespace

// A wait of a year or more cannot belong to this chest, so it is shown as still being fetched:
// 7200 is formatted as a time, while 31536000 and up give the Fetching text.
std::string MenuCommon::FreeChestText(int64_t remaining) {
    return remaining < YEAR_SECONDS ? ChestRightHudBattle::GetTimeOntxt(static_cast<double>(remaining))
                                    : StringConstants::Fetching;
}

// Both 0 and UNSET_WAIT mean that no wait has been set. The default replaces them in the field
// itself, so later calls return it directly.
double MenuCommon::RequiredTime() {
    if (requiredTimeToComplited == 0 || requiredTimeToComplited == UNSET_WAIT) requiredTimeToComplited = timeChestFixed;
    return requiredTimeToComplited;
}

void MenuCommon::GetRMSData() {
    if (!engine::Prefs::hasKey(strRMSStartTime)) {
        TopHudFreeChestTimerActive();
        return;
    }
    const std::string stored = engine::Prefs::getString(strRMSStartTime, "");
    if (auto t = DateTimeText::Parse(stored)) {
        startDateTime = *t;
        CheckFreeChestState();
        return;
    }
    // Neither free nor lost: an unreadable start begins a new wait now.
    engine::log::warning("free chest: stored start \"" + stored.substr(0, 64) + "\" unreadable; a new wait starts");
    TopHudFreeChestTimerActive();
}

void MenuCommon::CheckFreeChestState() {
    // Computed before the coroutine starts, because StartWait tests remaingTime before its first
    // one-second pause.
    remaingTime = G::GetTimeRemaning(startDateTime, RequiredTime());
    if (txtFreeChestTimer) txtFreeChestTimer->text = FreeChestText(remaingTime);
    // Stopping the old coroutine first keeps a single countdown running, however often the state
    // is checked.
    if (freeChestWait_) stopCoroutine(freeChestWait_);
    freeChestWait_ = startCoroutine(StartWait());
}

void MenuCommon::TopHudFreeChestTimerActive() {
    // The state has to be WAIT_TIME before CheckFreeChestState runs, since StartWait ends at once
    // in any other state and the new wait would never count down.
    chestState = ChestState::WAIT_TIME;
    if (freeChestWait_) stopCoroutine(freeChestWait_);
    startDateTime = G::GetSeverTime();
    // The start is saved rather than the time left, so GetRMSData can pick up the same wait in a
    // later run.
    engine::Prefs::setString(strRMSStartTime, DateTimeText::Format(startDateTime));
    SetUITimerActive();
    CheckFreeChestState();
}

void MenuCommon::TopHudFreeChestOpenActive() {
    if (imgTopHudFreeChest) imgTopHudFreeChest->setSprite(MenuSprites::imgBtnYellow);
    if (TopHudFreeChestOpen) TopHudFreeChestOpen->setActive(true);
    if (TopHudFreeChestTimer) TopHudFreeChestTimer->setActive(false);
}

void MenuCommon::SetUITimerActive() {
    if (imgTopHudFreeChest) imgTopHudFreeChest->setSprite(MenuSprites::imgBlackWithoutBorder);
    if (TopHudFreeChestOpen) TopHudFreeChestOpen->setActive(false);
    if (TopHudFreeChestTimer) TopHudFreeChestTimer->setActive(true);
}

engine::Coroutine MenuCommon::StartWait() {
    if (chestState != ChestState::WAIT_TIME) {
        if (chestState == ChestState::OPEN_ACTIVE) TopHudFreeChestOpenActive();
        co_return;
    }
    SetUITimerActive();
    // A wait that ran out earlier, for example while the game was closed, opens the chest here
    // without a one-second delay.
    if (remaingTime <= 0) {
        chestState = ChestState::OPEN_ACTIVE;
        TopHudFreeChestOpenActive();
        co_return;
    }
    for (;;) {
        co_await engine::WaitForSeconds(1);
        // Recomputed from the start time instead of counted down, so late or skipped ticks add no
        // error. A default start holds no time, and the previous value is then kept.
        if (startDateTime != DateTimeText::Instant{}) remaingTime = G::GetTimeRemaning(startDateTime, RequiredTime());
        // The state may have changed during the pause, so it is tested again before the label or
        // the buttons are touched.
        if (chestState != ChestState::WAIT_TIME) co_return;
        if (txtFreeChestTimer) txtFreeChestTimer->text = FreeChestText(remaingTime);
        if (remaingTime <= 0) {
            chestState = ChestState::OPEN_ACTIVE;
            TopHudFreeChestOpenActive();
            co_return;
        }
    }
}

void MenuCommon::OnClickTopHudFreeChest() {
    if (ShortcutsBlocked()) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    if (chestState != ChestState::OPEN_ACTIVE) return;
    // The next wait is stamped with server time, so without it the chest stays unopened and the
    // state stays OPEN_ACTIVE, which lets a later tap try again.
    if (G::IsServerTimeAvailable()) {
        FreeOpenChest();
        TopHudFreeChestTimerActive();
        return;
    }
    MenuBattle* page = MenuBattle::instance.get();
    if (page && page->menuCheckNetwork) {
        page->menuCheckNetwork->gameObject()->setActive(true);
        page->menuCheckNetwork->Reset();
    }
}

void MenuCommon::FreeOpenChest() {
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    if (!canvas) return;
    // Read before SetGameState replaces it; the opening page is handed the state that was showing
    // before the chest.
    const GameState remembered = canvas->gameState;
    canvas->SetGameState(GameState::StateMenuOpenChest);
    if (engine::GameObject* p = canvas->objMenuOpenChest.get())
        if (auto* opening = p->getComponent<ChestOpeningPage>()) opening->OpenChest(ChestType::Wood, remembered);
}
