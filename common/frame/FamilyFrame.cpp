/*
 * Keeps the state a program of the family needs at its start and passes control to the other
 * programs. load() opens the user database, copies the settings row into members and clears the
 * stored start key; the first window activation afterwards lets activate() open the window that
 * key names. A list-bar click goes the other way: handOver() stores a key in the same row, starts
 * the other program and ends this process, so ov_setup is the channel between two programs. The
 * profile supplies the data that differs between frames and has to be complete before
 * construction, because the list bar is built from it there.
 */
#include "FamilyFrame.h"

#include "UserFolders.h"
#include "common/db/Recordset.h"
#include "common/ui/Icons.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QStatusBar>
#include <QStyle>

namespace familyframe {

// Builds the controls only. load() has to be run by the derived class; until then, unless
// setUserDatabase() was called, there is no database, the start key is empty and handOver() stops
// at once.
FamilyFrame::FamilyFrame(Profile profile, QWidget *parent)
    : QMainWindow(parent)
    , lBarMain(new ui::ListBar(QStringLiteral("lBarMain"), this))
    , MenuL(new ui::ToolBars(QStringLiteral("MenuL"), this))
    , SbLbl(new QLabel(this))
    , LblRecord(new QLabel(this))
    , lblFileCount(new QLabel(this))
    , LblDate(new QLabel(this))
    , CmdFilter(new QPushButton(this))
    , m_profile(std::move(profile))
{
    setWindowTitle(m_profile.caption);
    addToolBar(Qt::TopToolBarArea, MenuL);
    setCentralWidget(new QWidget(this));
    auto *centre = new QHBoxLayout(centralWidget());
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(lBarMain);
    centre->addStretch(1);
    lBarMain->setFixedWidth(ui::twipsToPixels(2595));
    buildStatusStrip();
    buildListBar();
}

FamilyFrame::~FamilyFrame() = default;

void FamilyFrame::buildStatusStrip()
{
    const struct {
        QLabel *label;
        const char *name;
        bool framed;
    } labels[] = {
        {SbLbl, "SbLbl", true},
        {LblRecord, "LblRecord", true},
        {lblFileCount, "lblFileCount", false},
        {LblDate, "LblDate", true},
    };
    // Framed labels share the spare width of the strip, with at least 120 pixels each; the file
    // count has stretch 0 and takes only the room its text needs.
    for (const auto &l : labels) {
        l.label->setObjectName(QString::fromLatin1(l.name));
        if (l.framed) {
            l.label->setAlignment(Qt::AlignCenter);
            l.label->setFrameStyle(QFrame::Box | QFrame::Plain);
            l.label->setMinimumWidth(120);
        }
        statusBar()->addWidget(l.label, l.framed ? 1 : 0);
    }
    // Added as a permanent widget, the button stands at the right end, where temporary status
    // messages do not cover it. It stays hidden until showFilterButton(true).
    CmdFilter->setObjectName(QStringLiteral("CmdFilter"));
    CmdFilter->setToolTip(QStringLiteral("Viewing Selected Records"));
    CmdFilter->setIcon(ui::themeIcon(QStringLiteral("view-list-details")));
    CmdFilter->hide();
    statusBar()->addPermanentWidget(CmdFilter);
}

// With English month names, 5 March 2024 gives "05 Mar-2024" day-first and "Mar 05-2024"
// otherwise. The names come from the default QLocale, so they follow the language set for the
// application.
QString FamilyFrame::formatFrameDate(const QDate &date, bool nationalDateFormat)
{
    return QLocale().toString(date, nationalDateFormat ? QStringLiteral("dd MMM-yyyy") : QStringLiteral("MMM dd-yyyy"));
}

void FamilyFrame::load()
{
    auto &services = platform::services();
    // A file that can be read but not written is shown by the family's windows, each
    // refusing its writes.
    m_userDatabase = db::openUserDatabaseOrReadOnly();

    // Stays empty without a database or without a row; readable() tests for that first, so each
    // field below falls back to its default instead of reading from nothing.
    std::optional<QSqlRecord> setup;
    if (m_userDatabase)
        setup = db::firstRow(m_userDatabase->sql(), QStringLiteral("select * from ov_setup"));

    // A field that cannot be read leaves the key empty, selects day-first dates and
    // hides the list bar.
    auto readable = [&](const char *field) { return setup && setup->contains(QString::fromLatin1(field)); };
    m_startFormKey = readable("key") ? db::fieldText(*setup, QStringLiteral("key")) : QString();
    // The lookup in activate() is exact, so a profile that sets lowerCaseKey has to spell its
    // windowKeys and modalKeys in lower case.
    if (m_profile.lowerCaseKey)
        m_startFormKey = m_startFormKey.toLower();
    // The key serves one start only. It is cleared after the copy above has been taken; cleared
    // earlier, the window asked for would be lost, and left in place it would open again at the
    // next start. The statement has no where clause and so covers all rows of ov_setup.
    if (m_userDatabase && !m_userDatabase->isReadOnly())
        db::execute(m_userDatabase->sql(), QStringLiteral("update ov_setup set \"key\"=''"));
    m_nationalDateFormat = readable("national") ? db::asBool(setup->value(QStringLiteral("national"))) : true;
    if (m_profile.readsBusiness) {
        // Business users get no list bar: a field that reads false shows it, while true or a
        // missing field hides it. Profiles without readsBusiness leave its visibility alone.
        const bool business = readable("Business") ? db::asBool(setup->value(QStringLiteral("Business"))) : true;
        lBarMain->setVisible(!business);
    }
    // Needs the database opened above. A profile that names no grid font program keeps a size of
    // 0, not gridFontDefault.
    if (!m_profile.gridFontProgram.isEmpty())
        m_gridFontSize = readGridFontSize();
    // A folder that cannot be made ends the tree there; the load goes on.
    if (!m_profile.userFolders.isEmpty())
        userfiles::CreateUserFolders(m_profile.userFolders);
    m_helpFile = services.paths().inProgramFolder(QStringLiteral("UserFiles/help/OlvaneHelp.chm"));
    LblDate->setText(formatFrameDate(services.process().today(), m_nationalDateFormat));
}

// The profile's default stands in when there is no database or no row for the program; a row that
// exists decides the size itself, even when its value is unusable.
qint16 FamilyFrame::readGridFontSize() const
{
    if (!m_userDatabase)
        return m_profile.gridFontDefault;
    const auto row = db::firstRow(m_userDatabase->sql(), QStringLiteral("select FONT from OV_GRIDFONT where PROJ=?"),
                                  {m_profile.gridFontProgram});
    if (!row)
        return m_profile.gridFontDefault;
    bool ok = false;
    const int size = row->value(0).toInt(&ok);
    // The range is checked before narrowing, since a value such as 40000 would not fit into
    // qint16. Such a value, or one that is not a number, gives 0.
    return ok && size >= -32768 && size <= 32767 ? qint16(size) : 0;
}

void FamilyFrame::ShowRecordPosition(const db::RecordSource &data)
{
    if (data.recordCount() <= 0 || data.eof() || data.absolutePosition() < 0)
        return;
    // Positions count from 0, so position 2 among 17 records reads "3 of 17". The early return
    // above leaves the previous text standing.
    LblRecord->setText(QStringLiteral("%1 of %2").arg(data.absolutePosition() + 1).arg(data.recordCount()));
}

void FamilyFrame::setStatusText(const QString &text)
{
    SbLbl->setText(text);
}

void FamilyFrame::setRecordText(const QString &text)
{
    LblRecord->setText(text);
}

void FamilyFrame::setFileCountText(const QString &text)
{
    lblFileCount->setText(text);
}

void FamilyFrame::setDateText(const QString &text)
{
    LblDate->setText(text);
}

void FamilyFrame::showRecordText(bool shown)
{
    LblRecord->setVisible(shown);
}

void FamilyFrame::showFileCount(bool shown)
{
    lblFileCount->setVisible(shown);
}

// Overrides what load() chose from the Business field.
void FamilyFrame::showListBar(bool shown)
{
    lBarMain->setVisible(shown);
}

void FamilyFrame::showToolbar(bool shown)
{
    MenuL->setVisible(shown);
}

void FamilyFrame::enableToolbar(bool enabled)
{
    MenuL->setEnabled(enabled);
}

void FamilyFrame::showFilterButton(bool shown)
{
    CmdFilter->setVisible(shown);
}

// Looks the key up in the profile and forwards the window name found there to the derived class.
// An unknown key opens nothing but is used up all the same.
void FamilyFrame::activate()
{
    const auto it = m_profile.windowKeys.constFind(m_startFormKey);
    const bool modal = m_profile.modalKeys.contains(m_startFormKey);
    // Cleared before showWindow(), because a modal window runs its own event loop and the frame
    // may be activated again meanwhile; the key would then open the window a second time.
    m_startFormKey.clear();
    if (it != m_profile.windowKeys.constEnd())
        showWindow(*it, modal);
}

void FamilyFrame::buildListBar()
{
    for (int g = 0; g < m_profile.listBar.size(); ++g) {
        const ListBarGroup &group = m_profile.listBar[g];
        // Group keys are made from the position ("group0", "group1"), so two groups may share a
        // caption. A click reports the item key alone, which is why item keys need to differ
        // across groups as well.
        const QString groupKey = QStringLiteral("group%1").arg(g);
        lBarMain->addGroup(groupKey, group.caption);
        for (const ListBarItem &item : group.items)
            lBarMain->addItem(groupKey, item.key, item.caption, ui::themeIcon(item.icon));
    }
    connect(lBarMain, &ui::ListBar::itemClick, this, &FamilyFrame::lBarMain_ItemClick);
}

void FamilyFrame::showInternalError()
{
    platform::services().prompts().message({QStringLiteral("Internal error"), QStringLiteral("Olvane Suite"),
                                            platform::Prompts::Icon::Exclamation, platform::Prompts::Buttons::OK, 0});
}

// The path service answers with an empty path when it finds no such file.
bool FamilyFrame::programFileExists(const QString &programFile) const
{
    return !platform::services().paths().programFile(programFile).isEmpty();
}

// True also when there was nothing to write to, so a read-only database does not stop a hand-over.
// Only a failed update gives false, after its message has been shown.
bool FamilyFrame::writeStartKey(const QString &windowKey)
{
    // The program then starts at its first window.
    if (!m_userDatabase || m_userDatabase->isReadOnly())
        return true;
    const db::Written written =
        db::execute(m_userDatabase->sql(), QStringLiteral("update ov_setup set \"key\"=?"), {windowKey});
    if (!written)
        platform::services().prompts().message({written.message(), QStringLiteral("Olvane Suite"),
                                                platform::Prompts::Icon::Exclamation, platform::Prompts::Buttons::OK, 0});
    return bool(written);
}

// The order matters: the key is written before the other program starts, because that program
// reads it in its own load step. This process ends only after a successful start; when the start
// fails, the frame stays open and the key remains written.
bool FamilyFrame::handOver(const QString &programFile, const std::optional<QString> &windowKey)
{
    auto &services = platform::services();
    // Without the database nothing runs. A key that cannot be written stops the click,
    // so that one once the file is free opens the right window.
    if (!m_userDatabase || !writeStartKey(windowKey.value_or(QString())))
        return false;
    if (!programFileExists(programFile)) {
        showInternalError();  // the key written stays for the next frame that loads
        return false;
    }
    if (!services.shell().startProgram(programFile, {}))
        return false;
    services.process().exitNow(0);
    return true;
}

// The first item whose key matches decides, and an unknown key does nothing. Case counts: "or" and
// "Or" are two different items in the family's rows.
void FamilyFrame::lBarMain_ItemClick(const QString &key)
{
    for (const ListBarGroup &group : m_profile.listBar) {
        for (const ListBarItem &item : group.items) {
            if (item.key != key)
                continue;
            switch (item.action) {
            case ListBarItem::Action::Nothing: return;
            case ListBarItem::Action::OpenWindow: showWindow(item.window, false); return;
            case ListBarItem::Action::Start:
                // Tested before handOver(), so a missing program leaves the stored key untouched
                // and shows the profile's own notice. Without fileTest, handOver() finds the file
                // missing after writing the key and reports an internal error.
                if (item.fileTest && !programFileExists(item.programFile)) {
                    if (m_profile.missingProgram)
                        m_profile.missingProgram();
                    return;
                }
                handOver(item.programFile, item.windowKey);
                return;
            }
        }
    }
}

void FamilyFrame::setVisible(bool visible)
{
    // The framed labels of the status strip are bold: a frame that is never shown
    // (the programs keep it hidden) need not load the bold font nor measure its texts in it.
    if (visible && !m_statusStripBold) {
        m_statusStripBold = true;
        QFont bold = font();
        bold.setBold(true);
        for (QLabel *label : {SbLbl, LblRecord, LblDate})
            label->setFont(bold);
    }
    QMainWindow::setVisible(visible);
}

bool FamilyFrame::event(QEvent *e)
{
    // Runs on each activation, but after the first one the key is empty, so later ones normally
    // open nothing.
    if (e->type() == QEvent::WindowActivate)
        activate();
    return QMainWindow::event(e);
}

// Closing the frame ends the whole process, including other windows of the program that are still
// open.
void FamilyFrame::closeEvent(QCloseEvent *e)
{
    e->accept();
    platform::services().process().exitNow(0);
}

}  // namespace familyframe

#include "moc_FamilyFrame.cpp"
