// The filter fields of a table (ticks in "Top 5-Fields", at most five) and its shown
// columns (the View boxes of "Field View"), both kept in favfldname.
#include "frmDblist.h"

#include "dbLinks.h"

#include "common/ui/FlexGrid.h"
#include "platform/Services.h"

#include <QLabel>
#include <QListWidget>


namespace utility {

namespace {

constexpr int kMostFilterFields = 5;

}  // namespace

void frmDblist::FillFieldViewGrid(const QString &path, const QString &table)
{
    Grid4->setRows(1);
    if (!userDatabase())
        return;
    const QList<links::FieldFlags> flags = links::fieldFlags(userDatabase()->sql(), path, table);
    const int name = Grid4->ColIndex(QStringLiteral("Name"));
    const int view = Grid4->ColIndex(QStringLiteral("View"));
    for (const links::FieldFlags &f : flags) {
        const int row = Grid4->Rows();
        Grid4->setRows(row + 1);
        Grid4->setTextMatrix(row, name, f.FieldName);
        Grid4->setCellChecked(row, view, f.VSelected);
    }
}

void frmDblist::MarkSelectedFields(const QString &path, const QString &table)
{
    if (!userDatabase())
        return;
    const QList<links::FieldFlags> flags = links::fieldFlags(userDatabase()->sql(), path, table);
    m_markingFields = true;
    for (const links::FieldFlags &f : flags) {
        if (!f.MSelected)
            continue;
        // Names are matched as written: "Name" and "NAME" are two fields.
        for (int i = 0; i < lstFields->count(); ++i)
            if (lstFields->item(i)->text() == f.FieldName)
                lstFields->item(i)->setCheckState(Qt::Checked);
    }
    m_markingFields = false;
}

// The table a tick belongs to: the Access table chosen, or the dBase or Paradox file.
QString frmDblist::currentFieldTable() const
{
    if (!lstTable->isHidden())
        return lstTable->currentItem() ? lstTable->currentItem()->text() : QString();
    return favCell(grdFavData->Row(), QStringLiteral("dbname"));
}

void frmDblist::lstFields_ItemCheck(int Item)
{
    QListWidgetItem *item = lstFields->item(Item);
    if (m_markingFields || !item)
        return;
    int ticked = 0;
    for (int i = 0; i < lstFields->count(); ++i)
        ticked += lstFields->item(i)->checkState() == Qt::Checked ? 1 : 0;
    if (ticked > kMostFilterFields) {
        platform::services().prompts().inform(QStringLiteral("You can select maximum of five fields"));
        // Taking the tick back runs this step again, which stores the field as no filter.
        item->setCheckState(Qt::Unchecked);
        return;
    }
    // A tick that cannot be stored is taken back, so that the list shows what is stored.
    const bool ticking = item->checkState() == Qt::Checked;
    const auto takeBack = [&] {
        m_markingFields = true;
        item->setCheckState(ticking ? Qt::Unchecked : Qt::Checked);
        m_markingFields = false;
    };
    if (refusedForDatabase()) {
        takeBack();
        return;
    }
    if (const db::Written stored = links::setMSelected(userDatabase()->sql(), favCell(grdFavData->Row(), QStringLiteral("Loc")),
                                                       currentFieldTable(), item->text(), ticking);
        !stored) {
        takeBack();
        sayNotWritten(QStringLiteral("The filter field %1 could not be stored.").arg(item->text()), stored);
    }
}

void frmDblist::Grid4_AfterEdit(int row, int col)
{
    if (col != Grid4->ColIndex(QStringLiteral("View")))
        return;
    const bool shown = Grid4->CellChecked(row, col);
    const QString field = Grid4->TextMatrix(row, Grid4->ColIndex(QStringLiteral("Name")));
    // A box that cannot be stored shows what is stored again.
    if (refusedForDatabase()) {
        Grid4->setCellChecked(row, col, !shown);
        return;
    }
    if (const db::Written stored = links::setVSelected(userDatabase()->sql(), lblName->text(), lblTblName->text(), field, shown);
        !stored) {
        Grid4->setCellChecked(row, col, !shown);
        sayNotWritten(QStringLiteral("Whether the field %1 is shown could not be stored.").arg(field), stored);
    }
}

// Only the View boxes can be changed.
void frmDblist::Grid4_RowColChange()
{
    Grid4->setEditable(Grid4->Col() == Grid4->ColIndex(QStringLiteral("View")) ? ui::FlexGridData::flexEDKbdMouse
                                                                                : ui::FlexGridData::flexEDNone);
}

}  // namespace utility
