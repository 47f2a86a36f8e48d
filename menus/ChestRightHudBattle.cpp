/*
 * Runs one chest slot of the battle menu: its stored state, its look, its unlock countdown and its
 * taps. StartUp loads the slot from storage under slotIndex, and Reset rebuilds the model, texts
 * and countdown from chestState, which must therefore be set before Reset is called. SetStateChest
 * is the usual way to change state, redrawing and optionally saving. While the state is WAIT_TIME,
 * Tick recomputes the remaining time from the start time and hands over to FinishUnlock when it
 * runs out. OnClickChest then opens a ready chest or shows the info page for the other filled
 * states.
 */
#include "menus/ChestRightHudBattle.h"

#include <charconv>
#include <cmath>

#include "core/GloalConstants.h"
#include "core/MenuGlobal.h"
#include "core/SoundManager.h"
#include "core/StringConstants.h"
#include "menus/ChestModel.h"
#include "menus/GameStateCanvas.h"
#include "menus/HomePage.h"
#include "menus/MenuBattle.h"
#include "menus/MenuCheckNetwork.h"
#include "menus/MenuFTUEBlackScreen.h"
#include "menus/MenuSprites.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Fields.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/engine/Show.h"
#include "services/CustomAnalytics.h"

KR_COMPONENT(ChestRightHudBattle);

using G = GloalConstants;

namespace {

std::string num(int64_t v) { return std::to_string(v); }

// A double as the shortest text that reads back the same ("45", "45.5").
std::string defaultNumber(double v) {
    // The shortest form of a double needs far fewer than 64 characters, so the conversion cannot
    // run out of room.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// The whole text must be one number that fits an int: "12" gives 12, while "", "12a" and " 12"
// give nothing.
std::optional<int> parseInt(const std::string& s) {
    int v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
    return v;
}


void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (t) t->text = s;
}

}  // namespace

void ChestRightHudBattle::fields(engine::Fields& f) {
    f("slotIndex", slotIndex);
    f("chestBG", chestBG);
    f("chestLocked", chestLocked);
    f("chestOpen", chestOpen);
    f("chesTapToUnlock", chesTapToUnlock);
    f("chestWaitTime", chestWaitTime);
    f("chestState", chestState);
    f("chest", chest);
    f("txtTimeRemaing", txtTimeRemaing);
    f("fillChest", fillChest);
    f("blankChest", blankChest);
    f("txtTapToUnlockChestTime", txtTapToUnlockChestTime);
    f("txtLockChestTime", txtLockChestTime);
    f("txtWaitTimeGems", txtWaitTimeGems);
    f("txtLEmptyChest", txtLEmptyChest);
    f("txtLlocked", txtLlocked);
    f("txtLOpen", txtLOpen);
    f("txtLTapToUnlock", txtLTapToUnlock);
    f("txtLOpennow", txtLOpennow);
}

void ChestRightHudBattle::awake() {
    startDateTime.reset();
    // The marker makes GetRequiredTimeToComplited look the duration up on its next call.
    requiredTimeToComplited = NOT_LOOKED_UP;
    // ApplyLook schedules this method by the same string, so the two names must stay equal.
    expose("IdealAnim", &ChestRightHudBattle::IdealAnim);
    expose("OnClickChest", &ChestRightHudBattle::OnClickChest);
}

// Runs on every enable, so a slot shown again picks up the current fonts and label texts.
void ChestRightHudBattle::onEnable() { SetTxtLAll(); }

void ChestRightHudBattle::start() { StartUp(); }

void ChestRightHudBattle::StartUp() {
    // Clears the flag but leaves a running countdown alone; the places that start Tick stop such a
    // leftover first.
    isStartWaitTime = false;
    GetRMSData();
}

// ---- stored data ------------------------------------------------------------------------------

void ChestRightHudBattle::GetRMSData() {
    // The start time is read before the state is known and dropped at the end unless the slot
    // turns out to be unlocking.
    const std::string start = G::GetStrRMSStartTime(slotIndex);
    if (!start.empty()) startDateTime = G::ReadTimerStart(start);
    const std::string type = G::GetStrRMSChestType(slotIndex);
    if (!type.empty()) {
        auto v = parseInt(type);
        // The number is checked before the cast because chestClass is later used to look up
        // durations and models.
        if (v && *v >= 0 && *v < CHEST_TYPE_COUNT) {
            chestClass = static_cast<ChestType>(*v);
        } else {
            // A type no chest has would reach the chest tables: the slot is emptied instead.
            engine::log::warning("chest slot " + num(slotIndex) + ": stored chest type \"" + type.substr(0, 16) +
                                 "\" is no chest; the slot is empty");
            chestClass.reset();
            chestState = ChestState::BLANK;
        }
    }
    const std::string state = G::GetStrRMSChestState(slotIndex);
    // Text that is no number becomes 0, which maps to BLANK. An empty text leaves chestState as it
    // was.
    if (!state.empty()) chestState = GetChestStateFromInt(parseInt(state).value_or(0));
    // Every filled state needs a chest kind. This also catches a rejected type above, since the
    // stored state has just overwritten the BLANK set there.
    if (chestState != ChestState::BLANK && !chestClass) {
        engine::log::warning("chest slot " + num(slotIndex) + ": a state without a chest; the slot is empty");
        chestState = ChestState::BLANK;
    }
    // A start time has meaning only during an unlock; one kept in another state would be written
    // back by the next save.
    if (chestState != ChestState::WAIT_TIME) {
        startDateTime.reset();
        requiredTimeToComplited = NOT_LOOKED_UP;
    }
}

// Writes the slot's type, state and start time from memory. Without a chest kind the stored type
// is left untouched, except for a BLANK slot, which has it cleared below.
void ChestRightHudBattle::SaveRMSData() {
    if (chestClass) G::SetStrRMSChestType(slotIndex, num(toInt(*chestClass)));
    G::SetStrRMSChestState(slotIndex, num(toInt(chestState)));
    G::SetStrRMSStartTime(slotIndex, startDateTime ? DateTimeText::Format(*startDateTime) : "");
    // Must come after the writes above: chestClass can still hold the old kind when the slot is
    // emptied, and its stored type has just been written.
    if (chestState == ChestState::BLANK) {
        startDateTime.reset();
        G::SetStrRMSStartTime(slotIndex, "");
        G::SetStrRMSChestType(slotIndex, "");
    }
}

// ---- rebuild ----------------------------------------------------------------------------------

void ChestRightHudBattle::PlaceModel(ChestType type) {
    // Adds a model without removing an earlier one, so the caller clears the holder first, as
    // Reset does.
    engine::GameObject* holder = chest.get();
    if (!holder) return;
    holder->setActive(true);
    engine::GameObject* model = ChestModel::Create(type, holder);
    chestAnimator = model;
    model->getComponent<ChestModel>()->Play("Box_Idal_For_Card");
}

// Rebuilds the slot for the given kind from the current chestState. It can be repeated: old models
// are removed and a countdown already marked as running is kept. An empty slot gets its look and
// nothing more.
void ChestRightHudBattle::Reset(std::optional<ChestType> chestKind) {
    chestClass = chestKind;
    if (engine::GameObject* holder = chest.get())
        for (engine::GameObject* old : holder->children()) engine::destroy(old);
    chestAnimator.reset();
    if (chestState == ChestState::BLANK || !chestClass) {
        ApplyLook();
        return;
    }
    requiredTimeToComplited = MenuGlobal::GetChestTimeInSecond(*chestClass);
    PlaceModel(*chestClass);
    if (chestState == ChestState::WAIT_TIME) {
        // The stored start replaces the one in memory, so the countdown goes on from the saved
        // moment.
        const std::string start = G::GetStrRMSStartTime(slotIndex);
        if (!start.empty()) {
            startDateTime = G::ReadTimerStart(start);
        } else {
            // An unlock with no start would be a free chest; it starts over now instead.
            engine::log::warning("chest slot " + num(slotIndex) + ": unlocking with no start time; it restarts now");
            startDateTime = G::GetSeverTime();
            // Saved at once, or the next load would find no start again and restart the unlock
            // once more.
            SaveRMSData();
        }
    }
    // Without a start time remaingTime keeps its earlier value.
    if (startDateTime) remaingTime = G::GetTimeRemaning(*startDateTime, requiredTimeToComplited);
    if (remaingTime > 0 || remaingTime == -1) {
        if (chestState == ChestState::WAIT_TIME) {
            ShowTimeOntxt();
            // The flag is set by Tick itself, so a repeated Reset does not put a second countdown
            // on the slot.
            if (!isStartWaitTime) {
                if (tick_.running()) stopCoroutine(tick_);
                tick_ = startCoroutine(Tick());
            }
        } else {
            G::SetStrRMSStartTime(slotIndex, "");
        }
        ApplyLook();
    } else if (chestState == ChestState::WAIT_TIME) {
        // The time ran out while nobody was counting, for example with the game closed; the unlock
        // is completed here instead of by Tick.
        FinishUnlock();
    } else {
        G::SetStrRMSStartTime(slotIndex, "");
        ApplyLook();
    }
    // The fraction is cut before the comparison. A duration of a year or more is not shown as a
    // time but as the fetching text.
    setText(txtTapToUnlockChestTime, static_cast<int64_t>(std::trunc(requiredTimeToComplited)) < YEAR
                                         ? GetTimeOntxt(requiredTimeToComplited)
                                         : StringConstants::Fetching);
    // Unlike the tap-to-unlock text, this one shows the duration even when server time is
    // unavailable.
    setText(txtLockChestTime, GetActualTimeOntxt(requiredTimeToComplited));
    RefreshPrice();
    SetTxtLAll();
}

// Looks the duration up once and keeps it. With no chest kind the marker itself is returned.
double ChestRightHudBattle::GetRequiredTimeToComplited() {
    if (requiredTimeToComplited == NOT_LOOKED_UP && chestClass)
        requiredTimeToComplited = MenuGlobal::GetChestTimeInSecond(*chestClass);
    return requiredTimeToComplited;
}

// ---- states and looks -------------------------------------------------------------------------

void ChestRightHudBattle::ApplyLook() {
    // Derives the look from chestState alone and stores nothing, so it can be called again at any
    // time to redraw.
    const ChestState s = chestState;
    show(blankChest, s == ChestState::BLANK);
    show(fillChest, s != ChestState::BLANK);
    if (engine::Image* bg = chestBG.get())
        bg->sprite = s == ChestState::OPEN_ACTIVE ? MenuSprites::imgBtnYellow
                     : s == ChestState::WAIT_TIME ? MenuSprites::imgBtnGreen
                                                  : MenuSprites::imgBlackWithBorder;
    // For an empty slot the four state panels keep their last setting; the next filled state sets
    // them all again.
    if (s != ChestState::BLANK) {
        show(chestOpen, s == ChestState::OPEN_ACTIVE);
        show(chesTapToUnlock, s == ChestState::TAP_TO_UNLOCK);
        show(chestLocked, s == ChestState::LOCK);
        show(chestWaitTime, s == ChestState::WAIT_TIME);
    }
    // The delayed call does not check the state again when it fires.
    if (s == ChestState::TAP_TO_UNLOCK || s == ChestState::LOCK) invoke("IdealAnim", 2);
}

// Changes the state, the look and, on request, the stored data together. It starts no countdown: a
// move to WAIT_TIME also needs SetTimeStartToUnlock afterwards.
void ChestRightHudBattle::SetStateChest(ChestState state, bool isRMSSave) {
    chestState = state;
    ApplyLook();
    if (isRMSSave) SaveRMSData();
}

// Swaps between LOCK and TAP_TO_UNLOCK and ignores any other combination, so a call made to every
// slot leaves empty, unlocking and ready chests as they are.
void ChestRightHudBattle::SetStateChestFromMenuBattle(ChestState state) {
    if (state == ChestState::LOCK && chestState == ChestState::TAP_TO_UNLOCK) SetStateChest(ChestState::LOCK, true);
    else if (state == ChestState::TAP_TO_UNLOCK && chestState == ChestState::LOCK)
        SetStateChest(ChestState::TAP_TO_UNLOCK, true);
}

void ChestRightHudBattle::IdealAnim() {
    // When the reference is empty the model is searched for under the holder; a slot without a
    // model does nothing.
    if (!chestAnimator && chest)
        if (auto* m = chest->getComponentInChildren<ChestModel>(true)) chestAnimator = m->gameObject();
    if (chestAnimator)
        if (auto* m = chestAnimator->getComponent<ChestModel>()) m->Play("Idle");
}

// ---- the unlock -------------------------------------------------------------------------------

void ChestRightHudBattle::SetTimeStartToUnlock() {
    // Zero counts as not looked up too, since a duration of zero would end the unlock as soon as
    // it began.
    if (requiredTimeToComplited == 0 || requiredTimeToComplited == NOT_LOOKED_UP) {
        requiredTimeToComplited = NOT_LOOKED_UP;
        GetRequiredTimeToComplited();
    }
    // chestState should already be WAIT_TIME here, because Tick ends at once in any other state.
    // The start comes from server time and is stored directly, without a full save.
    startDateTime = G::GetSeverTime();
    G::SetStrRMSStartTime(slotIndex, DateTimeText::Format(*startDateTime));
    remaingTime = G::GetTimeRemaning(*startDateTime, requiredTimeToComplited);
    ShowTimeOntxt();
    if (!isStartWaitTime) {
        if (tick_.running()) stopCoroutine(tick_);
        tick_ = startCoroutine(Tick());
    }
}

engine::Coroutine ChestRightHudBattle::Tick() {
    if (chestState != ChestState::WAIT_TIME) {
        isStartWaitTime = false;
        co_return;
    }
    // Marks the countdown as running, so Reset and SetTimeStartToUnlock leave it alone until it
    // ends.
    isStartWaitTime = true;
    while (remaingTime > 0) {
        co_await engine::WaitForSeconds(1);
        // Computed afresh from the start time rather than counted down by one, so late or skipped
        // ticks do not stretch the unlock.
        if (startDateTime) remaingTime = G::GetTimeRemaning(*startDateTime, GetRequiredTimeToComplited());
        // The slot may have changed state during the wait; leaving here keeps the countdown from
        // writing into its texts.
        if (chestState != ChestState::WAIT_TIME) break;
        ShowTimeOntxt();
        RefreshPrice();
    }
    // Checked again so that a slot which left WAIT_TIME early is not turned into a ready chest.
    if (chestState == ChestState::WAIT_TIME) FinishUnlock();
    isStartWaitTime = false;
}

void ChestRightHudBattle::FinishUnlock() {
    // Saved before the page is told, so a later load finds OPEN_ACTIVE and does not finish the
    // same unlock twice.
    SetStateChest(ChestState::OPEN_ACTIVE, true);
    if (auto* analytics = CustomAnalytics::Instance())
        analytics->ChestUnlockAfterQueuedEvent(MenuGlobal::GetEnglishChestName(chestClass.value_or(ChestType::Wood)));
    // The end of an unlock releases the waiting chests, however it was found.
    if (MenuBattle* page = MenuBattle::instance.get()) page->SetChestState(ChestState::OPEN_ACTIVE);
}

void ChestRightHudBattle::RefreshPrice() {
    if (remaingTime < YEAR) {
        // Each computed price is stored, which gives the other branch its last known value when
        // the remaining time is a year or more.
        int price = GetGemsOnTimeBase(remaingTime);
        setText(txtWaitTimeGems, std::to_string(price));
        G::SetStrRMSGem(slotIndex, price);
    } else {
        setText(txtWaitTimeGems, std::to_string(G::GetStrRMSGem(slotIndex)));
    }
}

// ---- texts ------------------------------------------------------------------------------------

void ChestRightHudBattle::ShowTimeOntxt() {
    // Without server time, or with 365 days or more left, the number is not believable and the
    // fetching text stands in for it.
    if (!G::IsServerTimeAvailable() || remaingTime / DAY >= 365) setText(txtTimeRemaing, StringConstants::Fetching);
    else setText(txtTimeRemaing, RemainingText(remaingTime));
}

std::string ChestRightHudBattle::RemainingText(int64_t r) {
    using S = StringConstants;
    // Lower case letters hold what is left within the next larger unit, M and H the totals. The
    // text shows at most two units and drops the rest: with times in seconds, 93784 is 1 day, 2
    // hours, 3 minutes and 4 seconds and shows as 1 day 2 hours.
    const int64_t d = r / DAY, h = (r % DAY) / HOUR, H = r / HOUR, m = (r % HOUR) / MIN, M = r / MIN, s = r % MIN;
    if (d >= 1) return h >= 1 ? num(d) + " " + S::DaysTime + " " + num(h) + " " + S::Hours : num(d) + " " + S::DaysTime + " ";
    if (H >= 1) return m >= 1 ? num(H) + " " + S::Hours + " " + num(m) + " " + S::Min : num(H) + " " + S::Hours + " ";
    if (M >= 1) return s > 0 ? num(M) + " " + S::Min + " " + num(s) + " " + S::Sec : num(M) + " " + S::Min;
    return num(r) + " " + S::Sec;
}

std::string ChestRightHudBattle::GetTimeOntxt(double timeConvert) {
    return G::IsServerTimeAvailable() ? GetActualTimeOntxt(timeConvert) : StringConstants::Fetching;
}

std::string ChestRightHudBattle::GetActualTimeOntxt(double t) {
    using S = StringConstants;
    // Branches are chosen on the whole seconds, while the printed parts come from t with their
    // fractions cut: 90.5 gives 1 minute 30 seconds.
    const int64_t L = static_cast<int64_t>(std::trunc(t));
    auto whole = [](double v) { return num(static_cast<int64_t>(std::trunc(v))); };
    const int64_t d = L / DAY, h = (L % DAY) / HOUR, H = L / HOUR, m = (L % HOUR) / MIN, M = L / MIN, s = L % MIN;
    // From 365 days on all five units are printed, zeros included; the shorter forms below show at
    // most two.
    if (d >= 365)
        return num(L / YEAR) + " Y " + whole(std::fmod(t, YEAR) / DAY) + " " + S::DaysTime + " " +
               whole(std::fmod(t, DAY) / HOUR) + " " + S::Hours + " " + whole(std::fmod(t, HOUR) / MIN) + " " + S::Min +
               " " + whole(std::fmod(t, MIN)) + " " + S::Sec;
    if (d >= 1)
        return h >= 1 ? whole(t / DAY) + " " + S::DaysTime + " " + whole(std::fmod(t, DAY) / HOUR) + " " + S::Hours
                      : whole(t / DAY) + " " + S::DaysTime + " ";
    if (H >= 1)
        return m >= 1 ? whole(t / HOUR) + " " + S::Hours + " " + whole(std::fmod(t, HOUR) / MIN) + " " + S::Min
                      : whole(t / HOUR) + " " + S::Hours + " ";
    if (M >= 1)
        return s > 0 ? whole(t / MIN) + " " + S::Min + " " + whole(std::fmod(t, MIN)) + " " + S::Sec
                     : whole(t / MIN) + " " + S::Min;
    // Under a minute the fraction is kept: 45.5 prints as 45.5, where the longer forms would cut
    // it.
    return defaultNumber(t) + S::Sec;
}

ChestState ChestRightHudBattle::GetChestStateFromInt(int value) {
    // Stored numbers 1 to 4 are the filled states; anything else becomes BLANK, so no value
    // outside the enum reaches the switches.
    return value >= 1 && value <= 4 ? static_cast<ChestState>(value) : ChestState::BLANK;
}

int ChestRightHudBattle::GetGemsOnTimeBase(int64_t time) {
    // Nothing left costs nothing; a negative price would pay the player.
    if (time <= 0) return 0;
    // One gem for each started block of 600 seconds: 600 costs 1, 601 costs 2 and 1500 costs 3.
    return static_cast<int>(time / 600 + (time % 600 != 0 ? 1 : 0));
}

void ChestRightHudBattle::SetTxtLAll() {
    using S = StringConstants;
    // All nine labels get the font, but just five get fixed words below; the times and the price
    // are filled in by Reset, Tick and their helpers.
    for (auto* t : {txtTimeRemaing.get(), txtTapToUnlockChestTime.get(), txtLockChestTime.get(), txtWaitTimeGems.get(),
                    txtLEmptyChest.get(), txtLlocked.get(), txtLOpen.get(), txtLTapToUnlock.get(), txtLOpennow.get()})
        S::SetFont(t);
    setText(txtLEmptyChest, S::Empty_Chest_Slot);
    setText(txtLlocked, S::Locked);
    setText(txtLOpen, S::OPEN);
    setText(txtLTapToUnlock, S::Tap_to_Unlock);
    setText(txtLOpennow, S::Open_now);
}

// ---- taps -------------------------------------------------------------------------------------

void ChestRightHudBattle::OnClickChest() {
    // Stands before the click sound, so a blocked tap is silent as well.
    if (MenuBattle::MenuOnlineButtonFtueOn) return;
    SoundManager::Play(SOUND::BUTTON_CLICK);
    MenuBattle* page = MenuBattle::instance.get();
    // Without server time no chest can be started or opened. A filled slot brings up the network
    // page instead; an empty one stays quiet.
    if (!G::IsServerTimeAvailable()) {
        if (chestState != ChestState::BLANK && page && page->menuCheckNetwork) {
            page->menuCheckNetwork->gameObject()->setActive(true);
            page->menuCheckNetwork->Reset();
        }
        return;
    }
    if (G::IS_FTUE_ON_MENU) {
        // A reference to the shared counter, so the assignment below moves the tutorial itself on.
        int& step = MenuFTUEBlackScreen::STEP_COUNTER;
        // Step 1 goes to 2 and the tap then continues to the switch as usual. At step 3 a tap
        // counts only on a ready chest, and other slots ignore it. Other steps change nothing
        // here.
        if (step == 1) {
            step = 2;
            if (page) show(page->FTUEHandAnimOnChest_1_2, false);
            MenuFTUEBlackScreen::SetDesible();
        } else if (step == 3) {
            if (chestState != ChestState::OPEN_ACTIVE) return;
            if (page) show(page->FTUEHandAnimOnChest_1_2, false);
            MenuFTUEBlackScreen::SetDesible();
        }
    }
    GameStateCanvas* canvas = GameStateCanvas::Instance();
    auto showInfo = [&](ChestInfoPage::Mode mode, int cardRere, int cardEpic) {
        // An info page needs both a canvas and a chest kind; without either the game state is not
        // switched.
        if (!canvas || !chestClass) return;
        canvas->SetGameState(GameState::StateMenuChestInfo);
        if (engine::GameObject* p = canvas->objMenuChestInfo.get())
            if (auto* info = p->getComponent<ChestInfoPage>())
                info->ShowChest(mode, *chestClass, cardRere, cardEpic, slotIndex);
    };
    // A ready chest opens straight away; the other filled states go through the info page, which
    // receives slotIndex to know the slot it is about.
    switch (chestState) {
        case ChestState::OPEN_ACTIVE: OpenChest(); break;
        case ChestState::TAP_TO_UNLOCK: showInfo(ChestInfoPage::Mode::SetStartUnlock, 5, 10); break;
        case ChestState::LOCK: showInfo(ChestInfoPage::Mode::SetLocked, 2, 3); break;
        case ChestState::WAIT_TIME: showInfo(ChestInfoPage::Mode::SetLockTimerStarted, 0, 4); break;
        case ChestState::BLANK: break;
    }
}

void ChestRightHudBattle::OpenChest() {
    if (!chestClass) return;
    // Copied before the slot is emptied, because the opening page needs the kind afterwards.
    const ChestType kind = *chestClass;
    // The slot is emptied and saved before the roll saves its copies, so no chest opens twice.
    SetStateChest(ChestState::BLANK, true);
    // Emptying the slot changes panels and stored data but not the model, which is removed here.
    if (engine::GameObject* holder = chest.get())
        for (engine::GameObject* old : holder->children()) engine::destroy(old);
    if (GameStateCanvas* canvas = GameStateCanvas::Instance()) {
        canvas->SetGameState(GameState::StateMenuOpenChest);
        if (engine::GameObject* p = canvas->objMenuOpenChest.get())
            if (auto* opening = p->getComponent<ChestOpeningPage>()) opening->OpenChest(kind, GameState::StateMenuBattle);
    }
}
