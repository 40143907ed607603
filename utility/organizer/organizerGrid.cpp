/*
 * Reads the organizer's grid back into values: marked rows, cell texts by column key, the listing
 * data stored on a row, and dates. keepListedRow stamps the stored data with the row's text
 * version, and listedRow hands it out only while that version still holds. readGridDate tries ISO
 * text first, then the grid's formats, then the user's own.
 */
#include "organizerGrid.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace utility {

bool isMarkedRow(const ui::FlexGridData &grid, int row)
{
    return row >= kFirstFileRow && row < grid.Rows() && grid.Cols() > 0
           && grid.CellBackColor(row, grid.Cols() - 1) == kMarkedRowColor;
}

QList<int> markedFileRows(const ui::FlexGridData &grid)
{
    QList<int> rows;
    for (int row = kFirstFileRow; row < grid.Rows(); ++row)
        if (isMarkedRow(grid, row))
            rows << row;
    return rows;
}

QString cellByKey(const ui::FlexGridData &grid, int row, const QString &key)
{
    const int col = grid.ColIndex(key);
    return col < 0 ? QString() : grid.TextMatrix(row, col);
}

void keepListedRow(ui::FlexGridData &grid, int row, ListedRow listed)
{
    // The version is taken here, so the row's texts must already be in; once it moves on,
    // listedRow returns null.
    listed.textsVersion = grid.RowTextsVersion(row);
    grid.setRowData(row, QVariant::fromValue(std::move(listed)));
}

const ListedRow *listedRow(const ui::FlexGridData &grid, int row)
{
    const QVariant &kept = grid.RowData(row);
    // A row with no data, or data of another type, ends here, which makes the cast below valid.
    if (kept.metaType() != QMetaType::fromType<ListedRow>())
        return nullptr;
    const auto *listed = static_cast<const ListedRow *>(kept.constData());
    return listed->textsVersion == grid.RowTextsVersion(row) ? listed : nullptr;
}

namespace {

std::optional<QDate> withFormat(const QLocale &locale, const QString &text, const QString &format)
{
    // Formats with a time match only through toDateTime, and the time is dropped. Read with "yy",
    // 29 becomes 1929 and then 2029, while 30 stays 1930.
    QDate d = locale.toDate(text, format);
    if (!d.isValid())
        d = locale.toDateTime(text, format).date();
    if (!d.isValid())
        return std::nullopt;
    // A two-digit year reads as 19yy; the years before 1930 belong to this century.
    if (!format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy")) && d.year() < 1930)
        d = d.addYears(100);
    return d;
}

}  // namespace

std::optional<QDate> readGridDate(const QString &cell)
{
    const QString text = cell.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    static const QRegularExpression iso(QStringLiteral(R"(^(\d{4}-\d{2}-\d{2})([ T].*)?$)"));
    if (const auto m = iso.match(text); m.hasMatch()) {
        // Text of ISO shape is settled here: "2023-02-30" gives nothing, and no other format is
        // tried.
        const QDate d = QDate::fromString(m.captured(1), Qt::ISODate);
        return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
    }
    static const QStringList gridFormats = {
        QStringLiteral("dd MMM-yyyy"), QStringLiteral("MMM dd-yyyy"), QStringLiteral("dd MMM-yy"),
        QStringLiteral("MMM dd-yy"),   QStringLiteral("dd-MMM-yyyy"), QStringLiteral("dd-MMM-yy"),
        QStringLiteral("dd MMM-yyyy hh:mm"), QStringLiteral("MMM dd-yyyy hh:mm"),
        QStringLiteral("dd-MMM-yy hh:mm"),
    };
    const QLocale user;
    // The user's month names go first, then the C locale's English ones, so a cell written in
    // English still reads under another language.
    for (const QLocale &locale : {user, QLocale::c()}) {
        for (const QString &format : gridFormats)
            if (auto d = withFormat(locale, text, format))
                return d;
    }
    for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat}) {
        if (auto d = withFormat(user, text, user.dateFormat(type)))
            return d;
        if (auto d = withFormat(user, text, user.dateTimeFormat(type)))
            return d;
    }
    return std::nullopt;
}

}  // namespace utility
