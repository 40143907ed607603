// The workbook side of exporting, on libxlsxwriter. Built as a library of its own,
// loaded on first use; it exports only its engine.
#include "common/export/WorkbookEngine.h"

#include <QHash>
#include <QPair>
#include <xlsxwriter.h>

namespace exporting {

namespace {

class XlsxEngine : public WorkbookEngine {
public:
    QString write(const QByteArray &fileName, const QList<SheetCell> &cells) override
    {
        lxw_workbook *workbook = workbook_new(fileName.constData());
        if (!workbook)
            return QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);

        // One format for each pairing of bold and a number format; the workbook owns them.
        QHash<QPair<bool, QString>, lxw_format *> formats;
        const auto formatFor = [&](bool bold, const QString &numberFormat) -> lxw_format * {
            if (!bold && numberFormat.isEmpty())
                return nullptr;
            lxw_format *&format = formats[qMakePair(bold, numberFormat)];
            if (!format) {
                format = workbook_add_format(workbook);
                if (bold)
                    format_set_bold(format);
                if (!numberFormat.isEmpty())
                    format_set_num_format(format, numberFormat.toUtf8().constData());
            }
            return format;
        };

        lxw_error result = LXW_NO_ERROR;
        for (const SheetCell &cell : cells) {
            lxw_format *format = formatFor(cell.bold, cell.value.numberFormat);
            const auto row = lxw_row_t(cell.row);
            const auto col = lxw_col_t(cell.column);
            switch (cell.value.kind) {
            case SheetValue::Kind::Text:
                result = worksheet_write_string(sheet, row, col, cell.text.toUtf8().constData(), format);
                break;
            case SheetValue::Kind::Number:
                result = worksheet_write_number(sheet, row, col, cell.value.number, format);
                break;
            case SheetValue::Kind::Date: {
                const QDate day = cell.value.when.date();
                const QTime clock = cell.value.when.time();
                lxw_datetime when{day.year(), day.month(), day.day(), clock.hour(), clock.minute(), double(clock.second())};
                result = worksheet_write_datetime(sheet, row, col, &when, format);
                break;
            }
            }
            if (result != LXW_NO_ERROR)
                break;
        }
        // The workbook is closed and freed in every case.
        const lxw_error closed = workbook_close(workbook);
        const lxw_error outcome = result != LXW_NO_ERROR ? result : closed;
        return outcome == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(outcome));
    }
};

}  // namespace

}  // namespace exporting

extern "C" Q_DECL_EXPORT exporting::WorkbookEngine *olvane_workbook_engine()
{
    static exporting::XlsxEngine *const engine = new exporting::XlsxEngine;  // lives as long as the process
    return engine;
}
