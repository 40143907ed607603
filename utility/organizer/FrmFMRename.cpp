/*
 * A dialog that gives the files marked in a grid new names made of up to three fields and a last
 * part, either in place or as copies in a chosen folder. The field boxes refill their lists on
 * entry through FillFieldList. CmdSave_Click then carries the work: it reads the marked rows, has
 * massrename make a plan, checks the plan and the user database, asks the user and only then runs
 * it. Every return before that run leaves the dialog open and the files as they were.
 */
#include "FrmFMRename.h"

#include "common/ui/BrowseFolder.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/HelpTip.h"
#include "common/ui/Icons.h"
#include "common/ui/ListRefill.h"
#include "common/ui/Sounds.h"
#include "organizerGrid.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScrollBar>
#include <QAbstractItemView>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace utility {

using Prompts = platform::Prompts;

// A null grid is allowed and counts as one without marked rows. Form_Load comes last, once all the
// widgets exist.
FrmFMRename::FrmFMRename(ui::FlexGrid *fileGrid, QWidget *parent)
    : QDialog(parent)
    , m_grid(fileGrid)
{
    setObjectName(QStringLiteral("FrmFMRename"));
    setWindowTitle(QStringLiteral("File Rename"));
    setModal(true);

    auto *panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("panel"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto *layout = new QVBoxLayout(panel);

    auto *top = new QHBoxLayout;
    lblTitle = new QLabel(QStringLiteral("Auto rename file"), panel);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont bold = lblTitle->font();
    bold.setBold(true);
    lblTitle->setFont(bold);
    lblTitle->setAlignment(Qt::AlignCenter);
    CmdClose = new QPushButton(QStringLiteral("X"), panel);
    CmdClose->setObjectName(QStringLiteral("CmdClose"));
    CmdClose->setToolTip(QStringLiteral("Close"));
    CmdClose->setFixedWidth(CmdClose->sizeHint().height());
    top->addWidget(lblTitle, 1);
    top->addWidget(CmdClose);
    layout->addLayout(top);

    lblInstruction = new QLabel(QStringLiteral("Select new file name to Auto rename from File Manager"), panel);
    lblInstruction->setObjectName(QStringLiteral("lblInstruction"));
    layout->addWidget(lblInstruction);

    // The four boxes lie in one row, with "-" between them as in the names they make.
    auto *fields = new QGridLayout;
    // The captions lie in row 0 and the boxes in row 1. Boxes take the even columns, and each box
    // after the first also puts a "-" in the column to its left, here 1, 3 and 5.
    auto makeBox = [&](const char *name, const char *caption, int column) {
        auto *box = new QComboBox(panel);
        box->setObjectName(QString::fromLatin1(name));
        ui::makeEditable(box);
        box->setMinimumContentsLength(14);
        auto *label = new QLabel(QString::fromLatin1(caption), panel);
        fields->addWidget(label, 0, column);
        fields->addWidget(box, 1, column);
        if (column > 0)
            fields->addWidget(new QLabel(QStringLiteral("-"), panel), 1, column - 1, Qt::AlignRight);
        return box;
    };
    Combo1 = makeBox("Combo1", "Field 1", 0);
    Combo3 = makeBox("Combo3", "Field 2", 2);
    Combo4 = makeBox("Combo4", "Field 3", 4);
    // Combo2 stands last in the row despite its number, and it is made last because the Tab key
    // follows the order of creation.
    Combo2 = makeBox("Combo2", "New File Name", 6);
    Combo2->addItems({QStringLiteral("Random"), QStringLiteral("File Name")});
    // Index 1 is "File Name", the same text CmdSave_Click puts back when the box was emptied.
    Combo2->setCurrentIndex(1);
    layout->addLayout(fields);

    auto *row = new QHBoxLayout;
    LblFileName = new QLabel(panel);
    LblFileName->setObjectName(QStringLiteral("LblFileName"));
    CmdSave = new QPushButton(ui::themeIcon(QStringLiteral("document-save")), QString(), panel);
    CmdSave->setObjectName(QStringLiteral("CmdSave"));
    CmdSave->setToolTip(QStringLiteral("Rename"));
    CmdHelp = new QPushButton(ui::themeIcon(QStringLiteral("help-browser")), QString(), panel);
    CmdHelp->setObjectName(QStringLiteral("CmdHelp"));
    row->addWidget(LblFileName, 1);
    row->addWidget(CmdHelp);
    row->addWidget(CmdSave);
    layout->addLayout(row);

    // Copy mode: the target folder and whether the notebook follows the copies.
    auto *copyRow = new QHBoxLayout;
    optCopyRename = new QRadioButton(QStringLiteral("Copy and Rename"), panel);
    optCopyRename->setObjectName(QStringLiteral("optCopyRename"));
    optRename = new QRadioButton(QStringLiteral("Rename existing File"), panel);
    optRename->setObjectName(QStringLiteral("optRename"));
    // Radio buttons with the same parent exclude each other, so checking this one makes renaming
    // the mode the dialog opens in.
    optRename->setChecked(true);
    optRename->hide();
    auto *folderLabel = new QLabel(QStringLiteral("Select Path To Coy"), panel);
    BrowseFolder2 = new ui::BrowseFolder(panel);
    BrowseFolder2->setObjectName(QStringLiteral("BrowseFolder2"));
    chkUpdate = new QCheckBox(QStringLiteral("Update Database Links"), panel);
    chkUpdate->setObjectName(QStringLiteral("chkUpdate"));
    copyRow->addWidget(optCopyRename);
    copyRow->addWidget(optRename);
    copyRow->addWidget(folderLabel);
    copyRow->addWidget(BrowseFolder2, 1);
    copyRow->addWidget(chkUpdate);
    layout->addLayout(copyRow);

    // What a field box offers depends on the other two, so its list is rebuilt each time it is
    // entered. Combo2 is left out because its entries are fixed.
    for (QComboBox *box : {Combo1, Combo3, Combo4})
        ui::refillOnEntry(box, [this, box] {
            FillFieldList(box);
            if (box == Combo4)
                update();
        });
    connect(CmdSave, &QPushButton::clicked, this, &FrmFMRename::CmdSave_Click);
    connect(CmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // The lambda captures nothing, so UserDatabase does not belong to this one dialog object. A
    // null database leaves the present connection in place.
    ui::attachHelpTip(CmdHelp, QStringLiteral("UTL0037"), [](const db::DatabasePtr &database) {
        if (database)
            UserDatabase = database;
    });

    Form_Load();
}

// If no database can be opened, UserDatabase keeps its earlier value. The one opened may be
// read-only, which CmdSave_Click checks before it changes files.
void FrmFMRename::Form_Load()
{
    if (auto database = db::openUserDatabaseOrReadOnly())
        UserDatabase = database;
}

// The box must be Combo1, Combo3 or Combo4; then the list holds just the texts of the other two,
// in screen order. For Combo3 these are the texts of Combo1 and Combo4.
void FrmFMRename::FillFieldList(QComboBox *box)
{
    QStringList others;
    for (QComboBox *other : {Combo1, Combo3, Combo4})
        if (other != box)
            others << other->currentText();
    // Refilling the list must not take away what the box shows.
    const QString shown = box->currentText();
    box->clear();
    box->addItems(massrename::offeredChoices(others[0], others[1]));
    // A text typed freely is not in the list, so findText gives -1 and setting that index empties
    // the edit field. The text is therefore put back after the index, not before it.
    box->setCurrentIndex(box->findText(shown, Qt::MatchExactly | Qt::MatchCaseSensitive));
    box->setEditText(shown);
    // The list is as wide as its longest entry, however narrow the box.
    QAbstractItemView *list = box->view();
    // The scroll bar and both frame edges are added to the entry's width, as they would otherwise
    // cover the end of the longest entry.
    list->setMinimumWidth(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width()
                          + 2 * list->frameWidth());
}

QList<massrename::FileRow> FrmFMRename::markedRows() const
{
    QList<massrename::FileRow> rows;
    if (!m_grid)
        return rows;
    // The cells are fetched by column key, so moving grid columns does no harm, but their order
    // here must match the fields of FileRow. Rows hidden by a filter can be among the marked ones.
    for (int row : markedFileRows(*m_grid))
        rows << massrename::FileRow{cellByKey(*m_grid, row, QStringLiteral("Location")),
                                    cellByKey(*m_grid, row, QStringLiteral("mDate")),
                                    cellByKey(*m_grid, row, QStringLiteral("cDate")),
                                    cellByKey(*m_grid, row, QStringLiteral("Ext"))};
    return rows;
}

// The order of the steps matters: whatever can refuse or be cancelled comes before
// massrename::run, the only call here that changes files.
void FrmFMRename::CmdSave_Click()
{
    auto &prompts = platform::services().prompts();
    if (Combo2->currentText().isEmpty())
        Combo2->setEditText(QStringLiteral("File Name"));
    const massrename::Mode mode = optCopyRename->isChecked() ? massrename::Mode::Copy : massrename::Mode::Rename;
    const QString folder = BrowseFolder2->text();
    // The folder counts only for copying. One made of blanks is treated as missing, and a path
    // that leads to a file is turned down like one that does not exist.
    if (mode == massrename::Mode::Copy) {
        if (folder.trimmed().isEmpty()) {
            prompts.inform(QStringLiteral("Choose the folder to copy the files to."), QString(),
                           Prompts::Icon::Exclamation);
            return;
        }
        if (!QFileInfo(folder).isDir()) {
            prompts.inform(QStringLiteral("The folder %1 does not exist.").arg(folder), QString(),
                           Prompts::Icon::Exclamation);
            return;
        }
    }

    // The boxes are passed in screen order, with Combo2 last, not in the order of their numbers.
    const massrename::NameBoxes boxes{Combo1->currentText(), Combo3->currentText(), Combo4->currentText(),
                                      Combo2->currentText()};
    const massrename::Plan plan = massrename::makePlan(markedRows(), boxes, mode, folder, m_random);
    // The label shows the last planned name as a sample, even if the plan is refused just below.
    if (!plan.steps.isEmpty())
        LblFileName->setText(plan.steps.last().newName);
    // Every new name is checked before the first file changes, so a clash changes nothing.
    if (plan.refused()) {
        prompts.inform(massrename::refusalMessage(plan, mode), QString(), Prompts::Icon::Exclamation);
        return;
    }

    // The notebook's records follow the files: a user database that can only be read
    // refuses before any file changes.
    const bool followed = mode == massrename::Mode::Rename || chkUpdate->isChecked();
    if (followed && UserDatabase && UserDatabase->isReadOnly()) {
        prompts.inform(db::userDatabaseProblem()
                           + QStringLiteral("\n\nThe notebook could not follow the new names, so no file was %1.")
                                 .arg(mode == massrename::Mode::Rename ? QStringLiteral("renamed") : QStringLiteral("copied")),
                       QString(), Prompts::Icon::Exclamation);
        return;
    }
    // A run can change many more files than the filtered grid shows: the user hears how many first.
    if (m_grid) {
        // The marked rows are counted again from the grid, hidden ones separately: with 40 marked
        // and 25 of them filtered out, the question is given 40 and 25. With none marked no
        // question is asked, and a "no" leaves the dialog open.
        const QList<int> marked = markedFileRows(*m_grid);
        const auto hidden = std::count_if(marked.cbegin(), marked.cend(), [this](int row) { return m_grid->RowHidden(row); });
        if (!marked.isEmpty()
            && !prompts.askYesNo(massrename::confirmMessage(int(marked.size()), int(hidden), mode, folder)))
            return;
    }
    const massrename::Outcome outcome = massrename::run(plan, mode, chkUpdate->isChecked(), UserDatabase);
    // Complete means that the run did not fail and left no file undone. This decides the icon and
    // the sound, but not the closing: accept() follows a partial run too, after its message has
    // been shown.
    const bool complete = !outcome.failed && outcome.notDone.isEmpty();
    prompts.inform(massrename::outcomeMessage(outcome, mode), QString(),
                   complete ? Prompts::Icon::Information : Prompts::Icon::Exclamation);
    accept();
    if (complete)
        ui::playActionSound(ui::ActionSound::Save);
}

}  // namespace utility
