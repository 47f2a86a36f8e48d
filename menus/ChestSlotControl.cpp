/*
 * Lets a caller name a chest slot by its index and forwards each question or command to that slot
 * on the live Battle page. Slot calls go through slotAt, so a missing page or a bad index gives
 * false, an empty optional or no action.
 */
#include "menus/ChestSlotControl.h"

#include "core/GloalConstants.h"
#include "menus/ChestRightHudBattle.h"
#include "menus/MenuBattle.h"

namespace ChestSlotControl {
namespace {
ChestRightHudBattle* slotAt(int slot) {
    MenuBattle* page = MenuBattle::instance.get();
    // A page with 4 slots takes 0 to 3; even then the reference may be empty, so callers test the
    // result.
    if (!page || slot < 0 || slot >= static_cast<int>(page->chestRightHudBattle.size())) return nullptr;
    return page->chestRightHudBattle[slot].get();
}
}  // namespace

bool Exists(int slot) { return slotAt(slot) != nullptr; }

std::optional<double> RequiredSeconds(int slot) {
    ChestRightHudBattle* s = slotAt(slot);
    if (!s) return std::nullopt;
    return s->GetRequiredTimeToComplited();
}

std::optional<int64_t> SecondsLeft(int slot) {
    ChestRightHudBattle* s = slotAt(slot);
    // An existing slot that has not started also ends here; Exists tells the two cases apart.
    if (!s || !s->GetStartDateTime()) return std::nullopt;
    return GloalConstants::GetTimeRemaning(*s->GetStartDateTime(), s->GetRequiredTimeToComplited());
}

void StartUnlock(int slot) {
    ChestRightHudBattle* s = slotAt(slot);
    if (!s) return;
    s->SetStateChest(ChestState::WAIT_TIME, true);
    if (MenuBattle* page = MenuBattle::instance.get()) page->SetChestState(ChestState::WAIT_TIME);
    s->SetTimeStartToUnlock();
}

void OpenNow(int slot) {
    if (ChestRightHudBattle* s = slotAt(slot)) s->OpenChest();
}

std::string TimeText(double seconds) { return ChestRightHudBattle::GetTimeOntxt(seconds); }
std::string RemainingText(int64_t seconds) { return ChestRightHudBattle::RemainingText(seconds); }
int GemsFor(int64_t seconds) { return ChestRightHudBattle::GetGemsOnTimeBase(seconds); }

}  // namespace ChestSlotControl
