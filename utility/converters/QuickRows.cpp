/*
 * Converts a slider position with the factor and offset of the row's unit pair and formats both
 * box texts. quickTexts relies on quickValue, which looks the pair up anew on every call, so no
 * state is kept.
 */
#include "QuickRows.h"

#include "common/db/schema/ConversionUnits.h"
#include "common/text/NumberFormat.h"

namespace utility {

namespace {

db::schema::Conversion rowConversion(QuickRow row)
{
    using db::schema::conversionBetween;
    std::optional<db::schema::Conversion> c;
    switch (row) {
    case QuickRow::Miles: c = conversionBetween(QStringLiteral("Length"), QStringLiteral("mile"), QStringLiteral("km")); break;
    case QuickRow::Kilograms: c = conversionBetween(QStringLiteral("Mass"), QStringLiteral("kg"), QStringLiteral("pound")); break;
    case QuickRow::Celsius:
        c = conversionBetween(QStringLiteral("Temperature"), QStringLiteral("celsius"), QStringLiteral("fahrenheit"));
        break;
    case QuickRow::SquareFeet:
        c = conversionBetween(QStringLiteral("Area"), QStringLiteral("sq foot"), QStringLiteral("sq metre"));
        break;
    }
    // A pair that is not found gives a default-built Conversion and no error.
    return c.value_or(db::schema::Conversion{});
}

}  // namespace

double quickValue(QuickRow row, int position)
{
    const db::schema::Conversion c = rowConversion(row);
    // The offset serves scales with different zero points: 100 celsius is 100 * 1.8 + 32 = 212
    // fahrenheit.
    return position * c.value + c.offset;
}

QuickTexts quickTexts(QuickRow row, int position)
{
    return {QString::number(position), text::formatGeneral(text::roundHalfEven(quickValue(row, position), 3))};
}

}  // namespace utility
