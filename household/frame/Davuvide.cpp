/*
 * Gives the household lists their shared settings and the actions behind them: deleting records,
 * showing the record position, exporting a grid and opening help or product pages. The settings
 * are plain globals that the functions read at each call, so a change takes effect from the next
 * call on. Both delete paths read the source again only after the database has accepted the
 * delete, and both report a refusal through the same message. Export works on a copy of the grid,
 * so the list on screen keeps its filter row and hidden columns.
 */
#include "Davuvide.h"

#include "MDI.h"

#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/export/GridHtml.h"
#include "common/export/GridSnapshot.h"
#include "common/export/frmExcelDailog.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/picturemodule/pictureModule.h"
#include "common/ui/DataGrid.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/HtmlHelp.h"
#include "platform/Services.h"


namespace household {

QString MessageTitle;
qint16 GridFontSize = 10;
bool NationalDateFormat = false;
qint16 SelectedRowCount = 0;
QPointer<ui::DataGrid> ExportGrid;

namespace {

void sayNotDeleted(const QString &reason)
{
    platform::services().prompts().inform(QStringLiteral("The record could not be deleted.\n%1").arg(reason),
                                          MessageTitle, platform::Prompts::Icon::Exclamation);
}

}  // namespace

void DeleteCurrentRecord(db::RecordSource &data)
{
    if (data.recordSource().isEmpty() || data.recordCount() == 0)
        return;
    if (!platform::services().prompts().askYesNo(QStringLiteral("Are you sure you want to delete the record ? "),
                                                 QString(), platform::Prompts::Icon::Critical))
        return;
    // A refused delete returns before the refresh, so the source is not read again.
    if (!data.deleteCurrent()) {
        sayNotDeleted(data.lastError());
        return;
    }
    data.refresh();
}

bool IsNotLetterKey(int keyAscii)
{
    // The two ranges are the ASCII codes of A to Z and a to z. Code 64 gives true, 65 false and 91
    // true; an accented letter such as 233 lies outside both and also gives true.
    return !((keyAscii >= 65 && keyAscii <= 90) || (keyAscii >= 97 && keyAscii <= 122));
}

void ShowRecordPosition(const db::RecordSource &data)
{
    // The frame is loaded (hidden) by its first use, here as anywhere.
    MDI &frame = MDI::instance();
    // Tested after the frame is fetched, so even an empty source causes the frame to be created.
    if (data.recordSource().isEmpty())
        return;
    frame.ShowRecordPosition(data);
}

db::Written DeleteSelectedGridRows(ui::DataGrid &grid, const QString &keyColumn, db::RecordSource &data)
{
    const int column = grid.ColIndex(keyColumn);
    // This refusal and those for a bad key or an empty selection are only returned, not shown.
    // Only a failed database delete opens a message here, so the caller has to report the others.
    if (column < 0 || !data.database() || !data.isUpdatable())
        return db::Written::refused(QStringLiteral("The list has no records to delete."));
    // Every key first: each delete reads the rows again.
    QList<QVariantList> keys;
    for (int row = 1; row < grid.Rows(); ++row) {
        if (!grid.IsSelected(row))
            continue;
        bool ok = false;
        const qint64 key = grid.TextMatrix(row, column).trimmed().toLongLong(&ok);
        if (!ok)
            return db::Written::refused(QStringLiteral("A selected row has no record number."));
        keys << QVariantList{key};
    }
    if (keys.isEmpty())
        return db::Written::refused(QStringLiteral("No row is selected."));
    const QSqlDatabase sql = data.database()->sql();
    const db::Written written = db::inOneTransaction(sql, [&] {
        // Table and column names cannot be bound as parameters, so they are placed in the text as
        // quoted identifiers; only the key is bound, once for each row.
        return db::executeEach(sql, QStringLiteral("DELETE FROM \"%1\" WHERE \"%2\" = ?").arg(data.tableName(), keyColumn),
                               keys);
    });
    if (!written) {
        sayNotDeleted(written.message());
        return written;
    }
    data.refresh();
    return written;
}

void OfferSyncProgram()
{
    picturemodule::OfferSyncProgram([] { familyframe::FrmProjectMsg::showModal(); }, QStringLiteral("Olvane Kestrow"));
}

void ShowExportDialog(ui::DataGrid *grid, const QString &defaultFileName, QWidget *parent,
                      const QList<std::pair<QString, QString>> &alsoColumns)
{
    // The guarded pointer turns null by itself when the grid is destroyed.
    ExportGrid = grid;
    // The dialog writes what the grid shows: its rows, columns, order and colours.
    ui::FlexGrid shown;
    if (grid) {
        exporting::CopyShownGrid(*grid, shown);
        // Fixed rows under the captions hold the filter boxes, never data.
        while (shown.FixedRows() > 1 && shown.Rows() > 1) {
            // The row has to stop being fixed before it is removed. With two fixed rows out of
            // ten, one pass leaves the caption row fixed and nine rows in all.
            shown.setFixedRows(shown.FixedRows() - 1);
            shown.RemoveItem(1);
        }
        for (const auto &[key, caption] : alsoColumns) {
            const int col = shown.ColIndex(key);
            // A key the grid does not have is skipped, so one list of extra columns can serve
            // different grids.
            if (col < 0)
                continue;
            shown.setColHidden(col, false);
            shown.setTextMatrix(0, col, caption);
        }
    }
    // The copy is a local object, so the dialog must be finished with it when this call returns. A
    // null grid still opens the dialog, with an empty copy.
    exporting::ShowExportDialog(&shown, defaultFileName, parent, exporting::ExportDialogKind::Household);
}

QString ExportFileName(const QString &prefix)
{
    return prefix + QStringLiteral(" - ")
        + familyframe::FamilyFrame::formatFrameDate(platform::services().process().today(), NationalDateFormat);
}

void ShowProductsPage(QWidget *parent)
{
    familyframe::FrmProjectMsg::showModal(parent);
}

void ShowHtmlHelp(const QString &helpFile)
{
    ui::ShowHtmlHelp(helpFile);
}

bool WriteGridHtml(const ui::FlexGridData &grid, const QString &path)
{
    return exporting::WriteGridHtml(grid, path, 1);
}

}  // namespace household
