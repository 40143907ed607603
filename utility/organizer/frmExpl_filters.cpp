// The filters over the listed rows, the folder boxes' changes and the name-part lists
// of the copy and move panel.
#include "frmExpl.h"

#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace utility {

void frmExpl::cboDateRangeC_Click()
{
    cboDateRangeM->setCurrentIndex(0);
    FilterFileGrid(utility::dateRangeDays(cboDateRangeC->currentText()), QStringLiteral("cDate"));
}

void frmExpl::cboDateRangeM_Click()
{
    cboDateRangeC->setCurrentIndex(0);
    FilterFileGrid(utility::dateRangeDays(cboDateRangeM->currentText()), QStringLiteral("mDate"));
}

void frmExpl::FilterFileGrid(int days, const QString &dateColumn)
{
    const QString extensionFilter = cboExt->currentText();
    const QDate now = today();
    const int ext = col(QStringLiteral("Ext"));
    FileGrid->setRowsHidden(2, [&](int row) {
        return !rowInDatabaseGroup(row)
               || !utility::rowPassesFilters(days, extensionFilter, now, rowDate(row, dateColumn),
                                               FileGrid->TextMatrix(row, ext));
    });
    previewFirstShownRow();
    const int shown = shownFileRows();
    ShowFileCount(shown > 0 ? std::optional<int>(shown) : std::nullopt);
}

void frmExpl::cboExt_Click()
{
    if (FileGrid->Rows() < 3)
        return;
    cboDateRangeC->setCurrentIndex(0);
    cboDateRangeM->setCurrentIndex(0);
    const QString filter = cboExt->currentText();
    const int ext = col(QStringLiteral("Ext"));
    FileGrid->setRowsHidden(2, [&](int row) {
        return !rowInDatabaseGroup(row) || !utility::rowPassesExtension(filter, FileGrid->TextMatrix(row, ext));
    });
    previewFirstShownRow();
    const int shown = shownFileRows();
    ShowFileCount(shown > 0 ? std::optional<int>(shown) : std::nullopt);
    CmdWord->setVisible(filter.toUpper() == QLatin1String("*.RTF"));
}

// After a filter: the first row still shown becomes the current one and is previewed,
// a hidden file never; with no such row, the selection and the preview stay as they were.
void frmExpl::previewFirstShownRow()
{
    const int row = firstPreviewRow();
    if (row < 2)
        return;
    pnlPro->show();
    selectGridRow(row);
    FilePro(cell(row, QStringLiteral("Location")));
}

void frmExpl::BrowseFolder1_Change(const QString &folder)
{
    m_folderChosen = true;
    if (deferWhileWalking([this, folder] { BrowseFolder1_Change(folder); }))
        return;
    // A folder typed that is not there is said so, and the box shows the folder listed.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        platform::services().prompts().inform(QStringLiteral("The folder \"%1\" does not exist.").arg(folder),
                                              QString(), platform::Prompts::Icon::Exclamation);
        const QSignalBlocker quiet(BrowseFolder1);
        BrowseFolder1->setText(m_browsedFolder);
        return;
    }
    m_browsedFolder = folder;
    QPointer<frmExpl> self(this);
    busy(true);
    // The walk that builds the tree reads the folder's files and measures it too: a
    // large folder is read once. A volume's size is its capacity, so its files are
    // not measured.
    utility::FolderSurvey survey;
    const bool volume = utility::volumeCapacity(folder).has_value();
    const bool walked = buildTree(folder, volume ? nullptr : &survey) && !volume;
    // The window went, or a newer command took over while the tree was read.
    if (!self || m_deferredWalk) {
        busy(false);
        return;
    }
    if (walked)
        listFiles(folder, utility::listedFiles(survey.files));
    else
        ListFolderFiles(folder);
    lblCurrentFolder->setText(folder);
    // The folder chosen in the box is the one the figures and the Print tool speak of.
    SelectFolderGroup = folder;
    busy(false);
    chkFolder->setChecked(false);
    if (walked)
        showFolderFigures(folder, survey);
    else
        ShowFolderInfo(folder);
}

void frmExpl::BrowseFolder4_Change(const QString &folder)
{
    const bool set = !folder.isEmpty();
    Label20->setVisible(set);
    Text1->setVisible(set);
    if (!set)
        Text1->clear();
}

// Each name part is offered in one combo only.
void frmExpl::fillNamePartList(QComboBox *combo)
{
    QStringList others;
    for (QComboBox *c : {cboFilename1, cboFilename2, CboFilename3})
        if (c != combo)
            others << c->currentText();
    combo->clear();
    for (const QString &part : {QStringLiteral("Filename"), QStringLiteral("Date Created"), QStringLiteral("Date Modi"),
                               QStringLiteral("Todays")})
        if (!others.contains(part))
            combo->addItem(part);
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    update();
}

}  // namespace utility
