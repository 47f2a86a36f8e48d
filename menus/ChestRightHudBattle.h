#pragma once
// One chest slot of the Battle page: its chest and state kept in the saved game, the unlock timer
// on server time, the looks, the open-now price and the tap.
#include <cstdint>
#include <optional>
#include <string>

#include "core/ChestType.h"
#include "core/DateTimeText.h"
#include "core/TextRefresh.h"
#include "menus/ChestState.h"
#include "platform/engine/Component.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ChestRightHudBattle : public engine::Component, public TextRefresh {
public:
    using Instant = DateTimeText::Instant;
    static constexpr double NOT_LOOKED_UP = 2147483647;

    int slotIndex = 0;
    engine::Ref<engine::Image> chestBG;
    engine::Ref<engine::GameObject> chestLocked, chestOpen, chesTapToUnlock, chestWaitTime;
    ChestState chestState = ChestState::BLANK;
    // The slot's chest (its kind); none for a slot that never held one.
    std::optional<ChestType> chestClass;
    engine::Ref<engine::GameObject> chest;
    engine::Ref<engine::GameObject> chestAnimator;
    double requiredTimeToComplited = NOT_LOOKED_UP;
    engine::Ref<engine::Text> txtTimeRemaing;
    int64_t remaingTime = -1;
    static constexpr int64_t DAY = 86400, HOUR = 3600, MIN = 60, YEAR = 31536000;
    engine::Ref<engine::GameObject> fillChest, blankChest;
    std::optional<Instant> startDateTime;
    engine::Ref<engine::Text> txtTapToUnlockChestTime, txtLockChestTime, txtWaitTimeGems;
    engine::Ref<engine::Text> txtLEmptyChest, txtLlocked, txtLOpen, txtLTapToUnlock, txtLOpennow;
    bool isStartWaitTime = false;

    void fields(engine::Fields& f) override;
    void awake() override;
    void onEnable() override;
    void start() override;

    // Clears the tick flag and reads the stored data again.
    void StartUp();
    void GetRMSData();
    void SaveRMSData();
    void Reset(std::optional<ChestType> chest);
    void SetStateChest(ChestState state, bool isRMSSave);
    void SetStateChestFromMenuBattle(ChestState state);
    void SetTimeStartToUnlock();
    void TimeStartAgain() { isStartWaitTime = false; }
    void ShowTimeOntxt();
    void OnClickChest();
    void OpenChest();
    void IdealAnim();
    void SetTxtLAll() override;
    std::optional<Instant> GetStartDateTime() const { return startDateTime; }
    double GetRequiredTimeToComplited();

    static ChestState GetChestStateFromInt(int value);
    static int GetGemsOnTimeBase(int64_t time);
    static std::string GetTimeOntxt(double timeConvert);
    static std::string GetActualTimeOntxt(double timeConvert);
    // The remaining-time text of a count of seconds, with server time known.
    static std::string RemainingText(int64_t r);

private:
    engine::Coroutine Tick();
    void FinishUnlock();
    void RefreshPrice();
    void ApplyLook();
    void PlaceModel(ChestType type);
    engine::CoroutineHandle tick_;
};
