// "Default": the record lists' font size (this program's row of OV_GRIDFONT) and how
// important documents are stored (cpytoov of PDB_VISITSETUP).
#include "fomPdSetup.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "records/frame/Module1.h"

#include <QRadioButton>

namespace records {

void fomPdSetup::SSCommand5_Click()
{
    if (refusedUnwritable())
        return;
    int size = records::GridFontSize;
    if (Opts->isChecked())
        size = 8;
    else if (Optm->isChecked())
        size = 10;
    else if (Optl->isChecked())
        size = 12;
    // Only this program's row is written; a table without it gets it. The row is looked
    // for inside the write, so that two programs do not each add one.
    const QSqlDatabase sql = SetupDatabase->sql();
    const db::Written stored = db::inOneTransaction(sql, [&] {
        const auto row = db::firstRow(sql, QStringLiteral("select rowid from OV_GRIDFONT where PROJ='Recordale'"));
        return row ? db::execute(sql, QStringLiteral("update OV_GRIDFONT set frm='', contr='Grid', FONT=? where rowid=?"),
                                 {size, row->value(0)})
                   : db::execute(sql,
                                 QStringLiteral("insert into OV_GRIDFONT (PROJ, frm, contr, FONT) "
                                                "values ('Recordale', '', 'Grid', ?)"),
                                 {size});
    });
    if (!stored) {
        reportNotStored(QStringLiteral("The list font was not saved."), stored.message());
        return;
    }
    records::GridFontSize = qint16(size);
    records::playSound(QStringLiteral("save.wav"));
}

void fomPdSetup::CmdCpyToOV_Click()
{
    if (refusedUnwritable())
        return;
    int mode = -1;
    if (OpCopy->isChecked())
        mode = 1;
    else if (OpMove->isChecked())
        mode = 2;
    else if (OpNone->isChecked())
        mode = 0;
    if (mode >= 0) {
        const QSqlDatabase sql = SetupDatabase->sql();
        const db::Written stored = db::inOneTransaction(sql, [&] {
            const auto row = db::firstRow(sql, QStringLiteral("select rowid from PDB_VISITSETUP"));
            return row ? db::execute(sql, QStringLiteral("update PDB_VISITSETUP set cpytoov=? where rowid=?"),
                                     {mode, row->value(0)})
                       : db::execute(sql, QStringLiteral("insert into PDB_VISITSETUP (cpytoov) values (?)"), {mode});
        });
        if (!stored) {
            reportNotStored(QStringLiteral("How documents are stored was not saved."), stored.message());
            return;
        }
        records::DocumentCopyMode = mode == 1 ? QStringLiteral("Copy") : mode == 2 ? QStringLiteral("Move") : QString();
    }
    records::playSound(QStringLiteral("save.wav"));
}

}  // namespace records
