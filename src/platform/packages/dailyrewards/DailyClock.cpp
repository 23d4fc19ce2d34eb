/*
 * Answers with the fixed date while one is set, otherwise reads the system clock afresh on each
 * call.
 */
#include "platform/packages/dailyrewards/DailyClock.h"

#include <ctime>

#include "platform/packages/dailyrewards/DailyCalendar.h"

namespace trelm {

int DailyClock::today() const { return fixed_ ? *fixed_ : daily::localDate(std::time(nullptr)); }

bool DailyClock::setToday(int code) {
    if (!daily::isDate(code)) return false;
    fixed_ = code;
    return true;
}

}
