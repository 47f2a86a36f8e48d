/*
 * Schedules a fresh set of reminders at each start() and lets the player switch them off. start()
 * reads the stored choice, checks the permission, clears what is pending and only then registers
 * the new set, so old and new reminders do not pile up. toggleNotification() changes the same flag
 * and preference between starts.
 */
#include "shop/LocalNotificationManager.h"

#include "core/DateTimeText.h"
#include "core/GloalConstants.h"
#include "core/StringConstants.h"
#include "core/Util.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Prefs.h"
#include "platform/services/Services.h"

KR_COMPONENT(LocalNotificationManager);

using engine::Services;

void LocalNotificationManager::start() {
    try {
        // A missing preference counts as on.
        notificationOn = engine::Prefs::getInt("Notification", 1) == 1;
        auto& service = Services::notifications();
        service.initialize();
        bool permitted = service.permitted();
        GloalConstants::Log(std::string("Local Notification Initialize ") + (permitted ? "True" : "False"));
        // Without permission the settings open and start() ends here: nothing is cancelled or
        // registered.
        if (!permitted) {
            service.openSettings();
            return;
        }
        CancelAllNotification();
        GloalConstants::Log("Local Notification Registring");
        // Checked after the cancel, so a player who switched reminders off also loses those still
        // pending.
        if (!notificationOn) return;
        const std::pair<int, LocalNotificationType> reminders[] = {
            {3, LocalNotificationType::DAY_0}, {0, LocalNotificationType::DAY_1},
            {1, LocalNotificationType::DAY_3}, {2, LocalNotificationType::DAY_7}};
        // In seconds 21600, 43200, 86400 and 172800, matched by index to the ids 3, 0, 1 and 2.
        const int delays[] = {DAY_IN_SECONDS, 2 * DAY_IN_SECONDS, 4 * DAY_IN_SECONDS, 8 * DAY_IN_SECONDS};
        for (int i = 0; i < 4; ++i) {
            int type = static_cast<int>(reminders[i].second);
            RegisterLocalNotification(delays[i], getMessegeForNotification(type, ""), getTitleForNotification(type),
                                      reminders[i].first);
        }
        GloalConstants::Log("Local Notification Registered");
    } catch (const std::exception& e) {
        GloalConstants::Log(std::string("Local Notification: ") + e.what());
    }
}

// Switching off cancels at once; switching on only stores the choice, and the next start()
// registers the reminders.
void LocalNotificationManager::toggleNotification() {
    bool wasOn = notificationOn;
    notificationOn = !notificationOn;
    if (wasOn) CancelAllNotification();
    engine::Prefs::setInt("Notification", wasOn ? 0 : 1);
    engine::Prefs::save();
}

void LocalNotificationManager::CancelAllNotification() { Services::notifications().cancelAll(); }

void LocalNotificationManager::RegisterLocalNotification(int delay, const std::string& messege, const std::string& title,
                                                         int id) {
    // The cast comes before the multiplication: in int, a delay above 2147483 seconds would
    // overflow as milliseconds.
    int64_t fireAt = DateTimeText::ToMillis(DateTimeText::DeviceNow()) + static_cast<int64_t>(delay) * 1000;
    Services::notifications().schedule({id, title, messege, fireAt});
}

void LocalNotificationManager::CancelNotification(int id) { Services::notifications().cancel(id); }

std::string LocalNotificationManager::getTitleForNotification(int) { return "KOLVANE"; }

// The type does not choose the text: 0 to 3 draw one of eight at random, any other value gets a
// fixed one. The index must stay within 0 to 7.
std::string LocalNotificationManager::getMessegeForNotification(int type, const std::string&) {
    if (type < 0 || type > 3) return StringConstants::Play_and_win_to_earn_more_rewards;
    const std::string* texts[] = {&StringConstants::Overwhelm_your_opponents_in,
                                  &StringConstants::Challenge_your_friends_world_wide,
                                  &StringConstants::Hey_come_back_collect_your,
                                  &StringConstants::Embark_on_a_crusade_in_our_hand,
                                  &StringConstants::Assemble_an_army_with_50_cards_to_be,
                                  &StringConstants::Experience_our_various_modes_both,
                                  &StringConstants::Play_and_win_to_earn_more_rewards,
                                  &StringConstants::Play_and_win_to_earn_more_loot};
    return *texts[Util::getRandom(0, 8)];
}
