/*
 * Runs the modal dialog that maintains the FileCategory table and the four folder settings stored
 * with it. The record position of dtaFileType is the state the category methods share: grid row n
 * shows record n - 1, the boxes show the current record, and commands act on it. Adding or editing
 * puts a record in a pending state and opens the category entry, which save or cancel closes again
 * before the grid and boxes are filled anew. A folder choice takes a separate path, straight to
 * the table and a module variable. Two flags, m_loading and m_filling, keep the change handlers
 * quiet while code rather than the user alters the widgets.
 */
#include "frmFileSetup.h"

#include "utility/frame/Module2.h"
#include "common/db/RecordSource.h"
#include "common/db/Recordset.h"
#include "common/imaging/ShownPicture.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/EntrySession.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Icons.h"
#include "common/ui/Twips.h"
#include "platform/Services.h"
#include "utility/frame/utilityModule.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

namespace utility {

using Prompts = platform::Prompts;

namespace {

// The chooser's field in FileCategory and the module variable it sets, by chooser.
struct FolderSetting {
    // Becomes part of the SQL text in BrowseFolder_Change, because a column name cannot be a bound
    // parameter. It must therefore stay a constant from this table.
    const char *field;
    QString *variable;
};

// The order is the chooser number less one: BrowseFolder3 uses entry 2, which is User1. The
// chooser lists in Form_Load and in the save command are indexed alongside this table, so all
// three must keep the same order.
const FolderSetting kFolderSettings[] = {
    {"DefFolderPath", &DefaultFolderPath},
    {"RootPath", &RootFolderPath},
    {"User1", &User1FolderPath},
    {"User2", &User2FolderPath},
};

// Field c fills grid column c + 1, since column 0 is the fixed one. The names also serve as column
// keys, by which SetupCategoryGrid finds its columns, so the order here may change but FolderType
// and Fileext must remain.
const QStringList kCategoryFields = {QStringLiteral("FolderType"),    QStringLiteral("Fileext"),
                                     QStringLiteral("Icon"),          QStringLiteral("DefFolderPath"),
                                     QStringLiteral("RootPath"),      QStringLiteral("User1"),
                                     QStringLiteral("User2")};

db::DatabasePtr userDatabase()
{
    // Opened on first use and then kept in the module variable. The result can still be null, so
    // Form_Load tests it before use.
    if (!UserDatabase)
        UserDatabase = db::openUserDatabaseOrReadOnly();
    return UserDatabase;
}

// Why the user database takes no write now; empty while it does.
QString unwritableReason(const db::DatabasePtr &database)
{
    // A null database counts as unwritable too. Callers rely on this: an empty reason means the
    // pointer can be dereferenced.
    if (database && !database->isReadOnly())
        return QString();
    // A recorded problem explains more than the general sentence, which is used only when there is
    // none.
    const QString problem = db::userDatabaseProblem();
    return problem.isEmpty() ? QStringLiteral("The user database %1 cannot be written.")
                                   .arg(QDir::toNativeSeparators(db::userDatabasePath()))
                             : problem;
}

}  // namespace

// CustomizeWindowHint turns off the default title bar buttons, and only the title is asked for
// again, so the dialog supplies its own Close button.
frmFileSetup::frmFileSetup(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmFileSetup"));
    setWindowTitle(QStringLiteral("File Category"));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    // A fixed border: the window keeps the size of its content, and so offers no maximise.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto *top = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("Setup"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    SSCommand1 = new QPushButton(ui::themeIcon(QStringLiteral("window-close")), QString(), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setToolTip(QStringLiteral("Close"));
    top->addWidget(Label1, 1);
    top->addWidget(SSCommand1);
    layout->addLayout(top);

    SSActiveTabs1 = new QTabWidget(this);
    SSActiveTabs1->setObjectName(QStringLiteral("SSActiveTabs1"));
    layout->addWidget(SSActiveTabs1);

    // Tab "Folder": two default folders and two favourites.
    auto *folderPage = new QWidget;
    auto *folders = new QGridLayout(folderPage);
    // Builds one row of the folder page. The number n counts from 1 and gives the grid row (n -
    // 1), the object name and the number handed to BrowseFolder_Change.
    auto makeChooser = [&](int n, const QString &group, const QString &number) {
        auto *chooser = new ui::BrowseFolder(folderPage);
        chooser->setObjectName(QStringLiteral("BrowseFolder%1").arg(n));
        chooser->setMinimumWidth(ui::twipsToPixels(4500));
        folders->addWidget(new QLabel(group, folderPage), n - 1, 0);
        folders->addWidget(new QLabel(number, folderPage), n - 1, 1);
        folders->addWidget(chooser, n - 1, 2);
        // The slot outlives this constructor, so it takes n by value; the enclosing lambda may
        // capture by reference because it is called only here.
        connect(chooser, &ui::BrowseFolder::folderChanged, this,
                [this, n](const QString &folder) { BrowseFolder_Change(n, folder); });
        return chooser;
    };
    BrowseFolder1 = makeChooser(1, QStringLiteral("Default Folder"), QStringLiteral("1"));
    BrowseFolder2 = makeChooser(2, QString(), QStringLiteral("2"));
    BrowseFolder3 = makeChooser(3, QStringLiteral("Faviorite      1"), QString());
    BrowseFolder4 = makeChooser(4, QString(), QStringLiteral("2"));
    auto *defaultHint = new QLabel(QStringLiteral("With no Default Folder the file database scans your Documents, "
                                                  "Pictures, Music, Videos and Downloads folders."),
                                   folderPage);
    defaultHint->setObjectName(QStringLiteral("lblDefaultHint"));
    defaultHint->setWordWrap(true);
    folders->addWidget(defaultHint, 4, 0, 1, 3);
    folders->setRowStretch(5, 1);
    SSActiveTabs1->addTab(folderPage, QStringLiteral("Folder"));

    // Tab "Database": the categories.
    auto *dataPage = new QWidget;
    auto *data = new QVBoxLayout(dataPage);
    FileGrid = new ui::FlexGrid(dataPage);
    FileGrid->setObjectName(QStringLiteral("FileGrid"));
    data->addWidget(FileGrid, 1);

    auto *boxes = new QGridLayout;
    TxtType = new QLineEdit(dataPage);
    TxtType->setObjectName(QStringLiteral("TxtType"));
    TxtExt = new QLineEdit(dataPage);
    TxtExt->setObjectName(QStringLiteral("TxtExt"));
    TxtIco = new QLineEdit(dataPage);
    TxtIco->setObjectName(QStringLiteral("TxtIco"));
    Cmdbrous = new QPushButton(QStringLiteral("Brows"), dataPage);
    Cmdbrous->setObjectName(QStringLiteral("Cmdbrous"));
    Image1 = new QLabel(dataPage);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The fixed size keeps the layout still whichever picture is shown; ShowIcon fits the picture
    // to the area inside the frame.
    Image1->setFixedSize(ui::twipsSize(600, 600));
    Image1->setAlignment(Qt::AlignCenter);
    boxes->addWidget(new QLabel(QStringLiteral("Folder Type"), dataPage), 0, 0);
    boxes->addWidget(TxtType, 0, 1, 1, 2);
    boxes->addWidget(new QLabel(QStringLiteral("Ext"), dataPage), 1, 0);
    boxes->addWidget(TxtExt, 1, 1, 1, 2);
    boxes->addWidget(new QLabel(QStringLiteral("Folder Icon"), dataPage), 2, 0);
    boxes->addWidget(TxtIco, 2, 1);
    boxes->addWidget(Cmdbrous, 2, 2);
    boxes->addWidget(Image1, 0, 3, 3, 1);
    data->addLayout(boxes);
    auto *hint = new QLabel(QStringLiteral("Please Type Ext. seperated by coma like *.txt , *. doc"), dataPage);
    hint->setObjectName(QStringLiteral("lblHint"));
    data->addWidget(hint);

    auto *buttons = new QHBoxLayout;
    // The position in this table is the command number: it is the index SSCommand3_Click receives
    // and the index into SSCommand3. Reordering the rows means changing that switch and the places
    // that use SSCommand3[0] to SSCommand3[4].
    const struct {
        const char *icon;
        const char *tip;  // also the caption, since a desktop may lack the pictures
    } kButtons[] = {{"list-add", "Add"},
                    {"document-edit", "Edit"},
                    {"edit-delete", "Delete"},
                    {"document-save", "Save"},
                    {"dialog-cancel", "Cancel"}};
    for (int i = 0; i < 5; ++i) {
        auto *b = new QPushButton(ui::themeIcon(QString::fromLatin1(kButtons[i].icon)),
                                  QString::fromLatin1(kButtons[i].tip), dataPage);
        b->setObjectName(QStringLiteral("SSCommand3_%1").arg(i));
        // Cancel is the category entry's own button.
        if (i < 4)
            connect(b, &QPushButton::clicked, this, [this, i] { SSCommand3_Click(i); });
        buttons->addWidget(b);
        SSCommand3 << b;
    }
    buttons->addStretch(1);
    data->addLayout(buttons);
    SSActiveTabs1->addTab(dataPage, QStringLiteral("Database"));

    dtaFileType = new db::RecordSource(db::openUserDatabaseOrReadOnly(), this);
    dtaFileType->setObjectName(QStringLiteral("dtaFileType"));

    // QDialog::reject ends in done(), so this button gets the same question about unsaved work as
    // Esc.
    connect(SSCommand1, &QPushButton::clicked, this, &QDialog::reject);
    connect(Cmdbrous, &QPushButton::clicked, this, &frmFileSetup::Cmdbrous_Click);
    // Connected before Form_Load fills the grid, which is why FillCategoryGrid has to hold the
    // handler off with m_filling.
    connect(FileGrid, &ui::FlexGrid::RowColChange, this, &frmFileSetup::FileGrid_RowColChange);

    // Needs the boxes, the grid and all five buttons to exist, as it stores their pointers in the
    // entry's setup.
    setUpCategoryEntry();
    Form_Load();
}

// A category added or edited is one entry of the three boxes. While it is open the grid
// and the other buttons wait (the folder choosers still write at once); Cancel shows
// the stored category again; Close, Esc and the close box ask about typed work.
void frmFileSetup::setUpCategoryEntry()
{
    ui::EntrySession::Setup category;
    category.entry = {TxtType, TxtExt, TxtIco};
    category.saveButton = SSCommand3[3];
    category.cancelButton = SSCommand3[4];
    category.afterCancel = [this] {
        // The category shown before stays the current one.
        const int shown = dtaFileType->absolutePosition();
        // Drops the pending add or edit before the records are read again; the position noted
        // above is then restored on the fresh records.
        dtaFileType->cancelUpdate();
        dtaFileType->refresh();
        dtaFileType->moveTo(shown);
        FillCategoryGrid();
        // The stored category's own picture, or none.
        Image1->clear();
        // ShowCategory replaces the picture only when the icon names a file that can be loaded.
        // Without the clear before it, a picture chosen during the cancelled entry would remain
        // for a category that has none.
        ShowCategory();
    };
    category.question = QStringLiteral("The category you are adding or editing is not saved.\n\nSave it?");
    category.title = windowTitle();
    // The grid is locked because choosing another row would move dtaFileType off the pending
    // record and overwrite the typed text. A second add, edit or delete must wait for the same
    // reason.
    category.locked = {FileGrid, SSCommand3[0], SSCommand3[1], SSCommand3[2]};
    m_category = new ui::EntrySession(this, category);
    m_category->setObjectName(QStringLiteral("categoryEntry"));
    // The buttons follow the entry's own signals, so they change with it however it is closed, by
    // save, by cancel or by leaving the dialog.
    connect(m_category, &ui::EntrySession::opened, this, [this] { showEditMode(true); });
    connect(m_category, &ui::EntrySession::closed, this, [this] { showEditMode(false); });
}

// Close and Esc reach here: a category being typed is asked about first.
void frmFileSetup::done(int result)
{
    // A false answer leaves the dialog open with the entry as it was.
    if (!ui::EntrySession::mayLeave(this))
        return;
    QDialog::done(result);
}

// Reads the table twice: plain records for SharedRecordset and the choosers, then dtaFileType for
// the grid and the editing commands.
void frmFileSetup::Form_Load()
{
    // While this is set BrowseFolder_Change returns at once, so putting the stored folders into
    // the choosers does not write them back to the table.
    m_loading = true;
    // The categories go into the organizer's shared rows; the choosers show the first.
    SharedRecordset.clear();
    if (const db::DatabasePtr database = userDatabase()) {
        QSqlQuery q(database->sql());
        // The rows are read once from first to last, so the query need not keep earlier ones.
        q.setForwardOnly(true);
        if (q.exec(QStringLiteral("Select * from filecategory")))
            while (q.next())
                SharedRecordset << q.record();
    }
    // Any row would do for the folders, as a folder change is written to all rows alike; the first
    // is simply at hand. With no rows, or no database, the choosers are emptied.
    const std::optional<QSqlRecord> first =
        SharedRecordset.isEmpty() ? std::nullopt : std::optional<QSqlRecord>(SharedRecordset.first());
    const QList<ui::BrowseFolder *> choosers = {BrowseFolder1, BrowseFolder2, BrowseFolder3, BrowseFolder4};
    for (int i = 0; i < choosers.size(); ++i)
        choosers[i]->setText(first ? db::fieldText(*first, QString::fromLatin1(kFolderSettings[i].field)) : QString());

    dtaFileType->setRecordSource(QStringLiteral("Select * from FileCategory"));
    dtaFileType->refresh();
    FillCategoryGrid();
    // Browse mode from the start; the category boxes stay unlocked until a save or cancel.
    SSCommand3[3]->hide();
    SSCommand3[4]->hide();
    Cmdbrous->setEnabled(false);
    m_loading = false;
    // The grid was filled with its handler held off, so the boxes have not followed the selected
    // row yet and are filled here.
    ShowCategory();
}

// Stores one folder in all category rows and puts it into use. The update has no WHERE clause
// because the setting belongs to the organizer, not to a single category.
void frmFileSetup::BrowseFolder_Change(int chooser, const QString &folder)
{
    if (m_loading)
        return;
    // Chooser numbers start at 1 and the table at 0: chooser 2 gives entry 1, RootPath and
    // RootFolderPath.
    const FolderSetting &setting = kFolderSettings[chooser - 1];
    const QString unwritable = unwritableReason(dtaFileType->database());
    // The database is dereferenced only when there is no reason against writing, which rules out a
    // null one. Otherwise a refusal is made carrying that reason, so both cases are reported the
    // same way below. The folder itself is bound as a value, so quotes in a path do no harm.
    const db::Written stored =
        unwritable.isEmpty()
            ? db::execute(dtaFileType->database()->sql(),
                          QStringLiteral(R"(UPDATE FileCategory SET "%1" = ?)").arg(QLatin1String(setting.field)), {folder})
            : db::Written::refused(unwritable);
    *setting.variable = folder;
    // The variable is already set, whatever became of the write. A failed write and a write that
    // met no rows each get their own message; success is silent.
    auto &prompts = platform::services().prompts();
    if (!stored)
        prompts.inform(QStringLiteral("The folder could not be stored in the database; it applies until the program "
                                      "ends.\n\n")
                           + stored.message(),
                       QString(), Prompts::Icon::Exclamation);
    else if (stored.rows == 0)
        // The folders are kept with the categories: with none, the folder waits for the first.
        prompts.inform(QStringLiteral("The folder is kept with the file categories, and there is none yet. Add a "
                                      "category on the Database tab to keep it; until then it applies until the "
                                      "program ends."),
                       QString(), Prompts::Icon::Exclamation);
}

// Rebuilds the grid from dtaFileType and selects the record that was current. It does not touch
// the boxes, so callers follow it with ShowCategory.
void frmFileSetup::FillCategoryGrid()
{
    // The grid shows the records of dtaFileType, one row each below the header row.
    m_filling = true;
    // The loop below moves through the records to read them, so the position has to be noted first
    // and restored afterwards.
    const int current = dtaFileType->absolutePosition();
    // Shrinking to the header row drops the old contents before the new row count is set.
    FileGrid->setRows(1);
    FileGrid->setCols(1 + int(kCategoryFields.size()));
    FileGrid->setFixedRows(1);
    FileGrid->setFixedCols(1);
    for (int c = 0; c < kCategoryFields.size(); ++c) {
        FileGrid->setColKey(c + 1, kCategoryFields[c]);
        FileGrid->setTextMatrix(0, c + 1, kCategoryFields[c]);
    }
    FileGrid->setRows(1 + dtaFileType->recordCount());
    for (int r = 0; r < dtaFileType->recordCount(); ++r) {
        dtaFileType->moveTo(r);
        for (int c = 0; c < kCategoryFields.size(); ++c)
            FileGrid->setTextMatrix(r + 1, c + 1, dtaFileType->text(kCategoryFields[c]));
    }
    if (dtaFileType->recordCount() > 0) {
        // A negative position means no record was current, and the first is taken. With three
        // records and position 2, the grid has four rows and row 3 is selected.
        const int row = current >= 0 ? current : 0;
        dtaFileType->moveTo(row);
        FileGrid->setRow(row + 1);
        FileGrid->setCol(1);
    }
    SetupCategoryGrid();
    m_filling = false;
}

// Hides all columns, then shows the two a user needs; the hidden ones keep their data. It looks
// columns up by key, so FillCategoryGrid must have set the keys before.
void frmFileSetup::SetupCategoryGrid()
{
    for (int c = 0; c < FileGrid->Cols(); ++c)
        FileGrid->setColHidden(c, true);
    const int type = FileGrid->ColIndex(QStringLiteral("FolderType"));
    const int ext = FileGrid->ColIndex(QStringLiteral("Fileext"));
    FileGrid->setColHidden(type, false);
    FileGrid->setColHidden(ext, false);
    FileGrid->setTextMatrix(0, 0, QString());
    FileGrid->setTextMatrix(0, type, QStringLiteral("Type"));
    FileGrid->setTextMatrix(0, ext, QStringLiteral("Ext"));
    FileGrid->setColWidth(type, 2100);
    FileGrid->setColWidth(ext, 2150);
    FileGrid->setColWidth(0, 0);
}

void frmFileSetup::FileGrid_RowColChange()
{
    // FillCategoryGrid sets the row itself; reacting to that would move the record and refill the
    // boxes in the middle of its work.
    if (m_filling)
        return;
    const int row = FileGrid->Row();
    // Row 0 is the header and has no record. Row 1 is record 0.
    if (row < 1)
        return;
    dtaFileType->moveTo(row - 1);
    ShowCategory();
}

void frmFileSetup::ShowCategory()
{
    // With no current record, for instance in an empty table, the boxes keep what they show.
    if (!dtaFileType->hasCurrent())
        return;
    TxtType->setText(dtaFileType->text(QStringLiteral("FolderType")));
    TxtExt->setText(dtaFileType->text(QStringLiteral("Fileext")));
    TxtIco->setText(dtaFileType->text(QStringLiteral("Icon")));
    if (QFileInfo(TxtIco->text()).isFile()) {
        ShowIcon(TxtIco->text());
        SetupCategoryGrid();
    }
}

void frmFileSetup::ShowIcon(const QString &path)
{
    // Asks for the picture in device pixels so that it stays sharp: an area of 38 by 38 on a
    // screen with ratio 2 gives 76 by 76.
    const QImage picture = imaging::loadShown(path, Image1->contentsRect().size() * Image1->devicePixelRatioF()).image;
    if (picture.isNull())
        return;  // the picture shown stays
    QPixmap shown = QPixmap::fromImage(picture);
    // Tells the label that these are device pixels. Without it the 76 pixel picture would be laid
    // out at 76 instead of 38 and overflow the frame.
    shown.setDevicePixelRatio(Image1->devicePixelRatioF());
    Image1->setPixmap(shown);
}

void frmFileSetup::Cmdbrous_Click()
{
    const auto chosen = platform::services().prompts().openFile(
        QStringLiteral("Folder Icon"), platform::services().paths().inProgramFolder(QStringLiteral("Userfiles/Misc")),
        QStringLiteral("Icon File (*.cur *.ico *.bmp)"));
    // No file was chosen, so the path and the picture stay as they are.
    if (!chosen)
        return;
    // Only the box changes here; the path reaches the record when the category is saved.
    TxtIco->setText(*chosen);
    ShowIcon(*chosen);
}

// Edit mode shows Save and Cancel and lets an icon be chosen; browse mode locks the
// category's name. (The grid and the other buttons are the entry's to lock.)
void frmFileSetup::showEditMode(bool editing)
{
    SSCommand3[3]->setVisible(editing);
    SSCommand3[4]->setVisible(editing);
    Cmdbrous->setEnabled(editing);
    // The name can be typed only while an entry is open, since that is when a save can store it.
    TxtType->setReadOnly(!editing);
}

// Called before add, edit and delete start, so that nobody types a whole category only to have it
// refused. A true result means the user has already been told and the caller just returns.
bool frmFileSetup::refusedForDatabase()
{
    const QString unwritable = unwritableReason(dtaFileType->database());
    if (unwritable.isEmpty())
        return false;
    platform::services().prompts().inform(
        unwritable + QStringLiteral("\n\nNo category can be added or changed until this is put right."), QString(),
        Prompts::Icon::Exclamation);
    return true;
}

void frmFileSetup::SSCommand3_Click(int index)
{
    // Save (3) is not tested here: it follows an add or edit that passed this test, and update()
    // reports a failure of its own.
    if (index <= 2 && refusedForDatabase())
        return;
    switch (index) {
    case 0: {  // add: a new category starts from empty boxes, with the icon shown before
        dtaFileType->addNew();
        // The icon text is captured while the arguments are evaluated, before the entry empties
        // the boxes, and the function puts it back into the new entry.
        m_category->begin(ui::EntrySession::Mode::Add, [this, icon = TxtIco->text()] { TxtIco->setText(icon); });
        TxtType->setFocus();
        break;
    }
    case 1:  // edit
        // Without a current record there is nothing to edit, and no entry is opened.
        if (!dtaFileType->hasCurrent())
            break;
        dtaFileType->edit();
        m_category->begin(ui::EntrySession::Mode::Edit);
        TxtType->setFocus();
        break;
    case 2:  // delete
        // The grid and the boxes are filled again afterwards whether or not a record went, so they
        // agree with dtaFileType either way.
        DeleteCurrentRecord(*dtaFileType);
        FillCategoryGrid();
        ShowCategory();
        break;
    case 3: {  // save
        // The method is public and can be called with no entry open; there is then no pending
        // record to write to.
        if (!m_category->isOpen())
            break;
        // The extension is the one box that must be filled. The return leaves the entry open for
        // correction.
        if (TxtExt->text().trimmed().isEmpty()) {
            platform::services().prompts().inform(QStringLiteral("Extension cannot be blank"));
            return;
        }
        // The row takes the folders from the choosers as well. This is how a folder chosen while
        // the table was empty gets stored with the first category, and how a new row comes to hold
        // the same folders as the others.
        const QList<ui::BrowseFolder *> choosers = {BrowseFolder1, BrowseFolder2, BrowseFolder3, BrowseFolder4};
        dtaFileType->setValue(QStringLiteral("FolderType"), TxtType->text().trimmed());
        dtaFileType->setValue(QStringLiteral("Fileext"), TxtExt->text().trimmed());
        for (int i = 0; i < choosers.size(); ++i)
            dtaFileType->setValue(QString::fromLatin1(kFolderSettings[i].field), choosers[i]->text().trimmed());
        dtaFileType->setValue(QStringLiteral("Icon"), TxtIco->text().trimmed());
        if (!dtaFileType->update()) {
            // The record stays pending, so nothing typed is lost.
            platform::services().prompts().inform(
                QStringLiteral("The category could not be saved:\n") + dtaFileType->lastError(), QString(),
                Prompts::Icon::Exclamation);
            return;
        }
        // The saved category stays the current one.
        const int saved = dtaFileType->absolutePosition();
        // The entry ends only after update() has succeeded, and before the boxes are refilled from
        // the stored record.
        m_category->end();
        dtaFileType->refresh();
        dtaFileType->moveTo(saved);
        FillCategoryGrid();
        ShowCategory();
        break;
    }
    // Cancel (4) and unknown numbers do nothing here.
    default: return;
    }
    SetupCategoryGrid();
}

}  // namespace utility
