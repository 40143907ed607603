// The file organizer driven offscreen on a folder tree that each test builds: listing,
// previews, filters, search, file and folder commands with their collisions,
// thumbnails, folder figures, the file-database view, the folder report, the dialogs
// it opens and the end of the program.
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/files/FolderWalker.h"
#include "common/imaging/PictureView.h"
#include "common/imaging/Thumbnails.h"
#include "common/pdf/PdfView.h"
#include "common/report/ReportViewer.h"
#include "common/richtext/RtfFiles.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ListBar.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "organizerControls.h"
#include "testutils.h"
#include "TableFixtures.h"
#include "treeFixture.h"
#include "utility/organizer/FrmFMRename.h"
#include "utility/organizer/OrganizerFiles.h"
#include "utility/organizer/FrmFMSaveFolder.h"
#include "common/frame/FrmProjectMsg.h"
#include "utility/frame/MDIForm1.h"
#include "utility/organizer/ReportFolder.h"
#include "utility/organizer/frmExpl.h"
#include "utility/organizer/frmFileSetup.h"
#include "utility/organizer/organizerGrid.h"
#include "common/pictureeditor/FormAllFunc.h"
#include "utility/editors/FrmRtfEdit.h"
#include "common/pictureeditor/PictureCanvas.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"
#include "entrysweep.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QTextDocument>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QStyleOptionSlider>
#include <QWheelEvent>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextEdit>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>

using namespace controls;
using utility::FrmFMRename;
using utility::FrmFMSaveFolder;
using utility::MDIForm1;
using utility::ReportFolder;
using utility::frmExpl;
using utility::frmFileSetup;

using Answer = platform::Prompts::Answer;

namespace {

// The window's controls, found by their object names as the user finds them on screen.
QPushButton *CmdEdit(QObject *w) { return testing::control<QPushButton>(w, "CmdEdit"); }
QLabel *LblCount(QObject *w) { return testing::control<QLabel>(w, "LblCount"); }
QComboBox *txFileName(QObject *w) { return testing::control<QComboBox>(w, "txFileName"); }
QTextEdit *rtfText(QObject *w) { return testing::control<QTextEdit>(w, "rtfText"); }
imaging::PictureView *Image11(QObject *w) { return testing::control<imaging::PictureView>(w, "Image11"); }
QTextBrowser *web(QObject *w) { return testing::control<QTextBrowser>(w, "web"); }
pdf::PdfView *PdfViewer(QObject *w) { return testing::control<pdf::PdfView>(w, "PdfViewer"); }
QPushButton *CmdWord(QObject *w) { return testing::control<QPushButton>(w, "CmdWord"); }
QComboBox *cboDateRangeC(QObject *w) { return testing::control<QComboBox>(w, "cboDateRangeC"); }
QPushButton *cmdRef(QObject *w) { return testing::control<QPushButton>(w, "cmdRef"); }
QFrame *pnlFind(QObject *w) { return testing::control<QFrame>(w, "pnlFind"); }
QPushButton *cmdPaste(QObject *w) { return testing::control<QPushButton>(w, "cmdPaste"); }
QCheckBox *chkAttrReadolny(QObject *w) { return testing::control<QCheckBox>(w, "chkAttrReadolny"); }
QCheckBox *chkAttrArchive(QObject *w) { return testing::control<QCheckBox>(w, "chkAttrArchive"); }
QCheckBox *chkAttrSystem(QObject *w) { return testing::control<QCheckBox>(w, "chkAttrSystem"); }
QCheckBox *chkAttrHidden(QObject *w) { return testing::control<QCheckBox>(w, "chkAttrHidden"); }
QPushButton *cmdList(QObject *w) { return testing::control<QPushButton>(w, "cmdList"); }
QScrollBar *VScroll1(QObject *w) { return testing::control<QScrollBar>(w, "VScroll1"); }
QLabel *LblPath(QObject *w) { return testing::control<QLabel>(w, "LblPath"); }
QPushButton *SSCommand5(QObject *w) { return testing::control<QPushButton>(w, "SSCommand5"); }
QPushButton *CmdEditPic(QObject *w) { return testing::control<QPushButton>(w, "CmdEditPic"); }
QPushButton *Open(QObject *w) { return testing::control<QPushButton>(w, "Open"); }
QPushButton *CmdHobbies(QObject *w) { return testing::control<QPushButton>(w, "CmdHobbies"); }
QCheckBox *chkSize(QObject *w) { return testing::control<QCheckBox>(w, "chkSize"); }
QCheckBox *chkFolder(QObject *w) { return testing::control<QCheckBox>(w, "chkFolder"); }
QLabel *lblFolderName(QObject *w) { return testing::control<QLabel>(w, "lblFolderName"); }
QLabel *lblFolderSize(QObject *w) { return testing::control<QLabel>(w, "lblFolderSize"); }
QComboBox *cboFilename2(QObject *w) { return testing::control<QComboBox>(w, "cboFilename2"); }
QComboBox *cboFilename1(QObject *w) { return testing::control<QComboBox>(w, "cboFilename1"); }
QCheckBox *chkRename(QObject *w) { return testing::control<QCheckBox>(w, "chkRename"); }
QLineEdit *Text1(QObject *w) { return testing::control<QLineEdit>(w, "Text1"); }
QRadioButton *optMove(QObject *w) { return testing::control<QRadioButton>(w, "optMove"); }
QPushButton *SSCommand2(QObject *w) { return testing::control<QPushButton>(w, "SSCommand2"); }
QFrame *SSFrame3(QObject *w) { return testing::control<QFrame>(w, "SSFrame3"); }
ui::ToolBars *SSActiveToolBars3(QObject *w) { return testing::control<ui::ToolBars>(w, "SSActiveToolBars3"); }
QFrame *frmLookIn(QObject *w) { return testing::control<QFrame>(w, "frmLookIn"); }
QPushButton *cmdStopScan(QObject *w) { return testing::control<QPushButton>(w, "cmdStopScan"); }
QProgressBar *PG1(QObject *w) { return testing::control<QProgressBar>(w, "PG1"); }
QPushButton *cmdOpenWith(QObject *w) { return testing::control<QPushButton>(w, "cmdOpenWith"); }
QSplitter *SSSplitter1(QObject *w) { return testing::control<QSplitter>(w, "SSSplitter1"); }
QPushButton *dxColorBtn1(QObject *w) { return testing::control<QPushButton>(w, "dxColorBtn1"); }
// The picture preview's frame; the tests ask it whether that preview shows, and read the picture
// itself from Image11.
QFrame *Image1(QObject *w) { return testing::control<QFrame>(w, "Image1"); }

// Makes the missing parent folders first, so a test may name a file in a folder that does not
// exist yet. An existing file is emptied and written anew. QVERIFY2 in a helper returns from the
// helper alone: after a failed open the test is marked failed, but its next lines still run.
void writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(data);
}

// A file that is missing or cannot be opened gives an empty array, just as an empty file does.
// Where the difference matters, the tests ask QFile::exists as well.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// By the file's name, as its owner may on a file he cannot write (the read-only one).
void setModified(const QString &path, const QDateTime &when)
{
    // The time is split into whole seconds and nanoseconds: 1500 ms becomes 1 s and 500 * 1000000
    // = 500000000 ns. UTIME_OMIT in the first entry leaves the access time alone; the second entry
    // is the modification time.
    const qint64 ms = when.toMSecsSinceEpoch();
    const struct timespec times[2] = {{0, UTIME_OMIT}, {time_t(ms / 1000), long(ms % 1000) * 1000000}};
    QVERIFY2(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0, qPrintable(path));
}

// The folder tree of the tests, under the sandbox user's documents folder.
QString buildTree()
{
    // Ten files lie in Documents itself and six in the folders below, sixteen in all. The tests
    // lean on both figures: a folder listing has 10 rows, and the database scan has the 16 names
    // of kScannedNames. A file added here changes those numbers, the extension lists of the
    // filter, and the report's row count.
    const QString docs = QDir::homePath() + "/Documents";
    // The text has 16 + 1 + 11 + 1 = 29 bytes, which the Size column shows as "29Byte". The
    // listing, search and database tests compare with that figure, so the wording cannot be
    // changed alone.
    writeFile(docs + "/notes.txt", "plain text notes\nsecond line\n");
    writeFile(docs + "/letter.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b bold\\b0  world\\par}");
    // Rich text that opens groups and never closes them: an escape cut short, then 300 opening
    // braces and two bytes that are no valid UTF-8. It sorts first in the folder, so it is also
    // the file previewed when the window starts.
    writeFile(docs + "/broken.rtf", QByteArray("{\\rtf1\\ansi {\\b unterminated \\u") + QByteArray(300, '{') + "\xff\xfe");
    writeFile(docs + "/page.html", "<html><body><h1>Holiday plans</h1></body></html>");
    // The length is given because the data holds zero bytes: 4 + 2 + 6 = 12. Without it the array
    // would end at the first zero, after four bytes. The name has two dots on purpose, so that
    // tests can see that the extension is what follows the last one.
    writeFile(docs + "/report.final.doc", QByteArray("\xd0\xcf\x11\xe0\0\0binary", 12));
    writeFile(docs + "/noext", "no extension");
    writeFile(docs + "/readonly.txt", "do not change");
    // The permissions are changed after the text is written, since the owner could not open the
    // file for writing afterwards. The listing shows this file with the attributes "AR".
    QFile::setPermissions(docs + "/readonly.txt", QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    {
        // The braces end the painter and then the writer, in the reverse order of their
        // declaration. The PDF is complete when the block is left, before any window reads it.
        QPdfWriter pdf(docs + "/report.pdf");
        QPainter p(&pdf);
        p.drawText(QPointF(100, 100), "A report");
    }
    QImage photo(640, 480, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    photo.save(docs + "/picture.jpg", "JPG");
    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    wide.save(docs + "/wide.png", "PNG");
    // Two folders that differ only in the case of one letter. They stay two only on a file system
    // that tells upper from lower case; each gets a picture of its own name below, so that a
    // mix-up shows in the listing.
    QDir().mkpath(docs + "/Photos");
    QDir().mkpath(docs + "/photos");
    writeFile(docs + "/My Folder/inner note.txt", "inside");
    writeFile(docs + QString::fromUtf8("/Ünïcødé/ü.txt"), "unicode");
    wide.save(docs + "/Photos/upper.png", "PNG");
    wide.save(docs + "/photos/lower.png", "PNG");
    QDir().mkpath(docs + "/Empty");
    writeFile(docs + "/deep/er/est/x.txt", "deep");
    // The ten bytes begin as an MP3 file's tag does and hold no sound. The length is given because
    // six of them are zero.
    writeFile(docs + "/Music/song.mp3", QByteArray("ID3\x03\0\0\0\0\0\0", 10));
    return docs;
}

// The window over the test tree; the main frame that a folder selection creates goes
// with it.
struct Organizer {
    // The tree is built here, before any window exists. It goes under the home folder in force at
    // that moment, so the Sandbox must be declared before the Organizer; being destroyed in
    // reverse order, the window is then also gone before the sandbox is.
    explicit Organizer()
        : docs(buildTree())
    {
    }
    // A test that never opened a window leaves w null, and deleting null does nothing. The window
    // goes first and the main frame after it.
    ~Organizer()
    {
        delete w;
        MDIForm1::destroyInstance();
    }
    // Puts a new window into w without deleting an earlier one, so a test that opens a second one
    // deletes o.w first. qFail records the failure but does not stop the test: the window is
    // returned even when its folder was not listed in time.
    frmExpl *open()
    {
        w = new frmExpl;
        w->show();
        // The start folder is listed once the window is on screen.
        if (!QTest::qWaitFor([this] { return tvFolder(w)->topLevelItemCount() > 0; }))
            QTest::qFail("the start folder was not listed", __FILE__, __LINE__);
        return w;
    }
    QString docs;
    frmExpl *w = nullptr;
};

// Rows 0 and 1 are the grid's fixed rows, so files start at row 2 and the first file gives 2. The
// whole path is compared, as two folders may hold files of one name. Rows that a filter hides are
// found too; -1 means that the file has no row at all.
int rowOf(frmExpl *w, const QString &path)
{
    const int location = FileGrid(w)->ColIndex("Location");
    for (int r = 2; r < FileGrid(w)->Rows(); ++r)
        if (FileGrid(w)->TextMatrix(r, location) == path)
            return r;
    return -1;
}

// Gives an empty text when nothing was said, so that a check with contains() fails plainly instead
// of reading past an empty list.
QString lastMessage(const testing::Sandbox &sandbox)
{
    const QStringList messages = sandbox.prompts.messages();
    return messages.isEmpty() ? QString() : messages.last();
}

// The names come from the path in the Location column, so they carry their extension, which the
// Name column does not. Hidden rows are left out and the grid's order is kept; a comparison
// therefore checks the filter and the sorting at once.
QStringList listedNames(frmExpl *w)
{
    QStringList names;
    const int location = FileGrid(w)->ColIndex("Location");
    for (int r = 2; r < FileGrid(w)->Rows(); ++r)
        if (!FileGrid(w)->RowHidden(r))
            names << QFileInfo(FileGrid(w)->TextMatrix(r, location)).fileName();
    return names;
}

// The row is scrolled into view before its rectangle is asked for, since a click outside the
// viewport would reach nothing. The last check proves that the click landed: the row clicked has
// become the current one. A failed check returns from here only, not from the test.
void clickRow(frmExpl *w, const QString &path)
{
    const int row = rowOf(w, path);
    QVERIFY2(row >= 2, qPrintable(path));
    const QModelIndex index = FileGrid(w)->model()->index(row, 0);
    static_cast<QAbstractItemView *>(FileGrid(w))->scrollTo(index);
    QTest::mouseClick(FileGrid(w)->viewport(), Qt::LeftButton, {}, FileGrid(w)->visualRect(index).center());
    QCOMPARE(FileGrid(w)->Row(), row);
}

// A folder of the tree clicked with the mouse.
void clickNode(frmExpl *w, const QString &path)
{
    // Works as the user does, unlike selectFolder: scrollToItem opens the parent folders and
    // brings the node into view, then the mouse is pressed on its rectangle. Use this where the
    // way the folder is chosen matters, for instance when a document is being edited.
    QTreeWidgetItem *node = w->nodeOf(path);
    QVERIFY2(node, qPrintable(path));
    tvFolder(w)->scrollToItem(node);
    QTest::mouseClick(tvFolder(w)->viewport(), Qt::LeftButton, {}, tvFolder(w)->visualItemRect(node).center());
}

// Makes the folder current without the mouse, so the node need not be in view. Qt sends no change
// signal for an item that is current already; choosing the same folder twice in this way is
// therefore no second choice.
void selectFolder(frmExpl *w, const QString &path)
{
    QTreeWidgetItem *node = w->nodeOf(path);
    QVERIFY2(node, qPrintable(path));
    tvFolder(w)->setCurrentItem(node);
}

// Closes the products page each time it comes up; counts how often it did.
struct ProductsPageCloser {
    // The page is modal, so the call that opens it does not return until it is closed. The timer
    // still fires in the page's own event loop and rejects it there. Declare the closer before the
    // command that brings the page up, or that command would never come back.
    ProductsPageCloser()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *page = qobject_cast<familyframe::FrmProjectMsg *>(QApplication::activeModalWidget())) {
                ++shown;
                page->reject();
            }
        });
        timer.start();
    }
    QTimer timer;
    int shown = 0;
};

// Acts on the modal window that comes up, once, then closes it if it is still open.
struct ModalHandler {
    // Must exist before the call that opens the window, because that call waits until the window
    // closes. If no modal window ever comes up, act is not run and seen stays empty; the tests
    // compare seen afterwards, since checks inside act would then never have been reached.
    explicit ModalHandler(std::function<void(QWidget *)> act)
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this, act] {
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            // Stopped before act runs: act may start event loops of its own, for a question or a
            // second window, and the timer would otherwise call act again from inside them.
            timer.stop();
            seen = modal->objectName();
            parent = modal->parentWidget();
            act(modal);
            // The guarded pointer turns null if act caused the window to be deleted, and isVisible
            // is false if act closed it. Only a window still standing is closed here, a dialog by
            // reject() and any other by close().
            if (modal && modal->isVisible()) {
                if (auto *dialog = qobject_cast<QDialog *>(modal.data()))
                    dialog->reject();
                else
                    modal->close();
            }
        });
        timer.start();
    }
    QTimer timer;
    QString seen;
    QPointer<QWidget> parent;
};

// The list bar's entries of the file-database view, in their order.
QStringList databaseGroups(frmExpl *w)
{
    // The entries are those of the bar's first group. Without a group, value(0) gives an empty key
    // instead of reading past the end.
    return SSListBar1(w)->itemKeys(SSListBar1(w)->groupKeys().value(0));
}

// Checks first that the entry exists, so that a misspelt key fails here and not later as a
// puzzling list of rows.
void chooseDatabaseGroup(frmExpl *w, const QString &key)
{
    const QString group = SSListBar1(w)->groupKeys().value(0);
    QVERIFY(SSListBar1(w)->itemKeys(group).contains(key));
    SSListBar1(w)->clickItem(group, key);
}

// The texts of one column from the first file row on, in the grid's order. With shownOnly false
// the hidden rows count as well; comparing both results shows that nothing was listed and then
// hidden.
QStringList column(frmExpl *w, const QString &key, bool shownOnly = true)
{
    QStringList texts;
    const int c = FileGrid(w)->ColIndex(key);
    for (int r = 2; r < FileGrid(w)->Rows(); ++r)
        if (!shownOnly || !FileGrid(w)->RowHidden(r))
            texts << FileGrid(w)->TextMatrix(r, c);
    return texts;
}

QStringList comboItems(QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The table's name is joined into the statement because a placeholder can stand for a value but
// not for a table. A failed query gives -1, so a table that does not exist is not taken for an
// empty one.
int tableCount(const QString &table)
{
    QSqlQuery q(utility::UserDatabase->sql());
    return q.exec("SELECT COUNT(*) FROM " + table) && q.next() ? q.value(0).toInt() : -1;
}

// The folder the Print tool reports on, read back from the report it writes.
QString reportedFolder(frmExpl *w)
{
    // This is not a plain question: it runs the Print tool, which writes the FOLDERREPORT table
    // anew, and closes the report window that comes up. The folder is then read from the first row
    // written. In the database view Print writes nothing, so the answer means something in the
    // folder view alone.
    SSActiveToolBars1(w)->clickTool("ID_Print");
    if (QWidget *report = utility::openWindow("ReportFolder"))
        report->close();
    QSqlQuery q(utility::UserDatabase->sql());
    return q.exec("SELECT RootPath FROM FOLDERREPORT ORDER BY rowid LIMIT 1") && q.next() ? q.value(0).toString()
                                                                                         : QString();
}

// A tool's button, to be clicked as the user clicks it.
QWidget *toolButton(ui::ToolBars *bar, const QString &id)
{
    // widgetForAction gives the button that the bar made for the tool, or null for a tool that is
    // not on the bar. Clicking the button goes through its enabled and visible state, which
    // clickTool on the bar may not.
    return bar->widgetForAction(bar->tool(id));
}

// The click gives the text the focus, and may put the cursor anywhere in the first line. Ctrl+Home
// then takes it to the very start, so that the typed words stand before all the rest.
void typeAtStart(QTextEdit *text, const QString &typed)
{
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(text->viewport(), Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(text->viewport(), typed);
}

// Looks through all the questions asked and not just the last one, as a command may ask something
// else afterwards. The question must offer save, discard and cancel, name the file and say that it
// is not saved; a plain message about the same file does not count.
bool askedToSave(const testing::Sandbox &sandbox, const QString &name)
{
    for (const auto &asked : sandbox.prompts.asked)
        if (asked.buttons == platform::Prompts::Buttons::SaveDiscardCancel && asked.text.contains(name)
            && asked.text.contains("not saved"))
            return true;
    return false;
}

// The organizer over a small documents folder of its own, with a folder beside the
// documents, so that the tree and the list have rows to choose from; the file's row
// is clicked and the file toolbar shown.
testing::EntrySweep documentSweep(const QString &file, bool byTool)
{
    // The three steps are stored for later, so they capture file and byTool by value: both
    // arguments are gone when the sweep runs them. The sweep opens a window, edits the document in
    // it and then asks whether a marker reached the disk.
    testing::EntrySweep sweep;
    sweep.open = [file](testing::Sandbox &) -> QWidget * {
        // A sweep opens the window more than once, and a main frame left from the round before
        // would carry its state into the next one.
        MDIForm1::destroyInstance();
        const QString docs = QDir::homePath() + "/Documents";
        writeFile(docs + "/letter.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b bold\\b0  world\\par}");
        writeFile(docs + "/notes.txt", "plain text notes\n");
        writeFile(docs + "/Sub/inner.txt", "inside");
        auto *w = new frmExpl;
        w->show();
        if (QTest::qWaitFor([w] { return tvFolder(w)->topLevelItemCount() > 0; })) {
            // This button brings up the file toolbar, where the edit commands are. If the folder
            // was not listed in time, neither click is made and the window is returned as it is.
            QTest::mouseClick(CmdNext(w), Qt::LeftButton);
            clickRow(w, docs + "/" + file);
        }
        return w;
    };
    sweep.edit = [byTool](QWidget *window) {
        auto *w = static_cast<frmExpl *>(window);
        QTest::mouseClick(byTool ? toolButton(SSActiveToolBars2(w), "ID_Edit") : CmdEdit(w), Qt::LeftButton);
    };
    sweep.stored = [file](testing::Sandbox &, const QString &marker) {
        // The marker is searched for as raw bytes in the file, which may be rich text or plain
        // text. It must therefore be made of characters that both store unchanged.
        return readFile(QDir::homePath() + "/Documents/" + file).contains(marker.toUtf8());
    };
    return sweep;
}

// Every file of the test tree, by name in the database view's order, with its group.
const QStringList kScannedNames = {"broken", "inner note", "letter", "lower", "noext", "notes", "page", "picture",
                                   "readonly", "report", "report.final", "song", "upper", "wide", "x",
                                   QString::fromUtf8("ü")};

}  // namespace

// Each test makes a Sandbox, then an Organizer, and then opens the window, in that order. The
// sandbox records questions, sounds, started programs and exits instead of carrying them out.
// Several tests leave a question without a queued answer and count on it changing nothing. A slot
// whose name ends in _data supplies the rows for the test of the same name.
class tst_frmExpl : public QObject {
    Q_OBJECT

private slots:
    // Later tests compare dates such as 16-Dec-2026 and match month names by a pattern. Fixing the
    // locale before the first of them keeps text made through the default locale from following
    // the machine's language.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void startListsTheDocumentsFolder();
    void loadReadsTheFileCategories();
    void caseTwinsAreTwoFolders();
    void previewByType_data();
    void previewByType();
    void filterByExtension();
    void rtfFilesListedAreSavedAsOneDocument();
    void filterByDate_data();
    void filterByDate();
    void refreshShowsEveryRowAgain();
    void searchFindsFilesBelow();
    void searchWithoutCondition();
    void copyPasteAndCollisions();
    void pasteIntoTheSameFolder();
    void cutPasteMovesOnce();
    void pasteGoesIntoTheFolderListed();
    void deleteAsksFirst();
    void deleteOfAReadOnlyFileAsksAgain();
    void failedDeleteKeepsTheRow();
    void deleteGoesToTheUsersTrash_data();
    void deleteGoesToTheUsersTrash();
    void renameShowsTheProductsPage();
    void attributeBoxesChangeOneAttribute();
    void thumbnailsForPictures();
    void thumbnailsInTheSharedCache();
    void manyPicturesOnePaneful();
    void paneFillsFromTheListAsItWas();
    void sortToolsPutRowsInOrder_data();
    void sortToolsPutRowsInOrder();
    void fileRenamedInPlaceSortsAsItIsNow_data();
    void fileRenamedInPlaceSortsAsItIsNow();
    void thumbnailSizes();
    void folderSelectionEmptiesThumbnails();
    void programStartsAndTheShell();
    void editCommandsOpenTheEditors();
    void mp3OffersTheHobbiesProgram();
    void folderFigures();
    void folderChosenInTheBoxIsReadOnce();
    void folderCommands();
    void folderPasteWithoutAFolderChosenSaysSo();
    void dropOnAFolderCopies();
    void copyPanelRenamesAndMoves();
    void copyPanelAsksOnCollision();
    void namePartPickedWithTheMouseStays();
    void escapeEndsTheProgram();
    void unsavedEditIsNotDroppedSilently();
    void anotherWindowMayKeepTheProgramOpen();
    void editedTextStaysPlainText();
    void datesFollowTheMainFrame();
    void databaseViewListsTheScannedFiles();
    void databaseGroupShowsItsRows_data();
    void databaseGroupShowsItsRows();
    void filtersKeepTheDatabaseGroup();
    void firstTabReturnsToTheFolderView();
    void stoppedScanKeepsTheLastOne();
    void printWritesTheReportAndShowsIt();
    void printDoesNothingInTheDatabaseView();
    void cancelledReportLeavesTheTableAsItWas();
    void dialogsRunModallyOverTheOrganizer_data();
    void dialogsRunModallyOverTheOrganizer();
    void massRenameWorksOnTheOrganizersGrid();
    void saveToFoldersCopiesTheOrganizersMarkedFiles();
    void windowsByName();
    void withoutDocumentsStartsAtHome();
    void favoritesToolOpensAFolder();
    void dotFilesAreHiddenFiles();
    void escapeLeftToOpenLists_data();
    void escapeLeftToOpenLists();
    void fileButtonsFollowTheListedFolder_data();
    void fileButtonsFollowTheListedFolder();
    void folderChosenAfterADropIsListed();
    void thumbnailsAndLabelsShowWhole();
    void thumbnailPaneFitsItsPictures();
    void panesKeepTheirWidthsAcrossFolders();
    void previewAfterRichTextStartsClean_data();
    void previewAfterRichTextStartsClean();
    void editToolsLeaveWithTheirDocument();
    void documentEntrySweep_data();
    void documentEntrySweep();
    void editedDocumentAskedOnTheWayOut_data();
    void editedDocumentAskedOnTheWayOut();
    void refusedSaveKeepsTheDocument();
    void exitShowsTheStoredDocument();
    void rightClickOnTheCurrentFileOpensTheMenu();
    void closingTheSearchListsTheFolderAgain();
    void listingFollowsTheDisk();
    void databaseFilesOfferTheUtility_data();
    void databaseFilesOfferTheUtility();
    void controlsShowWholeAndStayPut();
    void iconsArePictures();
};

void tst_frmExpl::startListsTheDocumentsFolder()
{
    testing::Sandbox sandbox;
    // The window is made by hand here and handed to o.w, so that it can be looked at before it is
    // shown. Organizer still deletes it, even when a check fails and returns early.
    Organizer o;
    // The window shows first; the folder is listed once it is on screen.
    frmExpl *w = o.w = new frmExpl;
    // Before it is shown the window already knows its start folder, as the folder box says, but
    // has read no file of it.
    QVERIFY(listedNames(w).isEmpty());
    QCOMPARE(BrowseFolder1(w)->text(), o.docs);
    w->show();
    QTRY_VERIFY(tvFolder(w)->topLevelItemCount() > 0);
    QCOMPARE(w->windowTitle(), QStringLiteral("File Organizer"));
    QCOMPARE(tvFolder(w)->topLevelItemCount(), 1);
    QCOMPARE(tvFolder(w)->topLevelItem(0)->text(0), QStringLiteral("Documents"));
    QVERIFY(w->nodeOf(o.docs));
    QVERIFY(w->nodeOf(o.docs + "/deep/er/est"));
    // The order follows the name without its extension: "report" comes before "report.final", so
    // report.pdf stands before report.final.doc. Compared by whole file names, the two would
    // change places.
    QCOMPARE(listedNames(w), (QStringList{"broken.rtf", "letter.rtf", "noext", "notes.txt", "page.html",
                                          "picture.jpg", "readonly.txt", "report.pdf", "report.final.doc",
                                          "wide.png"}));
    // The name is split at its last dot: report.final.doc gives "report.final" and "doc". A name
    // without a dot has an empty extension.
    const int final = rowOf(w, o.docs + "/report.final.doc");
    QCOMPARE(FileGrid(w)->TextMatrix(final, FileGrid(w)->ColIndex("Name")), QStringLiteral("report.final"));
    QCOMPARE(FileGrid(w)->TextMatrix(final, FileGrid(w)->ColIndex("Ext")), QStringLiteral("doc"));
    const int noext = rowOf(w, o.docs + "/noext");
    QCOMPARE(FileGrid(w)->TextMatrix(noext, FileGrid(w)->ColIndex("Ext")), QString());
    // The column joins one letter for each attribute: A stands on an ordinary file too, and R is
    // added for a file that its owner cannot write.
    QCOMPARE(FileGrid(w)->TextMatrix(rowOf(w, o.docs + "/readonly.txt"), FileGrid(w)->ColIndex("Attribute")),
             QStringLiteral("AR"));
    QCOMPARE(FileGrid(w)->TextMatrix(rowOf(w, o.docs + "/notes.txt"), FileGrid(w)->ColIndex("Attribute")),
             QStringLiteral("A"));
    QCOMPARE(FileGrid(w)->TextMatrix(rowOf(w, o.docs + "/notes.txt"), FileGrid(w)->ColIndex("Size")),
             QStringLiteral("29Byte"));
    QCOMPARE(FileGrid(w)->TextMatrix(0, FileGrid(w)->ColIndex("Location")), QStringLiteral("Location"));
    QCOMPARE(FileGrid(w)->FixedRows(), 2);
    // The first row is the file previewed.
    QCOMPARE(FileGrid(w)->Row(), 2);
    QCOMPARE(lblFileName(w)->text(), QStringLiteral("broken.rtf"));
    // Files are counted, not the grid's fixed rows.
    QCOMPARE(LblCount(w)->text(), QStringLiteral("Record - 1 / 10"));
    QCOMPARE(lblCurrentFolder(w)->text(), o.docs);
    // The main frame waits for the first folder chosen in the tree.
    QVERIFY(!MDIForm1::exists());
}

void tst_frmExpl::loadReadsTheFileCategories()
{
    testing::Sandbox sandbox;
    {
        // The block closes this connection before the window opens the database for itself. The
        // categories have to be in the table by then, since the window reads them while it loads.
        const db::DatabasePtr database = db::openUserDatabase();
        QVERIFY(database);
        QVERIFY(db::execute(database->sql(), "DELETE FROM FileCategory"));
        QVERIFY(db::execute(database->sql(), "INSERT INTO FileCategory VALUES (?,?,?,?,?,?,?)",
                            {"Document", "doc,rtf", QVariant(), "/default", "/root", "/favourite", QVariant()}));
        QVERIFY(db::execute(database->sql(), "INSERT INTO FileCategory VALUES (?,?,?,?,?,?,?)",
                            {"Text", "txt,doc", QVariant(), "/default", "/root", "/favourite", QVariant()}));
        QVERIFY(db::execute(database->sql(), "INSERT INTO FileCategory VALUES (?,?,?,?,?,?,?)",
                            {"Nothing", "", QVariant(), "/default", "/root", "/favourite", QVariant()}));
    }
    Organizer o;
    frmExpl *w = o.open();
    // All three categories are read, the one without extensions included. The window's paths come
    // from the folder columns; RootFolderPath does not, as it is the folder that the window starts
    // at and not the category's "/root".
    QCOMPARE(utility::SharedRecordset.size(), 3);
    QCOMPARE(utility::DefaultFolderPath, QStringLiteral("/default"));
    QCOMPARE(utility::User1FolderPath, QStringLiteral("/favourite"));
    QCOMPARE(utility::User2FolderPath, QString());
    QCOMPARE(utility::RootFolderPath, o.docs);
    QCOMPARE(utility::OrganizerViewMode, QStringLiteral("Folder"));
    QCOMPARE(SSActiveToolBars1(w)->tool("ID_User1")->text(), QStringLiteral("/favourite"));
    QStringList extensions;
    for (int i = 0; i < txFileName(w)->count(); ++i)
        extensions << txFileName(w)->itemText(i);
    // The lists of the categories are split at their commas and strung together: "doc,rtf" and
    // "txt,doc" give four entries and the empty list gives none. An extension named by two
    // categories stands twice.
    QCOMPARE(extensions, (QStringList{"doc", "rtf", "txt", "doc"}));
}

void tst_frmExpl::caseTwinsAreTwoFolders()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    // Two nodes must exist before either is chosen. If paths were compared without regard to case,
    // both lookups would give one node, and the second choice below would list the first folder's
    // files again.
    QVERIFY(w->nodeOf(o.docs + "/Photos") != w->nodeOf(o.docs + "/photos"));
    selectFolder(w, o.docs + "/Photos");
    QCOMPARE(listedNames(w), QStringList{"upper.png"});
    QCOMPARE(lblCurrentFolder(w)->text(), o.docs + "/Photos");
    QCOMPARE(tvFolder(w)->currentItem(), w->nodeOf(o.docs + "/Photos"));
    selectFolder(w, o.docs + "/photos");
    QCOMPARE(listedNames(w), QStringList{"lower.png"});
    QCOMPARE(tvFolder(w)->currentItem(), w->nodeOf(o.docs + "/photos"));
}

void tst_frmExpl::previewByType_data()
{
    // The preview column names the one area that is to show, or is empty for none. The shown
    // column holds the buttons expected; the test takes any other button it looks at to be hidden.
    // An empty text column means that the text is not checked.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("preview");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("picture") << "picture.jpg" << "Image1" << QStringList{"chkSize", "SSCommand5", "CmdEditPic"}
                             << "";
    QTest::newRow("rich text") << "letter.rtf" << "rtfText" << QStringList{"SSCommand6", "CmdEditDoc"} << "Hello bold";
    QTest::newRow("text") << "notes.txt" << "rtfText" << QStringList{"SSCommand6"} << "plain text notes";
    QTest::newRow("pdf") << "report.pdf" << "PdfViewer" << QStringList{} << "";
    QTest::newRow("html") << "page.html" << "web" << QStringList{} << "";
    QTest::newRow("word document") << "report.final.doc" << "rtfText" << QStringList{"CmdEditDoc"} << "no preview";
    QTest::newRow("broken rich text") << "broken.rtf" << "rtfText" << QStringList{"SSCommand6", "CmdEditDoc"} << "";
    QTest::newRow("no extension") << "noext" << "" << QStringList{} << "";
}

void tst_frmExpl::previewByType()
{
    QFETCH(QString, file);
    QFETCH(QString, preview);
    QFETCH(QStringList, shown);
    QFETCH(QString, text);
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    clickRow(w, o.docs + "/" + file);
    QCOMPARE(lblFileName(w)->text(), file);
    // The four areas shut each other out, so all four are checked for each file: the one expected
    // must show and the other three must not.
    for (const char *name : {"Image1", "rtfText", "web", "PdfViewer"})
        QCOMPARE(w->findChild<QWidget *>(name)->isVisible(), preview == QLatin1String(name));
    // Both directions are checked: a button that is missing fails, and so does one too many.
    // CmdEdit is among those looked at but in no row's list, because it belongs to the file
    // toolbar, which this test does not open with CmdNext.
    for (const char *name :
         {"chkSize", "SSCommand3", "cmdOpenWith", "SSCommand5", "CmdHobbies", "SSCommand6", "CmdEditPic", "CmdEditDoc", "CmdEdit"})
        QVERIFY2(w->findChild<QWidget *>(name)->isVisible() == shown.contains(QLatin1String(name)), name);
    if (!text.isEmpty())
        QVERIFY2(rtfText(w)->toPlainText().contains(text), qPrintable(rtfText(w)->toPlainText()));
    QVERIFY(rtfText(w)->isReadOnly());
    // The view holds the picture in its full size of 640 by 480, however small it is drawn.
    if (preview == "Image1")
        QCOMPARE(Image11(w)->picture().size(), QSize(640, 480));
    if (preview == "web")
        QVERIFY(web(w)->toPlainText().contains("Holiday plans"));
    if (preview == "PdfViewer")
        QCOMPARE(PdfViewer(w)->pageCount(), 1);
}

void tst_frmExpl::filterByExtension()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    QStringList items;
    for (int i = 0; i < cboExt(w)->count(); ++i)
        items << cboExt(w)->itemText(i);
    // The filter offers one entry for each extension found, in capitals and sorted, after the
    // entry for all files. The file without an extension adds none.
    QCOMPARE(items, (QStringList{"*.*", "*.DOC", "*.HTML", "*.JPG", "*.PDF", "*.PNG", "*.RTF", "*.TXT"}));
    // setCurrentIndex changes the box but does not send activated, which Qt sends for a user's
    // choice alone. The test sends it itself, as otherwise the filter would not run.
    const auto choose = [w](const QString &item) {
        const int i = cboExt(w)->findText(item);
        cboExt(w)->setCurrentIndex(i);
        emit cboExt(w)->activated(i);
    };
    choose("*.TXT");
    QCOMPARE(listedNames(w), (QStringList{"notes.txt", "readonly.txt"}));
    // The file previewed before, broken.rtf, is hidden by this filter, so the first row that still
    // shows becomes current and is previewed.
    QCOMPARE(lblFileName(w)->text(), QStringLiteral("notes.txt"));
    QCOMPARE(FileGrid(w)->Row(), rowOf(w, o.docs + "/notes.txt"));
    QVERIFY(CmdWord(w)->isHidden());
    choose("*.RTF");
    QCOMPARE(listedNames(w), (QStringList{"broken.rtf", "letter.rtf"}));
    QVERIFY(!CmdWord(w)->isHidden());
    choose("*.*");
    QCOMPARE(listedNames(w).size(), 10);
}

// "Save Selected to Word" writes the rich-text files listed, one after the other, into
// the one document the user names.
void tst_frmExpl::rtfFilesListedAreSavedAsOneDocument()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    testing::pickWithTheMouse(cboExt(w), "*.RTF");
    QCOMPARE(listedNames(w), (QStringList{"broken.rtf", "letter.rtf"}));
    const QString target = o.docs + "/merged";
    // The answer is queued before the click, since the question is put and answered while the
    // click is being handled. The name has no extension; the program adds ".rtf", as the check
    // below shows.
    sandbox.prompts.texts.enqueue(target);
    QTest::mouseClick(CmdWord(w), Qt::LeftButton);
    QVERIFY(sandbox.prompts.messages().contains("Save Selected file to Word"));
    QTextDocument saved;
    QVERIFY(richtext::loadRtfFile(target + ".rtf", &saved));
    // The second file's text must have arrived whole although broken.rtf is written before it: a
    // damaged file does not end the job. The line of 102 dashes is what stands between two files.
    QVERIFY2(saved.toPlainText().contains("Hello bold world"), qPrintable(saved.toPlainText()));
    QVERIFY(saved.toPlainText().contains(QString(102, '-')));
}

void tst_frmExpl::filterByDate_data()
{
    // The test dates four files at 2, 20 and 100 days back and 5 days ahead, and all others at
    // 1000 days. A week takes the 2 days, a month also the 20, six months also the 100. The file
    // dated ahead falls in each of these ranges, as a range has no upper end.
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("week") << "*.*" << "Last 1 Week" << QStringList{"notes.txt", "wide.png"};
    QTest::newRow("month") << "*.*" << "Last 1 Month" << QStringList{"letter.rtf", "notes.txt", "wide.png"};
    QTest::newRow("six months") << "*.*" << "Last 6 Month"
                                << QStringList{"letter.rtf", "notes.txt", "page.html", "wide.png"};
    QTest::newRow("with extension") << "*.TXT" << "Last 1 Month" << QStringList{"notes.txt"};
}

void tst_frmExpl::filterByDate()
{
    QFETCH(QString, extension);
    QFETCH(QString, range);
    QFETCH(QStringList, names);
    testing::Sandbox sandbox;
    Organizer o;
    // The dates are counted from the sandbox's clock, which the program is given as well. Counted
    // from the machine's clock, the files would fall in or out of the ranges depending on the day
    // of the run.
    const QDateTime now = sandbox.process.clock;
    // All files are set far back first and four are then brought forward, so nothing keeps the
    // date of its making. It has to happen before the window opens and reads the dates.
    for (const QFileInfo &f : QDir(o.docs).entryInfoList(QDir::Files))
        setModified(f.filePath(), now.addDays(-1000));
    setModified(o.docs + "/notes.txt", now.addDays(-2));
    setModified(o.docs + "/letter.rtf", now.addDays(-20));
    setModified(o.docs + "/page.html", now.addDays(-100));
    setModified(o.docs + "/wide.png", now.addDays(5));
    frmExpl *w = o.open();
    const int e = cboExt(w)->findText(extension);
    cboExt(w)->setCurrentIndex(e);
    emit cboExt(w)->activated(e);
    const int r = cboDateRangeM(w)->findText(range);
    cboDateRangeM(w)->setCurrentIndex(r);
    emit cboDateRangeM(w)->activated(r);
    QCOMPARE(listedNames(w), names);
    QCOMPARE(cboExt(w)->currentText(), extension);
    // The two date boxes exclude each other: with a range chosen in one, the other stands at
    // "All".
    QCOMPARE(cboDateRangeC(w)->currentText(), QStringLiteral("All"));
    QCOMPARE(lblFileName(w)->text(), names.first());
    // This holds for the row with an extension alone. Its one file is two days old, so the range
    // of one day leaves no row; the preview then has nothing to move to and stays.
    if (names.size() == 1) {
        // A range that leaves nothing keeps the selection and the preview.
        const int day = cboDateRangeM(w)->findText("Last During 1 Day");
        cboDateRangeM(w)->setCurrentIndex(day);
        emit cboDateRangeM(w)->activated(day);
        QCOMPARE(listedNames(w), QStringList());
        QCOMPARE(lblFileName(w)->text(), names.first());
    }
}

void tst_frmExpl::refreshShowsEveryRowAgain()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const int i = cboExt(w)->findText("*.TXT");
    cboExt(w)->setCurrentIndex(i);
    emit cboExt(w)->activated(i);
    const int row = rowOf(w, o.docs + "/notes.txt");
    // A double click marks the row with a colour. The signal is sent directly, so that the mark
    // does not depend on where the row lies on screen.
    emit FileGrid(w)->doubleClicked(FileGrid(w)->model()->index(row, 0));
    QCOMPARE(FileGrid(w)->CellBackColor(row, 3), ui::OleColor(0x008AC2E1));
    // The button undoes both things at once: the mark's colour is gone and the filter is back at
    // all files. The row number found before may still be used, as the same ten files are listed
    // in the same order.
    cmdRef(w)->click();
    QCOMPARE(listedNames(w).size(), 10);
    QCOMPARE(FileGrid(w)->CellBackColor(row, 3), ui::OleColor(0));
    QCOMPARE(cboExt(w)->currentText(), QStringLiteral("*.*"));
}

void tst_frmExpl::searchFindsFilesBelow()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    SSActiveToolBars1(w)->clickTool("FindF");
    QVERIFY(pnlFind(w)->isVisible());
    // The box for extensions and the box for a name pattern are two ways of giving one condition.
    // Writing into the second empties the first, so a search never has to choose between them.
    txFileName(w)->setEditText("rtf");
    Combo1(w)->setEditText("*.txt");
    QCOMPARE(txFileName(w)->currentText(), QString());
    BrowseFolder2(w)->setText(o.docs);
    dxCheckBox1(w)->setChecked(true);
    cmdSearch(w)->click();
    // The grid shows the matches of the first folder alone, although the search also found files
    // further down. Those are reached through the tree, which holds the folders with a match and
    // the folders on the way to them.
    QCOMPARE(listedNames(w), (QStringList{"notes.txt", "readonly.txt"}));
    const int notes = rowOf(w, o.docs + "/notes.txt");
    QCOMPARE(FileGrid(w)->TextMatrix(notes, FileGrid(w)->ColIndex("Size")), QStringLiteral("29Byte"));
    // Every folder with a match can be reached, also below folders without one.
    for (const QString &folder : {o.docs, o.docs + "/My Folder", o.docs + QString::fromUtf8("/Ünïcødé"),
                                  o.docs + "/deep", o.docs + "/deep/er", o.docs + "/deep/er/est"})
        QVERIFY2(w->nodeOf(folder), qPrintable(folder));
    // Photos has files but none that match, and Empty has none at all; neither has a node. The
    // folder deep has no match of its own either, yet it is there because x.txt lies below it.
    QVERIFY(!w->nodeOf(o.docs + "/Photos"));
    QVERIFY(!w->nodeOf(o.docs + "/Empty"));
    QVERIFY(!tvFolder(w)->currentItem());
    // In the search mode a folder of the tree is searched again with the pattern.
    selectFolder(w, o.docs + "/deep/er/est");
    QCOMPARE(listedNames(w), QStringList{"x.txt"});
}

void tst_frmExpl::searchWithoutCondition()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    SSActiveToolBars1(w)->clickTool("FindF");
    // Blanks alone count as no condition. The search then says so and leaves both the grid and the
    // tree empty: two rows remain, and they are the fixed ones.
    Combo1(w)->setEditText("   ");
    BrowseFolder2(w)->setText(o.docs);
    cmdSearch(w)->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Search condition not given"});
    QCOMPARE(FileGrid(w)->Rows(), 2);
    QCOMPARE(tvFolder(w)->topLevelItemCount(), 0);
    // A location that does not exist searches nothing and says nothing.
    BrowseFolder2(w)->setText(o.docs + "/missing");
    Combo1(w)->setEditText("*.txt");
    cmdSearch(w)->click();
    // Still the one message from before, so the missing folder was passed over in silence.
    QCOMPARE(sandbox.prompts.messages().size(), 1);
}

void tst_frmExpl::copyPasteAndCollisions()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString empty = o.docs + "/Empty";
    clickRow(w, o.docs + "/notes.txt");
    SSActiveToolBars2(w)->clickTool("ID_Copy");
    selectFolder(w, empty);
    QVERIFY(cmdPaste(w)->isEnabled());
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QCOMPARE(listedNames(w), QStringList{"notes.txt"});
    QVERIFY(QFile::exists(o.docs + "/notes.txt"));
    QVERIFY(sandbox.prompts.asked.isEmpty());

    // The name is taken: nothing is replaced unless the user says so.
    writeFile(o.docs + "/notes.txt", "changed");
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    // No answer was queued here, and the question is then taken as declined: the file in Empty
    // keeps its first text.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked.last().buttons, platform::Prompts::Buttons::YesNoCancel);
    QCOMPARE(readFile(empty + "/notes.txt"), QByteArray("plain text notes\nsecond line\n"));
    // No does not mean that nothing is pasted. The file goes in under a free name, "notes
    // (copy).txt", and the one already there stays. Yes, further down, replaces it, and leaving
    // the question unanswered writes nothing.
    sandbox.prompts.answers.enqueue(Answer::No);
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QCOMPARE(readFile(empty + "/notes (copy).txt"), QByteArray("changed"));
    QCOMPARE(readFile(empty + "/notes.txt"), QByteArray("plain text notes\nsecond line\n"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QCOMPARE(readFile(empty + "/notes.txt"), QByteArray("changed"));
    // The list is brought up to date after each paste. "notes" sorts before "notes (copy)", as the
    // names are compared without their extension.
    QCOMPARE(listedNames(w), (QStringList{"notes.txt", "notes (copy).txt"}));
    QCOMPARE(sandbox.prompts.asked.size(), 3);
}

void tst_frmExpl::pasteIntoTheSameFolder()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    selectFolder(w, o.docs);
    clickRow(w, o.docs + "/notes.txt");
    // A copy pasted beside its source cannot replace it, so it takes the name with "(copy)" at
    // once and without a question. A cut file pasted where it already lies has nowhere to go: it
    // stays, and no second file is made.
    SSActiveToolBars2(w)->clickTool("ID_Copy");
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QCOMPARE(readFile(o.docs + "/notes (copy).txt"), readFile(o.docs + "/notes.txt"));
    clickRow(w, o.docs + "/letter.rtf");
    SSActiveToolBars2(w)->clickTool("ID_Cut");
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QVERIFY(QFile::exists(o.docs + "/letter.rtf"));
    QVERIFY(!QFile::exists(o.docs + "/letter (copy).rtf"));
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_frmExpl::cutPasteMovesOnce()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString picture = o.docs + "/picture.jpg";
    const QString folder = o.docs + "/My Folder";
    clickRow(w, picture);
    const int row = FileGrid(w)->Row();
    SSActiveToolBars2(w)->clickTool("ID_Cut");
    // Cutting colours the row from column 1 on and leaves column 0 as it was. It is a mark and no
    // more; the file remains on disk until it is pasted.
    QCOMPARE(FileGrid(w)->CellBackColor(row, 0), ui::OleColor(0));
    QCOMPARE(FileGrid(w)->CellBackColor(row, 1), ui::OleColor(0x00E6DBA6));
    QVERIFY(QFile::exists(picture));
    selectFolder(w, folder);
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QVERIFY(!QFile::exists(picture));
    QVERIFY(QFile::exists(folder + "/picture.jpg"));
    // The moved file is listed in its new folder at once and sorts among the files already there.
    QCOMPARE(listedNames(w), (QStringList{"inner note.txt", "picture.jpg"}));
    // The clipboard still names the file that is gone: nothing moves, and it is said.
    selectFolder(w, o.docs + "/Empty");
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(sandbox.prompts.messages().first().contains("no longer exists"));
    QVERIFY(QFile::exists(folder + "/picture.jpg"));
    QVERIFY(!QFile::exists(o.docs + "/Empty/picture.jpg"));
}

// Paste puts the file into the folder the list shows, however it was chosen; where the
// list shows no one folder, it says so and writes nothing.
void tst_frmExpl::pasteGoesIntoTheFolderListed()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString empty = o.docs + "/Empty";
    // At the start the list shows a folder while no node of the tree is selected. A paste that
    // took its target from the tree would have none here; it has to follow the folder that is
    // listed.
    QVERIFY(tvFolder(w)->selectedItems().isEmpty());
    clickRow(w, o.docs + "/notes.txt");
    SSActiveToolBars2(w)->clickTool("ID_Copy");
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QCOMPARE(readFile(o.docs + "/notes (copy).txt"), readFile(o.docs + "/notes.txt"));
    QVERIFY(listedNames(w).contains("notes (copy).txt"));
    // A folder chosen in the folder box.
    BrowseFolder1(w)->setText(empty);
    QVERIFY(tvFolder(w)->selectedItems().isEmpty());
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QCOMPARE(readFile(empty + "/notes.txt"), readFile(o.docs + "/notes.txt"));
    QCOMPARE(listedNames(w), QStringList{"notes.txt"});
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // The database view lists stored files of many folders.
    utility::DefaultFolderPath = o.docs;
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    const QStringList before = QDir(empty).entryList(QDir::Files);
    SSActiveToolBars2(w)->clickTool("ID_Paste");
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(lastMessage(sandbox).contains("No folder is listed"));
    QCOMPARE(QDir(empty).entryList(QDir::Files), before);
    QVERIFY(!QFile::exists(o.docs + "/notes (copy) (copy).txt"));
}

void tst_frmExpl::deleteAsksFirst()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString page = o.docs + "/page.html";
    clickRow(w, page);
    // The question names the file; No, the default, keeps it.
    SSActiveToolBars2(w)->clickTool("ID_Del");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Do you want to delete \"page.html\"? It goes to the Trash."});
    sandbox.prompts.answers.enqueue(Answer::No);
    SSActiveToolBars2(w)->clickTool("ID_Del");
    QVERIFY(QFile::exists(page));
    QVERIFY(rowOf(w, page) >= 2);
    QVERIFY(sandbox.desktop.trashed.isEmpty());
    QVERIFY(sandbox.sound.played.isEmpty());
    // Yes moves it to the Trash, from where it can be got back.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    SSActiveToolBars2(w)->clickTool("ID_Del");
    QCOMPARE(sandbox.desktop.trashed, QStringList{page});
    QVERIFY(!QFile::exists(page));
    QCOMPARE(rowOf(w, page), -1);
    QCOMPARE(sandbox.sound.played.size(), 2);
    QVERIFY(sandbox.sound.played.first().endsWith("Del.wav"));
    // One of ten files is gone, so nine remain. Which row is current after the delete is not laid
    // down here; the label only has to agree with it.
    QCOMPARE(LblCount(w)->text(), QStringLiteral("Record - %1 / 9").arg(FileGrid(w)->Row() - 1));
}

void tst_frmExpl::deleteOfAReadOnlyFileAsksAgain()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString file = o.docs + "/readonly.txt";
    clickRow(w, file);
    // Two questions come, so two answers are queued, in the order asked: Yes to the delete and No
    // to the read-only warning. The second No alone is enough to keep the file.
    sandbox.prompts.answers.append({Answer::Yes, Answer::No});
    SSActiveToolBars2(w)->clickTool("ID_Del");
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(lastMessage(sandbox).contains("read-only"));
    QVERIFY(QFile::exists(file));
    sandbox.prompts.answers.append({Answer::Yes, Answer::Yes});
    SSActiveToolBars2(w)->clickTool("ID_Del");
    QVERIFY(!QFile::exists(file));
}

void tst_frmExpl::failedDeleteKeepsTheRow()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString file = o.docs + "/notes.txt";
    clickRow(w, file);
    // The file is removed behind the window's back without letting events run, so the list still
    // has its row when Delete is chosen. The command must then find for itself that there is
    // nothing to delete.
    QVERIFY(QFile::remove(file));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    SSActiveToolBars2(w)->clickTool("ID_Del");
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(lastMessage(sandbox).contains("no longer exists"));
    // A row leaves the list when its file was deleted by the command, not because a delete was
    // tried. For the same reason no sound is played.
    QVERIFY(rowOf(w, file) >= 2);
    QVERIFY(sandbox.sound.played.isEmpty());
}

void tst_frmExpl::deleteGoesToTheUsersTrash_data()
{
    QTest::addColumn<QByteArray>("dataHome");  // XDG_DATA_HOME; "~/.local" a file in its place
    QTest::addColumn<QString>("refusal");      // why no Trash takes it; nothing: it goes there
    QTest::newRow("an account without ~/.local/share") << QByteArray() << QString();
    QTest::newRow("no data folder can be made") << QByteArray("~/.local") << "/.local\" cannot be made";
    QTest::newRow("a relative XDG_DATA_HOME") << QByteArray("share") << "XDG_DATA_HOME";
}

// The desktop's own Trash, on an account that has no data folder yet, with the program
// started from another folder: the file goes to ~/.local/share/Trash with its record,
// never into folders of the working folder; where no Trash can be made the delete is
// refused, saying why.
void tst_frmExpl::deleteGoesToTheUsersTrash()
{
    // The other delete tests use the sandbox's recording desktop. This one puts the real desktop
    // in its place, so files are truly moved, though within the sandbox's home.
    QFETCH(QByteArray, dataHome);
    QFETCH(QString, refusal);
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString home = QDir::homePath();
    const QString startedIn = sandbox.driveC() + "/started here";
    QVERIFY(QDir().mkpath(startedIn));
    // The working folder is kept to be restored. The new one is an empty folder, so that anything
    // written by a relative path shows up there and is noticed.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(startedIn));
    // The user's own data folder, as the real programs see it, of the sandbox's home.
    QStandardPaths::setTestModeEnabled(false);
    // The guard runs on each way out, a failed check and the early return for a refusal included.
    // It is declared after the sandbox and so runs before that is taken down; the later tests get
    // back their working folder, the test mode and an environment without the variable.
    const auto restore = qScopeGuard([&] {
        QStandardPaths::setTestModeEnabled(true);
        QDir::setCurrent(before);
        qunsetenv("XDG_DATA_HOME");
    });
    platform::services().setDesktop(std::make_unique<platform::RealDesktop>(sandbox.registry));
    // The test is about an account with no data folder yet. If the folder stood there already, the
    // making of it would not be checked at all.
    QVERIFY(!QFileInfo::exists(home + "/.local/share"));
    // Three cases: a plain file in the place of ~/.local, so that no folder can be made under it;
    // a relative XDG_DATA_HOME, which is refused; or nothing set, where the Trash is made under
    // the home folder.
    if (dataHome == "~/.local")
        writeFile(home + "/.local", "not a folder");
    else if (!dataHome.isEmpty())
        qputenv("XDG_DATA_HOME", dataHome);
    const QString page = o.docs + "/page.html";
    clickRow(w, page);
    sandbox.prompts.answers.enqueue(Answer::Yes);
    SSActiveToolBars2(w)->clickTool("ID_Del");

    // Holds in all three cases. With "share" as data home, a path taken as it stands would have
    // made share/Trash right here.
    QVERIFY(QDir(startedIn).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    const QString trash = home + "/.local/share/Trash";
    if (!refusal.isEmpty()) {
        QVERIFY(QFile::exists(page));
        QVERIFY(rowOf(w, page) >= 2);
        QVERIFY2(lastMessage(sandbox).contains("could not be moved to the Trash") && lastMessage(sandbox).contains(refusal),
                 qPrintable(lastMessage(sandbox)));
        QVERIFY(sandbox.sound.played.isEmpty());
        return;
    }
    QVERIFY(!QFile::exists(page));
    QCOMPARE(rowOf(w, page), -1);
    QCOMPARE(readFile(trash + "/files/page.html"), QByteArray("<html><body><h1>Holiday plans</h1></body></html>"));
    // The record beside the file tells where it came from. The path is percent-encoded with the
    // slashes left as they are, so the expected line is made by the same rule.
    QVERIFY2(readFile(trash + "/info/page.html.trashinfo").contains("\nPath=" + QUrl::toPercentEncoding(page, "/")),
             readFile(trash + "/info/page.html.trashinfo").constData());
    const auto privateToTheUser = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    // Each folder made on the way is open to its owner alone. QFileInfo reports the owner's rights
    // and also the rights of the user who runs the program; the second set is masked out, as
    // otherwise the comparison would never match.
    for (const QString &folder : {home + "/.local", home + "/.local/share", trash, trash + "/files", trash + "/info"})
        QVERIFY2((QFileInfo(folder).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser))
                     == privateToTheUser,
                 qPrintable(folder));
    QCOMPARE(sandbox.prompts.messages().size(), 1);  // the question alone
}

void tst_frmExpl::renameShowsTheProductsPage()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    clickRow(w, o.docs + "/notes.txt");
    // The tool leads to the products page and renames nothing: the file keeps its name, the list
    // its ten rows, and no name is asked for.
    ProductsPageCloser closer;
    SSActiveToolBars2(w)->clickTool("ID_Rename");
    QCOMPARE(closer.shown, 1);
    QVERIFY(QFile::exists(o.docs + "/notes.txt"));
    QCOMPARE(listedNames(w).size(), 10);
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_frmExpl::attributeBoxesChangeOneAttribute()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString notes = o.docs + "/notes.txt";
    clickRow(w, notes);
    QVERIFY(!chkAttrReadolny(w)->isChecked());
    QVERIFY(chkAttrArchive(w)->isChecked());
    // Archive and System only report; their boxes cannot be changed. Read-only and hidden are the
    // two that a click acts on.
    QVERIFY(!chkAttrArchive(w)->isEnabled());
    QVERIFY(!chkAttrSystem(w)->isEnabled());
    chkAttrReadolny(w)->click();
    QVERIFY(!(QFile::permissions(notes) & QFileDevice::WriteOwner));
    const int row = FileGrid(w)->Row();
    QCOMPARE(FileGrid(w)->TextMatrix(row, FileGrid(w)->ColIndex("Attribute")), QStringLiteral("AR"));
    // Hiding keeps it read-only.
    chkAttrHidden(w)->click();
    // A file is hidden by a dot put before its name, so hiding is a rename: notes.txt becomes
    // .notes.txt. The row stays where it is and takes the new path, and later commands on it reach
    // the renamed file.
    const QString hidden = o.docs + "/.notes.txt";
    QVERIFY(QFile::exists(hidden));
    QVERIFY(!QFile::exists(notes));
    QVERIFY(!(QFile::permissions(hidden) & QFileDevice::WriteOwner));
    QVERIFY(chkAttrReadolny(w)->isChecked());
    QVERIFY(chkAttrHidden(w)->isChecked());
    QCOMPARE(FileGrid(w)->TextMatrix(row, FileGrid(w)->ColIndex("Location")), hidden);
    QCOMPARE(FileGrid(w)->TextMatrix(row, FileGrid(w)->ColIndex("Attribute")), QStringLiteral("ARH"));
    // Unhiding takes the dot away again. The read-only mark has to survive both renames and is
    // then lifted on its own, with the text unharmed at the end.
    chkAttrHidden(w)->click();
    QVERIFY(QFile::exists(notes));
    QVERIFY(!(QFile::permissions(notes) & QFileDevice::WriteOwner));
    chkAttrReadolny(w)->click();
    QVERIFY(QFile::permissions(notes) & QFileDevice::WriteOwner);
    QCOMPARE(readFile(notes), QByteArray("plain text notes\nsecond line\n"));
}

namespace {

// Phone pictures with their long names, in a folder of their own.
QStringList writePhonePictures(const QString &folder, int count)
{
    QStringList names;
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        // Both places take the same number: i = 3 gives IMG_20240513_123453.jpg. The names are
        // long enough not to fit on one line under a thumbnail, and with i below 10 all have the
        // same length.
        names << QStringLiteral("IMG_2024051%1_12345%1.jpg").arg(i);
        photo.save(folder + "/" + names.last(), "JPG");
    }
    return names;
}

// The organizer at a usual window size.
void showAtUsualSize(frmExpl *w)
{
    // The window state is reset first, as a maximised window would not take the size asked for.
    // The size may come later than the call, so it is waited for, and pending events are then run
    // to let the layout settle.
    w->setWindowState(Qt::WindowNoState);
    w->resize(1366, 740);
    QTRY_COMPARE(w->size(), QSize(1366, 740));
    QApplication::processEvents();
}

// The scroll bar moved as the user moves it: End for the last, else a middle click in
// its groove, which takes the slider to the place clicked. Gives the value reached.
int scrollThumbnails(QScrollBar *bar, double fraction)
{
    if (fraction >= 1.0) {
        QTest::keyClick(bar, Qt::Key_End);
        return bar->value();
    }
    // The option is filled in by hand because QScrollBar keeps its own initStyleOption protected.
    // The style needs range, value and page step to say where the groove lies. The function uses
    // the groove's height, so it is for upright bars.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    const QRect groove =
        bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, bar);
    QTest::mouseClick(bar, Qt::MiddleButton, {}, QPoint(groove.center().x(), groove.top() + int(groove.height() * fraction)));
    return bar->value();
}

// The k-th thumbnail in the pane's view: its row, its picture's and caption's places, its
// caption as shown and its tool tip, and a click on its picture.
int rowInView(frmExpl *w, int k)
{
    // The number is a row of the pane's own model and not of the file grid. A k beyond the
    // thumbnails in view gives -1 instead of reading past the end. The helpers below that take a k
    // go through this one.
    return Picture1(w)->shownRows().value(k, -1);
}

int thumbsInView(frmExpl *w)
{
    return int(Picture1(w)->shownRows().size());
}

QRect thumbInView(frmExpl *w, int k)
{
    return Picture1(w)->thumbRect(rowInView(w, k));
}

QRect captionInView(frmExpl *w, int k)
{
    return Picture1(w)->captionRect(rowInView(w, k));
}

QString captionTextInView(frmExpl *w, int k)
{
    return Picture1(w)->shownCaption(rowInView(w, k));
}

QString toolTipInView(frmExpl *w, int k)
{
    return Picture1(w)->model()->index(rowInView(w, k), 0).data(Qt::ToolTipRole).toString();
}

QImage pictureInView(frmExpl *w, int k)
{
    return Picture1(w)->picture(rowInView(w, k));
}

// The click goes to the picture's middle and not to the caption. The thumbnail has to be in view,
// since its rectangle is counted in the viewport.
void clickInView(frmExpl *w, int k)
{
    QTest::mouseClick(Picture1(w)->viewport(), Qt::LeftButton, {}, thumbInView(w, k).center());
}

}  // namespace

void tst_frmExpl::thumbnailsForPictures()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    QVERIFY(Picture1(w)->isHidden());
    // One tool opens and closes the pane. With the pane open, the button and the tool both offer
    // the way back to the plain list.
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QVERIFY(Picture1(w)->isVisible());
    QCOMPARE(cmdList(w)->text(), QStringLiteral("List"));
    QCOMPARE(SSActiveToolBars1(w)->tool("ListThumb")->text(), QStringLiteral("View List"));
    QTRY_VERIFY(!w->thumbnailsLoading());
    // Of the folder's ten files two are pictures. The pictures are read in the background, so
    // loading is waited for before they are looked at.
    QCOMPARE(thumbsInView(w), 2);
    QCOMPARE(captionTextInView(w, 0), QStringLiteral("picture.jpg"));
    QCOMPARE(captionTextInView(w, 1), QStringLiteral("wide.png"));
    for (int k = 0; k < thumbsInView(w); ++k) {
        QVERIFY(Picture1(w)->rect().intersects(thumbInView(w, k)));
        QVERIFY(!pictureInView(w, k).isNull());
    }
    // A click on a thumbnail makes its file the current row.
    clickInView(w, 1);
    QCOMPARE(FileGrid(w)->Row(), rowOf(w, o.docs + "/wide.png"));
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QVERIFY(Picture1(w)->isHidden());
    QCOMPARE(thumbsInView(w), 2);

    // Rows hidden by a filter get no thumbnail.
    selectFolder(w, o.docs);
    const int i = cboExt(w)->findText("*.PNG");
    cboExt(w)->setCurrentIndex(i);
    emit cboExt(w)->activated(i);
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QCOMPARE(thumbsInView(w), 1);
    QCOMPARE(captionTextInView(w, 0), QStringLiteral("wide.png"));
}

// The pane's pictures are those of the thumbnail cache that the desktop's programs
// share, at its sizes: read from there where one stands for the file as it is, else
// made and stored there.
void tst_frmExpl::thumbnailsInTheSharedCache()
{
    testing::Sandbox sandbox;
    Organizer o;
    const QString picture = o.docs + "/picture.jpg";
    const QString wide = o.docs + "/wide.png";
    // A red thumbnail stored for the green picture as it is now.
    QImage red(128, 96, QImage::Format_RGB32);
    red.fill(Qt::red);
    red.setText("Thumb::URI", QString::fromLatin1(QUrl::fromLocalFile(picture).toEncoded()));
    red.setText("Thumb::MTime", QString::number(QFileInfo(picture).lastModified().toSecsSinceEpoch()));
    const QString stored = imaging::thumbnailcache::fileFor(picture, imaging::ThumbnailSize::Normal);
    QVERIFY(QDir().mkpath(QFileInfo(stored).path()));
    QVERIFY(red.save(stored, "PNG"));
    frmExpl *w = o.open();
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QTRY_VERIFY(!w->thumbnailsLoading());
    QCOMPARE(toolTipInView(w, 0), QStringLiteral("picture.jpg"));
    // The file itself is green, so a red centre can have come from the cache alone. A picture read
    // from the file would pass the other checks and fail this one.
    const QImage shown = pictureInView(w, 0);
    QCOMPARE(shown.pixelColor(shown.rect().center()), QColor(Qt::red));
    // The thumbnails are worked on in a pool of threads. Waiting until it is idle makes sure that
    // one still being written is on disk before the cache is looked at. The large size must not be
    // there yet, as nothing has asked for it.
    imaging::thumbnailPool().waitForDone();
    QVERIFY(QFileInfo::exists(imaging::thumbnailcache::fileFor(wide, imaging::ThumbnailSize::Normal)));
    QVERIFY(!QFileInfo::exists(imaging::thumbnailcache::fileFor(wide, imaging::ThumbnailSize::Large)));
    // Large thumbnails are more than the normal size covers: they are of the large one.
    SSActiveToolBars1(w)->clickTool("Large");
    QTRY_VERIFY(!w->thumbnailsLoading());
    imaging::thumbnailPool().waitForDone();
    QVERIFY(QFileInfo::exists(imaging::thumbnailcache::fileFor(wide, imaging::ThumbnailSize::Large)));
}

// Over a folder of many pictures the pane keeps controls for the thumbnails in view
// alone, each with its picture; the scroll bar brings the others in, a thumbnail a step.
void tst_frmExpl::manyPicturesOnePaneful()
{
    testing::Sandbox sandbox;
    Organizer o;
    const QString folder = o.docs + "/Many";
    QDir().mkpath(folder);
    QImage small(16, 12, QImage::Format_RGB32);
    small.fill(Qt::darkYellow);
    // Numbers are padded to three digits, so 7 gives p007.jpg and the order by name is the order
    // by number. The checks below can then work out a name from a position.
    const auto name = [](int i) { return QStringLiteral("p%1.jpg").arg(i, 3, 10, QLatin1Char('0')); };
    for (int i = 0; i < 300; ++i)
        QVERIFY(small.save(folder + "/" + name(i), "JPG"));
    frmExpl *w = o.open();
    showAtUsualSize(w);
    BrowseFolder1(w)->setText(folder);
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QTRY_VERIFY(!w->thumbnailsLoading());
    QCOMPARE(w->thumbnailCount(), 300);
    // The bar's value is the number of the first thumbnail in view. With 300 pictures it runs from
    // 0 to 299, so at its end the last picture stands alone at the top.
    QCOMPARE(VScroll1(w)->maximum(), 299);
    QVERIFY(VScroll1(w)->isVisible());
    const int inView = thumbsInView(w);
    QVERIFY2(inView > 1 && inView < 60, qPrintable(QString::number(inView)));
    for (int k = 0; k < inView; ++k) {
        QCOMPARE(toolTipInView(w, k), name(k));
        QVERIFY(!pictureInView(w, k).isNull());
        QVERIFY(thumbInView(w, k).intersects(Picture1(w)->rect()));
    }
    // The click in the middle of the groove is exact to a pixel at best, so the value is accepted
    // between 100 and 200. The value truly reached is then used to work out the names expected.
    const int middle = scrollThumbnails(VScroll1(w), 0.5);
    QVERIFY2(middle > 100 && middle < 200, qPrintable(QString::number(middle)));
    QTRY_VERIFY(!w->thumbnailsLoading());
    QCOMPARE(thumbsInView(w), inView);
    QCOMPARE(toolTipInView(w, 0), name(middle));
    QCOMPARE(thumbInView(w, 0).topLeft(), QPoint(0, 0));
    QVERIFY(!pictureInView(w, inView - 1).isNull());
    // The second thumbnail in view is the picture after the first one, so the grid must go to
    // middle + 1. It would go to row 1 of the list if the position in view were taken for the
    // position in the folder.
    clickInView(w, 1);
    QCOMPARE(FileGrid(w)->Row(), rowOf(w, folder + "/" + name(middle + 1)));
    // The wheel over a thumbnail scrolls them too, down and back.
    const auto wheel = [&](int notches) {
        const QPointF at = thumbInView(w, 0).center();
        QWheelEvent turn(at, Picture1(w)->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches),
                         Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Picture1(w)->viewport(), &turn);
    };
    wheel(-1);
    QVERIFY(VScroll1(w)->value() > middle);
    QTRY_COMPARE(toolTipInView(w, 0), name(VScroll1(w)->value()));
    wheel(1);
    QCOMPARE(VScroll1(w)->value(), middle);
    // At the end, the last one alone.
    QCOMPARE(scrollThumbnails(VScroll1(w), 1.0), 299);
    QTRY_VERIFY(!w->thumbnailsLoading());
    QCOMPARE(thumbsInView(w), 1);
    QCOMPARE(toolTipInView(w, 0), name(299));
    QVERIFY(!pictureInView(w, 0).isNull());
}

// A large folder's first screen of thumbnails shows while the rest of its files are
// still looked at; a sort meanwhile changes nothing of what the pane lists: each
// picture once, in the order the list had.
void tst_frmExpl::paneFillsFromTheListAsItWas()
{
    testing::Sandbox sandbox;
    Organizer o;
    const QString folder = o.docs + "/Large";
    QDir().mkpath(folder);
    QImage small(16, 12, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    // Enough files that the pane cannot have looked at them all when the tool returns. Beside each
    // picture stands a text file of 1 to 7 bytes, so that a sort by size moves all the pictures
    // behind them.
    constexpr int kPictures = 600;
    for (int i = 0; i < kPictures; ++i) {
        QVERIFY(small.save(folder + QStringLiteral("/p%1.jpg").arg(i, 4, 10, QLatin1Char('0')), "JPG"));
        // Smaller than the pictures, so that by size they come first.
        writeFile(folder + QStringLiteral("/t%1.txt").arg(i, 4, 10, QLatin1Char('0')), QByteArray(1 + i % 7, 'x'));
    }
    frmExpl *w = o.open();
    showAtUsualSize(w);
    BrowseFolder1(w)->setText(folder);
    SSActiveToolBars1(w)->clickTool("ListThumb");
    // No events have run since the tool was clicked, so this sees the pane while it is still
    // filling. The first pictures are there and the count is not yet complete.
    QVERIFY(w->thumbnailCount() < kPictures);
    QCOMPARE(toolTipInView(w, 0), QStringLiteral("p0000.jpg"));
    SSActiveToolBars1(w)->clickTool("ID_BySize");
    QCOMPARE(QFileInfo(FileGrid(w)->TextMatrix(2, FileGrid(w)->ColIndex("Location"))).suffix(), QStringLiteral("txt"));
    // The bar's end is the count less one, so 599 means that all pictures are in. The short wait
    // after it lets a picture counted twice show itself as one too many.
    QTRY_COMPARE(VScroll1(w)->maximum(), kPictures - 1);
    QTRY_VERIFY(!w->thumbnailsLoading());
    QTest::qWait(50);
    QCOMPARE(w->thumbnailCount(), kPictures);
    QCOMPARE(scrollThumbnails(VScroll1(w), 1.0), kPictures - 1);
    // The last picture is the last by name, as the list stood when the pane was opened, although
    // the grid has meanwhile been sorted by size.
    QCOMPARE(toolTipInView(w, 0), QStringLiteral("p0599.jpg"));
}

namespace {

// Five files of their own sizes and dates, made in the order of their dates, so that
// where the file system keeps no time of making, the modification time that stands for
// it sorts the same.
int writeSortingFolder(const QString &folder)
{
    // Order of the entries and order of the dates are the same, so making them one by one gives
    // rising times of creation. Names mix numbers, capitals and small letters, and the sizes run
    // from 100 bytes to one and a half megabytes (1536 * 1024).
    const struct {
        const char *name;
        int bytes;
        QDate modified;
    } files[] = {
        {"A.txt", 5120, {2022, 11, 30}}, {"10.txt", 2048, {2023, 1, 15}}, {"c.csv", 100, {2024, 2, 10}},
        {"b.txt", 900, {2024, 3, 1}},    {"9.csv", 1536 * 1024, {2025, 6, 1}},
    };
    for (const auto &file : files) {
        const QString path = folder + "/" + file.name;
        writeFile(path, QByteArray(file.bytes, 'x'));
        // The date is set after writing, since writing sets it to the present. The short wait that
        // follows gives each file its own time of making, even where that time is kept coarsely.
        setModified(path, QDateTime(file.modified, QTime(12, 0)));
        QTest::qWait(20);
    }
    return int(std::size(files));
}

}  // namespace

// Each sort tool orders the rows by its column's own rule (names with numbers by value,
// sizes by bytes, dates by time, none by the text shown), and every row keeps its own:
// a marked file stays marked, a file the filter hides stays hidden, and the current
// row and what the window shows of it stay on the file picked.
void tst_frmExpl::sortToolsPutRowsInOrder_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("order");
    // By bytes the order is 100, 900, 2048, 5120 and 1572864. Sorted by the text shown, "2Kb"
    // would come before "900Byte". In the order by name, 9 comes before 10 by value and A, b, c
    // follow without regard to case.
    QTest::newRow("by size") << QString() << "ID_BySize"
                             << QStringList{"c.csv", "b.txt", "10.txt", "A.txt", "9.csv"};
    QTest::newRow("by created date") << QString() << "ID_cByDate"
                                     << QStringList{"A.txt", "10.txt", "c.csv", "b.txt", "9.csv"};
    QTest::newRow("by name after by size") << "ID_BySize" << "ID_ByName"
                                           << QStringList{"9.csv", "10.txt", "A.txt", "b.txt", "c.csv"};
}

void tst_frmExpl::sortToolsPutRowsInOrder()
{
    QFETCH(QString, before);
    QFETCH(QString, tool);
    QFETCH(QStringList, order);
    testing::Sandbox sandbox;
    Organizer o;
    const QString folder = o.docs + "/Sorting";
    const int files = writeSortingFolder(folder);
    frmExpl *w = o.open();
    showAtUsualSize(w);
    BrowseFolder1(w)->setText(folder);
    QCOMPARE(FileGrid(w)->Rows(), 2 + files);
    // The csv files filtered out, 10.txt marked with a double click, b.txt picked.
    const auto rowCentre = [w](int row) {
        const QModelIndex index = FileGrid(w)->model()->index(row, 0);
        static_cast<QAbstractItemView *>(FileGrid(w))->scrollTo(index);
        return FileGrid(w)->visualRect(index).center();
    };
    // The three states are set up before sorting: a filter that hides two rows, a mark on 10.txt
    // and b.txt as the current file. Each has to travel with its row, and the sort tools move all
    // three.
    testing::pickWithTheMouse(cboExt(w), "*.TXT");
    clickRow(w, folder + "/10.txt");
    QTest::mouseDClick(FileGrid(w)->viewport(), Qt::LeftButton, {}, rowCentre(rowOf(w, folder + "/10.txt")));
    clickRow(w, folder + "/b.txt");
    // One case sorts by size first, so the sort by name starts from rows already out of their
    // listing order.
    if (!before.isEmpty())
        SSActiveToolBars1(w)->clickTool(before);
    SSActiveToolBars1(w)->clickTool(tool);

    QStringList shown;
    const int location = FileGrid(w)->ColIndex("Location");
    for (int r = 2; r < FileGrid(w)->Rows(); ++r) {
        const QString name = QFileInfo(FileGrid(w)->TextMatrix(r, location)).fileName();
        shown << name;
        // The grid's own record of a hidden row and the Qt view's must agree. If a sort moved the
        // rows and left the view's flags behind, a csv file would show and a text file would
        // vanish.
        QCOMPARE(FileGrid(w)->RowHidden(r), name.endsWith(".csv"));
        QCOMPARE(FileGrid(w)->isRowHidden(r), name.endsWith(".csv"));
        // Each cell is looked at, because the mark is a colour of cells: a sort that moved texts
        // and not colours would leave it on whichever file now stands in that row.
        for (int c = 0; c < FileGrid(w)->Cols(); ++c)
            QCOMPARE(FileGrid(w)->CellBackColor(r, c), name == "10.txt" ? utility::kMarkedRowColor : 0u);
    }
    QCOMPARE(shown, order);
    QCOMPARE(FileGrid(w)->Row(), rowOf(w, folder + "/b.txt"));
    QCOMPARE(LblPath(w)->text(), folder + "/b.txt");
    QVERIFY(SSActiveToolBars1(w)->tool(tool)->isChecked());
}

// A file that its hidden box renames where it is listed sorts by the name it shows
// now, and keeps its dates.
void tst_frmExpl::fileRenamedInPlaceSortsAsItIsNow_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QStringList>("order");
    // After the rename the file sorts as ".b.txt", first by name. By date of making it keeps its
    // fourth place, between c.csv and 9.csv, since a rename does not make a new file.
    QTest::newRow("by name") << "ID_ByName" << QStringList{".b.txt", "9.csv", "10.txt", "A.txt", "c.csv"};
    QTest::newRow("by created date") << "ID_cByDate" << QStringList{"A.txt", "10.txt", "c.csv", ".b.txt", "9.csv"};
}

void tst_frmExpl::fileRenamedInPlaceSortsAsItIsNow()
{
    QFETCH(QString, tool);
    QFETCH(QStringList, order);
    testing::Sandbox sandbox;
    Organizer o;
    const QString folder = o.docs + "/Sorting";
    writeSortingFolder(folder);
    frmExpl *w = o.open();
    showAtUsualSize(w);
    BrowseFolder1(w)->setText(folder);
    // Sorting by size first puts b.txt in another place than either tool will, so the tool checked
    // must really move it. The box then renames the file where it stands in that order.
    SSActiveToolBars1(w)->clickTool("ID_BySize");
    clickRow(w, folder + "/b.txt");
    chkAttrHidden(w)->click();
    QVERIFY(QFile::exists(folder + "/.b.txt"));
    SSActiveToolBars1(w)->clickTool(tool);
    QCOMPARE(listedNames(w), order);
    QCOMPARE(FileGrid(w)->Row(), rowOf(w, folder + "/.b.txt"));
}

void tst_frmExpl::thumbnailSizes()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    SSActiveToolBars1(w)->clickTool("ListThumb");
    // Sizes and places are laid out in twips; the helpers turn them into pixels, so the test and
    // the window round alike. A caption belongs below this rectangle and is not counted in it.
    QCOMPARE(thumbInView(w, 0).size(), ui::twipsSize(1305, 1500));
    // The second thumbnail goes beside the first where it fits whole, the gap and the
    // scroll bar's strip counted, else under it.
    const bool sameRow = 1305 + 25 + 1305 <= ui::pixelsToTwips(Picture1(w)->width()) - 255;
    QCOMPARE(thumbInView(w, 1).topLeft(), sameRow ? ui::twipsRect(1330, 0, 0, 0).topLeft() : ui::twipsRect(0, 1795, 0, 0).topLeft());
    SSActiveToolBars1(w)->clickTool("Large");
    QCOMPARE(thumbInView(w, 1).size(), ui::twipsSize(1805, 2000));
    QVERIFY(SSActiveToolBars1(w)->tool("Large")->isChecked());
    SSActiveToolBars1(w)->clickTool("Small");
    QCOMPARE(thumbInView(w, 0).size(), ui::twipsSize(805, 1000));
    // The sizes exclude each other: choosing one takes the check off the one before.
    QVERIFY(!SSActiveToolBars1(w)->tool("Large")->isChecked());
    QVERIFY(SSActiveToolBars1(w)->tool("Small")->isChecked());
    SSActiveToolBars1(w)->clickTool("Medium");
    QCOMPARE(thumbInView(w, 1).size(), ui::twipsSize(1305, 1500));
}

void tst_frmExpl::folderSelectionEmptiesThumbnails()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QCOMPARE(thumbsInView(w), 2);
    // The pane belongs to the folder it was filled from. A new folder empties and closes it, and
    // the button offers it again. The doubled "&&" is how Qt writes one ampersand on a button.
    selectFolder(w, o.docs + "/Photos");
    QCOMPARE(thumbsInView(w), 0);
    QVERIFY(Picture1(w)->isHidden());
    QCOMPARE(cmdList(w)->text(), QStringLiteral("List && Thumb"));
}

void tst_frmExpl::programStartsAndTheShell()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString picture = o.docs + "/picture.jpg";
    clickRow(w, picture);
    SSCommand5(w)->click();
    QCOMPARE(sandbox.shell.programs.size(), 1);
    // The sandbox writes down the program and its arguments and starts nothing. The picture's path
    // must arrive as a single argument.
    QCOMPARE(sandbox.shell.programs.first().first, QStringLiteral("Larrow.exe"));
    QCOMPARE(sandbox.shell.programs.first().second, QStringList{picture});
    CmdEditPic(w)->click();
    QCOMPARE(utility::EditPicturePath, picture);
    QVERIFY(sandbox.sound.played.last().endsWith("Edit.wav"));
    Open(w)->click();
    QCOMPARE(sandbox.shell.executed.last(), qMakePair(QStringLiteral("Open"), picture));
    // A file that nothing prints says so.
    sandbox.shell.succeed = false;
    SSActiveToolBars2(w)->clickTool("ID_Print");
    QCOMPARE(sandbox.shell.executed.last(), qMakePair(QStringLiteral("print"), picture));
    QCOMPARE(lastMessage(sandbox), QStringLiteral("\"picture.jpg\" could not be printed: no printer is set up on this "
                                                  "system, or the print system does not print files of this kind."));
}

void tst_frmExpl::editCommandsOpenTheEditors()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString picture = o.docs + "/picture.jpg";
    clickRow(w, picture);
    CmdEditPic(w)->click();
    // The picture editor is a window of its own and does not block, so it is fetched by name after
    // the click. The test closes it to leave the organizer free for the next step.
    auto *editor = qobject_cast<pictureeditor::FormAllFunc *>(utility::openWindow("FormAllFunc"));
    QVERIFY(editor);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(editor, "Xpress1")->fileName(), picture);
    QCOMPARE(testing::control<pictureeditor::PictureCanvas>(editor, "Xpress1")->picture().size(), QSize(640, 480));
    QCOMPARE(testing::control<QLabel>(editor, "LblFileName")->text(), QStringLiteral("picture.jpg"));
    editor->close();

    const QString letter = o.docs + "/letter.rtf";
    clickRow(w, letter);
    // The document editor is modal: the click below does not return until it closes, so all work
    // in it is done from this handler. A failed check in here leaves the handler alone, which is
    // why handler.seen is compared afterwards.
    ModalHandler handler([&](QWidget *modal) {
        auto *document = qobject_cast<utility::FrmRtfEdit *>(modal);
        QVERIFY(document);
        QCOMPARE(utility::NoteDocumentPath, letter);
        auto *rtfText1 = testing::control<QTextEdit>(document, "rtfText1");
        QVERIFY(rtfText1);
        QVERIFY(rtfText1->toPlainText().startsWith("Hello bold"));
        QTextCursor start(rtfText1->document());
        start.insertText("Edited ");
        // Queued just before the editor's command, which asks before it saves. The answer must be
        // waiting when the question comes, because nothing can be queued while the command runs.
        sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
        document->SSCommand1_Click();
    });
    CmdEditDoc(w)->click();
    QCOMPARE(handler.seen, QStringLiteral("FrmRtfEdit"));
    // The preview shows the document as the editor saved it.
    QVERIFY(rtfText(w)->toPlainText().startsWith("Edited Hello bold"));

    // A Word document opens in its own program: the editor would write rich text over it.
    const QString word = o.docs + "/report.final.doc";
    clickRow(w, word);
    QVERIFY(CmdEditDoc(w)->isVisible());
    // The list is emptied first, so that its first entry can only be what this click starts.
    sandbox.shell.executed.clear();
    CmdEditDoc(w)->click();
    QCOMPARE(sandbox.shell.executed.value(0), qMakePair(QStringLiteral("Open"), word));
    QVERIFY(!utility::openWindow("FrmRtfEdit"));
}

void tst_frmExpl::mp3OffersTheHobbiesProgram()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    selectFolder(w, o.docs + "/Music");
    clickRow(w, o.docs + "/Music/song.mp3");
    QVERIFY(CmdHobbies(w)->isVisible());
    // No picture, so no picture size to choose.
    QVERIFY(!chkSize(w)->isVisible());
    for (const char *name : {"Image1", "rtfText", "web", "PdfViewer"})
        QVERIFY(!w->findChild<QWidget *>(name)->isVisible());
    // Without the hobbies program the products page stands in, and the organizer stays.
    ProductsPageCloser closer;
    CmdHobbies(w)->click();
    QCOMPARE(closer.shown, 1);
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(sandbox.shell.programs.isEmpty());
}

void tst_frmExpl::folderFigures()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    selectFolder(w, o.docs + "/deep");
    // The size takes in everything below: the four bytes are those of x.txt, two folders down. The
    // counts of folders and files are of the folder itself until the box is ticked: one folder,
    // er, and no file.
    QCOMPARE(lblFolder(w)->text(), QStringLiteral("4Byte"));
    QCOMPARE(lblSubFolder(w)->text(), QStringLiteral("1"));
    QCOMPARE(lblFiles(w)->text(), QStringLiteral("0"));
    QCOMPARE(reportedFolder(w), o.docs + "/deep");
    // Ticked, the counts go all the way down: er and est make two folders, and x.txt makes one
    // file. The size does not change, as it counted them already.
    chkFolder(w)->click();
    QCOMPARE(lblSubFolder(w)->text(), QStringLiteral("2"));
    QCOMPARE(lblFiles(w)->text(), QStringLiteral("1"));
    // The folder properties panel of the folder listed.
    SSActiveToolBars4(w)->clickTool("ID_FolderPro");
    QVERIFY(pnlFolder(w)->isVisible());
    QCOMPARE(lblFolderName(w)->text(), QStringLiteral("deep"));
    QCOMPARE(lblFolderSize(w)->text(), QStringLiteral("4Byte"));
    QCOMPARE(lblFolderContains(w)->text(), QStringLiteral("2  Folder\r\n1  Files"));
}

// The folder the organizer starts at, and one chosen in the folder box, are read by one
// walk, which builds the tree, lists the files and measures the folder.
void tst_frmExpl::folderChosenInTheBoxIsReadOnce()
{
    testing::Sandbox sandbox;
    Organizer o;
    // The window is not opened through Organizer here, because the walker's signal has to be
    // connected before the first folder is read, and that happens once the window shows.
    auto *w = new frmExpl;
    o.w = w;
    auto *walker = w->findChild<files::FolderWalker *>();
    QVERIFY(walker);
    QStringList visited;
    connect(walker, &files::FolderWalker::progress, w,
            [&visited](int, qint64, const QString &folder) { visited << folder; });
    w->show();
    QTRY_VERIFY(tvFolder(w)->topLevelItemCount() > 0);
    // The walker reports each folder by its path with a slash at the end. A count of one shows
    // that tree, list and figures share one walk; separate walks for them would report the folder
    // again.
    QCOMPARE(visited.count(o.docs + "/"), 1);
    QCOMPARE(visited.count(o.docs + "/deep/er/"), 1);
    QCOMPARE(listedNames(w).size(), 10);
    const QString deep = o.docs + "/deep";
    visited.clear();
    BrowseFolder1(w)->setText(deep);
    // Parents come before the folders in them. The three entries are the whole tree below deep, so
    // nothing outside the folder chosen was read either.
    QCOMPARE(visited, (QStringList{deep + "/", deep + "/er/", deep + "/er/est/"}));
    QVERIFY(listedNames(w).isEmpty());
    QCOMPARE(lblFolder(w)->text(), QStringLiteral("4Byte"));
    QCOMPARE(lblSubFolder(w)->text(), QStringLiteral("1"));
    QCOMPARE(lblFiles(w)->text(), QStringLiteral("0"));
    BrowseFolder1(w)->setText(deep + "/er/est");
    QCOMPARE(listedNames(w), QStringList{"x.txt"});
    QCOMPARE(lblFiles(w)->text(), QStringLiteral("1"));
}

// A folder chosen in the folder box builds the tree anew, with no folder of it chosen:
// a folder pasted then says where it cannot go, and goes nowhere.
void tst_frmExpl::folderPasteWithoutAFolderChosenSaysSo()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString mine = o.docs + "/My Folder";
    selectFolder(w, mine);
    SSActiveToolBars4(w)->clickTool("ID_Copy");
    BrowseFolder1(w)->setText(o.docs + "/Empty");
    // The folder was copied while it was chosen, but the rebuilt tree has no choice any more.
    // Pasting a file may follow the folder listed; pasting a folder needs one chosen in the tree
    // and says so.
    QVERIFY(tvFolder(w)->selectedItems().isEmpty());
    SSActiveToolBars4(w)->clickTool("ID_Paste");
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QVERIFY(lastMessage(sandbox).contains("No folder is selected"));
    QVERIFY(!QFile::exists(o.docs + "/Empty/My Folder"));
    QVERIFY(!QFile::exists(mine + "/My Folder"));
}

void tst_frmExpl::folderCommands()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString mine = o.docs + "/My Folder";
    const QString empty = o.docs + "/Empty";
    selectFolder(w, mine);
    SSActiveToolBars4(w)->clickTool("ID_Copy");
    selectFolder(w, empty);
    SSActiveToolBars4(w)->clickTool("ID_Paste");
    QCOMPARE(readFile(empty + "/My Folder/inner note.txt"), QByteArray("inside"));
    QVERIFY(w->nodeOf(empty + "/My Folder"));
    // Paths are named in full in the message, so the user can see where the folder went. It counts
    // as a message that was shown, which the count of two further down includes.
    QCOMPARE(lastMessage(sandbox), "Copied folder " + mine + " To " + empty);
    // The same again asks before files would be replaced; No leaves all as it was.
    SSActiveToolBars4(w)->clickTool("ID_Paste");
    // The paste is asked about since the folder is there already. No answer is queued, so it is
    // declined, and no second "Copied" message follows.
    QCOMPARE(sandbox.prompts.asked.last().buttons, platform::Prompts::Buttons::YesNo);
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    // Never into itself.
    selectFolder(w, mine);
    SSActiveToolBars4(w)->clickTool("ID_Paste");
    QVERIFY(lastMessage(sandbox).contains("into itself"));
    QVERIFY(!QFile::exists(mine + "/My Folder"));

    const QString unicode = o.docs + QString::fromUtf8("/Ünïcødé");
    selectFolder(w, unicode);
    SSActiveToolBars4(w)->clickTool("ID_Cut");
    selectFolder(w, empty);
    SSActiveToolBars4(w)->clickTool("ID_Paste");
    // A cut folder is moved with all that is in it, and the tree follows: the old node goes and a
    // new one stands under Empty. The name with letters beyond ASCII must come through unchanged.
    QVERIFY(!QFile::exists(unicode));
    QCOMPARE(readFile(empty + QString::fromUtf8("/Ünïcødé/ü.txt")), QByteArray("unicode"));
    QVERIFY(!w->nodeOf(unicode));
    QVERIFY(w->nodeOf(empty + QString::fromUtf8("/Ünïcødé")));

    ProductsPageCloser closer;
    SSActiveToolBars4(w)->clickTool("ID_Delete");
    SSActiveToolBars4(w)->clickTool("ID_RenameFolder");
    QCOMPARE(closer.shown, 2);
    QVERIFY(QFile::exists(empty));
}

void tst_frmExpl::dropOnAFolderCopies()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString empty = o.docs + "/Empty";
    // The mouse drag is played by sending the events to the tree directly: first the enter, as in
    // a real drag, then the drop. The data holds the file's path under the program's own type. The
    // place is worked out anew for each drop, as the tree may have changed.
    const auto drop = [&] {
        QMimeData data;
        data.setData(frmExpl::DraggedFileType, (o.docs + "/notes.txt").toUtf8());
        const QPoint at = tvFolder(w)->visualItemRect(w->nodeOf(empty)).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tvFolder(w)->viewport(), &enter);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tvFolder(w)->viewport(), &dropped);
    };
    // The target must have a rectangle on screen to be dropped on, so the tree is opened up before
    // the first drop.
    tvFolder(w)->expandAll();
    drop();
    QCOMPARE(readFile(empty + "/notes.txt"), readFile(o.docs + "/notes.txt"));
    // The drop also lists the folder it went to. The second drop finds the name taken, asks once
    // and, with no answer queued, leaves the file as it was.
    QCOMPARE(listedNames(w), QStringList{"notes.txt"});
    writeFile(empty + "/notes.txt", "mine");
    drop();
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(readFile(empty + "/notes.txt"), QByteArray("mine"));
}

// A name part picked from its list with the mouse stays picked; entering the box again
// offers the list afresh.
void tst_frmExpl::namePartPickedWithTheMouseStays()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    // Which box has the focus decides when its list is offered afresh, and focus moves properly in
    // an active window only. So the window is activated and that is waited for.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    SSActiveToolBars1(w)->clickTool("ID_MassRenameFiles");
    QComboBox *box = cboFilename2(w);
    QTRY_VERIFY(box->isVisible());
    QTest::mouseClick(box->lineEdit(), Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    QVERIFY(box->count() > 0);
    // The last entry is taken, which a box emptied on the way back from its list would not show.
    const int last = box->count() - 1;
    const QString wanted = box->itemText(last);
    box->showPopup();
    QAbstractItemView *list = box->view();
    QTRY_VERIFY(list->isVisible());
    const QModelIndex index = list->model()->index(last, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    QTRY_VERIFY(!list->isVisible());
    // When the list closes, the focus returns to the box. That must not count as entering it
    // again, or the choice just made would be wiped.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    QCOMPARE(box->currentText(), wanted);

    // Leaving by Tab and coming back is a new visit: the box starts empty again.
    cboFilename1(w)->setFocus(Qt::TabFocusReason);
    box->setFocus(Qt::TabFocusReason);
    QCOMPARE(box->currentText(), QString());
    QVERIFY(box->count() > 0);
}

void tst_frmExpl::copyPanelRenamesAndMoves()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString target = sandbox.driveC() + "/target";
    QDir().mkpath(target);
    SSActiveToolBars1(w)->clickTool("ID_MassRenameFiles");
    QVERIFY(SSPanel1(w)->isVisible());
    QVERIFY(chkRename(w)->isChecked());
    QVERIFY(cboFilename2(w)->isVisible());
    // The filter narrows the list to the two text files. The panel works on the files shown, so
    // these two alone are renamed and moved.
    const int i = cboExt(w)->findText("*.TXT");
    cboExt(w)->setCurrentIndex(i);
    emit cboExt(w)->activated(i);
    BrowseFolder4(w)->setText(target);
    QVERIFY(Text1(w)->isVisible());

    // A name with no "Filename" part is refused, and so is a folder name that climbs.
    cboFilename1(w)->setEditText("Todays");
    cboFilename2(w)->setEditText("Date Modi");
    SSCommand10(w)->click();
    QCOMPARE(lastMessage(sandbox), QStringLiteral("Select one combo for filename"));
    cboFilename1(w)->setEditText("Filename");
    cboFilename2(w)->setEditText("Todays");
    Text1(w)->setText("..");
    SSCommand10(w)->click();
    QVERIFY(lastMessage(sandbox).contains("cannot be a folder name"));
    QVERIFY(QFile::exists(o.docs + "/notes.txt"));

    Text1(w)->setText("Sub");
    SSCommand10(w)->click();
    // The parts are joined by a hyphen and the extension is kept: "Filename" gives notes and
    // "Todays" gives 16-Dec-2026. The folder typed into Text1 is made below the target.
    QCOMPARE(readFile(target + "/Sub/notes-16-Dec-2026.txt"), QByteArray("plain text notes\nsecond line\n"));
    QVERIFY(QFile::exists(target + "/Sub/readonly-16-Dec-2026.txt"));
    QVERIFY(!QFile::exists(o.docs + "/notes.txt"));  // neither option set: the files move
    QVERIFY(SSPanel1(w)->isHidden());
    QVERIFY(!chkRename(w)->isChecked());
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav"));
}

void tst_frmExpl::copyPanelAsksOnCollision()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString target = sandbox.driveC() + "/target";
    writeFile(target + "/notes.txt", "old");
    SSActiveToolBars1(w)->clickTool("ID_SelectedToFolder");
    // This tool opens the same panel with copying chosen beforehand, while the mass rename tool
    // sets neither option.
    QVERIFY(optCopy(w)->isChecked());
    const int i = cboExt(w)->findText("*.TXT");
    cboExt(w)->setCurrentIndex(i);
    emit cboExt(w)->activated(i);
    BrowseFolder4(w)->setText(target);
    SSCommand10(w)->click();
    // One of the two files finds its name taken and is asked about. Unanswered, that file is left
    // out, and the other one is still copied. Afterwards both options are cleared again, so the
    // next use of the panel starts fresh.
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(readFile(target + "/notes.txt"), QByteArray("old"));
    QCOMPARE(readFile(target + "/readonly.txt"), QByteArray("do not change"));
    QVERIFY(QFile::exists(o.docs + "/notes.txt"));
    QVERIFY(!optCopy(w)->isChecked() && !optMove(w)->isChecked());
}

void tst_frmExpl::escapeEndsTheProgram()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(FileGrid(w), Qt::Key_Escape);
    // The sandbox notes the exit code instead of ending the process, so the test can look at it.
    // An exit by Esc counts as a normal one, code 0.
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

void tst_frmExpl::unsavedEditIsNotDroppedSilently()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString letter = o.docs + "/letter.rtf";
    // The edit button lies on the file toolbar, which this button brings up; without it CmdEdit is
    // not visible and cannot be used.
    CmdNext(w)->click();
    clickRow(w, letter);
    QVERIFY(CmdEdit(w)->isVisible());
    CmdEdit(w)->click();
    QVERIFY(!rtfText(w)->isReadOnly());
    rtfText(w)->moveCursor(QTextCursor::Start);
    rtfText(w)->insertPlainText("Dear reader, ");
    // Cancel must stop the whole exit: no code is noted, and the window stays with the typing in
    // it. The second round then answers Yes to the same question.
    sandbox.prompts.answers.enqueue(Answer::Cancel);
    SSCommand2(w)->click();
    QVERIFY(lastMessage(sandbox).contains("not saved"));
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(w->isVisible());
    sandbox.prompts.answers.enqueue(Answer::Yes);
    SSCommand2(w)->click();
    QCOMPARE(sandbox.process.exits, QList<int>{0});
    // The file has to remain rich text. Saved as plain text it would hold the new words too, so
    // the opening of the format is checked as well.
    QVERIFY(readFile(letter).startsWith("{\\rtf"));
    QVERIFY(readFile(letter).contains("Dear reader"));
}

void tst_frmExpl::anotherWindowMayKeepTheProgramOpen()
{
    // A window of the program with work to save, whose close step keeps it open.
    class Keeper : public QWidget {
    protected:
        // Refusing the close event is how a window says that it still has something to settle. The
        // organizer must take that as a no to the end of the program.
        void closeEvent(QCloseEvent *e) override { e->ignore(); }
    };
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    auto keeper = std::make_unique<Keeper>();
    keeper->show();
    SSCommand2(w)->click();
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(w->isVisible());
    // Destroying the window does not ask it first, unlike closing it. With it gone, nothing stands
    // against the exit.
    keeper.reset();
    SSCommand2(w)->click();
    QCOMPARE(sandbox.process.exits, QList<int>{0});
}

void tst_frmExpl::editedTextStaysPlainText()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString notes = o.docs + "/notes.txt";
    CmdNext(w)->click();
    clickRow(w, notes);
    SSActiveToolBars2(w)->clickTool("ID_Edit");
    QVERIFY(SSFrame3(w)->isVisible());
    // The list is locked while a text is edited, so the file under the editor cannot be changed by
    // a click. Saving unlocks it and makes the text read-only again.
    QVERIFY(!FileGrid(w)->isEnabled());
    rtfText(w)->moveCursor(QTextCursor::Start);
    rtfText(w)->insertPlainText("First: ");
    SSActiveToolBars3(w)->clickTool("ID_Save");
    // Compared byte by byte: the new words are in front, the rest and its line ends are as before,
    // and no formatting has been added to a plain text file.
    QCOMPARE(readFile(notes), QByteArray("First: plain text notes\nsecond line\n"));
    QVERIFY(FileGrid(w)->isEnabled());
    QVERIFY(rtfText(w)->isReadOnly());
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav"));
}

void tst_frmExpl::datesFollowTheMainFrame()
{
    testing::Sandbox sandbox;
    utility::NationalDateFormat = false;  // as in a program whose main frame is not there yet
    Organizer o;
    frmExpl *w = o.open();
    // The settings' form from the start, and the same once the main frame has loaded.
    const QRegularExpression dayFirst("^\\d{2} [A-Z][a-z]{2}-\\d{2}$");
    const int column = FileGrid(w)->ColIndex("mDate");
    QVERIFY2(dayFirst.match(FileGrid(w)->TextMatrix(2, column)).hasMatch(),
             qPrintable(FileGrid(w)->TextMatrix(2, column)));
    selectFolder(w, o.docs + "/deep");
    // Choosing a folder in the tree creates the main frame. The folder is then listed again, and
    // the dates must have the same form as before it existed.
    QVERIFY(MDIForm1::exists());
    selectFolder(w, o.docs);
    QVERIFY2(dayFirst.match(FileGrid(w)->TextMatrix(2, column)).hasMatch(),
             qPrintable(FileGrid(w)->TextMatrix(2, column)));
}

void tst_frmExpl::databaseViewListsTheScannedFiles()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    utility::DefaultFolderPath = o.docs;
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    QVERIFY(frmLookIn(w)->isHidden());
    // One row in the table for each of the sixteen files, the folders not counted. The names below
    // are compared in order as well, so the list must be sorted by name over all folders.
    QCOMPARE(tableCount("FileDetails"), kScannedNames.size());

    // Every stored file is listed and shown, by name, with its group in a hidden column.
    QCOMPARE(FileGrid(w)->Cols(), 8);
    const int group = FileGrid(w)->ColIndex("Group");
    QCOMPARE(group, 7);
    QVERIFY(FileGrid(w)->ColHidden(group));
    QCOMPARE(column(w, "Name"), kScannedNames);
    // Asked with the hidden rows included: the result is the same, so nothing has been filtered
    // away at the start.
    QCOMPARE(column(w, "Name", false), kScannedNames);
    const auto groupOf = [&](const QString &path) { return FileGrid(w)->TextMatrix(rowOf(w, path), group); };
    QCOMPARE(groupOf(o.docs + "/notes.txt"), QStringLiteral("Documents"));
    QCOMPARE(groupOf(o.docs + "/deep/er/est/x.txt"), QStringLiteral("Documents"));
    QCOMPARE(groupOf(o.docs + "/Photos/upper.png"), QStringLiteral("Pictures"));
    QCOMPARE(groupOf(o.docs + "/Music/song.mp3"), QStringLiteral("Music"));
    QCOMPARE(groupOf(o.docs + "/page.html"), QStringLiteral("Web pages"));
    QCOMPARE(groupOf(o.docs + "/noext"), QStringLiteral("Others"));
    const int readonly = rowOf(w, o.docs + "/readonly.txt");
    QCOMPARE(FileGrid(w)->TextMatrix(readonly, FileGrid(w)->ColIndex("Attribute")), QStringLiteral("AR"));
    QCOMPARE(FileGrid(w)->TextMatrix(rowOf(w, o.docs + "/notes.txt"), FileGrid(w)->ColIndex("Size")),
             QStringLiteral("29Byte"));

    // The groups are fixed and not made from the files found: Videos and others stand there
    // although no file of the tree belongs to them.
    QCOMPARE(databaseGroups(w), (QStringList{"All", "Documents", "Pictures", "Music", "Videos", "Web pages",
                                             "Databases", "Archives", "Programs", "Others"}));
    // The first row is current and previewed; the extension filter offers every row's.
    QCOMPARE(FileGrid(w)->Row(), 2);
    QVERIFY(pnlPro(w)->isVisible());
    QCOMPARE(lblFileName(w)->text(), QStringLiteral("broken.rtf"));
    QCOMPARE(lblFileCount(w)->text(), QString::number(kScannedNames.size()));
    QCOMPARE(comboItems(cboExt(w)),
             (QStringList{"*.*", "*.DOC", "*.HTML", "*.JPG", "*.MP3", "*.PDF", "*.PNG", "*.RTF", "*.TXT"}));

    // Built again, the view holds the same.
    SSActiveTabs1(w)->setCurrentIndex(0);
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    QCOMPARE(column(w, "Name"), kScannedNames);
    QCOMPARE(databaseGroups(w).size(), 10);
    QCOMPARE(tableCount("FileDetails"), kScannedNames.size());
}

void tst_frmExpl::databaseGroupShowsItsRows_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("extensions");
    QTest::newRow("All") << "All" << kScannedNames
                         << QStringList{"*.*", "*.DOC", "*.HTML", "*.JPG", "*.MP3", "*.PDF", "*.PNG", "*.RTF", "*.TXT"};
    QTest::newRow("Pictures") << "Pictures" << QStringList{"lower", "picture", "upper", "wide"}
                              << QStringList{"*.*", "*.JPG", "*.PNG"};
    QTest::newRow("Music") << "Music" << QStringList{"song"} << QStringList{"*.*", "*.MP3"};
    // noext falls under Others and has no extension, so the filter offers nothing beyond all
    // files. The group without files gives the same filter with an empty list.
    QTest::newRow("Others, no extension") << "Others" << QStringList{"noext"} << QStringList{"*.*"};
    QTest::newRow("a group without files") << "Videos" << QStringList{} << QStringList{"*.*"};
}

void tst_frmExpl::databaseGroupShowsItsRows()
{
    QFETCH(QString, group);
    QFETCH(QStringList, names);
    QFETCH(QStringList, extensions);
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    utility::DefaultFolderPath = o.docs;
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    chooseDatabaseGroup(w, "Music");  // another group first, so that the choice changes the rows
    // The pane is opened on purpose before the group is chosen, so that its closing at the end of
    // the test is a change and not the state it always had.
    SSActiveToolBars1(w)->clickTool("ListThumb");
    chooseDatabaseGroup(w, group);

    QCOMPARE(column(w, "Name"), names);
    QCOMPARE(comboItems(cboExt(w)), extensions);
    if (names.isEmpty()) {
        QVERIFY(pnlPro(w)->isHidden());
        QCOMPARE(FileGrid(w)->Row(), -1);  // no file is current that is not shown
    } else {
        QVERIFY(pnlPro(w)->isVisible());
        // The first row that shows is the current one. It is found through its path, as its place
        // in the grid depends on how many hidden rows stand before it.
        const int first = rowOf(w, column(w, "Location").first());
        QCOMPARE(FileGrid(w)->Row(), first);
        QCOMPARE(lblFileName(w)->text(), QFileInfo(column(w, "Location").first()).fileName());
    }
    // The list alone: the thumbnail pane closed and emptied.
    QVERIFY(Picture1(w)->isHidden());
    QCOMPARE(thumbsInView(w), 0);
    QCOMPARE(cmdList(w)->text(), QStringLiteral("List && Thumb"));
}

void tst_frmExpl::filtersKeepTheDatabaseGroup()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    utility::DefaultFolderPath = o.docs;
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    chooseDatabaseGroup(w, "Documents");
    const QStringList documents = column(w, "Name");
    // Nine of the sixteen files are documents: five .txt, two .rtf, one .doc and one .pdf.
    QCOMPARE(documents.size(), 9);
    const auto choose = [w](const QString &item) {
        const int i = cboExt(w)->findText(item);
        QVERIFY(i >= 0);
        cboExt(w)->setCurrentIndex(i);
        emit cboExt(w)->activated(i);
    };
    // The extension filter works within the group: the two rich-text files show, and "*.*" brings
    // back the nine documents and not all sixteen files.
    choose("*.RTF");
    QCOMPARE(column(w, "Name"), (QStringList{"broken", "letter"}));
    choose("*.*");
    QCOMPARE(column(w, "Name"), documents);
    // The files' dates are not set in this test, so how many fall into the last range is left
    // open. What must hold is that no row from outside the group comes in.
    cboDateRangeM(w)->setCurrentIndex(cboDateRangeM(w)->count() - 1);
    emit cboDateRangeM(w)->activated(cboDateRangeM(w)->count() - 1);
    QVERIFY(column(w, "Name").size() <= documents.size());
    for (const QString &name : column(w, "Name"))
        QVERIFY2(documents.contains(name), qPrintable(name));
    // Refresh drops the filters and keeps the group. Leaving the group takes a choice in the list
    // bar, as the last step shows.
    cmdRef(w)->click();
    QCOMPARE(column(w, "Name"), documents);
    chooseDatabaseGroup(w, "All");
    QCOMPARE(column(w, "Name"), kScannedNames);
}

void tst_frmExpl::firstTabReturnsToTheFolderView()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    utility::DefaultFolderPath = o.docs;
    selectFolder(w, o.docs + "/Photos");
    // Compared before and after the trip to the database view: the folder chosen in the tree is
    // remembered through it, for the list and for the report alike.
    QCOMPARE(reportedFolder(w), o.docs + "/Photos");
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    chooseDatabaseGroup(w, "Music");

    SSActiveTabs1(w)->setCurrentIndex(0);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Folder"));
    QVERIFY(frmLookIn(w)->isVisible());
    QCOMPARE(FileGrid(w)->Cols(), 7);
    QCOMPARE(FileGrid(w)->ColIndex("Group"), -1);
    QTRY_COMPARE(listedNames(w), QStringList{"upper.png"});
    QCOMPARE(reportedFolder(w), o.docs + "/Photos");
    // The folder view's tools leave the list bar's entries alone.
    chooseDatabaseGroup(w, "Music");
    QCOMPARE(listedNames(w), QStringList{"upper.png"});

    // The folder tool from the database view: the folder tab again, the folder listed.
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    // Unlike the tab, this tool lists the start folder: ten files and not the one in Photos. It
    // returns with the view already changed, so the tab and the mode are checked without waiting.
    SSActiveToolBars1(w)->clickTool("FileM");
    QCOMPARE(SSActiveTabs1(w)->currentIndex(), 0);
    QCOMPARE(utility::OrganizerViewMode, QStringLiteral("Folder"));
    QTRY_COMPARE(listedNames(w).size(), 10);
    QCOMPARE(FileGrid(w)->ColIndex("Group"), -1);
}

void tst_frmExpl::stoppedScanKeepsTheLastOne()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    utility::DefaultFolderPath = o.docs;
    // A row from an earlier scan, for a file that does not exist. If the stopped scan had emptied
    // or rewritten the table, this row would be gone.
    QVERIFY(db::execute(utility::UserDatabase->sql(),
                        "INSERT INTO FileDetails (Name, ext, \"Group\", Location) VALUES ('kept', 'txt', 'Documents', '/kept.txt')"));
    bool sawProgress = false;
    QTimer stopper;
    // An interval of 0 fires each time the event loop comes round. The scan is caught as soon as
    // its stop button shows, before a tree as small as this one is finished.
    stopper.setInterval(0);
    connect(&stopper, &QTimer::timeout, [&] {
        if (cmdStopScan(w)->isVisible()) {
            sawProgress = PG1(w)->isVisible();
            stopper.stop();
            cmdStopScan(w)->click();
        }
    });
    stopper.start();
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_VERIFY(!stopper.isActive());
    QVERIFY(sawProgress);
    // A stopped scan leaves no half-filled view: the window goes back to the first tab and lists
    // its folder again.
    QTRY_COMPARE(SSActiveTabs1(w)->currentIndex(), 0);
    QCOMPARE(utility::OrganizerViewMode, QStringLiteral("Folder"));
    QVERIFY(cmdStopScan(w)->isHidden());
    QVERIFY(PG1(w)->isHidden());
    QCOMPARE(tableCount("FileDetails"), 1);
    QTRY_COMPARE(listedNames(w).size(), 10);
}

void tst_frmExpl::printWritesTheReportAndShowsIt()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    QVERIFY(db::execute(utility::UserDatabase->sql(), "DELETE FROM FOLDERREPORT"));
    // No folder of the tree chosen yet: the folder box's folder is reported on.
    SSActiveToolBars1(w)->clickTool("ID_Print");
    auto *report = dynamic_cast<ReportFolder *>(utility::openWindow("ReportFolder"));
    QVERIFY(report);
    QVERIFY(report->isVisible());
    QCOMPARE(report->parentWidget(), w);
    // The report is read once its window stands drawn.
    QTRY_VERIFY(arV(report)->hasReport());
    // One row for the folder itself and one for each of its ten files. Folders below are left out
    // because the box for them is not ticked.
    QCOMPARE(tableCount("FOLDERREPORT"), 11);

    // A folder with its sub-folders: the table, the figures and the same window, refreshed.
    selectFolder(w, o.docs + "/deep");
    // A text that cannot be a figure is put in first, so the value found after printing must have
    // been worked out again.
    lblFolder(w)->setText("?");
    chkFolder(w)->setChecked(true);
    SSActiveToolBars1(w)->clickTool("ID_Print");
    QCOMPARE(utility::openWindow("ReportFolder"), report);
    QVERIFY(arV(report)->hasReport());
    QCOMPARE(lblFolder(w)->text(), QStringLiteral("4Byte"));
    QCOMPARE(lblSubFolder(w)->text(), QStringLiteral("2"));
    QCOMPARE(lblFiles(w)->text(), QStringLiteral("1"));
    QSqlQuery q(utility::UserDatabase->sql());
    QVERIFY(q.exec("SELECT RootPath, FolderPath, FileName FROM FOLDERREPORT ORDER BY rowid"));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    // The folder's own row comes first, with a blank as its folder name. Each folder below has its
    // path with a slash in RootPath and its name beside it. The file's row names the folder
    // reported on, not the one it lies in: x.txt stands with deep although it is two folders down.
    QCOMPARE(rows, (QStringList{o.docs + "/deep| |", o.docs + "/deep/er/|er|", o.docs + "/deep/er/est/|est|",
                                o.docs + "/deep|" + "|x.txt"}));
    report->close();
    QTRY_VERIFY(!utility::openWindow("ReportFolder"));
}

// A large folder's report is written as a long job: its Cancel leaves the report
// written before, and no report window comes up; run again, it writes the new one.
// While it reads the files, another writer of the database is not kept waiting.
void tst_frmExpl::cancelledReportLeavesTheTableAsItWas()
{
    testing::Sandbox sandbox;
    Organizer o;
    const QString large = o.docs + "/large";
    QDir().mkpath(large);
    // Each turn makes a file object that opens, and so creates, an empty file and is destroyed at
    // once. So many files make the report long enough for its progress and Cancel to come up.
    for (int i = 0; i < 20000; ++i)
        QFile(large + QStringLiteral("/file%1.txt").arg(i)).open(QIODevice::WriteOnly);
    frmExpl *w = o.open();
    QVERIFY(db::execute(utility::UserDatabase->sql(), "DELETE FROM FOLDERREPORT"));
    // A row that stands for an earlier report. It tells whether a cancelled report leaves the
    // table alone.
    QVERIFY(db::execute(utility::UserDatabase->sql(),
                        "INSERT INTO FOLDERREPORT (RootPath, FileName) VALUES ('/before', 'kept.txt')"));
    selectFolder(w, large);
    auto *tools = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    QVERIFY(tools);
    bool written = false;
    {
        // The fixture lives for this block only. It runs the given step while the progress is up
        // and presses Cancel; the step writes to another table, which must succeed while the
        // report is still being read together.
        fixture::CancelsProgress user(w, [&] {
            written = bool(db::execute(utility::UserDatabase->sql(),
                                  "INSERT INTO FileDetails (Name, Location) VALUES ('meanwhile', '/meanwhile.txt')"));
        });
        tools->clickTool("ID_Print");
        QVERIFY(user.seen > 0);
    }
    QVERIFY(written);
    // The row written in between is still there, so cancelling did not take it back along with the
    // report's own rows.
    QCOMPARE(tableCount("FileDetails"), 1);
    QCOMPARE(tableCount("FOLDERREPORT"), 1);
    {
        QSqlQuery kept(utility::UserDatabase->sql());
        QVERIFY(kept.exec("SELECT RootPath FROM FOLDERREPORT") && kept.next());
        QCOMPARE(kept.value(0).toString(), QStringLiteral("/before"));
    }
    QVERIFY(!utility::openWindow("ReportFolder"));

    tools->clickTool("ID_Print");
    // Run again without the fixture, the report is complete: 20000 files and the row for the
    // folder. The earlier row has been replaced.
    QCOMPARE(tableCount("FOLDERREPORT"), 20001);
    auto *report = dynamic_cast<ReportFolder *>(utility::openWindow("ReportFolder"));
    QVERIFY(report);
    report->close();
}

void tst_frmExpl::printDoesNothingInTheDatabaseView()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    utility::DefaultFolderPath = o.docs;
    // A folder is chosen first, so that there would be something to report on; that nothing is
    // written is then due to the view alone.
    selectFolder(w, o.docs + "/deep");
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    SSActiveToolBars1(w)->clickTool("ID_Print");
    QCOMPARE(tableCount("FOLDERREPORT"), 0);
    QVERIFY(!utility::openWindow("ReportFolder"));
}

void tst_frmExpl::dialogsRunModallyOverTheOrganizer_data()
{
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("window");
    // The bar column says which of the two tool bars holds the tool. The last row has no tool: its
    // window is opened by a button instead.
    QTest::newRow("file categories") << 1 << "Setup" << "frmFileSetup";
    QTest::newRow("mass rename") << 2 << "RenameMultiple" << "FrmFMRename";
    QTest::newRow("save to folders") << 2 << "AutoSavetoFolder" << "FrmFMSaveFolder";
    QTest::newRow("database utility") << 1 << "" << "frmDblist";
}

void tst_frmExpl::dialogsRunModallyOverTheOrganizer()
{
    QFETCH(int, bar);
    QFETCH(QString, tool);
    QFETCH(QString, window);
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    QPointer<QWidget> opened;
    bool stillRunning = false;
    // The handler does nothing with the window but note it, and so closes it by its own last step.
    // The guarded pointer shows afterwards whether the window was also deleted.
    ModalHandler handler([&](QWidget *modal) {
        opened = modal;
        stillRunning = true;
    });
    if (tool.isEmpty()) {
        // The button is not on view for this file, but click() acts on an enabled button whether
        // it is visible or not. What is checked is the window that it opens.
        clickRow(w, o.docs + "/report.final.doc");
        cmdOpenWith(w)->click();
    } else {
        (bar == 1 ? SSActiveToolBars1(w) : SSActiveToolBars2(w))->clickTool(tool);
    }
    // The tool returns once the window is closed, and the window is gone then.
    QCOMPARE(handler.seen, window);
    QCOMPARE(stillRunning, !window.isEmpty());
    if (!window.isEmpty())
        QCOMPARE(handler.parent.data(), w);
    QTRY_VERIFY(!opened);
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(sandbox.process.exits.isEmpty());
}

void tst_frmExpl::massRenameWorksOnTheOrganizersGrid()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    selectFolder(w, o.docs + "/Photos");
    // The dialog works on the marked rows of the organizer's grid, so they are marked before it
    // opens.
    SSActiveToolBars2(w)->clickTool("SelectAll");
    ModalHandler handler([](QWidget *modal) {
        auto *rename = qobject_cast<FrmFMRename *>(modal);
        QVERIFY(rename);
        // The new name is built from the extension first and the file's name after it, joined by a
        // hyphen: upper.png becomes png-upper.png. The two boxes between them are emptied so that
        // they add no part.
        Combo1(rename)->setEditText("Ext");
        Combo3(rename)->setEditText("");
        Combo4(rename)->setEditText("");
        Combo2(rename)->setEditText("File Name");
        rename->CmdSave_Click();
    });
    SSActiveToolBars2(w)->clickTool("RenameMultiple");
    QCOMPARE(handler.seen, QStringLiteral("FrmFMRename"));
    QVERIFY(QFile::exists(o.docs + "/Photos/png-upper.png"));
    QVERIFY(!QFile::exists(o.docs + "/Photos/upper.png"));
    QVERIFY2(lastMessage(sandbox).contains("is completed"), qPrintable(lastMessage(sandbox)));
    // The grid shows the new names once the dialog is closed.
    QTRY_COMPARE(listedNames(w), QStringList{"png-upper.png"});
}

void tst_frmExpl::saveToFoldersCopiesTheOrganizersMarkedFiles()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    selectFolder(w, o.docs + "/Photos");
    SSActiveToolBars2(w)->clickTool("SelectAll");
    const QString destination = sandbox.driveC() + "/sorted";
    ModalHandler handler([&](QWidget *modal) {
        auto *save = qobject_cast<FrmFMSaveFolder *>(modal);
        QVERIFY(save);
        BrowseFolder1(save)->setText(destination);
        // The files are sorted into folders named after their extension, so upper.png goes to
        // sorted/png. It is copied: the last check finds the original still in Photos.
        cboFolderWise(save)->setEditText("Ext");
        save->SSCommand9_Click();
    });
    SSActiveToolBars2(w)->clickTool("AutoSavetoFolder");
    QCOMPARE(handler.seen, QStringLiteral("FrmFMSaveFolder"));
    QCOMPARE(readFile(destination + "/png/upper.png"), readFile(o.docs + "/Photos/upper.png"));
    QVERIFY(QFile::exists(o.docs + "/Photos/upper.png"));
}

void tst_frmExpl::windowsByName()
{
    testing::Sandbox sandbox;
    // An unknown name gives null, modeless or modal, instead of an empty window. The two dialogs
    // below give null as well when no organizer is there to lend them its grid.
    QVERIFY(!utility::showWindow("NoSuchWindow", false));
    QVERIFY(!utility::showWindow("NoSuchWindow", true));
    // The organizer's dialogs need its grid.
    QVERIFY(!utility::showWindow("FrmFMRename", true));
    QVERIFY(!utility::showWindow("FrmFMSaveFolder", true));

    // A modeless window opens once and comes forward when asked for again.
    QWidget *panel = utility::showWindow("frmControlPanel", false);
    QVERIFY(panel);
    QVERIFY(panel->isVisible());
    // Asked for twice, the same window comes back and no second one is made. Once closed it is
    // deleted, which the guarded pointer shows after events have run.
    QCOMPARE(utility::showWindow("frmControlPanel", false), panel);
    QCOMPARE(utility::openWindow("frmControlPanel"), panel);
    QPointer<QWidget> first = panel;
    panel->close();
    QTRY_VERIFY(!first);

    // A modal window that is no dialog runs until it is closed as well.
    bool modal = false;
    ModalHandler handler([&](QWidget *w) { modal = w->isModal(); });
    // A modal call returns after the window has closed, so there is no window left to return and
    // the result is null. The handler has to stand ready before it.
    QVERIFY(!utility::showWindow("frmControlPanel", true));
    QCOMPARE(handler.seen, QStringLiteral("frmControlPanel"));
    QVERIFY(modal);
    QTRY_VERIFY(!utility::openWindow("frmControlPanel"));
    // No Organizer is used here whose end would do this, so the main frame is taken down by hand.
    MDIForm1::destroyInstance();
}


void tst_frmExpl::withoutDocumentsStartsAtHome()
{
    testing::Sandbox sandbox;
    const QString home = QDir::homePath();
    writeFile(home + "/letter.txt", "Dear bank");
    writeFile(home + "/Photos/beach.png", "not a real picture");
    QVERIFY(!QFileInfo::exists(home + "/Documents"));
    // buildTree is not called, so the home folder has no Documents and the window has to start at
    // home itself. The window lives on the stack and goes at the end of the test, before the
    // sandbox.
    frmExpl w;
    w.show();
    QCOMPARE(utility::RootFolderPath, home);
    QCOMPARE(BrowseFolder1(&w)->text(), home);
    QTRY_COMPARE(tvFolder(&w)->topLevelItemCount(), 1);
    QCOMPARE(tvFolder(&w)->topLevelItem(0)->text(0), QFileInfo(home).fileName());
    QVERIFY(w.nodeOf(home + "/Photos"));
    QCOMPARE(listedNames(&w), QStringList{"letter.txt"});
    QCOMPARE(lblFileName(&w)->text(), QStringLiteral("letter.txt"));
    MDIForm1::destroyInstance();
}

// The desktop keeps no favourites: the tool opens the suite's own folder, the one the
// control panel opens, rather than nothing.
void tst_frmExpl::favoritesToolOpensAFolder()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    SSActiveToolBars1(w)->clickTool("ID_Favorites");
    // The folder is asked of the same paths service that the program uses, so the test does not
    // repeat where it lies. It must exist once the tool has run.
    const QString favorites = platform::services().paths().userFolder(platform::Paths::UserFolder::Favorites);
    QVERIFY(QFileInfo(favorites).isDir());
    QCOMPARE(lblCurrentFolder(w)->text(), favorites);
    MDIForm1::destroyInstance();
}

void tst_frmExpl::dotFilesAreHiddenFiles()
{
    testing::Sandbox sandbox;
    Organizer o;
    writeFile(o.docs + "/.bash_history", "private commands");
    writeFile(o.docs + "/.aside.txt", "hidden notes");
    writeFile(o.docs + "/Only hidden/.profile", "settings");
    frmExpl *w = o.open();
    const int history = rowOf(w, o.docs + "/.bash_history");
    const int aside = rowOf(w, o.docs + "/.aside.txt");
    QVERIFY(history >= 2 && aside >= 2);
    const auto text = [w](int row, const char *key) {
        return FileGrid(w)->TextMatrix(row, FileGrid(w)->ColIndex(key));
    };
    // The dot at the front belongs to the name and does not start an extension: .bash_history has
    // none. In .aside.txt the second dot divides, which gives ".aside" and "txt". Without this
    // rule the first file would have an empty name.
    QCOMPARE(text(history, "Name"), QStringLiteral(".bash_history"));
    QCOMPARE(text(history, "Ext"), QString());
    // H is added to the letters for a name that begins with a dot, in the same column that shows R
    // for read-only files.
    QCOMPARE(text(history, "Attribute"), QStringLiteral("AH"));
    QCOMPARE(text(aside, "Name"), QStringLiteral(".aside"));
    QCOMPARE(text(aside, "Ext"), QStringLiteral("txt"));
    // They sort first, yet the first preview is the first file that is not hidden.
    QCOMPARE(FileGrid(w)->Row(), rowOf(w, o.docs + "/broken.rtf"));
    QCOMPARE(lblFileName(w)->text(), QStringLiteral("broken.rtf"));
    QVERIFY(!rtfText(w)->toPlainText().contains("private"));
    // So does a filter's.
    const int i = cboExt(w)->findText("*.TXT");
    cboExt(w)->setCurrentIndex(i);
    emit cboExt(w)->activated(i);
    QCOMPARE(listedNames(w), (QStringList{".aside.txt", "notes.txt", "readonly.txt"}));
    QCOMPARE(lblFileName(w)->text(), QStringLiteral("notes.txt"));
    // A folder of hidden files alone lists them and previews none.
    selectFolder(w, o.docs + "/Only hidden");
    QCOMPARE(listedNames(w), QStringList{".profile"});
    // With hidden files alone, no row becomes current by itself: the row is -1, the file panel is
    // hidden, and the count label has its bare word without figures.
    QCOMPARE(FileGrid(w)->Row(), -1);
    QVERIFY(pnlPro(w)->isHidden());
    QCOMPARE(LblCount(w)->text(), QStringLiteral("Record"));
    // The user may still choose one.
    clickRow(w, o.docs + "/Only hidden/.profile");
    QCOMPARE(lblFileName(w)->text(), QStringLiteral(".profile"));

    // The file database names them as the folder listing does and previews none first.
    utility::DefaultFolderPath = o.docs;
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    QCOMPARE(text(rowOf(w, o.docs + "/.bash_history"), "Name"), QStringLiteral(".bash_history"));
    QCOMPARE(text(rowOf(w, o.docs + "/.aside.txt"), "Name"), QStringLiteral(".aside"));
    QCOMPARE(text(rowOf(w, o.docs + "/.aside.txt"), "Ext"), QStringLiteral("txt"));
    // Which file the database view previews first is left open; it only has to be one that is not
    // hidden.
    QVERIFY(!utility::isHiddenName(lblFileName(w)->text()));
}

void tst_frmExpl::escapeLeftToOpenLists_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<QString>("typed");  // typed into the box first
    QTest::addColumn<bool>("ends");      // whether the Esc that follows ends the program
    // Outside a box for typing, Esc ends the program. With a list open, the first Esc closes the
    // list alone, and the column ends is about the Esc after that.
    QTest::newRow("file grid") << "FileGrid" << false << "" << true;
    QTest::newRow("folder tree") << "tvFolder" << false << "" << true;
    QTest::newRow("preview text") << "rtfText" << false << "" << true;
    QTest::newRow("extension filter") << "cboExt" << false << "" << true;
    QTest::newRow("extension filter's list") << "cboExt" << true << "" << true;
    QTest::newRow("date filter's list") << "cboDateRangeM" << true << "" << true;
    // A box the user types into: Esc empties it, and never ends the program.
    QTest::newRow("search name box") << "Combo1" << false << "" << false;
    QTest::newRow("search name box's list") << "Combo1" << true << "" << false;
    QTest::newRow("search name box with text") << "Combo1" << false << "letter" << false;
    QTest::newRow("search extension box with text") << "txFileName" << false << "*.rtf" << false;
}

void tst_frmExpl::escapeLeftToOpenLists()
{
    QFETCH(QString, control);
    QFETCH(bool, listOpen);
    QFETCH(QString, typed);
    QFETCH(bool, ends);
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The search panel is opened for all the rows, as two of the controls lie on it and could not
    // take the focus otherwise. The name box gets entries so that it has a list to open.
    SSActiveToolBars1(w)->clickTool("FindF");
    Combo1(w)->addItems({"*.txt", "*.rtf"});
    QWidget *target = w->findChild<QWidget *>(control);
    QVERIFY(target);
    target->setFocus();
    auto *combo = qobject_cast<QComboBox *>(target);
    if (listOpen) {
        combo->showPopup();
        QTRY_VERIFY(combo->view()->isVisible());
        QTest::keyClick(combo->view(), Qt::Key_Escape);
        // Esc closed the list, and only the list.
        QTRY_VERIFY(!combo->view()->isVisible());
        QVERIFY(sandbox.process.exits.isEmpty());
        QVERIFY(w->isVisible());
    }
    // In a box that can be typed into, the keys go to its line edit, as they do for the user. The
    // other controls take them directly.
    QWidget *keys = combo && combo->isEditable() ? combo->lineEdit() : target;
    if (!typed.isEmpty()) {
        combo->lineEdit()->selectAll();
        QTest::keyClicks(keys, typed);
        QCOMPARE(combo->currentText(), typed);
    }
    QTest::keyClick(keys, Qt::Key_Escape);
    QCOMPARE(sandbox.process.exits, ends ? QList<int>{0} : QList<int>{});
    // Of the controls in the table, the boxes for typing must be empty after Esc, whether or not
    // something had been typed.
    if (combo && combo->isEditable())
        QCOMPARE(combo->currentText(), QString());
    if (!ends)
        QVERIFY(w->isVisible());
}

void tst_frmExpl::fileButtonsFollowTheListedFolder_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("folder with files") << "My Folder" << true;
    QTest::newRow("folder without files") << "Empty" << false;
}

void tst_frmExpl::fileButtonsFollowTheListedFolder()
{
    QFETCH(QString, folder);
    QFETCH(bool, enabled);
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    selectFolder(w, o.docs + "/" + folder);
    for (QPushButton *b : {cmdOpen(w), cmdRename(w), cmdCut(w), cmdPrint(w), cmdDelete(w), cmdCopy(w)})
        QVERIFY2(b->isEnabled() == enabled, qPrintable(b->objectName()));
    // Paste depends on a file having been copied or cut and not on the folder listed. Nothing has
    // been copied here, so it is off in both cases.
    QVERIFY(!cmdPaste(w)->isEnabled());
}

void tst_frmExpl::folderChosenAfterADropIsListed()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    tvFolder(w)->expandAll();
    const QString photos = o.docs + "/Photos";
    const QString empty = o.docs + "/Empty";
    // Photos is chosen first, and the drop then lists Empty. The click on Photos further down has
    // to list it again; if it were passed over as the folder already chosen, the list would stay
    // on Empty.
    selectFolder(w, photos);
    QMimeData data;
    data.setData(frmExpl::DraggedFileType, (photos + "/upper.png").toUtf8());
    const QPoint at = tvFolder(w)->visualItemRect(w->nodeOf(empty)).center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tvFolder(w)->viewport(), &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tvFolder(w)->viewport(), &dropped);
    QCOMPARE(listedNames(w), QStringList{"upper.png"});
    QCOMPARE(lblCurrentFolder(w)->text(), empty);
    // The folder the file came from, chosen again, is listed again.
    QTest::mouseClick(tvFolder(w)->viewport(), Qt::LeftButton, {},
                      tvFolder(w)->visualItemRect(w->nodeOf(photos)).center());
    QCOMPARE(lblCurrentFolder(w)->text(), photos);
    QCOMPARE(tvFolder(w)->currentItem(), w->nodeOf(photos));
    QCOMPARE(listedNames(w), QStringList{"upper.png"});
    // The file is found at row 2 under its path in Photos. The name alone would not tell, since
    // the copy in Empty has the same one.
    QCOMPARE(rowOf(w, photos + "/upper.png"), 2);
}


void tst_frmExpl::thumbnailsAndLabelsShowWhole()
{
    testing::Sandbox sandbox;
    Organizer o;
    const QStringList names = writePhonePictures(o.docs + "/Phone", 7);
    frmExpl *w = o.open();
    showAtUsualSize(w);
    selectFolder(w, o.docs + "/Phone");
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QCOMPARE(thumbsInView(w), names.size());
    const QRect pane = Picture1(w)->rect();
    const QFontMetrics captionMetrics(Picture1(w)->captionFont());
    for (int i = 0; i < names.size(); ++i) {
        const QRect thumb = thumbInView(w, i);
        QVERIFY2(pane.contains(thumb), qPrintable(names[i]));
        QVERIFY2(pane.contains(captionInView(w, i)), qPrintable(names[i]));
        QVERIFY2(!thumb.intersects(VScroll1(w)->geometry()), qPrintable(names[i]));
        // Each thumbnail is compared with those before it, so each pair is checked once.
        for (int j = 0; j < i; ++j)
            QVERIFY(!thumb.intersects(thumbInView(w, j)));
        // The name on at most two lines, each within the caption, its start and its end
        // shown; the whole name is the tool tip.
        const QString caption = captionTextInView(w, i);
        const QStringList lines = caption.split('\n');
        QVERIFY(lines.size() <= 2);
        for (const QString &line : lines)
            QVERIFY(captionMetrics.horizontalAdvance(line) <= Picture1(w)->captionTextRect(rowInView(w, i)).width());
        QVERIFY(caption.startsWith("IMG_2024051"));
        QVERIFY(caption.endsWith(".jpg"));
        QCOMPARE(toolTipInView(w, i), names[i]);
    }
    // A wider pane takes more thumbnails in a row.
    const int rowTop = thumbInView(w, thumbsInView(w) - 1).y();
    QSplitter *panes = SSSplitter1(w);
    // The outer panes are given no width and the middle one all of it. The thumbnails must be laid
    // out again by themselves: the last one moves up, since more of them now fit in a row.
    panes->setSizes({0, panes->width(), 0});
    QTRY_VERIFY(Picture1(w)->width() > pane.width());
    QVERIFY(thumbInView(w, thumbsInView(w) - 1).y() < rowTop);
    QVERIFY(Picture1(w)->rect().contains(thumbInView(w, thumbsInView(w) - 1)));
}

void tst_frmExpl::thumbnailPaneFitsItsPictures()
{
    testing::Sandbox sandbox;
    Organizer o;
    writePhonePictures(o.docs + "/Phone", 2);
    frmExpl *w = o.open();
    showAtUsualSize(w);
    auto *listPanes = w->findChild<QSplitter *>("listPanes");
    QVERIFY(listPanes);
    // A folder without pictures leaves no empty strip, and the tool says so.
    selectFolder(w, o.docs + "/My Folder");
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QVERIFY(Picture1(w)->isHidden());
    QCOMPARE(listPanes->sizes().value(1), 0);
    QCOMPARE(SSActiveToolBars1(w)->tool("ListThumb")->text(), QStringLiteral("View List && Thumb"));
    QCOMPARE(cmdList(w)->text(), QStringLiteral("List && Thumb"));
    // Two pictures take one row, not the pane's whole height.
    selectFolder(w, o.docs + "/Phone");
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QVERIFY(Picture1(w)->isVisible());
    const int paneHeight = listPanes->sizes().value(1);
    // The row ends with the caption and not the picture. Below it the pane may keep no more than
    // the gap of 25 twips, plus one pixel for rounding.
    const int rowBottom = captionInView(w, 1).bottom() + 1;
    QVERIFY(Picture1(w)->rect().contains(captionInView(w, 1)));
    QVERIFY2(paneHeight - rowBottom <= ui::twipsToPixels(25) + 1, qPrintable(QString::number(paneHeight)));
    // Another folder listed closes the pane; one click opens it again.
    BrowseFolder1(w)->setText(o.docs + "/Phone");
    QVERIFY(Picture1(w)->isHidden());
    QCOMPARE(SSActiveToolBars1(w)->tool("ListThumb")->text(), QStringLiteral("View List && Thumb"));
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QVERIFY(Picture1(w)->isVisible());
    QCOMPARE(thumbsInView(w), 2);
}

void tst_frmExpl::panesKeepTheirWidthsAcrossFolders()
{
    testing::Sandbox sandbox;
    Organizer o;
    // A name of 120 letters is wider than the list's pane, so a list or label that grew with its
    // text would push the panes aside.
    writeFile(o.docs + "/Long/" + QString(120, QLatin1Char('n')) + ".txt", "a file with a long name");
    frmExpl *w = o.open();
    showAtUsualSize(w);
    QSplitter *panes = SSSplitter1(w);
    // The three widths chosen add up to the room there is. A splitter shares out any difference
    // among its panes, and the sizes read back would then not be those set.
    const int total = panes->sizes().value(0) + panes->sizes().value(1) + panes->sizes().value(2);
    const QList<int> chosen = {200, total - 200 - 450, 450};
    panes->setSizes(chosen);
    QApplication::processEvents();
    QCOMPARE(panes->sizes(), chosen);
    // The folders are picked for what they could disturb: no files at all, a very long name, many
    // files, a picture and a file without a preview. The empty entry is the documents folder
    // itself.
    for (const char *folder : {"/Empty", "/Long", "", "/Photos", "/Music"}) {
        selectFolder(w, o.docs + folder);
        QApplication::processEvents();
        QVERIFY2(panes->sizes() == chosen, folder);
    }
    clickRow(w, o.docs + "/Music/song.mp3");
    QApplication::processEvents();
    QCOMPARE(panes->sizes(), chosen);
}

void tst_frmExpl::previewAfterRichTextStartsClean_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("text");
    QTest::newRow("text file") << "notes.txt" << "plain text notes";
    QTest::newRow("file without a preview") << "report.final.doc" << "no preview";
}

void tst_frmExpl::previewAfterRichTextStartsClean()
{
    QFETCH(QString, file);
    QFETCH(QString, text);
    testing::Sandbox sandbox;
    Organizer o;
    // One run of text in Courier New, red and 24 points high, as rich text gives sizes in half
    // points (48 / 2). It leaves a font, a size and a colour that the next preview could inherit.
    writeFile(o.docs + "/coloured.rtf",
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
              "\\f0\\fs48\\cf1 Red big text\\par}");
    frmExpl *w = o.open();
    clickRow(w, o.docs + "/coloured.rtf");
    QTextCursor rich(rtfText(w)->document());
    // A cursor reports the format of the character before it, so it is moved past the first
    // letter. At the very start there would be none to ask.
    rich.movePosition(QTextCursor::NextCharacter);
    QCOMPARE(rich.charFormat().foreground().color(), QColor(Qt::red));
    clickRow(w, o.docs + "/" + file);
    QVERIFY2(rtfText(w)->toPlainText().contains(text), qPrintable(rtfText(w)->toPlainText()));
    QTextCursor plain(rtfText(w)->document());
    plain.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat format = plain.charFormat();
    // The properties must be absent and not just have other values. A colour or font set on plain
    // text would mean that something of the earlier document was left.
    for (const auto property : {QTextFormat::ForegroundBrush, QTextFormat::FontFamilies, QTextFormat::FontPointSize})
        QVERIFY2(!format.hasProperty(property), qPrintable(QString::number(property, 16)));
}

void tst_frmExpl::editToolsLeaveWithTheirDocument()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    CmdNext(w)->click();
    clickRow(w, o.docs + "/letter.rtf");
    QTest::mouseClick(CmdEdit(w), Qt::LeftButton);
    QVERIFY(SSFrame3(w)->isVisible());
    QVERIFY(!rtfText(w)->isReadOnly());
    // The list waits while the document is edited; another folder shows other files.
    QVERIFY(!FileGrid(w)->isEnabled());
    // Nothing was typed, so leaving the document asks nothing. The tools, the read-only state and
    // the list must all return to what they were before the editing.
    clickNode(w, o.docs + "/My Folder");
    QCOMPARE(listedNames(w), QStringList{"inner note.txt"});
    QVERIFY(SSFrame3(w)->isHidden());
    QVERIFY(rtfText(w)->isReadOnly());
    QVERIFY(FileGrid(w)->isEnabled());
    // Saved, the tools stay with the document until another file is shown, and only
    // Exit still acts.
    clickNode(w, o.docs);
    clickRow(w, o.docs + "/notes.txt");
    SSActiveToolBars2(w)->clickTool("ID_Edit");
    SSActiveToolBars3(w)->clickTool("ID_Save");
    QVERIFY(SSFrame3(w)->isVisible());
    // After saving, the text is read-only and the tools that would change or store it are off.
    // Exit stays on, so the user can still put the tool bar away.
    for (const char *id : {"ID_Bold", "ID_Font", "ID_Color", "ID_Save"})
        QVERIFY2(!SSActiveToolBars3(w)->tool(id)->isEnabled(), id);
    QVERIFY(SSActiveToolBars3(w)->tool("ID_Exit")->isEnabled());
    FileGrid(w)->setFocus();
    clickRow(w, o.docs + "/page.html");
    QVERIFY(SSFrame3(w)->isHidden());
    QVERIFY(FileGrid(w)->isEnabled());
    QVERIFY(sandbox.prompts.asked.isEmpty());
}

void tst_frmExpl::documentEntrySweep_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("byTool");
    // The two rows cover both ways into editing, the button for rich text and the tool for any
    // text, and with them both formats in which a document is stored.
    QTest::newRow("rich text by Edit RTF") << "letter.rtf" << false;
    QTest::newRow("text by the Edit tool") << "notes.txt" << true;
}

void tst_frmExpl::documentEntrySweep()
{
    QFETCH(QString, file);
    QFETCH(bool, byTool);
    const testing::EntrySweep sweep = documentSweep(file, byTool);
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
    // The sweeps open and close windows of their own without an Organizer, so the last main frame
    // is taken down here.
    MDIForm1::destroyInstance();
}

void tst_frmExpl::editedDocumentAskedOnTheWayOut_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<Answer>("answer");
    // Yes saves and goes on, No goes on without saving, and Cancel stays in the document. Each way
    // out is paired with the answers whose outcome differs for it.
    QTest::newRow("another folder, saved") << "folder" << Answer::Yes;
    QTest::newRow("another folder, dropped") << "folder" << Answer::No;
    QTest::newRow("another folder, stayed") << "folder" << Answer::Cancel;
    QTest::newRow("Open With, saved") << "open" << Answer::Yes;
    QTest::newRow("Esc, saved") << "esc" << Answer::Yes;
    QTest::newRow("Esc, dropped") << "esc" << Answer::No;
    QTest::newRow("Exit, stayed") << "exit" << Answer::Cancel;
}

// Typed into the previewed letter, then a way out of it: the question names the
// letter, and the letter as the window shows it again holds what the answer kept.
void tst_frmExpl::editedDocumentAskedOnTheWayOut()
{
    QFETCH(QString, way);
    QFETCH(Answer, answer);
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString letter = o.docs + "/letter.rtf";
    const QByteArray stored = readFile(letter);
    QTest::mouseClick(CmdNext(w), Qt::LeftButton);
    // Another file edited and left first: each document is an entry of its own.
    clickRow(w, o.docs + "/notes.txt");
    // The first document is edited and left without typing, so it must raise no question later,
    // and the answer queued below is for the letter alone.
    QTest::mouseClick(toolButton(SSActiveToolBars2(w), "ID_Edit"), Qt::LeftButton);
    QTest::mouseClick(toolButton(SSActiveToolBars3(w), "ID_Exit"), Qt::LeftButton);
    clickRow(w, letter);
    QTest::mouseClick(CmdEdit(w), Qt::LeftButton);
    typeAtStart(rtfText(w), "Dear reader, ");
    sandbox.prompts.answers.enqueue(answer);
    if (way == "folder")
        clickNode(w, o.docs + "/My Folder");
    else if (way == "open")
        QTest::mouseClick(Open(w), Qt::LeftButton);
    else if (way == "esc")
        QTest::keyClick(rtfText(w)->viewport(), Qt::Key_Escape);
    else
        QTest::mouseClick(SSCommand2(w), Qt::LeftButton);
    QVERIFY(askedToSave(sandbox, "letter.rtf"));
    // One question and no more: a way out that passes through several steps, such as leaving the
    // document and then ending the program, may not ask at each of them.
    QCOMPARE(sandbox.prompts.asked.size(), 1);

    const bool stayed = answer == Answer::Cancel;
    const bool saved = answer == Answer::Yes;
    // Cancel alone leaves the text open for editing and the list locked. The other two answers end
    // the editing, whether the typing was kept or not.
    QCOMPARE(!rtfText(w)->isReadOnly(), stayed);
    QCOMPARE(FileGrid(w)->isEnabled(), !stayed);
    if (stayed)
        QVERIFY(rtfText(w)->toPlainText().startsWith("Dear reader, Hello bold"));
    else if (way == "folder")
        QCOMPARE(listedNames(w), QStringList{"inner note.txt"});
    else if (way == "open")
        QCOMPARE(sandbox.shell.executed.last(), qMakePair(QStringLiteral("Open"), letter));
    // The program ends for Esc and Exit unless the user chose to stay. Changing the folder and
    // opening the file never end it.
    const bool ends = !stayed && (way == "esc" || way == "exit");
    QCOMPARE(sandbox.process.exits, ends ? QList<int>{0} : QList<int>{});
    QCOMPARE(sandbox.sound.played.join(' ').contains("save.wav"), saved);
    QCOMPARE(readFile(o.docs + "/notes.txt"), QByteArray("plain text notes\nsecond line\n"));

    // The letter, read again by a fresh window.
    delete o.w;
    w = o.open();
    clickRow(w, letter);
    QCOMPARE(rtfText(w)->toPlainText().startsWith("Dear reader, "), saved);
    QVERIFY(rtfText(w)->toPlainText().contains("Hello bold world"));
    if (!saved)
        QCOMPARE(readFile(letter), stored);
}

// A file that cannot be written keeps the typing where it is, says why and plays no
// sound; once the file can be written the same Save stores it.
void tst_frmExpl::refusedSaveKeepsTheDocument()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString notes = o.docs + "/notes.txt";
    QTest::mouseClick(CmdNext(w), Qt::LeftButton);
    clickRow(w, notes);
    QTest::mouseClick(toolButton(SSActiveToolBars2(w), "ID_Edit"), Qt::LeftButton);
    typeAtStart(rtfText(w), "First: ");
    // A folder where the file was: no user, root included, can write it.
    QVERIFY(QFile::remove(notes));
    QVERIFY(QDir().mkdir(notes));
    QTest::mouseClick(toolButton(SSActiveToolBars3(w), "ID_Save"), Qt::LeftButton);
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QVERIFY2(lastMessage(sandbox).contains("notes.txt") && lastMessage(sandbox).contains("cannot be written"),
             qPrintable(lastMessage(sandbox)));
    QCOMPARE(sandbox.prompts.asked.last().icon, platform::Prompts::Icon::Exclamation);
    QVERIFY(!sandbox.sound.played.join(' ').contains("save.wav"));
    // The refused save must leave everything as it was during editing: the text can be changed,
    // the list is locked, and Save can be used once more.
    QVERIFY(!rtfText(w)->isReadOnly());
    QVERIFY(!FileGrid(w)->isEnabled());
    QVERIFY(SSActiveToolBars3(w)->tool("ID_Save")->isEnabled());
    QVERIFY(rtfText(w)->toPlainText().startsWith("First: plain text notes"));
    // The way out asks still, and a refused save there keeps the user in the document.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    clickNode(w, o.docs + "/My Folder");
    QVERIFY(askedToSave(sandbox, "notes.txt"));
    QVERIFY(!rtfText(w)->isReadOnly());
    QVERIFY(rtfText(w)->toPlainText().startsWith("First: "));
    QVERIFY(!sandbox.sound.played.join(' ').contains("save.wav"));

    // The obstacle is removed and a file put back. The editor never lost the text, so the same
    // button now stores it without anything being typed again.
    QVERIFY(QDir().rmdir(notes));
    writeFile(notes, "plain text notes\nsecond line\n");
    QTest::mouseClick(toolButton(SSActiveToolBars3(w), "ID_Save"), Qt::LeftButton);
    QVERIFY(sandbox.sound.played.last().endsWith("save.wav"));
    QVERIFY(rtfText(w)->isReadOnly());
    QVERIFY(FileGrid(w)->isEnabled());

    delete o.w;
    w = o.open();
    clickRow(w, notes);
    QCOMPARE(readFile(notes), QByteArray("First: plain text notes\nsecond line\n"));
    QVERIFY(rtfText(w)->toPlainText().startsWith("First: plain text notes"));
}

// Exit leaves the editing with the document as stored; editing it again starts there.
void tst_frmExpl::exitShowsTheStoredDocument()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString letter = o.docs + "/letter.rtf";
    const QByteArray stored = readFile(letter);
    QTest::mouseClick(CmdNext(w), Qt::LeftButton);
    clickRow(w, letter);
    QTest::mouseClick(CmdEdit(w), Qt::LeftButton);
    typeAtStart(rtfText(w), "Dear reader, ");
    rtfText(w)->selectAll();
    // A change of format is made as well as one of text, since both have to be undone by Exit.
    QTest::mouseClick(toolButton(SSActiveToolBars3(w), "ID_Underline"), Qt::LeftButton);
    QTest::mouseClick(toolButton(SSActiveToolBars3(w), "ID_Exit"), Qt::LeftButton);
    // Exit on the tool bar drops the changes without a question, unlike the ways out that lead
    // away from the document. The text shown is then the stored one, without the typing and
    // without the underline.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(rtfText(w)->toPlainText(), QStringLiteral("Hello bold world"));
    QTextCursor first(rtfText(w)->document());
    first.movePosition(QTextCursor::NextCharacter);
    QVERIFY(!first.charFormat().fontUnderline());
    QVERIFY(rtfText(w)->isReadOnly());
    QVERIFY(SSFrame3(w)->isHidden());
    QVERIFY(FileGrid(w)->isEnabled());

    // Edited and saved again at once: what is written must be the document as stored. If Exit had
    // only hidden the typing, it would now reach the file.
    QTest::mouseClick(CmdEdit(w), Qt::LeftButton);
    QTest::mouseClick(toolButton(SSActiveToolBars3(w), "ID_Save"), Qt::LeftButton);
    clickRow(w, o.docs + "/notes.txt");
    QVERIFY(sandbox.prompts.asked.isEmpty());
    delete o.w;
    w = o.open();
    clickRow(w, letter);
    QCOMPARE(rtfText(w)->toPlainText(), QStringLiteral("Hello bold world"));
    QVERIFY(!readFile(letter).contains("Dear reader"));
}


// The program's main function and Qt's generated code stand here, in the middle of the tests. The
// tests defined further down are members of the class declared above, so they run like the others.
QTEST_MAIN(tst_frmExpl)
#include "tst_frmExpl.moc"

void tst_frmExpl::rightClickOnTheCurrentFileOpensTheMenu()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    clickRow(w, o.docs + "/notes.txt");
    // The click goes where the user's would: to whatever lies over the current cell.
    const QModelIndex index = FileGrid(w)->model()->index(FileGrid(w)->Row(), FileGrid(w)->Col());
    // The cell's middle is counted in the grid's viewport and is converted to the window, and for
    // the click once more to the widget found there. Clicking the grid directly would miss a
    // widget that lies over the cell.
    const QPoint centre = FileGrid(w)->viewport()->mapTo(w, FileGrid(w)->visualRect(index).center());
    QWidget *under = w->childAt(centre);
    QVERIFY(under);
    QTest::mouseClick(under, Qt::RightButton, {}, under->mapFrom(w, centre));
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    // An open menu takes the mouse and keys of the whole program, so it is closed before the test
    // ends.
    QApplication::activePopupWidget()->close();
}

void tst_frmExpl::closingTheSearchListsTheFolderAgain()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    // The listing is kept before the search, so that the end can be compared with the real
    // beginning and not with a fixed list.
    const QStringList folderListing = listedNames(w);
    SSActiveToolBars1(w)->clickTool("FindF");
    Combo1(w)->setEditText("*.txt");
    BrowseFolder2(w)->setText(o.docs);
    cmdSearch(w)->click();
    QCOMPARE(listedNames(w), (QStringList{"notes.txt", "readonly.txt"}));
    QVERIFY(!w->nodeOf(o.docs + "/Empty"));

    // The panel's close box ends the search: the folder and its tree are back.
    dxColorBtn1(w)->click();
    QVERIFY(!pnlFind(w)->isVisible());
    QCOMPARE(listedNames(w), folderListing);
    QVERIFY(w->nodeOf(o.docs + "/Empty"));
    // Folders list their own files, with their own figures.
    selectFolder(w, o.docs + "/My Folder");
    QCOMPARE(listedNames(w), QStringList{"inner note.txt"});
    QCOMPARE(lblFiles(w)->text(), QStringLiteral("1"));
    QCOMPARE(LblCount(w)->text(), QStringLiteral("Record - 1 / 1"));
}

void tst_frmExpl::listingFollowsTheDisk()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.open();
    const QString notes = o.docs + "/notes.txt";
    const int sizeColumn = FileGrid(w)->ColIndex("Size");
    clickRow(w, notes);

    // Refresh reads the folder again at once.
    writeFile(notes, QByteArray(2048, 'x'));
    cmdRef(w)->click();
    QCOMPARE(FileGrid(w)->TextMatrix(rowOf(w, notes), sizeColumn), QStringLiteral("2Kb"));
    QCOMPARE(FileGrid(w)->Row(), rowOf(w, notes));

    // What other programs change shows by itself: new files and folders, gone ones,
    // a file rewritten in place.
    writeFile(o.docs + "/added.txt", "new");
    // Three changes are made before events run again: a file and a folder added and a file
    // removed. The first two are waited for; the current row must still be on notes.txt, whatever
    // row that now is.
    QVERIFY(QDir().mkpath(o.docs + "/Made Outside"));
    QVERIFY(QFile::remove(o.docs + "/page.html"));
    QTRY_VERIFY(listedNames(w).contains("added.txt"));
    QTRY_VERIFY(w->nodeOf(o.docs + "/Made Outside"));
    QVERIFY(!listedNames(w).contains("page.html"));
    QCOMPARE(FileGrid(w)->Row(), rowOf(w, notes));
    // One file came and one went, so the total is ten again, as at the start.
    QCOMPARE(LblCount(w)->text(), QStringLiteral("Record - %1 / 10").arg(FileGrid(w)->Row() - 1));
    {
        // Appending changes the file but not the folder's entries, so the folder alone tells
        // nothing of it. The list has to notice the change of the file itself.
        QFile f(notes);
        QVERIFY(f.open(QIODevice::Append));
        f.write(QByteArray(2048, 'y'));
    }
    QTRY_COMPARE(FileGrid(w)->TextMatrix(rowOf(w, notes), sizeColumn), QStringLiteral("4Kb"));
    QVERIFY(QDir(o.docs + "/Made Outside").removeRecursively());
    QTRY_VERIFY(!w->nodeOf(o.docs + "/Made Outside"));

    // A filter chosen stays through such a change.
    const int txt = cboExt(w)->findText("*.TXT");
    cboExt(w)->setCurrentIndex(txt);
    emit cboExt(w)->activated(txt);
    QCOMPARE(listedNames(w), (QStringList{"added.txt", "notes.txt", "readonly.txt"}));
    // Two files are added and the filter lets one of them show. The wait is for more.txt; the list
    // is then compared whole, so more.rtf must not have slipped in.
    writeFile(o.docs + "/more.txt", "more");
    writeFile(o.docs + "/more.rtf", "{\\rtf1 more}");
    QTRY_VERIFY(listedNames(w).contains("more.txt"));
    QCOMPARE(cboExt(w)->currentText(), QStringLiteral("*.TXT"));
    QCOMPARE(listedNames(w), (QStringList{"added.txt", "more.txt", "notes.txt", "readonly.txt"}));
}

void tst_frmExpl::databaseFilesOfferTheUtility_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("offered");  // the DB Utility button shows
    QTest::addColumn<QString>("text");  // what the preview says
    // The first four rows offer the button, the damaged file too, whose preview says that it
    // cannot be read. In the last row the ending fits Paradox but the content is SQLite, so the
    // content must decide and nothing is offered.
    QTest::newRow("access") << "family.mdb" << true << "Table1";
    QTest::newRow("dbase") << "people.dbf" << true << "people.dbf\t\t3";
    QTest::newRow("paradox") << "people.db" << true << "people.db\t\t3";
    QTest::newRow("damaged access") << "broken.mdb" << true << "\"broken.mdb\" cannot be read; the file may be damaged.";
    QTest::newRow("sqlite named as paradox") << "notes.db" << false << "";
}

void tst_frmExpl::databaseFilesOfferTheUtility()
{
    QFETCH(QString, file);
    QFETCH(bool, offered);
    QFETCH(QString, text);
    testing::Sandbox sandbox;
    Organizer o;
    const QString folder = o.docs + "/Tables";
    QDir().mkpath(folder);
    QVERIFY(QFile::copy(QStringLiteral(OUTSIDEDB_FILES "/testV1997.mdb"), folder + "/family.mdb"));
    QVERIFY(tablefixtures::writeDbase(folder + "/people.dbf", tablefixtures::peopleDbaseFields(),
                                      tablefixtures::peopleRows()));
    QVERIFY(tablefixtures::writeParadox(folder + "/people.db", tablefixtures::peopleParadoxFields(),
                                        tablefixtures::peopleRows()));
    // The first 20 bytes are the start of an Access file (4 + 15 + 1), and the 4096 after them
    // make no sense. The file is recognised by its beginning and fails when its tables are read.
    QByteArray broken("\0\x01\0\0Standard Jet DB\0", 20);
    broken += QByteArray(4096, '\x5a');
    writeFile(folder + "/broken.mdb", broken);
    // The sixteen bytes that open an SQLite file, filled with zeros up to 4096. The lengths are
    // given because both parts contain zero bytes.
    writeFile(folder + "/notes.db", QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\0'));
    frmExpl *w = o.open();
    selectFolder(w, folder);
    clickRow(w, folder + "/" + file);
    // The files are not opened in the utility here; the test looks at the button and at the
    // preview's text. Where no text is expected, the text area must not show at all.
    QCOMPARE(cmdOpenWith(w)->isVisible(), offered);
    QCOMPARE(rtfText(w)->isVisible(), !text.isEmpty());
    if (!text.isEmpty())
        QVERIFY2(rtfText(w)->toPlainText().contains(text), qPrintable(rtfText(w)->toPlainText()));
}

void tst_frmExpl::controlsShowWholeAndStayPut()
{
    testing::Sandbox sandbox;
    Organizer o;
    writeFile(o.docs + "/long.markdown", "# notes");
    frmExpl *w = o.open();
    // A fairly small window, in which a box that gives way would be cut short. The wait of a
    // millisecond lets the layout run before widths are read.
    w->resize(1000, 700);
    QTest::qWait(1);
    // The extension filter shows its entries whole.
    QVERIFY(cboExt(w)->findText("*.MARKDOWN") > 0);
    QVERIFY2(cboExt(w)->width() > cboExt(w)->fontMetrics().horizontalAdvance("*.MARKDOWN"),
             qPrintable(QString::number(cboExt(w)->width())));
    // The search's extensions stand without blanks around them.
    for (int i = 0; i < txFileName(w)->count(); ++i)
        QCOMPARE(txFileName(w)->itemText(i), txFileName(w)->itemText(i).trimmed());
    QVERIFY(txFileName(w)->count() > 0);
    // The grid stays where it is when the Word button comes and goes.
    const int gridTop = FileGrid(w)->mapTo(w, QPoint(0, 0)).y();
    const int rtf = cboExt(w)->findText("*.RTF");
    cboExt(w)->setCurrentIndex(rtf);
    emit cboExt(w)->activated(rtf);
    QVERIFY(CmdWord(w)->isVisible());
    QTest::qWait(1);
    QCOMPARE(FileGrid(w)->mapTo(w, QPoint(0, 0)).y(), gridTop);
    // The pop-up menu opens under its button.
    cmdPopup(w)->setFocus();
    // The button is pressed and not released, as the menu opens on the press; the release follows
    // at the end, once the menu is closed. Both rectangles are compared in screen coordinates,
    // since the menu is a window of its own.
    QTest::mousePress(cmdPopup(w), Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QWidget *menu = QApplication::activePopupWidget();
    const QRect button(cmdPopup(w)->mapToGlobal(QPoint(0, 0)), cmdPopup(w)->size());
    QVERIFY(!menu->geometry().intersects(button));
    menu->close();
    QTest::mouseRelease(cmdPopup(w), Qt::LeftButton);
}

void tst_frmExpl::iconsArePictures()
{
    testing::Sandbox sandbox;
    Organizer o;
    // Drawn with an alpha channel, as icons commonly are, and saved by Qt as a real .ico file. It
    // must be treated like any picture: previewed in its size of 32 by 32, offered for editing and
    // shown as a thumbnail.
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    QDir().mkpath(o.docs + "/Icons");
    QVERIFY(icon.save(o.docs + "/Icons/app.ico", "ICO"));
    frmExpl *w = o.open();
    selectFolder(w, o.docs + "/Icons");
    clickRow(w, o.docs + "/Icons/app.ico");
    QVERIFY(Image1(w)->isVisible());
    QCOMPARE(Image11(w)->picture().size(), QSize(32, 32));
    QVERIFY(CmdEditPic(w)->isVisible());
    SSActiveToolBars1(w)->clickTool("ListThumb");
    QTRY_VERIFY(!w->thumbnailsLoading());
    QCOMPARE(thumbsInView(w), 1);
    QVERIFY(!pictureInView(w, 0).isNull());
}
