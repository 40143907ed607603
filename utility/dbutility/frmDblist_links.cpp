// The links to outside database files: the favourites grid, linking a file (from the
// add frame, a double-click, another window or the folder scan), registering its
// tables and fields, deleting and purging links.
//
// A file is linked once: linking a path that a link holds already brings that link
// forward and keeps its field selections, where a second row would share (and reset)
// them.
#include "frmDblist.h"

#include "dbLinks.h"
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

using namespace dbutility;

namespace {

// The favourites grid's columns after its fixed one, keyed by favdbname's fields.
const QStringList kFavColumns = {QStringLiteral("dbname"),    QStringLiteral("dbtype"),    QStringLiteral("Loc"),
                                 QStringLiteral("BackColor"), QStringLiteral("BackColorA"), QStringLiteral("ForColor")};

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
    m_fillingFavourites = false;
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

void frmDblist::saveFavRow(int row)
{
    if (row < 1 || row >= m_favIds.size() || !userDatabase())
        return;
    links::Link link;
    link.id = m_favIds[row];
    link.dbname = favCell(row, QStringLiteral("dbname"));
    link.dbtype = favCell(row, QStringLiteral("dbtype"));
    link.Loc = favCell(row, QStringLiteral("Loc"));
    link.BackColor = colorOf(favCell(row, QStringLiteral("BackColor")), links::kDefaultBack);
    link.BackColorA = colorOf(favCell(row, QStringLiteral("BackColorA")), links::kDefaultBack);
    link.ForColor = colorOf(favCell(row, QStringLiteral("ForColor")), links::kDefaultText);
    links::saveLink(userDatabase()->sql(), link);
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
    if (!userDatabase() || links::addLink(userDatabase()->sql()) == 0)
        return -1;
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
    showLink(1);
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

void frmDblist::LinkDatabaseFile(int row, const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lblName->setText(path);
    writeLink(row, path);
    QApplication::restoreOverrideCursor();
}

// The steps every way of linking shares: the row takes the file's name, type and
// place and the colours the buttons hold, and the file's tables and fields are
// listed and registered.
void frmDblist::writeLink(int row, const QString &path)
{
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("dbname")), stripfilename(path));
    const QString type = typeOfPath(path);
    if (type == QLatin1String(kAccess)) {
        grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("dbtype")), type);
        ListTables(path, type, path);
        RegisterTables(path, type);
        showRegisteredFields(path);
        cboDbType->setEditText(type);
    } else if (!type.isEmpty()) {
        lblTblName->setText(stripfilename(path));
        grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("dbtype")), type);
        RegisterTable(path, stripfilename(path), type);
        ListTables(path, type, path);
        cboDbType->setEditText(type);
    }
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("BackColor")), QString::number(m_backColor));
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("BackColorA")), QString::number(m_backColorA));
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("ForColor")), QString::number(m_foreColor));
    setFavCell(row, QStringLiteral("Loc"), path);
}

// Links a chosen file into a row, unless a link holds it already: that link is shown
// instead, and a row that never had a file goes.
void frmDblist::linkFile(int row, const QString &path)
{
    const int existing = rowOfPath(path);
    if (existing >= 0) {
        if (existing != row && favCell(row, QStringLiteral("Loc")).isEmpty() && userDatabase()) {
            links::removeLink(userDatabase()->sql(), m_favIds.value(row));
            fillFavouritesGrid();
        }
        selectFavRow(rowOfPath(path), true);
        return;
    }
    LinkDatabaseFile(row, path);
    selectFavRow(row, false);
    showLinkDetails(row);
}

void frmDblist::RegisterTables(const QString &path, const QString &type)
{
    if (!userDatabase())
        return;
    const std::optional<outsidedb::Format> format = outsidedb::formatOfType(type);
    for (int i = 0; i < lstTable->count(); ++i) {
        const QString table = lstTable->item(i)->text();
        const QStringList fields = format ? fieldNames(outsidedb::fields(*format, path, table).value) : QStringList();
        links::registerTable(userDatabase()->sql(), path, table, fields, false);
    }
}

// The tables of an Access file are listed before they are registered: the table on
// show gets its shown columns and filter fields once they are.
void frmDblist::showRegisteredFields(const QString &path)
{
    FillFieldViewGrid(path, lblTblName->text());
    MarkSelectedFields(path, lblTblName->text());
}

void frmDblist::RegisterTable(const QString &path, const QString &table, const QString &type)
{
    if (!userDatabase())
        return;
    const std::optional<outsidedb::Format> format = outsidedb::formatOfType(type);
    const QStringList fields = format ? fieldNames(outsidedb::fields(*format, path, table).value) : QStringList();
    links::registerTable(userDatabase()->sql(), path, table, fields, true);
}

void frmDblist::PurgeLinks()
{
    if (userDatabase())
        links::purgeLinks(userDatabase()->sql(), [](const QString &path) { return QFileInfo(path).isFile(); });
}

void frmDblist::cmdAdd1_Click()
{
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

void frmDblist::CmdAdd_Click()
{
    FrmSingleAdd->hide();
    const int row = addLinkRow();
    if (row > 0) {
        selectFavRow(row, true);
        grdFavData_DblClick();
    }
    ui::playActionSound(ui::ActionSound::Save);
}

void frmDblist::grdFavData_DblClick()
{
    const int row = grdFavData->Row();
    if (row < 1)
        return;
    const QString folder = platform::services().paths().userFolder(platform::Paths::UserFolder::Documents);
    const QString path =
        platform::services()
            .prompts()
            .openFile(QStringLiteral("Database"), folder, linkFilter())
            .value_or(QString());
    if (path.isEmpty())
        return;
    // A row that held another file gives up that file's tables and fields.
    const QString former = favCell(row, QStringLiteral("Loc"));
    if (favCell(row, QStringLiteral("dbname")).trimmed().size() > 1 && former != path && rowOfPath(path) < 0
        && userDatabase())
        links::clearRegistration(userDatabase()->sql(), former);
    linkFile(row, path);
}

void frmDblist::AddFromKelvey(const QString &strpath)
{
    if (strpath.isEmpty()) {
        addLinkRow();
        return;
    }
    if (rowOfPath(strpath) >= 0) {
        selectFavRow(rowOfPath(strpath), true);
        return;
    }
    const int row = addLinkRow();
    if (row < 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A path of no known type is taken for an Access file.
    const QString type = typeOfPath(strpath);
    grdFavData->setTextMatrix(row, grdFavData->ColIndex(QStringLiteral("dbtype")),
                              type.isEmpty() ? QLatin1String(kAccess) : type);
    LinkDatabaseFile(row, strpath);
    selectFavRow(row, false);
    showLinkDetails(row);
    QApplication::restoreOverrideCursor();
}

void frmDblist::cmdDel_Click()
{
    // The row chosen goes, with every link of its file; a row whose file was never
    // chosen goes by itself (the path on show is another link's then).
    const int row = grdFavData->Row();
    const QString path = favCell(row, QStringLiteral("Loc"));
    if (userDatabase() && row > 0) {
        if (path.isEmpty())
            links::removeLink(userDatabase()->sql(), m_favIds.value(row));
        else
            links::deleteLinksOf(userDatabase()->sql(), path);
    }
    fillFavouritesGrid();
    if (grdFavData->Rows() <= 1) {
        resetLinksPage();
    } else {
        selectFavRow(qMin(qMax(row, 1), grdFavData->Rows() - 1), false);
        grdFavData_RowColChange();
    }
    ui::playActionSound(ui::ActionSound::Delete);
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
    setColorButtons(0xE0E0E0, 0xC6DDCE, 0);
}

void frmDblist::CmdScan_Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QStringList found;
    // Walking shows the bar moving; linking then counts the files.
    pb1->setRange(0, 0);
    pb1->show();
    m_walker->walk(FolderView->text(), [&found](const files::FolderVisit &visit) {
        for (const QFileInfo &file : visit.files) {
            const QString suffix = file.suffix().toLower();
            if (suffix == QLatin1String("dbf") || suffix == QLatin1String("mdb"))
                found << visit.path + file.fileName();
        }
    });
    pb1->setRange(0, int(found.size()));
    int last = -1;
    for (int i = 0; i < found.size(); ++i) {
        pb1->setValue(i + 1);
        QApplication::processEvents();
        if (LinkFoundDatabase(found[i]))
            last = i;
    }
    // The links page shows the last file linked, its row current: ticks and choices
    // made next belong to the link on show.
    if (last >= 0)
        selectFavRow(rowOfPath(found[last]), true);
    QApplication::restoreOverrideCursor();
    pb1->hide();
    FrmScan->hide();
}

bool frmDblist::LinkFoundDatabase(const QString &path)
{
    if (rowOfPath(path) >= 0)
        return false;
    const int row = addLinkRow();
    if (row < 0)
        return false;
    writeLink(row, path);
    return true;
}
