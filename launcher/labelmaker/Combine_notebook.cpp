// The school notebook label page: showing, saving and cancelling an entry, its two
// colours and its logo.
#include "Combine.h"

#include "common/ui/EditableCombo.h"
#include "common/ui/EntrySession.h"
#include "common/ui/KeyPressFilter.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace launcher {

namespace {

const QString kNullField = QStringLiteral("Field cannot be null");

QLabel *caption(QWidget *page, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, page);
    l->setGeometry(ui::twipsRect(left, top + 45, 1300, 300));
    return l;
}

// Here the width is fixed, as the values on this page all have the same room.
QLabel *viewValue(QWidget *frame, const char *name, int left, int top)
{
    auto *l = new QLabel(frame);
    l->setObjectName(QLatin1String(name));
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 128);"));
    l->setGeometry(ui::twipsRect(left, top + 45, 5400, 300));
    return l;
}

}  // namespace

// Builds the boxes first and the view after them, so that the view is stacked on top, and creates
// the session last because its setup takes pointers to the finished widgets.
void Combine::buildNotebookPage()
{
    QWidget *page = SSActiveTabPanel2;
    Label1 = new QLabel(QStringLiteral("For School Notebook only"), page);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setBold(true);
    heading.setItalic(true);
    Label1->setFont(heading);
    Label1->setGeometry(ui::twipsRect(500, 250, 5000, 330));

    // The combo boxes are editable, so a value that is not in their list can be typed; the code
    // therefore reads and writes their text rather than a chosen index.
    const auto combo = [page](const char *name, int top, int width) {
        auto *c = new QComboBox(page);
        c->setObjectName(QLatin1String(name));
        ui::makeEditable(c);
        c->setGeometry(ui::twipsRect(1800, top, width, 390));
        ui::setKeyPressFilter(c, ui::apostropheRule());
        return c;
    };
    caption(page, QStringLiteral("Name"), 500, 900);
    DBCombo1 = combo("DBCombo1", 900, 5400);
    caption(page, QStringLiteral("Grade/Class"), 500, 1400);
    DbcfClass = combo("DbcfClass", 1400, 1800);
    caption(page, QStringLiteral("Section"), 500, 1900);
    DbcfSection = combo("DbcfSection", 1900, 1800);
    caption(page, QStringLiteral("Subject"), 500, 2400);
    DbcfSubject = combo("DbcfSubject", 2400, 5400);
    caption(page, QStringLiteral("School"), 500, 2900);
    DbcfSchool = new QLineEdit(page);
    DbcfSchool->setObjectName(QStringLiteral("DbcfSchool"));
    DbcfSchool->setGeometry(ui::twipsRect(1800, 2900, 5400, 390));
    ui::setKeyPressFilter(DbcfSchool, ui::apostropheRule());

    FrmNbookView = new QFrame(page);
    FrmNbookView->setObjectName(QStringLiteral("FrmNbookView"));
    FrmNbookView->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // As on the address page, the fill hides the boxes beneath. The view ends at 3500 twips, below
    // the school box, which ends at 3290, and above the logo row at 3700, so the logo can be
    // reached while the view is up.
    FrmNbookView->setAutoFillBackground(true);
    FrmNbookView->setGeometry(ui::twipsRect(300, 700, 7200, 2800));
    caption(FrmNbookView, QStringLiteral("Name"), 200, 200);
    LblName1 = viewValue(FrmNbookView, "LblName1", 1500, 200);
    caption(FrmNbookView, QStringLiteral("Grade/Class"), 200, 700);
    LblGrade = viewValue(FrmNbookView, "LblGrade", 1500, 700);
    caption(FrmNbookView, QStringLiteral("Section"), 200, 1200);
    LblSection = viewValue(FrmNbookView, "LblSection", 1500, 1200);
    caption(FrmNbookView, QStringLiteral("Subject"), 200, 1700);
    LblSub = viewValue(FrmNbookView, "LblSub", 1500, 1700);
    caption(FrmNbookView, QStringLiteral("School"), 200, 2200);
    LblSchool = viewValue(FrmNbookView, "LblSchool", 1500, 2200);
    // Keeps the shown entry's logo path without displaying it. Its place overlaps that of
    // LblSchool, 2445 to 2745 twips against 2245 to 2545, so it would have to be moved before it
    // could be shown.
    LblPath = viewValue(FrmNbookView, "LblPath", 1500, 2400);
    LblPath->hide();

    Command11 = pageButton(page, "Command11", QString(), QStringLiteral("Select Colour"),
                           ui::twipsRect(7800, 900, 600, 480));
    SSCommand1 = pageButton(page, "SSCommand1", QString(), QStringLiteral("Select Colour"),
                            ui::twipsRect(7800, 2400, 600, 480));
    Command4 = pageButton(page, "Command4", QStringLiteral("insert-image"), QStringLiteral("Select Logo"),
                          ui::twipsRect(7800, 3700, 600, 480));
    SSCommand13 = pageButton(page, "SSCommand13", QStringLiteral("document-open"), QStringLiteral("Browse for the logo"),
                             ui::twipsRect(1800, 3700, 600, 420));
    // The browse button and the path beside it start hidden together; Command4_Click relies on
    // that when it flips them.
    SSCommand13->hide();
    Label50 = new QLabel(page);
    Label50->setObjectName(QStringLiteral("Label50"));
    Label50->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    Label50->setGeometry(ui::twipsRect(2500, 3700, 4700, 420));
    Label50->hide();
    cmdsave = pageButton(page, "cmdsave", QStringLiteral("document-save"), QStringLiteral("Save"),
                         ui::twipsRect(1800, 4400, 1300, 480));
    cmdsave->setText(QStringLiteral("Save"));
    cmdcancel = pageButton(page, "cmdcancel", QStringLiteral("dialog-cancel"), QStringLiteral("Cancel"),
                           ui::twipsRect(3200, 4400, 1300, 480));
    cmdcancel->setText(QStringLiteral("Cancel"));
    cmdsave->hide();
    cmdcancel->hide();
    Mirrin3 = colourControl(page, "Mirrin3");

    // As on the other page, Cancel is wired by the session and not here.
    connect(cmdsave, &QPushButton::clicked, this, &Combine::cmdsave_Click);
    connect(Command11, &QPushButton::clicked, this, &Combine::Command11_Click);
    connect(SSCommand1, &QPushButton::clicked, this, &Combine::SSCommand1_Click);
    connect(Command4, &QPushButton::clicked, this, &Combine::Command4_Click);
    connect(SSCommand13, &QPushButton::clicked, this, &Combine::SSCommand13_Click);

    // The logo browsed and the two colours picked are the entry's as much as its boxes.
    ui::EntrySession::Setup setup = entrySetup();
    setup.entry = {DBCombo1, DbcfClass, DbcfSection, DbcfSubject, DbcfSchool, Label50, Command11, SSCommand1};
    // Label50 shows the path but cannot be typed in, so the session is told how to read and
    // restore it. Cancelling can thus undo a browsed logo just as it undoes typing. The colours
    // get the same treatment from entryColour.
    setup.customValues = {{Label50, [this] { return QVariant(Label50->text()); },
                           [this](const QVariant &path) { Label50->setText(path.toString()); }},
                          entryColour(Command11, m_state.PickedColor1), entryColour(SSCommand1, m_state.PickedColor2)};
    setup.saveButton = cmdsave;
    setup.cancelButton = cmdcancel;
    m_notebookEntry = recordEntry(setup, FrmNbookView);
}

// Shows the chosen pupil and lays out the labels. With no choice or no database the entry is
// empty, which clears the boxes, and the labels are still rebuilt so that the viewer follows the
// list.
void Combine::List1_Click()
{
    const QListWidgetItem *chosen = List1->currentItem();
    showNotebookEntry(chosen && LabelDb ? notebookEntry(LabelDb->sql(), chosen->text()) : std::nullopt);
    // Checking a button from code does not emit clicked, so this only marks the layout as chosen,
    // for rebuildChosenLayout to find later. The labels have to be built by the explicit call that
    // follows.
    optNameClass->setChecked(true);
    buildLabels(LabelLayout::NameClass);
}

// An empty optional clears the five boxes and goes no further. Only an entry that was found sets
// the view, the colours and the logo.
void Combine::showNotebookEntry(const std::optional<NotebookEntry> &entry)
{
    if (!entry) {
        DBCombo1->setEditText(QString());
        for (QComboBox *box : {DbcfClass, DbcfSection, DbcfSubject})
            box->setEditText(QString());
        DbcfSchool->clear();
        return;
    }
    DBCombo1->setEditText(entry->schoolName);
    DbcfClass->setEditText(entry->grade);
    DbcfSection->setEditText(entry->section);
    DbcfSubject->setEditText(entry->subject);
    DbcfSchool->setText(entry->school);
    LblName1->setText(entry->schoolName);
    LblGrade->setText(entry->grade);
    LblSection->setText(entry->section);
    LblSub->setText(entry->subject);
    LblSchool->setText(entry->school);
    LblPath->setText(entry->logo);
    // An edit keeps the shown entry's colours and logo unless others are picked.
    takeColours(entry->color1, entry->color2);
    Label50->setText(entry->logo);
}

// Gathers what Save will store, without checking it. The logo comes from Label50 and the colours
// from m_state, since neither has a box; showNotebookEntry set them, and they may have been
// changed by picking since.
NotebookEntry Combine::notebookBoxes() const
{
    NotebookEntry entry;
    entry.schoolName = DBCombo1->currentText();
    entry.grade = DbcfClass->currentText();
    entry.section = DbcfSection->currentText();
    entry.subject = DbcfSubject->currentText();
    entry.school = DbcfSchool->text();
    entry.logo = Label50->text();
    entry.color1 = m_state.PickedColor1;
    entry.color2 = m_state.PickedColor2;
    return entry;
}

// Follows the same order as the address page's Save: mode, permission, required boxes, write, and
// only then recordSaved. A refusal or a failed write leaves the session open with its values in
// place.
void Combine::cmdsave_Click()
{
    const ui::EntrySession::Mode mode = m_notebookEntry->mode();
    if (mode != ui::EntrySession::Mode::Edit && mode != ui::EntrySession::Mode::Add)
        return;
    if (!mayWrite())
        return;
    // A saved entry needs its pupil's name, section, subject and school, new or edited.
    if (DBCombo1->currentText().isEmpty() || DbcfSection->currentText().isEmpty()
        || DbcfSubject->currentText().isEmpty() || DbcfSchool->text().isEmpty()) {
        // The grade and the logo are not tested above, so an entry may be stored without either.
        platform::services().prompts().inform(kNullField, QString(), platform::Prompts::Icon::Information);
        return;
    }
    const NotebookEntry entry = notebookBoxes();
    if (mode == ui::EntrySession::Mode::Edit) {
        if (const db::Written written = SaveNotebookEdits(entry); !written) {
            failedWrite(QStringLiteral("The label could not be saved."), written);
            return;
        }
    } else {
        if (const db::Written written = addEntry(LabelDb->sql(), entry); !written) {
            failedWrite(QStringLiteral("The label could not be saved."), written);
            return;
        }
        // A pupil may already be listed from an earlier entry, so the name is added only when no
        // item matches it exactly. This keeps one item per name.
        if (List1->findItems(entry.schoolName, Qt::MatchExactly).isEmpty())
            List1->addItem(entry.schoolName);
    }
    recordSaved(entry.schoolName);
}

// Writes first and touches the list only on success, so that a failed write leaves the old name
// listed. The result is returned in both cases, and the caller reports a failure.
db::Written Combine::SaveNotebookEdits(const NotebookEntry &entry)
{
    const db::Written written = rewriteGroup(LabelDb->sql(), m_editedGroup, entry);
    if (!written)
        return written;
    // The list names the entry by its new name, once.
    for (QListWidgetItem *old : List1->findItems(m_editedGroup, Qt::MatchExactly))
        delete List1->takeItem(List1->row(old));
    // After renaming Ann to Ben, each Ann item is gone and Ben is added, unless a Ben was listed
    // already. If the name did not change, the loop above has just removed it, and this puts it
    // back once.
    if (List1->findItems(entry.schoolName, Qt::MatchExactly).isEmpty())
        List1->addItem(entry.schoolName);
    return written;
}

void Combine::Command11_Click()
{
    // The first colour is the address page's colour too.
    if (pickColour(Mirrin3, m_state.PickedColor1))
        showPickedColours();
}

// Uses the same control as Command11_Click but passes the second colour, so only the subject and
// the school change.
void Combine::SSCommand1_Click()
{
    if (pickColour(Mirrin3, m_state.PickedColor2))
        showPickedColours();
}

// Shows or hides the browse button and the path with each click.
void Combine::Command4_Click()
{
    // isVisibleTo asks whether the button would show if the page did. Plain isVisible would also
    // be false whenever the page itself is hidden, and the flip would then go the wrong way.
    SSCommand13->setVisible(!SSCommand13->isVisibleTo(SSActiveTabPanel2));
    Label50->setVisible(!Label50->isVisibleTo(SSActiveTabPanel2));
}

void Combine::SSCommand13_Click()
{
    const std::optional<QString> file = platform::services().prompts().openFile(
        QStringLiteral("Select Logo"), QString(),
        QStringLiteral("Pictures (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff *.ico *.wmf);;All files (*)"));
    // Closing the file dialog without a choice gives an empty optional and keeps the earlier path.
    // A chosen file is only noted by its path here; it joins the entry when Save reads Label50.
    if (file)
        Label50->setText(*file);
}

}  // namespace launcher
