#pragma once
// Stand-in for the opening camera pan: only its per-battle flag. The pan is not built yet.
class CamaraPanStartAndEnd {
public:
    static inline bool IS_ONLINE_CAM_PAN_COMPLETED = false;
};
