// The mailing-list class created by name, its database, and its window as the user
// moves through its pages, filters, lists and members.
#include "components/brannet/FormBrannet.h"
#include "common/ui/DataGrid.h"
#include "common/ui/FlexGrid.h"
#include "mailFixture.h"
#include "platform/Components.h"
#include "testutils.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

using components::brannet::FormBrannet;
using testing::MailBook;

// Qt Test runs each private slot as a test, once per row where a matching _data slot exists. Each
// test makes a Sandbox and then a MailBook; the order matters, since the book's database lives in
// the sandbox and the book must be destroyed first. A failed QCOMPARE or QVERIFY inside a window
// callback leaves just the callback: the test is marked as failed, the window is closed and the
// code after showMailList still runs.
class tst_cBrannet : public QObject {
    Q_OBJECT

private slots:
    void databaseThatCannotOpenShowsNoWindow_data();
    void databaseThatCannotOpenShowsNoWindow();
    void connectionTextNamesTheDatabase();
    void settingsAreSharedAndEachShowReadsAfresh();
    void everyStartPage_data();
    void everyStartPage();
    void filtersOfTheContactsPage_data();
    void filtersOfTheContactsPage();
    void relationsArePickedWhole();
    void listEntriesShowTheirMembers();
    void pageWithoutEntriesHidesTheMembers();
    void cardFollowsTheMemberByEachPagesKey_data();
    void cardFollowsTheMemberByEachPagesKey();
    void cardShowsEveryField();
    void memberWhoseContactIsGoneClearsTheCard();
    void cardShowsTheContactAsItIsNow();
    void countRowFollowsEveryReload();
    void helpLine();
};

void tst_cBrannet::databaseThatCannotOpenShowsNoWindow_data()
{
    QTest::addColumn<QString>("dataPath");  // under the program folder; empty: none given
    QTest::addColumn<QByteArray>("content");  // written there first, when not empty
    // Has to run before anything sets DataPath, because instances share their settings. That is
    // why it is the first row of the first test.
    QTest::newRow("never set") << QString() << QByteArray();
    QTest::newRow("missing file") << "nothing.dll" << QByteArray();
    QTest::newRow("not a database") << "notes.dll" << QByteArray("Dear diary, this is no database.\n");
}

// Shows the class on a path it can't open and expects three things: show returns false, the
// callback never runs, and LastError has a text. Then it checks the disk and tries again with a
// good path.
void tst_cBrannet::databaseThatCannotOpenShowsNoWindow()
{
    QFETCH(QString, dataPath);
    QFETCH(QByteArray, content);
    testing::Sandbox sandbox;
    QString path;
    if (!dataPath.isEmpty()) {
        path = sandbox.file(dataPath);
        if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
    }
    QString error;
    bool windowCame = false;
    // An empty path becomes an invalid variant, so that showMailList does not set DataPath at all.
    QVERIFY(!testing::showMailList(path.isEmpty() ? QVariant() : QVariant(path), 1,
                                   [&](FormBrannet *) { windowCame = true; }, &error));
    QVERIFY(!windowCame);
    QVERIFY2(!error.isEmpty(), "the caller learns why");
    // Nothing is created or changed where the path points.
    if (!path.isEmpty()) {
        QFile f(path);
        // The missing file must still be missing; merely opening a path can make an empty file
        // with some database drivers.
        QCOMPARE(f.exists(), !content.isEmpty());
        if (f.open(QIODevice::ReadOnly))
            QCOMPARE(f.readAll(), content);
        // The trailing * also catches files made next to the given one, such as
        // "notes.dll-journal". The text file itself is the one match allowed; for the missing file
        // there may be none.
        const QStringList beside = QDir(QFileInfo(path).absolutePath()).entryList({QFileInfo(path).fileName() + "*"}, QDir::Files);
        QCOMPARE(beside.size(), content.isEmpty() ? 0 : 1);
    }
    // The same class opens once it is given the user database.
    MailBook book;
    // The same error variable is passed again, so the empty text expected below shows that a
    // successful show leaves no old message behind.
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *) { windowCame = true; }, &error));
    QVERIFY(windowCame);
    QCOMPARE(error, QString());
}

// DataPath takes a connection string as well as a plain path. The texts cover a Data Source among
// other parts, a lower-case key with a quoted value, and a bare path whose file name differs in
// case.
void tst_cBrannet::connectionTextNamesTheDatabase()
{
    testing::Sandbox sandbox;
    MailBook book;
    const QString texts[] = {
        "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=" + book.path + ";Persist Security Info=False",
        "data source=\"" + book.path + "\"",
        // The file's name in another letter case, as callers spell it.
        QFileInfo(book.path).absolutePath() + "/VAZAZUZADA.DLL",
    };
    for (const QString &text : texts) {
        QStringList members;
        QVERIFY2(testing::showMailList(text, 1, [&](FormBrannet *w) { members = testing::memberNames(w); }), qPrintable(text));
        // Compared without sorting, so this also fixes the order of the rows. These are the
        // members of "Bob's Club", the first list on page 1.
        QCOMPARE(members, QStringList({"Ann Lee", "Eve Stone", "Gus Gone"}));
    }
}

// Sets the properties on one instance and shows another, then changes the data between two shows
// to prove that nothing is kept from the first.
void tst_cBrannet::settingsAreSharedAndEachShowReadsAfresh()
{
    testing::Sandbox sandbox;
    MailBook book;
    QObject owner;
    QObject *first = platform::createComponent("Brannet.cBrannet", nullptr);
    first->setParent(&owner);
    first->setProperty("DataPath", book.path);
    first->setProperty("TabInd", 4);
    // Overrides the 4 set just before: the last value counts, so the window opens on page 2.
    first->setProperty("TabInd", 2);
    QVERIFY2(!first->property("DataPath").isValid(), "write-only");
    // Another instance shows what the first was told: the contacts page of that database.
    QString caption;
    QStringList members;
    // Both arguments are invalid, so the instance made here is told nothing and depends on what
    // first was given.
    QVERIFY(testing::showMailList(QVariant(), QVariant(), [&](FormBrannet *w) {
        caption = testing::control<QLabel>(w, "LblTab")->text();
        members = testing::memberNames(w);
    }));
    QCOMPARE(caption, QStringLiteral("Contacts"));
    // Seven contacts were added and one deleted again, which leaves six; the two Eves count
    // separately.
    QCOMPARE(members.size(), 6);
    // A contact that another program adds between two shows is there the second time.
    book.add({{"Name", "Hal New"}, {"Priority", "4"}});
    QVERIFY(testing::showMailList(QVariant(), QVariant(), [&](FormBrannet *w) { members = testing::memberNames(w); }));
    QVERIFY(members.contains("Hal New"));
}

// One row for each page, followed by two start values outside 1 to 7. The members are those of the
// entry the page opens with, not of all its entries.
void tst_cBrannet::everyStartPage_data()
{
    QTest::addColumn<int>("tabInd");
    QTest::addColumn<QString>("pageCaption");
    QTest::addColumn<QString>("listCaption");
    QTest::addColumn<QString>("memberCaption");
    QTest::addColumn<QStringList>("entries");  // sorted; empty where no list shows
    QTest::addColumn<QStringList>("members");  // sorted
    const QStringList club{"Ann Lee", "Eve Stone", "Gus Gone"};
    const QStringList lists{"Bob's Club", "Family"};
    // Gus is listed although his contact is deleted, because the list's own row carries his name.
    // Bob's row without a listname adds no entry.
    QTest::newRow("mail") << 1 << "" << "List Name" << "Members" << lists << club;
    QTest::newRow("contacts") << 2 << "Contacts" << "" << "Contacts" << QStringList()
                              << QStringList{"Ann Lee", "Bob Ray", "Cara Moss", "Dan Poe", "Eve Stone", "Eve Stone"};
    // The entries are sorted for the comparison, but the window itself lists Sister first and
    // ticks it, so Ann alone is shown.
    QTest::newRow("family tree") << 3 << "Family Tree" << "" << "Family Members"
                                 << QStringList{"Brother", "C*", "Cousin", "Sister"} << QStringList{"Ann Lee"};
    QTest::newRow("associations") << 4 << "Associations" << "Associations" << "Member"
                                  << QStringList{"Chess", "Empty Club"} << QStringList{"Ann Lee", "Dan Poe"};
    QTest::newRow("handy contacts") << 5 << "Handy Contacts" << "" << "Contacts" << QStringList()
                                    << QStringList{"Ann Lee", "Eve Stone"};
    QTest::newRow("kitty, whose tab is hidden") << 6 << "Kitty" << "Groups" << "Members" << QStringList{"Tuesday"}
                                                << QStringList{"Bob Ray", "Cara Moss"};
    QTest::newRow("party") << 7 << "Party" << "Parties" << "Guests" << QStringList{"New Year", "Quiet Night"}
                           << QStringList{"Bob Ray", "Eve Stone"};
    // 0 and 9 expect exactly what page 1 shows: a start value out of range is not an error.
    QTest::newRow("never set opens the first") << 0 << "" << "List Name" << "Members" << lists << club;
    QTest::newRow("past the last opens the first") << 9 << "" << "List Name" << "Members" << lists << club;
}

// Opens the window directly on the page, without a click on a tab, which is how the kitty page can
// be tested too.
void tst_cBrannet::everyStartPage()
{
    QFETCH(int, tabInd);
    QFETCH(QString, pageCaption);
    QFETCH(QString, listCaption);
    QFETCH(QString, memberCaption);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, members);
    testing::Sandbox sandbox;
    MailBook book;
    // Set at the very end of the callback, so it stays false if the callback is not run or a check
    // returns early.
    bool checked = false;
    QVERIFY(testing::showMailList(book.path, tabInd, [&](FormBrannet *w) {
        auto *SSActiveTabs1 = testing::control<QTabBar>(w, "SSActiveTabs1");
        QCOMPARE(testing::control<QLabel>(w, "LblTab")->text(), pageCaption);
        QCOMPARE(testing::control<QLabel>(w, "Label22")->text(), listCaption);
        QCOMPARE(testing::control<QLabel>(w, "Label23")->text(), memberCaption);
        // A hidden list grid counts as no entries, whatever rows it may still hold. Pages 2 and 5
        // rely on this.
        QStringList shown =
            testing::control<ui::FlexGrid>(w, "ListGrid1")->isVisible() ? testing::listEntries(w) : QStringList();
        shown.sort();
        QCOMPARE(shown, entries);
        QVERIFY(testing::control<ui::DataGrid>(w, "FGPhone")->isVisible());
        QStringList names = testing::memberNames(w);
        names.sort();
        QCOMPARE(names, members);
        // Six tabs show; the kitty groups' is never among them.
        int tabs = 0;
        for (int i = 0; i < SSActiveTabs1->count(); ++i)
            tabs += SSActiveTabs1->isTabVisible(i) ? 1 : 0;
        QCOMPARE(tabs, 6);
        // Tab 5 is page 6. It is hidden even when that page is the one being shown.
        QVERIFY(!SSActiveTabs1->isTabVisible(5));
        checked = true;
    }));
    QVERIFY(checked);
}

// Ticked priorities are joined by "or", and the home city narrows the result by "and". Priorities
// 1 and 2 give four people; with the city added, Ann and Cara are left.
void tst_cBrannet::filtersOfTheContactsPage_data()
{
    QTest::addColumn<QStringList>("clicks");  // check boxes, in the order clicked
    QTest::addColumn<QStringList>("members");  // sorted
    const QStringList everyone{"Ann Lee", "Bob Ray", "Cara Moss", "Dan Poe", "Eve Stone", "Eve Stone"};
    QTest::newRow("none") << QStringList() << everyone;
    QTest::newRow("priority 1") << QStringList{"Check1"} << QStringList{"Ann Lee", "Bob Ray"};
    QTest::newRow("priorities 1 and 2")
        << QStringList{"Check1", "Check2"} << QStringList{"Ann Lee", "Bob Ray", "Cara Moss", "Dan Poe"};
    // A second click clears a box, and with both cleared the page is unfiltered again, rather than
    // empty.
    QTest::newRow("both, then neither") << QStringList{"Check1", "Check2", "Check1", "Check2"} << everyone;
    // The household lives in Leeds; "Leeds " with a trailing blank is Leeds too.
    QTest::newRow("home city") << QStringList{"Check3"} << QStringList{"Ann Lee", "Cara Moss", "Eve Stone", "Eve Stone"};
    // Priority 2 gives Cara and Dan; Dan lives in York, so Cara remains.
    QTest::newRow("priority 2 in the home city") << QStringList{"Check2", "Check3"} << QStringList{"Cara Moss"};
    // Either priority, and in the home city: Bob (1, York) and Dan (2, York) stay out.
    QTest::newRow("all three") << QStringList{"Check3", "Check1", "Check2"} << QStringList{"Ann Lee", "Cara Moss"};
}

// Starts on page 1 and goes to the contacts by a click, so the filters are tried on a page that
// was switched to, not one the window opened with.
void tst_cBrannet::filtersOfTheContactsPage()
{
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, members);
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        testing::clickTab(w, 2);
        QVERIFY(testing::control<QFrame>(w, "Frame1")->isVisible());
        QVERIFY(!testing::control<ui::FlexGrid>(w, "ListGrid1")->isVisible());
        for (const QString &box : clicks)
            QTest::mouseClick(testing::control<QCheckBox>(w, box), Qt::LeftButton);
        QStringList names = testing::memberNames(w);
        names.sort();
        QCOMPARE(names, members);
        // Away and back: the boxes keep their state and filter again.
        testing::clickTab(w, 4);
        testing::clickTab(w, 2);
        names = testing::memberNames(w);
        names.sort();
        QCOMPARE(names, members);
    }));
}

// Relations are chosen by check boxes in column 1, and several can be ticked at once. The relation
// "C*" is there because, used as a pattern, it would match "Cousin" as well and bring in Cara.
void tst_cBrannet::relationsArePickedWhole()
{
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 3, [&](FormBrannet *w) {
        auto *ListGrid1 = testing::control<ui::FlexGrid>(w, "ListGrid1");
        const QStringList relations = testing::listEntries(w);
        QCOMPARE(relations.first(), QStringLiteral("Sister"));
        QVERIFY(ListGrid1->CellChecked(1, 1));
        QCOMPARE(testing::memberNames(w), QStringList{"Ann Lee"});
        // Ticking "C*" adds Dan, whose relation it is, and nobody whose relation merely
        // starts with C; the first click already ticks the box.
        const int star = int(relations.indexOf("C*")) + 1;
        // The column is given because the default picks the name column, where a click ticks
        // nothing.
        testing::clickListRow(w, star, 1);
        QVERIFY(ListGrid1->CellChecked(star, 1));
        QCOMPARE(testing::memberNames(w), QStringList({"Ann Lee", "Dan Poe"}));
        QCOMPARE(testing::control<QLabel>(w, "Label1")->text(), QStringLiteral("C*"));
        // Row 1 is Sister, ticked since the start. The click unticks it, which takes Ann away and
        // leaves Dan.
        testing::clickListRow(w, 1, 1);
        QCOMPARE(testing::memberNames(w), QStringList{"Dan Poe"});
        // With no relation ticked the first is ticked again.
        testing::clickListRow(w, star, 1);
        QVERIFY(ListGrid1->CellChecked(1, 1));
        QCOMPARE(testing::memberNames(w), QStringList{"Ann Lee"});
        // A click on a relation's name changes no box.
        testing::clickListRow(w, star, 0);
        QVERIFY(!ListGrid1->CellChecked(star, 1));
        QCOMPARE(testing::memberNames(w), QStringList{"Ann Lee"});
    }));
}

// Walks through three kinds of list in one window, so each step also shows that nothing of the
// previous page's choice or headings is left over.
void tst_cBrannet::listEntriesShowTheirMembers()
{
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        auto *Label1 = testing::control<QLabel>(w, "Label1");
        auto *ListGrid1 = testing::control<ui::FlexGrid>(w, "ListGrid1");
        QCOMPARE(Label1->text(), QStringLiteral("Bob's Club"));
        // Row 1 is chosen when the page opens, so row 2 is the first click that changes something.
        testing::clickListRow(w, 2);
        QCOMPARE(Label1->text(), QStringLiteral("Family"));
        QCOMPARE(testing::memberNames(w), QStringList{"Cara Moss"});
        // An association is chosen by its hidden id; its name is what the label shows.
        testing::clickTab(w, 4);
        // Row 2 is group 2, which has no members: the grid must be emptied, not left with the
        // members of the entry before.
        testing::clickListRow(w, 2);
        QCOMPARE(Label1->text(), QStringLiteral("Empty Club"));
        QCOMPARE(testing::memberNames(w), QStringList());
        // Column 0 holds the id, and the visible name is in column 1. The caption is trimmed below
        // so that padding in the header text does not matter.
        QVERIFY(ListGrid1->ColHidden(0));
        QCOMPARE(ListGrid1->TextMatrix(0, 1).trimmed(), QStringLiteral("Group"));
        // Going back to the first entry brings its members again after the empty one.
        testing::clickListRow(w, 1);
        QCOMPARE(testing::memberNames(w), QStringList({"Ann Lee", "Dan Poe"}));
        testing::clickTab(w, 7);
        QCOMPARE(ListGrid1->TextMatrix(0, 1).trimmed(), QStringLiteral("Event"));
        testing::clickListRow(w, 2);
        QCOMPARE(Label1->text(), QStringLiteral("Quiet Night"));
        QCOMPARE(testing::memberNames(w), QStringList());
    }));
}

// A list without a single entry has nothing to show members for, so the member grid is hidden.
// That differs from an entry with no members, such as "Empty Club", where the grid is just empty.
void tst_cBrannet::pageWithoutEntriesHidesTheMembers()
{
    testing::Sandbox sandbox;
    MailBook book;
    // Done before the window opens. The guests' rows stay in their table but no longer have a
    // party to be shown under.
    book.run("DELETE FROM wma_partyplanner");
    book.run("DELETE FROM cnt_brannet");
    QVERIFY(testing::showMailList(book.path, 7, [&](FormBrannet *w) {
        auto *FGPhone = testing::control<ui::DataGrid>(w, "FGPhone");
        QCOMPARE(testing::listEntries(w), QStringList());
        QVERIFY(!FGPhone->isVisible());
        // The contacts page needs no list entry, so the member grid must come back here, and go
        // away again on page 1, whose lists were deleted too.
        testing::clickTab(w, 2);
        QVERIFY(FGPhone->isVisible());
        QCOMPARE(testing::memberNames(w).size(), 6);
        testing::clickTab(w, 1);
        QCOMPARE(testing::listEntries(w), QStringList());
        QVERIFY(!FGPhone->isVisible());
    }));
}

// The pages read their members from different tables, which name the contact by different columns:
// perid, id, cntid or gid. The address tells which contact the card found; a wrong key gives
// another address or none.
void tst_cBrannet::cardFollowsTheMemberByEachPagesKey_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("address");  // the card's first home address line
    QTest::newRow("mail list: perid") << 1 << "Ann Lee" << "12 High St";
    // Of the two Eves, the list names the second.
    QTest::newRow("mail list: the member's own Eve") << 1 << "Eve Stone" << "2 Oak Rd";
    QTest::newRow("contacts: id") << 2 << "Bob Ray" << "3 Low Rd";
    QTest::newRow("family tree: id") << 3 << "Ann Lee" << "12 High St";
    QTest::newRow("associations") << 4 << "Dan Poe" << "7 Moor Ln";
    // As on the mail list, the row refers to the second Eve; matching by name could end at 1 Elm
    // Rd.
    QTest::newRow("handy contacts") << 5 << "Eve Stone" << "2 Oak Rd";
    QTest::newRow("kitty") << 6 << "Cara Moss" << "5 Park Ave";
    QTest::newRow("party") << 7 << "Bob Ray" << "3 Low Rd";
}

// Each row opens the window on its page and clicks one member. No row uses a name that its page
// shows twice, because clickMember takes the first match.
void tst_cBrannet::cardFollowsTheMemberByEachPagesKey()
{
    QFETCH(int, page);
    QFETCH(QString, member);
    QFETCH(QString, address);
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, page, [&](FormBrannet *w) {
        QVERIFY(testing::control<QFrame>(w, "Picture1")->isVisible());
        testing::clickMember(w, member);
        QCOMPARE(testing::control<QLabel>(w, "lbladd1")->text(), address);
    }));
}

// Ann fills the card and Bob then leaves most of it blank, which shows both that the fields reach
// their labels and that old texts are removed.
void tst_cBrannet::cardShowsEveryField()
{
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        auto *lblcmp = testing::control<QLabel>(w, "lblcmp");
        auto *lblkid2 = testing::control<QLabel>(w, "lblkid2");
        auto *lblkid3 = testing::control<QLabel>(w, "lblkid3");
        auto *lblspouse = testing::control<QLabel>(w, "lblspouse");
        auto *lblkid1 = testing::control<QLabel>(w, "lblkid1");
        testing::clickMember(w, "Ann Lee");
        // Label name and expected text. lbljob and LblRel both show the relation. The lblb labels
        // take the w_ columns, so "1 Mill Rd" is expected and b_add1's "9 Dock St" is not. Fields
        // Ann does not have, such as w_ph1 and kid3, must read as empty text.
        const QList<QPair<const char *, QString>> expected{
            {"lblcmp", "Acme Ltd"},   {"lblbus", "Bolts"},       {"lbljob", "Sister"},        {"LblRel", "Sister"},
            {"lblst", "Friend"},      {"lblcat", "Family"},      {"lblsub", "Relatives"},     {"lbladd2", "Hyde Park"},
            {"lblcity", "Leeds"},     {"lblstate", "West Yorks"}, {"lblcountry", "UK"},       {"lblbadd1", "1 Mill Rd"},
            {"lblbadd2", "Unit 4"},   {"lblbcity", "Bradford"},  {"lblbstate", "West Yorks"}, {"lblbcountry", "UK"},
            {"lblhph1", "111"},       {"lblwph1", ""},           {"lblwph2", "222"},          {"lblwph3", "333"},
            {"lblmobile", "0777"},    {"lblspmobile", "0778"},   {"lblaspouse", "Bob Lee"},   {"lblakid1", "Cy"},
            {"lblkid2", "Di"},        {"lblkid3", ""},
        };
        for (const auto &[name, text] : expected) {
            const QLabel *label = testing::control<QLabel>(w, name);
            QVERIFY(label);
            // The message names the label and its text, since the loop would otherwise not tell
            // which pair failed.
            QVERIFY2(label->text() == text, qPrintable(label->objectName() + ": " + label->text()));
        }
        // lblspouse and lblkid1 are headings, and the names themselves are in lblaspouse and
        // lblakid1. lblkid2 and lblkid3 hold names directly and are hidden when empty.
        QVERIFY(lblspouse->isVisible());
        QVERIFY(lblkid1->isVisible());
        QVERIFY(lblkid2->isVisible());
        QVERIFY(!lblkid3->isVisible());
        // Bob has no spouse and only a third kid: that name shows, with no heading.
        testing::clickTab(w, 2);
        testing::clickMember(w, "Bob Ray");
        QVERIFY(!lblspouse->isVisible());
        QVERIFY(!lblkid1->isVisible());
        QVERIFY(lblkid3->isVisible());
        QCOMPARE(lblkid3->text(), QStringLiteral("Flo"));
        // Ann's "Acme Ltd" was here a moment ago; Bob has no company, so the label must be
        // cleared.
        QCOMPARE(lblcmp->text(), QString());
    }));
}

// Gus is still a member by name, but his perid finds no contact. The card must then be blank and
// not go on showing the person clicked before.
void tst_cBrannet::memberWhoseContactIsGoneClearsTheCard()
{
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        auto *lbladd1 = testing::control<QLabel>(w, "lbladd1");
        // Ann comes first to put texts on the card; without her, empty labels would prove nothing.
        testing::clickMember(w, "Ann Lee");
        QCOMPARE(lbladd1->text(), QStringLiteral("12 High St"));
        testing::clickMember(w, "Gus Gone");
        QCOMPARE(lbladd1->text(), QString());
        QCOMPARE(testing::control<QLabel>(w, "lblcmp")->text(), QString());
        QCOMPARE(testing::control<QLabel>(w, "lblaspouse")->text(), QString());
        // The headings must go as well, not just the texts beside them.
        QVERIFY(!testing::control<QLabel>(w, "lblspouse")->isVisible());
        QVERIFY(!testing::control<QLabel>(w, "lblkid1")->isVisible());
    }));
}

// A contact changed by another program while the window is open: its card, shown again,
// shows it as it is now.
void tst_cBrannet::cardShowsTheContactAsItIsNow()
{
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 2, [&](FormBrannet *w) {
        auto *lbladd1 = testing::control<QLabel>(w, "lbladd1");
        testing::clickMember(w, "Ann Lee");
        QCOMPARE(lbladd1->text(), QStringLiteral("12 High St"));
        // Written through the book's own connection while the window is open. Setting Spouse to
        // null also checks that a value which has disappeared is cleared, together with its
        // heading.
        book.run("UPDATE cnt_main SET h_add1 = '14 High St', Spouse = NULL WHERE id = ?", {book.ann});
        // Moves the selection to somebody else, so that the next click on Ann is a change of
        // member and loads her card again.
        testing::clickMember(w, "Bob Ray");
        testing::clickMember(w, "Ann Lee");
        QCOMPARE(lbladd1->text(), QStringLiteral("14 High St"));
        QCOMPARE(testing::control<QLabel>(w, "lblaspouse")->text(), QString());
        QVERIFY(!testing::control<QLabel>(w, "lblspouse")->isVisible());
    }));
}

// The count is a row of the grid itself, so each reload has to replace it; one that stayed behind
// would be an extra row and could be counted too.
void tst_cBrannet::countRowFollowsEveryReload()
{
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        ui::DataGrid *grid = testing::control<ui::DataGrid>(w, "FGPhone");
        // Ann, Eve and Gus: members are counted, whether or not their contact still exists.
        QCOMPARE(testing::countRow(w), QStringLiteral("3"));
        // Two rounds of switching between a list of one and a list of three, since leftovers would
        // pile up from one reload to the next.
        for (int round = 0; round < 2; ++round) {
            testing::clickListRow(w, 2);
            QCOMPARE(testing::countRow(w), QStringLiteral("1"));
            testing::clickListRow(w, 1);
            QCOMPARE(testing::countRow(w), QStringLiteral("3"));
        }
        int counts = 0;
        for (int r = 1; r < grid->Rows(); ++r)
            counts += grid->IsSubtotal(r) ? 1 : 0;
        QCOMPARE(counts, 1);
        QCOMPARE(grid->Rows(), 5);  // header, three members, the count
        // A click on the count row leaves the card as it was.
        testing::clickMember(w, "Eve Stone");
        // The count is the last grid row. With five rows and one fixed row that is 5 - 1 - 1 = 3
        // in the model, just after the members at 0 to 2.
        const QModelIndex count = grid->model()->index(grid->Rows() - 1 - grid->FixedRows(),
                                                       grid->ColIndex(QStringLiteral("name")));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(count).center());
        // Still the address of the Eve clicked before; the count row has no record that could fill
        // or clear the card.
        QCOMPARE(testing::control<QLabel>(w, "lbladd1")->text(), QStringLiteral("2 Oak Rd"));
        testing::clickTab(w, 2);
        QCOMPARE(testing::countRow(w), QStringLiteral("6"));
    }));
}

// The button switches the help line on and off, and a change of page switches it off. The button
// itself is there on pages 1 and 2 but not on page 4.
void tst_cBrannet::helpLine()
{
    testing::Sandbox sandbox;
    MailBook book;
    QVERIFY(testing::showMailList(book.path, 1, [&](FormBrannet *w) {
        auto *Label17 = testing::control<QLabel>(w, "Label17");
        auto *sshelp = testing::control<QPushButton>(w, "sshelp");
        QVERIFY(!Label17->isVisible());
        sshelp->click();
        QVERIFY(Label17->isVisible());
        QCOMPARE(Label17->text(), QStringLiteral("Quick Mailing List Maker."));
        sshelp->click();
        QVERIFY(!Label17->isVisible());
        // Shows the line a second time, so that the page change below has something to hide.
        sshelp->click();
        testing::clickTab(w, 2);
        QVERIFY(!Label17->isVisible());
        QVERIFY(sshelp->isVisible());
        testing::clickTab(w, 4);
        QVERIFY(!sshelp->isVisible());
    }));
}

// Supplies main with the application object the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_cBrannet)
#include "tst_cBrannet.moc"
