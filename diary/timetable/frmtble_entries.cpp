// What is being typed in the timetable, one entry each, and the one guard of every way
// out of it: a cell in the cell editor, a new name in the rename frame, and on the setup
// panel a period, the auto fill, an activity or a title.
#include "frmtble.h"

#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "diary/module/Module1.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace diary {

namespace {

ui::EntrySession *newEntry(frmtble *window, const QList<QWidget *> &controls, QAbstractButton *save,
                           QAbstractButton *cancel, std::function<void()> atRest)
{
    auto *entry = new ui::EntrySession(window);
    entry->setEntry(controls);
    entry->setSaveButton(save);
    entry->setCancelButton(cancel);
    // Cancel, a drop asked for, or a way out with nothing typed: the window's own steps
    // back to rest follow the stored values shown again.
    entry->setAfterCancel(std::move(atRest));
    return entry;
}

}  // namespace

void frmtble::buildEntries()
{
    m_cellEntry = newEntry(this, {Frame5}, cmdsubsv, cmdsubqt, [this] { cmdsubqt_Click(); });
    for (QLabel *swatch : {LBLCLR, LBLFRCLR})
        m_cellEntry->setValueOf(
            swatch, [this, swatch] { return QVariant(swatchColour(swatch)); },
            [this, swatch](const QVariant &colour) { setSwatchColour(swatch, colour.toUInt()); });
    m_renameEntry = newEntry(this, {Txttblnm}, SSCommand2, SSCommand1, [this] { SSCommand1_Click(); });
    m_periodEntry = newEntry(this, {txtftime, txtstime}, cmdtmsave, Command17, [this] { Command17_Click(); });
    m_autoFillEntry = newEntry(this, {Combo1, txtdur, Combo2}, cmdatfok, cmdatfqt, [this] { cmdatfqt_Click(); });
    m_activityEntry = newEntry(this, {txtsub}, Command7, Command15, [this] { Command15_Click(); });
    m_nameEntry = newEntry(this, {Text1}, cmdNameSave, cmdNameCancel, [this] { cmdNameCancel_Click(); });

    // The ways that write the cell being edited, delete periods, open the setup or the
    // rename, or switch the person; the grid, the tabs and the person box are taken out
    // of use while a cell, a name or the setup is edited.
    QList<QObject *> ways{Label11, mnusb[1], mnusb[2], mnuct, mnupst, mnudl, mndelperiod, mnubcl, mnucfc};
    for (const char *id : {"Add", "Edit", "Delete All", "Paste"})
        ways << SSActiveToolBars1->bandButton(QString::fromLatin1(id));
    for (const char *id : {"SetupTbl", "Chng", "DeletePeriod", "Delete All", "Cut", "Paste"})
        ways << SSActiveToolBars1->tool(QString::fromLatin1(id));
    for (QAction *a : mnusts->actions())
        ways << a;
    m_cellEntry->guard(ways);
    m_renameEntry->guard(ways);

    // On the setup panel: the person, the pages, the titles, and the lists that are not
    // the entry's own (its own list is out of use while it is edited).
    ways << lbltmhd << setupPages << List1;
    m_periodEntry->guard(ways + QList<QObject *>{VSFlexGrid5});
    m_activityEntry->guard(ways + QList<QObject *>{VSFlexGrid3});
    m_nameEntry->guard(ways + QList<QObject *>{VSFlexGrid3, VSFlexGrid5});
    m_autoFillEntry->guard(ways + QList<QObject *>{VSFlexGrid3, VSFlexGrid5});
    // A period is not begun over an auto fill; an activity is not added, renamed or
    // deleted over another.
    m_autoFillEntry->lock({Frame13});
    m_activityEntry->lock({Command9, cmdedt, Command2});
}

void frmtble::beginEntry(ui::EntrySession *entry, bool adding, const QString &question,
                         const std::function<void()> &defaults)
{
    entry->setQuestion(question, MessageTitle);
    entry->begin(adding ? ui::EntrySession::Mode::Add : ui::EntrySession::Mode::Edit, defaults);
}

}  // namespace diary
