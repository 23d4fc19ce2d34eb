#pragma once
// Where a player stands in the week of seven daily prizes, and what a claim today does to it.
// One claim per calendar day; the prize after day 7 is day 1 again. A skipped day starts the
// week over at day 1. A clock set back before the last claim claims nothing until the calendar
// passes that day again, so turning the clock back and forth never pays twice.
namespace trelm::daily {

inline constexpr int kWeekDays = 7;

// What the store keeps.
struct DailyRecord {
    int lastClaim = 0;  // the local date of the last claim (yyyymmdd); 0 before the first
    int streak = 0;     // days claimed in a row in the current week, 1..7 after a claim
};

enum class DailyStatus {
    Ready,         // today's prize may be claimed
    ClaimedToday,  // today's prize was claimed
    ClockBehind,   // today comes before the last claim: the clock was set back
};

struct DailyOutlook {
    DailyStatus status = DailyStatus::Ready;
    int day = 0;      // 0..6: today's prize, or the last one claimed when none is ready
    int claimed = 0;  // prizes 0..claimed-1 of this week are claimed
    bool restarted = false;  // a claim today starts the week over after a skipped day
};

// The outlook on `today` (yyyymmdd). A record that does not hold a date counts as no claim yet,
// and a streak outside 1..7 as a week not begun.
DailyOutlook dailyOutlook(const DailyRecord& record, int today);
// The record once today's prize (outlook.status == Ready) is claimed.
DailyRecord afterClaim(const DailyOutlook& outlook, int today);

}
