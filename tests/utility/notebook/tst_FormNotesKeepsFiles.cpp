// The notebook keeps the user's files and register rows on its ordinary paths: a row
// whose file is gone, a property save, an in-place save of plain text or of a document
// with parts the text box cannot keep, a copy to the desktop, the tree's folder commands,
// Delete, a document handed to its own program, and the smaller ways of the window.
// Each case is used through the window's controls, and checked again in a window opened
// anew on the same folder: the register's rows and the bytes of the files.
#include "notebookFixture.h"

#include "common/imaging/PictureView.h"
#include "common/richtext/RtfFiles.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/DocumentBox.h"
#include "utility/frame/explModule.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTextEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QTableWidget>
#include <QDirIterator>

using namespace notebookfixture;
using utility::FormNotes;
using utility::MDIForm1;
using Answer = platform::Prompts::Answer;

// Drives the notebook window by mouse and keyboard and compares what it leaves on disk. Each case
// constructs a Sandbox, puts files and register rows in place with the helpers, opens a window,
// acts through named controls, closes the window and opens a second one to look at the rows and
// files again. The Sandbox holds both the queued answers to prompts and the record of prompts,
// sounds and programs started, so an answer is queued before the click that raises the question.
// Helpers that read a row or a file return a marker text when there is none, so a comparison fails
// with a readable value.
Q_DECLARE_METATYPE(platform::Prompts::Answer)

namespace {

// The path is asked of the platform services on each call and never kept, so a case calls this
// only after its Sandbox is constructed.
QString notes()
{
    return platform::services().paths().driveC() + QStringLiteral("/Notes");
}

QString volume()
{
    return platform::services().paths().driveC() + QStringLiteral("/vol");
}

// Built from the home folder, unlike the two folders above, which come from the platform services.
// The window's copy command is expected to use this same folder.
QString desktop()
{
    return QDir::homePath() + QStringLiteral("/Desktop");
}

// Creates the folders above the file and then replaces whatever the file held; the copy case
// relies on this to plant a file of its own on the desktop. The file is not opened in text mode,
// so CR LF, CR and LF reach the disk as given. A failed write only warns and the path is returned
// all the same, so the case goes on to fail at a later comparison.
QString write(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
        qWarning("%s could not be written", qPrintable(path));
    return path;
}

// The note goes through the program's own RTF writer, so its exact bytes are not known beforehand.
// Cases that need them read them back with readAll() before the window opens.
QString writeNote(const QString &path, const QString &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QTextDocument doc;
    doc.setPlainText(text);
    richtext::saveRtfFile(path, doc);
    return path;
}

// A small PNG picture's bytes.
QByteArray pictureBytes()
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A missing file gives the marker, which keeps it apart from a file that is there but empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

// What a folder holds, below it too, by path from it.
QStringList filesIn(const QString &folder)
{
    QStringList found;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        found << QDir(folder).relativeFilePath(it.next());
    // The directory iterator promises no order, so the names are sorted; an expected list of
    // several names has to be sorted as well.
    found.sort();
    return found;
}

// Compares by words alone: the file goes through the RTF reader and its formatting is dropped.
// This suits files the window has rewritten, whose bytes may differ although the text is right.
QString textOf(const QString &rtfPath)
{
    QTextDocument doc;
    return richtext::loadRtfFile(rtfPath, &doc) ? doc.toPlainText() : QStringLiteral("(unreadable)");
}

// The binary collation makes the case of letters count, so "Plan" does not find a row named
// "plan". The database is asked anew on each call, so the result is what is stored at that moment.
// If two rows shared a name, only the first would come back.
std::optional<QSqlRecord> rowNamed(const QString &name)
{
    return db::firstRow(db::openUserDatabase()->sql(),
                        QStringLiteral("select * from ov_notesdairy1 where \"DocumentName\" = ? collate binary"), {name});
}

// A null field reads as an empty string and a missing row as the marker. A check that the result
// is empty therefore also proves that the row exists. A field name the table lacks reads as empty
// too, so spell it as the register does.
QString fieldOf(const QString &name, const QString &field)
{
    const auto row = rowNamed(name);
    return row ? row->value(field).toString() : QStringLiteral("(no row)");
}

// Gives -1 when the query yields no row, a number no expected count can equal.
int registerSize()
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(), QStringLiteral("select count(*) from ov_notesdairy1"));
    return row ? row->value(0).toInt() : -1;
}

// The position found among the names does not count the grid's fixed rows, so these are added
// before the click. With one fixed row, the second name has position 1 and is clicked at grid row
// 2. The name has to be in the list as it is currently filtered.
void showDocument(FormNotes *w, const QString &name)
{
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    const int at = int(column(grid1, "DocumentName").indexOf(name));
    if (at < 0)
        qWarning("no row %s", qPrintable(name));
    clickRow(grid1, at + grid1->FixedRows());
}

// The command sits in the menu under the Edit tool's arrow, so the arrow is clicked first to open
// it. The item's id is "New", although the cases use it to edit the document on view. Whether
// editing really begins is left to the caller to check, since some documents are handed to another
// program instead.
void editDocument(FormNotes *w)
{
    clickArrow(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "Edit");
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    clickMenuItem(SSActiveToolBars1, "GridMenu", "New");
}

// Takes the item's id, such as "CopytoDesktop" or "SideNote", after opening the menu by the Send
// tool's arrow. It waits for no result; a question the command asks is answered from the Sandbox's
// queue.
void sendMenu(FormNotes *w, const QString &id)
{
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    clickArrow(SSActiveToolBars1, "Send");
    clickMenuItem(SSActiveToolBars1, "SendM", id);
}

// Keys typed; a letter beyond ASCII comes as the keyboard gives it, as the key's text.
void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        // QTest's key click takes a plain character, which serves only for ASCII. For "sugar €"
        // the loop sends six ordinary clicks and then the euro sign as the text of an unknown key.
        if (ch.unicode() < 0x80)
            QTest::keyClick(widget, ch.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// The click gives the box the focus but puts the caret near the top, so Ctrl+End is needed to
// reach the end of the text. Without it the typed words would land in the first line. It is also
// used in view mode, to show that typing changes nothing.
void typeAtEnd(QTextEdit *edit, const QString &text)
{
    QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    typeText(edit, text);
}

// Selecting all first makes the first typed letter replace the old content instead of joining it.
// The letters go through keyClicks, so the text has to be plain ASCII. Nothing is checked here, so
// a box that refuses input simply keeps its content.
void typeOver(QLineEdit *box, const QString &text)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
}

// A keyword typed into a cell of the keyword grid as the user does: a double-click,
// the letters, Enter.
void typeKeyword(ui::FlexGrid *grid, int row, const QString &text)
{
    const QPoint at = grid->visualRect(grid->model()->index(row, 0)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    // The double-click is expected to open an editor in the cell, and that editor is reached only
    // as the widget with the focus. It therefore has to be asked for after the double-click; asked
    // earlier it would be another widget.
    QWidget *typing = QApplication::focusWidget();
    QTest::keyClicks(typing, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Nodes are found by the key in their user data, not by the caption; for folders and files that
// key is the full path. Null means the tree has no such node yet, as may be when its parent folder
// was not opened.
QTreeWidgetItem *node(FormNotes *w, const QString &key)
{
    for (QTreeWidgetItemIterator it(testing::control<QTreeWidget>(w, "tvwdb")); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

void chooseNode(FormNotes *w, const QString &key)
{
    auto *tvwdb = testing::control<QTreeWidget>(w, "tvwdb");
    QTreeWidgetItem *n = node(w, key);
    // A failed check here leaves only this helper, not the test that called it. The case is marked
    // as failed, but its next lines still run.
    QVERIFY2(n, qPrintable(key));
    // The item's rectangle is in viewport coordinates, so the item is scrolled into sight first; a
    // click computed for one outside the viewport would miss it.
    tvwdb->scrollToItem(n);
    QTest::mouseClick(tvwdb->viewport(), Qt::LeftButton, {}, tvwdb->visualItemRect(n).center());
}

// The plus key acts on the tree's current item, which is why the node is chosen first. Choosing
// has its own effect on the window as well, since it is a real click. Cases open the volume this
// way before choosing a file or folder inside it.
void openNode(FormNotes *w, const QString &key)
{
    chooseNode(w, key);
    QTest::keyClick(testing::control<QTreeWidget>(w, "tvwdb"), Qt::Key_Plus);
}

// Opens the window itself, so it suits cases that start in the tree. Cases that must show the same
// document again in a second window repeat the F4 and tab steps on a window they already have.
FormNotes *openFolderView()
{
    FormNotes *w = openNotebook();
    QTest::keyClick(w, Qt::Key_F4);
    clickTab(testing::control<QTabBar>(w, "ssTab1"), "Folder View");
    return w;
}

// The volume of the tree, mounted.
void mountVolume(testing::Sandbox &sandbox)
{
    // The folder is made before it is listed as a drive. Callers mount it before they open the
    // window, so the tree finds it from the start.
    QDir().mkpath(volume());
    sandbox.drives.drives = {{volume(), "/dev/sdz1", true}};
}

}  // namespace

// Qt Test runs the private slots one after another and pairs a test with the slot of the same name
// ending in _data, which supplies its rows. init() and cleanup() surround each single row, not
// just each test, so rows do not share a window.
class tst_FormNotesKeepsFiles : public QObject {
    Q_OBJECT

private slots:
    // Fixes the language of dates and month names, so that a caption such as "March 2024" does not
    // depend on the machine's settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void init()
    {
        // The prompt for a name, answered by the test's script.
        utility::setTextPrompt([](const QString &prompt) {
            // The services are looked up when the prompt appears, not when it is installed. That
            // matters because init() runs before the case constructs its Sandbox. A prompt with no
            // text given comes back as an empty string.
            return platform::services().prompts().inputText(prompt, QString(), QString()).value_or(QString());
        });
    }
    // Runs after a failed row too, so a case that stopped halfway leaves neither its prompt nor an
    // open window to the next. It also closes the second window, which the cases leave open.
    void cleanup()
    {
        utility::setTextPrompt({});
        closeWindows();
    }

    void viewShowsNothingOfTheDocumentBefore_data();
    void viewShowsNothingOfTheDocumentBefore();
    void rowWithoutItsFileActsOnItself_data();
    void rowWithoutItsFileActsOnItself();
    void propertySaveRenamesOnlyWhatWasRenamed_data();
    void propertySaveRenamesOnlyWhatWasRenamed();
    void plainTextKeepsItsEncodingAndLineEnds_data();
    void plainTextKeepsItsEncodingAndLineEnds();
    void partsTheBoxCannotKeepAreAskedAbout_data();
    void partsTheBoxCannotKeepAreAskedAbout();
    void copyToDesktopCopiesTheFile_data();
    void copyToDesktopCopiesTheFile();
    void copyOfADesktopFileLeavesIt();
    void folderCommandsTakeTheRowsAlong_data();
    void folderCommandsTakeTheRowsAlong();
    void deleteRemovesTheDocumentOnly_data();
    void deleteRemovesTheDocumentOnly();
    void documentForItsOwnProgramLeavesViewMode_data();
    void documentForItsOwnProgramLeavesViewMode();
    void modeSwitchWhileEditingLeavesNoEditingTools();
    void sideToolbarShowsAutotextWhileEditing();
    void widenedGroupedListKeepsItsCaptions_data();
    void widenedGroupedListKeepsItsCaptions();
    void docNameCaptionShowsWhole();
    void keywordListEndingInACommaNamesNoEmptyKeyword();
    void treeRenameKeepsTheShownFile();
};

void tst_FormNotesKeepsFiles::viewShowsNothingOfTheDocumentBefore_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("shown");  // the views shown for the second document
    QTest::newRow("a sound after a picture") << "Picture" << "Audio" << "OLE1";
    QTest::newRow("a letter after a multimedia document") << "Multimedia" << "Letters" << "rtfText";
    QTest::newRow("a quick note after a picture") << "Picture" << "Quick Notes" << "rtfText";
    // The names stand in the order in which the test goes through the views, joined by commas.
    // "OLE1,Img1" would fail although the same two views are visible.
    QTest::newRow("a multimedia document after a picture") << "Picture" << "Multimedia" << "Img1,OLE1";
}

// A document of one type shown after one of another: the pictures of the one before
// are gone from the view.
void tst_FormNotesKeepsFiles::viewShowsNothingOfTheDocumentBefore()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    testing::Sandbox sandbox;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QDir().mkpath(notes());
    const QString picture = notes() + "/scan.png";
    image.save(picture);
    const auto pathOf = [&](const QString &type) {
        if (type == "Picture")
            return picture;
        // The length 5 is given because the header ends in a zero byte; without it the literal
        // would be cut to four bytes. With the 200 bytes after it, the file has 205.
        if (type == "Audio" || type == "Multimedia")
            return write(notes() + '/' + type + ".mp3", QByteArray("ID3\x03\x00", 5) + QByteArray(200, '\x01'));
        // Letters and Quick Notes both come here and get a real RTF file, named after the type.
        return writeNote(notes() + '/' + type + ".rtf", type + " text");
    };
    addDocument({{"DocumentName", "A first"}, {"Path", pathOf(before)}, {"DocType", before}, {"Picfilelink", picture}});
    // Both rows link the picture, so the link alone does not decide what is shown. An Audio row is
    // expected to show only OLE1 in spite of it, while a Multimedia row shows Img1 as well.
    addDocument({{"DocumentName", "B second"}, {"Path", pathOf(after)}, {"DocType", after}, {"Picfilelink", picture}});
    FormNotes *w = openNotebook();
    showDocument(w, "A first");
    showDocument(w, "B second");
    QStringList visible;
    // isVisible() is true only if the parents are visible too, so a view inside a hidden frame
    // counts as not shown.
    for (const char *view : {"rtfText", "Image1", "Img1", "GridList", "OLE1"})
        if (testing::control<QWidget>(w, view)->isVisible())
            visible << QString::fromLatin1(view);
    QCOMPARE(visible.join(','), shown);
    QVERIFY(w->close());

    openNotebook();
    QCOMPARE(registerSize(), 2);
    QCOMPARE(fieldOf("B second", "DocType"), after);
}

// Each row names one way to reach a command that might act on the document shown earlier instead
// of the chosen one.
void tst_FormNotesKeepsFiles::rowWithoutItsFileActsOnItself_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("property save") << "properties";
    QTest::newRow("quick note") << "quick note";
    QTest::newRow("keyword") << "keyword";
    QTest::newRow("delete") << "delete";
}

// Alpha shown, then Beta, whose file is gone: nothing of Alpha stays on view or for a
// command to act on; what acts, acts on Beta's row.
void tst_FormNotesKeepsFiles::rowWithoutItsFileActsOnItself()
{
    QFETCH(QString, way);
    testing::Sandbox sandbox;
    const QString alpha = writeNote(notes() + "/alpha.rtf", "Alpha text");
    const QByteArray alphaBytes = readAll(alpha);
    // This path is only written into the row; the file is never created. The last check of the
    // case makes sure that no command creates it either.
    const QString beta = notes() + "/beta.rtf";
    // Alpha's row is given an author, a keyword and a colour so that a command which strays to it
    // leaves a trace. All of them are compared again after the window is reopened.
    addDocument({{"DocumentName", "Alpha"}, {"ext", "rtf"}, {"Path", alpha}, {"DocType", "Notes"}, {"Author", "Ann"},
                 {"keyword", "home"}, {"bgcolor", 255}});
    addDocument({{"DocumentName", "Beta"}, {"ext", "rtf"}, {"Path", beta}, {"DocType", "Notes"}, {"Author", "Bob"}});
    FormNotes *w = openNotebook();
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    showDocument(w, "Alpha");
    // The panel is opened while Alpha is on view, so it is filled with Alpha's values when Beta is
    // chosen. Opened afterwards, it could not show whether old values are cleared.
    if (way == "properties")
        clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
    if (way == "keyword")
        clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars3"), "Keyword");
    showDocument(w, "Beta");
    QCOMPARE(testing::control<QLabel>(w, "lblMdocname")->text(), QStringLiteral("Beta"));
    QCOMPARE(testing::control<QLabel>(w, "Lblpath")->text(), "The file is not there: " + beta);
    // This label belongs to the main window, not to the notebook. The counter has to move to Beta
    // even though its file cannot be loaded.
    QCOMPARE(testing::control<QLabel>(&MDIForm1::instance(), "LblRecord")->text(), QStringLiteral("2 Of 2"));
    QVERIFY(testing::control<QTextEdit>(w, "rtfText")->toPlainText().isEmpty());
    QVERIFY(!FormNotes::toolEnabled(bar, "New"));
    if (way == "properties") {
        QVERIFY(testing::control<QFrame>(w, "Frame3")->isVisible());
        QVERIFY(testing::control<QLineEdit>(w, "LblDocName")->text().isEmpty());
        QVERIFY(testing::control<QLineEdit>(w, "TxtAuthor")->text().isEmpty());
        // Edit must not start on a row without its file: the mode label stays, and typing an
        // author brings up no Save button. Bob's name in the reopened register then confirms that
        // "Zed" went nowhere.
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdEdit"), Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
        typeOver(testing::control<QLineEdit>(w, "TxtAuthor"), "Zed");
        QVERIFY(!testing::control<QPushButton>(w, "CmdSave")->isVisible());
    } else if (way == "quick note") {
        QVERIFY(!FormNotes::toolEnabled(bar, "SideNote"));
        sendMenu(w, "SideNote");
        // A click on a disabled item does not close a menu, so Escape puts it away before the
        // window is closed.
        QTest::keyClick(bar->menu("SendM"), Qt::Key_Escape);
    } else if (way == "keyword") {
        QVERIFY(testing::control<QFrame>(w, "SSFrame2")->isVisible());
        // The keyword is typed into the first row of the grid that was opened for Alpha.
        // Afterwards Alpha still has "home" and Beta has no keyword, so "tax" reaches neither row.
        typeKeyword(testing::control<ui::FlexGrid>(w, "GridKey"), 0, "tax");
    } else {
        sandbox.prompts.answers.enqueue(Answer::Yes);
        clickArrow(bar, "Del");
        clickMenuItem(bar, "DelM", "ID_DelDoc");
        // The question has to name Beta, which shows that the command took the chosen row and not
        // the document last loaded.
        QCOMPARE(sandbox.prompts.messages(), QStringList{"Remove \"Beta\" from the notebook? Its file stays where it is."});
    }
    QVERIFY(w->close());

    w = openNotebook();
    QCOMPARE(fieldOf("Alpha", "Author"), QStringLiteral("Ann"));
    QCOMPARE(fieldOf("Alpha", "DocType"), QStringLiteral("Notes"));
    QCOMPARE(fieldOf("Alpha", "keyword"), QStringLiteral("home"));
    QCOMPARE(fieldOf("Alpha", "bgcolor"), QStringLiteral("255"));
    QCOMPARE(fieldOf("Alpha", "Path"), alpha);
    QCOMPARE(readAll(alpha), alphaBytes);
    // Only the delete may remove Beta from the list. In the other ways its row has to be there
    // with its own author and type.
    if (way == "delete") {
        QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), QStringList{"Alpha"});
    } else {
        QCOMPARE(fieldOf("Beta", "Author"), QStringLiteral("Bob"));
        QCOMPARE(fieldOf("Beta", "DocType"), QStringLiteral("Notes"));
        QVERIFY(fieldOf("Beta", "keyword").isEmpty());
    }
    QVERIFY(!QFileInfo::exists(beta));
}

// The rows without a typed name check that a save leaves the file's name alone, even where name,
// stored extension and file disagree. The others check how a typed name is split: the part before
// the extension becomes the new name, and the file keeps its own extension.
void tst_FormNotesKeepsFiles::propertySaveRenamesOnlyWhatWasRenamed_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("ext");
    QTest::addColumn<QString>("docType");
    QTest::addColumn<QString>("typed");  // a new name; empty to leave the name
    QTest::addColumn<QString>("newFile");
    QTest::addColumn<QString>("stored");
    // An invalid value stands for a row with no extension stored; after the save the field must
    // still read as empty.
    const QVariant none;
    QTest::newRow("linked, no extension stored") << "scan_001.pdf" << "Tax return" << none << "" << "" << "scan_001.pdf"
                                                 << "Tax return";
    QTest::newRow("saved list") << "groceries.ovs" << "groceries.ovs" << none << "List" << "" << "groceries.ovs"
                                << "groceries.ovs";
    QTest::newRow("dotted file name") << "report.final.rtf" << "report" << QVariant("rtf") << "Notes" << ""
                                      << "report.final.rtf" << "report";
    QTest::newRow("file without an extension") << "README" << "README" << QVariant("rtf") << "Notes" << "" << "README"
                                               << "README";
    QTest::newRow("stored in another case") << "plan.rtf" << "Plan" << QVariant("rtf") << "Notes" << "" << "plan.rtf"
                                            << "Plan";
    QTest::newRow("renamed in the tree") << "plan.doc" << "plan" << QVariant("txt") << "Notes" << "" << "plan.doc"
                                         << "plan";
    // The whole old name gives way, including its inner part: "report.final.rtf" becomes
    // "summary.rtf", not "summary.final.rtf".
    QTest::newRow("renamed") << "report.final.rtf" << "report" << QVariant("rtf") << "Notes" << "summary"
                             << "summary.rtf" << "summary";
    // The stored extension is txt while the file is a .doc. From "budget.txt" the shown extension
    // is taken off, leaving the name "budget", and the file's own ending is put back, giving
    // "budget.doc".
    QTest::newRow("renamed with the extension shown") << "plan.doc" << "plan" << QVariant("txt") << "Notes"
                                                      << "budget.txt" << "budget.doc" << "budget";
    // For a list the name in the register includes the file's ending. The typed "food.ovs." loses
    // its last full stop, and both name and file become "food.ovs", with no second ending added.
    QTest::newRow("list renamed") << "groceries.ovs" << "groceries.ovs" << none << "List" << "food.ovs." << "food.ovs"
                                  << "food.ovs";
    // With no stored extension the full stop at the end is dropped. "Tax 2024." is stored as "Tax
    // 2024", and the file takes .pdf from its old name.
    QTest::newRow("renamed, no extension stored") << "scan_001.pdf" << "Tax return" << none << "" << "Tax 2024."
                                                  << "Tax 2024.pdf" << "Tax 2024";
}

// Properties, Edit, perhaps a new name, a new author, Save; another document and back,
// Edit, a new version, Save: the file has the name the user gave it, or its own.
void tst_FormNotesKeepsFiles::propertySaveRenamesOnlyWhatWasRenamed()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QVariant, ext);
    QFETCH(QString, docType);
    QFETCH(QString, typed);
    QFETCH(QString, newFile);
    QFETCH(QString, stored);
    testing::Sandbox sandbox;
    const QByteArray bytes = file.endsWith(".pdf") ? QByteArray("%PDF-1.4\n") : QByteArray("the document's bytes\n");
    const QString path = write(notes() + '/' + file, bytes);
    const QString anchor = writeNote(notes() + "/anchor.rtf", "Anchor text");
    QVariantMap fields{{"DocumentName", name}, {"Path", path}, {"Author", "Ann"}, {"ext", ext}};
    // A row without a type leaves the field out altogether instead of giving it an empty text.
    if (!docType.isEmpty())
        fields["DocType"] = docType;
    addDocument(fields);
    addDocument({{"DocumentName", "Anchor"}, {"ext", "rtf"}, {"Path", anchor}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    showDocument(w, name);
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdEdit"), Qt::LeftButton);
    if (!typed.isEmpty())
        typeOver(testing::control<QLineEdit>(w, "LblDocName"), typed);
    typeOver(testing::control<QLineEdit>(w, "TxtAuthor"), "Zed");
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    // Leaving for another document and returning makes the second save start from the row as the
    // first save stored it. A name or extension spoiled by the first save would then show up in
    // the file's name after the second.
    showDocument(w, "Anchor");
    showDocument(w, stored);
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdEdit"), Qt::LeftButton);
    typeOver(testing::control<QLineEdit>(w, "TxtVersion"), "2");
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    // Neither save may raise a question or a message, whether or not the file was renamed.
    QVERIFY(sandbox.prompts.messages().isEmpty());
    QVERIFY(w->close());

    w = openNotebook();
    QStringList expected{"anchor.rtf", newFile};
    expected.sort();
    // The whole folder is compared, so a file left under the old name or a second copy fails the
    // case as surely as a wrong new name.
    QCOMPARE(filesIn(notes()), expected);
    QCOMPARE(readAll(notes() + '/' + newFile), bytes);
    QCOMPARE(registerSize(), 2);
    QCOMPARE(fieldOf(stored, "Path"), notes() + '/' + newFile);
    QCOMPARE(fieldOf(stored, "Author"), QStringLiteral("Zed"));
    QCOMPARE(fieldOf(stored, "Version"), QStringLiteral("2"));
    // The stored extension is not adjusted to the file: a row with txt keeps it even when its file
    // is budget.doc.
    QCOMPARE(fieldOf(stored, "ext"), ext.toString());
    QCOMPARE(fieldOf("Anchor", "Path"), anchor);
}

// Each row gives the bytes before and after, so a changed encoding, mark or line end shows even
// where the text looks the same. In the first row the typed euro sign becomes the single byte 80
// in hex, the e with its accent stays E9, and both CR LF pairs remain.
void tst_FormNotesKeepsFiles::plainTextKeepsItsEncodingAndLineEnds_data()
{
    QTest::addColumn<QString>("from");  // "tree": a .txt of the Folder View; "list": plain text under .rtf
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");  // to the question of another encoding; -1 when none is asked
    QTest::addColumn<QByteArray>("saved");  // empty: the file stays as it was
    QTest::addColumn<QString>("shown");       // the text as the box shows it
    QTest::newRow("Windows-1252, CR LF, from the tree")
        << "tree" << QByteArray("caf\xe9 au lait\r\nmilk\r\n") << QString::fromUtf8("sugar \u20ac") << -1
        << QByteArray("caf\xe9 au lait\r\nmilk\r\nsugar \x80") << QString::fromUtf8("caf\u00e9 au lait\nmilk\n");
    // The three bytes in front are the UTF-8 mark. They have to survive the save, yet must not
    // appear in the box.
    QTest::newRow("UTF-8 with its mark, LF, from the list")
        << "list" << QByteArray("\xef\xbb\xbfna\xc3\xafve\nplan\n") << "ok" << -1
        << QByteArray("\xef\xbb\xbfna\xc3\xafve\nplan\nok") << QString::fromUtf8("na\u00efve\nplan\n");
    // The box shows the lone CR as a line break, and the save has to write it back as CR rather
    // than LF.
    QTest::newRow("CR alone") << "list" << QByteArray("one\rtwo") << " three" << -1 << QByteArray("one\rtwo three")
                              << "one\ntwo";
    // Saying yes converts the whole file, not just the new letter: the accented e goes from E9 to
    // C3 A9 and the typed letter is written as C5 82. The CR LF stays.
    QTest::newRow("no letter in Windows-1252, saved in UTF-8")
        << "tree" << QByteArray("caf\xe9\r\n") << QString::fromUtf8("\u0142") << int(Answer::Yes)
        << QByteArray("caf\xc3\xa9\r\n\xc5\x82") << QString::fromUtf8("caf\u00e9\n");
    QTest::newRow("no letter in Windows-1252, not saved")
        << "tree" << QByteArray("caf\xe9\r\n") << QString::fromUtf8("\u0142") << int(Answer::No) << QByteArray()
        << QString::fromUtf8("caf\u00e9\n");
}

// A plain text file edited in place and saved: only what was typed changes.
void tst_FormNotesKeepsFiles::plainTextKeepsItsEncodingAndLineEnds()
{
    QFETCH(QString, from);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QByteArray, saved);
    QFETCH(QString, shown);
    testing::Sandbox sandbox;
    mountVolume(sandbox);
    const bool tree = from == "tree";
    // Under notes() the name ends in .rtf although the content is plain text, so the ending cannot
    // be what tells the window how to save it.
    const QString path = write(tree ? volume() + "/notes.txt" : notes() + "/plain.rtf", bytes);
    addDocument({{"DocumentName", "Plain"}, {"Path", path}, {"DocType", "Notes"}, {"mDate", "2024-03-06"}});
    // Used on both windows, so the document is reached the same way before the save and after it.
    // In the tree it is chosen by its path, in the list by its name.
    const auto show = [&](FormNotes *w) {
        if (tree) {
            QTest::keyClick(w, Qt::Key_F4);
            clickTab(testing::control<QTabBar>(w, "ssTab1"), "Folder View");
            openNode(w, volume());
            chooseNode(w, path);
        } else {
            showDocument(w, "Plain");
        }
    };
    FormNotes *w = openNotebook();
    show(w);
    QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), shown);
    editDocument(w);
    typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), typed);
    if (answer >= 0)
        sandbox.prompts.answers.enqueue(Answer(answer));
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
    if (answer >= 0)
        QCOMPARE(sandbox.prompts.messages(),
                 QStringList{"\"notes.txt\" is written in Windows-1252, which has no letters for some of the text. Save "
                             "it in UTF-8 instead?"});
    else
        QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), saved.isEmpty() ? QStringLiteral("Edit Mode") : QStringLiteral("View Mode"));
    // The view keeps the document it saved.
    QCOMPARE(w->textDocumentPath(), path);
    // Refusing the conversion leaves the window in edit mode with the typing still there.
    // SSCommand2 ends the editing without saving, so the window can be closed.
    if (saved.isEmpty())
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand2"), Qt::LeftButton);
    QVERIFY(w->close());

    w = openNotebook();
    QCOMPARE(readAll(path), saved.isEmpty() ? bytes : saved);
    // The modified date moves only when something was written; after a refused save the row keeps
    // its old one.
    QCOMPARE(fieldOf("Plain", "mDate"), saved.isEmpty() ? QStringLiteral("2024-03-06") : QStringLiteral("2026-12-16"));
    show(w);
    QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), saved.isEmpty() ? shown : shown + typed);
}

void tst_FormNotesKeepsFiles::partsTheBoxCannotKeepAreAskedAbout_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("go back") << int(Answer::Cancel);
    QTest::newRow("save over it") << int(Answer::Yes);
    QTest::newRow("save a copy") << int(Answer::No);
}

// A note with a hyperlink field, edited in place: Save asks first. Going back keeps the
// file and the typing; saving over it writes the typing; a copy, named without an
// extension, becomes an RTF document of the notebook with the typing, is said, and
// leaves the document as stored.
void tst_FormNotesKeepsFiles::partsTheBoxCannotKeepAreAskedAbout()
{
    QFETCH(int, answer);
    testing::Sandbox sandbox;
    // Written by hand rather than with writeNote(), because the note has to contain a field, which
    // the text box does not keep.
    const QByteArray stored("{\\rtf1\\ansi {\\field{\\*\\fldinst HYPERLINK \"http://example.org\"}{\\fldrslt link}} words\\par}");
    const QString path = write(notes() + "/linked.rtf", stored);
    const QString copy = notes() + "/links copy.rtf";
    addDocument({{"DocumentName", "Linked"}, {"ext", "rtf"}, {"Path", path}, {"DocType", "Notes"}, {"mDate", "2024-03-06"}});
    FormNotes *w = openNotebook();
    showDocument(w, "Linked");
    // The text is taken from the box instead of being spelled out, since it depends on how the
    // reader presents the field. Later checks build on it by adding the typed " more".
    const QString shown = testing::control<QTextEdit>(w, "rtfText")->toPlainText();
    editDocument(w);
    typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), " more");
    sandbox.prompts.answers.enqueue(Answer(answer));
    // The name is queued for all three answers, although only No should ask for it. If another
    // answer led to a copy, the file would appear and the check for its absence would fail.
    sandbox.prompts.texts.enqueue(notes() + "/links copy");
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
    // value() gives an empty string for a message that never came, so the comparison fails instead
    // of reading past the end of the list.
    if (answer == int(Answer::No))
        QCOMPARE(sandbox.prompts.messages().value(1), QStringLiteral("The document was saved as \"links copy.rtf\"."));
    QCOMPARE(sandbox.prompts.messages().value(0),
             QStringLiteral("\"linked.rtf\" holds fields that this editor does not keep: saving over it loses them.\n\n"
                            "Yes saves over it all the same, No saves the document as a new file, Cancel goes back."));
    if (answer == int(Answer::Cancel)) {
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("Edit Mode"));
        QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), shown + " more");
        QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand2"), Qt::LeftButton);
    } else {
        QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
        // After Yes the box shows the typed text. After No it goes back to the document as stored,
        // because the typing now lives in the copy.
        QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), answer == int(Answer::Yes) ? shown + " more" : shown);
        QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("save.wav"));
    }
    QVERIFY(w->close());

    w = openNotebook();
    const bool over = answer == int(Answer::Yes);
    // A file saved over is written anew, so only its text can be compared. In the other two cases
    // the file must not have been touched at all, so its bytes are.
    if (over)
        QCOMPARE(textOf(path), shown + " more");
    else
        QCOMPARE(readAll(path), stored);
    QCOMPARE(fieldOf("Linked", "mDate"), over ? QStringLiteral("2026-12-16") : QStringLiteral("2024-03-06"));
    QCOMPARE(fieldOf("Linked", "content").contains("more"), over);
    if (answer == int(Answer::No)) {
        QCOMPARE(textOf(copy), shown + " more");
        // The typed name had no extension. The file became "links copy.rtf", the row is named
        // "links copy", and "rtf" is stored apart.
        QCOMPARE(fieldOf("links copy", "Path"), copy);
        QCOMPARE(fieldOf("links copy", "ext"), QStringLiteral("rtf"));
        showDocument(w, "links copy");
        QVERIFY(testing::control<QTextEdit>(w, "rtfText")->isVisible());
        QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), shown + " more");
    } else {
        QVERIFY(!QFileInfo::exists(copy));
    }
    QCOMPARE(registerSize(), answer == int(Answer::No) ? 2 : 1);
}

// The kinds differ in how the window shows the document, and so in what a copy made from the view
// instead of the file would get wrong.
void tst_FormNotesKeepsFiles::copyToDesktopCopiesTheFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text of the tree") << "tree";
    QTest::newRow("plain text under .rtf") << "plain";
    QTest::newRow("rich text with a field") << "rich";
    QTest::newRow("text file in the document box") << "txt";
    QTest::newRow("picture") << "picture";
    QTest::newRow("pdf") << "pdf";
}

// Copy to Desktop gives the desktop the document's own bytes; a file of that name there
// is replaced only when the user says so.
void tst_FormNotesKeepsFiles::copyToDesktopCopiesTheFile()
{
    QFETCH(QString, kind);
    testing::Sandbox sandbox;
    mountVolume(sandbox);
    QDir().mkpath(desktop());
    QString path;
    if (kind == "tree")
        path = write(volume() + "/shop.txt", "caf\xe9\r\nmilk\r\n");
    else if (kind == "plain")
        path = write(notes() + "/shop.rtf", "plain words\n");
    else if (kind == "txt")
        path = write(notes() + "/shop.txt", "eggs\r\nflour\r\n");
    else if (kind == "picture")
        path = write(notes() + "/shop.png", pictureBytes());
    else if (kind == "pdf")
        path = write(notes() + "/shop.pdf", "%PDF-1.4\n%%EOF\n");
    else
        path = write(notes() + "/shop.rtf", "{\\rtf1\\ansi {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} words\\par}");
    // Read back once from disk, so one variable serves all six kinds in the comparisons that
    // follow.
    const QByteArray bytes = readAll(path);
    addDocument({{"DocumentName", "Shop"},
                 {"Path", path},
                 {"DocType", kind == "picture" ? "Picture" : "Notes"},
                 {"mDate", "2024-03-06"}});
    FormNotes *w = openNotebook();
    const auto show = [&] {
        if (kind == "tree") {
            QTest::keyClick(w, Qt::Key_F4);
            clickTab(testing::control<QTabBar>(w, "ssTab1"), "Folder View");
            openNode(w, volume());
            chooseNode(w, path);
        } else {
            showDocument(w, "Shop");
        }
    };
    show();
    const QString target = desktop() + '/' + QFileInfo(path).fileName();
    sendMenu(w, "CopytoDesktop");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Saved to Desktop"});
    QCOMPARE(readAll(target), bytes);

    // A content of its own makes it plain whether the file on the desktop was replaced.
    write(target, "mine");
    // Clearing the record leaves only the next command's prompts in it, so the question can be
    // compared as the entire list.
    sandbox.prompts.asked.clear();
    // No answer is queued this time, and without a Yes the file on the desktop has to stay as it
    // is.
    sendMenu(w, "CopytoDesktop");
    QCOMPARE(sandbox.prompts.messages(),
             QStringList{"\"" + QFileInfo(path).fileName() + "\" is on the desktop already. Replace it?"});
    QCOMPARE(readAll(target), QByteArray("mine"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    sendMenu(w, "CopytoDesktop");
    QCOMPARE(sandbox.prompts.messages().last(), QStringLiteral("Saved to Desktop"));
    QVERIFY(w->close());

    w = openNotebook();
    // The desktop file now has the document's bytes again, so the Yes replaced "mine". The
    // original, its path and its modified date are unchanged, as copying is not an edit.
    QCOMPARE(readAll(target), bytes);
    QCOMPARE(readAll(path), bytes);
    QCOMPARE(fieldOf("Shop", "Path"), path);
    QCOMPARE(fieldOf("Shop", "mDate"), QStringLiteral("2024-03-06"));
}

// A file of the desktop itself, copied to the desktop, stays as it is.
void tst_FormNotesKeepsFiles::copyOfADesktopFileLeavesIt()
{
    testing::Sandbox sandbox;
    const QString path = write(desktop() + "/shop.txt", "caf\xe9\r\nmilk\r\n");
    addDocument({{"DocumentName", "Shop"}, {"Path", path}, {"DocType", "Notes"}});
    FormNotes *w = openFolderView();
    chooseNode(w, path);
    // The Yes is queued although no question should come. If the window did ask about replacing,
    // this answer would let it copy the file over itself; the expected message is a plain
    // statement.
    sandbox.prompts.answers.enqueue(Answer::Yes);
    sendMenu(w, "CopytoDesktop");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"\"shop.txt\" is on the desktop already."});
    QVERIFY(w->close());

    openNotebook();
    QCOMPARE(readAll(path), QByteArray("caf\xe9\r\nmilk\r\n"));
    QCOMPARE(filesIn(desktop()), QStringList{"shop.txt"});
    QCOMPARE(fieldOf("Shop", "Path"), path);
}

// For a rename the second value is also the text given to the prompt. For a move it is the path
// below the volume after pasting into Archive.
void tst_FormNotesKeepsFiles::folderCommandsTakeTheRowsAlong_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("newFolder");  // where Docs is afterwards; empty when it is gone
    QTest::newRow("rename") << "rename" << "Papers";
    QTest::newRow("cut and paste") << "move" << "Archive/Docs";
    QTest::newRow("delete") << "delete" << "";
}

// The documents of a folder follow it when it is renamed or moved, and leave the
// register when it goes to the Trash; those of a folder whose name begins alike stay.
void tst_FormNotesKeepsFiles::folderCommandsTakeTheRowsAlong()
{
    QFETCH(QString, command);
    QFETCH(QString, newFolder);
    testing::Sandbox sandbox;
    mountVolume(sandbox);
    const QString docs = volume() + "/Docs";
    const QString a = write(docs + "/a.txt", "a\n");
    // One file lies a folder deeper, so the change has to reach rows below subfolders too and keep
    // the part of the path after the renamed folder.
    const QString b = writeNote(docs + "/Sub/b.rtf", "Bee text");
    // A bare comparison of the path's beginning would take "/vol/Docs2/c.txt" for a file of
    // "/vol/Docs". This row shows that only the folder itself and what lies below it count.
    const QString c = write(volume() + "/Docs2/c.txt", "c\n");
    QDir().mkpath(volume() + "/Archive");
    for (const auto &[name, path] : {std::pair{"a", a}, {"b", b}, {"c", c}})
        addDocument({{"DocumentName", name}, {"Path", path}, {"DocType", "Notes"}, {"Category1", "Home"}});
    FormNotes *w = openFolderView();
    openNode(w, volume());
    chooseNode(w, docs);
    if (command == "rename") {
        sandbox.prompts.texts.enqueue(newFolder);
        clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars2"), "ID_Rename");
    } else if (command == "move") {
        // Cut works on the chosen node and Paste on the one chosen next, so the target has to be
        // selected between the two.
        clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars2"), "ID_Cut");
        chooseNode(w, volume() + "/Archive");
        clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars2"), "ID_Paste");
    } else {
        sandbox.prompts.answers.enqueue(Answer::Yes);
        clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars2"), "ID_Delete");
        // The folder goes through the Sandbox's trash, which records it as one entry, not one per
        // file.
        QCOMPARE(sandbox.desktop.trashed, QStringList{docs});
    }
    QVERIFY(w->close());

    w = openNotebook();
    QCOMPARE(fieldOf("c", "Path"), c);
    QCOMPARE(readAll(c), QByteArray("c\n"));
    // A deleted folder has no new place to look in, so the case ends here with only the row
    // outside it left.
    if (newFolder.isEmpty()) {
        QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), QStringList{"c"});
        QVERIFY(!QFileInfo::exists(docs));
        return;
    }
    const QString moved = volume() + '/' + newFolder;
    // Only the front of each path changes: after the move, "/vol/Docs/Sub/b.rtf" is
    // "/vol/Archive/Docs/Sub/b.rtf".
    QCOMPARE(fieldOf("a", "Path"), moved + "/a.txt");
    QCOMPARE(fieldOf("b", "Path"), moved + "/Sub/b.rtf");
    QCOMPARE(fieldOf("b", "Category1"), QStringLiteral("Home"));
    QCOMPARE(readAll(moved + "/a.txt"), QByteArray("a\n"));
    QCOMPARE(registerSize(), 3);
    // The row is also used once through the list, to show that its new path leads to a file the
    // window can load.
    showDocument(w, "b");
    QCOMPARE(testing::control<QLabel>(w, "Lblpath")->text(), moved + "/Sub/b.rtf");
    QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), QStringLiteral("Bee text"));
}

void tst_FormNotesKeepsFiles::deleteRemovesTheDocumentOnly_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No") << int(Answer::No);
    QTest::newRow("Yes") << int(Answer::Yes);
}

// Del ▸ Delete asks, naming the document; Yes takes it out of the register, and its
// file stays where it is.
void tst_FormNotesKeepsFiles::deleteRemovesTheDocumentOnly()
{
    QFETCH(int, answer);
    testing::Sandbox sandbox;
    const QString plan = writeNote(notes() + "/plan.rtf", "Plan text");
    const QString other = writeNote(notes() + "/other.rtf", "Other text");
    const QByteArray bytes = readAll(plan);
    addDocument({{"DocumentName", "Plan"}, {"Path", plan}, {"DocType", "Notes"}});
    addDocument({{"DocumentName", "Other"}, {"Path", other}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    showDocument(w, "Plan");
    // Opening the window and showing a document may play sounds of their own. Clearing them here
    // leaves only what the delete plays.
    sandbox.sound.played.clear();
    sandbox.prompts.answers.enqueue(Answer(answer));
    clickArrow(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "Del");
    clickMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "DelM", "ID_DelDoc");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Remove \"Plan\" from the notebook? Its file stays where it is."});
    QCOMPARE(sandbox.prompts.asked.first().buttons, platform::Prompts::Buttons::YesNo);
    const bool removed = answer == int(Answer::Yes);
    // The two-name list needs its parentheses, because the macro would take the comma between bare
    // braces as a separator of its arguments. The list is expected with Other first, although Plan
    // was added before it.
    QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), removed ? QStringList{"Other"} : (QStringList{"Other", "Plan"}));
    QCOMPARE(sandbox.sound.played.size(), removed ? 1 : 0);
    if (removed)
        QCOMPARE(soundName(sandbox.sound.played.first()), QStringLiteral("Del.wav"));
    QVERIFY(w->close());

    w = openNotebook();
    QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), removed ? QStringList{"Other"} : (QStringList{"Other", "Plan"}));
    // Checked for both answers: even after Yes, the file keeps its place and its bytes.
    QCOMPARE(readAll(plan), bytes);
    QCOMPARE(fieldOf("Other", "Path"), other);
}

void tst_FormNotesKeepsFiles::documentForItsOwnProgramLeavesViewMode_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("PDF") << "lease.pdf";
    QTest::newRow("text of the list") << "shop.txt";
    QTest::newRow("sound with its picture") << "song.mp3";
}

// Edit Document on a document the window shows in its box hands it to its own program
// and leaves the window in view mode: the text box takes no full stop, Esc closes.
void tst_FormNotesKeepsFiles::documentForItsOwnProgramLeavesViewMode()
{
    QFETCH(QString, file);
    testing::Sandbox sandbox;
    const QByteArray bytes = file.endsWith(".pdf")   ? QByteArray("%PDF-1.4\n")
                             : file.endsWith(".txt") ? QByteArray("milk\n")
                                                     : QByteArray("ID3\x03\x00", 5) + QByteArray(200, '\x01');
    const QString path = write(notes() + '/' + file, bytes);
    const QString alpha = writeNote(notes() + "/alpha.rtf", "Alpha text");
    addDocument({{"DocumentName", "Alpha"}, {"Path", alpha}, {"DocType", "Notes"}, {"mDate", "2024-03-06"}});
    // Only the sound is registered as Multimedia; the PDF and the text file are Notes and still
    // have to appear in the document box.
    addDocument({{"DocumentName", "Boxed"}, {"Path", path}, {"DocType", file.endsWith(".mp3") ? "Multimedia" : "Notes"}});
    FormNotes *w = openNotebook();
    showDocument(w, "Boxed");
    // The rest of the case depends on this view: the document has to be in the box, not in the
    // text view, for Edit to hand it on.
    QVERIFY(testing::control<utility::DocumentBox>(w, "OLE1")->isVisible());
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    editDocument(w);
    QCOMPARE(sandbox.shell.executed.size(), 1);
    // The second part of the recorded pair is the path, which has to be the document's own file.
    QCOMPARE(sandbox.shell.executed.first().second, path);
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    // The mode label alone is not enough, so the editing flag, the Save button and the tools that
    // belong to view mode are checked too.
    QVERIFY(!w->inPlaceEditing());
    QVERIFY(!testing::control<QPushButton>(w, "SSCommand1")->isVisible());
    QVERIFY(FormNotes::toolVisible(bar, "Search1"));
    QVERIFY(FormNotes::toolVisible(bar, "Send"));

    showDocument(w, "Alpha");
    typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), ".x");
    QCOMPARE(testing::control<QTextEdit>(w, "rtfText")->toPlainText(), QStringLiteral("Alpha text"));
    // Alpha is now edited and saved without typing anything. Had the box taken the ".x" in view
    // mode, this save would carry it into the file and the stored content, where the reopened
    // window's checks look for it.
    editDocument(w);
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
    // Escape goes to the list and takes the place of the close() used in other cases.
    QTest::keyClick(testing::control<ui::FlexGrid>(w, "grid1"), Qt::Key_Escape);
    QVERIFY(!w->isVisible());

    w = openNotebook();
    QCOMPARE(textOf(alpha), QStringLiteral("Alpha text"));
    QVERIFY(!fieldOf("Alpha", "content").contains('.'));
    QCOMPARE(readAll(path), bytes);
}

// Simple while a document is edited in the simple mode: the editing ends first, and no
// editing tool of either mode stays; edited again in the details mode, the document has
// that mode's tools.
void tst_FormNotesKeepsFiles::modeSwitchWhileEditingLeavesNoEditingTools()
{
    testing::Sandbox sandbox;
    const QString plan = writeNote(notes() + "/plan.rtf", "Plan text");
    addDocument({{"DocumentName", "Plan"}, {"Path", plan}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *SSCommand1 = testing::control<QPushButton>(w, "SSCommand1");
    QVERIFY(SSCommand1);
    showDocument(w, "Plan");
    editDocument(w);
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    // The window starts in the simple mode, where editing shows Cut but keeps the font tool hidden
    // and Date disabled. These checks fix that starting point, so the change after the switch
    // means something.
    QVERIFY(!FormNotes::toolEnabled(bar, "Date"));
    QVERIFY(!FormNotes::toolVisible(bar, "ID_Font"));
    QVERIFY(FormNotes::toolVisible(bar, "Cut"));
    clickBandButton(bar, "ID_Simple");
    QVERIFY(!w->simpleMode());
    QCOMPARE(testing::control<QLabel>(w, "LblMode")->text(), QStringLiteral("View Mode"));
    QVERIFY(!SSCommand1->isVisible());
    // The list mixes Cut, which the simple mode shows while editing, with tools that only the
    // details mode shows. Passing the id as the message tells which one was left behind.
    for (const char *id : {"Cut", "ID_Font", "ID_FontSize", "AlignLeft", "InsertD", "ID_Back", "Color"})
        QVERIFY2(!FormNotes::toolVisible(bar, id), id);
    QVERIFY(!FormNotes::toolEnabled(bar, "Date"));
    QVERIFY(FormNotes::toolVisible(bar, "Search1"));

    // The document is chosen again after the switch before it is edited a second time. The same
    // ids that had to be hidden must now all be visible.
    showDocument(w, "Plan");
    editDocument(w);
    QVERIFY(FormNotes::toolEnabled(bar, "Date"));
    for (const char *id : {"Cut", "ID_Font", "ID_FontSize", "AlignLeft", "InsertD", "ID_Back", "Color"})
        QVERIFY2(FormNotes::toolVisible(bar, id), id);
    typeAtEnd(testing::control<QTextEdit>(w, "rtfText"), " more");
    QTest::mouseClick(SSCommand1, Qt::LeftButton);
    QVERIFY(w->close());

    openNotebook();
    QCOMPARE(textOf(plan), QStringLiteral("Plan text more"));
    QVERIFY(fieldOf("Plan", "content").contains("more"));
}

// In edit mode the side toolbar shows Autotext within the window, and it opens the words.
void tst_FormNotesKeepsFiles::sideToolbarShowsAutotextWhileEditing()
{
    testing::Sandbox sandbox;
    const QString plan = writeNote(notes() + "/plan.rtf", "Plan text");
    addDocument({{"DocumentName", "Plan"}, {"Path", plan}, {"DocType", "Notes"}});
    // The word is stored before the window opens, so the autotext table has at least one row to
    // choose from.
    db::execute(db::openUserDatabase()->sql(), "insert into ut_NbKeyword (Subject, Keyword) values ('English', 'hello')");
    FormNotes *w = openNotebook();
    auto *FG1 = testing::control<QTableWidget>(w, "FG1");
    QVERIFY(FG1);
    showDocument(w, "Plan");
    editDocument(w);
    ui::ToolBars *side = testing::control<ui::ToolBars>(w, "SSActiveToolBars3");
    QAction *autotext = side->tool("Autotext");
    QVERIFY(autotext && autotext->isVisible());
    QWidget *button = side->widgetForAction(autotext);
    // A toolbar lays out its buttons in the event loop, so visibility is waited for instead of
    // being checked at once. The null test comes first because widgetForAction() may find no
    // widget.
    QTRY_VERIFY(button && button->isVisible());
    // A button can be marked visible and still lie outside the bar, so its rectangle is checked
    // against the bar, and the frame's against the window.
    QVERIFY(side->rect().contains(button->geometry()));
    QVERIFY(w->rect().contains(testing::control<QFrame>(w, "Frame5")->geometry()));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(testing::control<QWidget>(w, "TabKeyword")->isVisible());
    // The word is read from the current row rather than assumed, so the case does not depend on
    // which entry is selected first. Return then inserts it, and the saved text has to hold it
    // with two spaces after it.
    const QString word = FG1->item(FG1->currentRow(), 1)->text();
    QTest::keyClick(FG1, Qt::Key_Return);
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
    QVERIFY(w->close());

    openNotebook();
    QVERIFY(textOf(plan).contains(word + "  "));
}

void tst_FormNotesKeepsFiles::widenedGroupedListKeepsItsCaptions_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Category") << "Category" << "Home";
    QTest::newRow("Dt Modi") << "Dt Modi" << "March 2024";
}

// A grouped list widened keeps its group captions in sight.
void tst_FormNotesKeepsFiles::widenedGroupedListKeepsItsCaptions()
{
    QFETCH(QString, tab);
    QFETCH(QString, caption);
    testing::Sandbox sandbox;
    const QString plan = writeNote(notes() + "/plan.rtf", "Plan text");
    addDocument({{"DocumentName", "Plan"}, {"Path", plan}, {"DocType", "Notes"}, {"Category1", "Home"},
                 {"Date", "2024-03-05"}, {"mDate", "2024-03-06"}});
    FormNotes *w = openNotebook();
    auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
    QVERIFY(grid1);
    // The window opens in the simple mode, so it is switched to the details mode before the
    // grouping tab is clicked.
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "ID_Simple");
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs1"), tab);
    QMap<QString, bool> seen;
    for (const bool wide : {false, true}) {
        if (wide)
            QTest::mouseClick(testing::control<QPushButton>(w, "CmdExp"), Qt::LeftButton);
        // Asked again in each pass, because widening the list may put the captions in another
        // column.
        const int col = grid1->OutlineCol();
        QCOMPARE(grid1->TextMatrix(1, col), caption);
        // A column can be out of sight in two ways, by being hidden or by having no width, so both
        // are ruled out.
        seen[wide ? "wide" : "narrow"] = !grid1->ColHidden(col) && grid1->ColWidth(col) > 0;
    }
    // Both results are compared at once, so a failure still comes after the list was looked at in
    // both widths. The map sits in parentheses because of its commas.
    QCOMPARE(seen, (QMap<QString, bool>{{"narrow", true}, {"wide", true}}));
    QVERIFY(w->close());

    openNotebook();
    QCOMPARE(registerSize(), 1);
    QCOMPARE(textOf(plan), QStringLiteral("Plan text"));
}

// The property panel's "Doc Name" caption shows whole, beside its box.
void tst_FormNotesKeepsFiles::docNameCaptionShowsWhole()
{
    testing::Sandbox sandbox;
    const QString plan = writeNote(notes() + "/plan.rtf", "Plan text");
    addDocument({{"DocumentName", "Plan"}, {"ext", "rtf"}, {"Path", plan}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();
    auto *CmdEdit = testing::control<QPushButton>(w, "CmdEdit");
    QVERIFY(CmdEdit);
    showDocument(w, "Plan");
    clickTab(testing::control<QTabBar>(w, "SSActiveTabs2"), "Properties");
    // The caption is found by its text among the labels of the frame.
    QLabel *label = nullptr;
    for (QLabel *l : testing::control<QFrame>(w, "Frame3")->findChildren<QLabel *>())
        if (l->text() == QLatin1String("Doc Name"))
            label = l;
    QVERIFY(label);
    // A label narrower than its size hint would cut off its text. The next two checks place it
    // between the Edit button and the name box, overlapping neither.
    QVERIFY(label->width() >= label->sizeHint().width());
    QVERIFY(label->geometry().right() < testing::control<QLineEdit>(w, "LblDocName")->x());
    QVERIFY(label->x() > CmdEdit->geometry().right());
    QTest::mouseClick(CmdEdit, Qt::LeftButton);
    typeOver(testing::control<QLineEdit>(w, "TxtAuthor"), "Zed");
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdSave"), Qt::LeftButton);
    QVERIFY(w->close());

    openNotebook();
    QCOMPARE(fieldOf("Plan", "Author"), QStringLiteral("Zed"));
    // Saving a new author without touching the name must not rename the file or add another.
    QCOMPARE(filesIn(notes()), QStringList{"plan.rtf"});
}

// Keyword lists that end in a comma or hold two together give the filter no empty
// keyword; a keyword chosen there filters.
void tst_FormNotesKeepsFiles::keywordListEndingInACommaNamesNoEmptyKeyword()
{
    testing::Sandbox sandbox;
    addDocument({{"DocumentName", "Plan"}, {"Path", writeNote(notes() + "/plan.rtf", "Plan")}, {"DocType", "Notes"},
                 {"keyword", "tax,home,"}});
    addDocument({{"DocumentName", "Bank"}, {"Path", writeNote(notes() + "/bank.rtf", "Bank")}, {"DocType", "Notes"},
                 {"keyword", "home,,bank"}});
    FormNotes *w = openNotebook();
    auto *cboKeyword = testing::control<QComboBox>(w, "cboKeyword");
    QVERIFY(cboKeyword);
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "Search1");
    QStringList items;
    for (int i = 0; i < cboKeyword->count(); ++i)
        items << cboKeyword->itemText(i);
    // The lists "tax,home," and "home,,bank" split into tax, home, an empty part, home, an empty
    // part and bank. The empty parts are dropped and home appears once, in the order of first
    // appearance after All.
    QCOMPARE(items, (QStringList{"All", "tax", "home", "bank"}));
    // The text already in the box is selected so that "bank" replaces it instead of being added to
    // it.
    cboKeyword->lineEdit()->selectAll();
    QTest::keyClicks(cboKeyword->lineEdit(), "bank");
    QTest::mouseClick(testing::control<QPushButton>(w, "cmdFilter"), Qt::LeftButton);
    QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), QStringList{"Bank"});
    QVERIFY(w->close());

    openNotebook();
    // The empty parts are skipped only for the filter's choices; the stored lists keep their
    // commas as written.
    QCOMPARE(fieldOf("Plan", "keyword"), QStringLiteral("tax,home,"));
    QCOMPARE(fieldOf("Bank", "keyword"), QStringLiteral("home,,bank"));
}

// A file of the tree renamed while it is shown: the view stays on it, and Edit
// Document edits it, not the list's document.
void tst_FormNotesKeepsFiles::treeRenameKeepsTheShownFile()
{
    testing::Sandbox sandbox;
    mountVolume(sandbox);
    const QString alpha = writeNote(notes() + "/alpha.rtf", "Alpha text");
    // Alpha is the document of the list, which the rename and the edit in the tree must leave
    // alone. Its bytes are kept to prove that at the end.
    const QByteArray alphaBytes = readAll(alpha);
    const QString old = writeNote(volume() + "/draft.rtf", "Draft text");
    addDocument({{"DocumentName", "Alpha"}, {"Path", alpha}, {"DocType", "Notes"}});
    addDocument({{"DocumentName", "draft"}, {"ext", "rtf"}, {"Path", old}, {"DocType", "Notes"}});
    FormNotes *w = openFolderView();
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    QVERIFY(rtfText);
    openNode(w, volume());
    chooseNode(w, old);
    QCOMPARE(rtfText->toPlainText(), QStringLiteral("Draft text"));
    // Only the new name is given, and the file keeps its ending: "draft.rtf" becomes "final.rtf".
    sandbox.prompts.texts.enqueue(QStringLiteral("final"));
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars2"), "ID_Rename");
    const QString renamed = volume() + "/final.rtf";
    QCOMPARE(testing::control<QTreeWidget>(w, "tvwdb")->currentItem()->text(0), QStringLiteral("final.rtf"));
    QCOMPARE(rtfText->toPlainText(), QStringLiteral("Draft text"));
    QCOMPARE(testing::control<QLabel>(w, "Lblpath")->text(), renamed);
    // This is the path a save will write to. If it still named the old file, the edit below would
    // bring draft.rtf back.
    QCOMPARE(w->textDocumentPath(), renamed);
    editDocument(w);
    typeAtEnd(rtfText, " done");
    QTest::mouseClick(testing::control<QPushButton>(w, "SSCommand1"), Qt::LeftButton);
    QCOMPARE(rtfText->toPlainText(), QStringLiteral("Draft text done"));
    QVERIFY(w->close());

    openNotebook();
    QCOMPARE(textOf(renamed), QStringLiteral("Draft text done"));
    QVERIFY(!QFileInfo::exists(old));
    QCOMPARE(readAll(alpha), alphaBytes);
    // The row follows the file in the tree: its name changes from "draft" to "final" along with
    // the path.
    QCOMPARE(fieldOf("final", "Path"), renamed);
    QVERIFY(fieldOf("final", "content").contains("done"));
    // Alpha's row was added without content, so any text here would mean that the save went to the
    // wrong row.
    QVERIFY(fieldOf("Alpha", "content").isEmpty());
}

// Supplies main() with the application object that widgets need. The generated moc file is
// included below because the test class, with its Q_OBJECT, is defined in this source file and not
// in a header.
QTEST_MAIN(tst_FormNotesKeepsFiles)
#include "tst_FormNotesKeepsFiles.moc"
