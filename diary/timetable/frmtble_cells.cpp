// A cell of the week grid: the current cell shown, the cell editor with its colours,
// the prompt that passes a colour on to similar cells, dragging a cell and the cell
// clipboard.
#include "frmtble.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/text/DateValues.h"
#include "common/ui/EntrySession.h"
#include "common/ui/TextLimit.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "diary/module/Module1.h"
#include "diary/module/Module2.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlRecord>

namespace diary {

namespace {

using timetable::Block;
using timetable::TimetableGrid;

constexpr quint32 kWhite = 0xFFFFFF;
constexpr quint32 kWindowColour = ui::systemColor(5);
constexpr quint32 kButtonText = ui::systemColor(18);

QString timeOf(const QVariant &stored)
{
    const QDateTime t = text::readDateTime(stored);
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

}  // namespace

quint32 frmtble::swatchColour(QLabel *swatch) const
{
    return swatch->property("colour").toUInt();
}

void frmtble::setSwatchColour(QLabel *swatch, quint32 colour)
{
    swatch->setProperty("colour", colour);
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, ui::colorFromOle(colour));
    swatch->setPalette(p);
}

// Positions the period recordset on the period of a grid row.
bool frmtble::findPeriodRow(int gridRow)
{
    if (gridRow < 1 || gridRow > VSFlexGrid1->periodCount())
        return false;
    return Data2->findFirst(QStringLiteral("ID"), VSFlexGrid1->periodId(gridRow));
}

QString frmtble::cellValue(Block block, int col) const
{
    return Data2->text(timetable::columnName(block, col - 7));
}

void frmtble::ShowCurrentCell()
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (col <= 6 || row < 1) {
        lblhdng->clear();
        lblhdng2->clear();
        return;
    }
    if (!TimetableGrid::isDayColumn(col) || !findPeriodRow(row))
        return;
    showWith(cellValue(Block::With, col));
    lblvhdng->setText(VSFlexGrid1->TextMatrix(0, col) + QString(15, QLatin1Char(' '))
                      + timeOf(Data2->value(QStringLiteral("STIME"))) + QStringLiteral(" To  ")
                      + timeOf(Data2->value(QStringLiteral("ETIME"))) + QString(15, QLatin1Char(' '))
                      + cellValue(Block::Activity, col));
}

void frmtble::OpenCellEditor()
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (row < 1 || !TimetableGrid::isDayColumn(col) || !findPeriodRow(row) || refusedUnwritable())
        return;
    ShowColourFrame();
    VSFlexGrid1->setEnabled(false);
    setPersonBoxLocked(true);

    const QString with = cellValue(Block::With, col);
    const QString activity = cellValue(Block::Activity, col);
    DBCteach->setEditText(with);
    DBCteach->setProperty("tag", with);
    fillCellActivities();
    ui::setStoredText(DBCsub, activity);
    lblhdng->setText(VSFlexGrid1->TextMatrix(0, col));
    lblhdng2->setText(timeOf(Data2->value(QStringLiteral("STIME"))) + QStringLiteral(" To  ")
                      + timeOf(Data2->value(QStringLiteral("ETIME"))));
    DBCsub->setProperty("tag", activity);
    quint32 back = 0;
    if (timetable::readColour(cellValue(Block::BackColour, col), back)) {
        quint32 fore = kButtonText;
        timetable::readColour(cellValue(Block::FontColour, col), fore);
        setSwatchColour(LBLCLR, back);
        setSwatchColour(LBLFRCLR, fore);
        Check1->setChecked(db::asBool(Data2->value(timetable::columnName(Block::Bold, col - 7))));
    } else {
        setSwatchColour(LBLCLR, kWindowColour);
        setSwatchColour(LBLFRCLR, kButtonText);
    }
    LBLCLR->setProperty("tag", timetable::colourText(swatchColour(LBLCLR)));
    LBLFRCLR->setProperty("tag", timetable::colourText(swatchColour(LBLFRCLR)));
    Check1->setProperty("tag", Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));

    SSTab1->setEnabled(false);
    Frame5->show();
    cmdsubsv->show();
    cmdsubqt->show();
    lblwth->hide();
    beginEntry(m_cellEntry, false, QStringLiteral("The cell has not been saved.\n\nSave it?"));
}

void frmtble::cmdsubsv_Click()
{
    if (swatchColour(LBLFRCLR) == swatchColour(LBLCLR)) {
        showMessage(QStringLiteral("Invalid Color Selection"), int(platform::Prompts::Icon::Exclamation), MessageTitle);
        return;
    }
    DBCteach->setEditText(DBCteach->currentText().trimmed());
    DBCsub->setEditText(DBCsub->currentText().trimmed());
    const bool changed = !DBCsub->currentText().isEmpty()
                         && (timetable::colourText(swatchColour(LBLCLR)) != LBLCLR->property("tag").toString()
                             || timetable::colourText(swatchColour(LBLFRCLR)) != LBLFRCLR->property("tag").toString()
                             || (Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                    != Check1->property("tag").toString());
    const int row = VSFlexGrid1->Row();
    const PromptedCell prompted{VSFlexGrid1->periodId(row),
                                VSFlexGrid1->Col(),
                                VSFlexGrid1->TextMatrix(row, TimetableGrid::gridColumn(timetable::kPrid)).toLongLong(),
                                editorValues(),
                                LBLCLR->property("tag").toString(),
                                LBLFRCLR->property("tag").toString(),
                                Check1->property("tag").toString() != QLatin1String("0")};
    // An empty activity empties the cell. A cell the file did not take keeps its editor.
    if (!SaveCell())
        return;
    // The new look may go on to similar cells: asked once the cell itself is stored.
    if (changed) {
        m_prompted = prompted;
        ShowColourApplyFrame();
        Option1->setChecked(true);
    }
    cmdsubsv->hide();
    cmdsubqt->hide();
    PlayWaveFile(SoundFile(QStringLiteral("save.wav")));
}

// The cell as the editor holds it: white on black in the simple presentation.
frmtble::CellValues frmtble::editorValues() const
{
    CellValues values;
    values.With = DBCteach->currentText();
    values.Activity = DBCsub->currentText();
    values.BackColour = timetable::colourText(SimpleView ? kWhite : swatchColour(LBLCLR));
    values.FontColour = timetable::colourText(SimpleView ? 0 : swatchColour(LBLFRCLR));
    values.Bold = Check1->isChecked();
    return values;
}

bool frmtble::SaveCell()
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (row < 1 || !TimetableGrid::isDayColumn(col) || !canWrite())
        return false;
    if (const db::Written written = updateCell(VSFlexGrid1->periodId(row), col, editorValues()); !written) {
        reportNotWritten(QStringLiteral("The cell was not saved."), written, true);
        return false;
    }
    m_cellEntry->end();
    reloadPeriods();
    VSFlexGrid1->setRow(row);
    VSFlexGrid1->setCol(col);
    SSTab1->setEnabled(true);
    VSFlexGrid1->setEnabled(true);
    setPersonBoxLocked(false);
    // No cell is added or edited any more.
    label->clear();
    Frame5->hide();
    lblwth->show();
    return true;
}

// Back to rest after the cell editor's Cancel.
void frmtble::cmdsubqt_Click()
{
    SSTab1->setEnabled(true);
    VSFlexGrid1->setEnabled(true);
    setPersonBoxLocked(false);
    label->clear();
    Frame5->hide();
    lblwth->show();
    cmdsubsv->hide();
    cmdsubqt->hide();
    PlayWaveFile(SoundFile(QStringLiteral("Cancel.wav")));
}

// A person picked from the contacts; a picker left without a pick keeps the box.
void frmtble::SSCommand4_Click()
{
    if (const auto person = PickPerson())
        DBCteach->setEditText(*person);
}

// The With button carries the cell's With person; with nobody it keeps its own caption.
void frmtble::showWith(const QString &person)
{
    lblwth->setProperty("person", person);
    lblwth->setText(person.isEmpty() ? lblwth->toolTip() : person);
}

void frmtble::lblwth_Click()
{
    qint64 id = 0;
    if (m_db) {
        if (const auto row = db::firstRow(m_db->sql(), QStringLiteral("select id from CNT_MAIN where name=?"),
                                          {lblwth->property("person").toString()}))
            id = row->value(0).toLongLong();
    }
    ShowContact(id);
}

// The colour picker colours the swatch beside the button that opened it.
void frmtble::Command10_Click()
{
    Mirrin1->setColorTarget(QStringLiteral("1"));
    Mirrin1->ShowMirrin();
    if (Mirrin1->UpdateColor())
        setSwatchColour(LBLCLR, Mirrin1->pcolor());
}

void frmtble::Command11_Click()
{
    Mirrin1->setColorTarget(QStringLiteral("2"));
    Mirrin1->ShowMirrin();
    if (Mirrin1->UpdateColor())
        setSwatchColour(LBLFRCLR, Mirrin1->pcolor());
}

void frmtble::Command6_Click()
{
    const PromptedCell &cell = m_prompted;
    const QString &activity = cell.values.Activity;
    if (cell.periodId != 0 && !canWrite())
        return;
    const QSqlDatabase sql = m_db ? m_db->sql() : QSqlDatabase();
    // The spread and the prompted cell are one write: all of them, or none, for another
    // answer.
    const db::Written written = cell.periodId == 0 ? db::Written::done() : db::inOneTransaction(sql, [&] {
        db::Written w = db::Written::done();
        if (Option2->isChecked() || Option3->isChecked()) {
            const bool similar = Option2->isChecked();
            const bool bold = cell.values.Bold;
            w = db::execute(sql, QStringLiteral("update OVS_SUBJ set fndtp=? where ITMTYP='Sbjt' and Item=?"),
                            {bold ? -1 : 0, activity});
            const auto spread = [&](Block block, const QVariant &value, const QString &sameAs) {
                for (int day = 1; w && day <= 7; ++day) {
                    const QString column = timetable::columnName(block, day);
                    QString statement = QStringLiteral("update OVS_TIMETABLE set %1=? where %2=? and PRID=?")
                                            .arg(column, timetable::columnName(Block::Activity, day));
                    QVariantList values{value, activity, cell.term};
                    if (similar) {
                        statement += sameAs.arg(column);
                        if (block != Block::Bold)
                            values << (block == Block::BackColour ? cell.oldBack : cell.oldFore);
                    }
                    w = db::execute(sql, statement, values);
                }
            };
            if (w && cell.values.BackColour != cell.oldBack)
                spread(Block::BackColour, cell.values.BackColour, QStringLiteral(" and %1=?"));
            if (w && cell.values.FontColour != cell.oldFore)
                spread(Block::FontColour, cell.values.FontColour, QStringLiteral(" and %1=?"));
            if (w && bold != cell.oldBold)
                spread(Block::Bold, bold ? -1 : 0,
                       cell.oldBold ? QStringLiteral(" and coalesce(%1,0)<>0") : QStringLiteral(" and coalesce(%1,0)=0"));
        }
        // The prompted cell keeps what its editor saved.
        if (w)
            w = timetable::writeCell(sql, cell.periodId, cell.col - 7, cell.values);
        return w;
    });
    // The prompt stays for another answer.
    if (!written) {
        reportNotWritten(QStringLiteral("The colours were not passed on."), written);
        return;
    }
    // The grid shows what spread, and the user's current cell stays where it is.
    if (cell.periodId != 0)
        cellWritten(cell.periodId, cell.col, cell.values);
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    reloadPeriods();
    if (row >= 1 && row <= VSFlexGrid1->periodCount()) {
        VSFlexGrid1->setRow(row);
        VSFlexGrid1->setCol(col);
    }
    m_prompted = {};
    QCoreApplication::processEvents();
    Frame7->hide();
    Frame5->setEnabled(true);
    PlayWaveFile(SoundFile(QStringLiteral("save.wav")));
}

void frmtble::Command12_Click()
{
    m_prompted = {};
    Frame7->hide();
    Frame5->setEnabled(true);
    lblwth->show();
    PlayWaveFile(SoundFile(QStringLiteral("Cancel.wav")));
}

// One statement writes a cell's five columns on its period.
db::Written frmtble::updateCell(qint64 periodId, int col, const CellValues &values)
{
    if (!m_db || m_db->isReadOnly())
        return db::Written::refused(db::userDatabaseProblem());
    db::Written written = timetable::writeCell(m_db->sql(), periodId, col - 7, values);
    if (written && written.rows == 0)
        written = db::Written::refused(QStringLiteral("The period is no longer in the file: another program deleted it."));
    if (written)
        cellWritten(periodId, col, values);
    return written;
}

void frmtble::cellWritten(qint64 periodId, int col, const CellValues &values)
{
    const int day = col - 7;
    // The grid's copy of the period and the period records follow the cell, so that
    // a later copy or edit of it reads what is stored.
    const int row = VSFlexGrid1->rowOfPeriod(periodId);
    if (row >= 1) {
        const struct {
            Block block;
            QString text;
        } columns[] = {{Block::With, values.With},
                       {Block::BackColour, values.BackColour},
                       {Block::FontColour, values.FontColour},
                       {Block::Bold, values.Bold ? QStringLiteral("True") : QStringLiteral("False")}};
        for (const auto &c : columns)
            VSFlexGrid1->setTextMatrix(row, TimetableGrid::gridColumn(timetable::columnPosition(c.block, day)), c.text);
    }
    const int position = Data2->absolutePosition();
    Data2->refresh();
    if (position >= 0)
        Data2->moveTo(position);
}

// The cell's With person and activity as stored, its colours and bold as shown.
frmtble::CellValues frmtble::CopyCell(int col, int row) const
{
    CellValues values;
    const int day = col - 7;
    values.With = VSFlexGrid1->TextMatrix(row, TimetableGrid::gridColumn(timetable::columnPosition(Block::With, day)));
    values.Activity = VSFlexGrid1->TextMatrix(row, TimetableGrid::gridColumn(timetable::columnPosition(Block::Activity, day)));
    const timetable::CellLook look = VSFlexGrid1->shownLook(row, col);
    values.BackColour = timetable::colourText(look.back);
    values.FontColour = timetable::colourText(look.fore);
    values.Bold = look.bold;
    return values;
}

void frmtble::pickCellToDrag()
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (m_drag.pending || VSFlexGrid1->periodCount() == 0 || row < 1 || !TimetableGrid::isDayColumn(col))
        return;
    m_drag.pending = true;
    m_drag.row = row;
    m_drag.col = col;
    m_drag.values = CopyCell(col, row);
}

void frmtble::dropDraggedCell(const QPoint &viewportPos, bool copy)
{
    if (!m_drag.pending || VSFlexGrid1->periodCount() == 0)
        return;
    const QModelIndex target = VSFlexGrid1->indexAt(viewportPos);
    if (!target.isValid() || !TimetableGrid::isDayColumn(target.column()) || target.row() < 1
        || (target.row() == m_drag.row && target.column() == m_drag.col))
        return;
    if (refusedUnwritable())
        return;
    // Without Ctrl the cell moves: its place is emptied. Both cells change together or
    // neither does.
    const qint64 from = VSFlexGrid1->periodId(m_drag.row);
    const qint64 to = VSFlexGrid1->periodId(target.row());
    const db::Written written = db::inOneTransaction(m_db->sql(), [&] {
        db::Written w = copy ? db::Written::done() : updateCell(from, m_drag.col, {});
        if (w)
            w = updateCell(to, target.column(), m_drag.values);
        return w;
    });
    if (!written) {
        reportNotWritten(copy ? QStringLiteral("The cell was not copied.") : QStringLiteral("The cell was not moved."),
                         written);
        // The grid shows what is stored.
        LoadTermPeriods();
        return;
    }
    if (!copy)
        VSFlexGrid1->showCell(m_drag.row, m_drag.col, QString(), {kWhite, kButtonText, false});
    quint32 back = kWhite;
    quint32 fore = kButtonText;
    timetable::readColour(m_drag.values.BackColour, back);
    timetable::readColour(m_drag.values.FontColour, fore);
    VSFlexGrid1->showCell(target.row(), target.column(), m_drag.values.Activity, {back, fore, m_drag.values.Bold});
    VSFlexGrid1->setRow(target.row());
    VSFlexGrid1->setCol(target.column());
}

// Copy, Cut and Paste act on a day cell only: the other columns have no cell to copy
// or write.
void frmtble::mnucp_Click()
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (Data2->recordCount() == 0 || row < 1 || !TimetableGrid::isDayColumn(col))
        return;
    CellClipboard = CopyCell(col, row);
    mnupst->setEnabled(true);
    mnusts->menuAction()->setVisible(false);
}

void frmtble::mnuct_Click()
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (Data2->recordCount() == 0 || row < 1 || !TimetableGrid::isDayColumn(col) || refusedUnwritable())
        return;
    CellClipboard = CopyCell(col, row);
    mnupst->setEnabled(true);
    mnusts->menuAction()->setVisible(false);
    // The cut cell is on the clipboard whether or not its place could be emptied.
    if (const db::Written written = updateCell(VSFlexGrid1->periodId(row), col, {}); !written) {
        reportNotWritten(QStringLiteral("The cell was copied but not cut."), written);
        return;
    }
    VSFlexGrid1->showCell(row, col, QString(), {kWhite, kButtonText, false});
    // The heading over the grid speaks of the cell as it now is.
    ShowCurrentCell();
}

void frmtble::mnupst_Click()
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (Data2->recordCount() == 0 || row < 1 || !TimetableGrid::isDayColumn(col) || refusedUnwritable())
        return;
    mnusts->menuAction()->setVisible(false);
    if (const db::Written written = updateCell(VSFlexGrid1->periodId(row), col, CellClipboard); !written) {
        reportNotWritten(QStringLiteral("The cell was not pasted."), written);
        return;
    }
    quint32 back = kWhite;
    quint32 fore = kButtonText;
    timetable::readColour(CellClipboard.BackColour, back);
    timetable::readColour(CellClipboard.FontColour, fore);
    VSFlexGrid1->showCell(row, col, CellClipboard.Activity, {back, fore, CellClipboard.Bold});
    ShowCurrentCell();
}

// The Edit menu's "Cell Back Color" and "Cell Font Color": a colour picked for the
// current cell's back or text, the rest of its look kept as shown. The cell takes the
// picked colour in either presentation; a picker closed without a choice changes nothing.
void frmtble::setCellColour(bool back)
{
    const int row = VSFlexGrid1->Row();
    const int col = VSFlexGrid1->Col();
    if (Data2->recordCount() == 0 || row < 1 || !TimetableGrid::isDayColumn(col)
        || VSFlexGrid1->TextMatrix(row, col).trimmed().isEmpty() || refusedUnwritable())
        return;
    Mirrin1->setColorTarget(back ? QStringLiteral("1") : QStringLiteral("2"));
    Mirrin1->ShowMirrin();
    mnusts->menuAction()->setVisible(false);
    if (!Mirrin1->UpdateColor())
        return;
    CellValues values = CopyCell(col, row);
    (back ? values.BackColour : values.FontColour) = timetable::colourText(Mirrin1->pcolor());
    if (const db::Written written = updateCell(VSFlexGrid1->periodId(row), col, values); !written) {
        reportNotWritten(QStringLiteral("The cell's colour was not changed."), written);
        return;
    }
    reloadPeriods();
    VSFlexGrid1->setRow(row);
    VSFlexGrid1->setCol(col);
}

void frmtble::mnubcl_Click()
{
    setCellColour(true);
}

void frmtble::mnucfc_Click()
{
    setCellColour(false);
}

}  // namespace diary
