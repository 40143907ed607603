// The folder tree's commands: the disk changes first, the tree only after it, and
// names and places that cannot work are refused with a message.
#include "browserFixture.h"
#include "photoTree.h"
#include "testutils.h"

#include "common/ui/ToolBars.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTreeWidget>

using namespace photos;
using testing::answerPrompt;

class tst_photoFolders : public QObject {
    Q_OBJECT

private slots:
    void createFolder();
    void createFolderRefusesNames_data();
    void createFolderRefusesNames();
    void createFolderThatFailsOnDisk();
    void copyPastesTwice();
    void cutMovesOnce();
    void pasteIntoItselfOrBelowIsRefused_data();
    void pasteIntoItselfOrBelowIsRefused();
    void pasteOntoATakenName();
    void renameRekeysTheNodesBelow();
    void renameRefusals_data();
    void renameRefusals();
    void deleteAsks();
    void desktopNodeWorksOnItsOwnFolder();

private:
    struct Tree {
        QString base;  // the tree's root folder, with A (holding A1) and B
    };
    static Tree makeTree(const testing::Sandbox &box);
    static QTreeWidgetItem *select(frmPhotoViewer &w, const QString &key);
    static void run(frmPhotoViewer &w, const char *command);
};

tst_photoFolders::Tree tst_photoFolders::makeTree(const testing::Sandbox &box)
{
    Tree t{box.driveC() + "/Pictures"};
    QDir().mkpath(t.base + "/A/A1");
    QDir().mkpath(t.base + "/B");
    testing::writeFile(t.base + "/A/note.txt", "kept");
    testing::writeFile(t.base + "/A/A1/deep.txt", "deep");
    testing::writePicture(t.base + "/cover.jpg", testing::testPicture(20, 20, Qt::blue), imaging::SaveType::JPG);
    return t;
}

QTreeWidgetItem *tst_photoFolders::select(frmPhotoViewer &w, const QString &key)
{
    // Open every node on the way so the node is there.
    for (int depth = 0; depth < 4; ++depth) {
        if (QTreeWidgetItem *node = w.nodeByKey(key)) {
            testing::control<QTreeWidget>(&w, "SSTree1")->setCurrentItem(node);
            return node;
        }
        QList<QTreeWidgetItem *> all = testing::control<QTreeWidget>(&w, "SSTree1")->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive);
        for (QTreeWidgetItem *n : all)
            n->setExpanded(true);
    }
    return nullptr;
}

void tst_photoFolders::run(frmPhotoViewer &w, const char *command)
{
    // The tree's pop-up menu, opened as a right click on the chosen node opens it.
    auto *tree = testing::control<QTreeWidget>(&w, "SSTree1");
    QTreeWidgetItem *node = tree->currentItem();
    if (node)
        tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, node ? tree->visualItemRect(node).center() : QPoint(2, 2));
    auto *menu = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
    QVERIFY(menu);
    menu->clickTool(command);
    menu->menu(QStringLiteral("MenuTree"))->hide();
}

void tst_photoFolders::createFolder()
{
    testing::Sandbox box;
    const Tree t = makeTree(box);
    frmPhotoViewer w(t.base);
    QVERIFY(select(w, t.base + "/B"));
    answerPrompt("New one");
    run(w, "CreateFolder");
    QVERIFY(QFileInfo(t.base + "/B/New one").isDir());
    QTreeWidgetItem *node = w.nodeByKey(t.base + "/B/New one");
    QVERIFY(node);
    QCOMPARE(node->text(0), QStringLiteral("New one"));
    // Cancel creates nothing.
    select(w, t.base + "/B");
    answerPrompt(QString());
    run(w, "CreateFolder");
    QCOMPARE(QDir(t.base + "/B").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    // The name of a sub-folder there already.
    select(w, t.base);
    answerPrompt("A");
    run(w, "CreateFolder");
    QCOMPARE(box.prompts.messages(),
             QStringList{"Folder with the same name already exists. Please enter a different name"});
    QCOMPARE(box.prompts.asked.last().icon, platform::Prompts::Icon::Critical);
}

void tst_photoFolders::createFolderRefusesNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("separator") << "../../escape";
    QTest::newRow("backslash") << "a\\b";
    QTest::newRow("point") << ".";
    QTest::newRow("two points") << "..";
}

void tst_photoFolders::createFolderRefusesNames()
{
    QFETCH(QString, name);
    testing::Sandbox box;
    const Tree t = makeTree(box);
    frmPhotoViewer w(t.base);
    select(w, t.base + "/B");
    answerPrompt(name);
    run(w, "CreateFolder");
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(box.prompts.messages()[0].contains(name));
    QCOMPARE(QDir(t.base + "/B").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    QCOMPARE(QDir(box.driveC()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Pictures"});
    QCOMPARE(w.nodeByKey(t.base + "/B")->childCount(), 0);
}

void tst_photoFolders::createFolderThatFailsOnDisk()
{
    testing::Sandbox box;
    const Tree t = makeTree(box);
    frmPhotoViewer w(t.base);
    select(w, t.base + "/B");
    answerPrompt(QString(200, QChar(0x00E9)));  // 400 bytes: longer than a file system takes
    run(w, "CreateFolder");
    QCOMPARE(box.prompts.messages().size(), 1);
    QCOMPARE(w.nodeByKey(t.base + "/B")->childCount(), 0);
}

void tst_photoFolders::copyPastesTwice()
{
    testing::Sandbox box;
    const Tree t = makeTree(box);
    QDir().mkpath(t.base + "/C");
    frmPhotoViewer w(t.base);
    select(w, t.base + "/A");
    run(w, "ID_Copy");
    select(w, t.base + "/B");
    run(w, "ID_Paste");
    select(w, t.base + "/C");
    run(w, "ID_Paste");
    for (const QString &copy : {t.base + "/B/A", t.base + "/C/A"}) {
        QVERIFY(QFileInfo(copy + "/A1/deep.txt").isFile());
        QTreeWidgetItem *node = w.nodeByKey(copy);
        QVERIFY(node);
        QCOMPARE(node->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    }
    QVERIFY(QFileInfo(t.base + "/A/note.txt").isFile());
    QVERIFY(w.nodeByKey(t.base + "/A"));
    QVERIFY(box.prompts.messages().isEmpty());
}

void tst_photoFolders::cutMovesOnce()
{
    testing::Sandbox box;
    const Tree t = makeTree(box);
    QDir().mkpath(t.base + "/C");
    frmPhotoViewer w(t.base);
    select(w, t.base + "/A");
    run(w, "ID_Cut");
    select(w, t.base + "/B");
    run(w, "ID_Paste");
    QVERIFY(!QFileInfo::exists(t.base + "/A"));
    QVERIFY(QFileInfo(t.base + "/B/A/note.txt").isFile());
    QVERIFY(!w.nodeByKey(t.base + "/A"));
    QVERIFY(w.nodeByKey(t.base + "/B/A"));
    // A second paste finds no folder: it says so and adds nothing.
    select(w, t.base + "/C");
    run(w, "ID_Paste");
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(!w.nodeByKey(t.base + "/C/A"));
    QVERIFY(!QFileInfo::exists(t.base + "/C/A"));
}

void tst_photoFolders::pasteIntoItselfOrBelowIsRefused_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("into");  // under A
    QTest::newRow("copy into itself") << "ID_Copy" << "";
    QTest::newRow("copy below itself") << "ID_Copy" << "/A1";
    QTest::newRow("cut below itself") << "ID_Cut" << "/A1";
}

void tst_photoFolders::pasteIntoItselfOrBelowIsRefused()
{
    QFETCH(QString, mode);
    QFETCH(QString, into);
    testing::Sandbox box;
    const Tree t = makeTree(box);
    frmPhotoViewer w(t.base);
    select(w, t.base + "/A");
    run(w, mode.toLatin1().constData());
    select(w, t.base + "/A" + into);
    run(w, "ID_Paste");
    QCOMPARE(box.prompts.messages().size(), 1);
    QVERIFY(!QFileInfo::exists(t.base + "/A" + into + "/A"));
    QVERIFY(QFileInfo(t.base + "/A/A1/deep.txt").isFile());
    QVERIFY(w.nodeByKey(t.base + "/A"));
    QVERIFY(!w.nodeByKey(t.base + "/A" + into + "/A"));
}

void tst_photoFolders::pasteOntoATakenName()
{
    testing::Sandbox box;
    const Tree t = makeTree(box);
    QDir().mkpath(t.base + "/B/A");
    frmPhotoViewer w(t.base);
    select(w, t.base + "/A");
    run(w, "ID_Copy");
    select(w, t.base + "/B");
    run(w, "ID_Paste");
    QCOMPARE(box.prompts.messages(),
             QStringList{"Folder with this name already exists. Please select a different folder."});
    QVERIFY(!QFileInfo::exists(t.base + "/B/A/note.txt"));
    // Paste before any Copy does nothing.
    frmPhotoViewer fresh(t.base);
    select(fresh, t.base + "/B");
    run(fresh, "ID_Paste");
    QCOMPARE(box.prompts.messages().size(), 1);
    QCOMPARE(QDir(t.base + "/B").entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"A"});
}

void tst_photoFolders::renameRekeysTheNodesBelow()
{
    testing::Sandbox box;
    const Tree t = makeTree(box);
    frmPhotoViewer w(t.base);
    QTreeWidgetItem *a = select(w, t.base + "/A");
    a->setExpanded(true);
    QVERIFY(w.nodeByKey(t.base + "/A/A1"));
    answerPrompt("Renamed");
    run(w, "Rename");
    QVERIFY(QFileInfo(t.base + "/Renamed/A1/deep.txt").isFile());
    QCOMPARE(a->text(0), QStringLiteral("Renamed"));
    QCOMPARE(frmPhotoViewer::nodeKey(a), t.base + "/Renamed");
    QTreeWidgetItem *child = w.nodeByKey(t.base + "/Renamed/A1");
    QVERIFY(child);
    // The node below works on its folder where it now is.
    testing::control<QTreeWidget>(&w, "SSTree1")->setCurrentItem(child);
    answerPrompt("Made");
    run(w, "CreateFolder");
    QVERIFY(QFileInfo(t.base + "/Renamed/A1/Made").isDir());
}

void tst_photoFolders::renameRefusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");  // empty: the refusal names the name
    QTest::newRow("a sibling's name") << "B" << "This folder already exists. Please select a different folder.";
    QTest::newRow("separator") << "x/y" << "";
    QTest::newRow("two points") << ".." << "";
    QTest::newRow("too long for the disk") << QString(200, QChar(0x00E9)) << "-";
}

void tst_photoFolders::renameRefusals()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    testing::Sandbox box;
    const Tree t = makeTree(box);
    frmPhotoViewer w(t.base);
    QTreeWidgetItem *a = select(w, t.base + "/A");
    answerPrompt(name);
    run(w, "Rename");
    QCOMPARE(box.prompts.messages().size(), 1);
    if (message == "-")
        ;  // what the file system said
    else if (message.isEmpty())
        QVERIFY(box.prompts.messages()[0].contains(name));
    else
        QCOMPARE(box.prompts.messages()[0], message);
    QVERIFY(QFileInfo(t.base + "/A/note.txt").isFile());
    QCOMPARE(a->text(0), QStringLiteral("A"));
    QCOMPARE(frmPhotoViewer::nodeKey(a), t.base + "/A");
}

void tst_photoFolders::deleteAsks()
{
    testing::Sandbox box;
    const Tree t = makeTree(box);
    frmPhotoViewer w(t.base);
    select(w, t.base + "/A");
    run(w, "Delete");  // the question's default is No
    QCOMPARE(box.prompts.messages(), QStringList{QStringLiteral("Do you want to delete the folder \"%1\" with everything "
                                                                "in it?\nIt goes to the Trash, from where it can be "
                                                                "restored.")
                                                     .arg(t.base + "/A")});
    QCOMPARE(box.prompts.asked.last().buttons, platform::Prompts::Buttons::YesNo);
    QVERIFY(QFileInfo(t.base + "/A").isDir());
    QVERIFY(w.nodeByKey(t.base + "/A"));
    // What the Trash refuses stays, with its node.
    box.desktop.trashTakes = false;
    box.prompts.answers << platform::Prompts::Answer::Yes;
    run(w, "Delete");
    QVERIFY(box.prompts.messages().last().contains("could not be moved to the Trash"));
    QVERIFY(box.prompts.messages().last().contains("The Trash is full."));
    QVERIFY(QFileInfo(t.base + "/A").isDir());
    QVERIFY(w.nodeByKey(t.base + "/A"));
    box.desktop.trashTakes = true;
    box.prompts.answers << platform::Prompts::Answer::Yes;
    run(w, "Delete");
    QCOMPARE(box.desktop.trashed, QStringList{t.base + "/A"});
    QVERIFY(!QFileInfo::exists(t.base + "/A"));
    QVERIFY(!w.nodeByKey(t.base + "/A"));
    QVERIFY(w.nodeByKey(t.base + "/B"));
}

void tst_photoFolders::desktopNodeWorksOnItsOwnFolder()
{
    testing::Sandbox box;
    const QString desktop = box.driveC() + "/Desktop";
    QDir().mkpath(desktop);
    frmPhotoViewer w(desktop);
    auto *SSTree1 = testing::control<QTreeWidget>(&w, "SSTree1");
    QVERIFY(SSTree1);
    QTreeWidgetItem *node = SSTree1->topLevelItem(0);
    QCOMPARE(node->text(0), QStringLiteral("Desktop"));
    SSTree1->setCurrentItem(node);
    answerPrompt("Inside");
    run(w, "CreateFolder");
    QVERIFY(QFileInfo(desktop + "/Inside").isDir());
    QVERIFY(w.nodeByKey(desktop + "/Inside"));
    answerPrompt("Desk");
    run(w, "Rename");
    QVERIFY(QFileInfo(box.driveC() + "/Desk/Inside").isDir());
}

QTEST_MAIN(tst_photoFolders)
#include "tst_photoFolders.moc"
