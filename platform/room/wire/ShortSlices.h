#pragma once
// A relay's threads work in bursts of well under a millisecond. Asked for short time slices, the
// scheduler lets such a thread run soon after it wakes on a machine whose cores are all busy,
// instead of after another program's whole slice.
namespace engine::room {

// The niceness a relay thread asks for where it is allowed.
constexpr int RaisedNice = -10;

// For the calling thread: short slices, and RaisedNice where allowed; false where neither was had.
bool askForShortSlices();

}  // namespace engine::room
