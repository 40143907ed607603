// The contact viewer over a sandbox database with a contact and rows in every table of
// linked records: the card, each page's list, letters and e-mails, the reminder mail,
// the photos, the desktop folder and the detailed report.
#include "components/vivaz/ContAddFullFirstNameWise.h"
#include "components/vivaz/basVivaz.h"
#include "components/vivaz/frmCntViewer.h"
#include "components/vivaz/frmView.h"
#include "components/vivaz/viewerRules.h"
#include "common/report/ReportViewer.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/ToolBars.h"
#include "common/ui/Twips.h"
#include "contactBook.h"
#include "testutils.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTabBar>
#include <QTextEdit>
#include <QTest>
#include <QTimer>

using components::vivaz::frmCntViewer;

namespace {

// A control array's elements in order, Name_0 on.
template <typename T>
QList<T *> controlArray(const QObject &window, const QString &name)
{
    QList<T *> found;
    // The number found so far is the next index: with Name_0 and Name_1 in the list it looks for
    // Name_2. The first missing number ends the search, so a gap in the numbering would hide the
    // elements behind it.
    while (T *element = window.findChild<T *>(name + QLatin1Char('_') + QString::number(found.size())))
        found << element;
    return found;
}

// The texts the user reads in the window's labels and boxes of those names.
QStringList textsOf(QWidget &w, const QStringList &names)
{
    // Read through the "text" property so that labels and edit boxes can be mixed in one list. A
    // control without that property gives an empty string and so fails the comparison.
    QStringList texts;
    for (const QString &name : names)
        texts << testing::control<QWidget>(&w, name)->property("text").toString();
    return texts;
}

// The photo cells and their captions, ThumbData_0 and lblThumbdata_0 on.
QList<QLabel *> photoCells(const frmCntViewer &w)
{
    // Looked up afresh on each call, because the cells change with the contact shown; a list kept
    // from before such a change could hold dead pointers.
    return controlArray<QLabel>(w, "ThumbData");
}

QList<QLabel *> photoCaptions(const frmCntViewer &w)
{
    return controlArray<QLabel>(w, "lblThumbdata");
}

// The values are the page indexes of ssTab1, passed straight to setCurrentIndex, so their order
// has to follow the order of the tabs.
enum Tab { Address, Collections, Letters, Emails, Journal, Gift, Account, Photos, FreeDB };

// A contact with something in every table of linked records, and a second contact.
struct Household {
    // The constructor writes through the book, and the window under test reads the same database.
    // Declare a Sandbox before a Household, and the Household before the window. The two ids are
    // what add() returned, used for linking rows and for CurVivazId.
    testing::ContactBook book;
    qint32 ann = 0;
    qint32 bob = 0;

    Household()
    {
        // h_email1 is three blanks, not empty: the reminder has to pass over it to b_email1, while
        // the details file prints the blanks as they are. The w_ and b_ columns are two separate
        // work addresses.
        ann = book.add({{"Name", "Ann Lee"},          {"First", "Ann"},         {"Last", "Lee"},
                        {"Company", "Acme Ltd"},      {"category1", "Friends"}, {"category2", "School"},
                        {"Priority", "2"},            {"h_add1", "12 High St"}, {"h_add2", "Flat 3"},
                        {"h_city", "Leeds"},          {"h_state", "Yorks"},     {"h_pin", "LS1"},
                        {"h_country", "UK"},          {"h_std", "0113"},        {"h_ph1", "111"},
                        {"h_ph2", "112"},             {"w_add1", "1 Mill Rd"},  {"w_city", "York"},
                        {"w_pin", "YO1"},             {"w_Ph1", "221"},         {"w_std", "01904"},
                        {"b_add1", "9 Dock St"},      {"B_Ph1", "331"},         {"Mobile", "0777"},
                        {"SP_Mobile", "0788"},        {"fax", "444"},           {"h_email1", "   "},
                        {"b_email1", "ann@work.example"}, {"h_web", "ann.example"}, {"Spouse", "Bob Lee"},
                        {"M_BD", "1970-03-05"},       {"kid1", "Cy"},           {"kid1_bd", "2001-11-30"}});
        bob = book.add({{"Name", "Bob Adams"}, {"First", "Bob"}, {"category1", "Work"}});
        // With national at 0 the lists show dates month first, as in "Jan 05-2004"; the expected
        // rows depend on it.
        book.run("UPDATE ov_setup SET national = 0");
        book.run("INSERT INTO cnt_user (Name) VALUES ('The Lees')");
        // One bound value for all the statements below, so any statement added to that loop must
        // have exactly one placeholder, for the contact's id.
        const QVariantList lent{ann};
        // Tables that link by id. The rows carry the special cases the tests look for: the same
        // book twice, a "Received " with a blank at its end, a "received" in lower case, and a
        // letter and an e-mail without text.
        for (const char *sql :
             {"INSERT INTO cla_books (title, category, \"user category\", lentid) VALUES ('Dune', 'SciFi', 'Fav', ?)",
              "INSERT INTO cla_books (title, category, \"user category\", lentid) VALUES ('Dune', 'SciFi', 'Fav', ?)",
              "INSERT INTO cla_books (title, category, \"user category\", lentid) VALUES ('Emma', 'Classic', '', ?)",
              "INSERT INTO cla_music (title, autocat, category, lentid) VALUES ('Blue', 'Jazz', 'Vinyl', ?)",
              "INSERT INTO cla_software (title, category, \"user category\", lentid) VALUES ('Gimp', 'Art', 'Tools', ?)",
              "INSERT INTO cla_videos (title, category, \"user category\", lentid) VALUES ('Heat', 'Crime', 'DVD', ?)",
              "INSERT INTO cnt_letters (perid, Date, mailid, mailcateg, mailtype, type1, type2, merged) VALUES (?, "
              "'2004-01-05', 'L1', 'Thanks', 'Letter', 'Received', 'Handwritten', '{\\rtf1\\ansi Dear Ann, thank you.}')",
              "INSERT INTO cnt_letters (perid, Date, mailid, mailcateg, mailtype, type1, type2, merged) VALUES (?, "
              "'2004-02-01', 'L2', 'News', 'Card', 'Received ', 'Printed', NULL)",
              "INSERT INTO cnt_emails (perid, type, Date, mailid, mailcateg, mailtype, \"desc\") VALUES (?, 'Received', "
              "'2005-06-07', 'E1', 'Family', 'Plain', 'Hello Ann')",
              "INSERT INTO cnt_emails (perid, type, Date, mailid, mailcateg, mailtype, \"desc\") VALUES (?, 'received', "
              "'2005-06-08', 'E2', 'Family', 'Plain', NULL)",
              "INSERT INTO gf_gift (perid, ch_date, ch_gifttype, ch_occasion, gftcon, ch_cash, ch_worth) VALUES (?, "
              "'2006-12-25', 'Book', 'Christmas', 'Novel', 0, 20)"})
            book.run(QLatin1String(sql), lent);
        // Bob's rows in the same tables. They must stay off Ann's pages, where a query without its
        // person filter would bring them in.
        book.run("INSERT INTO cnt_letters (perid, Date, mailid, type1) VALUES (?, '2004-03-01', 'B1', 'Sent')", {bob});
        book.run("INSERT INTO cla_books (title, lentid) VALUES ('Not Ann''s', ?)", {bob});
        // Tables that link by the contact's name instead of the id. The journal rows go in latest
        // first, so that a list by date is not just the order of insertion, and Ann is person1 in
        // one and person2 in the other. Stamps gets three field names, Coins none.
        for (const char *sql : {"INSERT INTO ov_journal (jdate, categ1, categ2, \"desc\", person1, person2, source) "
                                "VALUES ('2007-01-02', 'Visit', 'Home', 'Tea with Ann', 'Ann Lee', NULL, 'Journal')",
                                "INSERT INTO ov_journal (jdate, categ1, categ2, \"desc\", person1, person2, source) "
                                "VALUES ('2007-01-01', 'Call', 'Phone', 'Rang Ann', 'Bob Adams', 'Ann Lee', 'Diary')",
                                "INSERT INTO OV_PMONEY (DATE, CATE_1, AMOUNT, DESCRIPTION, VIVAZ) "
                                "VALUES ('2008-05-01', 'Loan', 50, 'Lent cash', 'Ann Lee')",
                                "INSERT INTO OV_MONEYRP (DATE, AMOUNT, DETAILS, PERSON, TYPE) "
                                "VALUES ('2008-06-01', 10, 'Old spelling', 'Ann Lee', 'Recevable')",
                                "INSERT INTO OV_MONEYRP (DATE, AMOUNT, DETAILS, PERSON, TYPE) "
                                "VALUES ('2008-06-02', 11, 'Owed to us', 'Ann Lee', 'Receivable')",
                                "INSERT INTO OV_MONEYRP (DATE, AMOUNT, DETAILS, PERSON, TYPE) "
                                "VALUES ('2008-06-03', 12, 'We owe', 'Ann Lee', 'Payable')",
                                "INSERT INTO cla_usermast (id, name) VALUES (1, 'Stamps')",
                                "INSERT INTO cla_usermast (id, name) VALUES (2, 'Coins')",
                                "INSERT INTO cla_fieldmast (collid, fieldname) VALUES (1, 'Country')",
                                "INSERT INTO cla_fieldmast (collid, fieldname) VALUES (1, 'Year')",
                                "INSERT INTO cla_fieldmast (collid, fieldname) VALUES (1, 'Value')",
                                "INSERT INTO cla_usertrans (collid, \"Sticker No\", Plain1, Plain2, Lentname) "
                                "VALUES (1, 'S1', 'India', '1950', 'Ann Lee')",
                                "INSERT INTO cla_usertrans (collid, \"Sticker No\", Plain1, Lentname) "
                                "VALUES (1, 'S2', 'Peru', 'Bob Adams')"})
            book.run(QLatin1String(sql));
    }
};

// Columns the user sees: not hidden, and wider than nothing.
bool seen(const ui::FlexGrid *grid, int col)
{
    // Both ways of hiding are in use: the lent items and the account lists give column 0 no width,
    // while the page of an own collection hides its first two columns outright.
    return !grid->ColHidden(col) && grid->ColWidth(col) > 0;
}

// Row 0 holds the titles. They are trimmed, since some carry blanks, such as " Status".
QStringList shownTitles(const ui::FlexGrid *grid)
{
    QStringList titles;
    for (int c = 0; c < grid->Cols(); ++c)
        if (seen(grid, c))
            titles << grid->TextMatrix(0, c).trimmed();
    return titles;
}

// Starts at row 1, below the titles, so a grid with nothing but its title row gives an empty list.
// Cells are not trimmed: the blank at the end of "Received " has to show up in the comparison.
QStringList shownRows(const ui::FlexGrid *grid)
{
    QStringList rows;
    for (int r = 1; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c)
            if (seen(grid, c))
                cells << grid->TextMatrix(r, c);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Makes the folder as well as naming it. A sandbox starts without a desktop, so a test of saving
// must call this first, and the test of the absent desktop must not call it.
QString desktop()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QDir().mkpath(path);
    return path;
}

// "<missing>" tells a file that is not there or cannot be read from an empty one.
QString readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QStringLiteral("<missing>");
}

// Another person, as the user chooses one: the button that offers the names, then the
// name picked from their list.
void choosePerson(frmCntViewer &w, const QString &name)
{
    auto *DBCombo1 = testing::control<QComboBox>(&w, "DBCombo1");
    // The list of names is not in view until this button is pressed, and the mouse cannot pick
    // from a hidden box.
    QTest::mouseClick(testing::control<QPushButton>(&w, "Lbl2"), Qt::LeftButton);
    // QVERIFY leaves this helper, not the test that called it: after a failure here the caller
    // goes on, already marked as failed.
    QVERIFY(DBCombo1->isVisible());
    testing::pickWithTheMouse(DBCombo1, name);
}

}  // namespace

class tst_frmCntViewer : public QObject {
    Q_OBJECT

private slots:
    // Fixes the month names in the lists and also the short date format of the details file, whose
    // expected dates are built from the same default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cardOfTheContact();
    void pages_data();
    void pages();
    void pageWithoutAContactChangesNothing();
    void lentItemsMergeTheirCollection();
    void journalOptionsAndAnEmptyJournal();
    void accountOptions_data();
    void accountOptions();
    void ownCollectionUnderItsFieldNames();
    void letterOrEmailShownInFull();
    void reminderMail();
    void reminderWithoutAnAddress_data();
    void reminderWithoutAnAddress();
    void aspect_data();
    void aspect();
    void fileTitle_data();
    void fileTitle();
    void photosFiveARow();
    void everyPhotoReachableByScrolling();
    void thumbnailOpensThePhotoWindow();
    void saveToDesktopWritesTheFolder();
    void saveToDesktopKeepsWhatIsThere();
    void saveToDesktopNames_data();
    void saveToDesktopNames();
    void saveToDesktopWithoutADesktopSaysSo();
    void detailsFileOfEmptyColumns();
    void detailedReportForThePersonShown();
    void everyControlInSight();
};

void tst_frmCntViewer::cardOfTheContact()
{
    testing::Sandbox sandbox;
    const QString photo = testing::writePicture(sandbox.driveC() + "/p/ann.png", QSize(60, 40));
    Household h;
    // Set before Form_Load, which fills the card, so that the picture is there to be loaded with
    // the rest.
    h.book.run("UPDATE CNT_MAIN SET photloc = ? WHERE id = ?", {photo, h.ann});
    // The window takes no argument: this global id tells Form_Load whom to show, so it has to be
    // set first.
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *Combo1 = testing::control<QComboBox>(&w, "Combo1");
    QVERIFY(Combo1);
    w.Form_Load();
    w.show();
    QCOMPARE(testing::control<QLabel>(&w, "lblname")->text(), QStringLiteral("Ann Lee"));
    // The person shown names the desktop folder.
    const QString folder = desktop() + "/Ann Lee";
    // The folder name shows which person the window holds, beyond what its labels say.
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool("SavetoDesktop");
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(testing::control<QLabel>(&w, "lblid")->text(), QString::number(h.ann));
    // txtbstd and txtbph1 show w_std and w_Ph1, here 01904 and 221. The b_ columns have 331 as
    // their phone, so a mix-up of the two work addresses would be noticed.
    const QStringList card = textsOf(w, {"txtcompany", "dtcmbcate", "dtcmbsubcate", "cmbpriority", "txtstd", "txtph1",
                                         "txtph2", "txtmobile", "lblspmobile", "txtbstd", "txtbph1"});
    QCOMPARE(card, (QStringList{"Acme Ltd", "Friends", "School", "2", "0113", "111", "112", "0777", "0788", "01904", "221"}));
    // Again "b" in a control's name goes with the w_ columns for street, city and pin, yet
    // txtbemail1 shows b_email1. Text4 is the spouse.
    const QStringList address = textsOf(w, {"txtadd1", "txtadd2", "dtcmbcity", "dtcmbstate", "dtcmbpin", "dtcmbcountry",
                                            "txtbadd1", "dtcmbbcity", "dtcmbbpin", "txtbemail1", "txtweb", "txtfax", "Text4"});
    QCOMPARE(address, (QStringList{"12 High St", "Flat 3", "Leeds", "Yorks", "LS1", "UK", "1 Mill Rd", "York", "YO1",
                                   "ann@work.example", "ann.example", "444", "Bob Lee"}));
    QVERIFY(testing::control<QLabel>(&w, "Image1")->isVisible());
    // lblPhoto and the picture exclude each other: with a photo loaded, the label must be out of
    // the way.
    QVERIFY(!testing::control<QLabel>(&w, "lblPhoto")->isVisible());
    QVERIFY(testing::control<QFrame>(&w, "famAddress")->isVisible());
    // The address page opens first, so the parts that belong to other pages, the list, the
    // reminder button and the photo panel, must start hidden.
    QVERIFY(!testing::control<ui::FlexGrid>(&w, "fgshow")->isVisible()
            && !testing::control<QPushButton>(&w, "Email1")->isVisible()
            && !testing::control<QFrame>(&w, "Picture2")->isVisible());
    QCOMPARE(Combo1->count(), 2);  // the user's own collections, in name order
    QCOMPARE(Combo1->itemText(0), QStringLiteral("Coins"));
    // Closes the inner frame alone; the test does not expect the window itself to go.
    testing::control<QPushButton>(&w, "ssclose")->click();
    QVERIFY(!testing::control<QFrame>(&w, "Frame1")->isVisible());
}

// Rows are written as shownRows builds them, visible cells joined by "|". Widths are in twips,
// converted in the test. A panel that is not listed is expected to be hidden.
void tst_frmCntViewer::pages_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("gridWidth");
    QTest::addColumn<QStringList>("panels");  // shown beside the grid
    // Of the two letters, "Received" turns into "Recd", while "Received " with its blank does not
    // match and stays in full. The order is by date, January before February.
    QTest::newRow("letters: the mail type under its own title")
        << int(Letters) << QStringList{"Sent/Recd", "Date", "Sr.No", "Mail Category", "Mail Type", "Source"}
        << QStringList{"Recd|Jan 05-2004|L1|Thanks|Letter|Handwritten", "Received |Feb 01-2004|L2|News|Card|Printed"} << 7500
        << QStringList{};
    // The same rule seen from the other side: "received" in lower case is left alone, so the match
    // is exact in case too.
    QTest::newRow("e-mails: only an exact \"Received\" shortened")
        << int(Emails) << QStringList{"Sent/Recd", "Date", "Sr.No", "Mail Category", "Mail Type"}
        << QStringList{"Recd|Jun 07-2005|E1|Family|Plain", "received|Jun 08-2005|E2|Family|Plain"} << 7500
        << QStringList{};
    // Ann is person1 in the January 2 entry and person2 in the January 1 entry, and both belong to
    // her. The earlier one comes first although it was inserted last.
    QTest::newRow("journal, both kinds, by date")
        << int(Journal) << QStringList{"Date", "Category", "Sub Category", "Description"}
        << QStringList{"Jan 01-2007|Call|Phone|Rang Ann", "Jan 02-2007|Visit|Home|Tea with Ann"} << 8370
        << QStringList{"famjrnl"};
    // "Occassion" is the title as the window writes it; the comparison is literal.
    QTest::newRow("gifts") << int(Gift) << QStringList{"Gift Type", "Date", "Occassion", "Gift", "Cash", "Worth"}
                           << QStringList{"Book|Dec 25-2006|Christmas|Novel|0|20"} << 8370 << QStringList{};
    // The page opens on the OV_PMONEY row alone. The three OV_MONEYRP rows appear through the
    // options, tested in accountOptions.
    QTest::newRow("account") << int(Account) << QStringList{"Date", "Category", "Amount", "Description"}
                             << QStringList{"May 01-2008|Loan|50|Lent cash"} << 8370 << QStringList{"FrmRP"};
}

void tst_frmCntViewer::pages()
{
    QFETCH(int, tab);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, rows);
    QFETCH(int, gridWidth);
    QFETCH(QStringList, panels);
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *fgshow = testing::control<ui::FlexGrid>(&w, "fgshow");
    QVERIFY(fgshow);
    w.Form_Load();
    w.show();
    // The change of tab is what fills the grid and brings up the page's panels; the widget's
    // signal does the work, as it would for a user.
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(tab);
    QVERIFY(fgshow->isVisible());
    QVERIFY(!testing::control<QFrame>(&w, "famAddress")->isVisible());
    QCOMPARE(fgshow->width(), ui::twipsToPixels(gridWidth));
    QCOMPARE(shownTitles(fgshow), titles);
    QCOMPARE(shownRows(fgshow), rows);
    // Goes through the listed and the unlisted panels alike, so a panel left showing on a page
    // where it does not belong fails as well as one that is absent.
    for (const char *name : {"famjrnl", "FrmRP", "FrmFreeDB", "Email1"}) {
        const QWidget *panel = testing::control<QWidget>(&w, name);
        QCOMPARE(panel->isVisible(), panels.contains(panel->objectName()));
    }
    // Filling a page must not leave the progress bar behind.
    QVERIFY(!testing::control<QProgressBar>(&w, "dxP")->isVisible());
}

void tst_frmCntViewer::pageWithoutAContactChangesNothing()
{
    testing::Sandbox sandbox;
    Household h;
    // The test needs CurVivazId to be 0 here, so that Form_Load finds nobody to show.
    frmCntViewer w;  // no id, no name
    auto *fgshow = testing::control<ui::FlexGrid>(&w, "fgshow");
    QVERIFY(fgshow);
    w.Form_Load();
    w.show();
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(Letters);
    QVERIFY(testing::control<QFrame>(&w, "famAddress")->isVisible());
    QVERIFY(!fgshow->isVisible());
    // An option of another page is tried as well: with no person it must not run a list either.
    testing::control<QRadioButton>(&w, "OptPayable")->click();
    // One row is the title row, so nothing was listed.
    QCOMPARE(fgshow->Rows(), 1);
}

void tst_frmCntViewer::lentItemsMergeTheirCollection()
{
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *Lbllent = testing::control<QLabel>(&w, "Lbllent");
    auto *fgshow = testing::control<ui::FlexGrid>(&w, "fgshow");
    QVERIFY(Lbllent && fgshow);
    w.Form_Load();
    w.show();
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(Collections);
    // The reminder is about borrowed items, so its button goes with this page; pages() checks that
    // it is hidden on the others it visits.
    QVERIFY(testing::control<QPushButton>(&w, "Email1")->isVisible() && Lbllent->isVisible());
    QCOMPARE(Lbllent->text(), QStringLiteral("Music,Videos,Books"));
    QCOMPARE(shownTitles(fgshow), (QStringList{"Collection", "Title", "Category", "User Category"}));
    // Sorted, so that the test does not depend on the order in which the collections are gathered.
    QStringList rows = shownRows(fgshow);
    rows.sort();
    // The two equal books are one row; nothing lent to Bob.
    QCOMPARE(rows, (QStringList{"Book|Dune|SciFi|Fav", "Book|Emma|Classic|", "Music|Blue|Jazz|Vinyl",
                                "Software|Gimp|Art|Tools", "Videos|Heat|Crime|DVD"}));
    QCOMPARE(fgshow->ColWidth(0), 0);
    // With free merging, equal neighbours in a merging column are drawn as one cell. Column 1, the
    // collection, merges, so "Book" stands once beside both books; the cell texts stay in each
    // row, which is why shownRows still reads "Book" twice.
    QCOMPARE(fgshow->MergeCells(), int(ui::FlexGridData::flexMergeFree));
    QVERIFY(fgshow->MergeCol(1));
    // Titles do not merge, so that every item keeps its own cell.
    QVERIFY(!fgshow->MergeCol(2));
}

void tst_frmCntViewer::journalOptionsAndAnEmptyJournal()
{
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *ssTab1 = testing::control<QTabBar>(&w, "ssTab1");
    auto *fgshow = testing::control<ui::FlexGrid>(&w, "fgshow");
    auto *optBoth = testing::control<QRadioButton>(&w, "optBoth");
    QVERIFY(ssTab1 && fgshow && optBoth);
    w.Form_Load();
    w.show();
    ssTab1->setCurrentIndex(Journal);
    QCOMPARE(shownRows(fgshow).size(), 2);
    // Splits the two entries by their source: optJrnl keeps the one whose source is "Journal",
    // optNon the other, whose source is "Diary".
    testing::control<QRadioButton>(&w, "optJrnl")->click();
    QCOMPARE(shownRows(fgshow), QStringList{"Jan 02-2007|Visit|Home|Tea with Ann"});
    testing::control<QRadioButton>(&w, "optNon")->click();
    QCOMPARE(shownRows(fgshow), QStringList{"Jan 01-2007|Call|Phone|Rang Ann"});
    // Another contact with no journal: an empty list, not Ann's entries.
    ssTab1->setCurrentIndex(Gift);
    choosePerson(w, "Bob Adams");
    // The detour over Gift makes this a real change of index. A tab bar sends no signal when its
    // index stays the same, and the list would not be filled for the new person.
    ssTab1->setCurrentIndex(Journal);
    QCOMPARE(testing::control<QLabel>(&w, "lblname")->text(), QStringLiteral("Bob Adams"));
    optBoth->click();
    QVERIFY(shownRows(fgshow).contains("Jan 01-2007|Call|Phone|Rang Ann"));  // Bob rang Ann
    h.book.run("DELETE FROM ov_journal");
    // optBoth is already on, so its state does not change. The click must still fetch the list
    // again, or the deleted entries would stay on view.
    optBoth->click();
    QCOMPARE(shownRows(fgshow), QStringList{});
    // An empty result keeps the titles; only the rows go.
    QCOMPARE(shownTitles(fgshow), (QStringList{"Date", "Category", "Sub Category", "Description"}));
}

// Receivables and payables come from OV_MONEYRP and have three visible columns, since that table
// has no category; the account rows come from OV_PMONEY and have four.
void tst_frmCntViewer::accountOptions_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("rows");
    // Two rows, 10 and 11, are stored as "Recevable" and "Receivable". A filter on one spelling
    // would lose the other entry.
    QTest::newRow("receivable in both spellings") << "OptReceivable"
                                                  << QStringList{"Jun 01-2008|10|Old spelling", "Jun 02-2008|11|Owed to us"};
    QTest::newRow("payable") << "OptPayable" << QStringList{"Jun 03-2008|12|We owe"};
    QTest::newRow("account") << "OptAccount" << QStringList{"May 01-2008|Loan|50|Lent cash"};
}

void tst_frmCntViewer::accountOptions()
{
    QFETCH(QString, option);
    QFETCH(QStringList, rows);
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *fgshow = testing::control<ui::FlexGrid>(&w, "fgshow");
    QVERIFY(fgshow);
    w.Form_Load();
    w.show();
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(Account);
    testing::control<QRadioButton>(&w, "OptPayable")->click();  // away first, so that each option is a change
    // Found by the name in the data row, so the texts there must match the buttons' object names.
    w.findChild<QRadioButton *>(option)->click();
    QCOMPARE(shownRows(fgshow), rows);
    QCOMPARE(fgshow->ColWidth(0), 0);
}

void tst_frmCntViewer::ownCollectionUnderItsFieldNames()
{
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *Combo1 = testing::control<QComboBox>(&w, "Combo1");
    auto *ssTab1 = testing::control<QTabBar>(&w, "ssTab1");
    auto *fgshow = testing::control<ui::FlexGrid>(&w, "fgshow");
    QVERIFY(Combo1 && ssTab1 && fgshow);
    w.Form_Load();
    w.show();
    // Chosen before the page is opened, so that opening it already lists Stamps.
    Combo1->setCurrentIndex(Combo1->findText("Stamps"));
    ssTab1->setCurrentIndex(FreeDB);
    QVERIFY(testing::control<QFrame>(&w, "FrmFreeDB")->isVisible());
    // The title row and S1. S2 is in the same collection but its Lentname is Bob Adams.
    QCOMPARE(fgshow->Rows(), 2);  // Ann's stamp only
    QVERIFY(fgshow->ColHidden(0) && fgshow->ColHidden(1));
    // The collection's own fields start at column 4, behind the sticker number. Stamps has three
    // names, Country, Year and Value, which take columns 4 to 6, so column 7 has no title.
    QCOMPARE(fgshow->TextMatrix(0, 3), QStringLiteral("Sticker No"));
    QCOMPARE(fgshow->TextMatrix(0, 4), QStringLiteral("Country"));
    QCOMPARE(fgshow->TextMatrix(0, 6), QStringLiteral("Value"));
    QCOMPARE(fgshow->TextMatrix(0, 7), QString());
    // Past the collection's own fields come titles that are the same for any collection. Their
    // blanks are checked here, since TextMatrix does not trim as shownTitles does.
    QCOMPARE(fgshow->TextMatrix(0, 12), QStringLiteral(" Status"));
    QCOMPARE(fgshow->TextMatrix(0, 16), QStringLiteral(" "));
    QCOMPARE(fgshow->TextMatrix(0, 22), QStringLiteral("Category"));
    QCOMPARE(fgshow->TextMatrix(1, 3), QStringLiteral("S1"));
    // Plain1 of the row stands under Country, the first field name, so titles and values line up.
    QCOMPARE(fgshow->TextMatrix(1, 4), QStringLiteral("India"));
    QCOMPARE(fgshow->ColWidth(3), 1000);
    QCOMPARE(fgshow->ColWidth(4), 1500);
    // A collection without field names keeps the field names as titles; one with no
    // rows for the name changes nothing.
    Combo1->setCurrentIndex(Combo1->findText("Coins"));
    // Setting the index from code does not send activated(), which a combo box keeps for the
    // user's own choice, so the test sends it.
    emit Combo1->activated(Combo1->currentIndex());
    QCOMPARE(fgshow->Rows(), 1);
    QCOMPARE(fgshow->TextMatrix(0, 3), QStringLiteral("Sticker No"));
    // A text that names no collection stays in the box while the page is left.
    Combo1->setEditText("Nothing");
    // Leaving the page shows column 1 again.
    ssTab1->setCurrentIndex(Gift);
    QVERIFY(!fgshow->ColHidden(1));
}

void tst_frmCntViewer::letterOrEmailShownInFull()
{
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *ssTab1 = testing::control<QTabBar>(&w, "ssTab1");
    auto *fgshow = testing::control<ui::FlexGrid>(&w, "fgshow");
    auto *RT1 = testing::control<QTextEdit>(&w, "RT1");
    QVERIFY(ssTab1 && fgshow && RT1);
    w.Form_Load();
    w.show();
    ssTab1->setCurrentIndex(Letters);
    fgshow->setRow(1);
    fgshow->setCol(1);
    // Sent by hand, because cell 1,1 may already be the current one and then nothing would change.
    // The move to row 2 below relies on the grid's own signal.
    emit fgshow->RowColChange();
    // The stored text is RTF. The box has to show it as text, without the control words; trimmed,
    // because the conversion may add blanks or an empty paragraph.
    QCOMPARE(RT1->toPlainText().trimmed(), QStringLiteral("Dear Ann, thank you."));
    fgshow->setRow(2);
    // The first letter must be cleared away, not left standing beside a row that has no text.
    QCOMPARE(RT1->toPlainText(), QString());  // no merged letter
    ssTab1->setCurrentIndex(Emails);
    fgshow->setRow(1);
    fgshow->setCol(3);
    emit fgshow->RowColChange();
    // The e-mail's text comes from its "desc" column, which the list itself does not show.
    QCOMPARE(RT1->toPlainText(), QStringLiteral("Hello Ann"));
    ssTab1->setCurrentIndex(Gift);
    emit fgshow->RowColChange();
    // Neither letters nor e-mails are on this page, so moving about in the grid empties the box.
    QCOMPARE(RT1->toPlainText(), QString());
}

void tst_frmCntViewer::reminderMail()
{
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    w.Form_Load();
    w.show();
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(Collections);
    testing::control<QPushButton>(&w, "Email1")->click();
    // A mail that can be made is made without any question or message.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(sandbox.mail.shown.size(), 1);
    const platform::MailMessage mail = sandbox.mail.shown[0];
    // h_email1 holds blanks only and h_email2 is Null: the work address.
    QCOMPARE(mail.to, QStringLiteral("ann@work.example"));
    // "The Lees" is the Name in cnt_user; it signs both the subject and the body.
    QCOMPARE(mail.subject, QStringLiteral("Reminder from The Lees"));
    // The line ends are mixed and compared exactly: a bare \r inside the letter, \r\n around the
    // closing lines. Changing one of them changes what the mail program is given.
    QCOMPARE(mail.body,
             QStringLiteral("Dear, \rMy Computer records indicate that you have borrowed.Please return.\rIn Case You have "
                            "returned borrowed item, please ignore this message.\rThanks & Regards.\rThe Lees\r\n\r\n\r\n"
                            " This message generated by: Olvane Brightfold Software\r\nwww.olvane.example "));
    QVERIFY(sandbox.mail.sent.isEmpty());  // shown, never sent
}

// Each setup runs against the database after the window has loaded. The two messages differ in
// "email" and "Email", so they also tell which of the two cases was met.
void tst_frmCntViewer::reminderWithoutAnAddress_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    QTest::newRow("no address at all") << "UPDATE CNT_MAIN SET h_email1 = NULL, b_email1 = ''"
                                       << "Sorry!Can't send E-Mail reminder, No email id for  this person";
    // The window still shows "Ann Lee" after the rename, so a search by the shown name finds no
    // row. A search by id would have found one.
    QTest::newRow("a name not in the contacts") << "UPDATE CNT_MAIN SET Name = 'Ann Renamed'"
                                                << "Sorry!Can't send E-Mail reminder, No Email id for  this person";
    // An empty message in the data means that nothing at all is asked and no mail is made.
    QTest::newRow("no household to sign it") << "DELETE FROM cnt_user" << "";
}

void tst_frmCntViewer::reminderWithoutAnAddress()
{
    QFETCH(QString, setup);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    w.Form_Load();
    // Placed after Form_Load on purpose: the window keeps the person it loaded, while the reminder
    // has to read the address and the signature afresh.
    h.book.run(setup);
    // The window is never shown here, but click() acts on a button whether it is visible or not.
    testing::control<QPushButton>(&w, "Email1")->click();
    QVERIFY(sandbox.mail.shown.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(sandbox.prompts.asked.isEmpty());
        return;
    }
    QCOMPARE(sandbox.prompts.messages(), QStringList{message});
    QCOMPARE(sandbox.prompts.asked[0].title, QStringLiteral("Olvane"));
    QCOMPARE(sandbox.prompts.asked[0].icon, platform::Prompts::Icon::Information);
}

// All the pictures go into a box of 100 by 100. The longer side becomes 100 and the other follows:
// 640 by 480 gives 100 * 480 / 640 = 75. Small pictures are scaled up too, as a height of 12 from
// 25 at double width would not be.
void tst_frmCntViewer::aspect_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("shown");
    QTest::newRow("wide") << QSize(4000, 1000) << QSize(100, 25);
    QTest::newRow("tall") << QSize(1000, 4000) << QSize(25, 100);
    QTest::newRow("square") << QSize(300, 300) << QSize(100, 100);
    QTest::newRow("photo") << QSize(640, 480) << QSize(100, 75);
    QTest::newRow("upright photo") << QSize(480, 640) << QSize(75, 100);
    // 25 * 100 / 200 is 12.5, and a half goes to the even neighbour, 12. Rounding halves up would
    // give 13.
    QTest::newRow("half to even") << QSize(200, 25) << QSize(100, 12);  // 12.5
    QTest::newRow("empty picture") << QSize(0, 10) << QSize(7, 7);      // left as it was
}

void tst_frmCntViewer::aspect()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, shown);
    // A starting value that no scaled result in the data has, so the empty picture shows that both
    // outputs were left untouched.
    int width = 7;
    int height = 7;
    components::vivaz::GetAspect(picture.width(), picture.height(), 100, 100, width, height);
    QCOMPARE(QSize(width, height), shown);
}

// The title ends at the first point of the last part of the path, so "Ann.at.sea.jpg" gives "Ann"
// and not "Ann.at.sea". Both kinds of slash separate folders.
void tst_frmCntViewer::fileTitle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::newRow("points in the name") << "D:\\Pics\\Ann.at.sea.jpg" << "Ann";
    QTest::newRow("one point") << "D:\\Pics\\Bob.jpg" << "Bob";
    QTest::newRow("our separator") << "/home/me/Pics/Cy.png" << "Cy";
    // The point in "pics.old" must not count: the folder is cut off before the point is looked
    // for.
    QTest::newRow("a point in the folder only") << "/home/me/pics.old/Dee" << "Dee";
    QTest::newRow("no folder") << "Eve.gif" << "Eve";
}

void tst_frmCntViewer::fileTitle()
{
    QFETCH(QString, path);
    QFETCH(QString, title);
    QCOMPARE(components::vivaz::GetFileTitle(path), title);
}

void tst_frmCntViewer::photosFiveARow()
{
    testing::Sandbox sandbox;
    Household h;
    const QString folder = sandbox.driveC() + "/photos/";
    const QList<QSize> sizes{{400, 100}, {100, 400}, {300, 300}, {640, 480}, {50, 50}, {80, 60}};
    // This file does not exist. It stands first in the table, so if it took up a cell, all the
    // others would move by one.
    h.book.run("INSERT INTO ov_p_a_photodata (person, locationmain) VALUES ('Ann Lee', ?)", {folder + "gone.jpg"});
    for (int i = 0; i < sizes.size(); ++i) {
        // Two points in the name, so the caption shows that it stops at the first: "p0.x.png"
        // becomes "p0".
        const QString path = testing::writePicture(folder + QStringLiteral("p%1.x.png").arg(i), sizes[i]);
        // Even pictures name Ann in person, odd ones in person1; both columns have to be searched
        // to reach six.
        h.book.run(i % 2 ? "INSERT INTO ov_p_a_photodata (person1, locationmain) VALUES ('Ann Lee', ?)"
                         : "INSERT INTO ov_p_a_photodata (person, locationmain) VALUES ('Ann Lee', ?)",
                   {path});
    }
    h.book.run("INSERT INTO ov_p_a_photodata (person, locationmain) VALUES ('Bob Adams', ?)",
               {testing::writePicture(folder + "bob.png", QSize(10, 10))});
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *ssTab1 = testing::control<QTabBar>(&w, "ssTab1");
    auto *VScroll2 = testing::control<QScrollBar>(&w, "VScroll2");
    QVERIFY(ssTab1 && VScroll2);
    w.Form_Load();
    w.show();
    ssTab1->setCurrentIndex(Photos);
    QVERIFY(testing::control<QFrame>(&w, "Picture2")->isVisible());
    QVERIFY(!testing::control<ui::FlexGrid>(&w, "fgshow")->isVisible());
    QCOMPARE(photoCells(w).size(), 6);  // the missing file takes no cell
    // Twips. The step to the right is 1540, a cell of 1515 and a gap of 25. The second row starts
    // at 30 + 1485 + 270 + 25 = 1810: the cell, its caption and the same gap.
    const int lefts[] = {30, 1570, 3110, 4650, 6190, 30};
    const int tops[] = {30, 30, 30, 30, 30, 1810};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(photoCells(w)[i]->geometry(), ui::twipsRect(lefts[i], tops[i], 1515, 1485));
        // The caption starts where its cell ends, 1485 below the top, and has the same width.
        QCOMPARE(photoCaptions(w)[i]->geometry(), ui::twipsRect(lefts[i], tops[i] + 1485, 1515, 270));
        QCOMPARE(photoCaptions(w)[i]->text(), QStringLiteral("p%1").arg(i));
        QVERIFY(photoCells(w)[i]->isVisible());
    }
    // The pictures are scaled by the rule that aspect() checks, to fit 100 by 100: 400 by 100
    // becomes 100 by 25.
    QCOMPARE(photoCells(w)[0]->pixmap().size(), QSize(100, 25));
    QCOMPARE(photoCells(w)[1]->pixmap().size(), QSize(25, 100));
    QCOMPARE(photoCells(w)[3]->pixmap().size(), QSize(100, 75));
    QVERIFY(VScroll2->isVisible());
    // The bar's value is the index of the first thumbnail shown, so it runs to 5 for six photos
    // and the last can be brought to the first place.
    QCOMPARE(VScroll2->maximum(), 5);

    // Scrolled by two: thumbnail 2 takes the first place, 7... none past the last.
    VScroll2->setValue(2);
    // Thumbnails before the bar's value are hidden, not deleted, so scrolling back can show them
    // again.
    QVERIFY(!photoCells(w)[0]->isVisible() && !photoCells(w)[1]->isVisible());
    QCOMPARE(photoCells(w)[2]->geometry(), ui::twipsRect(30, 30, 1515, 1485));
    // With two scrolled off, thumbnail 5 is in the fourth place, 5 - 2 = 3 counted from 0, whose
    // left edge is 4650.
    QCOMPARE(photoCells(w)[5]->geometry(), ui::twipsRect(4650, 30, 1515, 1485));
    // Back at 0 the layout has to be exactly the first one, with thumbnail 5 at the start of the
    // second row.
    VScroll2->setValue(0);
    QCOMPARE(photoCells(w)[5]->geometry(), ui::twipsRect(30, 1810, 1515, 1485));

    // Another contact with one photo: the grid holds that one only.
    choosePerson(w, "Bob Adams");
    ssTab1->setCurrentIndex(Photos);
    // findChild finds hidden widgets as well, so Ann's other cells must really be gone by now, not
    // merely out of sight.
    QCOMPARE(photoCells(w).size(), 1);
    QCOMPARE(photoCaptions(w)[0]->text(), QStringLiteral("bob"));
}

void tst_frmCntViewer::everyPhotoReachableByScrolling()
{
    testing::Sandbox sandbox;
    Household h;
    // Far more photos than the panel can show at once, to try the far end of the scroll bar.
    for (int i = 0; i < 130; ++i)
        h.book.run("INSERT INTO ov_p_a_photodata (person, locationmain) VALUES ('Ann Lee', ?)",
                   {testing::writePicture(sandbox.driveC() + QStringLiteral("/many/%1.png").arg(i), QSize(8, 6))});
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *VScroll2 = testing::control<QScrollBar>(&w, "VScroll2");
    QVERIFY(VScroll2);
    w.Form_Load();
    w.show();
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(Photos);
    QCOMPARE(photoCells(w).size(), 130);
    // 130 photos, numbered 0 to 129.
    QCOMPARE(VScroll2->maximum(), 129);
    VScroll2->setValue(VScroll2->maximum());
    QVERIFY(photoCells(w)[129]->isVisible());
    // Just the corner is compared, so the size of 1 by 1 in the expected rectangle has no meaning.
    QCOMPARE(photoCells(w)[129]->geometry().topLeft(), ui::twipsRect(30, 30, 1, 1).topLeft());
}

void tst_frmCntViewer::thumbnailOpensThePhotoWindow()
{
    testing::Sandbox sandbox;
    Household h;
    const QString photo = testing::writePicture(sandbox.driveC() + "/p/one.png", QSize(30, 20));
    h.book.run("INSERT INTO ov_p_a_photodata (person, locationmain) VALUES ('Ann Lee', ?)", {photo});
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    w.Form_Load();
    w.show();
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(Photos);
    QString opened;
    // The photo window is modal, so the click below does not return until it is closed. The timer
    // is set first and fires inside the modal loop, where it notes the path and closes the window.
    // If no such window is active, opened stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto *view = qobject_cast<components::vivaz::frmView *>(QApplication::activeModalWidget())) {
            // The path travels to the photo window through this global, so it tells which photo
            // was asked for.
            opened = components::vivaz::CurPhotoPath;
            view->close();
        }
    });
    QTest::mouseClick(photoCells(w)[0], Qt::LeftButton);
    QCOMPARE(opened, photo);
    QCOMPARE(photoCells(w).size(), 1);
}

void tst_frmCntViewer::saveToDesktopWritesTheFolder()
{
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
    QVERIFY(SSActiveToolBars1);
    w.Form_Load();
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(Gift);
    // desktop() also makes the desktop folder, which the save needs to find; the contact's own
    // folder below it is left for the window to make.
    const QString folder = desktop() + "/Ann Lee";
    SSActiveToolBars1->clickTool("SavetoDesktop");
    // With no folder of that name there yet, nothing has to be asked.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"Ann Lee.txt", "Ann Lee.xlsx"}));
    // The list is a workbook, named as one: a zip package, as programs that go by the
    // name expect of ".xlsx".
    QFile list(folder + "/Ann Lee.xlsx");
    QVERIFY(list.open(QIODevice::ReadOnly));
    // The signature at the head of a zip file. What the workbook holds is not read here.
    QVERIFY(list.read(4) == QByteArray("PK\x03\x04", 4));
    const QString details = readFile(folder + "/Ann Lee.txt");
    QVERIFY(details.endsWith("\r\n"));
    // The last \r\n is cut off first; otherwise split() would give an empty 26th line.
    const QStringList lines = details.chopped(2).split("\r\n");
    QCOMPARE(lines.size(), 25);
    QCOMPARE(lines[0], QStringLiteral("Details of   Ann Lee"));
    QCOMPARE(lines[1], QString(83, '-'));
    QCOMPARE(lines[2], QStringLiteral("Name- Ann Lee"));
    QCOMPARE(lines[3], QStringLiteral("Spouse- Bob Lee"));
    // The six parts of an address are joined by two blanks, with the country ahead of the pin,
    // unlike the order on the card.
    QCOMPARE(lines[9], QStringLiteral("Home Address- 12 High St  Flat 3  Leeds  Yorks  UK  LS1"));
    // Each phone is followed by four blanks, the last one too. Work1 below has one phone and so
    // ends in eight.
    QCOMPARE(lines[10], QStringLiteral("Home Phone- 111    112    "));
    // The three blanks stored in h_email1 are kept, followed by the six that the line has when its
    // addresses are empty, as detailsFileOfEmptyColumns shows.
    QCOMPARE(lines[11], QStringLiteral("Home Email- ") + QString(3 + 6, ' '));
    QCOMPARE(lines[12], QStringLiteral("Work1 Address- 1 Mill Rd    York      YO1"));
    QCOMPARE(lines[13], QStringLiteral("Work1 Phone- 221        "));
    // Empty parts keep their separators: one empty part after the street gives four blanks, and
    // two after York give six.
    QCOMPARE(lines[14], QStringLiteral("Work Email- ann@work.example     "));
    QCOMPARE(lines[15], QStringLiteral("Work2 Address- 9 Dock St") + QString(10, ' '));
    QCOMPARE(lines[16], QStringLiteral("Work2 Phone- 331        "));
    // The street is followed by five empty parts, so five separators of two blanks.
    QCOMPARE(lines[19], QStringLiteral("Birthday- ") + QLocale().toString(QDate(1970, 3, 5), QLocale::ShortFormat));
    QCOMPARE(lines[22], QStringLiteral("Kid1- Cy      ") + QLocale().toString(QDate(2001, 11, 30), QLocale::ShortFormat));
    QCOMPARE(lines[24], QStringLiteral("Kid3- ") + QString(6, ' '));

    // A toolbar ID in another case is no tool.
    QFile::remove(folder + "/Ann Lee.txt");
    // The text file was removed just before, so a save started by this ID would show up as a new
    // file. The ID is sent directly, as the toolbar would send it for a tool of that name.
    SSActiveToolBars1->toolClick("savetodesktop");
    QVERIFY(!QFile::exists(folder + "/Ann Lee.txt"));
}

void tst_frmCntViewer::saveToDesktopKeepsWhatIsThere()
{
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
    QVERIFY(SSActiveToolBars1);
    w.Form_Load();
    const QString folder = desktop() + "/Ann Lee";
    QDir().mkpath(folder);
    // One file that the save does not write, and below it one whose name it does use, so both
    // kinds can be followed through No and Yes.
    QFile own(folder + "/mine.doc");
    QVERIFY(own.open(QIODevice::WriteOnly));
    own.write("the user's own");
    own.close();
    QFile earlier(folder + "/Ann Lee.txt");
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("earlier save");
    earlier.close();

    // The answer has to be queued before the click, because the question is asked and answered
    // while clickTool runs.
    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::No);
    SSActiveToolBars1->clickTool("SavetoDesktop");
    QCOMPARE(sandbox.prompts.asked.size(), 1);
    QCOMPARE(sandbox.prompts.asked[0].buttons, platform::Prompts::Buttons::YesNo);
    // After No nothing is written: the earlier text is unchanged and no workbook appears, so the
    // question comes before the first file.
    QCOMPARE(readFile(folder + "/Ann Lee.txt"), QStringLiteral("earlier save"));
    QVERIFY(!QFile::exists(folder + "/Ann Lee.xlsx"));

    sandbox.prompts.answers.enqueue(platform::Prompts::Answer::Yes);
    SSActiveToolBars1->clickTool("SavetoDesktop");
    // After Yes the save's own two files are written, replacing the earlier text, but the folder
    // is not emptied first.
    QVERIFY(readFile(folder + "/Ann Lee.txt").startsWith("Details of   Ann Lee\r\n"));
    QVERIFY(QFile::exists(folder + "/Ann Lee.xlsx"));
    QCOMPARE(readFile(folder + "/mine.doc"), QStringLiteral("the user's own"));
}

void tst_frmCntViewer::saveToDesktopNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("folder");   // made on the desktop; empty: none
    QTest::addColumn<QString>("message");  // asked; empty: none
    QTest::newRow("a path upwards") << "../x" << ".._x" << "";
    QTest::newRow("separators and a drive") << "C:\\Users/Ann" << "C__Users_Ann" << "";
    // A name of nothing but points and blanks cannot be mended by replacing separators, so it is
    // refused, with the name quoted in the message.
    QTest::newRow("the folder above") << ".." << "" << "\"..\" cannot be the name of a folder.";
    QTest::newRow("points and blanks") << " . " << "" << "\" . \" cannot be the name of a folder.";
    QTest::newRow("nobody chosen") << "" << "" << "Please select person";
}

void tst_frmCntViewer::saveToDesktopNames()
{
    QFETCH(QString, name);
    QFETCH(QString, folder);
    QFETCH(QString, message);
    testing::Sandbox sandbox;
    Household h;
    // Written before Form_Load, so that the window loads the odd name as it would any other.
    h.book.run("UPDATE CNT_MAIN SET Name = ? WHERE id = ?", {name, h.ann});
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    w.Form_Load();
    QCOMPARE(testing::control<QLabel>(&w, "lblname")->text(), name);
    // Called before the listing of the parent folder below, because it makes the desktop there;
    // the other way round, the two listings would differ by that folder.
    const QString top = desktop();
    // Everything beside the desktop, hidden entries included. Compared again after the save, it
    // shows whether something was written one level too high.
    const QStringList outsideBefore = QDir(top + "/..").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool("SavetoDesktop");
    QCOMPARE(sandbox.prompts.messages(), message.isEmpty() ? QStringList{} : QStringList{message});
    QCOMPARE(QDir(top).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
             folder.isEmpty() ? QStringList{} : QStringList{folder});
    QCOMPARE(QDir(top + "/..").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), outsideBefore);
    // The files inside take the cleaned name too, so the separators are gone from them as well.
    if (!folder.isEmpty())
        QCOMPARE(QDir(top + "/" + folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{folder + ".txt", folder + ".xlsx"}));
}

void tst_frmCntViewer::saveToDesktopWithoutADesktopSaysSo()
{
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    w.Form_Load();
    // Asked for directly and not through desktop(), which would make the folder.
    const QString missing = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QVERIFY(!QFileInfo::exists(missing));
    testing::control<ui::ToolBars>(&w, "SSActiveToolBars1")->clickTool("SavetoDesktop");
    QCOMPARE(sandbox.prompts.messages(), QStringList{"There is no desktop folder to save to."});
    // The save must say that the folder is absent, not make one of its own.
    QVERIFY(!QFileInfo::exists(missing));
}

void tst_frmCntViewer::detailsFileOfEmptyColumns()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    // Name is the only column given and it is Null, so the text is built from a row with hardly
    // anything in it.
    const qint32 id = book.add({{"Name", QVariant()}});
    // There is no window in this test to open the database, so the connection is opened here
    // before contactRow is asked.
    QVERIFY(components::vivaz::OpenAdoConnection(book.path));
    const auto row = components::vivaz::contactRow("SELECT * FROM cnt_main WHERE id = ?", {id});
    QVERIFY(row);
    const QStringList lines = components::vivaz::detailsText(*row).chopped(2).split("\r\n");
    // Null columns leave their lines in place: the file has 25 lines whatever the contact holds.
    QCOMPARE(lines.size(), 25);
    QCOMPARE(lines[0], QStringLiteral("Details of   "));
    QCOMPARE(lines[2], QStringLiteral("Name- "));
    // Six empty parts with five separators of two blanks. The phone line below has two empty
    // phones with four blanks each.
    QCOMPARE(lines[9], QStringLiteral("Home Address- ") + QString(10, ' '));
    QCOMPARE(lines[10], QStringLiteral("Home Phone- ") + QString(8, ' '));
    QCOMPARE(lines[11], QStringLiteral("Home Email- ") + QString(6, ' '));
    QCOMPARE(lines[14], QStringLiteral("Work Email- ") + QString(5, ' '));
    QCOMPARE(lines[23], QStringLiteral("Kid2- ") + QString(6, ' '));
}

// The report is for the person shown: the one the window opened on, then the one
// picked; a blank window has nobody to report on.
void tst_frmCntViewer::detailedReportForThePersonShown()
{
    testing::Sandbox sandbox;
    Household h;
    // Presses the report button and gives back the bookmarks of all the pages, or "<no report>" if
    // no report window came up.
    const auto report = [](frmCntViewer &w) {
        auto *SSActiveToolBars1 = testing::control<ui::ToolBars>(&w, "SSActiveToolBars1");
        QStringList contents;
        bool shown = false;
        // Set before the click, since the report window is modal and holds up the click until it
        // is closed. The bookmarks are copied before close(), while the viewer still has its
        // document.
        QTimer::singleShot(0, [&] {
            if (auto *r = qobject_cast<components::vivaz::ContAddFullFirstNameWise *>(QApplication::activeModalWidget())) {
                shown = true;
                for (const auto &page : testing::control<report::ReportViewer>(r, "arv")->document().pages)
                    contents << page.bookmarks;
                r->close();
            }
        });
        // A real press on the tool's own button, so it also has to be in sight and enabled; the
        // callers wait until the window is exposed.
        QTest::mouseClick(SSActiveToolBars1->widgetForAction(SSActiveToolBars1->tool("DetailedReport")), Qt::LeftButton);
        // When no report opens, no modal loop has run and the timer is still waiting. It has to
        // fire here, while the variables it holds by reference exist and before shown is read.
        QApplication::processEvents();
        return shown ? contents : QStringList{"<no report>"};
    };

    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *DBCombo1 = testing::control<QComboBox>(&w, "DBCombo1");
    QVERIFY(DBCombo1);
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // One bookmark from the group and one from the contact, both with the first name.
    QCOMPARE(report(w), (QStringList{"Ann", "Ann"}));

    QTest::mouseClick(testing::control<QPushButton>(&w, "Lbl2"), Qt::LeftButton);
    QVERIFY(DBCombo1->isVisible());
    DBCombo1->setFocus();
    // Typed and confirmed with Return, the other way to choose a person beside picking from the
    // list as choosePerson does.
    QTest::keyClicks(DBCombo1, "Bob Adams");
    QTest::keyClick(DBCombo1, Qt::Key_Return);
    QCOMPARE(testing::control<QLabel>(&w, "lblname")->text(), QStringLiteral("Bob Adams"));
    QCOMPARE(report(w), (QStringList{"Bob", "Bob"}));

    // Back to nobody, or the second window would open on Ann.
    components::vivaz::CurVivazId = 0;
    frmCntViewer blank;
    blank.Form_Load();
    blank.show();
    QVERIFY(QTest::qWaitForWindowExposed(&blank));
    QCOMPARE(report(blank), QStringList{"<no report>"});
}

// Every control of the window in sight, "View Mode" and the letter panel at the right
// edge too, and the button under the close box says what it does.
void tst_frmCntViewer::everyControlInSight()
{
    testing::Sandbox sandbox;
    Household h;
    components::vivaz::CurVivazId = h.ann;
    frmCntViewer w;
    auto *SSCommand2 = testing::control<QPushButton>(&w, "SSCommand2");
    auto *SSSplash1 = testing::control<QFrame>(&w, "SSSplash1");
    QVERIFY(SSCommand2 && SSSplash1);
    w.Form_Load();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const char *name : {"Label13", "Frame1", "SSActiveToolBars1", "SSCommand2"}) {
        const QWidget *c = testing::control<QWidget>(&w, name);
        // Measured against the window and against the panel, because a control can lie within the
        // window and still be cut off by the panel's edge. mapTo needs the target to be an
        // ancestor, so a control added to the list must lie inside SSSplash1.
        const QRect inWindow(c->mapTo(&w, QPoint(0, 0)), c->size());
        const QRect inPanel(c->mapTo(SSSplash1, QPoint(0, 0)), c->size());
        QVERIFY2(w.rect().contains(inWindow) && SSSplash1->rect().contains(inPanel), qPrintable(c->objectName()));
        // A control narrower than its size hint would have its text cut off, even when its frame
        // is fully in sight.
        QVERIFY2(c->width() >= c->sizeHint().width(), qPrintable(c->objectName()));
    }
    QVERIFY(!SSCommand2->text().isEmpty());
}

// Makes the QApplication that the widgets need and runs the slots in the order they are declared.
QTEST_MAIN(tst_frmCntViewer)
#include "tst_frmCntViewer.moc"
