// The link registry in the user database: links with their colours, registered
// tables and fields with their flags, deleting and purging, a renamed file followed.
// Paths and names holding quotes, and names that differ only in case, are kept apart.
#include "utility/dbutility/dbLinks.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "testutils.h"

#include <QFile>
#include <QSqlQuery>

using namespace utility;

namespace {

// Gives the first column of the first row, or -1 when there is no row. A statement that fails
// therefore cannot pass for a count of 0, which deleteLinks expects twice.
int count(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const auto row = db::firstRow(db, sql, values);
    return row ? row->value(0).toInt() : -1;
}

// Writes each field as its name, MSelected and VSelected, so "Name 1 0" is a field with the first
// flag set and the second clear. The order of the list is kept, so comparing the texts checks the
// order of the fields too.
QStringList flagsText(const QList<links::FieldFlags> &flags)
{
    QStringList out;
    for (const links::FieldFlags &f : flags)
        out << QStringLiteral("%1 %2 %3").arg(f.FieldName).arg(f.MSelected).arg(f.VSelected);
    return out;
}

}  // namespace

// Each slot opens a user database of its own and fills it through the links functions. Results are
// read back through the same functions, and with plain SQL where the stored form or the number of
// rows matters.
class tst_dbLinks : public QObject {
    Q_OBJECT

private slots:
    void newLinkHasDefaultColours();
    void colourStoredByLocation_data();
    void colourStoredByLocation();
    void registeredFieldsAndFlags();
    void reRegisteringAFile();
    void deleteLinks();
    void purge();
};

void tst_dbLinks::newLinkHasDefaultColours()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    QVERIFY(user);
    const qint64 id = links::addLink(user->sql());
    QVERIFY(id > 0);
    const QList<links::Link> all = links::allLinks(user->sql());
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0].id, id);
    // The high bit marks a Windows system colour and the low part is its index, 5 for the window
    // background and 8 for its text. The u suffix gives both sides of the comparison the same
    // unsigned type.
    QCOMPARE(all[0].BackColor, 0x80000005u);
    QCOMPARE(all[0].BackColorA, 0x80000005u);
    QCOMPARE(all[0].ForColor, 0x80000008u);
    QVERIFY(all[0].Loc.isEmpty());

    // The edited copy keeps the id it was read with, and that id ties the save to the row that
    // addLink made.
    links::Link link = all[0];
    link.dbname = QStringLiteral("O'Neil's.dbf");
    link.Loc = QStringLiteral("/data/O'Neil's.dbf");
    link.dbtype = QStringLiteral("dBASE 5.0;");
    // A plain colour without the high bit, so both kinds of value are read back in this test.
    link.BackColor = 0xE0E0E0;
    QVERIFY(links::saveLink(user->sql(), link));
    QCOMPARE(links::allLinks(user->sql())[0].Loc, link.Loc);
    QCOMPARE(links::allLinks(user->sql())[0].BackColor, 0xE0E0E0u);
}

void tst_dbLinks::colourStoredByLocation_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<quint32>("color");
    // The number expected in the table itself, where a colour is kept as a signed 32-bit value.
    QTest::addColumn<qint64>("stored");
    QTest::newRow("red") << "BackColor" << 0x000000FFu << qint64(255);
    // 0x80000005 is 2147483653, which is too large for a signed 32-bit number; less 4294967296 it
    // becomes -2147483643. Red, at 255, stays as it is.
    QTest::newRow("system window colour") << "BackColorA" << 0x80000005u << qint64(-2147483643);
    QTest::newRow("system text colour") << "ForColor" << 0x80000008u << qint64(-2147483640);
}

// A colour goes to every link of the location, an apostrophe in it included, as a
// signed 32-bit number; the other links and columns keep theirs, and it reads back.
void tst_dbLinks::colourStoredByLocation()
{
    QFETCH(QString, column);
    QFETCH(quint32, color);
    QFETCH(qint64, stored);
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QString shared = QStringLiteral("/data/O'Neil's.dbf");
    // Two links share the location and one has another, so the test sees both that every match is
    // changed and that nothing else is.
    for (const QString &loc : {shared, shared, QStringLiteral("/data/other.dbf")}) {
        links::Link link;
        link.id = links::addLink(user->sql());
        link.Loc = loc;
        // All three colours start with a value that none of the cases sets, so a link that was not
        // reached can be told from one that was.
        link.BackColor = link.BackColorA = link.ForColor = 0x00E0E0E0;
        QVERIFY(links::saveLink(user->sql(), link));
    }
    QVERIFY(links::setLinkColor(user->sql(), shared, column, color));
    // Read with plain SQL, because allLinks turns the number back into an unsigned colour and
    // would hide its stored sign. A column name cannot be bound as a value, so it is put into the
    // text, while the number is bound.
    QCOMPARE(count(user->sql(), QStringLiteral(R"(SELECT COUNT(*) FROM favdbname WHERE "%1" = ?)").arg(column), {stored}),
             2);
    const QList<links::Link> all = links::allLinks(user->sql());
    // Picks the member that belongs to the column under test; any name but the two compared here
    // means ForColor.
    const auto colourOf = [&column](const links::Link &l) {
        return column == "BackColor" ? l.BackColor : column == "BackColorA" ? l.BackColorA : l.ForColor;
    };
    // The indexes rely on allLinks listing the links in the order they were added: the two shared
    // ones, then the other.
    QCOMPARE(colourOf(all[0]), color);
    QCOMPARE(colourOf(all[1]), color);
    QCOMPARE(colourOf(all[2]), 0x00E0E0E0u);
}

void tst_dbLinks::registeredFieldsAndFlags()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    const QString path = QStringLiteral("/data/Ann's family.mdb");
    // Name and NAME are two fields of one table here. The last argument is false for this file
    // with two tables, and both stay registered; the dBase files below pass true.
    QVERIFY(links::registerTable(db, path, QStringLiteral("Orders"), {"Id", "Name", "NAME", "Date"}, false));
    QVERIFY(links::registerTable(db, path, QStringLiteral("Customers"), {"Id", "City"}, false));
    // Registered: not a filter field, shown; in the table's order.
    QCOMPARE(flagsText(links::fieldFlags(db, path, QStringLiteral("Orders"))),
             (QStringList{"Id 0 1", "Name 0 1", "NAME 0 1", "Date 0 1"}));

    // One flag is set on Name and the other cleared on Date, so the expected list shows that
    // neither call touches the other flag, nor the field NAME.
    QVERIFY(links::setMSelected(db, path, QStringLiteral("Orders"), QStringLiteral("Name"), true));
    QVERIFY(links::setVSelected(db, path, QStringLiteral("Orders"), QStringLiteral("Date"), false));
    // Only the field of that very name, table and file.
    QCOMPARE(flagsText(links::fieldFlags(db, path, QStringLiteral("Orders"))),
             (QStringList{"Id 0 1", "Name 1 1", "NAME 0 1", "Date 0 0"}));
    QCOMPARE(flagsText(links::fieldFlags(db, path, QStringLiteral("Customers"))), (QStringList{"Id 0 1", "City 0 1"}));
    // The path differs only in the case of one letter and is a different file. Asking for a file
    // that is not registered gives an empty list.
    QCOMPARE(flagsText(links::fieldFlags(db, QStringLiteral("/data/ann's family.mdb"), QStringLiteral("Orders"))),
             QStringList());
    // FavTable holds one row for each table, not for each field: two rows for the six fields
    // registered.
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM FavTable WHERE dbpath = ?"), {path}), 2);
}

// Registering a dBase file again sets its fields back to the defaults; the other
// files keep theirs.
void tst_dbLinks::reRegisteringAFile()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    const QString a = QStringLiteral("/data/a.dbf");
    const QString b = QStringLiteral("/data/b.dbf");
    QVERIFY(links::registerTable(db, a, QStringLiteral("a.dbf"), {"NAME"}, true));
    QVERIFY(links::registerTable(db, b, QStringLiteral("b.dbf"), {"NAME"}, true));
    // Both files get a flag that differs from the default, otherwise neither the reset of one nor
    // the survival of the other could be seen.
    links::setMSelected(db, a, QStringLiteral("a.dbf"), QStringLiteral("NAME"), true);
    links::setMSelected(db, b, QStringLiteral("b.dbf"), QStringLiteral("NAME"), true);
    QVERIFY(links::registerTable(db, a, QStringLiteral("a.dbf"), {"NAME", "CITY"}, true));
    // NAME appears once and with its flag back at 0, so the old rows are replaced and not added
    // to.
    QCOMPARE(flagsText(links::fieldFlags(db, a, QStringLiteral("a.dbf"))), (QStringList{"NAME 0 1", "CITY 0 1"}));
    QCOMPARE(flagsText(links::fieldFlags(db, b, QStringLiteral("b.dbf"))), (QStringList{"NAME 1 1"}));
}

// Every link of the path goes with its tables and fields; its choices and the other
// links stay.
void tst_dbLinks::deleteLinks()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    const QString path = QStringLiteral("/data/people.dbf");
    // The same path is linked twice, so that one call has to remove both links.
    for (const QString &loc : {path, path, QStringLiteral("/data/other.dbf")}) {
        links::Link link;
        link.id = links::addLink(db);
        link.Loc = loc;
        links::saveLink(db, link);
    }
    links::registerTable(db, path, QStringLiteral("people.dbf"), {"NAME"}, true);
    links::registerTable(db, QStringLiteral("/data/other.dbf"), QStringLiteral("other.dbf"), {"NAME"}, true);
    // The choice is written with plain SQL, its values in the order of the table's columns.
    QVERIFY(db::execute(db, QStringLiteral("INSERT INTO favChoices VALUES (?, 'people.dbf', 'NAME', 'Ann')"), {path}));

    QVERIFY(links::deleteLinksOf(db, path));
    const QList<links::Link> left = links::allLinks(db);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].Loc, QStringLiteral("/data/other.dbf"));
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favfldname WHERE dbpath = ?"), {path}), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM FavTable WHERE dbpath = ?"), {path}), 0);
    // Counted without a path: the one row left is the field of other.dbf.
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favfldname")), 1);
    // The only choice belongs to the deleted path, so deleting links must leave this table alone.
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favChoices")), 1);
}

// Links without a location go at the next load. A link whose file is not there (a
// drive not plugged in) keeps its row, tables, fields and choices.
void tst_dbLinks::purge()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    const QString kept = sandbox.file(QStringLiteral("kept.dbf"));
    // Opening for writing creates the file, empty. It has to exist, since the case is about
    // telling a present file from an absent one.
    QFile touch(kept);
    QVERIFY(touch.open(QIODevice::WriteOnly));
    touch.close();
    const QString absent = QStringLiteral("/media/usb/absent.dbf");
    // With the untouched link added below there are five: an empty location, one of spaces only,
    // one never set, one whose file is absent and one whose file exists. The first three have to
    // go.
    for (const QString &loc : {QString(), QStringLiteral("   "), absent, kept}) {
        links::Link link;
        link.id = links::addLink(db);
        link.Loc = loc;
        links::saveLink(db, link);
    }
    links::addLink(db);  // Loc Null
    // Registered before the purge, so that the checks at the end can tell whether the absent file
    // lost its table or its field.
    links::registerTable(db, absent, QStringLiteral("absent.dbf"), {"NAME"}, true);
    links::registerTable(db, kept, QStringLiteral("kept.dbf"), {"NAME"}, true);

    links::purgeLinks(db);
    QStringList left;
    for (const links::Link &link : links::allLinks(db))
        left << link.Loc;
    // A missing file is no reason to remove a link; only a location without text is. The two that
    // stay keep their order.
    QCOMPARE(left, (QStringList{absent, kept}));
    QVERIFY(links::isRegistered(db, absent));
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favfldname WHERE dbpath = ?"), {absent}), 1);
}

// Database drivers are loaded as plugins, so this test too needs the main function that creates an
// application object.
QTEST_MAIN(tst_dbLinks)
#include "tst_dbLinks.moc"
