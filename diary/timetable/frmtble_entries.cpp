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

void frmtble::buildEntries()
{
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
    // On the setup panel: the person, the pages, the titles, and the lists that are not
    // the entry's own (its own list is out of use while it is edited).
    const QList<QObject *> setupWays = ways + QList<QObject *>{lbltmhd, SSActiveTabs1, List1};

    // Cancel, a drop asked for, or a way out with nothing typed: each entry's afterCancel,
    // the window's own steps back to rest, follows the stored values shown again.
    ui::EntrySession::Setup cell;
    cell.entry = {Frame5};
    for (QLabel *swatch : {LBLCLR, LBLFRCLR})
        cell.customValues << ui::EntrySession::CustomValue{
            swatch, [this, swatch] { return QVariant(swatchColour(swatch)); },
            [this, swatch](const QVariant &colour) { setSwatchColour(swatch, colour.toUInt()); }};
    cell.saveButton = cmdsubsv;
    cell.cancelButton = cmdsubqt;
    cell.afterCancel = [this] { cmdsubqt_Click(); };
    cell.guarded = ways;
    m_cellEntry = new ui::EntrySession(this, cell);

    ui::EntrySession::Setup rename;
    rename.entry = {Txttblnm};
    rename.saveButton = SSCommand2;
    rename.cancelButton = SSCommand1;
    rename.afterCancel = [this] { SSCommand1_Click(); };
    rename.guarded = ways;
    m_renameEntry = new ui::EntrySession(this, rename);

    ui::EntrySession::Setup period;
    period.entry = {txtftime, txtstime};
    period.saveButton = cmdtmsave;
    period.cancelButton = Command17;
    period.afterCancel = [this] { Command17_Click(); };
    period.guarded = setupWays + QList<QObject *>{VSFlexGrid5};
    m_periodEntry = new ui::EntrySession(this, period);

    ui::EntrySession::Setup autoFill;
    autoFill.entry = {Combo1, txtdur, Combo2};
    autoFill.saveButton = cmdatfok;
    autoFill.cancelButton = cmdatfqt;
    autoFill.afterCancel = [this] { cmdatfqt_Click(); };
    autoFill.guarded = setupWays + QList<QObject *>{VSFlexGrid3, VSFlexGrid5};
    // A period is not begun over an auto fill.
    autoFill.locked = {Frame13};
    m_autoFillEntry = new ui::EntrySession(this, autoFill);

    ui::EntrySession::Setup activity;
    activity.entry = {txtsub};
    activity.saveButton = Command7;
    activity.cancelButton = Command15;
    activity.afterCancel = [this] { Command15_Click(); };
    activity.guarded = setupWays + QList<QObject *>{VSFlexGrid3};
    // An activity is not added, renamed or deleted over another.
    activity.locked = {Command9, cmdedt, Command2};
    m_activityEntry = new ui::EntrySession(this, activity);

    ui::EntrySession::Setup name;
    name.entry = {Text1};
    name.saveButton = cmdNameSave;
    name.cancelButton = cmdNameCancel;
    name.afterCancel = [this] { cmdNameCancel_Click(); };
    name.guarded = setupWays + QList<QObject *>{VSFlexGrid3, VSFlexGrid5};
    m_nameEntry = new ui::EntrySession(this, name);
}

void frmtble::beginEntry(ui::EntrySession *entry, bool adding, const QString &question,
                         const std::function<void()> &defaults)
{
    entry->setQuestion(question, MessageTitle);
    entry->begin(adding ? ui::EntrySession::Mode::Add : ui::EntrySession::Mode::Edit, defaults);
}

}  // namespace diary
