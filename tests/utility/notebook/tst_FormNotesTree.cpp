// The notebook's Folder View: the tree of the desktop and the volumes, what a click on
// a node shows, the file and folder commands with the register in step, removing all
// links and the folder scan.
#include "notebookFixture.h"

#include "utility/frame/DocumentBox.h"
#include "utility/frame/MDIForm1.h"
#include "utility/frame/explModule.h"
#include "utility/notebook/notebookRules.h"

#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace notebookfixture;
using utility::FormNotes;
using Answer = platform::Prompts::Answer;

namespace {

// Worked out afresh at each call, so it follows the home folder in force at that moment. The tests
// call it only once their Sandbox exists.
QString desktop()
{
    return QDir::homePath() + QStringLiteral("/Desktop");
}

// An ordinary folder that stands in for a mounted disk. It becomes a volume of the tree only when
// makeDisk() puts it in the sandbox's drive list.
QString volume()
{
    return platform::services().paths().driveC() + QStringLiteral("/vol");
}

// Makes the parent folders first, so a path of any depth can be given. WriteOnly empties an
// existing file before writing, so a second call on the same path replaces the contents instead of
// adding to them.
QString write(const QString &path, const QByteArray &data = "words\n")
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(data);
    return path;
}

// A file that cannot be opened gives an empty array. As each expected value in the tests holds
// some bytes, comparing with it also proves that the file is there.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// The sandbox's desktop and one mounted volume.
void makeDisk(testing::Sandbox &sandbox)
{
    const QString d = desktop();
    write(d + "/notes.TXT", "plain notes\n");
    write(d + "/letter.Rtf", "{\\rtf1\\ansi {\\b Dear} Tom\\par}");
    write(d + "/report.doc", "report text\n");
    write(d + "/mytxt", "no extension\n");
    write(d + "/image.jpg", QByteArray("\xff\xd8\xff", 3));
    // The length is passed because the data holds zero bytes: read as a C string it would stop
    // after four bytes instead of seven.
    write(d + "/binary.doc", QByteArray("\xd0\xcf\x11\xe0\0\0\0", 7));
    write(d + "/Projects/plan.rtf", "{\\rtf1 plan\\par}");
    // write() makes only folders that hold a file, so the empty ones need mkpath() of their own.
    // Sub and Empty let the tests tell a folder with a subfolder from one with nothing in it.
    QDir().mkpath(d + "/Projects/Sub");
    QDir().mkpath(d + "/Empty");
    const QString v = volume();
    write(v + "/WINDOWS/win.ini");
    write(v + "/Docs/data.txt", "data\n");
    // This name and the next differ only in case and must remain two files, so the tests need a
    // file system that respects case. On one that does not, the second write would replace the
    // first and the rename and delete checks would mean nothing.
    write(v + "/Docs/Plan.rtf", "{\\rtf1 upper\\par}");
    write(v + "/Docs/plan.rtf", "{\\rtf1 lower\\par}");
    write(v + "/Docs/Ünïcode file.txt", "u\n");
    QDir().mkpath(v + "/Program Files");
    QDir().mkpath(v + "/Archive");
    // Replaces the whole list of drives. The tree is then expected to show two entries under My
    // Computer, the root and this volume, whatever is mounted on the machine running the test.
    sandbox.drives.drives = {{v, "/dev/sdz1", true}};
}

// Looks through the whole tree, collapsed branches included, for the key kept in column 0. The
// match is exact and respects case, so Plan.rtf and plan.rtf are told apart. A folder's contents
// may not be in the tree until it is opened, so open the parents first; null means that no such
// node exists now.
QTreeWidgetItem *node(FormNotes *w, const QString &key)
{
    for (QTreeWidgetItemIterator it(testing::control<QTreeWidget>(w, "tvwdb")); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key)
            return *it;
    return nullptr;
}

// A null node gives an empty list, so a node that was not found shows up as a failed comparison
// and not as a crash.
QStringList childTexts(const QTreeWidgetItem *n)
{
    QStringList texts;
    for (int i = 0; n && i < n->childCount(); ++i)
        texts << n->child(i)->text(0);
    return texts;
}

// Clicks as a user would, on the viewport, which is the widget that receives a tree's mouse
// events. A failed QVERIFY marks the test as failed but leaves only this helper; the test that
// called it carries on.
void clickNode(FormNotes *w, QTreeWidgetItem *n)
{
    auto *tvwdb = testing::control<QTreeWidget>(w, "tvwdb");
    QVERIFY(n);
    // An item outside the visible part has no usable rectangle to click. Scrolling to it also
    // expands any collapsed parents, so the centre taken on the next line lies on the item.
    tvwdb->scrollToItem(n);
    QTest::mouseClick(tvwdb->viewport(), Qt::LeftButton, {}, tvwdb->visualItemRect(n).center());
}

// Chooses the node and opens it with the keyboard's plus.
void openNode(FormNotes *w, const QString &key)
{
    QTreeWidgetItem *n = node(w, key);
    QVERIFY2(n, qPrintable(key));
    clickNode(w, n);
    // The plus key acts on the current item, so the click above has to come first.
    QTest::keyClick(testing::control<QTreeWidget>(w, "tvwdb"), Qt::Key_Plus);
}

// Selects without expanding, which is what the file commands need: they act on the chosen node. A
// missing node fails with its key in the message.
void chooseNode(FormNotes *w, const QString &key)
{
    QTreeWidgetItem *n = node(w, key);
    QVERIFY2(n, qPrintable(key));
    clickNode(w, n);
}

// Leaves the window open for the test. cleanup() closes it if the test does not, so callers need
// not close it themselves on failure.
FormNotes *openFolderView()
{
    FormNotes *w = openNotebook();
    QTest::keyClick(w, Qt::Key_F4);
    clickTab(testing::control<QTabBar>(w, "ssTab1"), "Folder View");
    return w;
}

// The binary collation keeps the rows of Plan.rtf and plan.rtf apart. A missing row comes back as
// the text "(no row)" and not as a null value, so isNull() on the result means that the row exists
// and its column is empty.
QVariant field(const QString &path, const QString &name)
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(),
                                  QStringLiteral("select * from ov_notesdairy1 where \"Path\" = ? collate binary"), {path});
    return row ? row->value(name) : QVariant(QStringLiteral("(no row)"));
}

// A query that yields nothing gives -1, which can never equal an expected count, so a failure to
// read is not mistaken for an empty register.
int registerSize()
{
    const auto row = db::firstRow(db::openUserDatabase()->sql(), QStringLiteral("select count(*) from ov_notesdairy1"));
    return row ? row->value(0).toInt() : -1;
}

// The command runs to its end within the click, questions included. Whatever it will ask must
// therefore be put in the sandbox's queue of texts or answers before this is called.
void treeTool(FormNotes *w, const QString &id)
{
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars2"), id);
}

}  // namespace

// Each test that opens a window makes its own Sandbox and disk, so none relies on files or rows
// left by another. treeRules() calls the naming rules directly; the others drive the window with
// clicks and keys, then check the tree, the disk and the register separately, since a command must
// keep all three in step.
class tst_FormNotesTree : public QObject {
    Q_OBJECT

private slots:
    // Set once before any test, so that nothing that depends on the default locale varies with the
    // machine's own settings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Qt Test calls this before each test function and before each row of a data-driven one.
    void init()
    {
        // The prompt as the full program shows it, answered by the test's script.
        utility::setTextPrompt([](const QString &prompt) {
            // The services are looked up when the prompt is shown, not when it is installed,
            // because init() runs before the test makes its Sandbox. A prompt that returns no
            // value becomes an empty string, so the caller cannot tell it from an empty entry.
            return platform::services().prompts().inputText(prompt, QString(), QString()).value_or(QString());
        });
    }
    void cleanup()
    {
        // Qt Test calls cleanup() after a failed test as well, so neither the prompt nor an open
        // window is carried over into the next one.
        utility::setTextPrompt({});
        closeWindows<>();
    }

    void treeRules_data();
    void treeRules();
    void treeBuildsAndOpensFolders();
    void nodeClickShowsByName_data();
    void nodeClickShowsByName();
    void menuStatesFollowTheNodeChosenBefore();
    void newFolderAndRename();
    void copyCutPasteKeepTheRegisterInStep();
    void pasteRefusesWhatWouldLoseData();
    void deleteAsksAndSaysWhatFailed();
    void deleteAllAndScan();
};

// The rule column chooses the function under test. Only "ext" reads the extra column, as the
// file's present name, from which a missing extension is taken. For "scan" the expected text joins
// the document name and the extension with a bar.
void tst_FormNotesTree::treeRules_data()
{
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("extra");
    QTest::addColumn<QString>("expected");
    QTest::newRow("capitals re-cased") << "text" << "WINDOWS" << "" << "Windows";
    // Only names wholly in capitals are re-cased; one lower-case letter is enough to keep the name
    // as it is on disk.
    QTest::newRow("mixed kept") << "text" << "Program Files" << "" << "Program Files";
    QTest::newRow("lower kept") << "text" << "docs" << "" << "docs";
    QTest::newRow("digits kept") << "text" << "2024" << "" << "2024";
    QTest::newRow("own extension") << "ext" << "plan" << "data.txt" << "plan.txt";
    QTest::newRow("rtf kept") << "ext" << "plan" << "notes.rtf" << "plan.rtf";
    // An extension that was typed wins over the file's own: plan.doc stays plan.doc although the
    // file was data.txt.
    QTest::newRow("typed extension") << "ext" << "plan.doc" << "data.txt" << "plan.doc";
    QTest::newRow("none to keep") << "ext" << "plan" << "README" << "plan";
    // The name ends at the first dot, not the last: plan.old.txt gives plan, not plan.old.
    QTest::newRow("before dot") << "dot" << "plan.old.txt" << "" << "plan";
    QTest::newRow("no dot") << "dot" << "plan" << "" << "plan";
    // The dot in the folder a.b must not count, and the extension keeps the capitals it has on
    // disk.
    QTest::newRow("scan rtf") << "scan" << "/a.b/Tom's letter.RTF" << "" << "Tom's letter|RTF";
    // The two halves are cut at different dots: the name stops at the first, giving notes, and the
    // extension starts after the last, giving txt. The v2 between them belongs to neither.
    QTest::newRow("scan txt") << "scan" << "/x/notes.v2.txt" << "" << "notes|txt";
    QTest::newRow("scan short ext") << "scan" << "/x/readme.md" << "" << "readme|md";
    QTest::newRow("text letters") << "opens" << "notes.TXT" << "" << "yes";
    QTest::newRow("letters without a dot") << "opens" << "mytxt" << "" << "no";
    // The .txt here belongs to the folder. Testing the whole path for the letters, instead of the
    // file's own extension, would wrongly give yes.
    QTest::newRow("dotted folder") << "opens" << "/a.txt/readme" << "" << "no";
    QTest::newRow("doc") << "opens" << "report.doc" << "" << "yes";
    QTest::newRow("picture") << "opens" << "image.jpg" << "" << "no";
}

void tst_FormNotesTree::treeRules()
{
    QFETCH(QString, rule);
    QFETCH(QString, input);
    QFETCH(QString, extra);
    QFETCH(QString, expected);
    QString got;
    // The final branch takes any rule not named before it, which in the table is only "opens". A
    // new rule needs a branch of its own or it will be tested as that one.
    if (rule == "text")
        got = utility::treeNodeText(input);
    else if (rule == "ext")
        got = utility::AddDefaultExtension(input, extra);
    else if (rule == "dot")
        got = utility::NameBeforeDot(input);
    else if (rule == "scan")
        got = utility::scannedName(input).documentName + '|' + utility::scannedName(input).ext;
    else
        got = utility::opensAsText(input) ? "yes" : "no";
    QCOMPARE(got, expected);
}

void tst_FormNotesTree::treeBuildsAndOpensFolders()
{
    testing::Sandbox sandbox;
    makeDisk(sandbox);
    FormNotes *w = openFolderView();
    QVERIFY(testing::control<QTreeWidget>(w, "tvwdb")->isVisible());
    auto *tvwdb = testing::control<QTreeWidget>(w, "tvwdb");
    QVERIFY(tvwdb);
    QCOMPARE(tvwdb->topLevelItemCount(), 2);
    QTreeWidgetItem *desk = tvwdb->topLevelItem(0);
    QCOMPARE(desk->text(0), QStringLiteral("Desktop"));
    // The desktop's files first, then its folders.
    QCOMPARE(childTexts(desk), (QStringList{"binary.doc", "image.jpg", "letter.Rtf", "mytxt", "notes.TXT", "report.doc",
                                            "Empty", "Projects"}));
    QTreeWidgetItem *computer = tvwdb->topLevelItem(1);
    QCOMPARE(computer->text(0), QStringLiteral("My Computer"));
    QVERIFY(computer->isExpanded());
    QCOMPARE(tvwdb->currentItem(), computer);
    QCOMPARE(childTexts(computer), (QStringList{"(/)", "(" + volume() + ")"}));
    // The volume has not been opened yet, but it must show that it can be, or the user would have
    // no way to reach its folders.
    QCOMPARE(node(w, volume())->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QCOMPARE(node(w, desktop() + "/Projects")->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    QCOMPARE(node(w, desktop() + "/Empty")->childCount(), 0);

    // A desktop folder holding files still shows its subfolders once opened, first.
    QCOMPARE(childTexts(node(w, desktop() + "/Projects")), QStringList{"plan.rtf"});
    openNode(w, desktop() + "/Projects");
    QCOMPARE(childTexts(node(w, desktop() + "/Projects")), (QStringList{"Sub", "plan.rtf"}));
    // Opening a second time must not read the subfolders in again: Sub is still listed once, ahead
    // of plan.rtf.
    openNode(w, desktop() + "/Projects");
    QCOMPARE(childTexts(node(w, desktop() + "/Projects")), (QStringList{"Sub", "plan.rtf"}));

    // A volume: folders re-cased for show, keyed as on disk; then its files.
    openNode(w, volume());
    QCOMPARE(childTexts(node(w, volume())), (QStringList{"Archive", "Docs", "Program Files", "Windows"}));
    // The text shown is "Windows", while the key keeps the spelling on disk. A key taken from the
    // shown text would name a folder that does not exist where case matters.
    QVERIFY(node(w, volume() + "/WINDOWS"));
    // An empty folder, unlike the volume and Projects above, shows no sign that it can be
    // expanded.
    QCOMPARE(node(w, volume() + "/Archive")->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicatorWhenChildless);
    openNode(w, volume() + "/Archive");
    QCOMPARE(node(w, volume() + "/Archive")->childCount(), 0);
    openNode(w, volume() + "/Docs");
    // The order ignores case: by character code Plan.rtf would come before data.txt. Of the two
    // names that differ only in case, the lower-case one comes first.
    QCOMPARE(childTexts(node(w, volume() + "/Docs")),
             (QStringList{"data.txt", "plan.rtf", "Plan.rtf", "Ünïcode file.txt"}));
}

void tst_FormNotesTree::nodeClickShowsByName_data()
{
    // The shown column holds the object name of the one view that should be visible, or nothing
    // when the user declines. The text is compared only when that view is rtfText.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("answer");  // to "It is not a text file…"; -1 none asked
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("text");
    QTest::newRow("notes.TXT") << "notes.TXT" << -1 << "rtfText" << "plain notes\n";
    // The expected text is the document without its RTF codes and without an extra line for the
    // closing paragraph mark: eight characters, which the character count must also show.
    QTest::newRow("letter.Rtf") << "letter.Rtf" << -1 << "rtfText" << "Dear Tom";
    QTest::newRow("report.doc") << "report.doc" << -1 << "rtfText" << "report text\n";
    // Letters at the end of a name are no extension.
    QTest::newRow("mytxt") << "mytxt" << int(Answer::Yes) << "OLE1" << "";
    QTest::newRow("image.jpg Yes") << "image.jpg" << int(Answer::Yes) << "OLE1" << "";
    QTest::newRow("image.jpg No") << "image.jpg" << int(Answer::No) << "" << "";
    // A file that cannot be read as text leaves the box empty, with nothing to save.
    QTest::newRow("binary.doc") << "binary.doc" << -1 << "rtfText" << "";
}

void tst_FormNotesTree::nodeClickShowsByName()
{
    QFETCH(QString, name);
    QFETCH(int, answer);
    QFETCH(QString, shown);
    QFETCH(QString, text);
    testing::Sandbox sandbox;
    makeDisk(sandbox);
    const QString path = desktop() + "/" + name;
    // Only letter.Rtf has a row. Its colour and keywords are on show before the file under test is
    // clicked, so anything left over from it would be noticed.
    addDocument({{"DocumentName", "Letter"}, {"Path", desktop() + "/letter.Rtf"}, {"bgcolor", 255}, {"keyword", "home,tax"}});
    FormNotes *w = openFolderView();
    auto *Lblpath = testing::control<QLabel>(w, "Lblpath");
    QVERIFY(Lblpath);
    auto *rtfText = testing::control<QTextEdit>(w, "rtfText");
    auto *GridKey = testing::control<ui::FlexGrid>(w, "GridKey");
    auto *OLE1 = testing::control<utility::DocumentBox>(w, "OLE1");
    auto *tvwdb = testing::control<QTreeWidget>(w, "tvwdb");
    QVERIFY(rtfText && GridKey && OLE1 && tvwdb);
    // A document shown before, so that a file that cannot be read shows it is gone.
    chooseNode(w, desktop() + "/letter.Rtf");
    QCOMPARE(w->textDocumentPath(), desktop() + "/letter.Rtf");
    QCOMPARE(rtfText->palette().color(QPalette::Base), ui::colorFromOle(255));
    QCOMPARE(GridKey->TextMatrix(0, 0), QStringLiteral("home"));
    // Queued before the click, since the question is asked and answered while the click is being
    // handled. The record of prompts is then cleared, so the count below covers this click alone.
    if (answer >= 0)
        sandbox.prompts.answers.enqueue(Answer(answer));
    sandbox.prompts.asked.clear();
    chooseNode(w, path);
    QCOMPARE(sandbox.prompts.asked.size(), answer >= 0 ? 1 : 0);
    if (answer >= 0)
        QCOMPARE(sandbox.prompts.asked.first().text,
                 QStringLiteral("It is not a text file. It may take some time. Do you want to open it ?"));
    QStringList visible;
    // The element type is spelled out because the two pointers have different types and the
    // compiler could not deduce one for a bare list. Were both views visible, the joined names
    // would match no expected value.
    for (QWidget *view : std::initializer_list<QWidget *>{rtfText, OLE1})
        if (view->isVisible())
            visible << view->objectName();
    QCOMPARE(visible.join(','), shown);
    QCOMPARE(Lblpath->text(), path);
    QCOMPARE(testing::control<QLineEdit>(w, "TxtDocName")->text(), name);
    QCOMPARE(testing::control<QLabel>(w, "lblMdocname")->text(), name);
    QVERIFY(!testing::control<QLabel>(w, "lblSize1")->text().isEmpty());
    if (shown == "rtfText") {
        QCOMPARE(rtfText->toPlainText(), text);
        // For binary.doc the box is shown but no path is kept, although the label still names the
        // file. With a path kept, a later save could write the empty box over the file.
        QCOMPARE(w->textDocumentPath(), text.isEmpty() ? QString() : path);
        // letter.Rtf takes the colour of its row, 255; a file without a row must go back to
        // 14208965 and not keep the colour of the document shown before it.
        QCOMPARE(rtfText->palette().color(QPalette::Base),
                 ui::colorFromOle(name == "letter.Rtf" ? 255 : 14208965));
        QCOMPARE(testing::control<QLabel>(w, "lblChar")->text(), QString::number(text.size()));
    } else {
        QVERIFY(w->textDocumentPath().isEmpty());
        QCOMPARE(OLE1->sourceDoc(), shown == "OLE1" ? path : QString());
    }
    // A file without a row has no keywords.
    QCOMPARE(GridKey->Rows(), name == "letter.Rtf" ? 2 : 0);

    // A right press then the click changes nothing; the next left click shows again.
    QTimer::singleShot(0, [] {
        // The open menu holds up the right press until it is closed, so the timer has to be set
        // before the click. With no menu open the call does nothing.
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
    });
    QTreeWidgetItem *letter = node(w, desktop() + "/letter.Rtf");
    QTest::mouseClick(tvwdb->viewport(), Qt::RightButton, {}, tvwdb->visualItemRect(letter).center());
    QCOMPARE(Lblpath->text(), path);
    clickNode(w, letter);
    QCOMPARE(Lblpath->text(), desktop() + "/letter.Rtf");
    QCOMPARE(rtfText->toPlainText(), QStringLiteral("Dear Tom"));
}

void tst_FormNotesTree::menuStatesFollowTheNodeChosenBefore()
{
    testing::Sandbox sandbox;
    makeDisk(sandbox);
    FormNotes *w = openFolderView();
    auto *tvwdb = testing::control<QTreeWidget>(w, "tvwdb");
    QVERIFY(tvwdb);
    ui::ToolBars *bar = testing::control<ui::ToolBars>(w, "SSActiveToolBars1");
    // Gives the commands that are enabled while the menu of a right press is open, joined in the
    // order of the list below.
    const auto statesOnRightPress = [&](QTreeWidgetItem *pressed) {
        QStringList on;
        // The timer's function uses the variables here by reference, so it must run during the
        // mouseClick() below, while they still exist. It reads the states before closing the menu,
        // because they are the ones set for this press.
        QTimer::singleShot(0, [&] {
            for (const char *id : {"ID_NewFolder", "ID_Copy", "ID_Cut", "ID_Paste", "ID_Rename", "ID_Delete"})
                if (FormNotes::toolEnabled(bar, id))
                    on << id;
            if (QWidget *menu = QApplication::activePopupWidget())
                menu->close();
        });
        tvwdb->scrollToItem(pressed);
        QTest::mouseClick(tvwdb->viewport(), Qt::RightButton, {}, tvwdb->visualItemRect(pressed).center());
        return on.join(',');
    };
    chooseNode(w, desktop());
    // Pressed on a file, the menu is the Desktop's; then the file is chosen.
    QCOMPARE(statesOnRightPress(node(w, desktop() + "/notes.TXT")), QStringLiteral("ID_NewFolder,ID_Copy"));
    QCOMPARE(tvwdb->currentItem(), node(w, desktop() + "/notes.TXT"));
    // notes.TXT became the current node at the last press, so pressing on the Desktop now offers
    // what suits a file: Cut, Rename and Delete are added. Paste is still missing, as nothing has
    // been copied.
    QCOMPARE(statesOnRightPress(node(w, desktop())), QStringLiteral("ID_NewFolder,ID_Copy,ID_Cut,ID_Rename,ID_Delete"));
    // Copy from the menu: paste is offered from then on.
    chooseNode(w, desktop() + "/notes.TXT");
    chooseMenuItem(bar, "ID_Menu1", "ID_Copy");
    QCOMPARE(w->treeClipboard(), desktop() + "/notes.TXT");
    // The node chosen before is again notes.TXT, so the list is the same as before with Paste
    // added.
    QCOMPARE(statesOnRightPress(node(w, desktop() + "/Empty")),
             QStringLiteral("ID_NewFolder,ID_Copy,ID_Cut,ID_Paste,ID_Rename,ID_Delete"));
}

void tst_FormNotesTree::newFolderAndRename()
{
    testing::Sandbox sandbox;
    makeDisk(sandbox);
    const QString docs = volume() + "/Docs";
    // Both documents have rows, but plan.rtf, in the same folder, has none. The checks on Plan.rtf
    // would thus show a command that touched the wrong one of the pair.
    addDocument({{"DocumentName", "data"}, {"ext", "txt"}, {"Path", docs + "/data.txt"}, {"DocType", "Notes"}});
    addDocument({{"DocumentName", "Plan"}, {"ext", "rtf"}, {"Path", docs + "/Plan.rtf"}, {"DocType", "Letters"}});
    FormNotes *w = openFolderView();
    openNode(w, volume());
    openNode(w, docs);

    // A new folder beside the chosen file, keyed as made.
    chooseNode(w, docs + "/data.txt");
    sandbox.prompts.texts.enqueue(QStringLiteral("Letters 2024"));
    treeTool(w, "ID_NewFolder");
    QVERIFY(QFileInfo(docs + "/Letters 2024").isDir());
    QTreeWidgetItem *made = node(w, docs + "/Letters 2024");
    QVERIFY(made);
    QCOMPARE(testing::control<QTreeWidget>(w, "tvwdb")->currentItem(), made);
    QVERIFY(made->font(0).bold());
    QCOMPARE(sandbox.prompts.asked.last().text, QStringLiteral("Enter New Folder To Create"));

    // One attempt that must fail: the node chosen, the name typed and the message expected.
    struct Refused {
        QString selected;
        QString typed;
        QString message;  // empty: nothing said, nothing made
    };
    // A file of the name stands where the folder would be made.
    const QString archive = volume() + "/Archive";
    // Written without an extension so that its name is exactly that of the folder to be made.
    write(archive + "/Inside");
    const QList<Refused> refusals{
        {docs, "Letters 2024", "Name already exits"},
        {docs, "a/b", "\"a/b\" cannot be a name: it may not be \".\" or \"..\", nor hold \"/\"."},
        {docs, "..", "\"..\" cannot be a name: it may not be \".\" or \"..\", nor hold \"/\"."},
        {"My Computer", "Nowhere", ""},
        {archive, "Inside", "\"" + archive + "/Inside\" exists already."},
    };
    for (const Refused &r : refusals) {
        chooseNode(w, r.selected);
        // Counted after the node is chosen, so that only the command itself can change the number.
        const int nodes = int(childTexts(node(w, r.selected)).size());
        sandbox.prompts.asked.clear();
        // The name typed under My Computer must be used up even though nothing is said; left in
        // the queue, it would be handed to the next case. The name prompt is recorded in asked but
        // does not appear in messages().
        sandbox.prompts.texts.enqueue(r.typed);
        treeTool(w, "ID_NewFolder");
        QCOMPARE(sandbox.prompts.messages(), r.message.isEmpty() ? QStringList() : QStringList{r.message});
        QCOMPARE(childTexts(node(w, r.selected)).size(), nodes);
    }

    // Renamed without an extension, a file keeps its own; the register follows.
    chooseNode(w, docs + "/data.txt");
    sandbox.prompts.asked.clear();
    sandbox.prompts.texts.enqueue(QStringLiteral("plan"));
    treeTool(w, "ID_Rename");
    QCOMPARE(sandbox.prompts.asked.first().text, QStringLiteral("Rename File data.txt To "));
    QVERIFY(!QFile::exists(docs + "/data.txt"));
    QCOMPARE(readAll(docs + "/plan.txt"), QByteArray("data\n"));
    QCOMPARE(field(docs + "/plan.txt", "DocumentName").toString(), QStringLiteral("plan"));
    QCOMPARE(field(docs + "/plan.txt", "ext").toString(), QStringLiteral("txt"));
    QVERIFY(node(w, docs + "/plan.txt"));
    QVERIFY(!node(w, docs + "/data.txt"));

    // Names that differ only in case are two files: renaming onto the other is refused.
    chooseNode(w, docs + "/Plan.rtf");
    sandbox.prompts.asked.clear();
    sandbox.prompts.texts.enqueue(QStringLiteral("plan.rtf"));
    treeTool(w, "ID_Rename");
    // Nothing may be moved before the name is checked: the next two lines show that the other file
    // keeps its contents and the row its path and type.
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Name Already Exists"});
    QCOMPARE(readAll(docs + "/plan.rtf"), QByteArray("{\\rtf1 lower\\par}"));
    QCOMPARE(field(docs + "/Plan.rtf", "DocType").toString(), QStringLiteral("Letters"));

    // A folder is renamed in place, with what it holds.
    chooseNode(w, docs + "/Letters 2024");
    // Written after the tree was read, so the tree does not know of it. It arrives at the new
    // place only if the folder itself is renamed on disk.
    write(docs + "/Letters 2024/inside.txt");
    sandbox.prompts.texts.enqueue(QStringLiteral("Letters 2025"));
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars2"), "ID_Rename");
    QVERIFY(QFile::exists(docs + "/Letters 2025/inside.txt"));
    QVERIFY(!QFileInfo::exists(docs + "/Letters 2024"));
    QVERIFY(node(w, docs + "/Letters 2025"));

    // The register as the list shows it, reopened.
    w->close();
    // A new window has to read the register again, so this checks what was stored and not what the
    // old grid still held.
    w = openNotebook();
    QVERIFY(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName").contains("plan"));
}

void tst_FormNotesTree::copyCutPasteKeepTheRegisterInStep()
{
    testing::Sandbox sandbox;
    makeDisk(sandbox);
    const QString docs = volume() + "/Docs";
    const QString archive = volume() + "/Archive";
    // The row mixes columns that a copy carries over, such as Category1 and keyword, with DocType,
    // which it does not. A move must keep them all.
    addDocument({{"DocumentName", "data"}, {"ext", "txt"}, {"Path", docs + "/data.txt"}, {"DocType", "Notes"},
                 {"Category1", "Home"}, {"keyword", "tax"}, {"Flags", "Red"}});
    FormNotes *w = openFolderView();
    openNode(w, volume());
    openNode(w, docs);
    openNode(w, archive);

    // Copied onto a folder: the file goes into it, with the carried columns of its row.
    chooseNode(w, docs + "/data.txt");
    treeTool(w, "ID_Copy");
    chooseNode(w, archive);
    treeTool(w, "ID_Paste");
    QCOMPARE(readAll(archive + "/data.txt"), QByteArray("data\n"));
    QCOMPARE(field(archive + "/data.txt", "Category1").toString(), QStringLiteral("Home"));
    QCOMPARE(field(archive + "/data.txt", "keyword").toString(), QStringLiteral("tax"));
    // Null here means that the copy has a row with no DocType; had there been no row, field()
    // would have returned a text.
    QVERIFY(field(archive + "/data.txt", "DocType").isNull());
    QVERIFY(node(w, archive + "/data.txt"));

    // Again: the overwrite is asked; No leaves it, Yes replaces it, one row only.
    write(archive + "/data.txt", "changed\n");
    // The clipboard still holds docs/data.txt from the copy above, so it can be pasted again
    // without another Copy. The changed contents written just before show whether the target was
    // replaced.
    sandbox.prompts.answers.enqueue(Answer::No);
    chooseNode(w, archive + "/data.txt");  // onto a file: into its folder
    treeTool(w, "ID_Paste");
    QCOMPARE(sandbox.prompts.asked.last().text, QStringLiteral("File Exists.Do you want to overwrite ? "));
    QCOMPARE(readAll(archive + "/data.txt"), QByteArray("changed\n"));
    sandbox.prompts.answers.enqueue(Answer::Yes);
    treeTool(w, "ID_Paste");
    QCOMPARE(readAll(archive + "/data.txt"), QByteArray("data\n"));
    // The original and one copy: replacing the file must reuse or replace its row, not add a
    // third.
    QCOMPARE(registerSize(), 2);

    // Cut and pasted: a move; the row goes with the file, all of it.
    chooseNode(w, docs + "/data.txt");
    treeTool(w, "ID_Cut");
    chooseNode(w, volume() + "/Program Files");
    treeTool(w, "ID_Paste");
    QVERIFY(!QFile::exists(docs + "/data.txt"));
    QCOMPARE(readAll(volume() + "/Program Files/data.txt"), QByteArray("data\n"));
    // Unlike the copy, the moved file keeps DocType and Flags, because its own row follows it to
    // the new path.
    QCOMPARE(field(volume() + "/Program Files/data.txt", "DocType").toString(), QStringLiteral("Notes"));
    QCOMPARE(field(volume() + "/Program Files/data.txt", "Flags").toString(), QStringLiteral("Red"));
    QCOMPARE(field(docs + "/data.txt", "id").toString(), QStringLiteral("(no row)"));
    QVERIFY(!node(w, docs + "/data.txt"));
    QCOMPARE(registerSize(), 2);
    // The list read again shows each document's kind, as any other reading of it does.
    {
        auto *grid1 = testing::control<ui::FlexGrid>(w, "grid1");
        const QStringList paths = column(grid1, "Path");
        const int moved = int(paths.indexOf(volume() + "/Program Files/data.txt"));
        QVERIFY(moved >= 0);
        // column() counts from the first document, rowIcon() from the top of the grid, so the
        // fixed rows are added: with one fixed row, document 1 is grid row 2.
        QCOMPARE(w->rowIcon(moved + grid1->FixedRows()), QStringLiteral("ImgNote"));
    }

    // A second paste of the cut finds no file and says so; nothing changes.
    sandbox.prompts.asked.clear();
    chooseNode(w, archive);
    // The archive already holds a data.txt. Were the target cleared before the source is looked
    // for, that copy would be lost; the check below shows it is still there.
    treeTool(w, "ID_Paste");
    QCOMPARE(sandbox.prompts.messages().size(), 1);
    QCOMPARE(readAll(archive + "/data.txt"), QByteArray("data\n"));

    // A folder copied with its files into another.
    chooseNode(w, desktop() + "/Projects");
    treeTool(w, "ID_Copy");
    chooseNode(w, archive);
    treeTool(w, "ID_Paste");
    QCOMPARE(readAll(archive + "/Projects/plan.rtf"), QByteArray("{\\rtf1 plan\\par}"));
    // Sub holds no files, so a copy that went by files alone would miss it.
    QVERIFY(QFileInfo(archive + "/Projects/Sub").isDir());
    QVERIFY(QFileInfo(desktop() + "/Projects/Sub").isDir());
}

void tst_FormNotesTree::pasteRefusesWhatWouldLoseData()
{
    testing::Sandbox sandbox;
    makeDisk(sandbox);
    const QString docs = volume() + "/Docs";
    addDocument({{"DocumentName", "data"}, {"Path", docs + "/data.txt"}, {"DocType", "Notes"}});
    FormNotes *w = openFolderView();
    openNode(w, volume());
    openNode(w, docs);

    // Paste before any copy does nothing.
    chooseNode(w, docs);
    treeTool(w, "ID_Paste");
    QVERIFY(sandbox.prompts.asked.isEmpty());

    // A cut file pasted onto itself, or into its own folder: refused, the file kept.
    chooseNode(w, docs + "/data.txt");
    treeTool(w, "ID_Cut");
    treeTool(w, "ID_Paste");
    chooseNode(w, docs);
    // Pasting onto the file and onto its folder both lead to the same target, the file itself.
    // Each attempt is refused with one message, which makes two.
    treeTool(w, "ID_Paste");
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QCOMPARE(readAll(docs + "/data.txt"), QByteArray("data\n"));
    QCOMPARE(field(docs + "/data.txt", "DocType").toString(), QStringLiteral("Notes"));

    // A folder into itself or below it: refused.
    sandbox.prompts.asked.clear();
    chooseNode(w, desktop() + "/Projects");
    treeTool(w, "ID_Cut");
    // Opened only so that Sub has a node to choose; what was cut stays on the clipboard meanwhile.
    openNode(w, desktop() + "/Projects");
    chooseNode(w, desktop() + "/Projects/Sub");
    treeTool(w, "ID_Paste");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"A folder cannot be pasted into itself."});
    QVERIFY(QFile::exists(desktop() + "/Projects/plan.rtf"));

    // Protected nodes are neither cut, renamed nor deleted.
    chooseNode(w, volume());
    treeTool(w, "ID_Cut");
    // After Cut on a volume nothing is held, so a later Paste cannot move the folder that was cut
    // before it.
    QVERIFY(w->treeClipboard().isEmpty());
    sandbox.prompts.asked.clear();
    treeTool(w, "ID_Rename");
    treeTool(w, "ID_Delete");
    // Both commands stop before asking. No name or answer was queued, and none was needed.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QVERIFY(QFileInfo(volume()).isDir());
}

void tst_FormNotesTree::deleteAsksAndSaysWhatFailed()
{
    testing::Sandbox sandbox;
    makeDisk(sandbox);
    const QString docs = volume() + "/Docs";
    addDocument({{"DocumentName", "data"}, {"Path", docs + "/data.txt"}, {"DocType", "Notes"}});
    addDocument({{"DocumentName", "Plan"}, {"Path", docs + "/Plan.rtf"}, {"DocType", "Notes"}});
    FormNotes *w = openFolderView();
    openNode(w, volume());
    openNode(w, docs);
    chooseNode(w, docs + "/Plan.rtf");
    QCOMPARE(w->textDocumentPath(), docs + "/Plan.rtf");

    // No: nothing goes, the view is emptied, the sound plays all the same.
    sandbox.sound.played.clear();
    // No answer is queued, and the sandbox takes an unanswered question as No.
    treeTool(w, "ID_Delete");
    QCOMPARE(sandbox.prompts.asked.last().text, QStringLiteral("Are you sure want to delete this File"));
    QCOMPARE(sandbox.prompts.asked.last().buttons, platform::Prompts::Buttons::YesNo);
    QVERIFY(QFile::exists(docs + "/Plan.rtf"));
    QVERIFY(w->textDocumentPath().isEmpty());
    QVERIFY(testing::control<QTextEdit>(w, "rtfText")->toPlainText().isEmpty());
    QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("Del.wav"));

    // A Trash that refuses: said, and file, node and row stay.
    sandbox.desktop.trashTakes = false;
    sandbox.prompts.asked.clear();
    sandbox.prompts.answers.enqueue(Answer::Yes);
    // The node is still the chosen one after the No, so it need not be clicked again. Two messages
    // follow, the question and then the reason for the failure.
    treeTool(w, "ID_Delete");
    QCOMPARE(sandbox.prompts.messages().size(), 2);
    QVERIFY(sandbox.prompts.messages().last().contains("The Trash is full."));
    QVERIFY(QFile::exists(docs + "/Plan.rtf"));
    QVERIFY(node(w, docs + "/Plan.rtf"));
    QCOMPARE(field(docs + "/Plan.rtf", "DocumentName").toString(), QStringLiteral("Plan"));

    // Yes: to the Trash, its row gone; plan.rtf, another file, stays.
    sandbox.desktop.trashTakes = true;
    sandbox.prompts.answers.enqueue(Answer::Yes);
    chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "ID_Menu1", "ID_Delete");
    // The exact spelling matters: plan.rtf in its place would mean that the wrong file of the pair
    // had gone.
    QCOMPARE(sandbox.desktop.trashed, QStringList{docs + "/Plan.rtf"});
    QCOMPARE(field(docs + "/Plan.rtf", "id").toString(), QStringLiteral("(no row)"));
    QVERIFY(!node(w, docs + "/Plan.rtf"));
    QVERIFY(QFile::exists(docs + "/plan.rtf"));
    QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("Del.wav"));

    // A folder, asked about as one, goes whole to the Trash, and the rows of its files
    // with it.
    chooseNode(w, docs);
    sandbox.prompts.answers.enqueue(Answer::Yes);
    treeTool(w, "ID_Delete");
    QCOMPARE(sandbox.prompts.asked.last().text, QStringLiteral("Are you sure want to delete this Folder"));
    QCOMPARE(sandbox.desktop.trashed.last(), docs);
    QVERIFY(!node(w, docs));
    // data.txt was never chosen itself; its row goes because its path lies below the deleted
    // folder.
    QCOMPARE(field(docs + "/data.txt", "id").toString(), QStringLiteral("(no row)"));
}

void tst_FormNotesTree::deleteAllAndScan()
{
    testing::Sandbox sandbox;
    makeDisk(sandbox);
    const QString scanned = volume() + "/Scan";
    // Of the five files, four are to be linked: one.txt, Two.RTF, three.Txt in the subfolder and
    // Tom's.txt. The mixed case shows that the extension is matched without regard to it.
    write(scanned + "/one.txt");
    write(scanned + "/Two.RTF");
    write(scanned + "/deep/three.Txt");
    write(scanned + "/deep/four.doc");
    write(scanned + "/Tom's.txt");
    addDocument({{"DocumentName", "keep"}, {"Path", scanned + "/one.txt"}, {"DocType", "Letters"}});
    addDocument({{"DocumentName", "other"}, {"Path", desktop() + "/notes.TXT"}, {"DocType", "Notes"}});
    FormNotes *w = openNotebook();

    // "Delete All": every row goes, the files stay; the panel stays open.
    chooseMenuItem(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "DelM", "DeleteAll");
    QVERIFY(testing::control<QFrame>(w, "PnlDel")->isVisible());
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdRemove"), Qt::LeftButton);
    QCOMPARE(registerSize(), 0);
    QVERIFY(QFile::exists(scanned + "/one.txt"));
    QCOMPARE(testing::control<ui::FlexGrid>(w, "grid1")->Rows() - testing::control<ui::FlexGrid>(w, "grid1")->FixedRows(), 0);
    // Pressed again with the register already empty, which must be harmless and raise no message.
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdRemove"), Qt::LeftButton);
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QTest::mouseClick(testing::control<QPushButton>(w, "dxColorBtn1"), Qt::LeftButton);
    QVERIFY(!testing::control<QFrame>(w, "PnlDel")->isVisible());

    // The scan links the folder's text files, below it too; an already linked one is
    // passed over, and a second scan adds nothing.
    addDocument({{"DocumentName", "keep"}, {"Path", scanned + "/one.txt"}, {"DocType", "Letters"}});
    QTest::keyClick(w, Qt::Key_F4);
    clickTab(testing::control<QTabBar>(w, "ssTab1"), "Folder View");
    clickBandButton(testing::control<ui::ToolBars>(w, "SSActiveToolBars1"), "file");
    QVERIFY(testing::control<QFrame>(w, "FrmScan")->isVisible());
    QCOMPARE(soundName(sandbox.sound.played.last()), QStringLiteral("Add.wav"));
    // The folder chooser takes its reply from the same queue as the name prompts, so the path is
    // queued before the button is pressed.
    sandbox.prompts.texts.enqueue(scanned);
    QTest::mouseClick(testing::control<QPushButton>(w, "CmdFolderView"), Qt::LeftButton);
    QCOMPARE(testing::control<QLineEdit>(w, "FolderView")->text(), scanned);
    for (int run = 0; run < 2; ++run) {
        QTest::mouseClick(testing::control<QPushButton>(w, "CmdScan"), Qt::LeftButton);
        // One row was there before and three are added: Two, three and Tom's. The second run must
        // find all four by their paths and still leave four.
        QCOMPARE(registerSize(), 4);
    }
    // The row that was there before keeps its own type. Had the scan written it anew, it would
    // read Notes, like Two.RTF below.
    QCOMPARE(field(scanned + "/one.txt", "DocType").toString(), QStringLiteral("Letters"));
    QCOMPARE(field(scanned + "/Two.RTF", "DocumentName").toString(), QStringLiteral("Two"));
    QCOMPARE(field(scanned + "/Two.RTF", "ext").toString(), QStringLiteral("RTF"));
    QCOMPARE(field(scanned + "/Two.RTF", "DocType").toString(), QStringLiteral("Notes"));
    QCOMPARE(field(scanned + "/Two.RTF", "Category1").toString(), QStringLiteral("Undefined"));
    QCOMPARE(field(scanned + "/Two.RTF", "bgcolor").toInt(), 13027794);
    QCOMPARE(field(scanned + "/Tom's.txt", "DocumentName").toString(), QStringLiteral("Tom's"));
    QCOMPARE(field(scanned + "/deep/three.Txt", "Type").toString(), QStringLiteral("Business"));
    // A .doc file opens as text when clicked in the tree, yet the scan does not link it: the two
    // commands do not accept the same extensions.
    QCOMPARE(field(scanned + "/deep/four.doc", "id").toString(), QStringLiteral("(no row)"));

    // Reopened, the list holds what was linked.
    w->close();
    w = openNotebook();
    // The list is sorted without regard to case: three, Tom's and Two follow their second letters
    // h, o and w. By character code the two capitals would come first.
    QCOMPARE(column(testing::control<ui::FlexGrid>(w, "grid1"), "DocumentName"), (QStringList{"keep", "three", "Tom's", "Two"}));
}

QTEST_MAIN(tst_FormNotesTree)
#include "tst_FormNotesTree.moc"
