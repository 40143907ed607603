#include "GridFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <filesystem>
#include <xlsxwriter.h>

namespace exporting {

namespace {

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

template <typename Field>
QString delimitedText(const ui::FlexGridData &grid, QChar separator, Field field)
{
    const QList<int> cols = ExportedColumns(grid);
    QString out;
    for (int r = 0; r < grid.Rows(); ++r) {
        if (!grid.RowHidden(r)) {
            for (int i = 0; i < cols.size(); ++i) {
                if (i > 0)
                    out += separator;
                out += field(grid.TextMatrix(r, cols[i]));
            }
        }
        out += QLatin1String("\r\n");
    }
    return out;
}

bool saveText(const QString &text, const QString &path, QString *error)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(text.toUtf8());
        if (file.commit())
            return true;
    }
    if (error)
        *error = file.errorString();
    return false;
}

QString workbookError(lxw_error code)
{
    return QString::fromUtf8(lxw_strerror(code));
}

// Writes the sheet into the workbook file at fileName; the workbook is closed and
// freed in every case.
lxw_error writeWorkbook(const ui::FlexGridData &grid, const QByteArray &fileName)
{
    lxw_workbook *workbook = workbook_new(fileName.constData());
    if (!workbook)
        return LXW_ERROR_MEMORY_MALLOC_FAILED;
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    lxw_format *bold = workbook_add_format(workbook);
    format_set_bold(bold);

    lxw_error result = LXW_NO_ERROR;
    const QList<int> cols = ExportedColumns(grid);
    for (int r = 0; r < grid.Rows() && result == LXW_NO_ERROR; ++r) {
        if (grid.RowHidden(r))
            continue;
        for (int i = 0; i < cols.size() && result == LXW_NO_ERROR; ++i) {
            const QString text = grid.TextMatrix(r, cols[i]);
            if (text.isEmpty())
                continue;
            result = worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(i), text.toUtf8().constData(),
                                            r == 0 ? bold : nullptr);
        }
    }
    const lxw_error closed = workbook_close(workbook);
    return result != LXW_NO_ERROR ? result : closed;
}

}  // namespace

QList<int> ExportedColumns(const ui::FlexGridData &grid)
{
    QList<int> cols;
    for (int c = 0; c < grid.Cols(); ++c)
        if (!grid.TextMatrix(0, c).isEmpty() && !grid.ColHidden(c))
            cols << c;
    return cols;
}

QString CsvText(const ui::FlexGridData &grid)
{
    return delimitedText(grid, QLatin1Char(','), csvField);
}

QString TabText(const ui::FlexGridData &grid)
{
    return delimitedText(grid, QLatin1Char('\t'), [](const QString &text) { return text; });
}

bool WriteCsvFile(const ui::FlexGridData &grid, const QString &path, QString *error)
{
    return saveText(CsvText(grid), path, error);
}

bool WriteTabTextFile(const ui::FlexGridData &grid, const QString &path, QString *error)
{
    return saveText(TabText(grid), path, error);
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

    const lxw_error written = writeWorkbook(grid, QFile::encodeName(temp.fileName()));
    if (written != LXW_NO_ERROR)
        return fail(workbookError(written));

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
