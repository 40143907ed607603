// The address book as the Haskel program builds it: what differs from the tray's, the
// contact viewer reached with the shown contact's id, and the program ending with it.
#include "testutils.h"

#include "common/contacts/contactRules.h"
#include "contactview/haskelContacts.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "platform/Components.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

using contacts::FrmContacts;

// The contact viewer as the component offers it, recording each use.
class RecordingViewer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString DataPath READ dataPath WRITE setDataPath)
public:
    // Pairs of the path held at the moment of the call and the id asked for. Static, because the
    // component maker creates the viewers and the tests never hold one.
    static inline QList<QPair<QString, int>> finds;
    QString dataPath() const { return m_path; }
    void setDataPath(const QString &p) { m_path = p; }
    Q_INVOKABLE bool FindByPersonID(int id)
    {
        // Storing the path together with the id also checks the order of use: had DataPath not
        // been set before the search, the pair would hold an empty path.
        finds << qMakePair(m_path, id);
        return true;
    }

private:
    QString m_path;
};

// Qt Test runs init() before and cleanup() after every test function, and for every data row, so
// each run starts with an empty list of finds and its own component maker.
class tst_HaskelContacts : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void differsFromTheTrays();
    void contactViewerGetsTheShownId();
    void closingEndsTheProgram_data();
    void closingEndsTheProgram();
    void searchButtonAndKeys();
    void editedListWritesNothing();
    void readOnlyDatabaseIsShown();
    void refreshShowsWhatIsStoredNow();
};

namespace {

// Stores Name as first and last joined by a space, as in "Ann Smith". Two contacts may therefore
// share a name, and the returned id is what tells them apart. Needs a live Sandbox, since it
// writes to the user database.
qint64 addContact(const QString &first, const QString &last, const QString &c1, const QString &c2)
{
    const db::DatabasePtr database = db::openUserDatabase();
    QSqlQuery q(database->sql());
    q.prepare("INSERT INTO cnt_main (First, Last, Name, category1, category2) VALUES (?, ?, ?, ?, ?)");
    for (const QString &v : {first, last, first + " " + last, c1, c2})
        q.addBindValue(v);
    q.exec();
    return q.lastInsertId().toLongLong();
}

// Shows a contact by clicking its node in the tree, the way a user does, so the form's own
// selection handling runs. The window has to be shown already. If the node is missing, only this
// helper returns, and the calling test goes on marked as failed.
void showInTree(FrmContacts &w, qint64 id)
{
    QTreeWidgetItem *node = w.treeNode(contacts::contactKey(id));
    QVERIFY(node);
    // Every heading above the node has to be open, because visualItemRect() gives an empty
    // rectangle for an item under a closed parent and the click would miss it.
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    auto *tvwdb = testing::control<QTreeWidget>(&w, "tvwdb");
    QVERIFY(tvwdb);
    // The click goes to the viewport, which is the widget that takes an item view's mouse events
    // and whose coordinates visualItemRect() uses.
    QTest::mouseClick(tvwdb->viewport(), Qt::LeftButton, {}, tvwdb->visualItemRect(node).center());
}

}  // namespace

void tst_HaskelContacts::init()
{
    // The list is static and would otherwise still hold the finds of the test before.
    RecordingViewer::finds.clear();
    // Only the viewer's exact class name gets an object. Any other component comes back as null,
    // so a form asking for a different name would leave no finds.
    platform::setComponentMaker([](const QString &className, QWidget *) -> QObject * {
        return className == QLatin1String("ZorerorOvivuv.VivazViewer") ? new RecordingViewer : nullptr;
    });
}

void tst_HaskelContacts::cleanup()
{
    // Done here and not at the end of each test, because cleanup() also runs after a test that
    // failed halfway.
    platform::setComponentMaker({});
}

void tst_HaskelContacts::differsFromTheTrays()
{
    testing::Sandbox box;
    const qint64 id = addContact("Ann", "Smith", "Family", "Parents");
    FrmContacts w(contactview::haskelBuild());
    w.show();
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
    QVERIFY(SSActiveToolBars1);
    // Control names with the visibility expected in this build. isVisible() is true only when the
    // window itself is on screen, so this has to come after show().
    const QList<QPair<const char *, bool>> shown = {{"Label12", false},  {"SbPic", false},     {"CmdAdd", false},
                                                    {"Command4", false}, {"CmdSearch", true},  {"SSCommand8", true},
                                                    {"tvwdb", true}};
    for (const auto &[name, visible] : shown) {
        // The null check makes a missing control fail too, even where the table expects a hidden
        // one; the message names the control.
        const auto *control = testing::control<QWidget>(&w, name);
        QVERIFY2(control && control->isVisible() == visible, name);
    }
    // Passes when the window colour is unset or is anything other than this one.
    QVERIFY(!w.palette().color(QPalette::Window).isValid() || w.palette().color(QPalette::Window) != QColor(189, 160, 151));
    QCOMPARE(testing::control<QWidget>(&w, "SSSplash1")->pos(), QPoint(10, 1));
    QVERIFY(!SSActiveToolBars1->hasTool("SavetoDesktop") && !SSActiveToolBars1->hasTool("SaveasVCF"));
    QCOMPARE(SSActiveToolBars1->tool("PrintSingle")->text(), QStringLiteral("Print Single"));
    // actions() counts separators as well as commands, so adding either to the menu changes this
    // number.
    QCOMPARE(SSActiveToolBars1->menu("Menu")->actions().size(), 14);
    QVERIFY(!w.treeNode(contacts::contactKey(id))->icon(0).isNull());
    QCOMPARE(testing::control<QComboBox>(&w, "CmbFname")->palette().color(QPalette::Base), QColor(107, 138, 173));
}

// Two contacts of one name, so only the id shows which of them was handed over. Both ways to the
// viewer are tried, the button with the name and the ViewLinkedItem tool, and each has to add
// exactly one find.
void tst_HaskelContacts::contactViewerGetsTheShownId()
{
    testing::Sandbox box;
    const qint64 first = addContact("Ann", "Smith", "Family", "Parents");
    const qint64 second = addContact("Ann", "Smith", "Work", "Clients");
    FrmContacts w(contactview::haskelBuild());
    w.show();
    auto *SSCommand8 = testing::control<QPushButton>(&w, "SSCommand8");
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
    auto *tvwdb = testing::control<QTreeWidget>(&w, "tvwdb");
    QVERIFY(SSCommand8 && SSActiveToolBars1 && tvwdb);
    // The second contact is shown first: a lookup by name could stop at the other Ann Smith, and
    // the id would then be wrong.
    showInTree(w, second);
    QCOMPARE(SSCommand8->text(), QStringLiteral("Ann Smith"));
    QTest::mouseClick(SSCommand8, Qt::LeftButton);
    SSActiveToolBars1->clickTool("ViewLinkedItem");
    // The contact shown is handed over by its own id.
    QCOMPARE(RecordingViewer::finds.size(), 2);
    QCOMPARE(RecordingViewer::finds[0].first, db::userDatabasePath());
    QCOMPARE(RecordingViewer::finds[0].second, int(second));
    QCOMPARE(RecordingViewer::finds[1].second, int(second));
    showInTree(w, first);
    QTest::mouseClick(SSCommand8, Qt::LeftButton);
    QCOMPARE(RecordingViewer::finds.last().second, int(first));
    // After a click on a heading no contact is shown, but the button still names one:
    // it and "View all data" both open the first of that name.
    QTest::mouseClick(tvwdb->viewport(), Qt::LeftButton, {},
                      tvwdb->visualItemRect(w.treeNode(contacts::rootKey())).center());
    QVERIFY(testing::control<QLabel>(&w, "lblId")->text().isEmpty());
    QCOMPARE(SSCommand8->text(), QStringLiteral("Ann Smith"));
    // Cleared so that the count and positions below cover only the clicks made with no contact
    // shown.
    RecordingViewer::finds.clear();
    QTest::mouseClick(SSCommand8, Qt::LeftButton);
    SSActiveToolBars1->clickTool("ViewLinkedItem");
    QCOMPARE(RecordingViewer::finds.size(), 2);
    QCOMPARE(RecordingViewer::finds[0].second, int(first));
    QCOMPARE(RecordingViewer::finds[1].second, int(first));
    // Opening the viewer neither asks the user anything nor ends the program, even with no contact
    // shown.
    QVERIFY(box.prompts.messages().isEmpty());
    QVERIFY(box.process.exits.isEmpty());
}

// "way" is Esc, the Exit button's name or a tool name; "contactShown" says whether a contact is
// clicked first; "ends" is the expected outcome. DetailView appears twice because its outcome
// depends on a contact being shown, while PrintLabel leaves the program running even with one.
void tst_HaskelContacts::closingEndsTheProgram_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("contactShown");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Esc") << "Esc" << false << true;
    QTest::newRow("Exit button") << "SSCommand1" << false << true;
    QTest::newRow("Brief View") << "BriefView" << false << true;
    QTest::newRow("Call") << "Call" << false << true;
    QTest::newRow("Detail View, found") << "DetailView" << true << true;
    QTest::newRow("Detail View, none") << "DetailView" << false << false;
    QTest::newRow("Print Single, shown") << "PrintSingle" << true << true;
    QTest::newRow("Print Label") << "PrintLabel" << true << false;
}

void tst_HaskelContacts::closingEndsTheProgram()
{
    QFETCH(QString, way);
    QFETCH(bool, contactShown);
    QFETCH(bool, ends);
    testing::Sandbox box;
    const qint64 id = addContact("Ann", "Smith", "Family", "Parents");
    FrmContacts w(contactview::haskelBuild());
    w.show();
    if (contactShown)
        showInTree(w, id);
    // Any way other than Esc and SSCommand1 is passed on as a tool name, so a new data row for a
    // tool needs no code here.
    if (way == QLatin1String("Esc"))
        QTest::keyClick(testing::control<QTreeWidget>(&w, "tvwdb"), Qt::Key_Escape);
    else if (way == QLatin1String("SSCommand1"))
        QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand1"), Qt::LeftButton);
    else
        testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool(way);
    // The window closing and the program ending have to go together: either it is hidden and one
    // exit with code 0 is recorded, or it is still visible and there is none.
    QCOMPARE(!w.isVisible(), ends);
    QCOMPARE(box.process.exits, ends ? QList<int>{0} : QList<int>{});
}

void tst_HaskelContacts::searchButtonAndKeys()
{
    testing::Sandbox box;
    addContact("Ann", "Smith", "Family", "Parents");
    FrmContacts w(contactview::haskelBuild());
    w.show();
    auto *SSActiveTabs1 = testing::control<QTabWidget>(&w, "SSActiveTabs1");
    auto *CmdSearch = testing::control<QPushButton>(&w, "CmdSearch");
    auto *Grid1 = testing::control<ui::DataGrid>(&w, "Grid1");
    QVERIFY(SSActiveTabs1 && CmdSearch && Grid1);
    // The shortcuts further down are keyboard input, so the window has to be active before the
    // test goes on.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(SSActiveTabs1->isTabVisible(2));
    // The button works as a switch. Tab 2 is visible at the start, so the first click hides it and
    // falls back to tab 0, and the second brings it back and selects it.
    QTest::mouseClick(CmdSearch, Qt::LeftButton);
    QVERIFY(!SSActiveTabs1->isTabVisible(2));
    QCOMPARE(SSActiveTabs1->currentIndex(), 0);
    QTest::mouseClick(CmdSearch, Qt::LeftButton);
    QVERIFY(SSActiveTabs1->isTabVisible(2));
    QCOMPARE(SSActiveTabs1->currentIndex(), 2);
    // Ctrl+A and Ctrl+E must do nothing in this build, so the label still has to read View Mode
    // afterwards.
    QTest::keyClick(Grid1, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Grid1, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
    // Neither an add nor an edit opened: Save stays hidden.
    QVERIFY(testing::control<QPushButton>(&w, "CmdSave")->isHidden());
}

// The Edit tool makes the list editable, yet a changed cell must reach neither the database nor
// the screen. Both are checked, since a grid showing the new name over an unchanged row would
// mislead the user.
void tst_HaskelContacts::editedListWritesNothing()
{
    testing::Sandbox box;
    const qint64 id = addContact("Ann", "Smith", "Family", "Parents");
    FrmContacts w(contactview::haskelBuild());
    w.show();
    auto *DBList1 = testing::control<ui::DataGrid>(&w, "DBList1");
    QVERIFY(DBList1);
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdList"), Qt::LeftButton);
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool("Edit");
    QCOMPARE(DBList1->Editable(), int(ui::DataGrid::flexEDKbdMouse));
    // rowOfRecord(0) turns the record's index into a grid row, and column 1 holds the name, as the
    // last check shows.
    DBList1->setCellValue(DBList1->rowOfRecord(0), 1, QStringLiteral("Someone Else"));
    const db::DatabasePtr database = db::openUserDatabase();
    // Read straight from the table by id, so the answer does not depend on what the form or its
    // grid holds.
    const auto row = db::firstRow(database->sql(), "SELECT Name FROM cnt_main WHERE id = ?", {id});
    QCOMPARE(row->value(0).toString(), QStringLiteral("Ann Smith"));
    QCOMPARE(DBList1->TextMatrix(DBList1->rowOfRecord(0), 1), QStringLiteral("Ann Smith"));
}

// A user database in a folder that takes no writes: the program's address book shows
// its contacts, in the tree and on the detail pages, as it does a writable one.
void tst_HaskelContacts::readOnlyDatabaseIsShown()
{
    testing::Sandbox box;
    const qint64 id = addContact("Ann", "Smith", "Family", "Parents");
    // Both contacts have to be stored before the database stops taking writes on the next line.
    addContact("Bo", "Lee", "Work", "Clients");
    // A named object, so that it lives until the end of the test and the form is built, used and
    // destroyed within its lifetime.
    const testing::ReadOnlyDatabase readOnlyDatabase("folder");
    // Makes sure the protection really took hold; with a writable database the rest would pass
    // without testing anything.
    QVERIFY(readOnlyDatabase.isReadOnly());
    FrmContacts w(contactview::haskelBuild());
    w.show();
    const auto *Grid1 = testing::control<ui::DataGrid>(&w, "Grid1");
    // Rows() includes the heading rows, so they are taken off to leave the two contacts.
    QCOMPARE(Grid1->Rows() - Grid1->FixedRows(), 2);
    showInTree(w, id);
    QCOMPARE(testing::control<QLabel>(&w, "lblId")->text(), QString::number(id));
    QCOMPARE(testing::control<QLineEdit>(&w, "Text2")->text(), QStringLiteral("Family Parents"));
}

// The test defined below still runs: Qt Test finds its functions through the slots declared in the
// class, not by where their bodies stand.
QTEST_MAIN(tst_HaskelContacts)
// Refresh shows the contacts as they are stored now, after another program changed the
// one shown or took it away.
void tst_HaskelContacts::refreshShowsWhatIsStoredNow()
{
    testing::Sandbox box;
    const qint64 id = addContact("Ann", "Smith", "Family", "Parents");
    const qint64 other = addContact("Bob", "Adams", "Work", "Clients");
    // Writes through the database and not through the form, so the form learns of a change only by
    // refreshing. A failing statement marks the test as failed but returns from this lambda only.
    const auto change = [](const QString &sql, const QVariantList &values) {
        QVERIFY(db::execute(db::openUserDatabase()->sql(), sql, values));
    };
    // Set before the form is built, so the first values it shows are known and the later ones can
    // be told from them.
    change("UPDATE cnt_main SET h_ph1 = '0161 200 0039', h_city = 'Leeds' WHERE id = ?", {id});
    FrmContacts w(contactview::haskelBuild());
    w.show();
    auto *TxtHph1 = testing::control<QLineEdit>(&w, "TxtHph1");
    auto *txtFirst = testing::control<QLineEdit>(&w, "txtFirst");
    auto *Text2 = testing::control<QLineEdit>(&w, "Text2");
    auto *lblId = testing::control<QLabel>(&w, "lblId");
    QVERIFY(TxtHph1 && txtFirst && Text2 && lblId);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    showInTree(w, id);
    QCOMPARE(TxtHph1->text(), QStringLiteral("0161 200 0039"));
    const auto refresh = [&w] {
        // Clicks the button on the tool bar itself, where other tests call clickTool(), so the
        // window has to be exposed first.
        QTest::mouseClick(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->bandButton("Refresh"), Qt::LeftButton);
    };

    // Name is a stored column of its own, so it is changed along with First; the tree and the
    // button are expected to show it.
    change("UPDATE cnt_main SET First = 'Anna', Name = 'Anna Smith', h_ph1 = '0113 496 0000', h_city = 'York', "
           "category2 = 'Children' WHERE id = ?",
           {id});
    refresh();
    QCOMPARE(txtFirst->text(), QStringLiteral("Anna"));
    QCOMPARE(TxtHph1->text(), QStringLiteral("0113 496 0000"));
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtHCity")->text(), QStringLiteral("York"));
    QCOMPARE(Text2->text(), QStringLiteral("Family Children"));
    QCOMPARE(testing::control<QPushButton>(&w, "SSCommand8")->text(), QStringLiteral("Anna Smith"));
    // The key is made from the id, so the same key finds the node after the contact's name and
    // category have changed.
    QCOMPARE(w.treeNode(contacts::contactKey(id))->text(0), QStringLiteral("Anna Smith"));
    QCOMPARE(lblId->text().toLongLong(), id);

    // Taken away: nothing of it stays on the screen, and the others are still there.
    change("DELETE FROM cnt_main WHERE id = ?", {id});
    refresh();
    QVERIFY(lblId->text().isEmpty());
    QVERIFY(txtFirst->text().isEmpty());
    QVERIFY(TxtHph1->text().isEmpty());
    QVERIFY(Text2->text().isEmpty());
    // treeNode() gives null for a contact that is not in the tree; the other contact's node shows
    // that the tree was not simply emptied.
    QVERIFY(!w.treeNode(contacts::contactKey(id)));
    QVERIFY(w.treeNode(contacts::contactKey(other)));
}

#include "tst_HaskelContacts.moc"
