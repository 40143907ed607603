// The folder figures under the grid (size, sub-folders, files), the folder
// properties panel and the folder report of the Print tool.
#include "frmExpl.h"

#include "ReportFolder.h"
#include "folderReport.h"
#include "frmExpl_parts.h"
#include "utility/frame/utilityModule.h"

#include "common/files/FolderWalker.h"
#include "common/text/PathNames.h"
#include "common/ui/Icons.h"
#include "common/ui/LongJob.h"
#include "platform/Services.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTreeWidget>
#include <limits>

namespace utility {

using namespace explparts;

// Walks a folder once and puts the size and counts it finds in the strip under the grid, in a
// properties panel or in a report. The two build methods make the labels first, and the other
// methods fill them. The walks share m_walker and let the window run meanwhile, so the methods
// that walk check afterwards that the window still exists and that no newer command is waiting in
// m_deferredWalk before they touch a label. The strip's labels are set from a FolderSurvey by
// showFolderFigures, and again from the report's own figures after a Print.
QWidget *frmExpl::buildFigures()
{
    pnlFile = make<QFrame>(QStringLiteral("pnlFile"));
    auto *layout = new QHBoxLayout(pnlFile);
    layout->setContentsMargins(0, 0, 0, 0);
    SSFrame2 = make<QFrame>(QStringLiteral("SSFrame2"), pnlFile);
    SSFrame2->setFrameStyle(QFrame::StyledPanel);
    auto *figures = new QHBoxLayout(SSFrame2);
    figures->setContentsMargins(4, 2, 4, 2);
    chkFolder = checkBox(QStringLiteral("chkFolder"), QStringLiteral("Include Sub Sub Folder"), SSFrame2);
    lblFolder = make<QLabel>(QStringLiteral("lblFolder"), SSFrame2);
    lblSubFolder = make<QLabel>(QStringLiteral("lblSubFolder"), SSFrame2);
    lblFiles = make<QLabel>(QStringLiteral("lblFiles"), SSFrame2);
    figures->addWidget(chkFolder);
    figures->addWidget(new QLabel(QStringLiteral("Folder Size"), SSFrame2));
    figures->addWidget(lblFolder);
    figures->addWidget(new QLabel(QStringLiteral("Sub Folder"), SSFrame2));
    figures->addWidget(lblSubFolder);
    figures->addWidget(new QLabel(QStringLiteral("Files"), SSFrame2));
    figures->addWidget(lblFiles);
    layout->addWidget(SSFrame2);
    layout->addWidget(new QLabel(QStringLiteral("Current Folder"), pnlFile));
    lblCurrentFolder = make<QLabel>(QStringLiteral("lblCurrentFolder"), pnlFile);
    lblCurrentFolder->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblCurrentFolder, 1);
    pnlFile->hide();
    // The clicked signal comes from the user and not from setChecked, so BrowseFolder1_Change can
    // clear the box for a new folder without running chkFolder_Click and walking the folder again.
    connect(chkFolder, &QCheckBox::clicked, this, &frmExpl::chkFolder_Click);
    return pnlFile;
}

// The panel starts hidden and empty; showFolderProperties fills its labels and then shows it.
QWidget *frmExpl::buildFolderPanel()
{
    pnlFolder = make<QFrame>(QStringLiteral("pnlFolder"));
    pnlFolder->setFrameStyle(QFrame::StyledPanel);
    auto *layout = new QGridLayout(pnlFolder);
    layout->addWidget(new QLabel(QStringLiteral("Folder Properties"), pnlFolder), 0, 0, 1, 2);
    SSCommand4 = button(QStringLiteral("SSCommand4"), QString(), pnlFolder, QStringLiteral("Close"));
    SSCommand4->setIcon(ui::themeIcon(QStringLiteral("window-close")));
    layout->addWidget(SSCommand4, 0, 2);
    lblFolderName = make<QLabel>(QStringLiteral("lblFolderName"), pnlFolder);
    txtFolderLocation = make<QLineEdit>(QStringLiteral("txtFolderLocation"), pnlFolder);
    // Read-only still lets the user select and copy a long path, which the field can scroll.
    txtFolderLocation->setReadOnly(true);
    lblFoldercDate = make<QLabel>(QStringLiteral("lblFoldercDate"), pnlFolder);
    lblFolderSize = make<QLabel>(QStringLiteral("lblFolderSize"), pnlFolder);
    lblFolderContains = make<QLabel>(QStringLiteral("lblFolderContains"), pnlFolder);
    const QList<QPair<QString, QWidget *>> rows = {
        {QStringLiteral("Name"), lblFolderName},        {QStringLiteral("Location"), txtFolderLocation},
        {QStringLiteral("Created"), lblFoldercDate},    {QStringLiteral("Size"), lblFolderSize},
        {QStringLiteral("Contains"), lblFolderContains},
    };
    // Row 0 holds the title and the close button, so the captions start at row 1. A value spans
    // columns 1 and 2 and so reaches under the button.
    int r = 1;
    for (const auto &[caption, value] : rows) {
        layout->addWidget(new QLabel(caption, pnlFolder), r, 0);
        layout->addWidget(value, r, 1, 1, 2);
        ++r;
    }
    pnlFolder->hide();
    connect(SSCommand4, &QPushButton::clicked, this, &frmExpl::SSCommand4_Click);
    return pnlFolder;
}

// Measures a folder whose files are already listed, or clears the figures if it is not there. Use
// listAndMeasure to fill the list in the same walk.
void frmExpl::ShowFolderInfo(const QString &path)
{
    // The figures of another folder are never shown beside this one.
    if (!QFileInfo(path).isDir()) {
        for (QLabel *figure : {lblFolder, lblSubFolder, lblFiles})
            figure->clear();
        return;
    }
    // A volume's size is its capacity: it is walked over only to be counted at every depth.
    if (utility::volumeCapacity(path) && !chkFolder->isChecked()) {
        // With the box unchecked, showFolderFigures reads the direct counts and takes the size
        // from the capacity, so the empty parts and the zero given here are not shown.
        showFolderFigures(path, {{}, utility::directContents(path), {}, 0});
        return;
    }
    QPointer<frmExpl> self(this);
    const std::optional<utility::FolderSurvey> survey = utility::surveyFolder(*m_walker, path);
    // The order matters: self is tested first, because m_deferredWalk is a member and must not be
    // read once the window is gone.
    if (!self || m_deferredWalk || !survey)
        return;
    showFolderFigures(path, *survey);
}

// The folder's files are listed from the first step of the walk that measures it: the
// folder is read once, and its list shows before the folders below it are counted.
void frmExpl::listAndMeasure(const QString &folder)
{
    // Neither case is measured here: ShowFolderInfo clears the figures of a missing folder and
    // shows a volume's capacity.
    if (!QFileInfo(folder).isDir() || utility::volumeCapacity(folder)) {
        ListFolderFiles(folder);
        ShowFolderInfo(folder);
        return;
    }
    QPointer<frmExpl> self(this);
    utility::FolderSurvey survey;
    // The callback holds survey and folder by reference, which works because walk returns only
    // when the walking is over.
    const auto walked = m_walker->walk(folder, [this, &survey, &folder](const files::FolderVisit &visit) {
        survey.add(visit);
        // Depth 0 is the chosen folder itself; deeper visits add to the survey but must not
        // replace the list.
        if (visit.depth == 0)
            listFiles(folder, utility::listedFiles(visit.files));
    });
    // A walk that did not complete has partial totals, so they are not shown; the files listed at
    // depth 0 stay.
    if (!self || m_deferredWalk || walked != files::FolderWalker::Result::Completed)
        return;
    showFolderFigures(folder, survey);
}

// Expects a finished survey. The check box changes the two counts but not the size.
void frmExpl::showFolderFigures(const QString &path, const utility::FolderSurvey &survey)
{
    // The limit is 2147483647 bytes: that capacity is still formatted, while 2147483648 is written
    // out as digits.
    if (const auto capacity = utility::volumeCapacity(path)) {
        // A volume shows its capacity; beyond 2 GB as plain bytes.
        lblFolder->setText(*capacity <= std::numeric_limits<qint32>::max() ? text::FormatFileSize(*capacity)
                                                                           : QString::number(*capacity));
    } else {
        lblFolder->setText(text::FormatFileSize(survey.size));
    }
    // For a folder with 2 sub-folders, one of them holding 3 more, the unchecked box gives 2 and
    // the checked box gives 5.
    const utility::FolderCounts &counts = chkFolder->isChecked() ? survey.below : survey.direct;
    lblSubFolder->setText(QString::number(counts.folders));
    lblFiles->setText(QString::number(counts.files));
}

// Describes the folder named in the strip's label, whatever the tree has selected.
void frmExpl::showFolderProperties()
{
    // Deferred before the label is read, so the later run describes the folder current by then.
    if (deferWhileWalking([this] { showFolderProperties(); }))
        return;
    QPointer<frmExpl> self(this);
    const QString folder = lblCurrentFolder->text();
    const QFileInfo info(folder);
    // A root such as "/" has no file name, so its whole path stands as the name.
    lblFolderName->setText(info.fileName().isEmpty() ? folder : info.fileName());
    txtFolderLocation->setText(folder);
    // Some file systems record no creation time; the last change then stands in for it.
    const QDateTime born = info.birthTime().isValid() ? info.birthTime() : info.lastModified();
    lblFoldercDate->setText(QLocale().toString(born, QLocale::ShortFormat));
    // One walk gives the size and the counts.
    const std::optional<utility::FolderSurvey> survey = utility::surveyFolder(*m_walker, folder);
    if (!self || m_deferredWalk)
        return;
    if (survey) {
        lblFolderSize->setText(text::FormatFileSize(survey->size));
        lblFolderContains->setText(utility::folderContentsText(survey->below));
    } else {
        lblFolderContains->clear();
    }
    // Shown after the walk, so the panel does not open with the figures still being counted.
    pnlFolder->show();
}

// The report of the folder chosen last, in the folder box or the tree. Only a report
// just written is shown; where none could be made the user is told why.
void frmExpl::printFolderReport()
{
    // Tested before the deferral: BuildDatabaseView sets this mode ahead of its scan, so Print
    // during that scan returns here and is not queued.
    if (utility::OrganizerViewMode == QLatin1String("Database"))
        return;
    if (deferWhileWalking([this] { printFolderReport(); }))
        return;
    QPointer<frmExpl> self(this);
    // A copy, since another command may change SelectFolderGroup while the report is made, and the
    // messages below must name the folder reported on.
    const QString folder = SelectFolderGroup;
    busy(true);
    const utility::FolderReportOutcome built =
        utility::BuildFolderReport(folder, chkFolder->isChecked(), *m_walker, [this](const auto &job) {
            return ui::runLongJob(this, QStringLiteral("Writing the folder report..."), job);
        });
    busy(false);
    if (!self)
        return;
    // Done before the result is judged, so figures already worked out reach the strip even if the
    // report then failed.
    if (built.figures) {
        // A size that could not be read leaves the size shown before.
        if (!built.figures->size.isEmpty())
            lblFolder->setText(built.figures->size);
        lblSubFolder->setText(QString::number(built.figures->subFolders));
        lblFiles->setText(QString::number(built.figures->files));
    }
    auto &prompts = platform::services().prompts();
    using Result = utility::FolderReportResult;
    // Built is the one result that goes on below, where built.figures is dereferenced; a new
    // result needs its own return here.
    switch (built.result) {
    case Result::Built: break;
    case Result::Cancelled:
    case Result::Refused: return;  // a walk stopped for a newer command shows no report
    case Result::NoPath:
        prompts.inform(QStringLiteral("Choose the folder to report on first, in the folder box or the folder tree."));
        return;
    case Result::NoFolder:
        prompts.inform(QStringLiteral("The folder %1 is not there, so no report was made.").arg(folder), QString(),
                       platform::Prompts::Icon::Exclamation);
        return;
    case Result::DatabaseFailed:
        prompts.inform(QStringLiteral("The report of %1 could not be written to the database, so no report was made.\n\n")
                               .arg(folder)
                           + built.written.message(),
                       QString(), platform::Prompts::Icon::Exclamation);
        return;
    }
    // The report is written by now, but a newer command is waiting, so no window opens in its way.
    if (m_deferredWalk)
        return;
    // A report window open already shows the report just written.
    if (auto *window = dynamic_cast<ReportFolder *>(openOrganizerWindow(QStringLiteral("ReportFolder"), false)))
        window->showReport(*built.figures);
}

}  // namespace utility
