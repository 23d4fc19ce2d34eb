#pragma once
// Calendar days as the daily rewards count them: local dates written as one number, yyyymmdd
// (20240315), so a stored value reads as the date it is and later days are larger numbers.
#include <ctime>

namespace trelm::daily {

// Whether `code` is a real date from the year 1 to 9999.
bool isDate(int code);
// The code of a date; the parts must make a real date.
int dateCode(int year, int month, int day);
// The calendar day after `code`, which must be a date.
int dayAfter(int code);
// The local date at `when` (the player's calendar, not UTC).
int localDate(std::time_t when);

}
