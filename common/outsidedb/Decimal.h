#pragma once

// Numbers as decimal text, held exactly: the form in which the outside-database
// helper writes and takes them, and in which the programs hand typed numbers over.
// Plain C++, for the helper and the programs alike.

#include <optional>
#include <string>

namespace outsidedb {

// A number in its shortest form that reads back the same, written out in full with no
// exponent ("3.5", "12", "0.1", "100000", "0.0001"), and with at least minDecimals
// decimals ("3.50" for 2).
std::string formatNumber(double value, int minDecimals = 0);

// A number typed as decimal text, held exactly: "+12.50", "1e5", ".5" and "-0" read
// as they mean, with nothing rounded on the way.
struct Decimal {
    bool negative = false;
    std::string whole = "0";  // digits without leading zeros; "0" for none
    std::string fraction;     // digits without trailing zeros

    // The number written out with at least minDecimals decimals ("-12.5", "12.50").
    std::string text(int minDecimals = 0) const;
    bool isZero() const { return whole == "0" && fraction.empty(); }
};
// Nothing when the whole text is not such a number.
std::optional<Decimal> parseDecimal(const std::string &text);

// A decimal number as a binary double, when the double holds it exactly as typed (its
// shortest form reads the same); else what the double would hold instead, in
// inexact. Nothing and no inexact text when it is not a number or is beyond doubles.
std::optional<double> exactDouble(const Decimal &number, std::string *inexact = nullptr);
// A decimal number scaled by 10^decimals as a whole number, when it has at most that
// many decimals and fits 64 bits.
std::optional<long long> scaledInteger(const Decimal &number, int decimals);

}  // namespace outsidedb
