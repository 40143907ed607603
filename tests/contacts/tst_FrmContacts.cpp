// The address book as Tindle opens it, driven through its controls over a sandbox
// database: load, tree, list, details, filters, modes, saving and the toolbar.
#include "entrysweep.h"
#include "testutils.h"

#include "common/contacts/FrmContacts.h"
#include "common/contacts/contactRules.h"
#include "tray/frame/Form1.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "common/ui/DataCombo.h"
#include "common/ui/DataGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

using contacts::FrmContacts;

// Slots that open the form first make a Sandbox, then usually a Book of contacts, then the form.
// The order matters: the form reads the database while it is being built, and local objects go in
// reverse order, so the form is gone before its sandbox. Controls are found by object name and
// driven with mouse and keys. Where a test looks at what was stored, the form often sits in an
// inner block, so that it is closed before the row is read.
class tst_FrmContacts : public QObject {
    Q_OBJECT

private slots:
    void stateAfterLoad();
    void treeKeepsEveryNodeApart();
    void treeAndListShowContacts();
    void filters_data();
    void filters();
    void gridRowShowsItsOwnContact();
    void cityPickAndCut();
    void typedCityIsNoPick_data();
    void typedCityIsNoPick();
    void anotherCategoryTakesNoStraySubCategory_data();
    void anotherCategoryTakesNoStraySubCategory();
    void numbersShowWholeInViewMode_data();
    void numbersShowWholeInViewMode();
    void missingDatabases();
    void splitCategory_data();
    void splitCategory();
    void modes();
    void addAndEditStoreTheContact();
    void refusedSavesKeepTheInput();
    void busyFileSaysWhyAndKeepsTheInput();
    void readOnlyDatabaseIsShownAndRefusesChanges_data();
    void readOnlyDatabaseIsShownAndRefusesChanges();
    void shortcutsAndTheQuestionBeforeDiscarding();
    void toolbar_data();
    void toolbar();
    void trayOpensItInViewAndAddMode();
    void entrySweep();
    void subCategoryIsWhatWasTypedOrPicked_data();
    void subCategoryIsWhatWasTypedOrPicked();
    void typedNamesAreStoredAsTyped();
    void cancelledEditIsNotStoredByTheNext();
    void picksAlonePassTheGuard();
    void unseenBoxesAreOutOfTheTabChain();
    void longValuesShowFromTheirStart();
    void nameListShowsTheContactStepppedTo();
};

namespace {

// Writes one row straight into cnt_main, past the form, and returns its id. The fixed Priority '1'
// and entry date 2020-01-02 differ from what the form writes for a new contact, so a test can see
// whether an edit left them alone. The name and second category are QVariants so that a caller can
// pass Null.
qint64 addContact(const QString &first, const QString &last, const QVariant &name, const QString &c1,
                  const QVariant &c2, const QString &city = QString(), const QString &company = QString(),
                  const QString &workCity = QString())
{
    // The pointer is held for the whole function, as the query works on the connection behind it.
    const db::DatabasePtr d = db::openUserDatabase();
    QSqlQuery q(d->sql());
    q.prepare(QStringLiteral("INSERT INTO cnt_main (First, Last, Name, category1, category2, h_city, Company, w_city, "
                             "Priority, dateEnter) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '1', '2020-01-02')"));
    // The values are bound by position, so this list must keep the order of the eight question
    // marks; Priority and dateEnter are written into the statement itself.
    for (const QVariant &v : {QVariant(first), QVariant(last), name, QVariant(c1), c2, QVariant(city),
                              QVariant(company), QVariant(workCity)})
        q.addBindValue(v);
    // A refused insert prints a warning and the test goes on, so a later failure about a missing
    // contact may begin here.
    if (!q.exec())
        qWarning("%s", qPrintable(q.lastError().text()));
    return q.lastInsertId().toLongLong();
}

// The sandbox: two contacts of one name, apostrophes, a Null category2 and Name, a
// category "M", a category that reads as a contact's id, pairs that run together alike
// and a company with brackets; the household's city.
struct Book {
    // One id for each of the nine contacts. Nine is also the record count the tests expect, so a
    // contact added here changes those numbers, and several expected lists with them.
    qint64 ann1, ann2, dora, nullName, em, pairOne, pairTwo, solo, digits;
    Book()
    {
        // These two share first name, last name and Name, so a lookup by name cannot tell them
        // apart. Tests compare ids and cities to see which of the two was really shown or changed.
        ann1 = addContact("Ann", "Smith", "Ann Smith", "Family", "Parents", "London", "Acme", "Leeds");
        ann2 = addContact("Ann", "Smith", "Ann Smith", "Work", "Clients", "St John's", "Smith [UK]", "York");
        dora = addContact("Dora", "O'Neil", "Dora O'Neil", "Friend's", "School", "Glasgow", "Bakery");
        // First and Last are filled while Name is Null. The contact therefore appears in the grid
        // and in the name list, but has no node in the tree.
        nullName = addContact("No", "Name", QVariant(), "Family", "Parents");
        em = addContact("Em", "Root", "Em Root", "M", "Sub");
        // "AB" with "C" and "A" with "BC" both read "ABC" when joined without a separator, which
        // would put the two contacts under one node.
        pairOne = addContact("Pair", "One", "Pair One", "AB", "C");
        pairTwo = addContact("Pair", "Two", "Pair Two", "A", "BC");
        solo = addContact("Solo", "Person", "Solo Person", "Friends", QVariant());
        // A category named as the first contact's id.
        digits = addContact("Dee", "Gits", "Dee Gits", QString::number(ann1), "X");
        // The household's own row is in another table, cnt_user. Its city, Bristol, is what the
        // home city box shows after loading.
        db::execute(db::openUserDatabase()->sql(), QStringLiteral("INSERT INTO cnt_user (Name, h_city) VALUES ('Me', 'Bristol')"));
    }
};

// A null node gives an empty list, the same as a node without children, so a missing node shows up
// as a failed comparison and not as a crash.
QStringList childTexts(QTreeWidgetItem *node)
{
    QStringList out;
    for (int i = 0; node && i < node->childCount(); ++i)
        out << node->child(i)->text(0);
    return out;
}

// Returns "First Last" for each record of Data1, in the order of the records. It reads the data
// source and not the drawn cells, so hidden columns and scrolling have no effect on it.
QStringList gridFirstNames(FrmContacts &w)
{
    QStringList out;
    auto *Data1 = testing::control<db::RecordSource>(&w, "Data1");
    for (int r = 0; r < Data1->recordCount(); ++r)
        out << Data1->valueAt(r, Data1->fieldIndex(QStringLiteral("First"))).toString() + QLatin1Char(' ')
                   + Data1->valueAt(r, Data1->fieldIndex(QStringLiteral("Last"))).toString();
    return out;
}

// Clicks a node as a user would, found by its key. A failed check inside leaves this helper but
// not the slot that called it, so the checks after the call still run and may report failures of
// their own.
void clickNode(FrmContacts &w, const QString &key)
{
    QTreeWidgetItem *node = w.treeNode(key);
    QVERIFY2(node, qPrintable(key));
    // An item under a collapsed parent has no rectangle to click, so the parents are opened first,
    // up to the root.
    for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        p->setExpanded(true);
    // Scrolling comes before the rectangle is taken, because the rectangle is relative to the
    // viewport and moves with it.
    testing::control<QTreeWidget>(&w, "tvwdb")->scrollToItem(node);
    const QRect r = testing::control<QTreeWidget>(&w, "tvwdb")->visualItemRect(node);
    QTest::mouseClick(testing::control<QTreeWidget>(&w, "tvwdb")->viewport(), Qt::LeftButton, {}, r.center());
}

// Picks an entry of a combo's list as the user does: opens it on the focus, then the
// keyboard moves to the entry.
void pick(QComboBox *combo, const QString &text)
{
    combo->setFocus();
    // The handlers of the focus change must have run before the entry is looked up, since the list
    // may be filled by them.
    QApplication::processEvents();
    const int at = combo->findText(text);
    QVERIFY2(at >= 0, qPrintable(text + " not in " + combo->objectName()));
    // The index set in code is a neighbour of the wanted entry, and the key then makes the last
    // step. QComboBox reports a key's choice as the user's, which an index set in code is not. An
    // entry at 3 is reached from 2 with Down; the entry at 0 has none before it and is reached
    // from 1 with Up.
    combo->setCurrentIndex(at > 0 ? at - 1 : 1);
    QTest::keyClick(combo, at > 0 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(combo->currentText(), text);
}

// The selection makes the first key replace the old text. The focus stays in the box, so whatever
// the form does when a box is left has not happened yet; a test that needs it must move the focus
// itself.
void type(QComboBox *combo, const QString &text)
{
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo, text);
}

// Reads the row by id, past the form. The result is dereferenced without a check, so the id must
// be that of an existing row.
QSqlRecord stored(qint64 id)
{
    return *db::firstRow(db::openUserDatabase()->sql(), QStringLiteral("SELECT * FROM cnt_main WHERE id = ?"), {id});
}

// Any field of any contact holding the text.
bool anyContactHolds(const QString &text)
{
    const db::DatabasePtr d = db::openUserDatabase();
    QSqlQuery q(d->sql());
    // A query that cannot run counts as "not held", so a failure here looks the same as a missing
    // text.
    if (!q.exec(QStringLiteral("SELECT * FROM cnt_main")))
        return false;
    // The text may stand anywhere inside a value and its case counts. Going through the record's
    // own field count covers columns that no test names.
    while (q.next())
        for (int f = 0; f < q.record().count(); ++f)
            if (q.value(f).toString().contains(text))
                return true;
    return false;
}

// Unlike the lookup by id, this one gives an empty record when nothing is found, so a test can ask
// for isEmpty() or compare its fields. For a name held by two contacts it returns one row and does
// not say which, so it suits names that a test has just added.
QSqlRecord contactNamed(const QString &name)
{
    return db::firstRow(db::openUserDatabase()->sql(), QStringLiteral("SELECT * FROM cnt_main WHERE Name = ?"), {name})
        .value_or(QSqlRecord());
}

// Changes the page through the tab bar with the mouse, where other tests set the index directly,
// so the page is reached the way a user reaches it.
void clickTab(QTabWidget *tabs, int index)
{
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
}

}  // namespace

// Looks at the form just after it is shown, before anything is clicked, so the expected values are
// the defaults of the load together with the rows of Book.
void tst_FrmContacts::stateAfterLoad()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    // The 85 blanks in front are part of the title, and the comparison counts them.
    QCOMPARE(w.windowTitle(), QString(85, ' ') + "Contacts Simple Form");
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
    // Each control is paired with whether it should be seen. The loop puts the object name into
    // the message, which tells which of the many controls was wrong.
    const QList<QPair<QWidget *, bool>> shown = {
        {testing::control<QTreeWidget>(&w, "tvwdb"), true},      {testing::control<ui::DataGrid>(&w, "DBList1"), true},   {testing::control<QPushButton>(&w, "CmdAdd"), true},    {testing::control<QPushButton>(&w, "Command4"), true},  {testing::control<QPushButton>(&w, "SSCommand8"), false},
        {testing::control<QPushButton>(&w, "CmdSearch"), false}, {testing::control<QPushButton>(&w, "CmdSave"), false},  {testing::control<QPushButton>(&w, "CmdCancel"), false}, {testing::control<QPushButton>(&w, "ssprevious"), false}, {testing::control<QPushButton>(&w, "ssnext"), false},
        {testing::control<QComboBox>(&w, "CmbFname"), false},  {testing::control<QComboBox>(&w, "CmbLname"), false}, {testing::control<QComboBox>(&w, "CmbCity"), false},  {testing::control<QComboBox>(&w, "CmbWCity"), false}, {testing::control<QLineEdit>(&w, "Text2"), true},
        {testing::control<QLabel>(&w, "Label12"), true}};
    for (const auto &[control, visible] : shown)
        QVERIFY2(control->isVisible() == visible, qPrintable(control->objectName()));
    QVERIFY(testing::control<QPushButton>(&w, "CmdTree")->isEnabled() && testing::control<QPushButton>(&w, "CmdList")->isEnabled() && testing::control<QPushButton>(&w, "CmdAdd")->isEnabled());
    QVERIFY(testing::control<QLineEdit>(&w, "TxtHph1")->isReadOnly() && testing::control<QLineEdit>(&w, "TxtWCountry")->isReadOnly() && testing::control<ui::DataCombo>(&w, "cboCateg")->isLocked());
    // No detail is written by the load.
    QVERIFY(testing::control<QLabel>(&w, "lblId")->text().isEmpty() && testing::control<QLineEdit>(&w, "TxtHph1")->text().isEmpty());
    // The six filter boxes start at "All", which means no filter, and so the record count below is
    // the full nine.
    for (ui::DataCombo *c : {testing::control<ui::DataCombo>(&w, "dbccat"), testing::control<ui::DataCombo>(&w, "dbccat2"), testing::control<ui::DataCombo>(&w, "cmbfl"), testing::control<ui::DataCombo>(&w, "cmblf"), testing::control<ui::DataCombo>(&w, "dbccompny"), testing::control<ui::DataCombo>(&w, "dbccity")})
        QCOMPARE(c->currentText(), QStringLiteral("All"));
    QCOMPARE(testing::control<db::RecordSource>(&w, "Data1")->recordCount(), 9);
    // The grid begins with Ann Smith, while the name list begins with the contact without a name.
    // The two are ordered differently, so a row number in one says nothing about the other.
    QCOMPARE(gridFirstNames(w).first(), QStringLiteral("Ann Smith"));
    QCOMPARE(gridFirstNames(w).last(), QStringLiteral("Solo Person"));
    int visible = 0;
    auto *Grid1 = testing::control<ui::DataGrid>(&w, "Grid1");
    // A column can be out of sight in two ways, hidden or with a width of 0, and both count as not
    // visible. The four left are the ones in the table of widths below.
    for (int c = 0; c < Grid1->Cols(); ++c)
        visible += Grid1->ColHidden(c) || Grid1->ColWidth(c) == 0 ? 0 : 1;
    QCOMPARE(visible, 4);
    const QList<QPair<const char *, int>> widths = {{"first", 1300}, {"last", 1300}, {"company", 2400}, {"h_city", 1400}};
    for (const auto &[field, width] : widths) {
        QCOMPARE(Grid1->ColWidth(Grid1->ColIndex(field)), width);
        // As drawn too: the blanks that pad the captions widen nothing.
        const QHeaderView *header = Grid1->horizontalHeader();
        // ColWidth speaks in twips and the header in pixels, so the width is converted. The header
        // also wants a logical index, which differs from the place of the column once columns have
        // been moved.
        QCOMPARE(header->sectionSize(header->logicalIndex(Grid1->ColIndex(field))), ui::twipsToPixels(width));
    }
    // The filter combos lie over their columns' second fixed row.
    QCOMPARE(testing::control<ui::DataCombo>(&w, "dbccity")->geometry().x(), Grid1->cellGeometry(1, Grid1->ColIndex("h_city")).x());
    // Lookups: the household's city, common cities once each, the home country's names.
    QCOMPARE(testing::control<QComboBox>(&w, "CmbCity")->currentText(), QStringLiteral("Bristol"));
    // The household's city is offered as a default for the home address; the work city starts
    // empty.
    QVERIFY(testing::control<QComboBox>(&w, "CmbWCity")->currentText().isEmpty());
    QVERIFY(testing::control<QComboBox>(&w, "CmbCity")->findText("London") >= 0 && testing::control<QComboBox>(&w, "CmbWCity")->findText("London") >= 0);
    QVERIFY(testing::control<QComboBox>(&w, "CmbFname")->findText("Alice") >= 0 && testing::control<QComboBox>(&w, "CmbFname")->findText("Kenji") < 0);
    QVERIFY(testing::control<QComboBox>(&w, "CmbLname")->findText("Smith") >= 0 && testing::control<QComboBox>(&w, "CmbLname")->findText("Sharma") < 0);
    QVERIFY(testing::control<ui::DataCombo>(&w, "cboCateg")->findText("Family") >= 0);
}

// The form is never shown here, so the tree must be filled while the form is being built. Nodes
// are fetched by key, and the functions that build keys must give different results for a root, a
// category, a pair and a contact even where their texts agree.
void tst_FrmContacts::treeKeepsEveryNodeApart()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    QTreeWidgetItem *root = w.treeNode(contacts::rootKey());
    QVERIFY(root && root->isExpanded());
    QCOMPARE(root->text(0), QStringLiteral("Olvane Contact Address Book"));
    // The order is that of the texts: the id, being digits, comes before the letters, and
    // "Friend's" comes before "Friends" because the apostrophe sorts before the s.
    QCOMPARE(childTexts(root), (QStringList{QString::number(book.ann1), "A", "AB", "Family", "Friend's", "Friends", "M", "Work"}));
    // A category "M" has its own node under the root.
    QCOMPARE(childTexts(w.treeNode(contacts::categoryKey("M"))), QStringList{"Sub"});
    // Pairs that run together alike stay apart, each with its own contact.
    QCOMPARE(childTexts(w.treeNode(contacts::subCategoryKey("AB", "C"))), QStringList{"Pair One"});
    QCOMPARE(childTexts(w.treeNode(contacts::subCategoryKey("A", "BC"))), QStringList{"Pair Two"});
    // A contact whose id reads like a category keeps its node.
    QCOMPARE(w.treeNode(contacts::contactKey(book.ann1))->text(0), QStringLiteral("Ann Smith"));
    // The same digits serve as a contact's id and as a category's name. Both lookups must succeed,
    // each with its own node.
    QVERIFY(w.treeNode(contacts::categoryKey(QString::number(book.ann1))));
    // A Null Name has no node; a Null category2 leaves its category without children.
    QCOMPARE(childTexts(w.treeNode(contacts::subCategoryKey("Family", "Parents"))), QStringList{"Ann Smith"});
    // The contact in "Friends" has a Null second category, so the category itself is shown but
    // nothing can hang below it.
    QVERIFY(childTexts(w.treeNode(contacts::categoryKey("Friends"))).isEmpty());
    // Contacts are drawn in dark red. The check takes the second of the two contacts of one name,
    // which also needs a node of its own.
    QCOMPARE(w.treeNode(contacts::contactKey(book.ann2))->foreground(0).color(), QColor(128, 0, 0));
}

// Follows one form from the tree to the name list and back. The id label is the witness
// throughout, since the name alone would fit two contacts.
void tst_FrmContacts::treeAndListShowContacts()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    // The second Ann Smith is chosen on purpose: a form that looked the contact up by name could
    // show the first one, with London and Leeds in place of St John's and York.
    clickNode(w, contacts::contactKey(book.ann2));
    auto *lblId = testing::control<QLabel>(&w, "lblId");
    QCOMPARE(lblId->text(), QString::number(book.ann2));
    // The box joins category and sub-category with one blank between them.
    QCOMPARE(testing::control<QLineEdit>(&w, "Text2")->text(), QStringLiteral("Work Clients"));
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtHCity")->text(), QStringLiteral("St John's"));
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtWCity")->text(), QStringLiteral("York"));
    // Headings empty the fields.
    clickNode(w, contacts::subCategoryKey("Work", "Clients"));
    QVERIFY(lblId->text().isEmpty() && testing::control<QLineEdit>(&w, "TxtHCity")->text().isEmpty());

    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdList"), Qt::LeftButton);
    QVERIFY(testing::control<ui::DataGrid>(&w, "DBList1")->isVisible() && !testing::control<QTreeWidget>(&w, "tvwdb")->isVisible());
    auto *ssnext = testing::control<QPushButton>(&w, "ssnext");
    // The button of the view now shown goes off and the other one comes on, so the pair also tells
    // the user which view is open. The step buttons belong to the list and appear with it.
    QVERIFY(!testing::control<QPushButton>(&w, "CmdList")->isEnabled() && testing::control<QPushButton>(&w, "CmdTree")->isEnabled() && ssnext->isVisible());
    // The first column takes no width; the name the user reads stands in the next one.
    QCOMPARE(testing::control<ui::DataGrid>(&w, "DBList1")->ColWidth(0), 0);
    // The list begins with the contact without a name; Previous stays there.
    QTest::mouseClick(testing::control<QPushButton>(&w, "ssprevious"), Qt::LeftButton);
    // Previous on the first record does not move, but it does show that record's details, which
    // were empty until now.
    QCOMPARE(lblId->text(), QString::number(book.nullName));
    QTest::mouseClick(ssnext, Qt::LeftButton);
    QCOMPARE(lblId->text(), QString::number(book.ann1));
    // Two equal names follow each other as separate records, so Next must go by record and not by
    // name. Otherwise it would show the first one again or skip the second.
    QTest::mouseClick(ssnext, Qt::LeftButton);
    QCOMPARE(lblId->text(), QString::number(book.ann2));
    // After the third of nine records six remain, so twelve steps go well past the end. The extra
    // ones must leave the last contact shown.
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(ssnext, Qt::LeftButton);
    QCOMPARE(lblId->text(), QString::number(book.solo));
    // Without a sub-category the category shows with one blank after it.
    QCOMPARE(testing::control<QLineEdit>(&w, "Text2")->text(), QStringLiteral("Friends "));
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdTree"), Qt::LeftButton);
    QVERIFY(testing::control<QTreeWidget>(&w, "tvwdb")->isVisible() && !ssnext->isVisible());
}

// The column "picked" separates two meanings of the same text. An entry picked from the list is
// matched literally; a text typed by hand is read as a pattern.
void tst_FrmContacts::filters_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("picked");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("city with an apostrophe") << "dbccity" << "St John's" << true << QStringList{"Ann Smith"};
    QTest::newRow("company with brackets, picked") << "dbccompny" << "Smith [UK]" << true << QStringList{"Ann Smith"};
    // Typed as a pattern, [UK] stands for one letter, U or K. It would match "Smith U" but not the
    // company's real name with its brackets, so no row is left.
    QTest::newRow("company with brackets, typed") << "dbccompny" << "Smith [UK]" << false << QStringList{};
    // The star stands for any run of characters. Of the companies in Book, Acme is the one that
    // begins with A.
    QTest::newRow("typed pattern") << "dbccompny" << "A*" << false << QStringList{"Ann Smith"};
    // A bracket that is never closed must give an empty grid without an error message or a crash.
    QTest::newRow("malformed pattern") << "dbccity" << "[Lon" << false << QStringList{};
    // The contact with the Null Name is found too, because the grid's rows do not depend on that
    // field.
    QTest::newRow("category") << "dbccat" << "Family" << true << QStringList{"Ann Smith", "No Name"};
    QTest::newRow("category typed with an apostrophe") << "dbccat" << "Friend's" << false << QStringList{"Dora O'Neil"};
}

void tst_FrmContacts::filters()
{
    QFETCH(QString, combo);
    QFETCH(QString, text);
    QFETCH(bool, picked);
    QFETCH(QStringList, rows);
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    // The grid and its filter boxes are on the third page. It has to be in front before a box can
    // take the focus and the keys.
    testing::control<QTabWidget>(&w, "SSActiveTabs1")->setCurrentIndex(2);
    auto *c = testing::control<ui::DataCombo>(&w, combo);
    if (picked)
        pick(c, text);
    else
        type(c, text);
    QCOMPARE(gridFirstNames(w), rows);
    // Filtering by city must leave the neighbouring filters at "All", so that the rows shown are
    // the result of the city alone.
    if (combo == QLatin1String("dbccity")) {
        QCOMPARE(testing::control<ui::DataCombo>(&w, "dbccompny")->currentText(), QStringLiteral("All"));
        QCOMPARE(testing::control<ui::DataCombo>(&w, "dbccat")->currentText(), QStringLiteral("All"));
    }
    // The refresh button must undo the filter in both places, the rows and the boxes. A box still
    // showing the old text over nine rows would mislead the user.
    QTest::mouseClick(testing::control<QPushButton>(&w, "ssrefresh"), Qt::LeftButton);
    QCOMPARE(testing::control<db::RecordSource>(&w, "Data1")->recordCount(), 9);
    for (ui::DataCombo *f : {testing::control<ui::DataCombo>(&w, "dbccat"), testing::control<ui::DataCombo>(&w, "dbccat2"), testing::control<ui::DataCombo>(&w, "cmbfl"), testing::control<ui::DataCombo>(&w, "cmblf"), testing::control<ui::DataCombo>(&w, "dbccompny"), testing::control<ui::DataCombo>(&w, "dbccity")})
        QCOMPARE(f->currentText(), QStringLiteral("All"));
}

// A click on a grid row must show the contact of that very row, even when the next row has the
// same name.
void tst_FrmContacts::gridRowShowsItsOwnContact()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    testing::control<QTabWidget>(&w, "SSActiveTabs1")->setCurrentIndex(2);
    // While the grid page is in front, the tree is disabled and its button hidden, so the grid is
    // the way to choose a contact.
    QVERIFY(!testing::control<QTreeWidget>(&w, "tvwdb")->isEnabled() && !testing::control<QPushButton>(&w, "CmdTree")->isVisible());
    // The two contacts named "Ann Smith" are the first two rows.
    for (int row : {1, 0}) {
        // The fixed rows at the top hold the captions and the space for the filter boxes, so the
        // first contact stands at row FixedRows().
        const QRect cell = testing::control<ui::DataGrid>(&w, "Grid1")->cellGeometry(testing::control<ui::DataGrid>(&w, "Grid1")->FixedRows() + row, testing::control<ui::DataGrid>(&w, "Grid1")->ColIndex("last"));
        // The cell's rectangle is given in the grid's own coordinates, while the click goes to the
        // viewport inside it. Subtracting the viewport's position turns one into the other.
        QTest::mouseClick(testing::control<ui::DataGrid>(&w, "Grid1")->viewport(), Qt::LeftButton, {}, cell.center() - testing::control<ui::DataGrid>(&w, "Grid1")->viewport()->pos());
        // Row 1 is clicked before row 0, so the second round has to bring the details back from
        // ann2 to ann1. The button's caption is the same both times and could not show the
        // difference.
        QCOMPARE(testing::control<QLabel>(&w, "lblId")->text(), QString::number(row == 0 ? book.ann1 : book.ann2));
        QCOMPARE(testing::control<QPushButton>(&w, "SSCommand8")->text(), QStringLiteral("Ann Smith"));
    }
}

// Covers two rules of the city boxes: a picked city writes its prefix into the zip, and a typed
// city is cut to 20 characters when the box is left.
void tst_FrmContacts::cityPickAndCut()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
    testing::control<QTabWidget>(&w, "SSActiveTabs1")->setCurrentIndex(1);
    // Something is typed into the zip first, so the test sees that the pick replaces the text and
    // does not merely fill an empty box: "123" becomes "LS".
    QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtHPin"), "123");
    pick(testing::control<QComboBox>(&w, "CmbCity"), "Leeds");
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtHPin")->text(), QStringLiteral("LS"));
    type(testing::control<QComboBox>(&w, "CmbWCity"), "  A town whose name is far too long  ");
    // The cut happens on leaving the box, so the focus is moved away and the events are handled
    // before the text is read.
    testing::control<QLineEdit>(&w, "TxtWAdd1")->setFocus();
    QApplication::processEvents();
    // Twenty characters are kept, counted from the start: two leading blanks, then 17 characters
    // up to "name", then one blank. Nothing is trimmed, neither before the cut nor after it.
    QCOMPARE(testing::control<QComboBox>(&w, "CmbWCity")->currentText(), QStringLiteral("  A town whose name "));
    // Exactly 20 characters are within the limit and stay whole.
    type(testing::control<QComboBox>(&w, "CmbCity"), QStringLiteral("12345678901234567890"));
    testing::control<QLineEdit>(&w, "TxtWAdd1")->setFocus();
    QApplication::processEvents();
    QCOMPARE(testing::control<QComboBox>(&w, "CmbCity")->currentText(), QStringLiteral("12345678901234567890"));
}

void tst_FrmContacts::typedCityIsNoPick_data()
{
    QTest::addColumn<bool>("work");       // the work address, else the home one
    QTest::addColumn<QString>("zipFirst");  // typed into the zip before the city
    QTest::addColumn<bool>("cityPicked");   // picked from the city's list with the mouse, else typed
    QTest::addColumn<QString>("zipAfter");  // typed into the zip after the city
    QTest::addColumn<QString>("stored");    // the zip stored
    QTest::newRow("home: a zip, then the city typed") << false << "SWA" << false << "" << "SWA";
    QTest::newRow("home: the city typed, then the code") << false << "" << false << "M1 1AA" << "M1 1AA";
    QTest::newRow("work: a zip, then the city typed") << true << "SWA" << false << "" << "SWA";
    QTest::newRow("work: the city typed, then the code") << true << "" << false << "LS1 2BB" << "LS1 2BB";
    // A pick from the list offers the city's prefix.
    QTest::newRow("home: the city picked") << false << "SWA" << true << "" << "LS";
    // With the zip empty beforehand the prefix appears as well, so the rule does not depend on
    // there being something to replace.
    QTest::newRow("work: the city picked") << true << "" << true << "" << "LS";
}

// A city typed in full, as the list has it, is no pick: leaving the box leaves the zip
// as the user typed it, before or after the city.
void tst_FrmContacts::typedCityIsNoPick()
{
    QFETCH(bool, work);
    QFETCH(QString, zipFirst);
    QFETCH(bool, cityPicked);
    QFETCH(QString, zipAfter);
    QFETCH(QString, stored);
    testing::Sandbox box;
    Book book;
    // The city has to suit the code typed later: "M1 1AA" goes with Manchester, while "LS1 2BB"
    // and an empty code go with Leeds.
    const QString city = zipAfter.startsWith('M') ? QStringLiteral("Manchester") : QStringLiteral("Leeds");
    {
        FrmContacts w;
        w.show();
        // The outcome depends on focus moving between boxes, and a window that is not active gets
        // no reliable focus changes.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
        // Both names are needed, since a contact with one of them blank is refused on saving.
        testing::typeKeys(testing::control<QComboBox>(&w, "CmbFname"), "Bo");
        testing::typeKeys(testing::control<QComboBox>(&w, "CmbLname"), "Lee");
        clickTab(testing::control<QTabWidget>(&w, "SSActiveTabs1"), 1);
        QComboBox *cityBox = work ? testing::control<QComboBox>(&w, "CmbWCity") : testing::control<QComboBox>(&w, "CmbCity");
        QLineEdit *zip = work ? testing::control<QLineEdit>(&w, "TxtWPin") : testing::control<QLineEdit>(&w, "TxtHPin");
        QLineEdit *state = work ? testing::control<QLineEdit>(&w, "TxtWState") : testing::control<QLineEdit>(&w, "TxtHState");
        // The city must be in the list. Otherwise typing it could not be mistaken for a pick, and
        // the rows for typed cities would prove nothing.
        QVERIFY(cityBox->findText(city) >= 0);
        if (!zipFirst.isEmpty()) {
            QTest::mouseClick(zip, Qt::LeftButton);
            testing::typeKeys(zip, zipFirst);
        }
        if (cityPicked) {
            testing::pickWithTheMouse(cityBox, city);
        } else {
            QTest::mouseClick(cityBox->lineEdit(), Qt::LeftButton);
            testing::typeKeys(cityBox->lineEdit(), city);
        }
        // A click on the state box takes the focus away from the city, which is the moment a typed
        // city could wrongly be handled as a pick.
        QTest::mouseClick(state, Qt::LeftButton);
        QTRY_VERIFY(state->hasFocus());
        // Checked before the second code is typed. A pick has already put the prefix there, while
        // a typed city must have left the zip exactly as it was.
        QCOMPARE(zip->text(), cityPicked ? stored : zipFirst);
        if (!zipAfter.isEmpty()) {
            // The click lands near the right edge, so that the cursor goes behind any text already
            // there and the code is typed after it.
            QTest::mouseClick(zip, Qt::LeftButton, {}, QPoint(zip->width() - 3, zip->height() / 2));
            testing::typeKeys(zip, zipAfter);
        }
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
    }
    // The first form is closed by now. The row is then read from the database by name, so the
    // check is about what was stored and not about what the boxes showed.
    FrmContacts again;
    const QSqlRecord row = contactNamed(QStringLiteral("Bo Lee"));
    QCOMPARE(row.value(work ? "w_city" : "h_city").toString(), city);
    QCOMPARE(row.value(work ? "w_pin" : "h_pin").toString(), stored);
}

void tst_FrmContacts::anotherCategoryTakesNoStraySubCategory_data()
{
    QTest::addColumn<QString>("nextCategory");
    QTest::addColumn<QString>("expected");  // category1/category2 stored
    QTest::newRow("one whose list lacks it") << "Work" << "Work/Undefined";
    QTest::newRow("one whose list has it too") << "Friends" << "Friends/Parents";
}

// A category picked after a pair was picked keeps the sub-category only where the new
// category lists it, so that no pair is stored that was never chosen together.
void tst_FrmContacts::anotherCategoryTakesNoStraySubCategory()
{
    QFETCH(QString, nextCategory);
    QFETCH(QString, expected);
    testing::Sandbox box;
    Book book;
    // This adds the pair the second row relies on. With it "Parents" is listed under "Friends" as
    // well as under "Family", while "Work" is left without it.
    QVERIFY(db::execute(db::openUserDatabase()->sql(),
                        "INSERT INTO cntb_categories (category1, category2) VALUES ('Friends', 'Parents')"));
    {
        FrmContacts w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
        testing::typeKeys(testing::control<QComboBox>(&w, "CmbFname"), "Bo");
        testing::typeKeys(testing::control<QComboBox>(&w, "CmbLname"), "Lee");
        testing::pickWithTheMouse(testing::control<ui::DataCombo>(&w, "cboCateg"), "Family");
        testing::pickWithTheMouse(testing::control<ui::DataCombo>(&w, "cboSubCateg"), "Parents");
        // The third pick is the one under test: the sub-category box still holds "Parents" from
        // the pair before, and the form has to decide whether it may stay.
        testing::pickWithTheMouse(testing::control<ui::DataCombo>(&w, "cboCateg"), nextCategory);
        // The part after the slash is what will be stored. "Undefined" there means that the box
        // itself must be empty, as the word is put in on saving; in the other row the box must
        // still show "Parents".
        QCOMPARE(testing::control<ui::DataCombo>(&w, "cboSubCateg")->currentText(), expected.section('/', 1) == "Undefined" ? QString() : QStringLiteral("Parents"));
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
    }
    FrmContacts again;
    const QSqlRecord row = contactNamed(QStringLiteral("Bo Lee"));
    QCOMPARE(row.value("category1").toString() + '/' + row.value("category2").toString(), expected);
}

void tst_FrmContacts::numbersShowWholeInViewMode_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("number");
    QTest::newRow("home phone of 13") << "TxtHph1" << "h_ph1" << "0161 200 0039";
    QTest::newRow("second home phone, as long as it takes") << "TxtHph2" << "h_ph2" << "0161 200 0039 9";
    QTest::newRow("work phone, as long as it takes") << "TxtWph1" << "w_Ph1" << "+44 113 4960001";
    QTest::newRow("second work phone") << "TxtWph2" << "w_Ph2" << "0113 496 0002";
    QTest::newRow("mobile, as long as it takes") << "TxtMobile" << "Mobile" << "+44 7700 900 123 45";
}

// The view mode shows a number whole, up to as long as its box takes; typed into in
// edit mode, the box has its own size again.
void tst_FrmContacts::numbersShowWholeInViewMode()
{
    QFETCH(QString, box);
    QFETCH(QString, field);
    QFETCH(QString, number);
    testing::Sandbox sandbox;
    Book book;
    // A column name cannot be bound as a parameter, so it is set into the statement in quotes,
    // while the number and the id are bound. The names come from the table above.
    QVERIFY(db::execute(db::openUserDatabase()->sql(), QStringLiteral("UPDATE cnt_main SET \"%1\" = ? WHERE id = ?").arg(field),
                        {number, book.dora}));
    FrmContacts w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickNode(w, contacts::contactKey(book.dora));
    auto *shown = testing::control<QLineEdit>(&w, box);
    QVERIFY(shown);
    // Guards the table itself: a number longer than the box takes could not be shown whole, and
    // the checks below would then fail for the wrong reason.
    QVERIFY(number.size() <= shown->maxLength());
    QCOMPARE(shown->text(), number);
    QVERIFY(!shown->hasFrame());
    // A line edit keeps two pixels beside its text on either side, and one for its cursor.
    QVERIFY2(QFontMetrics(shown->font()).horizontalAdvance(number) <= shown->width() - 5,
             qPrintable(QStringLiteral("%1 of %2 pixels").arg(QFontMetrics(shown->font()).horizontalAdvance(number)).arg(shown->width())));
    // In edit mode the box must have the same font as the e-mail box, which serves as the
    // reference for an ordinary size. A smaller font used to fit a number must not remain while
    // the user types.
    QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("Edit Mode"));
    QCOMPARE(shown->font(), testing::control<QLineEdit>(&w, "TxtHEmail")->font());
}

// The two blocks damage one database each, in a sandbox of their own. Losing the reference data is
// tolerated silently, while losing the user's data is reported.
void tst_FrmContacts::missingDatabases()
{
    {
        testing::Sandbox box;
        Book book;
        QFile ref(box.programFolder() + "/olvaneinfo.dll");
        QVERIFY(ref.open(QIODevice::WriteOnly));
        // Opening for writing empties the file, and 4096 letters x are no SQLite header, so the
        // file exists but cannot be read as a database. It is damaged after Book has been filled
        // and before the form reads it.
        ref.write(QByteArray(4096, 'x'));
        ref.close();
        FrmContacts w;
        // The name lists come from the damaged file and stay empty. The contacts come from the
        // other file, so all nine are still there and no message is due.
        QCOMPARE(testing::control<QComboBox>(&w, "CmbFname")->count(), 0);
        QCOMPARE(testing::control<QComboBox>(&w, "CmbLname")->count(), 0);
        QCOMPARE(testing::control<db::RecordSource>(&w, "Data1")->recordCount(), 9);
        QVERIFY(box.prompts.messages().isEmpty());
    }
    {
        testing::Sandbox box;
        // No Book is made in this block, since the user database is replaced before anything has
        // used it.
        QFile user(box.programFolder() + "/vazazuzada.dll");
        QVERIFY(user.open(QIODevice::WriteOnly));
        user.write(QByteArray(4096, 'x'));
        user.close();
        FrmContacts w;
        w.show();
        // Said once, though the window reads the file in several places.
        QCOMPARE(box.prompts.messages().size(), 1);
        QVERIFY(box.prompts.messages()[0].contains("vazazuzada.dll cannot be opened"));
        // One top-level item is left, the root, so the tree is still usable without contacts.
        QCOMPARE(testing::control<QTreeWidget>(&w, "tvwdb")->topLevelItemCount(), 1);
        QCOMPARE(testing::control<ui::DataCombo>(&w, "dbccity")->currentText(), QStringLiteral("All"));
        // Stepping through an empty list must do nothing: no contact is shown and the id stays
        // empty.
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdList"), Qt::LeftButton);
        QTest::mouseClick(testing::control<QPushButton>(&w, "ssnext"), Qt::LeftButton);
        QVERIFY(testing::control<QLabel>(&w, "lblId")->text().isEmpty());
    }
}

// Exactly one hyphen splits the category box into the pair, and the sub-category box is then
// ignored. With no hyphen the two boxes are taken as they are. A part that is blank becomes
// "Undefined".
void tst_FrmContacts::splitCategory_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<QString>("category1");
    QTest::addColumn<QString>("category2");
    QTest::newRow("one hyphen") << "Work-Clients" << "Other" << "Work" << "Clients";
    QTest::newRow("no hyphen") << "Family" << "Parents" << "Family" << "Parents";
    // Two blanks count as nothing typed, so the result is the same as for an empty box.
    QTest::newRow("no hyphen, blank sub") << "Family" << "  " << "Family" << "Undefined";
    // The empty part after the hyphen becomes "Undefined" although the other box holds "Clients":
    // once there is one hyphen, the other box has no say.
    QTest::newRow("ends with it") << "Work-" << "Clients" << "Work" << "Undefined";
    QTest::newRow("begins with it") << "-Clients" << "x" << "Undefined" << "Clients";
    // With two hyphens the text before the first one is the category, and the sub-category comes
    // from its own box again; "B-C" is dropped.
    QTest::newRow("two hyphens") << "A-B-C" << "Sub" << "A" << "Sub";
    // Blanks around the hyphen stay in both parts, so "Work " with its blank is a different
    // category from "Work".
    QTest::newRow("blanks kept") << "Work - Clients" << "" << "Work " << " Clients";
    QTest::newRow("both empty") << "" << "" << "Undefined" << "Undefined";
}

// Calls the rule directly, without a form or a database. The tests that save a contact cover its
// use on the way into a row.
void tst_FrmContacts::splitCategory()
{
    QFETCH(QString, category);
    QFETCH(QString, sub);
    QFETCH(QString, category1);
    QFETCH(QString, category2);
    const contacts::CategoryPair pair = contacts::splitCategory(category, sub);
    QCOMPARE(pair.category1, category1);
    QCOMPARE(pair.category2, category2);
}

// Walks one form through view, add, cancel and edit, and checks after each change that the
// controls agree with the mode in the label.
void tst_FrmContacts::modes()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    // A contact is shown before Add, so that Cancel has something to go back to.
    clickNode(w, contacts::contactKey(book.ann1));
    // Add: the fields empty and open, the work city too.
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
    struct Expect {
        QWidget *control;
        bool visible;
        bool enabled;
    };
    // The flag stands for both editing modes against viewing, and the table derives what each
    // control should be from it. A check that fails here leaves the lambda, not the slot.
    const auto check = [&w](const QString &mode, bool editing) {
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), mode);
        // The step button is expected in view mode after Cancel, although it is hidden straight
        // after loading. The table describes the form once it has been through an editing mode.
        const QList<Expect> table = {
            {testing::control<QPushButton>(&w, "CmdAdd"), true, !editing},     {testing::control<QPushButton>(&w, "Command4"), true, !editing}, {testing::control<QPushButton>(&w, "CmdSave"), editing, true},
            {testing::control<QPushButton>(&w, "CmdCancel"), editing, true},   {testing::control<QTreeWidget>(&w, "tvwdb"), true, !editing},    {testing::control<QPushButton>(&w, "CmdTree"), true, !editing},
            {testing::control<QPushButton>(&w, "CmdList"), true, !editing},    {testing::control<QPushButton>(&w, "ssnext"), !editing, true},   {testing::control<QLabel>(&w, "Label4"), editing, true},
            {testing::control<QComboBox>(&w, "CmbFname"), editing, true},    {testing::control<QLineEdit>(&w, "Text2"), !editing, true},    {testing::control<QLabel>(&w, "Label21"), editing, true}};
        for (const Expect &e : table) {
            // isVisibleTo asks whether the control would be seen with the window open, so the
            // answer does not depend on the state of the window itself.
            QVERIFY2(e.control->isVisibleTo(&w) == e.visible, qPrintable(mode + " " + e.control->objectName()));
            // Whether a hidden control is enabled is of no interest, so the table's third value is
            // not used for it.
            if (e.visible)
                QVERIFY2(e.control->isEnabled() == e.enabled, qPrintable(mode + " " + e.control->objectName()));
        }
        // A read-only box also loses its frame. The two must change together, or a box would look
        // open while refusing keys.
        QCOMPARE(testing::control<QLineEdit>(&w, "TxtHph1")->isReadOnly(), !editing);
        QCOMPARE(testing::control<QLineEdit>(&w, "TxtHph1")->hasFrame(), editing);
    };
    check("Add Mode", true);
    // Each caption beside its box, none over another's.
    QVERIFY(!testing::control<QLabel>(&w, "Label2")->geometry().intersects(testing::control<QLineEdit>(&w, "TxtMobile")->geometry()));
    QVERIFY(!testing::control<QLabel>(&w, "Label2")->geometry().intersects(testing::control<QLineEdit>(&w, "TxtFax")->geometry()));
    QVERIFY(testing::control<QComboBox>(&w, "CmbWCity")->currentText().isEmpty() && testing::control<QComboBox>(&w, "CmbCity")->currentText().isEmpty());
    QVERIFY(testing::control<QLineEdit>(&w, "TxtHAdd1")->text().isEmpty() && testing::control<ui::DataCombo>(&w, "cboCateg")->currentText().isEmpty());
    auto *SSActiveTabs1 = testing::control<QTabWidget>(&w, "SSActiveTabs1");
    // The grid's page is hidden during editing, so that no other contact can be chosen from it
    // while input is pending.
    QVERIFY(!SSActiveTabs1->isTabVisible(2));
    // These entries exist to be dropped: after Cancel neither of them may be left in its box.
    QTest::keyClicks(testing::control<QComboBox>(&w, "CmbFname"), "Zed");
    QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtHph1"), "777");
    // Cancel shows the contact shown before the Add, as stored.
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdCancel"), Qt::LeftButton);
    check("View Mode", false);
    // The shown contact returns from the database, London included, and its home phone is empty
    // because ann1 has none stored.
    QCOMPARE(testing::control<QLineEdit>(&w, "txtFirst")->text(), QStringLiteral("Ann"));
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtHCity")->text(), QStringLiteral("London"));
    QVERIFY(testing::control<QLineEdit>(&w, "TxtHph1")->text().isEmpty());
    QVERIFY(!testing::control<QComboBox>(&w, "CmbFname")->currentText().contains("Zed"));
    // Cancel does not bring the third page back; it is still hidden in view mode here.
    QVERIFY(!SSActiveTabs1->isTabVisible(2));
    // Edit with no contact shown refuses: a heading of the tree shows none.
    clickNode(w, contacts::rootKey());
    QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
    // The refusal comes as a message and the mode does not change. The full list is compared, so
    // this also shows that none of the steps before it asked or told anything.
    QCOMPARE(box.prompts.messages(), QStringList{"Record not selected"});
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
    clickNode(w, contacts::contactKey(book.dora));
    QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
    check("Edit Mode", true);
    QCOMPARE(testing::control<QComboBox>(&w, "CmbLname")->currentText(), QStringLiteral("O'Neil"));
    QCOMPARE(SSActiveTabs1->currentIndex(), 0);
    // An apostrophe stays as typed in every box.
    SSActiveTabs1->setCurrentIndex(1);
    QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtHAdd1"), "it's");
    QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtHAdd2"), "it's");
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtHAdd1")->text(), QStringLiteral("it's"));
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtHAdd2")->text(), QStringLiteral("it's"));
    // The length limits.
    SSActiveTabs1->setCurrentIndex(0);
    // Twenty digits are typed into an empty box and 15 stay, because the box refuses keys beyond
    // its limit. The mobile box below takes 20 of the 30.
    QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtHph1"), QString(20, '9'));
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtHph1")->text().size(), 15);
    QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtMobile"), QString(30, '8'));
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtMobile")->text().size(), 20);
}

// Adds one contact and edits another, each in a form of its own, and reads the rows after the form
// has gone.
void tst_FrmContacts::addAndEditStoreTheContact()
{
    testing::Sandbox box;
    Book book;
    qint64 added = 0;
    {
        FrmContacts w;
        w.show();
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
        // The leading blank is typed on purpose. Nothing trims it, and the name is First, a blank
        // and Last, which gives " Jo Doe".
        QTest::keyClicks(testing::control<QComboBox>(&w, "CmbFname"), " Jo");
        QTest::keyClicks(testing::control<QComboBox>(&w, "CmbLname"), "Doe");
        // The pair is typed into one box. Saving splits it at the hyphen into "Work" and
        // "Clients", as the two comparisons further down show.
        type(testing::control<ui::DataCombo>(&w, "cboCateg"), "Work-Clients");
        QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtHph1"), "555");
        testing::control<QTabWidget>(&w, "SSActiveTabs1")->setCurrentIndex(1);
        // The pick also writes "LS" into the zip, which is why h_pin is filled although the test
        // never types there.
        pick(testing::control<QComboBox>(&w, "CmbCity"), "Leeds");
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
        // After a saved Add the boxes are empty again: the form returns to view mode without
        // showing the new contact.
        QVERIFY(testing::control<QLineEdit>(&w, "TxtHph1")->text().isEmpty());
        added = w.idOfName(" Jo Doe");
        // The last contact of Book has the highest id so far, so a higher one belongs to a new
        // row.
        QVERIFY(added > book.digits);
        QVERIFY(w.treeNode(contacts::contactKey(added)));
    }
    QSqlRecord r = stored(added);
    QCOMPARE(r.value("Name").toString(), QStringLiteral(" Jo Doe"));
    QCOMPARE(r.value("category1").toString(), QStringLiteral("Work"));
    QCOMPARE(r.value("category2").toString(), QStringLiteral("Clients"));
    QCOMPARE(r.value("h_city").toString(), QStringLiteral("Leeds"));
    QCOMPARE(r.value("h_pin").toString(), QStringLiteral("LS"));
    QCOMPARE(r.value("h_ph1").toString(), QStringLiteral("555"));
    // The date comes from the sandbox's clock and not from the machine's, so the expected text
    // does not change from day to day.
    QCOMPARE(r.value("dateEnter").toString(), QStringLiteral("2026-12-16"));
    // The date of change stays Null until the first edit, so a Null there marks a contact that was
    // never edited.
    QVERIFY(r.value("DateModi").isNull());
    // The form gives a new contact priority 2, while the rows of Book hold 1. The edit below
    // relies on that difference.
    QCOMPARE(r.value("Priority").toString(), QStringLiteral("2"));
    QCOMPARE(r.value("Status").toString(), QStringLiteral("Undefined"));

    // An edit changes the shown contact's row and keeps what other programs keep.
    box.process.clock = QDateTime(QDate(2027, 1, 5), QTime(8, 0));
    {
        FrmContacts w;
        w.show();
        // The second Ann Smith again: an update that went by name would change both contacts.
        clickNode(w, contacts::contactKey(book.ann2));
        QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
        QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtMobile"), "0777");
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
    }
    r = stored(book.ann2);
    QCOMPARE(r.value("Mobile").toString(), QStringLiteral("0777"));
    QCOMPARE(r.value("DateModi").toString(), QStringLiteral("2027-01-05"));
    // The entry date, the priority and the work city were not touched in the form and must come
    // out of the edit as they went in.
    QCOMPARE(r.value("dateEnter").toString(), QStringLiteral("2020-01-02"));
    QCOMPARE(r.value("Priority").toString(), QStringLiteral("1"));
    QCOMPARE(r.value("w_city").toString(), QStringLiteral("York"));
    // The first contact of the same name must not have received the number.
    QCOMPARE(stored(book.ann1).value("Mobile").toString(), QString());
}

// Three saves fail for three reasons: a missing name, a row refused by the database and a row that
// no longer exists. Each time one message is added, the mode stays and the input is kept. The
// messages pile up in the sandbox, hence the counts 1, 2 and 3.
void tst_FrmContacts::refusedSavesKeepTheInput()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    // A blank name.
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
    QTest::keyClicks(testing::control<QComboBox>(&w, "CmbFname"), "Kim");
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
    QCOMPARE(box.prompts.messages(), QStringList{"First or Last Name cannot be blank"});
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("Add Mode"));
    // The database refuses the row.
    QVERIFY(db::execute(db::openUserDatabase()->sql(),
                        "CREATE TRIGGER refuse BEFORE INSERT ON cnt_main BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // With the last name typed the form's own check passes, so the save gets as far as the trigger
    // that refuses the insert.
    QTest::keyClicks(testing::control<QComboBox>(&w, "CmbLname"), "Lee");
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
    QCOMPARE(box.prompts.messages().size(), 2);
    QVERIFY(box.prompts.messages().last().startsWith("The contact could not be saved."));
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("Add Mode"));
    QCOMPARE(testing::control<QComboBox>(&w, "CmbFname")->currentText(), QStringLiteral("Kim"));
    // An unknown name gives 0, which shows that no row was written and none was remembered by the
    // form.
    QCOMPARE(w.idOfName("Kim Lee"), 0);
    // The tree is disabled during an Add, so the form has to go back to view mode before the next
    // contact can be clicked.
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdCancel"), Qt::LeftButton);
    // The row being edited was deleted elsewhere.
    clickNode(w, contacts::contactKey(book.dora));
    QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
    // The row goes after the edit has begun and before it is saved. An UPDATE that matches no row
    // is no error in SQLite, so the save has to notice by itself that nothing was changed.
    QVERIFY(db::execute(db::openUserDatabase()->sql(), "DELETE FROM cnt_main WHERE id = ?", {book.dora}));
    QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtFax"), "12");
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
    QCOMPARE(box.prompts.messages().size(), 3);
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("Edit Mode"));
    QCOMPARE(testing::control<QLineEdit>(&w, "TxtFax")->text(), QStringLiteral("12"));
}

// Another program writing to the file while Save is pressed: the save says the file is
// busy and the new contact stays typed in add mode; once the other program is done, the
// same Save stores it once, and the address book opened again shows it.
void tst_FrmContacts::busyFileSaysWhyAndKeepsTheInput()
{
    testing::Sandbox box;
    Book book;
    {
        FrmContacts w;
        w.show();
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
        QTest::keyClicks(testing::control<QComboBox>(&w, "CmbFname"), "Jo");
        QTest::keyClicks(testing::control<QComboBox>(&w, "CmbLname"), "Doe");
        QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtHph1"), "555");
        // The file is taken after the form has loaded, so the save is the first thing to meet the
        // lock.
        testing::HeldFile other(db::userDatabasePath());
        QVERIFY(other.isHeld());
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(box.prompts.messages().size(), 1);
        // The message has to say both that the contact was not saved and why, with the file's path
        // written the way the system writes it.
        const QString said = box.prompts.messages()[0];
        QVERIFY2(said.startsWith("The contact could not be saved."), qPrintable(said));
        QVERIFY2(said.contains(QDir::toNativeSeparators(db::userDatabasePath()) + " is busy"), qPrintable(said));
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("Add Mode"));
        QVERIFY(testing::control<QPushButton>(&w, "CmdSave")->isVisible());
        QCOMPARE(testing::control<QComboBox>(&w, "CmbFname")->currentText(), QStringLiteral("Jo"));
        QCOMPARE(testing::control<QLineEdit>(&w, "TxtHph1")->text(), QStringLiteral("555"));
        // A failed save must not play a sound either.
        QVERIFY(box.sound.played.isEmpty());

        other.letGo();
        // The same button is pressed again without any retyping. The message count stays at 1, so
        // the second save went through quietly.
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(box.prompts.messages().size(), 1);
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
        // Showing another contact afterwards proves that the form is still usable after the
        // failure.
        clickNode(w, contacts::contactKey(book.dora));
        QCOMPARE(testing::control<QLineEdit>(&w, "TxtHCity")->text(), QStringLiteral("Glasgow"));
    }
    // Closing the connections makes the next form open the file anew, so what it shows has really
    // reached the file.
    db::Database::closeAll();
    FrmContacts again;
    again.show();
    const qint64 added = again.idOfName("Jo Doe");
    QVERIFY(added > book.digits);
    clickNode(again, contacts::contactKey(added));
    QCOMPARE(testing::control<QLineEdit>(&again, "TxtHph1")->text(), QStringLiteral("555"));
    // The name is counted, because the failed try and the good one together must leave one row and
    // not two. count(*) always returns a row, so the result can be used directly.
    const auto rows = db::firstRow(db::openUserDatabase()->sql(), "SELECT count(*) FROM cnt_main WHERE Name = 'Jo Doe'");
    QCOMPARE(rows->value(0).toInt(), 1);
}

void tst_FrmContacts::readOnlyDatabaseIsShownAndRefusesChanges_data()
{
    // Two causes times four ways to start a change make eight rows. The first column also selects
    // the wording expected in the message.
    QTest::addColumn<QString>("readOnly");  // the file or its folder
    QTest::addColumn<QString>("way");
    for (const char *readOnly : {"file", "folder"})
        for (const char *way : {"Add", "Edit", "Ctrl+A", "Ctrl+E"})
            QTest::addRow("%s, %s", readOnly, way) << QString::fromLatin1(readOnly) << QString::fromLatin1(way);
}

// A user database that can be read but not written: the tree and a contact's details
// show what the file holds; adding or editing is refused at once, naming the file and
// what is wrong, before anything is typed; the window stays viewing and the file as it
// was.
void tst_FrmContacts::readOnlyDatabaseIsShownAndRefusesChanges()
{
    QFETCH(QString, readOnly);
    QFETCH(QString, way);
    testing::Sandbox box;
    Book book;
    const QString path = db::userDatabasePath();
    {
        // This must follow Book, which needs to write. Being declared before the form, it is also
        // released after the form, so the file stays read-only for as long as the window lives.
        const testing::ReadOnlyDatabase readOnlyDatabase(readOnly);
        // If the system still let the file be written, the refusals below would have nothing to
        // refuse, so this is settled first.
        QVERIFY(readOnlyDatabase.isReadOnly());
        FrmContacts w;
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The window works on the program's one connection to the file, read-only.
        QVERIFY(db::openUserDatabaseOrReadOnly()->isReadOnly());
        // Reading must be unaffected: all nine contacts are there, and the details of one of them
        // are filled in.
        QCOMPARE(testing::control<db::RecordSource>(&w, "Data1")->recordCount(), 9);
        clickNode(w, contacts::contactKey(book.ann1));
        QCOMPARE(testing::control<QLabel>(&w, "lblId")->text(), QString::number(book.ann1));
        QCOMPARE(testing::control<QLineEdit>(&w, "TxtHCity")->text(), QStringLiteral("London"));
        QCOMPARE(testing::control<QLineEdit>(&w, "TxtWCity")->text(), QStringLiteral("Leeds"));
        QCOMPARE(testing::control<QLineEdit>(&w, "Text2")->text(), QStringLiteral("Family Parents"));
        // The number of prompts is noted just before the action, so that the check below sees
        // exactly the one caused by it.
        const int said = int(box.prompts.asked.size());
        if (way == "Add")
            QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
        else if (way == "Edit")
            QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
        else
            QTest::keyClick(testing::control<QLineEdit>(&w, "TxtHph1"), way == "Ctrl+A" ? Qt::Key_A : Qt::Key_E, Qt::ControlModifier);
        QCOMPARE(int(box.prompts.asked.size()), said + 1);
        const QString message = box.prompts.messages().last();
        QVERIFY2(message.startsWith(QString("The user database %1 cannot be written: ").arg(QDir::toNativeSeparators(path))),
                 qPrintable(message));
        // The reason must name the real cause, since a read-only folder blocks writing even when
        // the file itself is not protected.
        QVERIFY(message.contains(readOnly == "file" ? "the file is read-only" : "its folder is read-only"));
        QVERIFY(message.endsWith("No contact can be added or changed until this is put right."));
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
        QVERIFY(!testing::control<QPushButton>(&w, "CmdSave")->isVisible());
        QVERIFY(testing::control<QLineEdit>(&w, "TxtHph1")->isReadOnly());
        // The contact shown before the refusal is still the one shown after it.
        QCOMPARE(testing::control<QLabel>(&w, "lblId")->text(), QString::number(book.ann1));
    }
    // Book never sets DateModi, so a Null maximum means that no row was changed, and a count of
    // nine means that none was added.
    const auto rows = db::firstRow(db::openUserDatabase()->sql(), "SELECT count(*), max(DateModi) FROM cnt_main");
    QCOMPARE(rows->value(0).toInt(), 9);
    QVERIFY(rows->value(1).isNull());
}

void tst_FrmContacts::shortcutsAndTheQuestionBeforeDiscarding()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    // Shortcuts go to the active window, so the test waits for it before sending keys.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    clickNode(w, contacts::contactKey(book.ann1));
    auto *TxtHph1 = testing::control<QLineEdit>(&w, "TxtHph1");
    // The key goes to a phone box that is still read-only. The shortcut must work from there and
    // not just from the button.
    QTest::keyClick(TxtHph1, Qt::Key_E, Qt::ControlModifier);
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("Edit Mode"));
    QTest::keyClicks(TxtHph1, "42");
    // Add's button is off in edit mode, so its key does nothing either.
    QTest::keyClick(TxtHph1, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("Edit Mode"));
    QCOMPARE(TxtHph1->text(), QStringLiteral("42"));
    // Esc with something typed asks; Cancel keeps the window and the input.
    box.prompts.answers.enqueue(platform::Prompts::Answer::Cancel);
    // The answer is queued before the key is sent, because the question is asked and answered
    // while the key is being handled.
    QTest::keyClick(TxtHph1, Qt::Key_Escape);
    QVERIFY(w.isVisible());
    QCOMPARE(box.prompts.asked.last().buttons, platform::Prompts::Buttons::SaveDiscardCancel);
    QCOMPARE(TxtHph1->text(), QStringLiteral("42"));
    box.prompts.answers.enqueue(platform::Prompts::Answer::Cancel);
    // The close button must ask the same question as Esc, and Cancel must again leave the window
    // in edit mode.
    QTest::mouseClick(testing::control<QPushButton>(&w, "SSCommand1"), Qt::LeftButton);
    QVERIFY(w.isVisible());
    QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("Edit Mode"));
    // No drops it: the window closes and nothing is stored.
    box.prompts.answers.enqueue(platform::Prompts::Answer::No);
    QTest::keyClick(TxtHph1, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    // Three attempts to leave gave three questions, so none of them was passed over and none asked
    // twice.
    QCOMPARE(box.prompts.asked.size(), 3);
    // Read from the database: the 42 was typed but dropped with No, so the field is still empty.
    QVERIFY(stored(book.ann1).value("h_ph1").toString().isEmpty());
}

// Each row gives a tool, the caption of the person button, whether the form closes and which
// messages appear. The tools treat a missing person differently, so an empty caption and an
// unknown name have rows of their own.
void tst_FrmContacts::toolbar_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("caption");  // the person button's caption
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    const QStringList notSelected{"Record not selected"};
    QTest::newRow("Letter, empty") << "Letter" << "" << false << notSelected;
    QTest::newRow("Letter, no such name") << "Letter" << "Nobody" << false << notSelected;
    QTest::newRow("Letter, apostrophe") << "Letter" << "Dora O'Neil" << true << none;
    QTest::newRow("Email, found") << "Email2" << "Ann Smith" << true << none;
    // This tool needs no person: it closes the form even with an empty caption.
    QTest::newRow("Call, empty") << "Call" << "" << true << none;
    QTest::newRow("Full View, empty") << "FullView" << "" << false << none;
    QTest::newRow("Full View, found") << "FullView" << "Ann Smith" << true << none;
    QTest::newRow("Print Details, empty") << "PrintSingle" << "" << false << none;
    // An empty caption stops the tool, but a name that fits no contact does not: the form closes
    // and nothing is said.
    QTest::newRow("Print Details, no such name") << "PrintSingle" << "Nobody" << true << none;
    QTest::newRow("Refresh") << "Refresh" << "Ann Smith" << false << none;
    QTest::newRow("Exit tool") << "Exit" << "Ann Smith" << false << none;
    // Tool names are matched with their case. An unknown name does nothing at all, not even the
    // message that "Letter" gives for an empty caption.
    QTest::newRow("case differs") << "letter" << "" << false << none;
}

void tst_FrmContacts::toolbar()
{
    QFETCH(QString, tool);
    QFETCH(QString, caption);
    QFETCH(bool, closes);
    QFETCH(QStringList, messages);
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    if (!caption.isEmpty()) {
        // The grid's row of that name, or a caption set by showing no one.
        testing::control<QTabWidget>(&w, "SSActiveTabs1")->setCurrentIndex(2);
        // The caption is set directly, which also allows a name that no contact has; a click on a
        // row could not produce that.
        testing::control<QPushButton>(&w, "SSCommand8")->setText(caption);
    }
    // Checks first that the toolbar has its tools, as otherwise the rows that expect nothing to
    // happen would pass for no reason.
    QVERIFY(testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->hasTool("Letter"));
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool(tool);
    QCOMPARE(!w.isVisible(), closes);
    QCOMPARE(box.prompts.messages(), messages);
}

// The tray opens the form as a modal window, so the call does not return until the form is closed.
// The test therefore has to look at the form, and close it, from inside that call.
void tst_FrmContacts::trayOpensItInViewAndAddMode()
{
    testing::Sandbox box;
    Book book;
    tray::Form1 tray;
    QStringList seen;
    const auto look = [&seen](const char *typeName) {
        // The timer is set before the menu item is triggered and fires once the modal window runs
        // its own event loop. It notes what it sees and rejects the form, which lets trigger()
        // return.
        QTimer::singleShot(0, [&seen] {
            auto *w = qobject_cast<FrmContacts *>(QApplication::activeModalWidget());
            // If no form is open, the check leaves the lambda without noting anything, and the
            // comparison at the end then fails as well.
            QVERIFY(w);
            // Mode, first name and id are joined with bars, so one text shows the mode and that
            // both fields are empty.
            seen << testing::control<QLabel>(w, "LblView")->text() + "|" + testing::control<QComboBox>(w, "CmbFname")->currentText() + "|" + testing::control<QLabel>(w, "lblId")->text();
            w->reject();
        });
        Q_UNUSED(typeName);
    };
    look("view");
    testing::control<QAction>(&tray, "MnuHaskel")->trigger();
    look("add");
    testing::control<QAction>(&tray, "MnuQadd")->trigger();
    // The form is opened for viewing once more after the Add, to show that the add mode does not
    // carry over to the next opening.
    look("view");
    testing::control<QAction>(&tray, "MnuHaskel")->trigger();
    QCOMPARE(seen, (QStringList{"View Mode||", "Add Mode||", "View Mode||"}));
}

// Hands the form to a shared sweep, which needs to know how to open it, how to start an Add and an
// Edit, and how to find a marker in the stored data.
void tst_FrmContacts::entrySweep()
{
    testing::EntrySweep sweep;
    sweep.open = [](testing::Sandbox &) {
        // The ids go out of scope with this lambda, so the edit step below has to find its contact
        // by name.
        Book book;
        auto *w = new FrmContacts;
        w->show();
        return w;
    };
    sweep.add = [](QWidget *window) { QTest::mouseClick(testing::control<QPushButton>(window, "CmdAdd"), Qt::LeftButton); };
    sweep.edit = [](QWidget *window) {
        // The sweep passes back the window made by the open step, which is what makes this cast
        // valid.
        auto &w = *static_cast<FrmContacts *>(window);
        clickNode(w, contacts::contactKey(w.idOfName(QStringLiteral("Dora O'Neil"))));
        QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
    };
    // The sweep may type its marker into any box, so all columns of all contacts are searched for
    // it.
    sweep.stored = [](testing::Sandbox &, const QString &marker) { return anyContactHolds(marker); };
    testing::sweepWaysOut(sweep);
    testing::sweepCancel(sweep);
    testing::sweepCombos(sweep);
}

// The sub-category is listed again for another category, and holds what the user typed
// or picked there: a category typed as listed, the focus leaving it, or its list opened
// and closed change nothing of it.
void tst_FrmContacts::subCategoryIsWhatWasTypedOrPicked_data()
{
    QTest::addColumn<QString>("category");    // typed into the category box
    QTest::addColumn<QString>("subCategory"); // typed into the sub-category box, or nothing
    QTest::addColumn<QString>("expected");    // category1/category2 stored
    QTest::newRow("both typed") << "Family" << "Uncles" << "Family/Uncles";
    QTest::newRow("the category alone") << "Work" << "" << "Work/Undefined";
    // An empty category marks the row that edits Dora O'Neil in place of adding a contact. Opening
    // and closing the list must leave her pair as it was stored.
    QTest::newRow("an edit whose list is opened and closed") << "" << "" << "Friend's/School";
}

void tst_FrmContacts::subCategoryIsWhatWasTypedOrPicked()
{
    QFETCH(QString, category);
    QFETCH(QString, subCategory);
    QFETCH(QString, expected);
    testing::Sandbox box;
    Book book;
    {
        FrmContacts w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Each category gets a listed sub-category that nobody chooses in this test. If the form
        // took an entry of the list by itself, "Work" typed alone could be stored with
        // "Colleagues", or "School" could turn into "Cousins". OR IGNORE lets the statement pass
        // where a pair is already there, and the doubled apostrophe is how SQL writes one inside a
        // text.
        QVERIFY(db::execute(db::openUserDatabase()->sql(),
                            "INSERT OR IGNORE INTO cntb_categories (category1, category2) VALUES ('Family', 'Parents'), "
                            "('Work', 'Colleagues'), ('Friend''s', 'Cousins')"));
        if (category.isEmpty()) {
            clickNode(w, contacts::contactKey(book.dora));
            QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
            // The category's list opened with the mouse and closed with Esc.
            QTest::mouseClick(testing::control<ui::DataCombo>(&w, "cboCateg"), Qt::LeftButton, {}, QPoint(testing::control<ui::DataCombo>(&w, "cboCateg")->width() - 6, testing::control<ui::DataCombo>(&w, "cboCateg")->height() / 2));
            // The popup opens and closes with some delay, so both states are waited for. Esc goes
            // to the popup's view, which closes the list and not the form.
            QTRY_VERIFY(testing::control<ui::DataCombo>(&w, "cboCateg")->view()->isVisible());
            QTest::keyClick(testing::control<ui::DataCombo>(&w, "cboCateg")->view(), Qt::Key_Escape);
            QTRY_VERIFY(!testing::control<ui::DataCombo>(&w, "cboCateg")->view()->isVisible());
            // Clicking another box takes the focus away from the category, the other moment at
            // which the pair might be changed.
            QTest::mouseClick(testing::control<QLineEdit>(&w, "TxtHph1"), Qt::LeftButton);
        } else {
            QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
            type(testing::control<QComboBox>(&w, "CmbFname"), "Bo");
            type(testing::control<QComboBox>(&w, "CmbLname"), "Lee");
            type(testing::control<ui::DataCombo>(&w, "cboCateg"), category);
            // The focus leaves the category for the next box, as Tab takes it.
            QTest::keyClick(testing::control<ui::DataCombo>(&w, "cboCateg"), Qt::Key_Tab);
            // Nothing is typed in the row for the category alone, so the sub-category box is left
            // exactly as the form set it.
            if (!subCategory.isEmpty())
                type(testing::control<ui::DataCombo>(&w, "cboSubCateg"), subCategory);
            QTest::mouseClick(testing::control<QLineEdit>(&w, "TxtHph1"), Qt::LeftButton);
        }
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
    }
    FrmContacts again;
    // The edited contact is found by id and the added one by name, since the id of a new row is
    // not known here.
    const QSqlRecord row = category.isEmpty() ? stored(book.dora) : contactNamed(QStringLiteral("Bo Lee"));
    QCOMPARE(row.value("category1").toString() + '/' + row.value("category2").toString(), expected);
}

// Names typed in part are stored as typed, not completed from the lists.
void tst_FrmContacts::typedNamesAreStoredAsTyped()
{
    testing::Sandbox box;
    Book book;
    {
        FrmContacts w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
        // The lists must hold longer names that begin with what is typed, or there would be
        // nothing a box could complete to.
        QVERIFY(testing::control<QComboBox>(&w, "CmbFname")->findText("Alice") >= 0 && testing::control<QComboBox>(&w, "CmbLname")->findText("Smith") >= 0);
        testing::control<QComboBox>(&w, "CmbFname")->setFocus();
        testing::typeKeys(testing::control<QComboBox>(&w, "CmbFname"), "Ali");
        // The boxes are left in different ways, the first name with Tab, the last name with Return
        // and the city by a click on Save, because each of them could trigger a completion.
        QTest::keyClick(testing::control<QComboBox>(&w, "CmbFname"), Qt::Key_Tab);
        testing::control<QComboBox>(&w, "CmbLname")->setFocus();
        testing::typeKeys(testing::control<QComboBox>(&w, "CmbLname"), "Smi");
        QTest::keyClick(testing::control<QComboBox>(&w, "CmbLname"), Qt::Key_Return);
        clickTab(testing::control<QTabWidget>(&w, "SSActiveTabs1"), 1);
        testing::control<QComboBox>(&w, "CmbCity")->setFocus();
        testing::typeKeys(testing::control<QComboBox>(&w, "CmbCity"), "Lon");
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
        QCOMPARE(testing::control<QLabel>(&w, "LblView")->text(), QStringLiteral("View Mode"));
    }
    FrmContacts again;
    // A completed name would have been stored as another Name, and the lookup for "Ali Smi" would
    // then give an empty record.
    const QSqlRecord row = contactNamed(QStringLiteral("Ali Smi"));
    QCOMPARE(row.value("First").toString(), QStringLiteral("Ali"));
    QCOMPARE(row.value("h_city").toString(), QStringLiteral("Lon"));
}

// Cancel shows the stored contact again, so a later Edit and Save stores nothing of it.
void tst_FrmContacts::cancelledEditIsNotStoredByTheNext()
{
    testing::Sandbox box;
    Book book;
    {
        FrmContacts w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        clickNode(w, contacts::contactKey(book.dora));
        QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
        QTest::mouseClick(testing::control<QLineEdit>(&w, "TxtMobile"), Qt::LeftButton);
        QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtMobile"), "999 000");
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdCancel"), Qt::LeftButton);
        // Dora has no mobile number stored, so an empty box means that the stored contact is shown
        // again and not the cancelled input.
        QCOMPARE(testing::control<QLineEdit>(&w, "TxtMobile")->text(), QString());
        // The second edit starts without the contact being chosen again, so it begins with
        // whatever Cancel left in the boxes.
        QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
        QTest::mouseClick(testing::control<QLineEdit>(&w, "TxtFax"), Qt::LeftButton);
        QTest::keyClicks(testing::control<QLineEdit>(&w, "TxtFax"), "01");
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdSave"), Qt::LeftButton);
        // Neither the Cancel button nor Save asks a question; the question belongs to closing the
        // window with input pending.
        QVERIFY(box.prompts.asked.isEmpty());
    }
    FrmContacts again;
    // The number typed before Cancel must be absent and the fax typed after it present, which
    // shows that the second save did write.
    QCOMPARE(stored(book.dora).value("Mobile").toString(), QString());
    QCOMPARE(stored(book.dora).value("fax").toString(), QStringLiteral("01"));
}

// An entry made only by picking from the lists is pending work: Esc asks, and Yes
// stores it.
void tst_FrmContacts::picksAlonePassTheGuard()
{
    testing::Sandbox box;
    Book book;
    {
        FrmContacts w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(testing::control<QPushButton>(&w, "CmdAdd"), Qt::LeftButton);
        // No key is typed into a box here. A guard that watched typing alone would take the form
        // for untouched and close it without asking.
        testing::pickWithTheMouse(testing::control<QComboBox>(&w, "CmbFname"), QStringLiteral("Alice"));
        testing::pickWithTheMouse(testing::control<QComboBox>(&w, "CmbLname"), QStringLiteral("Smith"));
        // The first attempt to leave is answered with Cancel, to see that the picks survive the
        // question.
        box.prompts.answers.enqueue(platform::Prompts::Answer::Cancel);
        QTest::keyClick(testing::control<QComboBox>(&w, "CmbLname"), Qt::Key_Escape);
        QVERIFY(w.isVisible());
        QCOMPARE(testing::control<QComboBox>(&w, "CmbFname")->currentText(), QStringLiteral("Alice"));
        box.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
        // The second attempt goes through close() and not Esc. Yes has to store the contact before
        // the window goes.
        w.close();
        QVERIFY(!w.isVisible());
        // One question for each attempt, and the saving itself adds none.
        QCOMPARE(box.prompts.asked.size(), 2);
        QCOMPARE(box.prompts.asked.first().buttons, platform::Prompts::Buttons::SaveDiscardCancel);
    }
    FrmContacts again;
    QVERIFY(!contactNamed(QStringLiteral("Alice Smith")).isEmpty());
}

// The web boxes lie below the page: Tab never takes the typing there.
void tst_FrmContacts::unseenBoxesAreOutOfTheTabChain()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    clickNode(w, contacts::contactKey(book.dora));
    QTest::mouseClick(testing::control<QPushButton>(&w, "Command4"), Qt::LeftButton);
    QTest::mouseClick(testing::control<QLineEdit>(&w, "TxtWEmail"), Qt::LeftButton);
    QList<QWidget *> reached;
    // Tab is sent to whichever widget has the focus at that moment, and the one that gets it next
    // is noted. Sixty steps are meant to take the walk round the form.
    for (int i = 0; i < 60; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    // The home phone box must have been reached, which shows that the walk got to the boxes of
    // this page. Without it, the absence of the web boxes would prove little.
    QVERIFY(reached.contains(testing::control<QLineEdit>(&w, "TxtHph1")));
    QVERIFY(!reached.contains(testing::control<QLineEdit>(&w, "TxtHweb")) && !reached.contains(testing::control<QLineEdit>(&w, "TxtWweb")));
}

void tst_FrmContacts::longValuesShowFromTheirStart()
{
    testing::Sandbox box;
    Book book;
    // The street has to be wider than its box; the comparison of widths further down makes sure of
    // it for the font in use.
    const QString street = QStringLiteral("Flat 12, The Old Rope Works, Long Lane");
    QVERIFY(db::execute(db::openUserDatabase()->sql(), "UPDATE cnt_main SET h_add1 = ? WHERE id = ?", {street, book.dora}));
    FrmContacts w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    clickNode(w, contacts::contactKey(book.dora));
    clickTab(testing::control<QTabWidget>(&w, "SSActiveTabs1"), 1);
    auto *TxtHAdd1 = testing::control<QLineEdit>(&w, "TxtHAdd1");
    QCOMPARE(TxtHAdd1->text(), street);
    QVERIFY(QFontMetrics(TxtHAdd1->font()).horizontalAdvance(street) > TxtHAdd1->width());
    // QLineEdit puts the cursor at the end when a text is set and scrolls to it, so a long value
    // would show its tail. With the cursor at 0 the start is seen.
    QCOMPARE(TxtHAdd1->cursorPosition(), 0);
}

// The name list fills its width, and the row Next and Previous step to is the one
// highlighted, with the window's focus anywhere.
void tst_FrmContacts::nameListShowsTheContactStepppedTo()
{
    testing::Sandbox box;
    Book book;
    FrmContacts w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(testing::control<QPushButton>(&w, "CmdList"), Qt::LeftButton);
    auto *DBList1 = testing::control<ui::DataGrid>(&w, "DBList1");
    QVERIFY(DBList1->isVisible());
    const QHeaderView *header = DBList1->horizontalHeader();
    // The sections together are exactly as wide as the viewport, so there is neither a gap on the
    // right nor a need to scroll sideways.
    QCOMPARE(header->length(), DBList1->viewport()->width());
    // Two steps forward and one back. The step back tells a highlight that follows the record from
    // one that merely moves on with each click.
    for (QPushButton *step : {testing::control<QPushButton>(&w, "ssnext"), testing::control<QPushButton>(&w, "ssnext"), testing::control<QPushButton>(&w, "ssprevious")}) {
        QTest::mouseClick(step, Qt::LeftButton);
        // Data4 is the source behind the name list. A position of 0 or more means that it stands
        // on a record.
        const int shown = testing::control<db::RecordSource>(&w, "Data4")->absolutePosition();
        QVERIFY(shown >= 0);
        const QModelIndexList selected = DBList1->selectionModel()->selectedIndexes();
        QVERIFY(!selected.isEmpty());
        // The selected cells must lie in the current row, so no highlight may remain on a row
        // stepped away from.
        for (const QModelIndex &i : selected)
            QCOMPARE(i.row(), DBList1->currentIndex().row());
        // A highlighted cell the user can see.
        QVERIFY(std::any_of(selected.cbegin(), selected.cend(),
                            [DBList1](const QModelIndex &i) { return DBList1->visualRect(i).width() > 0; }));
        // Ties the highlighted row to the record: the name drawn in it must be the one the source
        // stands on.
        QCOMPARE(DBList1->model()->index(DBList1->currentIndex().row(), 1).data().toString(),
                 testing::control<db::RecordSource>(&w, "Data4")->text(QStringLiteral("name")));
    }
}

// The test class is defined in this .cpp file, so the code generated for its slots has to be
// included below it.
QTEST_MAIN(tst_FrmContacts)
#include "tst_FrmContacts.moc"
