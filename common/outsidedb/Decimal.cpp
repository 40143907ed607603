/*
 * Converts numbers between decimal text, doubles and scaled 64-bit integers, giving nothing where
 * a typed number would not survive the conversion. parseDecimal() brings text to one normal form,
 * digits on either side of the point without needless zeros, and exactDouble() and scaledInteger()
 * start from that form. exactDouble() compares Decimal::text() with formatNumber() as strings, so
 * the two must write the same number alike, zero included.
 */
#include "Decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace outsidedb {

std::string formatNumber(double value, int minDecimals)
{
    // Fixed notation of the largest double takes 309 digits.
    char text[400];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc())
        return std::string();
    std::string out(text, end);
    // Decimal::text() drops the sign of zero as well, which exactDouble() relies on.
    if (out == "-0")
        out = "0";
    if (minDecimals > 0) {
        const auto point = out.find('.');
        const int decimals = point == std::string::npos ? 0 : int(out.size() - point - 1);
        if (point == std::string::npos)
            out += '.';
        // Only adds zeros, never cuts: for 2 decimals 3.5 gets one and 12 gets two, while 0.125
        // stays.
        out.append(std::size_t(std::max(0, minDecimals - decimals)), '0');
    }
    return out;
}

std::string Decimal::text(int minDecimals) const
{
    std::string out;
    if (negative && !isZero())
        out += '-';
    out += whole;
    const int decimals = std::max(int(fraction.size()), minDecimals);
    if (decimals > 0) {
        out += '.';
        out += fraction;
        out.append(std::size_t(decimals) - fraction.size(), '0');
    }
    return out;
}

std::optional<Decimal> parseDecimal(const std::string &text)
{
    // An exponent further out than any double reaches would only make long strings.
    constexpr long long kFarthestExponent = 400;
    std::size_t i = 0;
    Decimal d;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        d.negative = text[i++] == '-';
    std::string digits;
    long long point = -1;  // digits before the point
    bool any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == '.' && point < 0) {
            point = (long long)digits.size();
        } else {
            break;
        }
    }
    if (!any)
        return std::nullopt;
    if (point < 0)
        point = (long long)digits.size();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        long long exponent = 0;
        bool exponentDigits = false;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // Held at 401 so that a long run of digits cannot overflow, yet is still seen as too
            // large.
            exponent = std::min(exponent * 10 + (text[i] - '0'), kFarthestExponent + 1);
            exponentDigits = true;
        }
        if (!exponentDigits || exponent > kFarthestExponent)
            return std::nullopt;
        point += negativeExponent ? -exponent : exponent;
    }
    if (i != text.size())
        return std::nullopt;
    // Put the point among the digits, padding with zeros on either side.
    if (point < 0) {
        // For ".5e-2" the point is at -2: two zeros make the digits "005", all of them fraction.
        digits.insert(0, std::size_t(-point), '0');
        point = 0;
    } else if (point > (long long)digits.size()) {
        // For "1e5" the point is at 6: five zeros make "100000".
        digits.append(std::size_t(point) - digits.size(), '0');
    }
    d.whole = digits.substr(0, std::size_t(point));
    d.fraction = digits.substr(std::size_t(point));
    const auto firstDigit = d.whole.find_first_not_of('0');
    d.whole = firstDigit == std::string::npos ? "0" : d.whole.substr(firstDigit);
    const auto lastDigit = d.fraction.find_last_not_of('0');
    d.fraction = lastDigit == std::string::npos ? std::string() : d.fraction.substr(0, lastDigit + 1);
    return d;
}

std::optional<double> exactDouble(const Decimal &number, std::string *inexact)
{
    const std::string text = number.text();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // 1e400 parses as a Decimal but is out of range here, and inexact is left untouched.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    const std::string kept = formatNumber(value);
    // 0.1 passes, as its shortest form reads the same; 9007199254740993 would be held as
    // 9007199254740992, which goes to inexact.
    if (kept != text) {
        if (inexact)
            *inexact = kept;
        return std::nullopt;
    }
    return value;
}

std::optional<long long> scaledInteger(const Decimal &number, int decimals)
{
    // Also keeps the count of zeros below from going negative.
    if (int(number.fraction.size()) > decimals)
        return std::nullopt;
    // 12.5 with 2 decimals becomes "12", "5" and "0", read as 1250.
    std::string digits = number.whole + number.fraction;
    digits.append(std::size_t(decimals) - number.fraction.size(), '0');
    // The sign goes into the text before reading, as the lowest 64-bit value has no positive
    // counterpart that fits.
    if (number.negative)
        digits.insert(0, 1, '-');
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

}  // namespace outsidedb
