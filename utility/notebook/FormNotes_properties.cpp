// The property panel over the document view: its fields, the view and edit modes and
// the save that renames the file; the "Contents" and "Properties" tabs, a document's
// keywords, the colours picked for the view, and the linked-document entry.
#include "FormNotes.h"

#include "notebookRules.h"
#include "notesRegister.h"

#include "common/db/Recordset.h"
#include "common/db/WriteTransaction.h"
#include "common/files/FileOperations.h"
#include "common/text/KeywordList.h"
#include "common/ui/DateBox.h"
#include "common/ui/EditableCombo.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Sounds.h"
#include "common/ui/Twips.h"
#include "components/mirrin/OlvaneFontColorOcx.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>

namespace utility {

using Prompts = platform::Prompts;

namespace {

// Adds a fixed label at a place given in twips, always 285 high. The parent widget owns it, so
// callers can drop the pointer; only the "Doc Name" caption keeps it, to measure the text.
QLabel *caption(QWidget *parent, const QString &text, int left, int top, int width = 1200)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(ui::twipsRect(left, top, width, 285));
    return l;
}

// Adds a one-line box of the common height of 330 twips, owned by its parent, and hands it back so
// that the caller can keep it in a member.
QLineEdit *textBox(QWidget *parent, const QString &name, int left, int top, int width, bool bold = false)
{
    auto *t = ui::placeTwips(new QLineEdit(parent), name, left, top, width, 330);
    if (bold) {
        // font() gives a copy, so the changed font has to be set back on the box to take effect.
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
    }
    return t;
}

// The combo is made editable because the panel is filled through setEditText, which Qt ignores on
// a combo that is not. Stored values missing from the drop-down list can then still be shown.
QComboBox *comboBox(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *c = ui::placeTwips(new QComboBox(parent), name, left, top, width, 330);
    ui::makeEditable(c);
    return c;
}

}  // namespace

// Creates the panel's widgets as children of Frame3 and ends in view mode. It has to run before
// the other property methods, which use these pointers unchecked. The order of creation matters
// too: a later widget lies over an earlier one in the same place, which is how the "Details"
// button covers the fields beneath it.
void FormNotes::buildPropertyPanel()
{
    QWidget *p = Frame3;
    Label37 = ui::placeTwips(new QLabel(QStringLiteral("Document Property"), p), QStringLiteral("Label37"),
                             90, 90, 6480, 375);
    Label37->setAlignment(Qt::AlignCenter);
    // This bold font is made once from the heading's own and used again for the document type and
    // the "File Property" heading.
    QFont bold = Label37->font();
    bold.setBold(true);
    Label37->setFont(bold);
    LblType = ui::placeTwips(new QLabel(p), QStringLiteral("LblType"), 555, 90, 1500, 285);
    // Each entry pairs the address of a member pointer with a name, so that the loop can create
    // the label and store it in its member. The name is also the key documentIcon looks up; a key
    // it does not know would give an empty picture.
    const QList<QPair<QLabel **, QString>> icons{
        {&ImgNote, QStringLiteral("ImgNote")},     {&ImgPicture, QStringLiteral("ImgPicture")},
        {&ImgAudio, QStringLiteral("ImgAudio")},   {&ImgLetter, QStringLiteral("ImgLetter")},
        {&ImgQuickNote, QStringLiteral("ImgQuickNote")}, {&ImgPr, QStringLiteral("ImgPr")},
        {&ImgList, QStringLiteral("ImgList")},     {&ImgOther, QStringLiteral("ImgOther")},
    };
    // All the icons share one spot and start hidden, so showing one kind means hiding the one
    // shown before.
    for (const auto &[icon, name] : icons) {
        *icon = ui::placeTwips(new QLabel(p), name, 90, 90, 360, 360);
        (*icon)->setPixmap(documentIcon(name).pixmap(24, 24));
        (*icon)->hide();
    }

    CmdEdit = ui::placeTwips(new QPushButton(p), QStringLiteral("CmdEdit"), 60, 585, 420, 420);
    CmdEdit->setIcon(p->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    CmdEdit->setToolTip(QStringLiteral("Edit"));
    QLabel *docName = caption(p, QStringLiteral("Doc Name"), 540, 585, 810);
    LblDocName = textBox(p, QStringLiteral("LblDocName"), 1365, 525, 4215, true);
    // The caption shows whole between the edit button and its box: the box gives up
    // what room the caption needs.
    if (const int missing = docName->sizeHint().width() - (LblDocName->x() - docName->x() - 2); missing > 0) {
        // The left edge of the box moves right while its right edge stays, so nothing beside it
        // shifts. With the caption at x 36 and the box at x 91 there are 91 - 36 - 2 = 53 pixels;
        // a caption needing 60 makes missing 7, and the box starts at 98 and is 7 narrower.
        docName->resize(docName->sizeHint().width(), docName->height());
        LblDocName->setGeometry(LblDocName->geometry().adjusted(missing, 0, 0, 0));
    }
    ChkCurrent = ui::placeTwips(new QCheckBox(QStringLiteral("Current"), p), QStringLiteral("ChkCurrent"),
                                5595, 555, 960, 270);
    caption(p, QStringLiteral("Category"), 135, 975);
    CmbCategory1 = comboBox(p, QStringLiteral("CmbCategory1"), 1365, 915, 2400);
    caption(p, QStringLiteral("Flags"), 3900, 975, 555);
    CmbFlags = comboBox(p, QStringLiteral("CmbFlags"), 4470, 930, 2100);
    // The choices are copied from m_flags here, so that list must be filled before the panel is
    // built.
    CmbFlags->addItems(m_flags);
    // Adding items to an empty combo selects the first one. Index -1 takes that back, so that no
    // flag seems set before a document is shown.
    CmbFlags->setCurrentIndex(-1);
    caption(p, QStringLiteral("Desc"), 135, 1410);
    // Captioned "Desc", this box is filled from the register's Type field. The document's kind is
    // the DocType field, shown in LblDocType below.
    Text1 = textBox(p, QStringLiteral("Text1"), 1365, 1350, 4485);
    caption(p, QStringLiteral("Doc Type"), 135, 1740);
    LblDocType = ui::placeTwips(new QLabel(p), QStringLiteral("LblDocType"), 1320, 1725, 3000, 285);
    LblDocType->setFont(bold);
    caption(p, QStringLiteral("File Path"), 135, 2070);
    Text3 = textBox(p, QStringLiteral("Text3"), 1365, 2010, 5160);
    // Read-only and without a frame, the path looks like a label but can still be selected and
    // copied.
    Text3->setReadOnly(true);
    Text3->setFrame(false);

    caption(p, QStringLiteral("Due Date"), 1350, 3090);
    dtpDueDate = ui::placeTwips(new ui::DateBox(p), QStringLiteral("dtpDueDate"), 1350, 3345, 1830, 330);
    caption(p, QStringLiteral("Serial No."), 3315, 3090);
    LblSNo = textBox(p, QStringLiteral("LblSNo"), 3315, 3345, 1200);
    caption(p, QStringLiteral("Author"), 1350, 3690);
    TxtAuthor = textBox(p, QStringLiteral("TxtAuthor"), 1350, 3945, 1920, true);
    caption(p, QStringLiteral("Version"), 3360, 3690);
    TxtVersion = textBox(p, QStringLiteral("TxtVersion"), 3360, 3945, 1200, true);
    caption(p, QStringLiteral("Progress"), 4650, 3690);
    CmbProgress = comboBox(p, QStringLiteral("CmbProgress"), 4650, 3930, 1020);
    CmdCancel = ui::placeTwips(new QPushButton(QStringLiteral("Cancel"), p), QStringLiteral("CmdCancel"),
                               5790, 3315, 780, 420);
    CmdCancel->setToolTip(QStringLiteral("Cancel"));
    CmdSave = ui::placeTwips(new QPushButton(QStringLiteral("Save"), p), QStringLiteral("CmdSave"),
                             5790, 3795, 780, 420);
    CmdSave->setToolTip(QStringLiteral("Save"));
    // Save and Cancel belong to edit mode: CmdEdit_Click shows them and propertyViewMode hides
    // them again.
    CmdSave->hide();
    CmdCancel->hide();
    // The cover over the details; the small button beside it puts it back.
    CmdDetails = ui::placeTwips(new QPushButton(QStringLiteral("Details"), p), QStringLiteral("CmdDetails"),
                                1335, 3090, 4485, 1200);
    DetailClose = ui::placeTwips(new QPushButton(QStringLiteral("^"), p), QStringLiteral("DetailClose"),
                                 5565, 2715, 210, 330);

    Label38 = ui::placeTwips(new QLabel(QStringLiteral("File Property"), p), QStringLiteral("Label38"),
                             75, 4350, 6480, 360);
    Label38->setAlignment(Qt::AlignCenter);
    Label38->setFont(bold);
    caption(p, QStringLiteral("Created"), 135, 5265);
    TxtDate = textBox(p, QStringLiteral("TxtDate"), 1305, 5235, 2400);
    caption(p, QStringLiteral("Modified"), 135, 5625);
    TxtMdate = textBox(p, QStringLiteral("TxtMdate"), 1305, 5595, 2400);
    caption(p, QStringLiteral("Size"), 135, 5955);
    lblSize1 = ui::placeTwips(new QLabel(p), QStringLiteral("lblSize1"), 1305, 5940, 3000, 285);
    caption(p, QStringLiteral("Type"), 135, 6240);
    lblfType = ui::placeTwips(new QLabel(p), QStringLiteral("lblfType"), 1305, 6225, 4500, 285);
    caption(p, QStringLiteral("Path"), 135, 6735);
    TxtPath1 = textBox(p, QStringLiteral("TxtPath1"), 1320, 6720, 5160);
    TxtPath1->setFrame(false);
    Label4 = ui::placeTwips(new QLabel(QStringLiteral("No of Character(Include Space)"), p), QStringLiteral("Label4"),
                            135, 7230, 2400, 285);
    lblChar = ui::placeTwips(new QLabel(p), QStringLiteral("lblChar"), 2565, 7245, 1500, 285);
    // These three describe the file and stay read-only in edit mode as well, since
    // UnlockPropertyFields does not name them.
    for (QLineEdit *locked : {TxtDate, TxtMdate, TxtPath1})
        locked->setReadOnly(true);
    // These three boxes are made without textBox, so they get no position and their object names
    // are set by hand below. They hold text without showing it.
    TxtType1 = new QLineEdit(p);
    TxtCat = new QLineEdit(p);
    TxtDocName = new QLineEdit(p);
    for (QLineEdit *hidden : {TxtType1, TxtCat, TxtDocName})
        hidden->hide();
    TxtType1->setObjectName(QStringLiteral("TxtType1"));
    TxtCat->setObjectName(QStringLiteral("TxtCat"));
    TxtDocName->setObjectName(QStringLiteral("TxtDocName"));

    connect(CmdEdit, &QPushButton::clicked, this, &FormNotes::CmdEdit_Click);
    connect(CmdSave, &QPushButton::clicked, this, &FormNotes::CmdSave_Click);
    // The button hides itself, which uncovers the due date, serial number, author, version and
    // progress lying beneath it.
    connect(CmdDetails, &QPushButton::clicked, CmdDetails, &QWidget::hide);
    connect(DetailClose, &QPushButton::clicked, this, [this] {
        CmdDetails->show();
        CmdDetails->raise();
    });
    // Comes last because it uses the fields created above; the panel thus starts locked, in
    // keeping with the hidden Save and Cancel.
    LockPropertyFields();
}

// Text boxes become read-only, so their text stays legible and can be copied. Qt's combo and check
// boxes have no such state and are disabled instead.
void FormNotes::LockPropertyFields()
{
    for (QLineEdit *t : {TxtVersion, TxtAuthor, LblSNo})
        t->setReadOnly(true);
    for (QComboBox *c : {CmbCategory1, CmbProgress})
        c->setEnabled(false);
    dtpDueDate->setEnabled(false);
    ChkCurrent->setEnabled(false);
}

// The mirror of LockPropertyFields. Both must name the same widgets: one missing here would stay
// locked during an edit, one missing there would stay open after it.
void FormNotes::UnlockPropertyFields()
{
    for (QLineEdit *t : {TxtVersion, TxtAuthor, LblSNo})
        t->setReadOnly(false);
    for (QComboBox *c : {CmbCategory1, CmbProgress})
        c->setEnabled(true);
    dtpDueDate->setEnabled(true);
    ChkCurrent->setEnabled(true);
}

// What the panel shows now is the start: Cancel shows it again, and what is changed
// from it is asked about on every way out. Edit stays locked until the edit ends.
void FormNotes::CmdEdit_Click()
{
    // The Tag holds the id of the register row shown, as text. SSActiveTabs2_TabClick leaves it
    // empty when the document has no row, and then there is nothing to edit.
    if (LblDocName->property("Tag").toString().isEmpty())
        return;
    // Asked before anything changes, so that a refusal leaves the panel in view mode.
    if (refusedForDatabase())
        return;
    CmdSave->show();
    CmdCancel->show();
    LblMode->setText(QStringLiteral("Edit Mode"));
    UnlockPropertyFields();
    m_propertyEntry.begin(ui::EntrySession::Mode::Document);
    ui::playActionSound(ui::ActionSound::Edit);
}

// The common end of an edit, for Save, Cancel and a change of tab. It closes the entry and locks
// the fields but leaves their contents alone; showing the right values is the caller's task.
void FormNotes::propertyViewMode()
{
    m_propertyEntry.end();
    CmdSave->hide();
    CmdCancel->hide();
    LblMode->setText(QStringLiteral("View Mode"));
    LockPropertyFields();
}

// Cancel's steps back to view mode, once the panel shows the stored values again.
void FormNotes::CmdCancel_Click()
{
    propertyViewMode();
    ui::playActionSound(ui::ActionSound::Cancel);
}

// The row is written only once its file has its new name; a file of that name already
// there is never replaced. The row is read and written in one write, begun first, so
// that a program writing meanwhile is waited for and nothing is renamed before the
// write can be made. A failure says what and why and keeps the panel in edit mode.
void FormNotes::CmdSave_Click()
{
    auto &prompts = platform::services().prompts();
    const QString notSaved = QStringLiteral("The document's properties could not be saved.\n\n");
    if (refusedForDatabase())
        return;
    db::WriteTransaction write(NotesDb->sql());
    if (!write.isOpen()) {
        // No write is open here, so the message is shown directly and not through refuse, which
        // would roll back first.
        prompts.inform(notSaved + write.failure().message(), QString(), Prompts::Icon::Exclamation);
        return;
    }
    // No other program waits on the write while a message is shown.
    const auto refuse = [&](const QString &text, Prompts::Icon icon) {
        write.rollback();
        prompts.inform(text, QString(), icon);
    };
    // The row is found by the id kept when the panel was filled, since the name in the box may
    // already be the new one.
    const qint64 id = LblDocName->property("Tag").toLongLong();
    const auto row = utility::rowById(NotesDb->sql(), id);
    if (!row) {
        refuse(QStringLiteral("The document's record cannot be read, so nothing was saved."), Prompts::Icon::Exclamation);
        return;
    }
    // The old path comes from the row just read inside the write, not from the panel, which may
    // have been filled before another program changed the row.
    const QString oldPath = db::fieldText(*row, QStringLiteral("Path"));
    // The typed text includes the extension, as the panel shows it. The result carries an error
    // text, whether the file keeps its name, the new path, and the name to store in the row.
    const utility::Rename rename =
        utility::propertyRename(oldPath, db::fieldText(*row, QStringLiteral("DocumentName")),
                                 db::fieldText(*row, QStringLiteral("ext")), LblDocName->text());
    if (!rename.error.isEmpty()) {
        refuse(rename.error, Prompts::Icon::Information);
        return;
    }
    // Remembers that the file on disk has changed: a failed save must then move it back, and a
    // successful one must bring the views up to date.
    bool renamed = false;
    if (!rename.sameFile) {
        // An existing file blocks the rename unless it is the document itself. Where the file
        // system ignores case, changing "plan.txt" to "Plan.txt" finds the new name already there,
        // yet both paths lead to the same file.
        if (QFileInfo::exists(rename.newPath) && QFileInfo(rename.newPath) != QFileInfo(oldPath)) {
            refuse(QStringLiteral("Name Already Exists"), Prompts::Icon::Information);
            return;
        }
        // The row has not been written yet, so if the move fails, ending the transaction is enough
        // and the register still holds the old path.
        if (const files::FileResult moved = files::moveFile(oldPath, rename.newPath, false); !moved) {
            refuse(QStringLiteral("\"%1\" could not be renamed to \"%2\". %3")
                       .arg(QFileInfo(oldPath).fileName(), QFileInfo(rename.newPath).fileName(), moved.error),
                   Prompts::Icon::Exclamation);
            return;
        }
        renamed = true;
    }
    // An empty date box gives an invalid date, which is stored as null. A valid one is stored as
    // ISO text, so 5 March 2024 becomes "2024-03-05".
    const QDate due = dtpDueDate->value();
    // The values are matched by position. Most are plain strings, so two swapped by mistake would
    // still compile and end up in each other's fields.
    const utility::Properties fields{
        rename.storedName,         rename.newPath,        CmbCategory1->currentText(), CmbFlags->currentText(),
        TxtVersion->text(),        ChkCurrent->isChecked(), due.isValid() ? QVariant(due.toString(Qt::ISODate)) : QVariant(),
        Text1->text(),             TxtAuthor->text(),     LblSNo->text(),              CmbProgress->currentText(),
    };
    // The update and the commit report through the same variable, so the branch below handles a
    // failure of either.
    db::Written saved = utility::saveProperties(NotesDb->sql(), id, fields);
    if (saved)
        saved = write.commit();
    if (!saved) {
        write.rollback();
        // The file takes its old name back, so that it and its row still agree.
        if (renamed)
            files::moveFile(rename.newPath, oldPath, false);
        // Shown after the rollback and the move back, so that neither waits for the user to close
        // the message. The panel stays in edit mode with what was typed.
        prompts.inform(notSaved + saved.message(), QString(), Prompts::Icon::Exclamation);
        return;
    }
    propertyViewMode();
    ui::playActionSound(ui::ActionSound::Save);
    if (renamed) {
        // The view, the editor's hand-over, the tree and the list follow the file to its
        // new name.
        followMovedDocument(oldPath, rename.newPath);
        // The panel is not filled again after a save, so its path is set by hand.
        Text3->setText(rename.newPath);
        reloadTreeFolder(QFileInfo(oldPath).path());
        // The list finds its current row again by the document's id, which a rename leaves
        // unchanged, so the same document stays selected.
        reloadListKeepingDocument();
    }
}

// Tabs are counted from 1 here, while the tab bar counts from 0. Tab 1 uncovers the document, tab
// 2 fills the panel from the register and shows it, and any other value just ends an open edit.
void FormNotes::SSActiveTabs2_TabClick(int index)
{
    // The panel's edit ends when the panel is hidden or filled again, so that "Edit
    // Mode" never stands over a panel that shows something else; what was typed has
    // been asked about by then.
    if (m_propertyEntry.isOpen())
        propertyViewMode();
    if (index == 1) {
        Frame3->hide();
        return;
    }
    if (index != 2)
        return;
    // Done whether or not an edit was open, so the panel always comes up in view mode.
    LockPropertyFields();
    // Nothing of the document shown before stays: a document without a row (or without a
    // file) shows an empty panel, which cannot be edited.
    LblDocName->setProperty("Tag", QString());
    for (QComboBox *c : {CmbCategory1, CmbProgress, CmbFlags})
        c->setEditText(QString());
    for (QLineEdit *t : {LblDocName, Text1, Text3, TxtAuthor, LblSNo, TxtVersion, TxtMdate})
        t->clear();
    LblDocType->clear();
    dtpDueDate->setValue(QDate());
    ChkCurrent->setChecked(false);
    // The row is looked up by the path of the current document. Without a database the result is
    // the same as for a path with no row: the panel stays as emptied above.
    const auto row = NotesDb ? utility::rowByPath(NotesDb->sql(), m_documentPath) : std::nullopt;
    if (row) {
        const auto field = [&](const char *name) { return db::fieldText(*row, QLatin1String(name)); };
        dtpDueDate->setValue(utility::storedDate(row->value(QStringLiteral("DueDate"))));
        CmbCategory1->setEditText(field("Category1"));
        // Name and extension are stored apart and shown joined: "Plan" and "txt" appear as
        // "Plan.txt". CmdSave_Click passes this whole text on to work out the new name.
        LblDocName->setText(field("DocumentName") + QLatin1Char('.') + field("ext"));
        // Setting the id is what makes the document editable: CmdEdit_Click tests it and
        // CmdSave_Click finds the row by it.
        LblDocName->setProperty("Tag", row->value(QStringLiteral("id")).toString());
        Text1->setText(field("Type"));
        Text3->setText(field("Path"));
        TxtAuthor->setText(field("Author"));
        CmbProgress->setEditText(field("Progress"));
        ChkCurrent->setChecked(db::asBool(row->value(QStringLiteral("Current"))));
        TxtVersion->setText(field("Version"));
        LblSNo->setText(field("SerialNo"));
        LblDocType->setText(field("DocType"));
        CmbFlags->setEditText(field("Flags"));
        TxtMdate->setText(utility::shownDate(row->value(QStringLiteral("mDate")),
                                              utility::listDateFormat(utility::NationalDateFormat)));
    }
    Frame3->show();
    Frame3->raise();
    // The wide list would take the panel's room, so it is narrowed. CmdExp_Click toggles, hence
    // the test. It clears m_listExpanded before it calls SetupListColumns, which therefore does
    // not switch back to the first tab.
    if (m_listExpanded)
        CmdExp_Click();
}

// Shows a document's stored keywords, one to a row in the first column.
void FormNotes::LoadDocumentKeywords(const QString &path)
{
    // Dropping all rows first clears the old texts, so that spare rows do not show keywords of the
    // document before.
    GridKey->setRows(0);
    const QString stored = NotesDb ? utility::keywordsOf(NotesDb->sql(), path) : QString();
    const QStringList pieces = text::splitKeywordList(stored);
    // An open keyword frame keeps room for new keywords below the document's own.
    GridKey->setRows(SSFrame2->isVisible() ? std::max(int(pieces.size()), kKeywordRows) : int(pieces.size()));
    for (int r = 0; r < pieces.size(); ++r)
        GridKey->setTextMatrix(r, 0, pieces[r]);
    // Keywords are written to the row of the document shown; without one, or while the
    // register is only read, they cannot be.
    const bool writable = NotesDb && !NotesDb->isReadOnly();
    // This tests m_documentPath and not the path passed in, so the current document must be set
    // before its keywords are loaded.
    GridKey->setEditable(m_documentPath.isEmpty() || !writable ? ui::FlexGridData::flexEDNone
                                                               : ui::FlexGridData::flexEDKbdMouse);
}

// Applies the picked colour to what the colour control names as its target: "0" text, "1" the
// document's background, "3" a cell's text, "4" a cell's background, "5" a row, "6" a column.
// Other values change nothing. Of these, only the background is written to the register here.
void FormNotes::SetDocumentBgColor()
{
    const QString target = Mirrin1->ColorTarget();
    const ui::OleColor color = Mirrin1->pcolor();
    const int row = GridList->Row();
    const int col = GridList->Col();
    if (target == QLatin1String("0")) {
        // A document open for reading keeps its text colours. Otherwise Qt colours the selection
        // or, without one, the text typed next.
        if (!rtfText->isReadOnly())
            rtfText->setTextColor(ui::colorFromOle(color));
    } else if (target == QLatin1String("1")) {
        // The view takes the colour before it is stored, so it stays coloured even if the write
        // fails and the message below appears.
        setDocumentBackground(color);
        // The database check stands last, so it is made only when there is a database and a text
        // document to store the colour for.
        if (NotesDb && !m_textPath.isEmpty() && !refusedForDatabase())
            if (const db::Written stored = utility::setBackground(NotesDb->sql(), m_textPath, color); !stored)
                platform::services().prompts().inform(
                    QStringLiteral("The document's colour could not be saved.\n\n") + stored.message(), QString(),
                    Prompts::Icon::Exclamation);
    } else if (target == QLatin1String("3")) {
        GridList->setCellForeColor(row, col, color);
    } else if (target == QLatin1String("4")) {
        GridList->setCellBackColor(row, col, color);
    } else if (target == QLatin1String("5")) {
        // Starts at 1, so the row's cell in column 0 keeps its colour; the column case below
        // spares row 0 in the same way.
        for (int c = 1; c < GridList->Cols(); ++c)
            GridList->setCellBackColor(row, c, color);
    } else if (target == QLatin1String("6")) {
        for (int r = 1; r < GridList->Rows(); ++r)
            GridList->setCellBackColor(r, col, color);
    }
}

// Builds the entry for a linked document inside Frame2. It must run before the entry's handlers,
// which use these widgets unchecked.
void FormNotes::buildLinkedEntry()
{
    QWidget *f = Frame2;
    auto *title = ui::placeTwips(new QLabel(QStringLiteral("Add Linked Document File"), f),
                                 QStringLiteral("Frame2Title"), 120, 60, 5100, 300);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    caption(f, QStringLiteral("Document Name"), 120, 480, 1500);
    txtnote = textBox(f, QStringLiteral("txtnote"), 1680, 450, 3500);
    caption(f, QStringLiteral("Date"), 120, 900, 1500);
    ssDate = ui::placeTwips(new ui::DateBox(f), QStringLiteral("ssDate"), 1680, 870, 1830, 330);
    // The entry starts with the day on which the form is built. The date may be emptied; it is
    // then passed on as empty text.
    ssDate->setValue(platform::services().process().today());
    caption(f, QStringLiteral("Serial No"), 120, 1320, 1500);
    txtSerailNo = textBox(f, QStringLiteral("txtSerailNo"), 1680, 1290, 1500);
    caption(f, QStringLiteral("Category"), 120, 1740, 1500);
    cboCategory1 = comboBox(f, QStringLiteral("cboCategory1"), 1680, 1710, 2400);
    caption(f, QStringLiteral("Type"), 120, 2160, 1500);
    txtType = textBox(f, QStringLiteral("txtType"), 1680, 2130, 3500);
    txtpath = textBox(f, QStringLiteral("txtpath"), 120, 2580, 4500);
    // The path stays out of sight until the browse button is pressed.
    txtpath->hide();
    SSCommand4 = ui::placeTwips(new QPushButton(QStringLiteral("..."), f), QStringLiteral("SSCommand4"),
                                4680, 2550, 480, 360);
    SSCommand4->setToolTip(QStringLiteral("Browse"));
    SSCommand6 = ui::placeTwips(new QPushButton(QStringLiteral("Save"), f), QStringLiteral("SSCommand6"),
                                2700, 3180, 1200, 420);
    SSCommand6->setToolTip(QStringLiteral("Save"));
    SSCommand5 = ui::placeTwips(new QPushButton(QStringLiteral("Cancel"), f), QStringLiteral("SSCommand5"),
                                4020, 3180, 1200, 420);
    SSCommand5->setToolTip(QStringLiteral("Cancel"));
    connect(SSCommand4, &QPushButton::clicked, this, &FormNotes::SSCommand4_Click);
    // Cancel only hides the frame. Nothing is cleared here, so what was typed is still in the
    // boxes.
    connect(SSCommand5, &QPushButton::clicked, Frame2, &QWidget::hide);
    connect(SSCommand6, &QPushButton::clicked, this, &FormNotes::SSCommand6_Click);
}

// Works as a toggle: one press shows the path box and asks for a file, the next hides the box
// without asking. A hidden box keeps its text, and SSCommand6_Click still passes it on.
void FormNotes::SSCommand4_Click()
{
    txtpath->setVisible(!txtpath->isVisible());
    if (!txtpath->isVisible())
        return;
    const auto chosen = platform::services().prompts().openFile(QStringLiteral("Add Linked Document File"),
                                                                platform::services().paths().driveC(), QString());
    // A cancelled or empty choice leaves the path that was there before.
    if (chosen && !chosen->isEmpty())
        txtpath->setText(*chosen);
}

// The name is looked up and the row added in one write, so that no other program adds
// the same name in between; a failure says why and keeps the entry as typed.
void FormNotes::SSCommand6_Click()
{
    auto &prompts = platform::services().prompts();
    // The name is the one value required; the others may be left empty.
    if (txtnote->text().isEmpty()) {
        prompts.inform(QStringLiteral("Please enter the Document Name"), QString(), Prompts::Icon::Information);
        return;
    }
    if (refusedForDatabase())
        return;
    const QDate date = ssDate->value();
    // Kept outside the lambda because a duplicate name and a failed write both come back as a
    // failure. The flag tells them apart, so each gets its own message.
    bool exists = false;
    const db::Written added = db::inOneTransaction(NotesDb->sql(), [&] {
        // The assignment inside the condition is intended: it records the duplicate for the code
        // after the transaction, and the refusal returns before a row is added.
        if ((exists = utility::documentNameExists(NotesDb->sql(), txtnote->text())))
            return db::Written::refused(QStringLiteral("This Document already exists"));
        return utility::addLinkedDocument(NotesDb->sql(),
                                           {txtnote->text(), date.isValid() ? date.toString(Qt::ISODate) : QString(),
                                            txtSerailNo->text(), cboCategory1->currentText(), txtType->text(),
                                            txtpath->text()});
    });
    // Tested before added, which is also a failure when the name exists and would otherwise be
    // reported as a write error.
    if (exists) {
        prompts.inform(added.message(), QString(), Prompts::Icon::Information);
        return;
    }
    if (!added) {
        prompts.inform(QStringLiteral("The document could not be added.\n\n") + added.message(), QString(),
                       Prompts::Icon::Exclamation);
        return;
    }
    Frame2->hide();
    // Reads the list again from its first letter tab with the filters cleared, so that earlier
    // filters do not hide the new document.
    CmdRefresh_Click();
}

}  // namespace utility
