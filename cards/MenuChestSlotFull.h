#pragma once
// Stand-in for the chest-slots-full dialog: only its once-per-run flag, which the match starts read.
// The dialog is a stub page of the home scene until it is built.
class MenuChestSlotFull {
public:
    // Set when the dialog is entered; from then on the match starts no longer stop at it.
    static inline bool IS_CHECK_CHEST_FULL = false;
};
