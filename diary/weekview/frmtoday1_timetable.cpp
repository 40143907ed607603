// The timetable page: a person's terms as tabs and the chosen term's week, read-only
// but for day cells dragged to another day (moved, or copied with Ctrl).
#include "frmtoday1.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/timetable/TermTabs.h"
#include "common/timetable/TimetableGrid.h"
#include "common/ui/Icons.h"
#include "platform/Services.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace diary {

using timetable::TimetableGrid;

QWidget *frmtoday1::buildTimetablePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("timetablePage"));
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(4, 4, 4, 4);
    auto *top = new QHBoxLayout;
    lblhd = new QLabel(QStringLiteral("User :"), page);
    lblhd->setObjectName(QStringLiteral("lblhd"));
    Label11 = new QPushButton(page);
    Label11->setObjectName(QStringLiteral("Label11"));
    Label11->setFlat(true);
    Label11->setAutoDefault(false);
    Label11->setToolTip(QStringLiteral("Click for the other person's timetable"));
    QFont bold = Label11->font();
    bold.setBold(true);
    Label11->setFont(bold);
    SSCommand2 = new QPushButton(ui::themeIcon(QStringLiteral("x-office-spreadsheet")),
                                 QStringLiteral("Weekly  Time Table"), page);
    SSCommand2->setObjectName(QStringLiteral("SSCommand2"));
    SSCommand6 = new QPushButton(QStringLiteral("Hide"), page);
    SSCommand6->setObjectName(QStringLiteral("SSCommand6"));
    SSCommand6->setToolTip(QStringLiteral("Hide the timetable"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of them.
    for (QPushButton *b : {Label11, SSCommand2, SSCommand6})
        b->setAutoDefault(false);
    top->addWidget(lblhd);
    top->addWidget(Label11);
    top->addStretch(1);
    top->addWidget(SSCommand2);
    top->addWidget(SSCommand6);
    column->addLayout(top);

    SSTab1 = new timetable::TermTabs(QStringLiteral("SSTab1"), page);
    timetable::GridLook look;
    // The look is handed over in the grid's constructor, so everything in it is set before the
    // grid is made.
    look.dayHeaders = timetable::dayTitles();
    // Wide enough for "08:00 AM to" and for the days to fill the page.
    look.timeColumnWidth = 1250;
    look.dayColumnWidth = 1500;
    look.fixedColumnsColour = 0x00C0FFFF;
    // A cell without colours of its own takes its subject's.
    look.activityLook = [this](const QString &activity, timetable::CellLook &cell) {
        // The first subject whose ITEM equals the activity exactly decides the look. The lambda
        // reads m_subjects when it is called, so a later readSubjects takes effect without
        // building the grid again.
        for (const QSqlRecord &subject : std::as_const(m_subjects)) {
            if (db::fieldText(subject, QStringLiteral("ITEM")) != activity)
                continue;
            // A subject without a readable background gives no look at all. Without a readable
            // text colour only the text falls back to a system colour, and the background is kept.
            if (!timetable::readColour(subject.value(QStringLiteral("clr")), cell.back))
                return false;
            if (!timetable::readColour(subject.value(QStringLiteral("frclr")), cell.fore))
                cell.fore = ui::systemColor(18);
            cell.bold = db::asBool(subject.value(QStringLiteral("fndtp")));
            return true;
        }
        return false;
    };
    VSFlexGrid1 = new TimetableGrid(QStringLiteral("VSFlexGrid1"), look, page);
    column->addWidget(SSTab1);
    column->addWidget(VSFlexGrid1, 1);

    // A tab chosen by the user loads its term through this signal. Code that fills or switches the
    // tabs blocks it and calls LoadTermPeriods itself.
    connect(SSTab1, &timetable::TermTabs::tabSelected, this, &frmtoday1::LoadTermPeriods);
    connect(Label11, &QPushButton::clicked, this, &frmtoday1::Label11_Click);
    // Qt's item views receive their mouse events on the viewport, so the filter sits there and not
    // on the grid itself.
    VSFlexGrid1->viewport()->installEventFilter(this);
    return page;
}

// Fills the list that the grid's activityLook searches. Without a database, or when the query
// fails, the list stays empty and no cell takes a subject's colours.
void frmtoday1::readSubjects()
{
    m_subjects.clear();
    if (!m_db)
        return;
    QSqlQuery q(m_db->sql());
    if (q.exec(QStringLiteral("select * from OVS_SUBJ where ITMTYP='Sbjt' order by ITEM")))
        while (q.next())
            m_subjects << q.record();
}

// The household's name and spouse; "User1" and "User2" where blank.
void frmtoday1::readPersons()
{
    const auto row = m_db ? db::firstRow(m_db->sql(), QStringLiteral("select NAME, SPOUSE from CNT_USER")) : std::nullopt;
    // The empty first entry lets the list be read with the person's number: 1 is the NAME column,
    // 2 the SPOUSE column. A spouse stored as blanks becomes "User2".
    PersonNames = QStringList{QString()};
    for (int k = 1; k <= 2; ++k) {
        QString name = row ? db::fieldText(*row, k == 1 ? QStringLiteral("NAME") : QStringLiteral("SPOUSE")) : QString();
        if (name.trimmed().isEmpty())
            name = QStringLiteral("User%1").arg(k);
        PersonNames << name;
    }
}

// Shows the timetable of person 1 or 2; any other number changes nothing. The number is kept in
// Label11's "tag" property, which LoadTermTabs uses as the KID to look for and Label11_Click uses
// to switch over. It must therefore be set before the tabs are loaded.
void frmtoday1::SelectTimetablePerson(int person)
{
    if (person < 1 || person > 2)
        return;
    VSFlexGrid1->hide();
    Label11->setText(PersonNames.value(person));
    Label11->setProperty("tag", QString::number(person));
    LoadTermTabs();
    // The person's default term, else the first.
    {
        // Without the blocker, changing the tab would load the periods here and the call below
        // would load them again.
        const QSignalBlocker quiet(SSTab1);
        SSTab1->setCurrentIndex(m_defaultTab >= 0 ? m_defaultTab : 0);
    }
    LoadTermPeriods();
    // isHidden tells only of a tab bar hidden on purpose. isVisible would also be false while
    // another page is in front, and the grid would then stay hidden.
    if (!SSTab1->isHidden())
        VSFlexGrid1->show();
}

// Rebuilds the tabs for the person in Label11's tag and records each tab's term id in TermTabIds,
// where LoadTermPeriods finds it by tab index. It loads no periods, so the caller must do that
// afterwards.
void frmtoday1::LoadTermTabs()
{
    const QSignalBlocker quiet(SSTab1);
    SSTab1->clear();
    m_defaultTab = -1;
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.prepare(QStringLiteral("select * from OVS_TBLTERM where KID=? order by ID"));
        q.addBindValue(Label11->property("tag").toInt());
        if (q.exec())
            while (q.next()) {
                const int tab = SSTab1->addTab(db::fieldText(q.record(), QStringLiteral("PTITLE")));
                // TermTabIds holds 101 ids, for tabs 0 to 100. The test keeps a further tab from
                // writing past the end; for such a tab LoadTermPeriods gets the id 0.
                if (tab < TermTabIds.size())
                    TermTabIds[tab] = q.value(QStringLiteral("ID")).toLongLong();
                if (q.value(QStringLiteral("dftm")).toInt() == 1)
                    m_defaultTab = tab;  // the last marked term wins
            }
    }
    // A person without terms still gets one tab. The ids are zeroed first, or tab 0 would load the
    // first term of the person shown before.
    if (SSTab1->count() == 0) {
        TermTabIds.fill(0);
        SSTab1->addTab(QStringLiteral("Undifined"));
    }
    // Up to ten tabs share a row: 4 terms give 4 to a row, 12 terms give 10.
    SSTab1->setTabsPerRow(qMin(SSTab1->count(), 10));
}

void frmtoday1::LoadTermPeriods()
{
    QList<QSqlRecord> periods;
    if (m_db) {
        QSqlQuery q(m_db->sql());
        q.prepare(QStringLiteral("SELECT * FROM OVS_TIMETABLE where prid=? order by stime"));
        // The current index can be -1 when no tab is selected; it is then taken as the first tab.
        q.addBindValue(TermTabIds.value(qMax(0, SSTab1->currentIndex())));
        if (q.exec())
            while (q.next())
                periods << q.record();
    }
    // A picked cell is remembered by row and column, which mean nothing once other periods fill
    // the grid, so a drag under way is dropped.
    m_drag.pending = false;
    VSFlexGrid1->loadPeriods(periods);
    PaintTimetableGrid();
}

void frmtoday1::PaintTimetableGrid()
{
    VSFlexGrid1->paintGrid();
    if (VSFlexGrid1->periodCount() == 0)
        return;
    VSFlexGrid1->setGridColor(0x006FD6FD);
    VSFlexGrid1->setRow(1);
    VSFlexGrid1->setCol(TimetableGrid::kFirstDay);
}

void frmtoday1::Label11_Click()
{
    // The tag "1" leads to person 2; anything else, an unset tag included, leads to person 1.
    SelectTimetablePerson(Label11->property("tag").toString() == QLatin1String("1") ? 2 : 1);
}

// Remembers the grid's current cell with its values as the start of a drag. It reads the current
// row and column, not the pointer, so the pressed cell must already be current. The header row and
// columns other than days cannot be picked.
void frmtoday1::pickCell()
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (VSFlexGrid1->periodCount() == 0 || row < 1 || !TimetableGrid::isDayColumn(col))
        return;
    m_drag = {true, row, col, VSFlexGrid1->cellValues(row, col)};
}

// True means that the caller must stop and that the user has already been told why. A missing
// database counts as unwritable.
bool frmtoday1::refusedUnwritable() const
{
    if (m_db && !m_db->isReadOnly())
        return false;
    platform::services().prompts().inform(
        db::writeRefusal(m_db) + QStringLiteral("\n\nNothing can be added or changed until this is put right."),
        QStringLiteral("Weekly Diary"), platform::Prompts::Icon::Exclamation);
    return true;
}

// The cell under the pointer takes the picked cell's values; without Ctrl the picked
// cell is emptied. Both writes happen together or not at all.
void frmtoday1::dropCell(const QPoint &viewportPos, bool copy)
{
    if (VSFlexGrid1->periodCount() == 0 || !m_db)
        return;
    const QModelIndex target = VSFlexGrid1->indexAt(viewportPos);
    // A drop on the header, beside the day columns, outside the cells or back on the picked cell
    // ends silently. This comes before the check for a writable file, so a stray release brings up
    // no message.
    if (!target.isValid() || target.row() < 1 || !TimetableGrid::isDayColumn(target.column())
        || (target.row() == m_drag.row && target.column() == m_drag.col))
        return;
    if (refusedUnwritable())
        return;
    // Days are counted from 1 in the file: column kFirstDay is day 1 and the next column day 2.
    const auto dayOf = [](int col) { return col - TimetableGrid::kFirstDay + 1; };
    const QSqlDatabase sql = m_db->sql();
    // A period no longer in the file takes nothing: the change is refused whole.
    const auto cellOf = [&sql](qint64 period, int day, const timetable::CellValues &values) {
        // A write that succeeds but touches no row is turned into a refusal, so that it makes the
        // whole transaction fail instead of passing as done.
        db::Written w = timetable::writeCell(sql, period, day, values);
        if (w && w.rows == 0)
            w = db::Written::refused(QStringLiteral("The period is no longer in the file: another program deleted it."));
        return w;
    };
    const db::Written written = db::inOneTransaction(sql, [&] {
        // A move first empties the picked cell and writes the target only if that worked. A copy
        // has no first step and starts from a result that counts as done.
        db::Written w = copy ? db::Written::done() : cellOf(VSFlexGrid1->periodId(m_drag.row), dayOf(m_drag.col), {});
        if (w)
            w = cellOf(VSFlexGrid1->periodId(target.row()), dayOf(target.column()), m_drag.values);
        return w;
    });
    if (!written) {
        platform::services().prompts().inform(
            QStringLiteral("The timetable could not be changed.\n\n%1\n\nThe timetable shows what is stored.")
                .arg(written.message()),
            QStringLiteral("Weekly Diary"), platform::Prompts::Icon::Exclamation);
        // Reading the term again brings the grid back to what the file holds, for example when a
        // period was deleted elsewhere.
        LoadTermPeriods();
        return;
    }
    // The grid is changed only after the transaction has succeeded, and cell by cell, so a
    // successful drop needs no new reading of the term.
    if (!copy)
        VSFlexGrid1->storeCell(m_drag.row, m_drag.col, {});
    VSFlexGrid1->storeCell(target.row(), target.column(), m_drag.values);
    VSFlexGrid1->setRow(target.row());
    VSFlexGrid1->setCol(target.column());
}

}  // namespace diary
