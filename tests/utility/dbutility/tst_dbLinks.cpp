// The link registry in the user database: links with their colours, registered
// tables and fields with their flags, deleting and purging, a renamed file followed.
// Paths and names holding quotes, and names that differ only in case, are kept apart.
#include "utility/dbutility/dbLinks.h"

#include "common/db/Database.h"
#include "common/db/Recordset.h"
#include "testutils.h"

#include <QFile>
#include <QSqlQuery>

using namespace dbutility;

namespace {

int count(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    const auto row = db::firstRow(db, sql, values);
    return row ? row->value(0).toInt() : -1;
}

QStringList flagsText(const QList<links::FieldFlags> &flags)
{
    QStringList out;
    for (const links::FieldFlags &f : flags)
        out << QStringLiteral("%1 %2 %3").arg(f.FieldName).arg(f.MSelected).arg(f.VSelected);
    return out;
}

}  // namespace

class tst_dbLinks : public QObject {
    Q_OBJECT

private slots:
    void newLinkHasDefaultColours();
    void registeredFieldsAndFlags();
    void reRegisteringAFile();
    void deleteLinks();
    void purge();
    void renamedFileFollowed_data();
    void renamedFileFollowed();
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
    QCOMPARE(all[0].BackColor, 0x80000005u);
    QCOMPARE(all[0].BackColorA, 0x80000005u);
    QCOMPARE(all[0].ForColor, 0x80000008u);
    QVERIFY(all[0].Loc.isEmpty());

    links::Link link = all[0];
    link.dbname = QStringLiteral("O'Neil's.dbf");
    link.Loc = QStringLiteral("/data/O'Neil's.dbf");
    link.dbtype = QStringLiteral("dBASE 5.0;");
    link.BackColor = 0xE0E0E0;
    QVERIFY(links::saveLink(user->sql(), link));
    QCOMPARE(links::allLinks(user->sql())[0].Loc, link.Loc);
    QCOMPARE(links::allLinks(user->sql())[0].BackColor, 0xE0E0E0u);
}

void tst_dbLinks::registeredFieldsAndFlags()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    const QString path = QStringLiteral("/data/Ann's family.mdb");
    QVERIFY(links::registerTable(db, path, QStringLiteral("Orders"), {"Id", "Name", "NAME", "Date"}, false));
    QVERIFY(links::registerTable(db, path, QStringLiteral("Customers"), {"Id", "City"}, false));
    // Registered: not a filter field, shown; in the table's order.
    QCOMPARE(flagsText(links::fieldFlags(db, path, QStringLiteral("Orders"))),
             (QStringList{"Id 0 1", "Name 0 1", "NAME 0 1", "Date 0 1"}));

    QVERIFY(links::setMSelected(db, path, QStringLiteral("Orders"), QStringLiteral("Name"), true));
    QVERIFY(links::setVSelected(db, path, QStringLiteral("Orders"), QStringLiteral("Date"), false));
    // Only the field of that very name, table and file.
    QCOMPARE(flagsText(links::fieldFlags(db, path, QStringLiteral("Orders"))),
             (QStringList{"Id 0 1", "Name 1 1", "NAME 0 1", "Date 0 0"}));
    QCOMPARE(flagsText(links::fieldFlags(db, path, QStringLiteral("Customers"))), (QStringList{"Id 0 1", "City 0 1"}));
    QCOMPARE(flagsText(links::fieldFlags(db, QStringLiteral("/data/ann's family.mdb"), QStringLiteral("Orders"))),
             QStringList());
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
    links::setMSelected(db, a, QStringLiteral("a.dbf"), QStringLiteral("NAME"), true);
    links::setMSelected(db, b, QStringLiteral("b.dbf"), QStringLiteral("NAME"), true);
    QVERIFY(links::registerTable(db, a, QStringLiteral("a.dbf"), {"NAME", "CITY"}, true));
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
    for (const QString &loc : {path, path, QStringLiteral("/data/other.dbf")}) {
        links::Link link;
        link.id = links::addLink(db);
        link.Loc = loc;
        links::saveLink(db, link);
    }
    links::registerTable(db, path, QStringLiteral("people.dbf"), {"NAME"}, true);
    links::registerTable(db, QStringLiteral("/data/other.dbf"), QStringLiteral("other.dbf"), {"NAME"}, true);
    QVERIFY(db::execute(db, QStringLiteral("INSERT INTO favChoices VALUES (?, 'people.dbf', 'NAME', 'Ann')"), {path}));

    QVERIFY(links::deleteLinksOf(db, path));
    const QList<links::Link> left = links::allLinks(db);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].Loc, QStringLiteral("/data/other.dbf"));
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favfldname WHERE dbpath = ?"), {path}), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM FavTable WHERE dbpath = ?"), {path}), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favfldname")), 1);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favChoices")), 1);
}

// Links without a location and links whose file is gone go at the next load, with their
// tables and fields; their choices stay, and a file that exists keeps its link.
void tst_dbLinks::purge()
{
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    const QString kept = sandbox.file(QStringLiteral("kept.dbf"));
    QFile touch(kept);
    QVERIFY(touch.open(QIODevice::WriteOnly));
    touch.close();
    const QString gone = QStringLiteral("/nowhere/gone.dbf");
    for (const QString &loc : {QString(), QStringLiteral("   "), gone, kept}) {
        links::Link link;
        link.id = links::addLink(db);
        link.Loc = loc;
        links::saveLink(db, link);
    }
    links::addLink(db);  // Loc Null
    links::registerTable(db, gone, QStringLiteral("gone.dbf"), {"NAME"}, true);
    links::registerTable(db, kept, QStringLiteral("kept.dbf"), {"NAME"}, true);
    db::execute(db, QStringLiteral("INSERT INTO favChoices VALUES (?, 'gone.dbf', 'NAME', 'Ann')"), {gone});

    links::purgeLinks(db, [](const QString &path) { return QFile::exists(path); });
    const QList<links::Link> left = links::allLinks(db);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left[0].Loc, kept);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favfldname WHERE dbpath = ?"), {gone}), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM FavTable WHERE dbpath = ?"), {gone}), 0);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favfldname WHERE dbpath = ?"), {kept}), 1);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favChoices")), 1);
}

void tst_dbLinks::renamedFileFollowed_data()
{
    QTest::addColumn<bool>("fileIsTable");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("tableBefore");
    QTest::addColumn<QString>("tableAfter");
    QTest::newRow("dBase file made hidden") << true << "/data/people.dbf" << "/data/.people.dbf" << "people.dbf"
                                            << ".people.dbf";
    QTest::newRow("Access file made hidden") << false << "/data/family.mdb" << "/data/.family.mdb" << "Orders"
                                             << "Orders";
}

// A file renamed (made hidden) keeps its links, field choices and selections.
void tst_dbLinks::renamedFileFollowed()
{
    QFETCH(bool, fileIsTable);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, tableBefore);
    QFETCH(QString, tableAfter);
    testing::Sandbox sandbox;
    const auto user = db::openUserDatabase();
    const QSqlDatabase db = user->sql();
    links::Link link;
    link.id = links::addLink(db);
    link.Loc = from;
    link.dbname = from.section(QLatin1Char('/'), -1);
    links::saveLink(db, link);
    links::registerTable(db, from, tableBefore, {"NAME"}, fileIsTable);
    links::setMSelected(db, from, tableBefore, QStringLiteral("NAME"), true);
    db::execute(db, QStringLiteral("INSERT INTO favChoices VALUES (?, ?, 'NAME', 'Ann')"), {from, tableBefore});

    QVERIFY(links::moveLinks(db, from, to, fileIsTable));
    QCOMPARE(links::allLinks(db)[0].Loc, to);
    QCOMPARE(links::allLinks(db)[0].dbname, to.section(QLatin1Char('/'), -1));
    QCOMPARE(flagsText(links::fieldFlags(db, to, tableAfter)), QStringList{"NAME 1 1"});
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM favChoices WHERE dbpath = ? AND tblname = ?"),
                   {to, tableAfter}),
             1);
    QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM FavTable WHERE dbpath = ? AND tblname = ?"),
                   {to, tableAfter}),
             1);
}

QTEST_MAIN(tst_dbLinks)
#include "tst_dbLinks.moc"
