// Two panels over the document view: removing every link from the register (the files
// stay), and scanning a folder for text files to link.
#include "FormNotes.h"

#include "notesRegister.h"

#include "common/files/FolderWalker.h"
#include "common/ui/Twips.h"
#include "common/ui/WaitCursor.h"
#include "platform/Services.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>

namespace utility {

using Prompts = platform::Prompts;

namespace {

// Makes a label that belongs to parent, which deletes it as a Qt child, and places it by a
// rectangle given in twips. Word wrap is on because the longer texts have to break inside their
// rectangle. The label is returned so that a caller can change it further, as the scan title is
// made bold.
QLabel *wrapped(QWidget *parent, const QString &name, const QString &text, const QRect &twips)
{
    auto *l = ui::placeTwips(new QLabel(text, parent), name, twips);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// Fills PnlDel and FrmScan, which both have to exist already because the controls are created as
// their children. Run it once per form: a second run would add a second set of controls and
// connections.
void FormNotes::buildRemoveAndScan()
{
    Label31 = wrapped(PnlDel, QStringLiteral("Label31"),
                      QStringLiteral("This will delete all links of text files from Olvane Notebook Program. However "
                                     "original files will remain as it is in there original location."),
                      {180, 360, 5040, 900});
    CmdRemove = ui::placeTwips(new QPushButton(QStringLiteral("Delete All"), PnlDel), QStringLiteral("CmdRemove"),
                               1800, 1440, 1500, 420);
    dxColorBtn1 = ui::placeTwips(new QPushButton(QStringLiteral("x"), PnlDel), QStringLiteral("dxColorBtn1"),
                                 5040, 60, 300, 300);
    dxColorBtn1->setToolTip(QStringLiteral("Close"));
    connect(CmdRemove, &QPushButton::clicked, this, &FormNotes::CmdRemove_Click);
    connect(dxColorBtn1, &QPushButton::clicked, PnlDel, &QWidget::hide);

    auto *title = wrapped(FrmScan, QStringLiteral("FrmScanTitle"), QStringLiteral("Olvane Notebook - Scan File"),
                          {180, 120, 4800, 300});
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    wrapped(FrmScan, QStringLiteral("FrmScanSelect"), QStringLiteral("Select"), {180, 600, 800, 300});
    FolderView = ui::placeTwips(new QLineEdit(FrmScan), QStringLiteral("FolderView"), 1000, 570, 3700, 330);
    CmdFolderView = ui::placeTwips(new QPushButton(QStringLiteral("..."), FrmScan), QStringLiteral("CmdFolderView"),
                                   4760, 570, 450, 330);
    CmdFolderView->setToolTip(QStringLiteral("Browse"));
    wrapped(FrmScan, QStringLiteral("FrmScanText"),
            QStringLiteral("This will scan drive/folder for all available text files (*.txt,*.rtf) & link them automatically"),
            {180, 1080, 5040, 600});
    pb1 = ui::placeTwips(new QProgressBar(FrmScan), QStringLiteral("pb1"), 180, 1800, 5040, 300);
    // Stays hidden until CmdScan_Click shows it for the length of a walk.
    pb1->hide();
    CmdScan = ui::placeTwips(new QPushButton(QStringLiteral("Scan"), FrmScan), QStringLiteral("CmdScan"),
                             2400, 2400, 1200, 420);
    CmdScanClose = ui::placeTwips(new QPushButton(QStringLiteral("x"), FrmScan), QStringLiteral("CmdScanClose"),
                                  5040, 60, 300, 300);
    CmdScanClose->setToolTip(QStringLiteral("Close"));
    // When the folder prompt gives no value, the text already in FolderView stays as it was.
    connect(CmdFolderView, &QPushButton::clicked, this, [this] {
        if (const auto chosen = platform::services().prompts().chooseFolder(QStringLiteral("Select"), FolderView->text()))
            FolderView->setText(*chosen);
    });
    connect(CmdScan, &QPushButton::clicked, this, &FormNotes::CmdScan_Click);
    // Closing stops a scan under way; what it found so far is not linked.
    connect(CmdScanClose, &QPushButton::clicked, this, [this] {
        // The walker is created further down, after this connection. That works because the lambda
        // holds this and reads m_scanWalker only when the button is clicked.
        m_scanWalker->cancel();
        FrmScan->hide();
    });
    m_scanWalker = new files::FolderWalker(this);
}

// The register is asked for again after a failed deletion too, so the refresh at the end runs on
// both paths. Only a refusal by refusedForDatabase leaves without it.
void FormNotes::CmdRemove_Click()
{
    if (refusedForDatabase())
        return;
    if (const db::Written removed = utility::deleteAllRows(NotesDb->sql()); !removed)
        platform::services().prompts().inform(QStringLiteral("The links could not be deleted.\n\n") + removed.message(),
                                              QString(), Prompts::Icon::Exclamation);
    CmdRefresh_Click();
}

// Collects the matching files first and links them in one call afterwards, so a walk that is
// cancelled or refused leaves the register untouched. The folder is copied out of the box at the
// start, and typing there during the walk doesn't change what is searched.
void FormNotes::CmdScan_Click()
{
    const QString folder = FolderView->text();
    // The Close button can cancel a walk under way, so clicks are handled while it runs. This
    // stops a second click on Scan from starting another walk inside the first.
    if (m_scanWalker->isRunning())
        return;
    if (refusedForDatabase())
        return;
    const ui::WaitCursor wait;
    // The dot and the end anchor make only the last extension count: "NOTES.TXT" and "a.rtf"
    // match, "a.txt.bak" does not.
    static const QRegularExpression textFile(QStringLiteral("\\.(txt|rtf)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    QPointer<FormNotes> self(this);
    // The bar runs while the folders are searched, and is full once the files are taken.
    pb1->setRange(0, 0);
    pb1->show();
    const auto result = m_scanWalker->walk(folder, [&found](const files::FolderVisit &visit) {
        // The name is joined to the path with no separator, so visit.path has to end in one:
        // "C:/docs/" and "a.txt" give "C:/docs/a.txt".
        for (const QFileInfo &f : visit.files)
            if (textFile.match(f.fileName()).hasMatch())
                found << visit.path + f.fileName();
    });
    // The form may be destroyed during the walk. The QPointer is then null, and touching pb1 or
    // another member would use a dead object, so this test has to come before them.
    if (!self)
        return;
    pb1->hide();
    if (result == files::FolderWalker::Result::Cancelled || result == files::FolderWalker::Result::Refused)
        return;
    if (result == files::FolderWalker::Result::NoFolder) {
        platform::services().prompts().inform(QStringLiteral("Please select a folder to scan."), QString(),
                                              Prompts::Icon::Information);
        return;
    }
    pb1->setRange(0, int(found.size()));
    pb1->setValue(int(found.size()));
    // An empty list is passed on as well. The refresh below follows whether or not the linking
    // succeeded.
    if (const db::Written linked = utility::linkScannedFiles(NotesDb->sql(), found); !linked)
        platform::services().prompts().inform(
            QStringLiteral("The files found could not be linked.\n\n") + linked.message(), QString(),
            Prompts::Icon::Exclamation);
    CmdRefresh_Click();
}

}  // namespace utility
