/*
 * Checks the calendar arithmetic on dates held as yyyymmdd integers, and the streak rules built on
 * it. dailyOutlook takes a stored record and today's date and tells whether a claim is due and for
 * which day; afterClaim turns that outlook into the record to store next. The tests feed one into
 * the other without a store or a panel, so the rules are checked on plain values.
 */
#include "platform/packages/dailyrewards/DailyStreak.h"

#include <gtest/gtest.h>

#include "platform/packages/dailyrewards/DailyCalendar.h"

namespace trelm::daily {
namespace {

TEST(DailyCalendar, DaysFollowTheCalendarAcrossMonthsYearsAndLeapDays) {
    const struct {
        int day, next;
    } cases[] = {
        {20240315, 20240316}, {20240131, 20240201}, {20240228, 20240229}, {20240229, 20240301},
        {20230228, 20230301}, {20231231, 20240101}, {21000228, 21000301}, {20000228, 20000229},
    };
    for (const auto& c : cases) EXPECT_EQ(dayAfter(c.day), c.next) << c.day;
    // The bad values include a month 13, a day 0 and year 10000, while 10101, the first of January
    // in year 1, passes below.
    for (int bad : {0, -20240101, 20240230, 20231301, 20240100, 20230229, 100000101, 999})
        EXPECT_FALSE(isDate(bad)) << bad;
    EXPECT_TRUE(isDate(20240229));
    EXPECT_TRUE(isDate(10101));
}

TEST(DailyCalendar, TheLocalDateIsThePlayersCalendarDay) {
    // 2024-03-15 12:00 local time, whatever the machine's zone.
    std::tm noon{};
    // tm_year counts from 1900 and tm_mon from 0. The -1 in tm_isdst leaves it to mktime to find
    // out whether summer time applies.
    noon.tm_year = 124;
    noon.tm_mon = 2;
    noon.tm_mday = 15;
    noon.tm_hour = 12;
    noon.tm_isdst = -1;
    EXPECT_EQ(localDate(std::mktime(&noon)), 20240315);
}

TEST(DailyStreak, OneClaimADayASkippedDayRestartsAndABackwardClockClaimsNothing) {
    using enum DailyStatus;
    // day is the index of the prize from 0, and claimed is how many days of this week are done.
    // Only a missed day sets restarted; a finished week or an unusable record also goes back to
    // day 0, but without it. An unusable streak does not lift the date check: {20240315, -1} still
    // counts as claimed on the 15th.
    const struct {
        const char* what;
        DailyRecord record;
        int today;
        DailyStatus status;
        int day, claimed;
        bool restarted;
    } cases[] = {
        {"first ever", {0, 0}, 20240315, Ready, 0, 0, false},
        {"same day again", {20240315, 1}, 20240315, ClaimedToday, 0, 1, false},
        {"next day", {20240315, 1}, 20240316, Ready, 1, 1, false},
        {"next day across a month", {20240229, 3}, 20240301, Ready, 3, 3, false},
        {"day 7 claimed today", {20240321, 7}, 20240321, ClaimedToday, 6, 7, false},
        {"after day 7 a new week", {20240321, 7}, 20240322, Ready, 0, 0, false},
        {"a skipped day", {20240315, 4}, 20240317, Ready, 0, 0, true},
        {"a month away", {20240315, 4}, 20240415, Ready, 0, 0, true},
        {"clock set back a day", {20240315, 2}, 20240314, ClockBehind, 1, 2, false},
        {"clock set back a year", {20240315, 2}, 20230316, ClockBehind, 1, 2, false},
        {"a stored date that is none", {20241350, 3}, 20240315, Ready, 0, 0, false},
        {"a streak out of range", {20240315, 12}, 20240316, Ready, 0, 0, false},
        {"a negative streak", {20240315, -1}, 20240315, ClaimedToday, 0, 0, false},
    };
    for (const auto& c : cases) {
        const DailyOutlook o = dailyOutlook(c.record, c.today);
        EXPECT_EQ(o.status, c.status) << c.what;
        EXPECT_EQ(o.day, c.day) << c.what;
        EXPECT_EQ(o.claimed, c.claimed) << c.what;
        EXPECT_EQ(o.restarted, c.restarted) << c.what;
    }
}

TEST(DailyStreak, AWeekOfClaimsWalksTheSevenPrizesAndStartsAgain) {
    DailyRecord r;
    // Nine days from here cross 29 February and the end of the month, finishing on 5 March. They
    // also pass the seventh prize, so the last two claims leave a streak of 2.
    int today = 20240226;
    for (int n = 0; n < 9; ++n, today = dayAfter(today)) {
        const DailyOutlook o = dailyOutlook(r, today);
        ASSERT_EQ(o.status, DailyStatus::Ready) << today;
        EXPECT_EQ(o.day, n % kWeekDays) << today;
        r = afterClaim(o, today);
        EXPECT_EQ(dailyOutlook(r, today).status, DailyStatus::ClaimedToday) << "claimed twice on " << today;
    }
    EXPECT_EQ(r.lastClaim, 20240305);
    EXPECT_EQ(r.streak, 2);
}

TEST(DailyStreak, ClockTrickeryNeverPaysTwice) {
    // Claim, set the clock back, forward again to the same day, then back and on: one claim a day.
    DailyRecord r = afterClaim(dailyOutlook({}, 20240315), 20240315);
    // The record stays as it was throughout: the 15th is refused as claimed already, the earlier
    // dates as a clock that is behind.
    for (int day : {20240310, 20240315, 20240101, 20240315})
        EXPECT_NE(dailyOutlook(r, day).status, DailyStatus::Ready) << day;
    const DailyOutlook tomorrow = dailyOutlook(r, 20240316);
    EXPECT_EQ(tomorrow.status, DailyStatus::Ready);
    EXPECT_EQ(tomorrow.day, 1);
}

}
}
