#pragma once

#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>
#include <string_view>

// Numbers as the windows read and show them. Two readers: one for the numbers the user
// types (and the windows show), in the region's form; one for the numbers a file or the
// database stores, in the C locale. Each caller says which it reads.
namespace text {

// ---- Typed numbers: the user's, in the region's form or with a period as the point ----

// A number the user typed, read as the region writes numbers (its point, its grouping)
// or with a period as the point ("2,5" and "2.5" are both 2.5 under a decimal-comma
// region; there "1.500" is 1500, as the region writes it), a sign and an exponent
// allowed, blanks around. Empty when the text is anything else; a number beyond what a
// double holds comes back infinite, so that its results say so.
std::optional<double> typedNumber(const QString &text);

// A number the user typed, read as typedNumber reads it, written out in the C locale
// with every digit typed, for a store that keeps decimal text: "1.500,20" is "1500.20"
// under a decimal-comma region, "1,5E3" is "1.5e3". Empty when the text is no number.
std::optional<QString> typedNumberText(const QString &text);

// The number a typed text begins with, read as typedNumber reads it ("2,5 m" is 2.5
// under a decimal-comma region, "3 pairs" is 3); 0 when it begins with none.
double leadingTypedNumber(const QString &text);

// A typed amount: one number written out (no exponent), as typedNumber reads it, that a
// double holds exactly as written (at most 15 significant digits). Empty otherwise.
std::optional<double> exactTypedNumber(const QString &text);

// Why a text typed into the box named is no amount (see exactTypedNumber), in the
// user's words, with a number written as the region writes it; empty when it is one.
QString typedNumberRefusal(const QString &box, const QString &text);

// Whether a character typed is a decimal point: the region's or a period.
bool isTypedPoint(QChar c);

// ---- Stored numbers: a file's or the database's, in the C locale ----

// A stored number: an optional sign, digits, a period as the point and an exponent,
// blanks around, nothing else and no grouping. Empty for any other text, and for a
// number beyond what a double holds.
std::optional<double> storedNumber(QStringView text);
// The same for a stored text kept as UTF-8.
std::optional<double> storedNumber(std::string_view text);

// The number a stored text begins with ("12 B" is 12, ".5" is 0.5); 0 when it begins
// with none, or with a number beyond what a double holds.
double leadingStoredNumber(QStringView text);

// ---- Shown numbers: written as the region writes them ----

// A number written in a digit-placeholder pattern ("######", "######.0",
// "########.00"): as many decimals as the pattern has placeholders after its point,
// rounded once from the value's shortest exact form, halves away from zero; the
// region's decimal point, no thousands separator, and no digit before the point when
// the value is below 1 (0.5 in "########.00" is ".50"; 0 in "######" is the empty
// text). A value that is not finite gives the empty text.
QString formatDigits(double value, const QString &pattern);

// As formatDigits, but with more decimals where the value holds them (up to 15
// significant digits in all), so that what is stored is what is shown: 1500.75 in
// "######" is "1500.75", 1500 is "1500".
QString formatKeepingDecimals(double value, const QString &pattern);

// A double in the general number format: at most 15 significant digits, no trailing
// zeros, no grouping, the regional decimal separator; exponent form ("1E+15",
// "2.5E-05") from 1E+15 up and below 1E-4. A value that is not finite gives the empty
// text.
QString formatGeneral(double value);

// A stored value as a box or a list shows it: Null is empty, a double as formatGeneral
// writes it (100 / 9 is 11.1111111111111, 2.5 is "2,5" under a decimal-comma region),
// anything else its text.
QString shownValue(const QVariant &value);

// A value rounded to a number of decimal places, once from its shortest exact form,
// halves to the even neighbour as they are written in decimals (0.125 to 2 places is
// 0.12, 0.375 is 0.38).
double roundHalfEven(double value, int decimals);

}  // namespace text
