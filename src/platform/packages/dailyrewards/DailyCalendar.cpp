/*
 * Converts between yyyymmdd numbers and calendar parts, leaving month lengths and leap years to
 * std::chrono.
 */
#include "platform/packages/dailyrewards/DailyCalendar.h"

#include <chrono>

namespace trelm::daily {
namespace {

std::chrono::year_month_day parts(int code) {
    using namespace std::chrono;
    return year_month_day{year(code / 10000), month(static_cast<unsigned>(code / 100 % 100)),
                          day(static_cast<unsigned>(code % 100))};
}

}

bool isDate(int code) {
    // Bounds the year to 1..9999 and keeps negative codes out of the unsigned casts in parts.
    if (code < 10101 || code > 99991231) return false;
    return parts(code).ok();
}

int dateCode(int year, int month, int day) { return year * 10000 + month * 100 + day; }

int dayAfter(int code) {
    using namespace std::chrono;
    // Counting in sys_days carries over month and year ends: 20240229 gives 20240301, and 20231231
    // gives 20240101.
    const year_month_day next{sys_days(parts(code)) + days(1)};
    return dateCode(static_cast<int>(next.year()), static_cast<int>(static_cast<unsigned>(next.month())),
                    static_cast<int>(static_cast<unsigned>(next.day())));
}

int localDate(std::time_t when) {
    std::tm tm{};
    localtime_r(&when, &tm);
    return dateCode(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
}

}
