// The file organizer as the Dravo program has it: a window of the utility's main frame,
// opened by the frame's File Manager tool, writing its file counts into the frame's
// status strip and handing the frame back when it closes; its folder delete, its
// document hand-over to the rich-text editor, its notebook registration and its text
// prompt.
#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/familyFrameFixture.h"
#include "common/frame/FrmProjectMsg.h"
#include "common/ui/BrowseFolder.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ListBar.h"
#include "common/ui/ToolBars.h"
#include "common/ui/frmInput.h"
#include "organizerControls.h"
#include "testutils.h"
#include "utility/editors/FrmRtfEdit.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/explModule.h"
#include "utility/frame/utilityBuild.h"
#include "utility/frame/utilityModule.h"
#include "utility/frame/utilityWindows.h"
#include "utility/converters/FrmSlider.h"
#include "utility/notebook/FormNotes.h"
#include "utility/organizer/frmExpl.h"
#include "utility/organizer/notebookLink.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextEdit>
#include <QElapsedTimer>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

using namespace controls;
using utility::FrmSlider;
using utility::MDIForm1;
using utility::frmExpl;

using Answer = platform::Prompts::Answer;

namespace {

// The window's controls, found by their object names as the user finds them on screen.
QPushButton *SSCommand6(QObject *w) { return testing::control<QPushButton>(w, "SSCommand6"); }
QCheckBox *ChkDrag(QObject *w) { return testing::control<QCheckBox>(w, "ChkDrag"); }
QLabel *Label26(QObject *w) { return testing::control<QLabel>(w, "Label26"); }

void writeFile(const QString &path, const QByteArray &data = "x")
{
    QDir().mkpath(QFileInfo(path).path());
    // The tree is built again over a read-only file of its own.
    if (QFileInfo::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(data);
}

const QByteArray kRtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Hello \\b bold\\b0  world\\par}";

// The tree of the tests, under the sandbox user's documents folder: three files at the
// top, a folder of two, an empty one and a folder of documents with dotted names.
QString buildTree()
{
    const QString docs = QDir::homePath() + "/Documents";
    writeFile(docs + "/a.txt", "a");
    writeFile(docs + "/b.txt", "b");
    writeFile(docs + "/letter.rtf", kRtf);
    writeFile(docs + "/Two/one.txt");
    writeFile(docs + "/Two/two.png");
    QDir().mkpath(docs + "/Empty");
    writeFile(docs + "/Docs/report.final.rtf", kRtf);
    writeFile(docs + "/Docs/README", "plain");
    writeFile(docs + "/Docs/memo.doc", QByteArray("\xd0\xcf\x11\xe0\0\0binary", 12));
    writeFile(docs + "/Doomed/inner/keep.txt");
    writeFile(docs + "/Doomed/locked.txt");
    QFile::setPermissions(docs + "/Doomed/locked.txt", QFileDevice::ReadOwner);
    return docs;
}

// Runs the action while a timer plays the user's part on each modal window that comes
// up, once per window, in turn; a window left open is closed. Given ready, a window is
// taken up once it is ready (or 5 s after it came, so that a window that never gets
// ready fails its checks): its own start-up may run the event loop, for instance while
// the organizer walks its start folder, and a step taken up inside that would wait on it.
void withModals(const std::function<void()> &action, QList<std::function<void(QWidget *)>> steps,
                const std::function<bool()> &ready = {})
{
    QTimer timer;
    timer.setInterval(10);
    QPointer<QWidget> handled;
    QPointer<QWidget> waitedFor;
    QElapsedTimer waiting;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QPointer<QWidget> modal = QApplication::activeModalWidget();
        if (!modal || modal == handled || steps.isEmpty())
            return;
        if (modal != waitedFor) {
            waitedFor = modal;
            waiting.start();
        }
        if (ready && !ready() && waiting.elapsed() < 5000)
            return;
        handled = modal;
        steps.takeFirst()(modal);
        if (modal && modal->isVisible() && modal == QApplication::activeModalWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal.data()))
                dialog->reject();
            else
                modal->close();
        }
    });
    timer.start();
    action();
}

int rowOf(frmExpl *w, const QString &path)
{
    const int location = FileGrid(w)->ColIndex("Location");
    for (int r = 2; r < FileGrid(w)->Rows(); ++r)
        if (FileGrid(w)->TextMatrix(r, location) == path)
            return r;
    return -1;
}

void clickRow(frmExpl *w, const QString &path)
{
    const int row = rowOf(w, path);
    QVERIFY2(row >= 2, qPrintable(path));
    const QModelIndex index = FileGrid(w)->model()->index(row, 0);
    static_cast<QAbstractItemView *>(FileGrid(w))->scrollTo(index);
    QTest::mouseClick(FileGrid(w)->viewport(), Qt::LeftButton, {}, FileGrid(w)->visualRect(index).center());
}

void clickFolder(frmExpl *w, const QString &path)
{
    QTreeWidgetItem *node = w->nodeOf(path);
    QVERIFY2(node, qPrintable(path));
    tvFolder(w)->scrollToItem(node);
    QTest::mouseClick(tvFolder(w)->viewport(), Qt::LeftButton, {}, tvFolder(w)->visualItemRect(node).center());
    QCOMPARE(tvFolder(w)->currentItem(), node);
}

void choose(QComboBox *combo, const QString &text)
{
    const int i = combo->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    combo->setCurrentIndex(i);
    emit combo->activated(i);
}

QString fileCount()
{
    return testing::control<QLabel>(&MDIForm1::instance(), "lblFileCount")->text();
}

struct NotebookRow {
    QString documentName, ext, docType, type, category, bgcolor, version, serialNo;
};

QList<NotebookRow> notebookRows(const QString &path)
{
    QList<NotebookRow> rows;
    const auto user = db::openUserDatabase();
    QSqlQuery q(user->sql());
    q.prepare(R"(SELECT "DocumentName", "ext", "DocType", "Type", "Category1", "bgcolor", "Version", "SerialNo"
                 FROM ov_notesdairy1 WHERE "Path" = ? collate binary)");
    q.addBindValue(path);
    if (q.exec())
        while (q.next())
            rows << NotebookRow{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                q.value(6).toString(), q.value(7).toString()};
    return rows;
}

// The organizer opened on its own, without the frame's tool, for the commands.
struct Organizer {
    Organizer()
        : docs(buildTree())
    {
        w = new frmExpl;
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        // The start folder is listed once the window is on screen.
        if (!QTest::qWaitFor([this] { return tvFolder(w)->topLevelItemCount() > 0; }))
            QTest::qFail("the start folder was not listed", __FILE__, __LINE__);
    }
    ~Organizer()
    {
        delete w.data();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->property("olvaneWindowName").isValid())
                delete top;
        MDIForm1::destroyInstance();
    }
    QString docs;
    QPointer<frmExpl> w;
};

}  // namespace

class tst_frmExplDravo : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        utility::setBuild(utility::Build::Dravo);
    }

    void fileManagerToolOpensTheOrganizerInsideTheFrame();
    void aFailingLoadStepStillTakesTheFrameOver();
    void fileCounts();
    void databaseViewCounts();
    void deleteFolder();
    void deleteFolderThatCannotGo();
    void editDocument();
    void wordDocumentsOpenInTheirProgram();
    void olvaneNotebookRegistersTheFile();
    void notebookNames_data();
    void notebookNames();
    void promptForText_data();
    void promptForText();
    void renameFolderAsksThroughThePrompt();
    void otherHandlersAsInKelvey();
    void sliderHelpAndNotebookClose();
};

// The frame's tool shows the organizer modally; while it is open the frame's status
// reads "File Organizer" with its list bar and record label hidden; Exit hands the
// frame back and the program goes on.
void tst_frmExplDravo::fileManagerToolOpensTheOrganizerInsideTheFrame()
{
    testing::Sandbox sandbox;
    const QString docs = buildTree();
    MDIForm1 &frame = MDIForm1::instance();
    testing::control<ui::ToolBars>(&frame, "MenuL")->setEnabled(false);  // as the control panel leaves it
    testing::control<QLabel>(&frame, "LblRecord")->setText("3 of 9");
    QString title, status, count;
    bool listBarHidden = false, recordHidden = false, hourglass = true;
    withModals([&] { testing::control<ui::ToolBars>(&frame, "MenuL")->clickTool("ID_File"); },
               {[&](QWidget *modal) {
                   auto *w = qobject_cast<frmExpl *>(modal);
                   QVERIFY(w);
                   title = w->windowTitle();
                   status = testing::control<QLabel>(&frame, "SbLbl")->text();
                   listBarHidden = testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden();
                   recordHidden = testing::control<QLabel>(&frame, "LblRecord")->isHidden();
                   hourglass = frame.cursor().shape() == Qt::WaitCursor;
                   count = fileCount();
                   SSActiveToolBars1(w)->clickTool("Exit");
               }},
               // The start folder is listed once the window is on screen.
               [] { return !fileCount().isEmpty(); });
    QCOMPARE(title, QStringLiteral("File Organizer"));
    QCOMPARE(status, QStringLiteral("File Organizer"));
    QVERIFY(listBarHidden);
    QVERIFY(recordHidden);
    QVERIFY(!hourglass);
    QCOMPARE(count, QStringLiteral("Total File  3"));  // the documents folder listed at start
    QVERIFY(!testing::control<ui::ToolBars>(&frame, "MenuL")->isHidden());
    QVERIFY(testing::control<ui::ToolBars>(&frame, "MenuL")->isEnabled());
    QVERIFY(!testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QVERIFY(!testing::control<QLabel>(&frame, "LblRecord")->isHidden());
    QVERIFY(testing::control<QLabel>(&frame, "lblFileCount")->isHidden());
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QString());
    QVERIFY(sandbox.process.exits.isEmpty());
    QVERIFY(!utility::openWindow("frmExpl"));
    MDIForm1::destroyInstance();
}

// A user database that cannot be opened fails an early step of the load; the frame is
// taken over all the same, and the close box hands it back.
void tst_frmExplDravo::aFailingLoadStepStillTakesTheFrameOver()
{
    testing::Sandbox sandbox;
    buildTree();
    familyframe::fixture::spoilUserDatabase();
    MDIForm1 &frame = MDIForm1::instance();
    QString status;
    bool listBarHidden = false;
    withModals([&] { testing::control<ui::ToolBars>(&frame, "MenuL")->clickTool("ID_File"); },
               {[&](QWidget *modal) {
                   status = testing::control<QLabel>(&frame, "SbLbl")->text();
                   listBarHidden = testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden();
                   modal->close();
               }});
    QCOMPARE(status, QStringLiteral("File Organizer"));
    QVERIFY(listBarHidden);
    QVERIFY(!testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QString());
    QVERIFY(sandbox.process.exits.isEmpty());
    MDIForm1::destroyInstance();
}

// Each listing, filter and click writes "Total File  " and its count into the frame,
// never into the organizer's own label; the organizer's six file buttons follow the
// folder listed.
void tst_frmExplDravo::fileCounts()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.w;
    QCOMPARE(fileCount(), QStringLiteral("Total File  3"));

    clickFolder(w, o.docs + "/Two");
    QCOMPARE(fileCount(), QStringLiteral("Total File  2"));
    QVERIFY(cmdOpen(w)->isEnabled());

    clickFolder(w, o.docs + "/Empty");
    QCOMPARE(fileCount(), QStringLiteral("Total File  0"));
    for (QPushButton *b : {cmdOpen(w), cmdRename(w), cmdCut(w), cmdPrint(w), cmdDelete(w), cmdCopy(w)})
        QVERIFY(!b->isEnabled());

    // An empty folder box lists nothing and writes nothing.
    BrowseFolder1(w)->setText(QString());
    QCOMPARE(fileCount(), QStringLiteral("Total File  0"));

    BrowseFolder1(w)->setText(o.docs);
    QCOMPARE(fileCount(), QStringLiteral("Total File  3"));
    for (QPushButton *b : {cmdOpen(w), cmdRename(w), cmdCut(w), cmdPrint(w), cmdDelete(w), cmdCopy(w)})
        QVERIFY(b->isEnabled());

    // "*.*" counts every row; one extension the rows it leaves; a date range that keeps
    // none leaves nothing after the blanks.
    choose(cboExt(w), "*.*");
    QCOMPARE(fileCount(), QStringLiteral("Total File  3"));
    choose(cboExt(w), "*.TXT");
    QCOMPARE(fileCount(), QStringLiteral("Total File  2"));
    // A click on the grid counts every file row, the hidden ones too.
    clickRow(w, o.docs + "/a.txt");
    QCOMPARE(fileCount(), QStringLiteral("Total File  3"));
    choose(cboExt(w), "*.*");
    for (const char *name : {"a.txt", "b.txt", "letter.rtf"}) {
        QFile f(o.docs + "/" + name);
        QVERIFY(f.open(QIODevice::Append));
        QVERIFY(f.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(9, 0)), QFileDevice::FileModificationTime));
    }
    BrowseFolder1(w)->setText(QString());
    BrowseFolder1(w)->setText(o.docs);
    choose(cboDateRangeM(w), "Last 1 Week");
    QCOMPARE(fileCount(), QStringLiteral("Total File  "));
    choose(cboDateRangeM(w), "All");
    QCOMPARE(fileCount(), QStringLiteral("Total File  3"));

    // A search counts the files found; the folders it meets are no files.
    SSActiveToolBars1(w)->clickTool("FindF");
    BrowseFolder2(w)->setText(o.docs);
    Combo1(w)->setEditText("*");
    cmdSearch(w)->click();
    QCOMPARE(fileCount(), QStringLiteral("Total File  3"));

    QCOMPARE(lblFileCount(w)->text(), QStringLiteral("Total File"));
}

// In the file-database view each group chosen writes the rows it shows: every file
// row for "All", none for a group without files.
void tst_frmExplDravo::databaseViewCounts()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.w;
    utility::DefaultFolderPath = o.docs;
    SSActiveTabs1(w)->setCurrentIndex(1);
    QTRY_COMPARE(utility::OrganizerViewMode, QStringLiteral("Database"));
    const QString group = SSListBar1(w)->groupKeys().value(0);
    const QList<QPair<QString, QString>> cases = {
        {"All", "Total File  10"}, {"Pictures", "Total File  1"}, {"Videos", "Total File  0"}, {"All", "Total File  10"}};
    for (const auto &[item, text] : cases) {
        SSListBar1(w)->clickItem(group, item);
        QCOMPARE(fileCount(), text);
    }
}

// Delete folder asks, naming the folder; No keeps everything; Yes moves the folder to
// the Trash with all it holds, a read-only file too, and its node goes.
void tst_frmExplDravo::deleteFolder()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.w;
    const QString doomed = o.docs + "/Doomed";
    clickFolder(w, doomed);
    sandbox.prompts.answers.enqueue(Answer::No);
    SSActiveToolBars1(w)->clickTool("ID_Delete");
    QCOMPARE(sandbox.prompts.messages().last(), "Are you sure want to delete the folder " + doomed);
    QVERIFY(QFileInfo(doomed).isDir());
    QVERIFY(w->nodeOf(doomed));
    QVERIFY(sandbox.desktop.trashed.isEmpty());

    sandbox.prompts.answers.enqueue(Answer::Yes);
    sandbox.sound.played.clear();
    SSActiveToolBars4(w)->clickTool("ID_Delete");
    QCOMPARE(sandbox.desktop.trashed, QStringList{doomed});
    QVERIFY(!QFileInfo::exists(doomed));
    QVERIFY(!w->nodeOf(doomed));
    QVERIFY(!w->nodeOf(doomed + "/inner"));
    QVERIFY(w->nodeOf(o.docs));
    QCOMPARE(sandbox.sound.played.size(), 1);
}

// A folder that cannot go keeps its node, and the user is told.
void tst_frmExplDravo::deleteFolderThatCannotGo()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.w;
    const QString doomed = o.docs + "/Doomed";
    clickFolder(w, doomed);
    sandbox.desktop.trashTakes = false;
    sandbox.prompts.answers.enqueue(Answer::Yes);
    sandbox.sound.played.clear();
    SSActiveToolBars4(w)->clickTool("ID_Delete");
    QVERIFY(QFileInfo(doomed).isDir());
    QVERIFY(w->nodeOf(doomed));
    QVERIFY(sandbox.prompts.messages().last().contains("could not be deleted"));
    QVERIFY(sandbox.prompts.messages().last().contains("The Trash is full."));
    QVERIFY(sandbox.sound.played.isEmpty());
}

// Edit Document closes the organizer, handing the frame back, and opens the rich-text
// file in the editor; the program goes on after the editor.
void tst_frmExplDravo::editDocument()
{
    testing::Sandbox sandbox;
    Organizer o;
    const QString letter = o.docs + "/letter.rtf";
    clickRow(o.w, letter);
    QVERIFY(CmdEditDoc(o.w)->isVisible());
    QString text, status;
    bool organizerOpen = true;
    withModals([&] { CmdEditDoc(o.w)->click(); },
               {[&](QWidget *modal) {
                   auto *editor = qobject_cast<utility::FrmRtfEdit *>(modal);
                   QVERIFY(editor);
                   text = testing::control<QTextEdit>(editor, "rtfText1")->toPlainText();
                   organizerOpen = o.w && o.w->isVisible();
                   status = testing::control<QLabel>(&MDIForm1::instance(), "SbLbl")->text();
                   sandbox.prompts.answers.enqueue(Answer::Yes);  // "Quit without saving?"
                   testing::control<QPushButton>(editor, "dxColorBtn1")->click();
               }});
    QVERIFY(text.startsWith("Hello bold"));
    QVERIFY(!organizerOpen);
    QCOMPARE(status, QString());
    QCOMPARE(utility::CallingFormName, QString());  // the editor clears it as it closes
    QVERIFY(sandbox.sound.played.join(' ').contains("Edit.wav"));
    QVERIFY(sandbox.process.exits.isEmpty());
    QCOMPARE(QFile(letter).size(), qint64(kRtf.size()));
}

// A Word document never reaches the rich-text editor, whose save would write RTF over
// it: it opens in its own program, as Open does, and the organizer stays.
void tst_frmExplDravo::wordDocumentsOpenInTheirProgram()
{
    testing::Sandbox sandbox;
    Organizer o;
    const QString memo = o.docs + "/Docs/memo.doc";
    clickFolder(o.w, o.docs + "/Docs");
    clickRow(o.w, memo);
    QVERIFY(CmdEditDoc(o.w)->isVisible());
    bool editorShown = false;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (qobject_cast<utility::FrmRtfEdit *>(QApplication::activeModalWidget()))
            editorShown = true;
    });
    watch.start();
    CmdEditDoc(o.w)->click();
    QTest::qWait(30);
    QVERIFY(!editorShown);
    QVERIFY(o.w && o.w->isVisible());
    QCOMPARE(sandbox.shell.executed.value(0), qMakePair(QStringLiteral("Open"), memo));
}

// The previewed file is registered once as a business note and the notebook opens on
// it with its row selected; a second time, and for a spelling in another letter case
// that names no file of its own, nothing is added.
void tst_frmExplDravo::olvaneNotebookRegistersTheFile()
{
    testing::Sandbox sandbox;
    const QString docs = buildTree();
    const QString report = docs + "/Docs/report.final.rtf";
    for (int round = 0; round < 2; ++round) {
        Organizer o;
        clickFolder(o.w, docs + "/Docs");
        clickRow(o.w, report);
        QVERIFY(SSCommand6(o.w)->isVisible());
        SSCommand6(o.w)->click();
        QVERIFY(!o.w || !o.w->isVisible());
        auto *notes = qobject_cast<utility::FormNotes *>(utility::openWindow("FormNotes"));
        QVERIFY(notes);
        auto *grid1 = testing::control<ui::FlexGrid>(notes, "grid1");
        QVERIFY(grid1);
        const int pathColumn = grid1->ColIndex("Path");
        QCOMPARE(grid1->TextMatrix(grid1->Row(), pathColumn), report);
        QCOMPARE(grid1->Col(), grid1->ColIndex("DocumentName"));
        QCOMPARE(notebookRows(report).size(), 1);
        testing::control<QPushButton>(notes, "SSCommand7")->click();
        QVERIFY(!testing::control<ui::ListBar>(&MDIForm1::instance(), "lBarMain")->isHidden());
    }
    const auto rows = notebookRows(report);
    QCOMPARE(rows.size(), 1);
    const NotebookRow &row = rows.first();
    QCOMPARE(row.documentName, QStringLiteral("report.final"));
    QCOMPARE(row.ext, QStringLiteral("rtf"));
    QCOMPARE(row.docType, QStringLiteral("Notes"));
    QCOMPARE(row.type, QStringLiteral("Business"));
    QCOMPARE(row.category, QStringLiteral("Undefined"));
    QCOMPARE(row.bgcolor, QStringLiteral("11387341"));
    QCOMPARE(row.version, QStringLiteral("1"));
    QCOMPARE(row.serialNo, QStringLiteral("1"));

    // Stored in another letter case: the same file where that spelling reaches it
    // (a link here), another file where it names none.
    const auto user = db::openUserDatabase();
    const QString upper = docs + "/Docs/README";
    QVERIFY(db::execute(user->sql(), R"(INSERT INTO ov_notesdairy1 ("Path", "DocumentName") VALUES (?, 'x'))",
                        {docs + "/Docs/readme"}));
    QVERIFY(!utility::registeredPath(user->sql(), upper));
    QVERIFY(QFile::link(upper, docs + "/Docs/Readme"));
    QVERIFY(db::execute(user->sql(), R"(INSERT INTO ov_notesdairy1 ("Path", "DocumentName") VALUES (?, 'y'))",
                        {docs + "/Docs/Readme"}));
    QCOMPARE(utility::registeredPath(user->sql(), upper).value_or(QString()), docs + "/Docs/Readme");
    MDIForm1::destroyInstance();
}

void tst_frmExplDravo::notebookNames_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("documentName");
    QTest::addColumn<QString>("ext");
    QTest::newRow("one point") << "/home/u/letter.rtf" << "letter" << "rtf";
    QTest::newRow("two points") << "/home/u/report.final.rtf" << "report.final" << "rtf";
    QTest::newRow("a point in the folder") << "/home/u/my.docs/letter.rtf" << "letter" << "rtf";
    QTest::newRow("no point") << "/home/u/my.docs/README" << "README" << "rtf";
    QTest::newRow("spreadsheet") << "/home/u/sums.2024.xls" << "sums.2024" << "xls";
}

void tst_frmExplDravo::notebookNames()
{
    QFETCH(QString, path);
    QFETCH(QString, documentName);
    QFETCH(QString, ext);
    const utility::NotebookNames names = utility::notebookNames(path);
    QCOMPARE(names.documentName, documentName);
    QCOMPARE(names.ext, ext);
}

void tst_frmExplDravo::promptForText_data()
{
    QTest::addColumn<QStringList>("typed");  // one text per Save, then the action
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("cancelled");
    QTest::newRow("save keeps the blanks") << QStringList{"  New Name "} << "save" << "  New Name " << false;
    QTest::newRow("cancel") << QStringList{"typed"} << "cancel" << "" << true;
    QTest::newRow("blank save waits") << QStringList{"   ", "x"} << "save" << "x" << false;
    QTest::newRow("close box") << QStringList{"typed"} << "close" << "" << false;
}

// The prompt asks under "Olvane Utility" whatever else it is given; only Cancel marks
// it cancelled.
void tst_frmExplDravo::promptForText()
{
    QFETCH(QStringList, typed);
    QFETCH(QString, action);
    QFETCH(QString, answer);
    QFETCH(bool, cancelled);
    testing::Sandbox sandbox;
    utility::PromptCancelled = false;
    QString caption, prompt;
    bool keptOpen = true;
    QString result;
    withModals([&] { result = utility::PromptForText("Enter New Folder Name", "Another title", "default", 5); },
               {[&](QWidget *modal) {
                   auto *input = qobject_cast<ui::frmInput *>(modal);
                   QVERIFY(input);
                   caption = input->windowTitle();
                   prompt = testing::control<QLabel>(input, "lblPrompt")->text();
                   for (int i = 0; i < typed.size() - 1; ++i) {
                       testing::control<QLineEdit>(input, "Text1")->setText(typed[i]);
                       testing::control<QPushButton>(input, "SSCommand2")->click();
                       keptOpen = keptOpen && input->isVisible();
                   }
                   testing::control<QLineEdit>(input, "Text1")->setText(typed.last());
                   if (action == "save")
                       testing::control<QPushButton>(input, "SSCommand2")->click();
                   else if (action == "cancel")
                       testing::control<QPushButton>(input, "SSCommand8")->click();
                   else
                       input->close();
               }});
    QCOMPARE(caption, QStringLiteral("Olvane Utility"));
    QCOMPARE(prompt, QStringLiteral("Enter New Folder Name"));
    QCOMPARE(result, answer);
    QCOMPARE(utility::PromptAnswer, answer);
    QCOMPARE(utility::PromptCancelled, cancelled);
    QVERIFY(keptOpen);
    MDIForm1::destroyInstance();
}

// The organizer's folder rename asks for the name through the prompt.
void tst_frmExplDravo::renameFolderAsksThroughThePrompt()
{
    testing::Sandbox sandbox;
    Organizer o;
    clickFolder(o.w, o.docs + "/Two");
    withModals([&] { SSActiveToolBars1(o.w)->clickTool("ID_RenameFolder"); },
               {[&](QWidget *modal) {
                   auto *input = qobject_cast<ui::frmInput *>(modal);
                   QVERIFY(input);
                   testing::control<QLineEdit>(input, "Text1")->setText("Three");
                   testing::control<QPushButton>(input, "SSCommand2")->click();
               }});
    QVERIFY(QFileInfo(o.docs + "/Three").isDir());
    QVERIFY(!QFileInfo::exists(o.docs + "/Two"));
}

// The handlers the two programs share behave in Dravo as in Kelvey: the drag box, the
// row marking and the size tools.
void tst_frmExplDravo::otherHandlersAsInKelvey()
{
    testing::Sandbox sandbox;
    Organizer o;
    frmExpl *w = o.w;
    ChkDrag(w)->click();
    QCOMPARE(Label26(w)->text(), QString::fromLatin1(ChkDrag(w)->isChecked() ? "Drag to rearrange single file."
                                                                             : "Multiselect file to copy."));
    clickRow(w, o.docs + "/b.txt");
    const int row = rowOf(w, o.docs + "/b.txt");
    const QPoint at = FileGrid(w)->visualRect(FileGrid(w)->model()->index(row, 0)).center();
    QTest::mousePress(FileGrid(w)->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(FileGrid(w)->viewport(), Qt::LeftButton, {}, at);
    for (int c = 0; c < FileGrid(w)->Cols(); ++c)
        QCOMPARE(FileGrid(w)->CellBackColor(row, c), 9093857u);
    SSActiveToolBars1(w)->clickTool("Small");
    SSActiveToolBars1(w)->clickTool("Large");
    QVERIFY(SSActiveToolBars1(w)->tool("Large")->isChecked());
    QVERIFY(!SSActiveToolBars1(w)->tool("Small")->isChecked());
    QVERIFY(!SSActiveToolBars1(w)->tool("Medium")->isChecked());
}

// The slider converter's help button takes its tip from the user database and the
// program goes on; the notebook's close button gives the frame its list bar back and
// keeps the window's place.
void tst_frmExplDravo::sliderHelpAndNotebookClose()
{
    testing::Sandbox sandbox;
    MDIForm1 &frame = MDIForm1::instance();
    testing::control<ui::ToolBars>(&frame, "MenuL")->clickTool("QuickConversions");
    auto *slider = qobject_cast<FrmSlider *>(utility::openWindow("FrmSlider"));
    QVERIFY(slider);
    const auto user = db::openUserDatabase();
    const QString tip = db::firstRow(user->sql(), "select Tooltip from ov_tooltip where Code = 'UTL0063'")->value(0).toString();
    QEvent enter(QEvent::Enter);
    auto *help = testing::control<QToolButton>(slider, "CmdHelp");
    QVERIFY(help);
    QApplication::sendEvent(help, &enter);
    QCOMPARE(help->toolTip().simplified(), tip.simplified());
    QVERIFY(slider->isVisible());
    QVERIFY(sandbox.process.exits.isEmpty());
    delete slider;  // its own close ends the program

    withModals([&] { testing::control<ui::ToolBars>(&frame, "MenuL")->clickTool("OlvaneNoteBook"); },
               {[&](QWidget *modal) {
                   auto *notes = qobject_cast<utility::FormNotes *>(modal);
                   QVERIFY(notes);
                   QVERIFY(testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
                   QTest::mouseClick(testing::control<QPushButton>(notes, "SSCommand7"), Qt::LeftButton);
               }});
    QVERIFY(!testing::control<ui::ListBar>(&frame, "lBarMain")->isHidden());
    QCOMPARE(testing::control<QLabel>(&frame, "SbLbl")->text(), QString());
    QVERIFY(sandbox.registry.value(platform::Registry::Root::CurrentUser,
                                   "Software\\Olvane\\" + QCoreApplication::applicationName() + "\\Settings", "MainWidth"));
    QVERIFY(sandbox.process.exits.isEmpty());
    MDIForm1::destroyInstance();
}

QTEST_MAIN(tst_frmExplDravo)
#include "tst_frmExplDravo.moc"
