#pragma once

#include <QString>
#include <optional>

// Numbers as the record windows read and show them.
namespace text {

// The number a text begins with: an optional sign, digits and one decimal point, with
// "." as the point ("12 B" is 12, ".5" is 0.5); 0 when the text does not begin with a
// number. A number too large for a double gives 0.
double leadingNumber(const QString &text);

// A number written in a digit-placeholder pattern ("######", "######.0",
// "########.00"): as many decimals as the pattern has placeholders after its point,
// halves rounded away from zero, no thousands separator, and no digit before the
// point when the value is below 1 (0.5 in "########.00" is ".50"; 0 in "######" is
// the empty text). A value that is not finite gives the empty text.
QString formatDigits(double value, const QString &pattern);

// As formatDigits, but with more decimals where the value holds them (up to 15
// significant digits in all), so that what is stored is what is shown: 1500.75 in
// "######" is "1500.75", 1500 is "1500".
QString formatKeepingDecimals(double value, const QString &pattern);

// The number a text holds when it is one number and nothing else (an optional sign,
// digits and one point, blanks around) that a double holds exactly as written: at most
// 15 significant digits. Empty when the text is anything else.
std::optional<double> exactNumber(const QString &text);

// A double in the general number format: at most 15 significant digits, no trailing
// zeros, no grouping, the regional decimal separator; exponent form ("1E+15",
// "2.5E-05") from 1E+15 up and below 1E-4. A value that is not finite gives the empty
// text.
QString formatGeneral(double value);

// A number the user typed, read as the region writes numbers or with a period as the
// point ("2,5" and "2.5" are both 2.5 under a decimal-comma region), a sign and an
// exponent allowed, blanks around. Empty when the text is anything else; a number beyond
// what a double holds comes back infinite, so that its results say so.
std::optional<double> typedNumber(const QString &text);

// The number a typed text begins with, as typedNumber reads it ("2,5 m" is 2.5 under a
// decimal-comma region); 0 when it begins with none.
double leadingTypedNumber(const QString &text);

// A value rounded to a number of decimal places, halves to the even neighbour as they
// are written in decimals (0.125 to 2 places is 0.12, 0.375 is 0.38).
double roundHalfEven(double value, int decimals);

}  // namespace text
