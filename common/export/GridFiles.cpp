#include "GridFiles.h"

#include "WorkbookEngine.h"
#include "common/text/NumberFormat.h"
#include "platform/Plugins.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>
#include <optional>

namespace exporting {

QString CsvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

namespace {

// A tab-separated line keeps its columns and a row keeps its line: tabs and line
// breaks inside a cell become spaces.
QString tabField(const QString &text)
{
    QString field = text;
    field.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (const char c : {'\t', '\r', '\n'})
        field.replace(QLatin1Char(c), QLatin1Char(' '));
    return field;
}

// The date forms the lists show, each with the worksheet format that writes the date
// back as the same text. Month names are English in both: the format's language tag
// keeps them so wherever the sheet is opened.
struct DateForm {
    QString text;
    QString sheet;
};

const QList<DateForm> &dateForms()
{
    static const QList<DateForm> forms{
        {QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-mm-dd")},
        {QStringLiteral("dd MMM-yyyy"), QStringLiteral("[$-409]dd mmm-yyyy")},
        {QStringLiteral("MMM dd-yyyy"), QStringLiteral("[$-409]mmm dd-yyyy")},
        {QStringLiteral("dd-MMM-yyyy"), QStringLiteral("[$-409]dd-mmm-yyyy")},
        {QStringLiteral("dd MMM-yy"), QStringLiteral("[$-409]dd mmm-yy")},
        {QStringLiteral("MMM dd-yy"), QStringLiteral("[$-409]mmm dd-yy")},
        {QStringLiteral("dd-MMM-yy"), QStringLiteral("[$-409]dd-mmm-yy")},
    };
    return forms;
}

// A time after the date, as the lists add it.
const QList<DateForm> &timeForms()
{
    static const QList<DateForm> forms{
        {QString(), QString()},
        {QStringLiteral(" hh:mm"), QStringLiteral(" hh:mm")},
        {QStringLiteral(" hh:mm:ss"), QStringLiteral(" hh:mm:ss")},
    };
    return forms;
}

std::optional<SheetValue> dateValue(const QString &text)
{
    const QLocale c = QLocale::c();
    for (const DateForm &time : timeForms()) {
        // The time form's length without its leading blank.
        const qsizetype timeLength = time.text.size() - (time.text.isEmpty() ? 0 : 1);
        if (text.size() <= timeLength)
            continue;
        const QString datePart = time.text.isEmpty() ? text : text.left(text.size() - timeLength - 1);
        const QTime clock =
            time.text.isEmpty() ? QTime(0, 0) : QTime::fromString(text.right(timeLength), time.text.mid(1));
        if (!clock.isValid())
            continue;
        for (const DateForm &date : dateForms()) {
            QDate day = c.toDate(datePart, date.text);
            if (!day.isValid())
                continue;
            // A two-digit year before 30 is this century's, as worksheets read it.
            if (!date.text.contains(QLatin1String("yyyy")) && day.year() < 1930)
                day = day.addYears(100);
            // Worksheets count days from 1900, with a leap day that never was: dates
            // before March 1900 read differently from one program to another.
            if (day < QDate(1900, 3, 1))
                continue;
            QString shown = c.toString(day, date.text);
            if (!time.text.isEmpty())
                shown += QLatin1Char(' ') + clock.toString(time.text.mid(1));
            if (shown != text)
                continue;
            SheetValue value;
            value.kind = SheetValue::Kind::Date;
            value.when = QDateTime(day, clock, Qt::UTC);
            value.numberFormat = date.sheet + time.sheet;
            return value;
        }
    }
    return std::nullopt;
}

std::optional<SheetValue> numberValue(const QString &text)
{
    // An optional minus, a whole part without a leading zero, an optional fraction after
    // a period or the region's point, as the grids show numbers.
    const QRegularExpression decimal(QStringLiteral(R"(^-?(0|[1-9][0-9]*)(?:(?:\.|%1)([0-9]+))?$)")
                                         .arg(QRegularExpression::escape(QLocale().decimalPoint())));
    const QRegularExpressionMatch m = decimal.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString digits = m.captured(1) + m.captured(2);
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 15)
        return std::nullopt;  // beyond what a worksheet's number keeps
    if (digits.isEmpty() && text.startsWith(QLatin1Char('-')))
        return std::nullopt;  // a negative zero shows without its sign
    SheetValue value;
    value.kind = SheetValue::Kind::Number;
    const QString fraction = m.captured(2).isEmpty() ? QString() : QLatin1Char('.') + m.captured(2);
    const QString written = (text.startsWith(QLatin1Char('-')) ? QStringLiteral("-") : QString()) + m.captured(1) + fraction;
    value.number = text::storedNumber(written).value_or(0);
    const qsizetype decimals = m.captured(2).size();
    value.numberFormat =
        decimals == 0 ? QStringLiteral("0") : QStringLiteral("0.") + QString(decimals, QLatin1Char('0'));
    return value;
}

template <typename Field>
QString delimitedText(const ui::FlexGridData &grid, QChar separator, Field field)
{
    const QList<int> cols = ExportedColumns(grid);
    QString out;
    for (int r = 0; r < grid.Rows(); ++r) {
        if (grid.RowHidden(r))
            continue;
        for (int i = 0; i < cols.size(); ++i) {
            if (i > 0)
                out += separator;
            out += field(grid.TextMatrix(r, cols[i]));
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

// The sheet as cells: the rows shown one after another from sheet row 0, the exported
// columns from column A on, the header row in bold.
QList<SheetCell> sheetCells(const ui::FlexGridData &grid)
{
    QList<SheetCell> cells;
    const QList<int> cols = ExportedColumns(grid);
    int sheetRow = 0;
    for (int r = 0; r < grid.Rows(); ++r) {
        if (grid.RowHidden(r))
            continue;
        for (int i = 0; i < cols.size(); ++i) {
            const QString text = grid.TextMatrix(r, cols[i]);
            if (!text.isEmpty())
                cells.append({sheetRow, i, text, SheetValueOf(text), r == 0});
        }
        ++sheetRow;
    }
    return cells;
}

WorkbookEngine *workbookEngine()
{
    static WorkbookEngine *const loaded =
        platform::pluginInstance<WorkbookEngine>(QLatin1String(kWorkbookEngineLibrary), kWorkbookEngineFunction);
    return loaded;
}

}  // namespace

// UTF-8 after its byte-order mark: spreadsheet programs take a text file without the
// mark for their own system's code page, and show other scripts garbled.
bool WriteTextFile(const QString &text, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write("\xEF\xBB\xBF");
        file.write(text.toUtf8());
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

QList<int> ExportedColumns(const ui::FlexGridData &grid)
{
    QList<int> cols;
    for (int c = 0; c < grid.Cols(); ++c)
        if (!grid.TextMatrix(0, c).isEmpty() && !grid.ColHidden(c))
            cols << c;
    return cols;
}

SheetValue SheetValueOf(const QString &text)
{
    if (std::optional<SheetValue> number = numberValue(text))
        return *number;
    if (std::optional<SheetValue> date = dateValue(text))
        return *date;
    return {};
}

QString CsvText(const ui::FlexGridData &grid)
{
    return delimitedText(grid, QLatin1Char(','), CsvField);
}

QString TabText(const ui::FlexGridData &grid)
{
    return delimitedText(grid, QLatin1Char('\t'), tabField);
}

bool WriteCsvFile(const ui::FlexGridData &grid, const QString &path, QString *error)
{
    return WriteTextFile(CsvText(grid), path, error);
}

bool WriteTabTextFile(const ui::FlexGridData &grid, const QString &path, QString *error)
{
    return WriteTextFile(TabText(grid), path, error);
}

bool ExportToExcel(const ui::FlexGridData &grid, const QString &path, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };

    // The workbook library writes a file of its own: it goes to a temporary name beside
    // the target, which it replaces only once the workbook is complete.
    const QFileInfo target(path);
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open())
        return fail(temp.errorString());
    temp.close();

    WorkbookEngine *const engine = workbookEngine();
    if (!engine)
        return fail(QStringLiteral("Workbooks cannot be written: the workbook library (%1) is missing.")
                        .arg(QLatin1String(kWorkbookEngineLibrary)));
    const QString written = engine->write(QFile::encodeName(temp.fileName()), sheetCells(grid));
    if (!written.isEmpty())
        return fail(written);

    const QFileDevice::Permissions permissions = target.exists()
        ? QFile::permissions(path)
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
            | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(temp.fileName(), permissions);

    std::error_code failure;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(temp.fileName()).toStdString()),
                            std::filesystem::path(QFile::encodeName(path).toStdString()), failure);
    if (failure)
        return fail(QString::fromLocal8Bit(failure.message().c_str()));
    temp.setAutoRemove(false);
    return true;
}

}  // namespace exporting
