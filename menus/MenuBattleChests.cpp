// The Battle page's chest road: won chests flying into their slots, the one-unlock-at-a-time rule
// and the count of empty slots.
#include "battle/MenuWinLose.h"
#include "battle/MenuWinLoseOffline.h"
#include "cards/MenuDailyRewards.h"
#include "cards/MenuOnlineBattleDeck.h"
#include "core/GloalConstants.h"
#include "core/LoadingScene.h"
#include "core/Util.h"
#include "menus/ChestModel.h"
#include "menus/ChestRightHudBattle.h"
#include "menus/CointTrail.h"
#include "menus/GameStateCanvas.h"
#include "menus/HomePage.h"
#include "menus/MenuBattle.h"
#include "menus/MenuCommon.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "core/MenuGlobal.h"
#include "menus/UiPlace.h"
#include "platform/ui/Image.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"

using G = GloalConstants;
using S = GameState;

namespace {

// Slot indexes run from 0 to 3, and a totalBlack equal to this number means that no slot is locked
// or counting down.
constexpr int SLOTS = 4;
// The jump, the growth and the wait in Landing share this length, so the slot fills at the moment
// the model arrives.
constexpr float FLIGHT_SECONDS = 1;

// A null page counts as not shown, and so does one that is switched on under a hidden parent.
bool pageShown(engine::GameObject* g) { return g && g->activeInHierarchy(); }

}  // namespace

// Sweeps CHEST_ADDED_LIST, one entry per slot: 0 up to CHEST_TYPE_COUNT - 1 is a won chest still
// to be delivered, -1 is nothing, and -2 is the mark ChestPass and BlankChestCalculate give a slot
// that is not blank. Coin and gem bursts follow, whether or not a chest flew.
void MenuBattle::FillChest() {
    // Leaving here also keeps EntryCounter and the coin and gem flags as they are, so a later call
    // still plays the bursts.
    if (MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN || !G::CHECK_FOR_CHEST_ANIM) return;
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    const bool onPage = canvas && canvas->gameState == S::StateMenuBattle &&
                        !pageShown(canvas->objMenuCard.get()) && !pageShown(canvas->objMenuOnlineBattleDeck.get());
    // The counter rises at the end of each full call, so starting from 0 the first one launches
    // nothing and flights begin with the second.
    if (EntryCounter > 0 && onPage && !MenuOnlineBattleDeck::IS_COME_FROM_MenuOnlineBattleDeck) {
        for (int i = 0; i < SLOTS; ++i) {
            const int entry = G::CHEST_ADDED_LIST[i];
            if (entry == -1 || inFlight_[i]) continue;
            if (entry >= 0 && entry < CHEST_TYPE_COUNT) {
                // The entry stays until the chest has landed, so a flight cut short flies again.
                OnClickFindChestAndFill(entry, i);
                // A launch sets inFlight_ before it returns. If it is still false, the slot was
                // not blank, and the entry is cleared below.
                if (inFlight_[i]) continue;
            } else if (entry != -2) {
                engine::log::warning("won chest " + std::to_string(entry) + " for slot " + std::to_string(i) +
                                     " is no chest; dropped");
            }
            // This also wipes a -2. ChestPass writes it back right after this sweep for slots that
            // are still occupied.
            G::SetChestValue(i, -1);
        }
    }
    ++EntryCounter;
    if (MenuWinLose::IS_COLLECT_COINS_FROM_WIN) {
        auto& burst = MenuDailyRewards::IS_COME_FROM_DAILY_REWORD_AND_OFFLINE_WIN ? coinTrailForCoinOfflineWin : coinTrailForCoin;
        if (burst) burst->setActive(true);
        // Cleared even when the burst object is missing, so one win asks for its burst once.
        MenuWinLose::IS_COLLECT_COINS_FROM_WIN = false;
    }
    if (MenuWinLose::IS_COLLECT_GEMS_FROM_WIN) {
        if (coinTrailForGems) coinTrailForGems->setActive(true);
        MenuWinLose::IS_COLLECT_GEMS_FROM_WIN = false;
    }
}

// Picks the slot for a won chest. An index of -1 takes the first blank slot with no chest on its
// way; any other index must name a blank slot itself, and FillChest has by then ruled out one in
// flight. With no such slot nothing starts.
void MenuBattle::OnClickFindChestAndFill(int chestType, int index) {
    // Counts the slots that do not hold up an unlock. Four blank slots give 4, so the chest lands
    // ready to tap; three blank and one in WAIT_TIME give 3, so it lands locked.
    totalBlack = 0;
    for (auto& slot : chestRightHudBattle)
        if (slot && (slot->chestState == ChestState::BLANK || slot->chestState == ChestState::OPEN_ACTIVE ||
                     slot->chestState == ChestState::TAP_TO_UNLOCK))
            ++totalBlack;
    int target = -1;
    if (index == -1) {
        for (int i = 0; i < static_cast<int>(chestRightHudBattle.size()); ++i)
            if (chestRightHudBattle[i] && chestRightHudBattle[i]->chestState == ChestState::BLANK && !inFlight_[i]) {
                target = i;
                break;
            }
    } else if (index >= 0 && index < static_cast<int>(chestRightHudBattle.size()) && chestRightHudBattle[index] &&
               chestRightHudBattle[index]->chestState == ChestState::BLANK) {
        target = index;
    }
    if (target < 0) return;
    AfterWinCollectChest(chestType, target);
}

// Starts the flight and the timer that ends it. The model is only for show: without a holder the
// chest still lands after the same wait.
void MenuBattle::AfterWinCollectChest(int chestType, int counter) {
    if (counter < 0 || counter >= SLOTS) return;
    const ChestType type = MenuGlobal::GetChestTypeFromInt(chestType);
    // Settled at take-off from the count just made, not at landing.
    const ChestState landAs = totalBlack == SLOTS ? ChestState::TAP_TO_UNLOCK : ChestState::LOCK;
    engine::GameObject* holder = counter < static_cast<int>(afterWinChest.size()) ? afterWinChest[counter].get() : nullptr;
    engine::GameObject* to = counter < static_cast<int>(gotoChest.size()) ? gotoChest[counter].get() : nullptr;
    if (holder) {
        holder->setActive(true);
        holder->transform().setLocalScale({0, 0, 0});
        // Landing only hides the holder, so the model of the previous flight is still its child
        // and would show beside the new one.
        for (engine::GameObject* old : holder->children()) engine::destroy(old);
        engine::GameObject* model = ChestModel::Create(type, holder);
        model->getComponent<ChestModel>()->Play("Box_Single_Image_Idal");
        // Without a target the model grows where it stands.
        if (to) UiPlace::Jump(holder, UiPlace::PointOf(to), 2, FLIGHT_SECONDS);
        engine::Tweens::scale(holder, 0.4f, FLIGHT_SECONDS);
    }
    // Set before the coroutine starts, because FillChest tests it as soon as the call returns.
    inFlight_[counter] = true;
    // The landing runs on the canvas, which is never hidden: leaving the page during the flight
    // still lands the chest.
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    engine::Component* runner = canvas ? static_cast<engine::Component*>(canvas) : this;
    runner->startCoroutine(Landing(counter, type, landAs));
}

// Waits out the flight, then puts the chest into its slot, saves it and clears the list entry. If
// the page or slot is gone, it stops before clearing, so the entry remains for a later sweep.
engine::Coroutine MenuBattle::Landing(int counter, ChestType type, ChestState landAs) {
    // Held by reference: the page may be gone by the time the chest lands.
    engine::Ref<MenuBattle> self(this);
    co_await engine::WaitForSeconds(FLIGHT_SECONDS);
    MenuBattle* page = self.get();
    inFlight_[counter] = false;
    if (!page) co_return;
    if (counter < static_cast<int>(page->afterWinChest.size()) && page->afterWinChest[counter])
        page->afterWinChest[counter]->setActive(false);
    ChestRightHudBattle* slot =
        counter < static_cast<int>(page->chestRightHudBattle.size()) ? page->chestRightHudBattle[counter].get() : nullptr;
    if (!slot) co_return;
    // The slot may have been filled during the flight. The chest already there stays.
    if (slot->chestState != ChestState::BLANK) {
        engine::log::warning("won chest for slot " + std::to_string(counter) + " found it taken; dropped");
    } else {
        slot->SetStateChest(landAs, false);
        slot->Reset(type);
        // Saving comes last, when both state and type are in place.
        slot->SaveRMSData();
    }
    // Only a waiting chest is cleared; a -2 written during the flight is kept.
    if (G::CHEST_ADDED_LIST[counter] >= 0) G::SetChestValue(counter, -1);
}

// Brings all slots up to date. FillChest must go first: it marks the new flights, which the count
// below leaves out, and it clears the -2 marks that the loop sets again.
void MenuBattle::ChestPass() {
    FillChest();
    // One slot in WAIT_TIME keeps the LOCK slots locked. With none, each of them becomes ready to
    // tap.
    bool anyUnlocking = false;
    for (auto& slot : chestRightHudBattle)
        if (slot && slot->chestState == ChestState::WAIT_TIME) anyUnlocking = true;
    CHEST_BLANK_AVAILABLE = 0;
    for (int i = 0; i < static_cast<int>(chestRightHudBattle.size()); ++i) {
        ChestRightHudBattle* slot = chestRightHudBattle[i].get();
        if (!slot) continue;
        slot->TimeStartAgain();
        if (!anyUnlocking && slot->chestState == ChestState::LOCK) slot->SetStateChest(ChestState::TAP_TO_UNLOCK, true);
        slot->Reset(slot->chestClass);
        if (slot->chestState != ChestState::BLANK) G::SetChestValue(i, -2);
        else if (!inFlight_[i]) ++CHEST_BLANK_AVAILABLE;
    }
}

// Recounts the empty slots without launching flights. With one slot in WAIT_TIME, one blank with a
// chest on its way and two plain blanks, the result is 2.
void MenuBattle::BlankChestCalculate() {
    CHEST_BLANK_AVAILABLE = 0;
    for (int i = 0; i < static_cast<int>(chestRightHudBattle.size()); ++i) {
        ChestRightHudBattle* slot = chestRightHudBattle[i].get();
        if (!slot) continue;
        // The slot's state is read only after this call.
        slot->StartUp();
        if (slot->chestState != ChestState::BLANK) G::SetChestValue(i, -2);
        else if (!inFlight_[i]) ++CHEST_BLANK_AVAILABLE;
        if (slot->chestState == ChestState::WAIT_TIME) {
            // A slot whose unlock ends here releases the others itself.
            slot->Reset(slot->chestClass);
        }
    }
}

// Passes one slot's change on to all slots: an opened chest lets the others be tapped, a started
// unlock locks them. Other states spread nothing.
void MenuBattle::SetChestState(ChestState chestState) {
    ChestState spread;
    if (chestState == ChestState::OPEN_ACTIVE) spread = ChestState::TAP_TO_UNLOCK;
    else if (chestState == ChestState::WAIT_TIME) spread = ChestState::LOCK;
    else return;
    for (auto& slot : chestRightHudBattle)
        if (slot) slot->SetStateChestFromMenuBattle(spread);
}

// Fills the first blank slot at once with a drawn chest, with no flight and no list entry. An
// OPEN_ACTIVE slot does not count as open here, unlike in totalBlack, so beside one the new chest
// starts locked.
void MenuBattle::OnClickFindChestAndFill() {
    int open = 0;
    for (auto& slot : chestRightHudBattle)
        if (slot && (slot->chestState == ChestState::BLANK || slot->chestState == ChestState::TAP_TO_UNLOCK)) ++open;
    ChestRightHudBattle* target = nullptr;
    for (auto& slot : chestRightHudBattle)
        if (slot && slot->chestState == ChestState::BLANK) {
            target = slot.get();
            break;
        }
    // With no blank slot it ends before a chest is drawn.
    if (!target) return;
    int drawn = Util::getNextChest();
    // At step 0 the drawn type is replaced by Wood, though the draw itself has been made.
    if (G::IS_FTUE_ON_MENU && MenuFTUEBlackScreen::STEP_COUNTER == 0) drawn = toInt(ChestType::Wood);
    target->SetStateChest(open == SLOTS ? ChestState::TAP_TO_UNLOCK : ChestState::LOCK, false);
    target->Reset(MenuGlobal::GetChestTypeFromInt(drawn));
    target->SaveRMSData();
}

// Opens the Gold chest of an offline win once. While the flag is set FillChest does nothing, so
// clearing it lets the flights go on.
void MenuBattle::ChestOpenFromOfflineWin() {
    if (!MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN) return;
    // Must precede ResetHome, since OpenChest reads LoadingScene's IS_HOME_FROM_WIN_OFFLINE to
    // choose the page to return to.
    OpenChest(ChestType::Gold);
    MenuWinLoseOffline::IS_CHEST_OPEN_FROM_OFFLINE_WIN = false;
    LoadingScene::ResetHome();
    if (heroObj) heroObj->setActive(false);
}

void MenuBattle::OpenChest(ChestType chest) {
    const GameState returnTo = GameStateCanvas::IsOnlineButtonFtueAvailable() || LoadingScene::IS_HOME_FROM_WIN_OFFLINE
                                   ? S::StateMenuBattle
                                   : S::StateMenuChalleges;
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    if (!canvas) return;
    // The game state changes first; then the opening page gets the chest and the state to go back
    // to.
    canvas->SetGameState(S::StateMenuOpenChest);
    if (engine::GameObject* p = canvas->objMenuOpenChest.get())
        if (auto* opening = p->getComponent<ChestOpeningPage>()) opening->OpenChest(chest, returnTo);
}

void MenuBattle::CoinsFlyOffline() {
    if (prefebCoinTrail.empty() || !objSpwan) return;
    engine::GameObject* burst = prefebCoinTrail.instantiate();
    if (!burst) return;
    auto* trail = burst->getComponent<CointTrail>();
    if (!trail) {
        // A copy without a CointTrail could not be run, so it is removed rather than left in the
        // scene.
        engine::destroy(burst);
        return;
    }
    trail->SetParent(objSpwan->parent());
    burst->transform().setLocalScale({0.5f, 0.5f, 1});
    trail->Reset(gameObject(), endPos.get());
    // The flying pieces take the picture of the object they fly to, when it has one.
    if (endPos)
        if (auto* img = endPos->getComponent<engine::Image>()) trail->SetImgSprite(img->sprite);
}
