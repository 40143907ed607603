// The copy and move panel with its name builder, the program starts and the remaining
// buttons of the window.
#include "frmExpl.h"

#include "common/frame/FrmProjectMsg.h"
#include "frmExpl_parts.h"
#include "common/ui/DesktopOpen.h"
#include "utility/frame/utilityBuild.h"

#include "common/ui/BrowseFolder.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ListRefill.h"
#include "common/ui/Sounds.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace utility {

using namespace explparts;
using Prompts = platform::Prompts;

namespace {

// Both options of the panel may stand cleared.
void clearOption(QRadioButton *option)
{
    // While auto-exclusive, Qt does not let the checked radio button be unchecked by code, so the
    // setting is lifted for the one call. It has to come back on afterwards, or Copy and Move
    // could both be checked at once.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

}  // namespace

// Builds the panel hidden and hands it back for the caller to place. The name boxes and Label16
// start hidden too; chkRename_Click shows and hides those four together, so a new widget of the
// rename row belongs in its list as well.
QWidget *frmExpl::buildCopyPanel()
{
    SSPanel1 = make<QFrame>(QStringLiteral("SSPanel1"));
    SSPanel1->setFrameStyle(QFrame::StyledPanel);
    auto *layout = new QGridLayout(SSPanel1);
    layout->addWidget(label(QStringLiteral("Label18"), QStringLiteral("Copy- Move-Rename  to selected  folder"), SSPanel1),
                      0, 0, 1, 4);
    optCopy = make<QRadioButton>(QStringLiteral("optCopy"), QStringLiteral("Copy"), SSPanel1);
    optMove = make<QRadioButton>(QStringLiteral("optMove"), QStringLiteral("Move"), SSPanel1);
    layout->addWidget(optCopy, 1, 0);
    layout->addWidget(optMove, 1, 1);
    layout->addWidget(label(QStringLiteral("Label19"), QStringLiteral("Save Files To  Path"), SSPanel1), 2, 0);
    BrowseFolder4 = make<ui::BrowseFolder>(QStringLiteral("BrowseFolder4"), SSPanel1);
    layout->addWidget(BrowseFolder4, 2, 1, 1, 3);
    Label20 = label(QStringLiteral("Label20"), QStringLiteral("New Folder Name "), SSPanel1);
    Text1 = make<QLineEdit>(QStringLiteral("Text1"), SSPanel1);
    layout->addWidget(Label20, 3, 0);
    layout->addWidget(Text1, 3, 1, 1, 3);
    chkRename = checkBox(QStringLiteral("chkRename"), QStringLiteral("Rename"), SSPanel1);
    layout->addWidget(chkRename, 4, 0);
    Label16 = label(QStringLiteral("Label16"), QStringLiteral("New Filename As"), SSPanel1);
    cboFilename1 = make<QComboBox>(QStringLiteral("cboFilename1"), SSPanel1);
    cboFilename2 = make<QComboBox>(QStringLiteral("cboFilename2"), SSPanel1);
    CboFilename3 = make<QComboBox>(QStringLiteral("CboFilename3"), SSPanel1);
    layout->addWidget(Label16, 5, 0);
    // Label16 holds column 0 of row 5, so the three boxes land in columns 1, 2 and 3, the order in
    // which BuildNewFileName reads them.
    int c = 1;
    for (QComboBox *part : {cboFilename1, cboFilename2, CboFilename3}) {
        ui::makeEditable(part);
        // The refill empties the box: a return from another window keeps what was typed.
        ui::refillOnEntry(part, [this, part] { fillNamePartList(part); }, ui::WindowReturn::DoesNotEnter);
        part->hide();
        layout->addWidget(part, 5, c++);
    }
    SSCommand10 = button(QStringLiteral("SSCommand10"), QStringLiteral("Save"), SSPanel1, QStringLiteral("Save"));
    SSCommand9 = button(QStringLiteral("SSCommand9"), QStringLiteral("Cancel"), SSPanel1, QStringLiteral("Cancel"));
    layout->addWidget(SSCommand10, 6, 2);
    layout->addWidget(SSCommand9, 6, 3);
    // The casts give the list one element type; without them the mixed label, line edit and frame
    // pointers would not deduce.
    for (QWidget *hidden : {static_cast<QWidget *>(Label20), static_cast<QWidget *>(Text1),
                            static_cast<QWidget *>(Label16), static_cast<QWidget *>(SSPanel1)})
        hidden->hide();

    connect(BrowseFolder4, &ui::BrowseFolder::folderChanged, this, &frmExpl::BrowseFolder4_Change);
    connect(chkRename, &QCheckBox::clicked, this, &frmExpl::chkRename_Click);
    connect(SSCommand10, &QPushButton::clicked, this, &frmExpl::SSCommand10_Click);
    connect(SSCommand9, &QPushButton::clicked, this, &frmExpl::SSCommand9_Click);
    return SSPanel1;
}

// Copies or moves the files of the rows in view, one after the other. A file that fails does not
// stop the run: its reason is collected and reported at the end, and files already handled stay as
// they are.
void frmExpl::SSCommand10_Click()
{
    auto &prompts = platform::services().prompts();
    const QString target = BrowseFolder4->text();
    if (target.isEmpty()) {
        prompts.message({QStringLiteral("Select Save Files To  Path "), QString(), Prompts::Icon::None});
        return;
    }
    QString destination = target;
    if (!Text1->text().isEmpty()) {
        // The name is checked before it is joined or created. As it can hold no separator, the new
        // folder is a direct child of the target: "/pics" with "May" gives "/pics/May". A folder
        // that exists already is simply used.
        if (!files::isAcceptableName(Text1->text())) {
            prompts.inform(QStringLiteral("\"%1\" cannot be a folder name: it may not be \".\" or \"..\", nor hold "
                                          "\"/\" or \"\\\".")
                               .arg(Text1->text()),
                           QString(), Prompts::Icon::Exclamation);
            return;
        }
        destination = files::joinPath(target, Text1->text());
        if (!QFileInfo(destination).isDir())
            QDir(target).mkdir(Text1->text());
    }
    // Renamed files are named after their own names, so no two of them end up with one name.
    if (chkRename->isChecked()) {
        // One box reading exactly "Filename" is enough, whichever it is. The boxes are editable,
        // so typed text counts too, but "filename" in small letters does not match.
        const bool named = cboFilename1->currentText() == QLatin1String("Filename")
            || cboFilename2->currentText() == QLatin1String("Filename")
            || CboFilename3->currentText() == QLatin1String("Filename");
        if (!named) {
            prompts.message({QStringLiteral("Select one combo for filename"), QString(), Prompts::Icon::None});
            return;
        }
    }
    // Kept in a local because resetCopyPanel clears the option before the report below picks
    // "copied" or "moved".
    const bool copying = optCopy->isChecked();
    QStringList failed;
    const int last = FileGrid->Rows() - 1;
    // File rows begin at 2, as in LoadGridThumbnails. Rows hidden by a filter are left out, so
    // what the user sees listed is what gets copied or moved.
    for (int row = 2; row <= last; ++row) {
        if (FileGrid->RowHidden(row))
            continue;
        const QString source = cell(row, QStringLiteral("Location"));
        const QString name = chkRename->isChecked() ? BuildNewFileName(row) : QFileInfo(source).fileName();
        if (!files::isAcceptableName(name)) {
            // Both texts go in with one arg call, so a "%2" inside a file's path is not taken for
            // a placeholder.
            failed << QStringLiteral("%1: \"%2\" cannot be a file name.").arg(source, name);
            continue;
        }
        QString newPath = files::joinPath(destination, name);
        bool replace = false;
        // The disk is asked anew for every row, so files written earlier in this run count as
        // well. With "/a/x.txt" and "/b/x.txt" both listed, the second meets the first one's copy
        // and the question comes up.
        if (QFileInfo::exists(newPath)) {
            if (files::samePath(newPath, source)) {
                if (!copying)
                    continue;  // it is there already
                // A file copied into its own folder gets a free name beside the original, without
                // a question.
                newPath = files::joinPath(destination, utility::freeCopyName(destination, name));
            } else {
                // Cancel skips this one file and the loop goes on with the next row; it does not
                // end the run.
                const Collision choice = askCollision(newPath);
                if (choice == Collision::Skip)
                    continue;
                if (choice == Collision::Replace)
                    replace = true;
                else
                    newPath = files::joinPath(destination, utility::freeCopyName(destination, name));
            }
        }
        // Replace is true only after a Yes for this very file.
        const auto result = copying ? files::copyFile(source, newPath, replace)
                                    : files::moveFile(source, newPath, replace);
        if (!result)
            failed << result.error;
    }
    resetCopyPanel();
    ui::playActionSound(ui::ActionSound::Save);
    if (!failed.isEmpty()) {
        // The message lists at most ten reasons but counts them all: 14 failures give "14" and ten
        // lines. The reasons are filled in by the last arg, so percent signs in file names stay
        // untouched.
        const QStringList shown = failed.mid(0, 10);
        prompts.inform(QStringLiteral("%1 of the files could not be %2:\n\n%3")
                           .arg(failed.size())
                           .arg(copying ? QStringLiteral("copied") : QStringLiteral("moved"))
                           .arg(shown.join(QLatin1Char('\n'))),
                       QString(), Prompts::Icon::Exclamation);
    }
}

void frmExpl::resetCopyPanel()
{
    BrowseFolder4->setText(QString());
    chkRename->setChecked(false);
    clearOption(optCopy);
    clearOption(optMove);
    SSPanel1->hide();
}

// Gathers what the name parts can draw on and leaves the composing to composeNewFileName. A hidden
// row gives an empty name.
QString frmExpl::BuildNewFileName(int row) const
{
    if (FileGrid->RowHidden(row))
        return QString();
    utility::NameSource source;
    source.location = cell(row, QStringLiteral("Location"));
    // A row without a readable creation date passes an invalid QDateTime; the text shown in the
    // grid goes along separately.
    source.created = rowDate(row, QStringLiteral("cDate")).value_or(QDateTime());
    source.createdText = cell(row, QStringLiteral("cDate"));
    source.modifiedText = cell(row, QStringLiteral("mDate"));
    source.today = today();
    return utility::composeNewFileName(
        {cboFilename1->currentText(), cboFilename2->currentText(), CboFilename3->currentText()}, source);
}

// Puts the panel away without touching a file; what was chosen in it is dropped.
void frmExpl::SSCommand9_Click()
{
    BrowseFolder4->setText(QString());
    Label20->hide();
    clearOption(optCopy);
    clearOption(optMove);
    chkRename->setChecked(false);
    SSPanel1->hide();
    ui::playActionSound(ui::ActionSound::Cancel);
}

void frmExpl::SSCommand5_Click()
{
    // Larrow takes the picture's path as its whole command line.
    platform::services().shell().startProgram(QStringLiteral("Larrow.exe"), {currentLocation()});
}

// The build decides between the notebook and a modal message, which holds this window until it is
// closed.
void frmExpl::SSCommand6_Click()
{
    if (utility::dravoBuild())
        OlvaneNotebook();
    else
        familyframe::FrmProjectMsg::showModal(this);
}

// Office documents are not embedded here: the document opens in its own program.
void frmExpl::SSCommand3_Click()
{
    // The path travels in the button's Tag property, which reads as an empty string when it was
    // not set. The button then gives way to OLE1, which tells whether the document opened.
    const QString path = SSCommand3->property("Tag").toString();
    SSCommand3->hide();
    const QString name = QFileInfo(path).fileName();
    const bool opened = ui::openWithDesktop(path);
    OLE1->setText(opened ? QStringLiteral("\"%1\" is open in its own program.").arg(name)
                         : QStringLiteral("No program on this system opens \"%1\".").arg(name));
    OLE1->show();
}

void frmExpl::SSCommand1_Click()
{
    // Hiding keeps the panel and its contents, so it can be shown again without being rebuilt.
    FrmProp->hide();
}

void frmExpl::SSCommand4_Click()
{
    pnlFolder->hide();
}

void frmExpl::SSCommand2_Click()
{
    // close() sends a close event first, so a handler of that event can still keep the window
    // open.
    close();
}

}  // namespace utility
