/*
 * Works out the week's standing from the record and date passed in, without touching store or
 * clock.
 */
#include "platform/packages/dailyrewards/DailyStreak.h"

#include "platform/packages/dailyrewards/DailyCalendar.h"

namespace trelm::daily {

DailyOutlook dailyOutlook(const DailyRecord& record, int today) {
    if (!isDate(record.lastClaim)) return {DailyStatus::Ready, 0, 0, false};
    const int streak = record.streak >= 1 && record.streak <= kWeekDays ? record.streak : 0;
    if (today < record.lastClaim || today == record.lastClaim) {
        const DailyStatus status = today == record.lastClaim ? DailyStatus::ClaimedToday : DailyStatus::ClockBehind;
        // A streak of 3 makes index 2 the last prize claimed; a streak of 0 stays at index 0.
        return {status, streak > 0 ? streak - 1 : 0, streak, false};
    }
    if (today == dayAfter(record.lastClaim)) {
        const int next = streak % kWeekDays;  // after day 7, a new week
        return {DailyStatus::Ready, next, next, false};
    }
    return {DailyStatus::Ready, 0, 0, true};
}

// Claiming index 6 stores a streak of 7, which dailyOutlook wraps to index 0 the next day.
DailyRecord afterClaim(const DailyOutlook& outlook, int today) { return {today, outlook.day + 1}; }

}
