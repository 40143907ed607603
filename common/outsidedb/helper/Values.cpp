/*
 * Turns stored field values into the answer's text and reads the text of changes back into dates,
 * times, whole numbers and Yes/No. On the way out, answerValue picks the form by the variant's
 * type, and days pass through civilFromDays and a calendar check before they are written. On the
 * way in, the parsers test length and separators first, then digits, then range, and give nullopt
 * at the first failure. The functions share no state, and the date checks rest on the two
 * day-count conversions being exact inverses.
 */
#include "Values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace helper {

namespace {

bool digits(const std::string &text, std::size_t at, std::size_t count, int &value)
{
    if (at + count > text.size())
        return false;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
    // The end test refuses "1x", where from_chars stops early. The sign test is needed because
    // from_chars takes "-5" as a full two-character number. On failure value may already be
    // overwritten, so callers drop it.
    return error == std::errc() && end == text.data() + at + count && text[at] != '-' && text[at] != '+';
}

// Two or four digits of a number that has that many.
char *putDigits(char *out, int value, int count)
{
    // Filled from the right, so 7 in two digits becomes "07". A larger value would lose its front
    // digits and a negative one would give no digits, hence the range tests in isoDate and
    // isoTime.
    for (int i = count - 1; i >= 0; --i, value /= 10)
        out[i] = char('0' + value % 10);
    return out + count;
}

Time timeOfDay(long long ms)
{
    // Parts of a second are dropped: 34200999 gives 09:30:00.
    return Time{int(ms / 3600000 % 24), int(ms / 60000 % 60), int(ms / 1000 % 60)};
}

bool validTime(const Time &t)
{
    return t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

}  // namespace

// The civil-calendar arithmetic of Howard Hinnant's date algorithms.
long long daysFromCivil(const Date &date)
{
    // Years are counted from March, so that a leap day falls at the year's end; January and
    // February belong to the year before.
    const long long y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted to round down.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (date.month + 9) % 12;
    // Days before the month, counted from March: for April mp is 1 and 155 / 5 gives March's 31.
    const long long doy = (153 * mp + 2) / 5 + date.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 and doe 135080 make 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

Date civilFromDays(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    // Takes out the leap days before dividing by 365; the last term keeps the era's final day,
    // 146096, in year 399 instead of 400.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int day = int(doy - (153 * mp + 2) / 5 + 1);
    const int month = int(mp < 10 ? mp + 3 : mp - 9);
    return Date{int(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

bool isValidDate(const Date &date)
{
    if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1)
        return false;
    // A day the month lacks comes back as another date: 2026-02-30 returns as 2026-03-02.
    const Date back = civilFromDays(daysFromCivil(date));
    return back.year == date.year && back.month == date.month && back.day == date.day;
}

std::string isoDate(const Date &date)
{
    if (date.year < 0 || date.year > 9999 || date.month < 0 || date.month > 99 || date.day < 0 || date.day > 99) {
        char text[48];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
        return text;
    }
    char text[10];
    char *p = putDigits(text, date.year, 4);
    *p++ = '-';
    p = putDigits(p, date.month, 2);
    *p++ = '-';
    putDigits(p, date.day, 2);
    // The buffer has no terminating zero, so the length must be given.
    return std::string(text, sizeof text);
}

std::string isoTime(const Time &time)
{
    if (time.hour < 0 || time.hour > 99 || time.minute < 0 || time.minute > 99 || time.second < 0
        || time.second > 99) {
        char text[48];
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", time.hour, time.minute, time.second);
        return text;
    }
    char text[8];
    char *p = putDigits(text, time.hour, 2);
    *p++ = ':';
    p = putDigits(p, time.minute, 2);
    *p++ = ':';
    putDigits(p, time.second, 2);
    return std::string(text, sizeof text);
}

std::string isoDateTime(const Date &date, const Time &time)
{
    return isoDate(date) + ' ' + isoTime(time);
}

std::optional<Date> parseDate(const std::string &text)
{
    Date d;
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !digits(text, 0, 4, d.year)
        || !digits(text, 5, 2, d.month) || !digits(text, 8, 2, d.day) || !isValidDate(d))
        return std::nullopt;
    return d;
}

std::optional<Time> parseTime(const std::string &text)
{
    Time t;
    // The length is tested before any character is indexed. Without seconds, as in "09:30", they
    // stay 0.
    if ((text.size() != 5 && text.size() != 8) || text[2] != ':' || !digits(text, 0, 2, t.hour)
        || !digits(text, 3, 2, t.minute))
        return std::nullopt;
    if (text.size() == 8 && (text[5] != ':' || !digits(text, 6, 2, t.second)))
        return std::nullopt;
    if (!validTime(t))
        return std::nullopt;
    return t;
}

std::optional<std::pair<Date, Time>> parseDateTime(const std::string &text)
{
    const auto date = parseDate(text.substr(0, 10));
    if (!date)
        return std::nullopt;
    if (text.size() == 10)
        return std::make_pair(*date, Time{});
    // A valid date proves ten characters, and the return above rules out exactly ten, so this
    // index exists.
    if (text[10] != ' ')
        return std::nullopt;
    const auto time = parseTime(text.substr(11));
    if (!time)
        return std::nullopt;
    return std::make_pair(*date, *time);
}

std::string answerValue(Stored value)
{
    struct Answer {
        std::string operator()(std::monostate) const { return {}; }
        // Moves out of answerValue's own copy, which is why the parameter is taken by value and
        // visited as non-const.
        std::string operator()(std::string &text) const { return std::move(text); }
        std::string operator()(long long number) const { return std::to_string(number); }
        std::string operator()(bool yes) const { return yes ? "1" : "0"; }
        std::string operator()(const StoredNumber &n) const
        {
            return std::isfinite(n.value) ? formatNumber(n.value, n.decimals) : std::string();
        }
        std::string operator()(const StoredDay &d) const
        {
            const Date date = civilFromDays(d.days);
            return isValidDate(date) ? isoDate(date) : std::string();
        }
        std::string operator()(const StoredMoment &m) const
        {
            const Date date = civilFromDays(m.days);
            return isValidDate(date) ? isoDateTime(date, timeOfDay(m.ms)) : std::string();
        }
        std::string operator()(const StoredTime &t) const { return isoTime(timeOfDay(t.ms)); }
    };
    return std::visit(Answer{}, value);
}

std::optional<long long> parseInteger(const std::string &text)
{
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses "12a" by the end test and a number too large for long long by the error.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> parseYesNo(const std::string &text)
{
    if (text == "1" || text == "-1")
        return true;
    if (text == "0")
        return false;
    return std::nullopt;
}

}  // namespace helper
