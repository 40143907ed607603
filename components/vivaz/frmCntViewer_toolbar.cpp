// The contact viewer's toolbar: the person's folder on the desktop with the list shown
// and the details file, and the detailed report.
#include "frmCntViewer.h"

#include "ContAddFullFirstNameWise.h"
#include "basVivaz.h"
#include "viewerRules.h"

#include "common/db/Recordset.h"
#include "common/export/GridFiles.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QSaveFile>

namespace components::vivaz {

void frmCntViewer::SSActiveToolBars1_ToolClick(const QString &id)
{
    if (id == QLatin1String("SavetoDesktop"))
        saveToDesktop();
    else if (id == QLatin1String("DetailedReport"))
        showDetailedReport();
}

// The person's folder on the desktop, with the list the grid shows and the details
// file. A folder that is there already is written into, never emptied: only the two
// files are replaced, and only when the user agrees.
void frmCntViewer::saveToDesktop()
{
    platform::Prompts &prompts = platform::services().prompts();
    if (SelectedPersonName.isEmpty()) {
        prompts.message({QStringLiteral("Please select person"), QString(), platform::Prompts::Icon::None,
                         platform::Prompts::Buttons::OK, 0});
        return;
    }
    const QString desktop = GetSpecialFolder(0);
    // A user without a desktop folder is told, rather than left with a tool that does nothing.
    if (desktop.isEmpty()) {
        prompts.inform(QStringLiteral("There is no desktop folder to save to."), QString(),
                       platform::Prompts::Icon::Exclamation);
        return;
    }
    const QString name = folderNameFor(SelectedPersonName);
    if (name.isEmpty()) {
        prompts.inform(QStringLiteral("\"%1\" cannot be the name of a folder.").arg(SelectedPersonName), QString(),
                       platform::Prompts::Icon::Exclamation);
        return;
    }
    const QString folder = desktop + QLatin1Char('/') + name;
    if (!QDir().mkpath(folder)) {
        prompts.inform(QStringLiteral("The folder \"%1\" could not be made.").arg(folder), QString(),
                       platform::Prompts::Icon::Exclamation);
        return;
    }
    const QString list = folder + QLatin1Char('/') + name + QStringLiteral(".xlsx");
    const QString details = folder + QLatin1Char('/') + name + QStringLiteral(".txt");
    if ((QFileInfo::exists(list) || QFileInfo::exists(details))
        && !prompts.askYesNo(QStringLiteral("The folder \"%1\" holds the files of an earlier save. Replace them?").arg(folder),
                             QString(), platform::Prompts::Icon::Question, 1))
        return;
    QString error;
    if (!exporting::ExportToExcel(*fgshow, list, &error))
        prompts.inform(QStringLiteral("The file \"%1\" could not be saved: %2").arg(list, error), QString(),
                       platform::Prompts::Icon::Exclamation);
    bool ok = false;
    const qint32 id = lblid->text().trimmed().toInt(&ok);
    if (ok)
        GenTextFile(id);
}

void frmCntViewer::GenTextFile(qint32 id)
{
    const QString name = folderNameFor(SelectedPersonName);
    const QString desktop = GetSpecialFolder(0);
    if (name.isEmpty() || desktop.isEmpty())
        return;
    const QString folder = desktop + QLatin1Char('/') + name;
    if (!QFileInfo(folder).isDir())
        return;
    // The user database of the program folder, on the connection the program shares.
    const db::DatabasePtr database = openContactDatabase(db::userDatabasePath());
    if (!database)
        return;
    const auto contact = db::firstRow(database->sql(), QStringLiteral("SELECT * FROM [cnt_main] WHERE id=?"), {id});
    if (!contact)
        return;
    QSaveFile file(folder + QLatin1Char('/') + name + QStringLiteral(".txt"));
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(detailsText(*contact).toUtf8());
    if (!file.commit())
        platform::services().prompts().inform(
            QStringLiteral("The file \"%1\" could not be saved: %2").arg(file.fileName(), file.errorString()), QString(),
            platform::Prompts::Icon::Exclamation);
}

// The report is for the person the card shows, whether the window opened on that
// person or the person was picked since.
void frmCntViewer::showDetailedReport()
{
    if (SelectedPersonName.isEmpty())
        return;
    ContAddFullFirstNameWise report(this);
    report.runFor(SelectedPersonName);
    report.exec();
}

}  // namespace components::vivaz
