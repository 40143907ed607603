// The activity page of the setup panel: the activities that fill the cells, added,
// renamed (with every cell that carries the old name) and deleted.
#include "frmtble.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "diary/module/Module1.h"
#include "platform/Services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

namespace diary {

namespace {

using Icon = platform::Prompts::Icon;
using timetable::Block;

// The activity's row (letter case ignored); nothing when there is none.
std::optional<QSqlRecord> activityRow(const db::DatabasePtr &database, const QString &name)
{
    if (!database)
        return std::nullopt;
    return db::firstRow(database->sql(), QStringLiteral("select * from OVS_SUBJ where ITMTYP='Sbjt' and ITEM=?"), {name});
}

}  // namespace

void frmtble::loadActivityList()
{
    QList<QStringList> rows;
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.exec(QStringLiteral("select * from OVS_SUBJ where ITMTYP='Sbjt' order by ITEM"));
        while (q.next()) {
            const QSqlRecord r = q.record();
            QStringList texts{QString()};
            for (int i = 0; i < r.count(); ++i)
                texts << r.value(i).toString();
            rows << texts;
        }
    }
    if (VSFlexGrid5->Cols() != 7) {
        VSFlexGrid5->setCols(7);
        VSFlexGrid5->setRows(1);
        VSFlexGrid5->setFixedRows(1);
        VSFlexGrid5->setFixedCols(1);
        const char *const keys[] = {"", "Item", "Itmtyp", "Delst", "Clr", "fndtp", "frclr"};
        for (int c = 1; c < 7; ++c)
            VSFlexGrid5->setColKey(c, QString::fromLatin1(keys[c]));
    }
    VSFlexGrid5->LoadRows(1, rows);
    VSFlexGrid5->setFormatString(QStringLiteral("|Activity"));
    VSFlexGrid5->setColWidth(1, 3000);
    for (int c = 2; c < 7; ++c)
        VSFlexGrid5->setColHidden(c, true);
}

// The name in the list's current row; empty without one.
static QString selectedActivity(const ui::FlexGrid *list)
{
    return list->Row() >= 1 ? list->TextMatrix(list->Row(), 1) : QString();
}

void frmtble::PaintActivityList()
{
    for (int r = 1; r < VSFlexGrid5->Rows(); ++r) {
        if (SimpleView) {
            VSFlexGrid5->setCellBackColor(r, 1, 0xFFFFFF);
            VSFlexGrid5->setCellForeColor(r, 1, 0x010101);
            continue;
        }
        // A value that is not stored leaves that part of the look as it was.
        bool ok = false;
        const quint32 back = VSFlexGrid5->TextMatrix(r, 4).toUInt(&ok);
        if (ok)
            VSFlexGrid5->setCellBackColor(r, 1, back == 0 ? 0x010101 : back);
        const quint32 fore = VSFlexGrid5->TextMatrix(r, 6).toUInt(&ok);
        if (ok)
            VSFlexGrid5->setCellForeColor(r, 1, fore == 0 ? 0x010101 : fore);
        if (!VSFlexGrid5->TextMatrix(r, 5).isEmpty())
            VSFlexGrid5->setCellFontBold(r, 1, db::asBool(VSFlexGrid5->TextMatrix(r, 5)));
    }
}

void frmtble::Command9_Click()
{
    if (refusedUnwritable())
        return;
    VSFlexGrid5->setEnabled(false);
    lblsbflg->setText(QStringLiteral("New"));
    Frame4->setEnabled(true);
    Command7->show();
    Command15->show();
    beginEntry(m_activityEntry, true, QStringLiteral("The new activity has not been saved.\n\nSave it?"));
}

void frmtble::cmdedt_Click()
{
    if (VSFlexGrid5->Rows() < 2 || refusedUnwritable())
        return;
    lblsbflg->setText(QStringLiteral("Edit"));
    Frame4->setEnabled(true);
    const QString name = selectedActivity(VSFlexGrid5);
    const auto row = activityRow(m_db, name);
    const QString item = row ? db::fieldText(*row, QStringLiteral("Item")) : name;
    txtsub->setText(item);
    txtsub->setProperty("tag", item);
    txtsub->setFocus();
    VSFlexGrid5->setEnabled(false);
    Command7->show();
    Command15->show();
    beginEntry(m_activityEntry, false, QStringLiteral("The activity's new name has not been saved.\n\nSave it?"));
}

void frmtble::Command7_Click()
{
    const QString mode = lblsbflg->text();
    if (mode.isEmpty() || !canWrite())
        return;
    txtsub->setText(txtsub->text().trimmed());
    const QString name = txtsub->text();
    if (name.isEmpty()) {
        showMessage(QStringLiteral("Invalid entry"), int(Icon::Information), MessageTitle);
        return;
    }
    const QString start = txtsub->property("tag").toString();
    const bool adding = mode == QLatin1String("New");
    const bool renamed = !adding && name != start;
    const QSqlDatabase sql = m_db->sql();
    bool duplicate = false;
    // The check for a duplicate, the activity and every cell that carries its old name are
    // one write: another program's write waits for it, or it for them, once.
    const db::Written written = db::inOneTransaction(sql, [&] {
        // A rename that changes only the letter case finds the activity itself, which is
        // no duplicate.
        duplicate = activityRow(m_db, name).has_value()
                    && (adding || name.compare(start, Qt::CaseInsensitive) != 0);
        if (duplicate)
            return db::Written::refused(QStringLiteral("Duplication is not allowed"));
        db::Written w =
            adding ? db::execute(sql, QStringLiteral("insert into OVS_SUBJ (Item, Itmtyp, Delst) values (?, 'Sbjt', 'N')"),
                                 {name})
                   : db::execute(sql,
                                 QStringLiteral("update OVS_SUBJ set Item=?, Delst='N' where ITMTYP='Sbjt' and Item=?"),
                                 {name, start});
        if (w && !adding && w.rows == 0)
            return db::Written::refused(
                QStringLiteral("The activity \"%1\" is no longer in the list: another program deleted it.").arg(start));
        // The cells carry the name, not a reference: every cell of every timetable that
        // holds the old name takes the new one.
        for (int day = 1; w && renamed && day <= 7; ++day) {
            const QString column = timetable::columnName(Block::Activity, day);
            w = db::execute(sql, QStringLiteral("update OVS_TIMETABLE set %1=? where %1=?").arg(column), {name, start});
        }
        return w;
    });
    if (duplicate) {
        showMessage(QStringLiteral("Duplication is not allowed"), int(Icon::Critical), MessageTitle);
        txtsub->setFocus();
        return;
    }
    // Nothing of it was written: the activity stays in its add or edit, as typed.
    if (!written) {
        reportNotWritten(adding ? QStringLiteral("The new activity was not saved.")
                                : QStringLiteral("The activity's new name was not saved."),
                         written, true);
        txtsub->setFocus();
        return;
    }
    m_activityEntry->end();
    loadActivityList();
    PaintActivityList();
    for (int r = 1; r < VSFlexGrid5->Rows(); ++r)
        if (VSFlexGrid5->TextMatrix(r, 1) == name)
            VSFlexGrid5->setRow(r);
    if (renamed) {
        LoadTermPeriods();
        restoreSetupLocks();
    }
    lblsbflg->clear();
    VSFlexGrid5->setEnabled(true);
    Command7->hide();
    Command15->hide();
    Frame4->setEnabled(false);
}

// Back to rest after the activity's Cancel: the box shows the chosen activity as stored.
void frmtble::Command15_Click()
{
    lblsbflg->clear();
    if (VSFlexGrid5->Rows() > 1) {
        const auto row = activityRow(m_db, selectedActivity(VSFlexGrid5));
        const QString item = row ? db::fieldText(*row, QStringLiteral("Item")) : QString();
        txtsub->setText(item);
        txtsub->setProperty("tag", item);
    } else {
        txtsub->clear();
        txtsub->setProperty("tag", QString());
    }
    VSFlexGrid5->setEnabled(true);
    Command7->hide();
    Command15->hide();
    Frame4->setEnabled(false);
}

void frmtble::Command2_Click()
{
    if (VSFlexGrid5->Rows() < 2 || refusedUnwritable())
        return;
    if (!platform::services().prompts().askYesNo(QStringLiteral("Are you sure you want to delete this entry ?"),
                                                  MessageTitle, Icon::Critical))
        return;
    if (const db::Written deleted = db::execute(m_db->sql(),
                                                QStringLiteral("delete from OVS_SUBJ where ITMTYP='Sbjt' and Item=?"),
                                                {selectedActivity(VSFlexGrid5)});
        !deleted) {
        reportNotWritten(QStringLiteral("The activity was not deleted."), deleted);
        return;
    }
    loadActivityList();
    PaintActivityList();
}

}  // namespace diary
