#pragma once

// Dates, times and numbers as the answer writes them and the changes give them.

#include "common/outsidedb/Decimal.h"

#include <optional>
#include <string>
#include <variant>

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

// A field's value as its table stores it, taken out of the record's bytes by the
// format's reader: text already in UTF-8, a whole number, Yes or No, a binary number
// shown with at least so many decimals, a day, a day and time, a time of day. Days
// count from 1970-01-01, times in milliseconds from midnight.
struct StoredNumber {
    double value = 0;
    int decimals = 0;
};
struct StoredDay {
    long long days = 0;
};
struct StoredMoment {
    long long days = 0;
    long long ms = 0;
};
struct StoredTime {
    long long ms = 0;
};
using Stored = std::variant<std::monostate, std::string, long long, bool, StoredNumber, StoredDay, StoredMoment,
                            StoredTime>;

// A stored value in the answer's form (see Change); the empty text for none, and for a
// number that is not finite or a day outside the calendar.
std::string answerValue(Stored value);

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
