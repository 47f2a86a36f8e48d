#pragma once
// What the chest info popup does to the chest slot it shows: its unlock time and time left, the
// start of its unlock (the other slots then wait), opening it now, and the time and price texts.
// Face: the chest info popup reads and drives a chest slot of the Battle page.
#include <cstdint>
#include <optional>
#include <string>

namespace ChestSlotControl {
// The slot's whole unlock time; none for a slot that does not exist.
std::optional<double> RequiredSeconds(int slot);
// Seconds left on the slot's running unlock; none when it has not started.
std::optional<int64_t> SecondsLeft(int slot);
bool Exists(int slot);
void StartUnlock(int slot);
void OpenNow(int slot);
std::string TimeText(double seconds);
std::string RemainingText(int64_t seconds);
int GemsFor(int64_t seconds);
}  // namespace ChestSlotControl
