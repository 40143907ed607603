/*
 * Drives the contact picker FrmCntAdd through its own widgets, found by object name, and checks
 * the pane, the prompts and the component's shared Cur variables. Except where the database is
 * meant to be missing, a test makes the Sandbox, then the ContactBook, which resets those
 * variables and sets the database path, then the window, and calls Form_Load() before it uses the
 * list. A click on a grid row fills the detail pane; cmdslok hands the pane's contact back in the
 * shared variables and closes the window. TabSelect switches between the database and two outside
 * sources, fed from the sandbox's cards or from vCard files.
 */
#include "components/vivaz/FrmCntAdd.h"
#include "components/vivaz/basVivaz.h"
#include "common/ui/FlexGrid.h"
#include "common/ui/Twips.h"
#include "contactBook.h"
#include "testutils.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

using components::vivaz::FrmCntAdd;

namespace {

// Row ids as the database gave them, for comparison with lblid and CurVivazId. Their values are
// not fixed, so tests must not assume an order.
struct Ids {
    qint32 ann = 0, sam = 0, zoe = 0, pat = 0, bob = 0;
};

// Five contacts; Ann has both work sets filled differently, so a window that mixes
// them shows it.
Ids fillBook(testing::ContactBook &book)
{
    Ids ids;
    // The telephone numbers tell the sets apart: 11x belong to home, 22x to the w_ columns and 331
    // to the b_ columns. A value from the wrong set is then visible in a failed comparison.
    ids.ann = book.add({{"Name", "Ann Lee"}, {"First", "Ann"}, {"Last", "Lee"}, {"Company", "Acme Ltd"},
                        {"category1", "Friends"}, {"category2", "School"}, {"Priority", "2"},
                        {"h_add1", "12 High St"}, {"h_add2", "Flat 3"}, {"h_city", "Leeds"}, {"h_state", "Yorks"},
                        {"h_pin", "LS1"}, {"h_country", "UK"}, {"h_std", "0113"}, {"h_ph1", "111"}, {"h_ph2", "112"},
                        {"h_ph3", "113"}, {"w_add1", "1 Mill Rd"}, {"w_add2", "Unit 4"}, {"w_city", "York"},
                        {"w_State", "N Yorks"}, {"w_pin", "YO1"}, {"w_country", "UK"}, {"w_std", "01904"},
                        {"w_Ph1", "221"}, {"w_Ph2", "222"}, {"w_ph3", "223"}, {"b_add1", "9 Dock St"},
                        {"b_city", "Hull"}, {"B_Ph1", "331"}, {"Mobile", "0777"}, {"fax", "444"},
                        {"h_email1", "ann@home.example"}, {"b_email1", "ann@work.example"}, {"h_web", "ann.example"},
                        {"Spouse", "Bob Lee"}, {"SP_Mobile", "0788"}});
    // The blanks around the name and address are deliberate: they put Sam first in a list by name
    // and show where values are trimmed and where they are not.
    ids.sam = book.add({{"Name", "  Sam Smith  "}, {"First", "Sam"}, {"Last", "Smith"}, {"h_add1", " 7 Low Rd "}});
    // Company is an explicit Null here, so that reading a Null into the pane is covered too.
    ids.zoe = book.add({{"Name", "Zoe Stone"}, {"First", "Zoe"}, {"Last", "Stone"}, {"Company", QVariant()}});
    // Apostrophes in both name and company would break a statement that pasted them into its text
    // unescaped.
    ids.pat = book.add({{"Name", "Pat O'Brien"}, {"First", "Pat"}, {"Last", "O'Brien"}, {"Company", "Pat's Bank"}});
    ids.bob = book.add({{"Name", "Bob Adams"}, {"First", "Bob"}, {"Last", "Adams"}});
    return ids;
}

// The texts of the grid's shown columns, row by row, the shown cells of a row joined
// by a blank.
QStringList shownRows(const ui::FlexGrid *grid)
{
    QStringList rows;
    // Row 0 holds the column titles, so contacts start at row 1 and a list without contacts gives
    // an empty result.
    for (int r = 1; r < grid->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->Cols(); ++c)
            if (!grid->ColHidden(c))
                cells << grid->TextMatrix(r, c);
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

QStringList shownTitles(const ui::FlexGrid *grid)
{
    QStringList titles;
    // Trimmed because a title may carry blanks that only serve to widen its column.
    for (int c = 0; c < grid->Cols(); ++c)
        if (!grid->ColHidden(c))
            titles << grid->TextMatrix(0, c).trimmed();
    return titles;
}

// The texts the user reads in the window's labels and boxes of those names.
QStringList textsOf(QWidget &w, const QStringList &names)
{
    QStringList texts;
    // Reading the "text" property works for labels and line edits alike, so the caller need not
    // know which kind a name belongs to.
    for (const QString &name : names)
        texts << testing::control<QWidget>(&w, name)->property("text").toString();
    return texts;
}

// Makes the row current and clicks it, as the user does.
void clickRow(FrmCntAdd &w, int row)
{
    auto *fg1 = testing::control<ui::FlexGrid>(&w, "fg1");
    fg1->setRow(row);
    // A list may begin with hidden columns, so the click goes to the first column the user could
    // really hit.
    for (int c = 0; c < fg1->Cols(); ++c)
        if (!fg1->ColHidden(c)) {
            fg1->setCol(c);
            break;
        }
    // The signal is emitted directly, which needs no mouse position and works while the window is
    // not shown.
    emit fg1->clicked(fg1->currentIndex());
}

// Gives the grid row of the first contact whose shown text contains the given one, or -1. The list
// index is raised by one for the title row; "Sam Smith" also finds the entry stored with blanks
// around it.
int rowOf(FrmCntAdd &w, const QString &text)
{
    const QStringList rows = shownRows(testing::control<ui::FlexGrid>(&w, "fg1"));
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].contains(text))
            return i + 1;
    return -1;
}

// Builds an outside contact. Without first and last name only the full name is set, which matters
// because the two outside lists take their names from different fields.
platform::ContactCard card(const QString &fullName, const QString &first = QString(), const QString &last = QString())
{
    platform::ContactCard c;
    c.fullName = fullName;
    c.firstName = first;
    c.lastName = last;
    return c;
}

}  // namespace

// Each test builds its own sandbox and window, so none relies on what another left behind and they
// can run singly.
class tst_FrmCntAdd : public QObject {
    Q_OBJECT

private slots:
    void opensOnEveryContactByName();
    void searches_data();
    void searches();
    void fieldTabKeepsTheLetterTab();
    void confirmWithoutAContactShown();
    void confirmHandsBackTheChosenAddress_data();
    void confirmHandsBackTheChosenAddress();
    void nameTrimmedOtherValuesAsShown();
    void homeAddressLinesCutTo40();
    void paneClearedBetweenContacts();
    void photoShownOrItsNotice();
    void outlookListsTheVCards();
    void blankPaneWithARowCaptionForEachValue();
    void outsideSourceWithoutContactsSaysWhere_data();
    void outsideSourceWithoutContactsSaysWhere();
    void confirmFromAnOutsideListNeedsAContactShown();
    void outlookExpressRowsCarryTheDetails();
    void backToTheDatabaseListsByName();
    void emptyListIgnoresClicks();
    void missingDatabaseDoesNotLoad();
};

void tst_FrmCntAdd::opensOnEveryContactByName()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    FrmCntAdd w;
    // The controls exist once the window is constructed; Form_Load() fills them. Pointers taken
    // before it therefore stay usable after it.
    auto *fg1 = testing::control<ui::FlexGrid>(&w, "fg1");
    auto *Tabs1 = testing::control<QTabBar>(&w, "Tabs1");
    QVERIFY(fg1 && Tabs1);
    QVERIFY(w.Form_Load());
    // Sam comes first because his stored name begins with blanks, which sort before letters; the
    // list shows it untrimmed.
    QCOMPARE(shownRows(fg1), (QStringList{"  Sam Smith  ", "Ann Lee", "Bob Adams", "Pat O'Brien", "Zoe Stone"}));
    QCOMPARE(shownTitles(fg1), QStringList{"Name"});
    // "Name" and 28 blanks: the blanks widen the column and do not show.
    QCOMPARE(fg1->TextMatrix(0, 1), QStringLiteral("Name"));
    // The width has to be measured in the grid's own font, as the number of pixels for the 32
    // characters depends on it. The grid counts in twips, hence the conversion.
    QFont gridFont(fg1->FontName());
    gridFont.setPointSizeF(fg1->FontSize());
    const QFontMetrics metrics(gridFont);
    QVERIFY(fg1->ColWidth(1) >= ui::pixelsToTwips(metrics.horizontalAdvance(QStringLiteral("Name") + QString(28, ' '))));
    QCOMPARE(fg1->ColWidth(0), 0);
    QVERIFY(testing::control<QRadioButton>(&w, "OptHome")->isChecked());
    QVERIFY(Tabs1->isEnabled() && testing::control<QTabBar>(&w, "ssTab1")->isEnabled());
    // "All" and 26 letters, so the index of a letter tab is its place in the alphabet: "Z" is 26.
    QCOMPARE(Tabs1->count(), 27);
    QCOMPARE(Tabs1->tabText(0), QStringLiteral("All"));
    QCOMPARE(Tabs1->tabText(26), QStringLiteral("Z"));
    // Nothing is shown in the pane before the user chooses a row.
    QCOMPARE(components::vivaz::CurVivazId, 0);
}

void tst_FrmCntAdd::searches_data()
{
    QTest::addColumn<int>("field");  // tab of ssTab1
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("titles");
    // The field searched comes first in the row, so a search by last name shows "Smith Sam", not
    // "Sam Smith".
    QTest::newRow("last names beginning with S") << 2 << "S" << QStringList{"Smith Sam", "Stone Zoe"}
                                                 << QStringList{"Last", "First"};
    QTest::newRow("first names beginning with a") << 1 << "A" << QStringList{"Ann Lee"} << QStringList{"First", "Last"};
    QTest::newRow("names beginning with P") << 0 << "P" << QStringList{"Pat O'Brien"} << QStringList{"Name"};
    // Sam takes his alphabetical place here, unlike in the list by name, because his last name is
    // stored without blanks.
    QTest::newRow("all last names") << 2 << "All" << QStringList{"Adams Bob", "Lee Ann", "O'Brien Pat", "Smith Sam", "Stone Zoe"}
                                    << QStringList{"Last", "First"};
    // No match leaves the title row alone, and the titles must still be right.
    QTest::newRow("a letter nobody has") << 0 << "Q" << QStringList{} << QStringList{"Name"};
}

void tst_FrmCntAdd::searches()
{
    QFETCH(int, field);
    QFETCH(QString, letter);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, titles);
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    FrmCntAdd w;
    auto *Tabs1 = testing::control<QTabBar>(&w, "Tabs1");
    auto *fg1 = testing::control<ui::FlexGrid>(&w, "fg1");
    QVERIFY(Tabs1 && fg1);
    QVERIFY(w.Form_Load());
    // The field has to be chosen before the letter: changing the field lists every contact again,
    // so the other order would lose the letter's filter.
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(field);
    for (int i = 0; i < Tabs1->count(); ++i)
        if (Tabs1->tabText(i) == letter) {
            if (Tabs1->currentIndex() == i)
                Tabs1->setCurrentIndex(1);  // a letter first, so that choosing "All" is a change
            Tabs1->setCurrentIndex(i);
        }
    QCOMPARE(shownRows(fg1), rows);
    QCOMPARE(shownTitles(fg1), titles);
}

void tst_FrmCntAdd::fieldTabKeepsTheLetterTab()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    FrmCntAdd w;
    auto *Tabs1 = testing::control<QTabBar>(&w, "Tabs1");
    auto *fg1 = testing::control<ui::FlexGrid>(&w, "fg1");
    QVERIFY(Tabs1 && fg1);
    QVERIFY(w.Form_Load());
    Tabs1->setCurrentIndex(26);  // "Z"
    // The list is narrowed first; otherwise the full list expected after the change of field would
    // prove nothing.
    QCOMPARE(shownRows(fg1), QStringList{"Zoe Stone"});
    testing::control<QTabBar>(&w, "ssTab1")->setCurrentIndex(1);  // "First": every contact, by first name
    QCOMPARE(shownRows(fg1), (QStringList{"Ann Lee", "Bob Adams", "Pat O'Brien", "Sam Smith", "Zoe Stone"}));
    // The letter tab stays on "Z" although the list now holds everyone: the two are not kept in
    // step when the field changes.
    QCOMPARE(Tabs1->tabText(Tabs1->currentIndex()), QStringLiteral("Z"));
}

void tst_FrmCntAdd::confirmWithoutAContactShown()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    // Set after the book is made, because its constructor clears the variable. A refused
    // confirmation must leave an earlier pick alone.
    components::vivaz::CurPersonName = QStringLiteral("Earlier");
    FrmCntAdd w;
    QVERIFY(w.Form_Load());
    w.show();
    testing::control<QPushButton>(&w, "cmdslok")->click();
    // The sandbox records prompts instead of showing them, so click() returns and the message can
    // be read here.
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Select Person From Grid"});
    QCOMPARE(sandbox.prompts.asked[0].buttons, platform::Prompts::Buttons::OK);
    QVERIFY(w.isVisible());
    QVERIFY(!w.picked());
    QCOMPARE(components::vivaz::CurPersonName, QStringLiteral("Earlier"));
}

void tst_FrmCntAdd::confirmHandsBackTheChosenAddress_data()
{
    QTest::addColumn<bool>("work");
    QTest::addColumn<QStringList>("picked");  // phones 1-3, address lines, city, state, pin, country
    // The order of these values must match the list compared in the test. They come from the h_
    // columns.
    QTest::newRow("home") << false << QStringList{"111", "112", "113", "12 High St", "Flat 3", "Leeds", "Yorks", "LS1", "UK"};
    // One work address with its own telephones, never one set's address with the
    // other's telephones.
    QTest::newRow("work") << true
                          << QStringList{"221", "222", "223", "1 Mill Rd", "Unit 4", "York", "N Yorks", "YO1", "UK"};
}

void tst_FrmCntAdd::confirmHandsBackTheChosenAddress()
{
    QFETCH(bool, work);
    QFETCH(QStringList, picked);
    testing::Sandbox sandbox;
    testing::ContactBook book;
    const Ids ids = fillBook(book);
    FrmCntAdd w;
    QVERIFY(w.Form_Load());
    // Shown first, so that being invisible after the confirmation means the window closed.
    w.show();
    clickRow(w, rowOf(w, "Ann Lee"));
    QCOMPARE(testing::control<QLabel>(&w, "lblid")->text(), QString::number(ids.ann));
    QCOMPARE(components::vivaz::CurVivazId, ids.ann);  // shown, not yet confirmed
    // The address is chosen after the contact is already in the pane, so the choice has to take
    // effect at confirmation and not when the row is clicked.
    testing::control<QRadioButton>(&w, work ? "OptWork" : "OptHome")->setChecked(true);
    testing::control<QPushButton>(&w, "cmdslok")->click();
    QVERIFY(w.picked());
    QVERIFY(!w.isVisible());
    using namespace components::vivaz;
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{CurPhone1, CurPhone2, CurPhone3, CurAddress1, CurAddress2, CurCity, CurState, CurPin, CurCountry}),
             picked);
    QCOMPARE(CurPersonName, QStringLiteral("Ann Lee"));
    QCOMPARE(CurCompany, QStringLiteral("Acme Ltd"));
    QCOMPARE(CurMobile, QStringLiteral("0777"));
    QCOMPARE(CurVivazId, ids.ann);
    // A successful confirmation asks and reports nothing.
    QVERIFY(sandbox.prompts.asked.isEmpty());
    // The connection goes with the window.
    QVERIFY(!components::vivaz::ContactConnection);
}

void tst_FrmCntAdd::nameTrimmedOtherValuesAsShown()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    FrmCntAdd w;
    QVERIFY(w.Form_Load());
    clickRow(w, rowOf(w, "Sam Smith"));
    // The pane shows the name as stored, blanks included; they are dropped only when the name is
    // handed back.
    QCOMPARE(testing::control<QLabel>(&w, "lblname")->text(), QStringLiteral("  Sam Smith  "));
    testing::control<QPushButton>(&w, "cmdslok")->click();
    QCOMPARE(components::vivaz::CurPersonName, QStringLiteral("Sam Smith"));
    QCOMPARE(components::vivaz::CurAddress1, QStringLiteral(" 7 Low Rd "));
}

void tst_FrmCntAdd::homeAddressLinesCutTo40()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    // 45 characters: four times ten digits and then ABCDE, so a cut at 40 loses exactly the
    // letters.
    const QString line = QStringLiteral("1234567890123456789012345678901234567890ABCDE");
    book.add({{"Name", "Long Address"}, {"h_add1", line}, {"w_add1", line}});
    FrmCntAdd w;
    QVERIFY(w.Form_Load());
    clickRow(w, 1);
    QCOMPARE(testing::control<QLineEdit>(&w, "txtadd1")->text(), line.left(40));
    // Only the home line is cut; the work line with the same text keeps all 45 characters.
    QCOMPARE(testing::control<QLineEdit>(&w, "txtbadd1")->text(), line);
    testing::control<QPushButton>(&w, "cmdslok")->click();
    // Home is the choice on opening, and what is handed back is the shortened line from the pane,
    // not the stored one.
    QCOMPARE(components::vivaz::CurAddress1, line.left(40));
}

void tst_FrmCntAdd::paneClearedBetweenContacts()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    FrmCntAdd w;
    QVERIFY(w.Form_Load());
    clickRow(w, rowOf(w, "Ann Lee"));
    // Makes sure that Ann's values really are in the pane; without that, finding it empty for Zoe
    // would prove nothing.
    QCOMPARE(testing::control<QLineEdit>(&w, "txtadd2")->text(), QStringLiteral("Flat 3"));
    QCOMPARE(testing::control<QLineEdit>(&w, "txtcompany")->text(), QStringLiteral("Acme Ltd"));
    clickRow(w, rowOf(w, "Zoe Stone"));
    QCOMPARE(testing::control<QLabel>(&w, "lblname")->text(), QStringLiteral("Zoe Stone"));
    // Nothing of Ann stays behind: Zoe has no company (Null), no address, no phones.
    for (QLineEdit *box : testing::control<QFrame>(&w, "SSSplash1")->findChildren<QLineEdit *>())
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName() + ": " + box->text()));
    // These values stand in labels, which the search for line edits above does not find.
    for (const char *name : {"dtcmbcate", "dtcmbsubcate", "cmbpriority", "dtcmbcity", "dtcmbbcity", "lblspmobile"})
        QVERIFY2(testing::control<QLabel>(&w, name)->text().isEmpty(), name);
    // Zoe, picked with her work address, hands back none of Ann's values.
    testing::control<QRadioButton>(&w, "OptWork")->setChecked(true);
    testing::control<QPushButton>(&w, "cmdslok")->click();
    // Empty values overwrite the shared variables as well, so a caller never gets parts of two
    // contacts.
    QCOMPARE(components::vivaz::CurAddress1, QString());
    QCOMPARE(components::vivaz::CurPhone1, QString());
    QCOMPARE(components::vivaz::CurMobile, QString());
}

void tst_FrmCntAdd::photoShownOrItsNotice()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    const QString photo = testing::writePicture(sandbox.driveC() + "/photos/ann.png", QSize(40, 30));
    // The names begin with A, B and C so that the list by name puts them in rows 1, 2 and 3.
    book.add({{"Name", "A With Photo"}, {"photloc", photo}});
    // The path is stored but no file is there, which must end like having no path at all.
    book.add({{"Name", "B Missing Photo"}, {"photloc", sandbox.driveC() + "/photos/gone.png"}});
    book.add({{"Name", "C No Photo"}});
    FrmCntAdd w;
    auto *Image1 = testing::control<QLabel>(&w, "Image1");
    auto *lblPhoto = testing::control<QLabel>(&w, "lblPhoto");
    QVERIFY(Image1 && lblPhoto);
    QVERIFY(w.Form_Load());
    // A child of a window that is not shown is never visible, so the visibility checks need this.
    w.show();
    clickRow(w, 1);
    QVERIFY(Image1->isVisible());
    QVERIFY(!lblPhoto->isVisible());
    // The label holds the picture at its own size, 40 x 30, not scaled.
    QCOMPARE(Image1->pixmap().size(), QSize(40, 30));
    // Row 2 follows a contact with a photo, so the old picture has to be taken away, not just left
    // without a successor.
    for (int row : {2, 3}) {
        clickRow(w, row);
        QVERIFY(!Image1->isVisible());
        QVERIFY(lblPhoto->isVisible());
        QCOMPARE(lblPhoto->text(), QStringLiteral("Link Photo Not Available"));
    }
}

void tst_FrmCntAdd::outlookListsTheVCards()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    const Ids ids = fillBook(book);
    // Quotation marks in the name, and an ampersand in the company below, have to reach the list
    // and the pane unchanged.
    platform::ContactCard kim = card("Kim \"KJ\" Jones", "Kim", "Jones");
    kim.company = "Jones & Co";
    kim.categories = "Work";
    kim.homeStreet = "4 Oak Lane";
    kim.homeCity = "Derby";
    kim.homePostalCode = "DE1";
    kim.homeCountry = "UK";
    kim.workCity = "Nottingham";
    kim.homePhone = "555";
    kim.workPhone = "666";
    kim.mobile = "0799";
    kim.email1 = "kim@work.example";
    kim.email2 = "kim@home.example";
    // The middle card has no name. This source leaves it out, while the one on tab 2 lists it.
    sandbox.contacts.cards = {card("Al Brown"), card(QString()), kim};
    FrmCntAdd w;
    auto *fg1 = testing::control<ui::FlexGrid>(&w, "fg1");
    QVERIFY(fg1);
    QVERIFY(w.Form_Load());
    // Ann is shown first so that the checks below can tell whether anything of hers stays in the
    // pane.
    clickRow(w, rowOf(w, "Ann Lee"));
    testing::control<QTabBar>(&w, "TabSelect")->setCurrentIndex(1);
    QCOMPARE(shownRows(fg1), (QStringList{"Al Brown", "Kim \"KJ\" Jones"}));
    QCOMPARE(shownTitles(fg1), QStringList{"Name"});
    QVERIFY(!testing::control<QTabBar>(&w, "Tabs1")->isEnabled());
    QVERIFY(!testing::control<QTabBar>(&w, "ssTab1")->isEnabled());

    // Row 2 is Kim: the card without a name has taken no row.
    clickRow(w, 2);
    QCOMPARE(testing::control<QLabel>(&w, "lblname")->text(), QStringLiteral("Kim \"KJ\" Jones"));
    QCOMPARE(testing::control<QLineEdit>(&w, "txtcompany")->text(), QStringLiteral("Jones & Co"));
    QCOMPARE(testing::control<QLabel>(&w, "dtcmbcate")->text(), QStringLiteral("Work"));
    // This source joins the home address into one line: street, city, postal code and country. The
    // state is empty on this card and leaves no stray comma behind.
    QCOMPARE(testing::control<QLineEdit>(&w, "txtadd1")->text(), QStringLiteral("4 Oak Lane, Derby, DE1, UK"));
    QCOMPARE(testing::control<QLabel>(&w, "dtcmbcity")->text(), QStringLiteral("Derby"));
    QCOMPARE(testing::control<QLabel>(&w, "dtcmbbcity")->text(), QStringLiteral("Nottingham"));
    QCOMPARE(testing::control<QLineEdit>(&w, "txtph1")->text(), QStringLiteral("555"));
    QCOMPARE(testing::control<QLineEdit>(&w, "txtbph1")->text(), QStringLiteral("666"));
    // On this tab the first e-mail address goes to the work box and the second to the home box;
    // tab 2 does it the other way round.
    QCOMPARE(testing::control<QLineEdit>(&w, "txtbemail1")->text(), QStringLiteral("kim@work.example"));
    QCOMPARE(testing::control<QLineEdit>(&w, "txtemail1")->text(), QStringLiteral("kim@home.example"));
    QCOMPARE(testing::control<QLineEdit>(&w, "txtadd2")->text(), QString());  // Ann's second line is gone

    testing::control<QPushButton>(&w, "cmdslok")->click();
    QVERIFY(w.picked());
    QCOMPARE(components::vivaz::CurPersonName, QStringLiteral("Kim \"KJ\" Jones"));
    // The joined line is handed back as a single address line, just as the pane shows it.
    QCOMPARE(components::vivaz::CurAddress1, QStringLiteral("4 Oak Lane, Derby, DE1, UK"));
    QCOMPARE(components::vivaz::CurMobile, QStringLiteral("0799"));
    QCOMPARE(components::vivaz::CurVivazId, ids.ann);  // an outside contact has no id of ours
}

// Before a contact is chosen the pane holds nothing that reads as a contact, and
// each value of the address part stands level with the caption of its row.
void tst_FrmCntAdd::blankPaneWithARowCaptionForEachValue()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    FrmCntAdd w;
    auto *SSSplash1 = testing::control<QFrame>(&w, "SSSplash1");
    auto *Picture1 = testing::control<QFrame>(&w, "Picture1");
    auto *TabSelect = testing::control<QTabBar>(&w, "TabSelect");
    auto *Tabs1 = testing::control<QTabBar>(&w, "Tabs1");
    QVERIFY(SSSplash1 && Picture1 && TabSelect && Tabs1);
    QVERIFY(w.Form_Load());
    w.show();
    // Positions are compared below, and they are settled only once the window has been laid out
    // and exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (QWidget *field : SSSplash1->findChildren<QWidget *>()) {
        // Picture1 and its contents are passed over, and so is anything the user cannot see.
        if (field == Picture1 || Picture1->isAncestorOf(field) || !field->isVisible())
            continue;
        const QString name = field->objectName();
        if (auto *box = qobject_cast<QLineEdit *>(field))
            QVERIFY2(box->text().isEmpty(), qPrintable(name + ": " + box->text()));
        // Picks out the labels that carry a contact's values. Other labels are captions, and their
        // text is expected.
        if (name == "lblname" || name.startsWith("dtcmb") || name == "cmbpriority" || name == "lblspmobile")
            QVERIFY2(qobject_cast<QLabel *>(field)->text().isEmpty(), qPrintable(name));
    }

    // The caption between the two values of a row, level with them.
    const auto captionOf = [SSSplash1](QWidget *home, QWidget *business) -> QString {
        // Both rectangles are converted to the pane's coordinates, since the fields may have
        // different parents and their own positions would not compare.
        const QRect h(home->mapTo(SSSplash1, QPoint(0, 0)), home->size());
        const QRect b(business->mapTo(SSSplash1, QPoint(0, 0)), business->size());
        // Centres are compared, not top edges, so fields of different height can share a row; one
        // pixel is allowed for rounding.
        if (std::abs(h.center().y() - b.center().y()) > 1)
            return QStringLiteral("<home and business apart>");
        for (QLabel *caption : SSSplash1->findChildren<QLabel *>()) {
            const QRect c(caption->mapTo(SSSplash1, QPoint(0, 0)), caption->size());
            // A caption counts only if it is visible, lies wholly between the two values and is
            // level with them. The first such label wins.
            if (caption->isVisible() && c.left() >= h.right() && c.right() <= b.left()
                && std::abs(c.center().y() - h.center().y()) <= 1)
                return caption->text().trimmed();
        }
        // An empty result means that the row has no caption, which the caller reports.
        return QString();
    };
    // One entry for each row of the address part: the home field, the work field and the caption
    // between them. The four telephone rows leave the caption empty.
    const struct {
        const char *home;
        const char *business;
        const char *caption;  // any caption at all where empty
    } rows[] = {
        {"dtcmbcity", "dtcmbbcity", "City"},       {"dtcmbstate", "dtcmbbstate", "State"},
        {"dtcmbpin", "dtcmbbpin", "Pin/Zip"},      {"dtcmbcountry", "dtcmbbcountry", "Country"},
        {"txtstd", "txtbstd", ""},                 {"txtph1", "txtbph1", ""},
        {"txtph2", "txtbph2", ""},                 {"TxtPh3", "txtbph3", ""},
        {"txtmobile", "txtfax", "Mobile/Fax"},     {"txtemail1", "txtbemail1", "Email"},
        {"txtweb", "txtbweb", "Web"},              {"Text4", "lblspmobile", "Sp Mobile"},
    };
    // The telephone captions are not spelled out here; they only have to exist and differ from
    // each other.
    QStringList phoneCaptions;
    for (const auto &row : rows) {
        const QString caption =
            captionOf(testing::control<QWidget>(&w, row.home), testing::control<QWidget>(&w, row.business));
        if (*row.caption)
            QCOMPARE(caption, QLatin1String(row.caption));
        else
            QVERIFY2(!caption.isEmpty(), qPrintable(QLatin1String(row.home) + " has no caption"));
        if (!*row.caption)
            phoneCaptions << caption;
    }
    // removeDuplicates() returns how many entries it removed, so 0 means that all the telephone
    // captions differ.
    QCOMPARE(phoneCaptions.removeDuplicates(), 0);

    // The search tabs, disabled while an outside source is listed, keep their captions
    // readable against the panel.
    QTest::mouseClick(TabSelect, Qt::LeftButton, {}, TabSelect->tabRect(1).center());
    QVERIFY(!Tabs1->isEnabled());
    for (QTabBar *tabs : {Tabs1, testing::control<QTabBar>(&w, "ssTab1")}) {
        // The disabled group of the palette is asked for, since that is what a tab bar uses while
        // it is switched off.
        const QColor text = tabs->palette().color(QPalette::Disabled, QPalette::WindowText);
        const QColor panel = SSSplash1->palette().color(QPalette::Window);
        // Lightness runs from 0 to 255. The difference has to exceed 60 in either direction, so
        // dark text on light and light on dark both pass.
        QVERIFY2(std::abs(text.lightness() - panel.lightness()) > 60, qPrintable(tabs->objectName()));
    }
}

// An outside source with nothing to list says where its contacts come from and offers
// to choose that folder; the folder chosen is kept for the next time.
void tst_FrmCntAdd::outsideSourceWithoutContactsSaysWhere_data()
{
    QTest::addColumn<QString>("setting");  // "missing": a folder that is not there; "empty": one without cards
    QTest::addColumn<QString>("hint");
    // Each hint is a fragment that belongs to one cause only, so the test can tell which of the
    // three the window reported.
    QTest::newRow("no folder set") << QString() << "No contacts folder is set.";
    QTest::newRow("folder gone") << "missing" << "is not there.";
    QTest::newRow("folder without cards") << "empty" << "holds no contacts.";
}

void tst_FrmCntAdd::outsideSourceWithoutContactsSaysWhere()
{
    QFETCH(QString, setting);
    QFETCH(QString, hint);
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    // Replaces the sandbox's list of cards by the implementation that reads files, still with the
    // sandbox's registry as the place of its setting. It has to be in place before the window
    // lists contacts.
    platform::services().setContacts(std::make_unique<platform::RealContacts>(sandbox.registry));
    // Reads the setting anew at each call; a value that is not there gives an empty string.
    const auto folderSetting = [&sandbox] {
        return sandbox.registry
            .value(platform::Registry::Root::CurrentUser, "Software\\Olvane\\Contacts", "Folder")
            .value_or(QVariant())
            .toString();
    };
    const QString empty = sandbox.driveC() + "/Empty contacts";
    QDir().mkpath(empty);
    QFile note(empty + "/readme.txt");
    QVERIFY(note.open(QIODevice::WriteOnly));
    // The content is a proper card but the file ends in .txt, so the folder still counts as one
    // without contacts: the suffix decides.
    note.write("BEGIN:VCARD\r\nFN:Not a card file\r\nEND:VCARD\r\n");
    note.close();
    // For "no folder set" the value is not written at all, which is different from a path that
    // leads nowhere.
    if (!setting.isEmpty())
        sandbox.registry.setValue(platform::Registry::Root::CurrentUser, "Software\\Olvane\\Contacts", "Folder",
                                  setting == "empty" ? empty : sandbox.driveC() + "/Gone");
    const QString cards = sandbox.driveC() + "/My contacts";
    QDir().mkpath(cards);
    QFile vcf(cards + "/family.vcf");
    QVERIFY(vcf.open(QIODevice::WriteOnly));
    // Two cards in one file, with Kim before Al: the list must read past the first card and keep
    // the order of the file.
    vcf.write("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Kim Jones\r\nN:Jones;Kim;;;\r\nORG:Jones & Co\r\nEND:VCARD\r\n"
              "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Al Brown\r\nN:Brown;Al;;;\r\nEND:VCARD\r\n");
    vcf.close();

    {
        // This block ends the first window before the second is made, so the second can know the
        // folder only from the stored setting.
        FrmCntAdd w;
        auto *TabSelect = testing::control<QTabBar>(&w, "TabSelect");
        auto *fg1 = testing::control<ui::FlexGrid>(&w, "fg1");
        QVERIFY(TabSelect && fg1);
        QVERIFY(w.Form_Load());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *frame = w.findChild<QFrame *>("fraContactsHint");
        auto *text = w.findChild<QLabel *>("lblContactsHint");
        auto *choose = w.findChild<QPushButton *>("cmdContactsFolder");
        QVERIFY(frame && text && choose);
        // On opening the database is listed, and the hint belongs to the outside sources alone.
        QVERIFY(!frame->isVisible());
        QTest::mouseClick(TabSelect, Qt::LeftButton, {}, TabSelect->tabRect(1).center());
        QCOMPARE(TabSelect->currentIndex(), 1);
        // Only the title row is left; none of the five database contacts may remain under the
        // outside tab.
        QCOMPARE(fg1->Rows(), 1);
        QVERIFY(frame->isVisible());
        QVERIFY2(text->text().contains(hint), qPrintable(text->text()));
        QVERIFY(text->text().contains("vCard (.vcf) files"));
        QVERIFY(text->text().contains("Software\\Olvane\\Contacts\\Folder"));

        // Cancelled: nothing changes.
        QTest::mouseClick(choose, Qt::LeftButton);
        // No answer was queued for the prompt, which stands for the user cancelling it.
        QCOMPARE(sandbox.prompts.asked.size(), 1);
        QCOMPARE(sandbox.prompts.asked[0].kind, QStringLiteral("folder"));
        QVERIFY(frame->isVisible());

        // The queued text is the answer that the next folder prompt returns.
        sandbox.prompts.texts << cards;
        QTest::mouseClick(choose, Qt::LeftButton);
        // The choice is stored and the list is filled at once, without another change of tab.
        QCOMPARE(folderSetting(), cards);
        QCOMPARE(shownRows(fg1), (QStringList{"Kim Jones", "Al Brown"}));
        QVERIFY(!frame->isVisible());
        clickRow(w, 1);
        QCOMPARE(testing::control<QLineEdit>(&w, "txtcompany")->text(), QStringLiteral("Jones & Co"));

        // The database's own list never shows the hint.
        QTest::mouseClick(TabSelect, Qt::LeftButton, {}, TabSelect->tabRect(0).center());
        QVERIFY(!frame->isVisible());
    }

    // The next picker lists the folder chosen, in both outside sources.
    FrmCntAdd again;
    QVERIFY(again.Form_Load());
    again.show();
    QVERIFY(QTest::qWaitForWindowExposed(&again));
    auto *againTabSelect = testing::control<QTabBar>(&again, "TabSelect");
    QVERIFY(againTabSelect);
    // The folder was chosen on tab 1 and is listed here on tab 2: both sources use the same
    // setting.
    QTest::mouseClick(againTabSelect, Qt::LeftButton, {}, againTabSelect->tabRect(2).center());
    QCOMPARE(shownRows(testing::control<ui::FlexGrid>(&again, "fg1")).size(), 2);
    QVERIFY(!again.findChild<QFrame *>("fraContactsHint")->isVisible());
}

void tst_FrmCntAdd::confirmFromAnOutsideListNeedsAContactShown()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    sandbox.contacts.cards = {card("Al Brown")};
    FrmCntAdd w;
    QVERIFY(w.Form_Load());
    w.show();
    // Leaves Ann's values in the pane and her id in CurVivazId. Neither may pass for a chosen
    // contact once another source is listed.
    clickRow(w, rowOf(w, "Ann Lee"));
    testing::control<QTabBar>(&w, "TabSelect")->setCurrentIndex(1);
    // The pane still shows Ann of the database: not a contact of this list.
    testing::control<QPushButton>(&w, "cmdslok")->click();
    QCOMPARE(sandbox.prompts.messages(), QStringList{"Select Person From Grid"});
    QVERIFY(!w.picked());
    QVERIFY(w.isVisible());
}

void tst_FrmCntAdd::outlookExpressRowsCarryTheDetails()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    // The full name carries a title that the first and last names lack, so the list shows which of
    // them it uses.
    platform::ContactCard c = card("Dr Ed Ng", "Ed", "Ng");
    c.company = "Ng Labs";
    c.homeStreet = "2 Rue";
    c.homeCity = "Paris";
    c.homePostalCode = "75001";
    c.homeState = "IDF";
    c.homeCountry = "France";
    c.homePhone = "h1";
    c.homePhone2 = "h2";
    c.email1 = "e1";
    c.email2 = "e2";
    c.webPage = "w";
    c.workStreet = "3 Quai";
    c.workCity = "Lyon";
    c.workPostalCode = "69001";
    c.workState = "ARA";
    c.workCountry = "FR";
    c.workPhone = "b1";
    c.workFax = "fx";
    // Here the card without a name must not be dropped, unlike on tab 1.
    sandbox.contacts.cards = {c, card(QString())};
    FrmCntAdd w;
    auto *fg1 = testing::control<ui::FlexGrid>(&w, "fg1");
    QVERIFY(fg1);
    QVERIFY(w.Form_Load());
    testing::control<QTabBar>(&w, "TabSelect")->setCurrentIndex(2);
    // The details travel in the grid itself, in columns that are hidden; the user sees the name
    // alone.
    QCOMPARE(fg1->Cols(), 25);
    // Every entry is listed, one without names under a single blank.
    QCOMPARE(shownRows(fg1), (QStringList{"Ed Ng", " "}));
    clickRow(w, 1);
    // The order of the control names must match the expected values below, as the two lists are
    // compared item by item.
    const QStringList shown = textsOf(w, {"lblname", "txtcompany", "txtadd1", "dtcmbcity", "dtcmbpin", "dtcmbstate",
                                          "dtcmbcountry", "txtph1", "txtph2", "txtemail1", "txtbemail1", "txtbweb",
                                          "txtbadd1", "dtcmbbcity", "dtcmbbpin", "dtcmbbstate", "dtcmbbcountry", "txtbph1",
                                          "txtfax"});
    // The street stays a line of its own here and is not joined with the city. The first e-mail
    // address goes to the home box, the second to the work box, and the web page to the work side.
    QCOMPARE(shown, (QStringList{"Ed Ng", "Ng Labs", "2 Rue", "Paris", "75001", "IDF", "France", "h1", "h2", "e1", "e2",
                                 "w", "3 Quai", "Lyon", "69001", "ARA", "FR", "b1", "fx"}));
    // An outside contact follows the choice of address as a database contact does: city and
    // telephone both come from its work side.
    testing::control<QRadioButton>(&w, "OptWork")->setChecked(true);
    testing::control<QPushButton>(&w, "cmdslok")->click();
    QCOMPARE(components::vivaz::CurCity, QStringLiteral("Lyon"));
    QCOMPARE(components::vivaz::CurPhone1, QStringLiteral("b1"));
}

void tst_FrmCntAdd::backToTheDatabaseListsByName()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    fillBook(book);
    sandbox.contacts.cards = {card("Al Brown")};
    FrmCntAdd w;
    auto *ssTab1 = testing::control<QTabBar>(&w, "ssTab1");
    auto *TabSelect = testing::control<QTabBar>(&w, "TabSelect");
    auto *fg1 = testing::control<ui::FlexGrid>(&w, "fg1");
    QVERIFY(ssTab1 && TabSelect && fg1);
    QVERIFY(w.Form_Load());
    // Searches by last name first, so that a return to the list by name can be told from a return
    // to the earlier search.
    ssTab1->setCurrentIndex(2);
    TabSelect->setCurrentIndex(1);
    QCOMPARE(shownRows(fg1), QStringList{"Al Brown"});
    TabSelect->setCurrentIndex(0);
    QVERIFY(testing::control<QTabBar>(&w, "Tabs1")->isEnabled() && ssTab1->isEnabled());
    // The same list as on opening, by name and with every contact, although the field tab still
    // stands on the last name.
    QCOMPARE(shownRows(fg1), (QStringList{"  Sam Smith  ", "Ann Lee", "Bob Adams", "Pat O'Brien", "Zoe Stone"}));
    QCOMPARE(ssTab1->currentIndex(), 2);  // left as it was
    // Visiting an outside source does not close the database; the connection lasts until the
    // window goes.
    QVERIFY(components::vivaz::ContactConnection);
}

void tst_FrmCntAdd::emptyListIgnoresClicks()
{
    testing::Sandbox sandbox;
    testing::ContactBook book;
    FrmCntAdd w;
    auto *fg1 = testing::control<ui::FlexGrid>(&w, "fg1");
    QVERIFY(fg1);
    QVERIFY(w.Form_Load());
    QCOMPARE(fg1->Rows(), 1);
    // With only the title row there is no contact to read, so the handler must stop before it
    // takes titles for values.
    emit fg1->clicked(fg1->currentIndex());
    // A change of the current cell is a second way into the same code, and has to be harmless on
    // an empty list too.
    emit fg1->RowColChange();
    QCOMPARE(testing::control<QLabel>(&w, "lblname")->text(), QString());
    QCOMPARE(testing::control<QLabel>(&w, "lblid")->text(), QString());
}

void tst_FrmCntAdd::missingDatabaseDoesNotLoad()
{
    testing::Sandbox sandbox;
    // No ContactBook is made here, so what an earlier test left in the shared variables has to be
    // cleared by hand before the path is set.
    testing::resetVivazState();
    components::vivaz::ContactDataPath = sandbox.programFolder() + "/nothing-here.dll";
    FrmCntAdd w;
    QString error;
    // The failure comes back as a result with a text that names the file, so the caller can decide
    // what to tell the user.
    QVERIFY(!w.Form_Load(&error));
    QVERIFY(error.contains("nothing-here.dll"));
    QVERIFY(!QFile::exists(components::vivaz::ContactDataPath));  // never created by the component
}

QTEST_MAIN(tst_FrmCntAdd)
#include "tst_FrmCntAdd.moc"
