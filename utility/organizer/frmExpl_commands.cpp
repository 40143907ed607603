// The file commands on the current row's file, the option boxes and the thumbnail fill.
#include "frmExpl.h"

#include "common/files/FileOperations.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/ui/DesktopOpen.h"
#include "utility/frame/Kids.h"
#include "utility/frame/explModule.h"
#include "utility/frame/utilityBuild.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"
#include "utility/dbutility/frmDblist.h"
#include "common/pictureeditor/FormAllFunc.h"

#include "common/db/Recordset.h"
#include "common/imaging/PictureView.h"
#include "common/text/PathNames.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ListBar.h"
#include "common/ui/Sounds.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/FileTypes.h"
#include "platform/Services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

namespace utility {

using Prompts = platform::Prompts;

namespace {

constexpr ui::OleColor kCutMark = 0x00E6DBA6;

}  // namespace

void frmExpl::cmdCopy_Click()
{
    if (!gridHasFiles())
        return;
    FileClipAction = QStringLiteral("Copy");
    FileClipPath = currentLocation();
    FileClipName = QFileInfo(FileClipPath).fileName();
    FileClipRow = FileGrid->Row();
    SSActiveToolBars2->setEnabled(true);
}

void frmExpl::cmdCut_Click()
{
    if (!gridHasFiles())
        return;
    FileClipAction = QStringLiteral("Cut");
    FileClipPath = currentLocation();
    FileClipName = QFileInfo(FileClipPath).fileName();
    FileClipRow = FileGrid->Row();
    for (int c = 1; c < FileGrid->Cols(); ++c)
        FileGrid->setCellBackColor(FileClipRow, c, kCutMark);
    SSActiveToolBars2->setEnabled(true);
}

frmExpl::Collision frmExpl::askCollision(const QString &target)
{
    const QFileInfo info(target);
    const auto answer = platform::services().prompts().message(
        {QStringLiteral("\"%1\" already holds a file named \"%2\".\n\nYes: replace that file\nNo: keep both, the new "
                        "one under another name\nCancel: leave things as they are")
             .arg(info.path(), info.fileName()),
         QString(), Prompts::Icon::Question, Prompts::Buttons::YesNoCancel, 2});
    switch (answer) {
    case Prompts::Answer::Yes: return Collision::Replace;
    case Prompts::Answer::No: return Collision::KeepBoth;
    default: return Collision::Skip;
    }
}

void frmExpl::reportFailure(const files::FileResult &result)
{
    platform::services().prompts().inform(result.error, QString(), Prompts::Icon::Exclamation);
}

// The folder a paste goes into: the one the grid lists; in a search, the tree's folder
// searched. The stored files of the database view are of no one folder.
QString frmExpl::pasteFolder() const
{
    if (utility::OrganizerViewMode == QLatin1String("Database"))
        return QString();
    if (OrganizerToolMode == QLatin1String("Find File")) {
        const QList<QTreeWidgetItem *> selected = tvFolder->selectedItems();
        return selected.isEmpty() ? QString() : nodePath(selected.first());
    }
    return m_listedFolder;
}

void frmExpl::cmdPaste_Click()
{
    const QString folder = pasteFolder();
    if (folder.isEmpty()) {
        platform::services().prompts().inform(
            QStringLiteral("No folder is listed to paste into. Choose a folder in the tree or the folder box first."),
            QString(), Prompts::Icon::Exclamation);
        return;
    }
    PasteTargetPath = files::joinPath(folder, FileClipName);
    const bool copying = FileClipAction == QLatin1String("Copy");
    if ((copying || FileClipAction == QLatin1String("Cut")) && !FileClipPath.isEmpty()) {
        bool go = true;
        bool replace = false;
        if (QFileInfo::exists(PasteTargetPath)) {
            if (files::samePath(PasteTargetPath, FileClipPath)) {
                // Into its own folder: a copy is made beside it; a cut file stays where it is.
                go = copying;
                PasteTargetPath = files::joinPath(folder, utility::freeCopyName(folder, FileClipName));
            } else {
                switch (askCollision(PasteTargetPath)) {
                case Collision::Replace: replace = true; break;
                case Collision::KeepBoth:
                    PasteTargetPath = files::joinPath(folder, utility::freeCopyName(folder, FileClipName));
                    break;
                case Collision::Skip: go = false; break;
                }
            }
        }
        if (go) {
            const auto result = copying ? files::copyFile(FileClipPath, PasteTargetPath, replace)
                                        : files::moveFile(FileClipPath, PasteTargetPath, replace);
            if (!result)
                reportFailure(result);
        }
    }
    // The folder is listed again, through the tree where it is the tree's folder.
    const QList<QTreeWidgetItem *> selected = tvFolder->selectedItems();
    if (!selected.isEmpty() && nodePath(selected.first()) == folder)
        tvFolder_NodeClick(selected.first());
    else
        refreshListedFolder();
    SSActiveToolBars2->setEnabled(true);
}

bool frmExpl::cmdDelete_Click()
{
    if (!gridHasFiles())
        return false;
    auto &prompts = platform::services().prompts();
    const int row = FileGrid->Row();
    const QString path = cell(row, QStringLiteral("Location"));
    // The file goes to the desktop's Trash, from where it can be got back; the question
    // names it, and No is the default.
    if (!prompts.askYesNo(QStringLiteral("Do you want to delete \"%1\"? It goes to the Trash.")
                              .arg(QFileInfo(path).fileName()),
                          QString(), Prompts::Icon::Question, 1))
        return false;
    if ((utility::fileAttributes(QFileInfo(path)) & utility::ReadOnlyAttribute)
        && !prompts.askYesNo(QStringLiteral("\"%1\" is read-only. Delete it all the same?").arg(path), QString(),
                             Prompts::Icon::Exclamation, 1)) {
        return false;
    }
    SSActiveToolBars2->setEnabled(true);
    if (!QFileInfo(path).isFile()) {
        reportFailure(files::FileResult::failure(QStringLiteral("The file \"%1\" no longer exists.").arg(path)));
        return false;
    }
    if (const files::FileResult trashed = files::moveToTrash(
            path, QStringLiteral("\"%1\" could not be moved to the Trash; it stays where it is.").arg(path));
        !trashed) {
        reportFailure(trashed);
        return false;
    }
    FileGrid->RemoveItem(row);
    if (SSListBar1->isVisible() && utility::UserDatabase)
        if (const db::Written forgotten = db::execute(utility::UserDatabase->sql(),
                                                      QStringLiteral("delete from FileDetails where Location=?"), {path});
            !forgotten)
            prompts.inform(QStringLiteral("\"%1\" is in the Trash, but the file database lists it until its next scan.\n\n")
                               .arg(path)
                               + forgotten.message(),
                           QString(), Prompts::Icon::Exclamation);
    m_facts.remove(path);
    showRowLabels();
    ui::playActionSound(ui::ActionSound::Delete);
    return true;
}

void frmExpl::cmdRename_Click()
{
    if (!gridHasFiles())
        return;
    const int row = FileGrid->Row();
    const QString oldPath = cell(row, QStringLiteral("Location"));
    const QString name = utility::PromptForText(QStringLiteral("Enter New File Name for ") + oldPath);
    if (name.isEmpty())
        return;
    auto &prompts = platform::services().prompts();
    if (!files::isAcceptableName(name)) {
        prompts.inform(QStringLiteral("\"%1\" cannot be a file name: it may not be empty, \".\" or \"..\", nor hold "
                                      "\"/\" or \"\\\".")
                           .arg(name),
                       QString(), Prompts::Icon::Exclamation);
        return;
    }
    const QString newPath = utility::renamedPath(oldPath, name);
    if (CheckPathExists(newPath, QStringLiteral("File")) == QLatin1String("True")) {
        prompts.inform(QStringLiteral("A file named \"%1\" exists already.").arg(QFileInfo(newPath).fileName()),
                       QString(), Prompts::Icon::Exclamation);
        return;
    }
    if (const auto moved = files::moveFile(oldPath, newPath, false); !moved) {
        reportFailure(moved);
        return;
    }
    FileGrid->setTextMatrix(row, col(QStringLiteral("Location")), newPath);
    FileGrid->setTextMatrix(row, col(QStringLiteral("Name")), utility::listedTitle(QFileInfo(newPath).fileName()));
    if (m_facts.contains(oldPath))
        m_facts.insert(newPath, m_facts.take(oldPath));
    FilePro(newPath);
    if (SSListBar1->isVisible() && utility::UserDatabase)
        if (const db::Written followed = db::execute(utility::UserDatabase->sql(),
                                                     QStringLiteral("update FileDetails set Name=?, Location=? where Location=?"),
                                                     {name, newPath, oldPath});
            !followed)
            prompts.inform(QStringLiteral("\"%1\" was renamed, but the file database lists it under its old name until "
                                          "its next scan.\n\n")
                               .arg(QFileInfo(newPath).fileName())
                               + followed.message(),
                           QString(), Prompts::Icon::Exclamation);
}

void frmExpl::cmdOpen_Click()
{
    const QString path = currentLocation();
    if (path.isEmpty())
        return;
    auto &shell = platform::services().shell();
    // Without a program for the file, the desktop's own choice of programs is offered.
    if (!ui::openWithDesktop(path)
        && !shell.startProgram(QStringLiteral("RUNDLL32.EXE"), {QStringLiteral("shell32.dll,OpenAs_RunDLL"), path}))
        platform::services().prompts().inform(
            QStringLiteral("No program on this system opens \"%1\".").arg(QFileInfo(path).fileName()), QString(),
            Prompts::Icon::Exclamation);
    FilePro(path);
}

void frmExpl::cmdPrint_Click()
{
    const QString path = currentLocation();
    if (!platform::services().shell().execute(QStringLiteral("print"), path))
        platform::services().prompts().inform(
            QStringLiteral("\"%1\" could not be printed: no printer is set up on this system, or the print system "
                           "does not print files of this kind.")
                .arg(QFileInfo(path).fileName()),
            QString(), Prompts::Icon::Exclamation);
    SSActiveToolBars2->setEnabled(true);
}

void frmExpl::cmdOpenWith_Click()
{
    // The database utility loads, links the file and opens modally; closing it leaves
    // the main frame alone.
    const QString path = currentLocation();
    utility::showWindow(QStringLiteral("frmDblist"), true, {this, FileGrid}, [path](QWidget *window) {
        if (auto *dblist = qobject_cast<utility::frmDblist *>(window)) {
            dblist->AddFromKelvey(path);
            dblist->markOpenedFromOutside();
        }
    });
}

void frmExpl::CmdEdit_Click()
{
    editDocument();
}

void frmExpl::CmdEditDoc_Click()
{
    const QString path = currentLocation();
    if (path.isEmpty())
        return;
    // The editor saves rich text: any other document opens in its own program, as
    // Open does, so that nothing is written over in another format.
    if (!GetFileTypeName(path).contains(QLatin1String("Rich Text"))) {
        cmdOpen_Click();
        return;
    }
    if (utility::dravoBuild()) {
        EditDocument(path);
        return;
    }
    utility::NoteDocumentPath = path;
    openOrganizerWindow(QStringLiteral("FrmRtfEdit"), true);
    // The preview shows the document as the editor left it.
    FilePro(path);
}

void frmExpl::CmdEditPic_Click()
{
    utility::EditPicturePath = Image11->fileName();
    ui::playActionSound(ui::ActionSound::Edit);
    // The picture editor opens the picture named in EditPicturePath.
    if (auto *editor = dynamic_cast<pictureeditor::FormAllFunc *>(openOrganizerWindow(QStringLiteral("FormAllFunc"), false)))
        editor->openPicture(utility::EditPicturePath);
}

void frmExpl::CmdHobbies_Click()
{
    auto &services = platform::services();
    const QString program = QStringLiteral("\\Olvane Hobbies.exe");
    if (services.paths().programFile(program).isEmpty()) {
        familyframe::FrmProjectMsg::showModal(this);
        return;
    }
    // The program ends with the hand-over; what is not saved yet is settled first.
    if (!ui::EntrySession::mayLeave(this) || !closeOtherWindows())
        return;
    if (utility::UserDatabase)
        db::execute(utility::UserDatabase->sql(), QStringLiteral("update ov_setup set \"key\"='player'"));
    services.shell().startProgram(program, {});
    m_closing = true;
    endProgram();
}

void frmExpl::cmdPopup_MouseDown()
{
    // The menu opens under its button, leaving the button in sight.
    SSActiveToolBars1->popupMenu(QStringLiteral("ID_Save"), cmdPopup->mapToGlobal(QPoint(0, cmdPopup->height())));
}

void frmExpl::cmdRef_Click()
{
    // The filters show all rows again: in the database view, all rows of its group.
    cboExt->setCurrentIndex(cboExt->findText(QStringLiteral("*.*")));
    cboDateRangeC->setCurrentIndex(0);
    cboDateRangeM->setCurrentIndex(0);
    FileGrid->setRowsHidden(2, [this](int row) { return !rowInDatabaseGroup(row); });
    SSActiveToolBars4->setEnabled(true);
    for (int row = 1; row < FileGrid->Rows(); ++row)
        for (int c = 0; c < FileGrid->Cols(); ++c)
            FileGrid->setCellBackColor(row, c, 0);
    // The folder listed is read again: what changed on disk shows.
    refreshListedFolder();
}

void frmExpl::cmdList_Click()
{
    openThumbnails(cmdList->text() == QLatin1String("List && Thumb"));
}

// The pane opens before it fills, so that the thumbnails are laid out in its real width.
void frmExpl::openThumbnails(bool open)
{
    showThumbnailPane(open);
    if (!open)
        return;
    if (thumbnailCount() == 0)
        LoadGridThumbnails();
    else
        fitThumbnailPane(thumbnailCount());
}

void frmExpl::CmdNext_Click()
{
    SSFrame1->show();
}

void frmExpl::attributeBox_Click(QCheckBox *box)
{
    const int row = FileGrid->Row();
    const QString path = cell(row, QStringLiteral("Location"));
    if (path.isEmpty() || !gridHasFiles())
        return;
    QString current = path;
    files::FileResult result;
    if (box == chkAttrReadolny)
        result = files::setReadOnly(path, box->isChecked());
    else if (box == chkAttrHidden)
        result = utility::setHidden(path, box->isChecked(), &current);
    if (!result)
        reportFailure(result);
    if (current != path) {
        const QString name = QFileInfo(current).fileName();
        FileGrid->setTextMatrix(row, col(QStringLiteral("Location")), current);
        FileGrid->setTextMatrix(row, col(QStringLiteral("Name")), utility::listedTitle(name));
        FileGrid->setTextMatrix(row, col(QStringLiteral("Ext")), utility::listedExtension(name));
        if (m_facts.contains(path))
            m_facts.insert(current, m_facts.take(path));
        lblFileName->setText(name);
        lblFileName1->setText(name);
    }
    const quint8 attributes = utility::fileAttributes(QFileInfo(current));
    if (m_facts.contains(current))
        m_facts[current].attributes = attributes;
    FileGrid->setTextMatrix(row, col(QStringLiteral("Attribute")), text::GetAttributeText(attributes));
    showAttributes(attributes);
}

void frmExpl::ChkDrag_Click()
{
    const bool dragging = ChkDrag->isChecked();
    Label26->setText(dragging ? QStringLiteral("Drag to rearrange single file.")
                              : QStringLiteral("Multiselect file to copy."));
}

void frmExpl::chkFolder_Click()
{
    if (deferWhileWalking([this] { chkFolder_Click(); }))
        return;
    const QList<QTreeWidgetItem *> selected = tvFolder->selectedItems();
    if (selected.isEmpty() || nodePath(selected.first()).isEmpty())
        return;
    ShowFolderInfo(nodePath(selected.first()));
}

void frmExpl::chkRename_Click()
{
    const bool renaming = chkRename->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(Label16), static_cast<QWidget *>(cboFilename1),
                       static_cast<QWidget *>(cboFilename2), static_cast<QWidget *>(CboFilename3)})
        w->setVisible(renaming);
}

void frmExpl::chkSize_Click()
{
    utility::FitPreviewPicture(Image11, Image1, chkSize->isChecked());
}

void frmExpl::LoadGridThumbnails()
{
    ClearThumbnails();
    // The files of the rows shown as they are now: a sort or a change of the list while
    // the pane fills changes nothing of what it looks at.
    for (int row = 2; row < FileGrid->Rows(); ++row)
        if (!FileGrid->RowHidden(row))
            m_thumbFiles << cell(row, QStringLiteral("Location"));
    fillThumbnails(m_thumbFill);
}

// The pictures among the files shown, in the grid's order, each only listed here: its
// picture is made once it comes into view. The files are looked at a few hundred at a
// time with the window's events between, so that the first screen of a large folder
// shows while the rest is looked at.
void frmExpl::fillThumbnails(int fill)
{
    if (fill != m_thumbFill)
        return;
    constexpr int kFilesAtOnce = 500;
    busy(true);
    const qsizetype stop = qMin(m_thumbFiles.size(), m_thumbFilesSeen + kFilesAtOnce);
    for (; m_thumbFilesSeen < stop; ++m_thumbFilesSeen) {
        const QString &path = m_thumbFiles[m_thumbFilesSeen];
        // A file that is gone has no type.
        if (isPictureType(GetFileTypeName(path)))
            AddThumbnail(path, thumbnailCount());
    }
    busy(false);
    if (thumbnailsFilling()) {
        QTimer::singleShot(0, this, [this, fill] { fillThumbnails(fill); });
        return;
    }
    m_thumbFiles.clear();
    m_thumbFilesSeen = 0;
    // Without a picture listed the pane does not stay open, empty.
    if (thumbnailCount() == 0)
        showThumbnailPane(false);
    else
        fitThumbnailPane(thumbnailCount());
}

}  // namespace utility
