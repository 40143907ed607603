// The organizer as a window of the utility's main frame, as the Dravo program has it:
// it takes the frame's status strip over while open and hands it back when it closes,
// writes its file counts there, deletes folders, hands a document to the rich-text
// editor and registers files in the notebook.
#include "frmExpl.h"

#include "common/files/FileOperations.h"
#include "notebookLink.h"

#include "utility/frame/MDIForm1.h"
#include "utility/frame/utilityBuild.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"
#include "utility/notebook/FormNotes.h"

#include "common/ui/FlexGrid.h"
#include "common/ui/Sounds.h"
#include "platform/Services.h"

#include <QFileInfo>
#include <QLabel>
#include <QTreeWidget>

namespace utility {

using Prompts = platform::Prompts;

void frmExpl::takeOverFrame()
{
    utility::MDIForm1 &frame = utility::MDIForm1::instance();
    frame.setStatusText(QStringLiteral("File Organizer"));
    frame.showListBar(false);
    frame.showRecordText(false);
    // ID_File put the hourglass up before it opened this window.
    frame.unsetCursor();
}

void frmExpl::handFrameBack()
{
    utility::MDIForm1 &frame = utility::MDIForm1::instance();
    frame.showToolbar(true);
    frame.showListBar(true);
    frame.enableToolbar(true);
    frame.showRecordText(true);
    frame.showFileCount(false);
    frame.setStatusText(QString());
}

void frmExpl::ShowFileCount(std::optional<int> count)
{
    if (!utility::dravoBuild())
        return;
    utility::MDIForm1::instance().setFileCountText(QStringLiteral("Total File  ")
                                               + (count ? QString::number(*count) : QString()));
}

int frmExpl::shownFileRows() const
{
    int shown = 0;
    for (int row = 2; row < FileGrid->Rows(); ++row)
        if (!FileGrid->RowHidden(row))
            ++shown;
    return shown;
}

// The folder goes to the Trash with all it holds; its node goes only with it.
bool frmExpl::DeleteFolder()
{
    QTreeWidgetItem *node = tvFolder->currentItem();
    const QString path = node ? nodePath(node) : QString();
    auto &services = platform::services();
    if (!services.prompts().askYesNo(QStringLiteral("Are you sure want to delete the folder ") + path, QString(),
                                     Prompts::Icon::Question, 1))
        return false;
    if (path.isEmpty())
        return false;
    const QString failure = QStringLiteral("The folder \"%1\" could not be deleted: it may be in use, or this "
                                           "user may not remove it.")
                                .arg(path);
    const files::FileResult trashed =
        QFileInfo(path).isDir() ? files::moveToTrash(path, failure) : files::FileResult::failure(failure);
    if (!trashed) {
        services.prompts().inform(trashed.error, QString(), Prompts::Icon::Exclamation);
        return false;
    }
    for (auto it = m_nodes.begin(); it != m_nodes.end();) {
        if (it.key() == path || files::isInside(it.key(), path))
            it = m_nodes.erase(it);
        else
            ++it;
    }
    delete node;
    return true;
}

// The editor runs modally once the organizer has closed; the program goes on after it.
void frmExpl::EditDocument(const QString &path)
{
    utility::CallingFormName = QStringLiteral("FileOrg");
    utility::NoteDocumentPath = path;
    ui::playActionSound(ui::ActionSound::Edit);
    if (!close())
        return;
    utility::showWindow(QStringLiteral("FrmRtfEdit"), true);
}

void frmExpl::OlvaneNotebook()
{
    const QString path = LblPath->text();
    auto &prompts = platform::services().prompts();
    if (path.isEmpty())
        return;
    const QString problem = db::userDatabaseProblem();
    const utility::Registered registered =
        utility::UserDatabase && !utility::UserDatabase->isReadOnly()
            ? utility::registerInNotebook(utility::UserDatabase->sql(), path)
            : utility::Registered{db::Written::refused(
                                        problem.isEmpty() ? QStringLiteral("The user database cannot be written.") : problem),
                                    QString()};
    if (!registered.written) {
        prompts.inform(QStringLiteral("\"%1\" could not be added to the notebook.\n\n").arg(path)
                           + registered.written.message(),
                       QString(), Prompts::Icon::Exclamation);
        return;
    }
    if (!close())
        return;
    auto *notes = qobject_cast<utility::FormNotes *>(utility::showWindow(QStringLiteral("FormNotes"), false));
    ui::FlexGrid *list = notes ? notes->findChild<ui::FlexGrid *>(QStringLiteral("grid1")) : nullptr;
    if (!list)
        return;
    const int pathColumn = list->ColIndex(QStringLiteral("Path"));
    const int nameColumn = list->ColIndex(QStringLiteral("DocumentName"));
    if (pathColumn < 0)
        return;
    for (int row = 1; row < list->Rows(); ++row) {
        if (list->TextMatrix(row, pathColumn) == registered.path) {
            list->setRow(row);
            if (nameColumn >= 0)
                list->setCol(nameColumn);
            return;
        }
    }
}

}  // namespace utility
