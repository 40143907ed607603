// Amounts and numbers of the Financial Record window typed as the region writes them (or
// with a period), in the C and a decimal-comma region: typed with the keys into the
// boxes and cells, saved with the window's Save buttons, and after the window is opened
// again stored as the number typed and shown back as the region writes it; what is no
// number is refused, the box named and a number shown in the region's form.
#include "recordsFixture.h"
#include "testutils.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>

using namespace records::fixture;
using records::MdiPd;
using Answer = platform::Prompts::Answer;

namespace {

constexpr double kRefused = -1;

// The household, a bank account, a deposit and a policy of Ravi's, each with a number
// that the typing replaces.
void seed()
{
    auto database = db::openUserDatabase();
    seedHousehold(database);
    db::execute(database->sql(), "INSERT INTO PDA_BANK (PersonName, BankName, AccountNo, Amount) "
                                 "VALUES ('Asha', 'City Bank', '1001', 100)");
    db::execute(database->sql(), "INSERT INTO PDA_MASTER (Item, [Person Name], Name, Amount, Intrestrate) "
                                 "VALUES ('Fixed Deposit', 'Asha', 'City Bank', 100, 4)");
    db::execute(database->sql(), "INSERT INTO PDA_LIFEINSURANCE (PERSON, PolicyNo, PolicyName, PremAmount) "
                                 "VALUES ('Ravi', 'P-1', 'Term', 300)");
}

// Where a number is typed: its kind's button, the list row to edit, the box, the Save
// button and the column stored.
struct Place {
    const char *kind;
    const char *list;
    const char *box;
    const char *save;
    const char *sql;
    const char *caption;
};

Place placeOf(const QString &where)
{
    if (where == "account")
        return {"CmdBank", "Grid1", "txtamt", "Cmdsave", "select Amount from PDA_BANK", "Amount"};
    if (where == "deposit")
        return {"CmdFD", "GridFD", "TxtAmount", "CmdSaveFD", "select Amount from PDA_MASTER", "Amount"};
    if (where == "interest")
        return {"CmdFD", "GridFD", "txtnumber", "CmdSaveFD", "select Intrestrate from PDA_MASTER", "Interest rate"};
    return {"CmdLI", "GrdPolicy", "PremAmount", "PolicySave", "select PremAmount from PDA_LIFEINSURANCE",
            "Prem. Amt."};
}

// The text a panel's box or a list's cell shows.
QString shownIn(Mertle &m, const Place &place)
{
    if (QString::fromLatin1(place.list) == "GrdPolicy") {
        ui::DataGrid *grid = m.grid(place.list);
        return grid->TextDisplay(1, grid->ColIndex(place.box));
    }
    if (auto *box = m.w().findChild<QComboBox *>(QString::fromLatin1(place.box)))
        return box->currentText();
    return m.line(place.box)->text();
}

// The policy's premium typed into its cell's editor, ended with Return.
void typePremium(Mertle &m, const QString &typed)
{
    ui::DataGrid *grid = m.grid("GrdPolicy");
    m.clickCell("GrdPolicy", 1, grid->ColIndex("PremAmount"));
    // The first key opens the cell's editor with that key typed in it.
    Mertle::typeKeys(grid, typed.left(1));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && editor != grid && grid->isAncestorOf(editor));
    Mertle::typeKeys(editor, typed.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor hands its text over once the key is done; a refusal is said after.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The record of the place shown, put in Edit Mode and the number typed in place of its own.
void typeNumber(Mertle &m, const QString &where, const QString &typed)
{
    const Place place = placeOf(where);
    m.click(place.kind);
    if (where == "premium") {
        m.choose("DBList2_1", "Ravi");
        m.tool("Edit");
        typePremium(m, typed);
        return;
    }
    m.clickRow(place.list, 1);
    m.tool("Edit");
    m.type(place.box, typed);
}

}  // namespace

class tst_Bank1_regionNumbers : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { MdiPd::destroyInstance(); }
    void numbersTypedAsTheRegionWritesThem_data();
    void numbersTypedAsTheRegionWritesThem();
};

void tst_Bank1_regionNumbers::numbersTypedAsTheRegionWritesThem_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("stored");  // kRefused: the save is refused, the value stays
    QTest::addColumn<QString>("shown");
    for (const char *where : {"deposit", "interest", "premium"}) {
        const auto row = [where](const char *locale, const char *what) -> QTestData & {
            return QTest::addRow("%s, %s: %s", where, locale, what);
        };
        row("C", "a period") << "C" << where << "2.5" << 2.5 << "2.5";
        row("C", "grouped") << "C" << where << "1,500.75" << 1500.75 << "1500.75";
        row("C", "a comma is no point") << "C" << where << "2,5" << kRefused << "";
        row("de_DE", "the region's comma") << "de_DE" << where << "2,5" << 2.5 << "2,5";
        row("de_DE", "a period") << "de_DE" << where << "2.5" << 2.5 << "2,5";
        row("de_DE", "grouped as the region writes it") << "de_DE" << where << "1.500,75" << 1500.75 << "1500,75";
        row("de_DE", "letters") << "de_DE" << where << "abc" << kRefused << "";
    }
    // The account's box takes one point as it is typed, the region's or a period.
    QTest::newRow("account, C: a period") << "C" << "account" << "2.5" << 2.5 << "2.5";
    QTest::newRow("account, C: a comma is no key") << "C" << "account" << "2,5" << 25.0 << "25";
    QTest::newRow("account, de_DE: the region's comma") << "de_DE" << "account" << "2,5" << 2.5 << "2,5";
    QTest::newRow("account, de_DE: a period") << "de_DE" << "account" << "2.5" << 2.5 << "2,5";
    QTest::newRow("account, de_DE: grouped as the region writes it")
        << "de_DE" << "account" << "1.500,75" << 1500.75 << "1500,75";
}

void tst_Bank1_regionNumbers::numbersTypedAsTheRegionWritesThem()
{
    QFETCH(QString, locale);
    QFETCH(QString, where);
    QFETCH(QString, typed);
    QFETCH(double, stored);
    QFETCH(QString, shown);
    const testing::Region region(locale);
    testing::Sandbox sandbox;
    seed();
    const Place place = placeOf(where);
    const QVariant before = db::firstRow(db::openUserDatabase()->sql(), place.sql)->value(0);
    {
        Mertle m;
        typeNumber(m, where, typed);
        if (where == "account")
            sandbox.prompts.answers.enqueue(Answer::No);  // no copy to Passwords and Codes
        m.click(place.save);
        if (stored == kRefused) {
            // Said with the box named and a number as the region writes it; nothing stored.
            QVERIFY(!sandbox.prompts.messages().isEmpty());
            const QString said = sandbox.prompts.messages().first();
            QVERIFY2(said.contains(QStringLiteral("%1 cannot hold \"%2\"").arg(place.caption, typed)), qPrintable(said));
            QVERIFY2(said.contains(locale == "de_DE" ? "1500,75 or 1500.75" : "such as 1500.75,"), qPrintable(said));
        } else {
            QCOMPARE(m.mode(), QStringLiteral("View Mode"));
        }
    }
    QCOMPARE(db::firstRow(db::openUserDatabase()->sql(), place.sql)->value(0),
             stored == kRefused ? before : QVariant(stored));
    if (stored == kRefused)
        return;
    // Opened again, the number shows as the region writes it.
    Mertle m;
    m.click(place.kind);
    if (where == "premium")
        m.choose("DBList2_1", "Ravi");
    else
        m.clickRow(place.list, 1);
    QCOMPARE(shownIn(m, place), shown);
}

QTEST_MAIN(tst_Bank1_regionNumbers)
#include "tst_Bank1_regionNumbers.moc"
