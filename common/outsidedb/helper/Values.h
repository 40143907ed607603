#pragma once

// Dates, times and numbers as the answer writes them and the changes give them.

#include "common/outsidedb/Decimal.h"

#include <optional>
#include <string>

namespace helper {

struct Date {
    int year = 0;
    int month = 0;
    int day = 0;
};

struct Time {
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// Days since 1970-01-01 of a day of the proleptic Gregorian calendar, and back.
long long daysFromCivil(const Date &date);
Date civilFromDays(long long days);
bool isValidDate(const Date &date);

// "2026-12-16", "09:30:00", "2026-12-16 09:30:00".
std::string isoDate(const Date &date);
std::string isoTime(const Time &time);
std::string isoDateTime(const Date &date, const Time &time);

// Strict readings of those forms; a date may carry a time ("2026-12-16 09:30:00"),
// which parseDateTime keeps and parseDate refuses.
std::optional<Date> parseDate(const std::string &text);
std::optional<std::pair<Date, Time>> parseDateTime(const std::string &text);
std::optional<Time> parseTime(const std::string &text);

// A whole number with no grouping; the whole text must be the number.
std::optional<long long> parseInteger(const std::string &text);
// "1" or "-1" is Yes, "0" No.
std::optional<bool> parseYesNo(const std::string &text);

using outsidedb::Decimal;
using outsidedb::exactDouble;
using outsidedb::formatNumber;
using outsidedb::parseDecimal;
using outsidedb::scaledInteger;

}  // namespace helper
