// The links to outside database files: the favourites grid, linking a file (from the
// add frame, a double-click, another window or the folder scan), registering its
// tables and fields, deleting links.
//
// A file is linked once: linking a path that a link holds already brings that link
// forward and keeps its field selections, where a second row would share (and reset)
// them. Linking reads nothing of the file but its opening bytes; its tables and
// fields are registered when the link is first shown.
#include "frmDblist.h"

#include "dbLinks.h"
#include "dbScan.h"
#include "dbTypes.h"

#include "common/files/FolderWalker.h"
#include "common/outsidedb/OutsideDatabase.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>


namespace utility {

namespace {

// The favourites grid's columns after its fixed one, keyed by favdbname's fields.
const QStringList kFavColumns = {QStringLiteral("dbname"),    QStringLiteral("dbtype"),    QStringLiteral("Loc"),
                                 QStringLiteral("BackColor"), QStringLiteral("BackColorA"), QStringLiteral("ForColor")};

// The name of a link whose file is not there.
constexpr ui::OleColor kMissingText = ui::rgbColor(128, 128, 128);

ui::OleColor colorOf(const QString &text, ui::OleColor fallback)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? ui::OleColor(quint32(value)) : fallback;
}

QStringList fieldNames(const QList<outsidedb::Field> &fields)
{
    QStringList names;
    for (const outsidedb::Field &f : fields)
        names << f.name;
    return names;
}

}  // namespace

void frmDblist::fillFavouritesGrid()
{
    m_fillingFavourites = true;
    const QList<links::Link> all = userDatabase() ? links::allLinks(userDatabase()->sql()) : QList<links::Link>();
    grdFavData->setCols(1 + int(kFavColumns.size()));
    grdFavData->setRows(1);
    grdFavData->setFixedRows(1);
    grdFavData->setFixedCols(1);
    for (int c = 0; c < kFavColumns.size(); ++c)
        grdFavData->setColKey(c + 1, kFavColumns[c]);
    m_favIds = {0};
    QList<QStringList> rows;
    for (const links::Link &link : all) {
        m_favIds << link.id;
        rows << QStringList{QString(), link.dbname, link.dbtype, link.Loc, QString::number(link.BackColor),
                            QString::number(link.BackColorA), QString::number(link.ForColor)};
    }
    grdFavData->LoadRows(1, rows);
    // A link whose file is not there is greyed; it stays until the user deletes it.
    const int name = grdFavData->ColIndex(QStringLiteral("dbname"));
    for (int row = 1; row < grdFavData->Rows(); ++row)
        if (linkIsMissing(row))
            grdFavData->setCellForeColor(row, name, kMissingText);
    m_fillingFavourites = false;
}

bool frmDblist::linkIsMissing(int row) const
{
    const QString path = favCell(row, QStringLiteral("Loc"));
    return !path.isEmpty() && !QFileInfo(path).isFile();
}

void frmDblist::SetupFavouritesGrid()
{
    for (int c = 0; c < grdFavData->Cols(); ++c)
        grdFavData->setColHidden(c, true);
    grdFavData->setColHidden(0, false);
    grdFavData->setColHidden(grdFavData->ColIndex(QStringLiteral("dbname")), false);
    grdFavData->setFormatString(QStringLiteral("|Db Name") + QString(42, QLatin1Char(' ')));
}

QString frmDblist::favCell(int row, const QString &key) const
{
    if (row < 1)
        return QString();
    return grdFavData->TextMatrix(row, grdFavData->ColIndex(key));
}

void frmDblist::setFavCell(int row, const QString &key, const QString &value)
{
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(key), value);
    saveFavRow(row);
}

bool frmDblist::saveFavRow(int row)
{
    if (row < 1 || row >= m_favIds.size() || !userDatabase())
        return false;
    links::Link link;
    link.id = m_favIds[row];
    link.dbname = favCell(row, QStringLiteral("dbname"));
    link.dbtype = favCell(row, QStringLiteral("dbtype"));
    link.Loc = favCell(row, QStringLiteral("Loc"));
    link.BackColor = colorOf(favCell(row, QStringLiteral("BackColor")), links::kDefaultBack);
    link.BackColorA = colorOf(favCell(row, QStringLiteral("BackColorA")), links::kDefaultBack);
    link.ForColor = colorOf(favCell(row, QStringLiteral("ForColor")), links::kDefaultText);
    if (const db::Written saved = links::saveLink(userDatabase()->sql(), link); !saved) {
        sayNotWritten(QStringLiteral("The link to \"%1\" could not be saved.").arg(link.Loc), saved);
        return false;
    }
    return true;
}

int frmDblist::rowOfPath(const QString &path) const
{
    for (int row = 1; row < grdFavData->Rows(); ++row)
        if (!path.isEmpty() && favCell(row, QStringLiteral("Loc")) == path)
            return row;
    return -1;
}

int frmDblist::addLinkRow()
{
    if (refusedForDatabase())
        return -1;
    db::Written added;
    if (links::addLink(userDatabase()->sql(), &added) == 0) {
        sayNotWritten(QStringLiteral("The link could not be added."), added);
        return -1;
    }
    fillFavouritesGrid();
    return grdFavData->Rows() - 1;
}

void frmDblist::selectFavRow(int row, bool showLink)
{
    m_fillingFavourites = !showLink;
    grdFavData->setRow(row);
    m_fillingFavourites = false;
}

void frmDblist::LoadFavourites()
{
    fillFavouritesGrid();
    if (grdFavData->Rows() <= 1)
        return;
    ListTables(favCell(1, QStringLiteral("dbname")), favCell(1, QStringLiteral("dbtype")),
               favCell(1, QStringLiteral("Loc")));
    showLinkDetails(1);
}

void frmDblist::grdFavData_RowColChange()
{
    const int row = grdFavData->Row();
    if (favCell(row, QStringLiteral("Loc")).isEmpty())
        return;
    ListTables(favCell(row, QStringLiteral("dbname")), favCell(row, QStringLiteral("dbtype")),
               favCell(row, QStringLiteral("Loc")));
    showLinkDetails(row);
}

// A link's path, type, table labels and colours, once its tables are listed.
void frmDblist::showLink(int row)
{
    const QString dbtype = favCell(row, QStringLiteral("dbtype"));
    lblName->setText(favCell(row, QStringLiteral("Loc")));
    cboDbType->setEditText(dbtype);
    const QString table = dbtype == QLatin1String(kAccess) ? (lstTable->count() > 0 ? lstTable->item(0)->text() : QString())
                                                          : favCell(row, QStringLiteral("dbname"));
    lblTblName->setText(table);
    LblTname->setText(table);
    setColorButtons(colorOf(favCell(row, QStringLiteral("BackColor")), links::kDefaultBack),
                    colorOf(favCell(row, QStringLiteral("BackColorA")), links::kDefaultBack),
                    colorOf(favCell(row, QStringLiteral("ForColor")), links::kDefaultText));
}

// What the grid shows of a link chosen in it: besides the link itself, the file's
// details and attributes, and the open side tab for that link (its choices come from
// the link now on show, not the one before).
void frmDblist::showLinkDetails(int row)
{
    showLink(row);
    SSActiveTabs2_TabClick();
    LblTbl->setText(grdFavData->TextMatrix(row, 1) + QStringLiteral(" - "));
    showAttributes();
}

// Says on the links page why the link on show has no tables: its file is not there,
// or it could not be read. Empty when all is well.
void frmDblist::setLinkProblem(const QString &path, outsidedb::ReadError error)
{
    QString problem;
    if (!path.isEmpty() && !QFileInfo(path).isFile())
        problem = QStringLiteral("Not found: \"%1\" is not there (a drive not plugged in, or a share not mounted?). "
                                 "The link stays until you delete it.")
                      .arg(path);
    else if (error == outsidedb::ReadError::NoReader)
        problem = QStringLiteral("The database program olvane-outsidedb is missing.");
    else if (error != outsidedb::ReadError::None)
        problem = QStringLiteral("\"%1\" could not be read: it is damaged or not a %2 file.")
                      .arg(stripfilename(path), cboDbType->currentText().section(QLatin1Char(' '), 0, 0));
    lblLinkState->setText(problem);
    lblLinkState->setVisible(!problem.isEmpty());
}

// The steps every way of linking shares: the row takes the file's name, type and
// place and the colours the buttons hold. Its tables and fields are read when the
// link is shown.
void frmDblist::writeLink(int row, const QString &path, const QString &type)
{
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("dbname")), stripfilename(path));
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("dbtype")), type);
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("BackColor")), QString::number(m_backColor));
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("BackColorA")), QString::number(m_backColorA));
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("ForColor")), QString::number(m_foreColor));
    setFavCell(row, QStringLiteral("Loc"), path);
}

// Links a chosen file into a row, unless a link holds it already: that link is shown
// instead, and a row that never had a file goes.
void frmDblist::linkFile(int row, const QString &path, const QString &type)
{
    const int existing = rowOfPath(path);
    if (existing >= 0) {
        if (existing != row && favCell(row, QStringLiteral("Loc")).isEmpty() && userDatabase()) {
            if (const db::Written removed = links::removeLink(userDatabase()->sql(), m_favIds.value(row)); !removed)
                sayNotWritten(QStringLiteral("The empty link could not be removed."), removed);
            fillFavouritesGrid();
        }
        selectFavRow(rowOfPath(path), false);
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        writeLink(row, path, type);
        selectFavRow(row, false);
        QApplication::restoreOverrideCursor();
    }
    grdFavData_RowColChange();
}

// The file dialog for linking; a file of no linked kind is refused, saying what it is.
// Empty when cancelled or refused.
QString frmDblist::chooseLinkFile(QString *type)
{
    const QString folder = platform::services().paths().userFolder(platform::Paths::UserFolder::Documents);
    const QString path =
        platform::services().prompts().openFile(QStringLiteral("Database"), folder, linkFilter()).value_or(QString());
    if (path.isEmpty())
        return QString();
    const FileKind kind = kindOfFile(path);
    if (kind.type.isEmpty()) {
        platform::services().prompts().inform(refusalOf(path, kind), QString(), platform::Prompts::Icon::Exclamation);
        return QString();
    }
    *type = kind.type;
    return path;
}

// An Access file's tables, registered with their fields; every table is read.
// The registration comes with showing a link, which the user did not ask to write: a
// user database that can only be read is left alone, and a write that fails is tried
// again the next time the link is shown.
void frmDblist::RegisterTables(const QString &path, const QString &type)
{
    if (!userDatabase() || userDatabase()->isReadOnly())
        return;
    const std::optional<outsidedb::Format> format = outsidedb::formatOfType(type);
    for (int i = 0; i < lstTable->count(); ++i) {
        const QString table = lstTable->item(i)->text();
        const QStringList fields = format ? fieldNames(outsidedb::fields(*format, path, table).value) : QStringList();
        if (!links::registerTable(userDatabase()->sql(), path, table, fields, false))
            return;
    }
}

// Housekeeping at the start, which the user did not ask for: a failure is left for the
// next start.
void frmDblist::PurgeLinks()
{
    if (userDatabase() && !userDatabase()->isReadOnly())
        links::purgeLinks(userDatabase()->sql());
}

void frmDblist::cmdAdd1_Click()
{
    if (refusedForDatabase())
        return;
    FrmSingleAdd->show();
    placeOverlay(FrmSingleAdd);
    ui::playActionSound(ui::ActionSound::Add);
}

void frmDblist::cmdAdd1_MouseEnter()
{
    SSActiveToolBars1->popupMenu(QStringLiteral("AddMenu"), cmdAdd1->mapToGlobal(cmdAdd1->rect().bottomLeft()));
}

void frmDblist::cmdDel_MouseEnter()
{
    SSActiveToolBars1->popupMenu(QStringLiteral("DeleteMenu"), cmdDel->mapToGlobal(cmdDel->rect().bottomLeft()));
}

// The file is chosen first: a cancelled dialog or a refused file leaves no empty link
// behind and plays nothing.
void frmDblist::CmdAdd_Click()
{
    FrmSingleAdd->hide();
    QString type;
    const QString path = chooseLinkFile(&type);
    if (path.isEmpty())
        return;
    if (rowOfPath(path) >= 0) {
        selectFavRow(rowOfPath(path), true);
        return;
    }
    const int row = addLinkRow();
    if (row < 0)
        return;
    linkFile(row, path, type);
    ui::playActionSound(ui::ActionSound::Save);
}

void frmDblist::grdFavData_DblClick()
{
    const int row = grdFavData->Row();
    if (row < 1 || refusedForDatabase())
        return;
    QString type;
    const QString path = chooseLinkFile(&type);
    if (path.isEmpty())
        return;
    // A row that held another file gives up that file's tables and fields.
    const QString former = favCell(row, QStringLiteral("Loc"));
    if (favCell(row, QStringLiteral("dbname")).trimmed().size() > 1 && former != path && rowOfPath(path) < 0)
        if (const db::Written cleared = links::clearRegistration(userDatabase()->sql(), former); !cleared) {
            sayNotWritten(QStringLiteral("The link could not be pointed to \"%1\".").arg(path), cleared);
            return;
        }
    linkFile(row, path, type);
}

void frmDblist::AddFromKelvey(const QString &strpath)
{
    if (strpath.isEmpty())
        return;
    if (rowOfPath(strpath) >= 0) {
        selectFavRow(rowOfPath(strpath), true);
        return;
    }
    const FileKind kind = kindOfFile(strpath);
    if (kind.type.isEmpty()) {
        platform::services().prompts().inform(refusalOf(strpath, kind), QString(), platform::Prompts::Icon::Exclamation);
        return;
    }
    const int row = addLinkRow();
    if (row >= 0)
        linkFile(row, strpath, kind.type);
}

bool frmDblist::cmdDel_Click()
{
    if (refusedForDatabase())
        return false;
    // The row chosen goes, with every link of its file; a row whose file was never
    // chosen goes by itself (the path on show is another link's then).
    const int row = grdFavData->Row();
    const QString path = favCell(row, QStringLiteral("Loc"));
    if (row > 0) {
        if (const db::Written removed = path.isEmpty() ? links::removeLink(userDatabase()->sql(), m_favIds.value(row))
                                                       : links::deleteLinksOf(userDatabase()->sql(), path);
            !removed) {
            sayNotWritten(QStringLiteral("The link could not be deleted."), removed);
            return false;
        }
    }
    fillFavouritesGrid();
    if (grdFavData->Rows() <= 1) {
        resetLinksPage();
    } else {
        selectFavRow(qMin(qMax(row, 1), grdFavData->Rows() - 1), false);
        grdFavData_RowColChange();
    }
    ui::playActionSound(ui::ActionSound::Delete);
    return true;
}

void frmDblist::resetLinksPage()
{
    lstTable->clear();
    clearStructure();
    Grid4->setRows(1);
    for (QLabel *l : {lblDate, lbltype, lblSize, lblDate1, lbltype1, lblSize1})
        l->clear();
    m_showingAttributes = true;
    for (QCheckBox *box : {chkAttrArchive, chkAttrHidden, chkAttrReadolny, chkAttrSystem})
        box->setChecked(false);
    m_showingAttributes = false;
    setLinkProblem(QString(), outsidedb::ReadError::None);
    setColorButtons(0xE0E0E0, 0xC6DDCE, 0);
}

// Finds the database files below the folder and links those not linked yet, in one
// write; the last one found is shown. Cancel stops the walk and links nothing.
void frmDblist::CmdScan_Click()
{
    if (refusedForDatabase())
        return;
    QSet<QString> linked;
    for (int row = 1; row < grdFavData->Rows(); ++row)
        linked.insert(favCell(row, QStringLiteral("Loc")));
    CmdScan->setEnabled(false);
    CmdScanCancel->show();
    pb1->setRange(0, 0);
    pb1->show();
    const QMetaObject::Connection progress =
        connect(m_walker, &files::FolderWalker::progress, this, [this](int folders, qint64, const QString &) {
            pb1->setFormat(QStringLiteral("%1 folders").arg(folders));
        });
    const scan::Found found =
        scan::findDatabases(*m_walker, FolderView->text(), linked, m_backColor, m_backColorA, m_foreColor);
    disconnect(progress);
    pb1->hide();
    CmdScanCancel->hide();
    CmdScan->setEnabled(true);
    if (found.cancelled)
        return;
    if (!found.links.isEmpty()) {
        if (const db::Written added = links::addLinks(userDatabase()->sql(), found.links); !added) {
            sayNotWritten(QStringLiteral("The links could not be stored in the user database."), added);
            return;
        }
        fillFavouritesGrid();
        // The links page shows the last file linked, its row current: ticks and choices
        // made next belong to the link on show.
        selectFavRow(rowOfPath(found.links.last().Loc), false);
        grdFavData_RowColChange();
    }
    FrmScan->hide();
    if (!found.refused.isEmpty())
        platform::services().prompts().inform(
            QStringLiteral("These files were not linked:\n") + found.refused.join(QLatin1Char('\n')), QString(),
            platform::Prompts::Icon::Information);
}

}  // namespace utility
