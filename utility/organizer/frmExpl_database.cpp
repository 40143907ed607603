// The file-database view of the left pane's second tab: the default folder scanned
// into the file table, the stored files listed with their groups, the list bar that
// chooses the group shown; and the way back to the folder view of the first tab.
#include "frmExpl.h"
#include "OrganizerFiles.h"

#include "folderScan.h"
#include "utility/frame/utilityModule.h"

#include "common/files/FolderWalker.h"
#include "common/text/PathNames.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ListBar.h"
#include "platform/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace utility {

namespace {

const QString kDatabaseMode = QStringLiteral("Database");
const QString kAll = QStringLiteral("All");
// The one group of the list bar, which holds an entry per file group.
const QString kGroupsKey = QStringLiteral("FileGroups");
constexpr int kDatabaseTab = 1;

}  // namespace

void frmExpl::BuildDatabaseView()
{
    if (deferWhileWalking([this] {
            if (SSActiveTabs1->currentIndex() == kDatabaseTab)
                BuildDatabaseView();
        }))
        return;
    QPointer<frmExpl> self(this);
    if (utility::OrganizerViewMode != kDatabaseMode)
        m_folderGroupOutside = SelectFolderGroup;
    // Set before the scan, so that the folder report waits for the folder view.
    utility::OrganizerViewMode = kDatabaseMode;
    frmLookIn->hide();

    // The scan lets the window run; the bar under the grid shows how far it got.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    PG1->setRange(0, 0);
    PG1->show();
    cmdStopScan->show();
    LblCount->setText(QStringLiteral("Scanning"));
    const utility::ScanOutcome scan = utility::LogPath1(*m_walker, [label = QPointer<QLabel>(LblCount)](qint64 files) {
        if (label)
            label->setText(QStringLiteral("Scanning - %1 files").arg(files));
    });
    QApplication::restoreOverrideCursor();
    if (!self)
        return;
    PG1->hide();
    cmdStopScan->hide();
    LblCount->clear();

    if (scan.result == utility::ScanResult::Cancelled || scan.result == utility::ScanResult::Refused) {
        // Stopped by the user: the folder view comes back. A newer command that stopped
        // the scan takes over by itself.
        if (!m_deferredWalk && SSActiveTabs1->currentIndex() == kDatabaseTab)
            SSActiveTabs1->setCurrentIndex(0);
        return;
    }
    if (scan.result == utility::ScanResult::DatabaseFailed)
        platform::services().prompts().inform(
            QStringLiteral("The file database could not be brought up to date, so the files shown are those of the last "
                           "scan.\n\n")
                + scan.written.message(),
            QString(), platform::Prompts::Icon::Exclamation);
    if (!self || SSActiveTabs1->currentIndex() != kDatabaseTab)
        return;

    SSListBar1->clear();
    SSListBar1->addGroup(kGroupsKey, QStringLiteral("File Groups"));
    for (const utility::DatabaseViewGroup &group : utility::databaseViewGroups(utility::UserDatabase))
        SSListBar1->addItem(kGroupsKey, group.key, group.key,
                            group.iconFile.isEmpty() ? QIcon() : QIcon(group.iconFile));

    FileGridSetup();
    const int groupColumn = FileGrid->Cols();
    FileGrid->setCols(groupColumn + 1);
    FileGrid->setColKey(groupColumn, QStringLiteral("Group"));
    FileGrid->setTextMatrix(0, groupColumn, QString());
    FileGrid->setTextMatrix(1, groupColumn, QString());
    const QList<utility::FileDetailsRow> rows = utility::fileDetailsByName(utility::UserDatabase);
    FileGrid->setRows(2 + int(rows.size()));
    const FileColumns columns = fileColumns();
    QHash<QDate, QString> dates;
    m_facts.reserve(rows.size());
    int row = 2;
    for (const utility::FileDetailsRow &file : rows) {
        putFileRow(columns, row, file.name, file.ext, {file.size, file.created, file.modified, quint8(file.attribute)},
                   file.location, dates);
        FileGrid->setTextMatrix(row, groupColumn, file.group);
        ++row;
    }
    FileGrid->setColHidden(groupColumn, true);
    ComboPos();
    MarkSortTool(QStringLiteral("Name"));
    // The view opens on every stored file.
    showDatabaseGroup(kAll);

    // An empty view says where its files would come from.
    auto &prompts = platform::services().prompts();
    if (scan.result == utility::ScanResult::NoDefaultFolder)
        prompts.inform(QStringLiteral("There is no folder to scan. Choose a Default Folder with the Setup tool, on its "
                                      "Folder tab, or keep your files in your Documents, Pictures, Music, Videos or "
                                      "Downloads folder."));
    else if (scan.result == utility::ScanResult::NoFolder)
        prompts.inform(QStringLiteral("The Default Folder %1 is not there. Choose another with the Setup tool, on its "
                                      "Folder tab.")
                           .arg(utility::DefaultFolderPath),
                       QString(), platform::Prompts::Icon::Exclamation);
}

void frmExpl::SSListBar1_ItemClick(const QString &key)
{
    // The list bar's entries belong to the view they were made for.
    if (utility::OrganizerViewMode != kDatabaseMode || col(QStringLiteral("Group")) < 0)
        return;
    busy(true);
    ShowFileCount(showDatabaseGroup(key));
    SelectFolderGroup = key;
    busy(false);
    ClearThumbnails();
    cmdList->setText(QStringLiteral("List"));
    cmdList_Click();
}

int frmExpl::showDatabaseGroup(const QString &key)
{
    m_databaseGroup = key;
    int first = -1;
    int shown = 0;
    FileGrid->setRowsHidden(2, [&](int row) {
        if (!rowInDatabaseGroup(row))
            return true;
        ++shown;
        // A hidden file is listed but not previewed first.
        if (first < 0 && !utility::isHiddenName(QFileInfo(cell(row, QStringLiteral("Location"))).fileName()))
            first = row;
        return false;
    });
    cboDateRangeC->setCurrentIndex(0);
    cboDateRangeM->setCurrentIndex(0);
    ComboExtItem(key);
    lblFileCount->setText(QString::number(shown));
    if (first >= 0) {
        pnlPro->show();
        selectGridRow(first);
        FilePro(cell(first, QStringLiteral("Location")));
    } else {
        // No file is current, so that no command acts on a file that is not shown.
        FileGrid->setCurrentIndex(QModelIndex());
        pnlPro->hide();
    }
    return shown;
}

bool frmExpl::rowInDatabaseGroup(int row) const
{
    const int groupColumn = col(QStringLiteral("Group"));
    if (groupColumn < 0 || m_databaseGroup.isEmpty() || m_databaseGroup == kAll)
        return true;
    return FileGrid->TextMatrix(row, groupColumn) == m_databaseGroup;
}

// The first tab again: the folder tree's folder is listed as before the database view.
void frmExpl::returnToFolderView()
{
    if (!leaveDatabaseView())
        return;
    const QList<QTreeWidgetItem *> selected = tvFolder->selectedItems();
    if (!selected.isEmpty())
        tvFolder_NodeClick(selected.first());
    else if (tvFolder->topLevelItemCount() > 0)
        ListFolderFiles(nodePath(tvFolder->topLevelItem(0)));
    else
        afterListing();
}

// The tools of the folder view choose its tab, without leaving it by the tab's way:
// each lists what it shows itself.
void frmExpl::showFolderTab()
{
    {
        const QSignalBlocker quiet(SSActiveTabs1);
        SSActiveTabs1->setCurrentIndex(0);
    }
    frmLookIn->show();
    leaveDatabaseView();
}

bool frmExpl::leaveDatabaseView()
{
    if (utility::OrganizerViewMode != kDatabaseMode)
        return false;
    utility::OrganizerViewMode = QStringLiteral("Folder");
    // A scan still running ends; its table stays as it was.
    m_walker->cancel();
    m_databaseGroup.clear();
    SelectFolderGroup = m_folderGroupOutside;
    FileGridSetup();
    return true;
}

}  // namespace utility
